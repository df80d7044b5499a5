blend B, default;
material m;
materialSet m, color, (0.5, 0.5, 0.5);
materialSet m, diffuse, 1;
materialSet m, transparency, 0.5;
materialSet m, transparencyAffects, 0;
surface S, fromShader, m;
include '../../common/quad.inc';
