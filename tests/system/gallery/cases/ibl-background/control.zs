// Control: the image shows round the scene and casts no light.
// quarters.ppm: red top-left quarter, white bottom-right, blue the others.
texture white, color, (0.8, 0.8, 0.8);
blend solid, default;
surface d, diffuse, white;
objectAdd sphere, (0, 0, 0), 1, d, solid;
camera perspective, (64, -48), 40, (0, 0, -4)@<>;
bitmap pic, load, 'quarters.ppm';
shaderNode bgn, background, sphereMap, pic, <0, 0, 0>;
background shader, bgn;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
