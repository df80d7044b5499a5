sett renderInfo, '';
blend solid, default;
texture white, color, (1, 1, 1);
surface floorS, diffuse, white;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
camera perspective, (64, -48), 32, (0, 0.5, 0)@<0, 90, 0>;
lightAdd rectangle, (0, 1, 0)@<0, 90, 0>, (1, 1), (2.0881, 2.0881, 2.0881);
sett outputTo, 'out.png';
render;
