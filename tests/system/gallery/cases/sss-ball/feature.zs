// A translucent ball (sss: scattering length 0.05, absorption lengths 20,
// 10 and 5, index 1 so that no boundary reflects), lit by a point light
// behind it; the camera sees a patch 0.1 wide at the pole facing away.
sett renderInfo, '';
blend solid, default;
texture white, color, (1, 1, 1);
surface inner, diffuse, white;
surface ball, sss, (0.05, 0.05, 0.05), (20, 10, 5), 1.0, white, inner;
objectAdd sphere, (0, 0, 0), 0.8, ball, solid;
lightAdd fadePoint, (0, 0, 4), (30000, 30000, 30000);
camera perspective, (64, -48), 2000, (0, 0, -4)@<>;
sett outputTo, 'out.png';
render;
