include 'material.inc';
surface S, fromShader, m;
// Travelling along -z: from the far side of the square, onto its back.
lightAdd parallel, (0, 0, -1), (1, 1, 1);
include 'front.inc';
