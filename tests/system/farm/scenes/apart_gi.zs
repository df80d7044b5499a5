// Four frames (0 to 3) of a small box sliding across a room with a red
// wall; indirect light by final gathering through the irradiance cache,
// filled by a prerender of one pass and only read by the frame. The GI
// window blends in the frame before's own records only (no second weight),
// and one prerender pass places a frame's records whatever the window
// holds: each frame's GI file can be computed apart from the frames before
// it, and the frames rendered with such files are those of one process.
sett renderInfo, '';
meshesOptions diffuseModel, 41100;
fg rays, 96;
sett imageSampler, rotUniform, 1;
fg prerender, 0.125, 1, 0.05;
fg gradientsFlags, 5;
fg timeGradients, 0.5, {(1, 0, 9)};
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
animOb "quad", addPositionKey, 6, (0.6, 0, 0);
anim setFps, 4;
camera perspective, (96, -72), 40, (0, 1, -3)@<>;
sett outputTo, "apart.png";
for (var f = 0; f < 4; f++) anim renderFrame, f;
