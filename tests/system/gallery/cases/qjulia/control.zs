texture red, color, (0.8, 0.15, 0.1);
surface redS, shaded, red;
blend solid, default;
lightAdd point, (-3, 5, -4), (0.8, 0.8, 0.8);
lightAdd ambient, (0.2, 0.2, 0.2);
camera perspective, (64, -48), 64, (0, 0, -4)@<>;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
