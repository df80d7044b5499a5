blend B, default;
material m;
materialSet m, color, (1, 1, 1);
materialSet m, diffuse, 0;
materialSet m, translucency, 0.5;
surface S, fromShader, m;
lightAdd parallel, (0, 0, -1), (1, 1, 1);
include 'back.inc';
