// The same glass ball over a floor that shows no caustics map (diffuse model 0),
// lit from the side: the ball's shadow stays dark.
texture white, color, (0.8, 0.8, 0.8);
surface floorS, diffuse, white, 0;
surface glass, glass2, 1.5;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
objectAdd sphere, (0, 1.5, 0), 0.5, glass, solid;
lightAdd fadePoint, (-4, 6, 0), (400, 400, 400);
pm causticsBuild, 100000;
camera perspective, (64, -48), 64, (0, 5, -5)@<0, 40, 0>;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
