include 'material.inc';
// doubleSidedTranslucency (0x2) and doubleSidedFlipNormal (0x20) on a two-sided
// geometry (0x20000): the back is shaded as the front.
materialSet m, backSideFlags, 0x20022;
surface S, fromShader, m;
lightAdd parallel, (0, 0, -1), (1, 1, 1);
include 'back.inc';
