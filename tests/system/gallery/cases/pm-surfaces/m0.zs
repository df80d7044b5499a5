meshesOptions diffuseModel, 0;
include '../../common/box.inc';
