// Linear output and a gamma tone mapper. Rendered values are linear: a 0.5
// grey under an ambient light of 1 is stored as 0.5 (127 in an 8-bit PNG),
// which a screen shows darker than the eye expects. A gamma tone mapper on
// the rays (before antialiasing) raises it to 0.5^(1/2.2) = 0.73 (186).
texture grey, color, (0.5, 0.5, 0.5);
surface greyS, shaded, grey;
blend solid, default;
objectAdd sphere, (0, 0, 0), 1, greyS, solid;
lightAdd ambient, (1, 1, 1);
camera perspective, (160, -120), 150, (0, 0, -5)@<>;
sett renderInfo, '';
sett outputTo, "linear.png";
render;
shaderNode display, toneMap, gamma, 2.2;
sett toneMapping, ray, display;
sett outputTo, "display.png";
render;
