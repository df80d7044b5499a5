meshesOptions diffuseModel, 20100;
include '../../common/box.inc';
