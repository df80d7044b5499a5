sett renderInfo, '';
blend solid, default;
texture grey, color, (0.5, 0.5, 0.5);
surface greyS, color, grey;
objectAdd sphere, (0, 0, 0), 1, greyS, solid;
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
postProcess mult, (0.5, 1, 2);
sett outputTo, 'out.png';
render;
