// A wall of 0.5 half a unit before the camera: the depth 0.5 at the centre.
sett renderInfo, '';
blend B, default;
texture half, color, (0.5, 0.5, 0.5);
surface plain, shaded, half;
objectAdd rectangle, (-4, -3, 0), (8, 0, 0), (0, 6, 0), plain, B;
lightAdd parallel, (0, 0, 1), (1, 1, 1);
camera perspective, (64, -48), 48, (0, 0, -0.5)@<>;
sett buffersMask, -1;
sett outputTo, 'out.png';
render;
