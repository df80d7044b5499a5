blend B, default;
material m;
materialSet m, color, (0.5, 0.5, 0.5);
materialSet m, diffuse, 1;
materialSet m, backSideFlags, 0x20020;
surface S, fromShader, m;
lightAdd parallel, (0, 0, 1), (1, 1, 1);
include 'back.inc';
