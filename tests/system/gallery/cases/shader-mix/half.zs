sett renderInfo, '';
shaderNode r, background, color, (1, 0, 0, 1);
shaderNode b, background, color, (0, 0, 1, 1);
shaderNode x, mix, {r, b}, {(0.5, 0.5, 0.5, 0.5), (0.5, 0.5, 0.5, 0.5)};
background shader, x;
camera perspective, (64, -48), 48, (0, 0, 0)@<>;
sett outputTo, 'out.png';
render;
