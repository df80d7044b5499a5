// A square of colour 0.5, diffuse 1 gathering (40100) a background of 0.4, a mirror
// reflection of 0.5 and an additive transparency of 0.5 before an unlit wall of 0.8.
sett renderInfo, '';
blend B, default;
background color, (0.4, 0.4, 0.4);
fg rays, 16;
material m;
materialSet m, color, (0.5, 0.5, 0.5);
materialSet m, diffuse, 1;
materialSet m, diffuseModel, 40100;
materialSet m, reflection, 0.5;
materialSet m, transparency, 0.5;
materialSet m, transparencyAffects, 0;
surface S, fromShader, m;
texture wallGrey, color, (0.8, 0.8, 0.8);
surface wallS, color, wallGrey;
objectAdd rectangle, (-4, -3, 2), (8, 0, 0), (0, 6, 0), wallS, B;
objectAdd rectangle, (-1, -1, 0), (2, 0, 0), (0, 2, 0), S, B;
lightAdd parallel, (0, 0, 1), (1, 1, 1);
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
sett buffersMask, -1;
sett outputTo, 'out.png';
render;
