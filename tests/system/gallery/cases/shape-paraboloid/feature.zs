sett renderInfo, '';
blend solid, default;
texture grey, color, (0.5, 0.5, 0.5);
surface greyS, color, grey;
camera parallel, (64, -48), 4.8, (0, 0, -10)@<>;
objectAdd paraboloid, (-1, 0, 0)@<90, 0, 0>, 0.5, 1, 2, greyS, solid;
sett outputTo, 'out.png';
render;
