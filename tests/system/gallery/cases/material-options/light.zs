blend B, default;
material m;
materialSet m, color, (0.5, 0.5, 0.5);
materialSet m, diffuse, 0;
materialSet m, light, 0.5;
surface S, fromShader, m;
include '../../common/quad.inc';
