sett renderInfo, '';
blend solid, default;
camera perspective, (64, -48), 48, (0, 0, 0)@<>;
background sky, (0, 1, 0), (1, 1, 1, 1), (0, 0, 1, 1), (0, 0, 0, 1);
sett outputTo, 'out.png';
render;
