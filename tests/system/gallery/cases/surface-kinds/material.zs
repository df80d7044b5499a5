texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
material m;
materialSet m, color, (0.5, 0.5, 0.5);
materialSet m, diffuse, 1;
surface S, fromShader, m;
include '../../common/quad.inc';
