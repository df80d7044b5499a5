meshesOptions diffuseModel, 30100;
include '../../common/box.inc';
