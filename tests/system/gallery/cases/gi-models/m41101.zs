meshesOptions diffuseModel, 41101;
include '../../common/box.inc';
