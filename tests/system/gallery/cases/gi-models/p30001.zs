meshesOptions diffuseModel, 30001;
include '../../common/box-panel.inc';
