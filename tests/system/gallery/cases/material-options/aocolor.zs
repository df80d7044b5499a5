blend B, default;
material m;
materialSet m, color, (0.5, 0.5, 0.5);
materialSet m, diffuse, 1;
materialSet m, diffuseModel, 1000;
materialSet m, ambientOcclusionColor, (0.25, 0.25, 0.25);
materialSet m, ambientOcclusionDistance, 1;
surface S, fromShader, m;
include '../../common/quad.inc';
