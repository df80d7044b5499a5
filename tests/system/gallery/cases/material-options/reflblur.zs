blend B, default;
material m;
background color, (0.4, 0.4, 0.4);
materialSet m, diffuse, 0;
materialSet m, reflection, 0.5;
materialSet m, reflectionBlur, 0.3;
surface S, fromShader, m;
include '../../common/quad.inc';
