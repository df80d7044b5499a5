meshesOptions diffuseModel, 30101;
include '../../common/box.inc';
