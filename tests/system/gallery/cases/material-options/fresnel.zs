blend B, default;
material m;
background color, (1, 1, 1);
materialSet m, diffuse, 0;
materialSet m, reflection, 1;
materialSet m, ior, 1.5;
materialSet m, fresnel, 1;
surface S, fromShader, m;
include '../../common/quad.inc';
