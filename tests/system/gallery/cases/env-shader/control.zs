sett renderInfo, '';
blend solid, default;
surface m, metalic;
objectAdd sphere, (0, 0, 0), 1, m, solid;
lightAdd ambient, (0.2, 0.2, 0.2);
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
sett outputTo, 'out.png';
render;
