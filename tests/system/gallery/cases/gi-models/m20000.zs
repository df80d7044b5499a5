meshesOptions diffuseModel, 20000;
include '../../common/box.inc';
