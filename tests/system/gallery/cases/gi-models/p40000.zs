meshesOptions diffuseModel, 40000;
include '../../common/box-panel.inc';
