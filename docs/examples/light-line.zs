// A line light one unit long, seven units above a white floor (texture 1,
// the diffuse surface). Its colour is spread over its length as that of a
// fadePoint light: a short line gives the floor under it about
// colour / (4 pi distance^2), so a colour of 1 would give 0.0016, black in an
// 8-bit picture. 4 pi 7^2 = 616 gives the floor about 1.
texture white, color, (1, 1, 1);
surface floorS, diffuse, white;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
lightAdd line, (0, 7, 0), (0.5, 0, 0), (616, 616, 616);
camera perspective, (64, -64), 32, (0, 0.5, 0)@<0, 90, 0>;
sett renderInfo, '';
sett outputTo, "light-line.hdr";
render;
