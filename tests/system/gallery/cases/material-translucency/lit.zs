include 'material.inc';
surface S, fromShader, m;
// Travelling along +z: from the camera's side, onto the face the camera sees.
lightAdd parallel, (0, 0, 1), (1, 1, 1);
include 'front.inc';
