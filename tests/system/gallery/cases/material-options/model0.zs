blend B, default;
material m;
background color, (0.5, 0.5, 0.5);
materialSet m, color, (0.4, 0.4, 0.4);
materialSet m, diffuse, 1;
materialSet m, diffuseModel, 0;
surface S, fromShader, m;
include '../../common/quad.inc';
