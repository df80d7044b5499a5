// The same ball, plain diffuse: its pole away from the light stays black.
sett renderInfo, '';
blend solid, default;
texture white, color, (1, 1, 1);
surface inner, diffuse, white;
surface ball, diffuse, white;
objectAdd sphere, (0, 0, 0), 0.8, ball, solid;
lightAdd fadePoint, (0, 0, 4), (30000, 30000, 30000);
camera perspective, (64, -48), 2000, (0, 0, -4)@<>;
sett outputTo, 'out.png';
render;
