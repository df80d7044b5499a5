sett renderInfo, '';
blend solid, default;
texture white, color, (0.8, 0.8, 0.8);
surface whiteS, color, white;
objectAdd wall, (0, 0, 4), (0, 0, -1), whiteS, solid;
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
sett outputTo, 'out.png';
render;
