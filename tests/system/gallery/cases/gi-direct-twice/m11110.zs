meshesOptions diffuseModel, 11110;
include '../../common/box.inc';
