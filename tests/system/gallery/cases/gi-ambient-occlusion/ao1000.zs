meshesOptions diffuseModel, 1000;
meshesOptions ambientOcclusion, (0.5, 0.5, 0.5), 1;
include '../../common/floor.inc';
