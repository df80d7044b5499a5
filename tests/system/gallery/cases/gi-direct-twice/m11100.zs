meshesOptions diffuseModel, 11100;
include '../../common/box.inc';
