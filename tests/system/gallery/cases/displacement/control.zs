texture red, color, (0.8, 0.15, 0.1);
blend solid, default;
sett renderInfo, '';
surface redS, shaded, red;
lightAdd ambient, (1, 1, 1);
camera perspective, (64, -48), 48, (0, 3, -4)@<0, 30, 0>;
objectAdd rectangle, (-1, 0.5, -1), (0, 0, 2), (2, 0, 0), redS, solid;
sett outputTo, 'out.png';
render;
