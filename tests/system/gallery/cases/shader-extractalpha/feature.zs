metaTexture ta;
metaTextureSet ta, color, (1, 1, 1, 0.3);
shaderNode x, extractAlpha, ta;
blend B, default;
material m;
materialSet m, diffuse, 1;
materialSet m, texture, color, x;
surface S, fromShader, m;
include '../../common/quad.inc';
