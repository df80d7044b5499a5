meshesOptions diffuseModel, 10000;
include '../../common/box.inc';
