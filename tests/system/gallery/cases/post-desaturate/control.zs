sett renderInfo, '';
blend solid, default;
texture red, color, (0.8, 0.1, 0.1);
surface redS, color, red;
objectAdd sphere, (0, 0, 0), 1, redS, solid;
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
sett outputTo, 'out.png';
render;
