meshesOptions diffuseModel, 30000;
include '../../common/box-panel.inc';
