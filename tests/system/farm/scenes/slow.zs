// Three frames of the sliding box with GI (no per-frame GI files): the
// frames that the tests kill, cancel or lose while they render (the tests
// hold those runs under way themselves, however short a frame is).
sett renderInfo, '';
meshesOptions diffuseModel, 41100;
fg rays, 24;
sett imageSampler, rotUniform, 16;
fg prerender, 0.25, 1, 0.05;
fg gradientsFlags, 5;
texture white, color, (0.75, 0.75, 0.75);
texture red, color, (0.75, 0.12, 0.1);
surface whiteWall, diffuse, white;
surface redWall, diffuse, red;
blend solid, default;
objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;
objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;
lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);
vertexMap qP, 3, fixedSize, 4;
vertex3d qP, 0, (-0.3, 0, 0); vertex3d qP, 1, (0.3, 0, 0);
vertex3d qP, 2, (0.3, 0.6, 0); vertex3d qP, 3, (-0.3, 0.6, 0);
mesh q; meshOp q, points, qP; meshAddPoly q, 0, {3, 2, 1, 0};
animOb "quad", typeMesh, q;
animOb "quad", addPositionKey, 0, (-0.6, 0, 0);
animOb "quad", addPositionKey, 2, (0.6, 0, 0);
anim setFps, 4;
camera perspective, (128, -96), 80, (0, 1, -3)@<>;
sett outputTo, "slow.png";
for (var f = 1; f <= 3; f++) anim renderFrame, f;
