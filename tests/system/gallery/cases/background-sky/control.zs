sett renderInfo, '';
blend solid, default;
camera perspective, (64, -48), 48, (0, 0, 0)@<>;
sett outputTo, 'out.png';
render;
