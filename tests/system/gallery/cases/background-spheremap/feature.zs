sett renderInfo, '';
blend solid, default;
camera perspective, (64, -48), 32, (0, 0, 0)@<>;
bitmap pic, load, 'quarters.ppm';
shaderNode bgn, background, sphereMap, pic, <0, 0, 0>;
background shader, bgn;
sett outputTo, 'out.png';
render;
