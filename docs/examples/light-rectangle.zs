// A rectangle light of colour 1, one unit square, one unit above a white
// floor (texture 1, the diffuse surface). The light lies in the x-y plane of
// its axes and shines along their +Z, the way a camera with the same axes
// looks: pitch 90 turns it to face down. The camera looks straight down
// (pitch 90) from below it at the spot under its centre.
texture white, color, (1, 1, 1);
surface floorS, diffuse, white;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
lightAdd rectangle, (0, 1, 0)@<0, 90, 0>, (1, 1), (1, 1, 1);
camera perspective, (64, -64), 32, (0, 0.5, 0)@<0, 90, 0>;
sett renderInfo, '';
sett outputTo, "light-rectangle.hdr";
render;
