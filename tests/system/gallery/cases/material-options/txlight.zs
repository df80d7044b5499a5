blend B, default;
material m;
metaTexture t;
metaTextureSet t, color, (0.5, 0.5, 0.5, 1);
materialSet m, diffuse, 0;
materialSet m, light, 1;
materialSet m, texture, light, t;
surface S, fromShader, m;
include '../../common/quad.inc';
