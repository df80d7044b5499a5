meshesOptions diffuseModel, 1001;
meshesOptions ambientOcclusion, (0.5, 0.5, 0.5), 1;
include '../../common/floor.inc';
