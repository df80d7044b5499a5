sett renderInfo, '';
blend solid, default;
texture grey, color, (0.5, 0.5, 0.5);
surface matte, shaded, grey;
lightAdd point, (-3, 3, -5), (0.6, 0.6, 0.6);
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
objectAdd sphere, (0, 0, 0), 1, matte, solid;
sett outputTo, 'out.png';
render;
