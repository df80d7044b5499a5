sett renderInfo, '';
mesh q, import, "back.obj";
group select, "m";
group attachSet, mesh, q, (0, 0, 0)@<>;
group select;
lightAdd point, (0, 0, -5), (1, 1, 1);
camera perspective, (64, -48), 48, (0, 0, -5)@<>;
sett outputTo, 'out.png';
render;
