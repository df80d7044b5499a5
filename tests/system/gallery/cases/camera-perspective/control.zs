sett renderInfo, '';
blend solid, default;
texture white, color, (1, 1, 1);
surface whiteS, color, white;
objectAdd sphere, (-1.5, 0, 5), 0.4, whiteS, solid;
camera perspective, (64, -48), 48, (0, 0, 0)@<>;
sett outputTo, 'out.png';
render;
