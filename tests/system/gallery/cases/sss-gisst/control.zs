// The same ball of sst: single scattering alone.
sett renderInfo, '';
blend solid, default;
texture white, color, (1, 1, 1);
surface ball, sst, (0.05, 0.05, 0.05), (20, 20, 20), 1.3, 4, 0, 0.1, white;
objectAdd sphere, (0, 0, 0), 0.8, ball, solid;
lightAdd fadePoint, (0, 0, -4), (102.94, 102.94, 102.94);
camera perspective, (64, -48), 80, (0, 0, -4)@<>;
sett outputTo, 'out.png';
render;
