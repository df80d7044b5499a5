blend B, default;
material m;
background color, (0.5, 0.5, 0.5);
fg rays, 32;
materialSet m, color, (0.4, 0.4, 0.4);
materialSet m, diffuse, 1;
materialSet m, diffuseModel, 40100;
surface S, fromShader, m;
include '../../common/quad.inc';
