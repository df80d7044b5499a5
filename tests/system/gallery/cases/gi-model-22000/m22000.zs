meshesOptions diffuseModel, 22000;
include '../../common/box.inc';
