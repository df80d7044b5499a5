meshesOptions diffuseModel, 12100;
include '../../common/box.inc';
