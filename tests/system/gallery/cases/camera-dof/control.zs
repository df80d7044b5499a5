sett renderInfo, '';
blend solid, default;
texture white, color, (1, 1, 1);
surface whiteS, color, white;
objectAdd sphere, (0, 0, 10), 0.3, whiteS, solid;
sett imageSampler, totalRandom, 16;
camera perspective, (64, -48), 100, (0, 0, 0)@<>;
sett outputTo, 'out.png';
render;
