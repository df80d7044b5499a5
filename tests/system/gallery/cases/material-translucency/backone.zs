include 'material.inc';
surface S, fromShader, m;
// From the far side, onto the square's front: the camera sees its back.
lightAdd parallel, (0, 0, -1), (1, 1, 1);
include 'back.inc';
