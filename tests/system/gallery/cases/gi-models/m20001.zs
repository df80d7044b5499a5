meshesOptions diffuseModel, 20001;
include '../../common/box.inc';
