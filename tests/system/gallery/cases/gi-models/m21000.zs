meshesOptions diffuseModel, 21000;
include '../../common/box.inc';
