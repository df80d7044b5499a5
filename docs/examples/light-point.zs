// A point light of colour 1 one unit above a white floor (texture 1, the
// diffuse surface): the camera looks straight down (pitch 90) at the spot
// under the light.
texture white, color, (1, 1, 1);
surface floorS, diffuse, white;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
lightAdd point, (0, 1, 0), (1, 1, 1);
camera perspective, (64, -64), 32, (0, 0.5, 0)@<0, 90, 0>;
sett renderInfo, '';
sett outputTo, "light-point.hdr";
render;
