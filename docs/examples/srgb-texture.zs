// Decoding an 8-bit picture. Image files store display (sRGB) values, but a
// texture's values are used as linear reflectances, so a photograph renders
// too bright and flat. A texture seen through a tone mapper takes the
// tone mapper's inverse: with the gamma tone mapper
// `shaderNode srgb, toneMap, gamma, 2.2;`, `texture decoded, toneMap,
// stored, srgb;` turns a stored value v into v^2.2 (188 of 255, an sRGB
// 50 % grey, becomes 0.51). steps.ppm holds eight grey steps: 0, 64, 96,
// 128, 160, 188, 224, 255. The top half of the picture shows the values as
// stored, the bottom half decoded.
bitmap pic, load, "steps.ppm";
mapping onFloor, rect, (0.5, 0, 0), (0, 0, -0.5), (-1, 0, 1);
texture stored, bitmap, onFloor, pic;
shaderNode srgb, toneMap, gamma, 2.2;
texture decoded, toneMap, stored, srgb;
surface storedS, shaded, stored;
surface decodedS, shaded, decoded;
blend solid, default;
objectAdd rectangle, (-1, 0, 0), (0, 0, 1), (2, 0, 0), storedS, solid;
objectAdd rectangle, (-1, 0, -1), (0, 0, 1), (2, 0, 0), decodedS, solid;
lightAdd ambient, (1, 1, 1);
camera perspective, (200, -200), 400, (0, 4, 0)@<0, 90, 0>;
sett renderInfo, '';
sett outputTo, "srgb-texture.png";
render;
