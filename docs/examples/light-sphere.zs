// A sphere light of radius 0.5 seven units above a white floor (texture 1,
// the diffuse surface). Its colour is the radiance of its surface: the floor
// under it shows colour x (radius / distance)^2, so a colour of 1 would give
// 0.005, black in an 8-bit picture. (7 / 0.5)^2 = 196 gives the floor 1.
texture white, color, (1, 1, 1);
surface floorS, diffuse, white;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
lightAdd sphere, (0, 7, 0), 0.5, (196, 196, 196);
camera perspective, (64, -64), 32, (0, 0.5, 0)@<0, 90, 0>;
sett renderInfo, '';
sett outputTo, "light-sphere.hdr";
render;
