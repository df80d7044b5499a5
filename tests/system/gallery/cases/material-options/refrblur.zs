blend B, default;
material m;
materialSet m, diffuse, 0;
materialSet m, transparency, 1;
materialSet m, refractionBlur, 0.3;
surface S, fromShader, m;
include '../../common/quad.inc';
