meshesOptions diffuseModel, 11000;
include '../../common/box.inc';
