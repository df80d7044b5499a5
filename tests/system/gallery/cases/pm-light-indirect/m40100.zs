meshesOptions diffuseModel, 40100;
include '../../common/box.inc';
