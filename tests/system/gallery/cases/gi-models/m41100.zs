meshesOptions diffuseModel, 41100;
include '../../common/box.inc';
