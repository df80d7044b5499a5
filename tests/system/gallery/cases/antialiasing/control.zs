sett renderInfo, '';
blend solid, default;
texture white, color, (1, 1, 1);
surface whiteS, color, white;
objectAdd triangle, (-3, -3, 0), (3, -3, 0), (-3, 2.2, 0), whiteS, solid;
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
sett outputTo, 'out.png';
render;
