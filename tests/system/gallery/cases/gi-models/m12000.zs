meshesOptions diffuseModel, 12000;
include '../../common/box.inc';
