meshesOptions diffuseModel, 10002;
include '../../common/box.inc';
