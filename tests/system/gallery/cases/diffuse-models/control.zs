texture g, color, (0.5, 0.5, 0.5);
surface s, diffuse, g, 0;
blend solid, default;
objectAdd rectangle, (-1, -1, 5), (2, 0, 0), (0, 2, 0), s, solid;
camera perspective, (64, -48), 96, (0, 0, 0)@<>;
lightAdd point, (0, 3000, -3995), (1, 1, 1);
sett renderInfo, '';
sett outputTo, 'out.png';
render;
