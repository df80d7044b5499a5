meshesOptions diffuseModel, 11101;
include '../../common/box.inc';
