// A glass ball over a white floor that receives caustics (diffuse model 1),
// lit from the side: its caustic fills the ball's shadow.
texture white, color, (0.8, 0.8, 0.8);
surface floorS, diffuse, white, 1;
surface glass, glass2, 1.5;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
objectAdd sphere, (0, 1.5, 0), 0.5, glass, solid;
lightAdd fadePoint, (-4, 6, 0), (400, 400, 400);
pm causticsBuild, 100000;
camera perspective, (64, -48), 64, (0, 5, -5)@<0, 40, 0>;
sett renderInfo, '';
sett buffersMask, (2^0)|(2^8);   // RGB and the caustics buffer (CAUS)
sett outputTo, 'out.png';
render;
