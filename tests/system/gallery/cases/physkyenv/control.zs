// Control: the same Preetham sky without its air; the balls stay white.
shOb sky, physky, (0.3, -0.5, 0.8), 8, 1, <0, 180, 0>;
background phySky, sky;
lightAdd phySun, sky;
texture white, color, (0.9, 0.9, 0.9);
surface whiteS, shaded, white;
blend solid, default;
for (var k = 0; k < 4; k++) objectAdd sphere, ((-0.45 + 0.3 * k) * 10 ^ (k + 1), 0, 10 ^ (k + 1)), 0.08 * 10 ^ (k + 1), whiteS, solid;
camera perspective, (64, -48), 40, (0, 0, 0)@<>;
shaderNode display, toneMap, gamma, 2.2;
sett toneMapping, ray, display;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
