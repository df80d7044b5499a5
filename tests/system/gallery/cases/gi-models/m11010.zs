meshesOptions diffuseModel, 11010;
include '../../common/box.inc';
