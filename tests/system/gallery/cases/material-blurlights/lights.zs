material m;
materialSet m, reflectionBlurLights, 1;
include 'floor.inc';
lightAdd background, sky;
render;
