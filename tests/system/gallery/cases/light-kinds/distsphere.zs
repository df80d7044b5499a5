shaderNode sky, background, color, (0.5, 0.5, 0.5);
lightAdd distantSphere, sky;
include '../../common/floor.inc';
