sett renderInfo, '';
blend solid, default;
camera perspective, (64, -48), 32, (0, 0, 0)@<>;
bitmap pic, load, 'quarters.ppm';
sett outputTo, 'out.png';
render;
