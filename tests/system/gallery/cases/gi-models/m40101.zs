meshesOptions diffuseModel, 40101;
include '../../common/box.inc';
