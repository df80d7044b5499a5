material m;
materialSet m, reflectionBlurLights, 1;
include 'floor.inc';
light bgLight, background, sky;
lightOp bgLight, lobeWeighting, 1;
lightAdd symbol, bgLight;
render;
