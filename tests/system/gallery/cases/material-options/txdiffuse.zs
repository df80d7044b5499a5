blend B, default;
material m;
metaTexture t;
metaTextureSet t, color, (0.5, 0.5, 0.5, 1);
materialSet m, diffuse, 1;
materialSet m, texture, diffuse, t;
surface S, fromShader, m;
include '../../common/quad.inc';
