sett renderInfo, '';
blend solid, default;
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
texture t, color, (0.5, 0.5, 0.5);
surface s, color, t;
objectAdd rectangle, (-1, -1, 0), (2, 0, 0), (0, 2, 0), s, solid;
sett outputTo, 'out.png';
render;
