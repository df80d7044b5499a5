meshesOptions diffuseModel, 11111;
include '../../common/box.inc';
