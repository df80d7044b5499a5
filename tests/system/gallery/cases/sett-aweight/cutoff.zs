sett aWeight, 0.5;
background color, (0, 0, 1, 1);
blend B, default;
material m;
materialSet m, diffuse, 0;
materialSet m, reflection, 0.3;
surface S, fromShader, m;
include '../../common/quad.inc';
