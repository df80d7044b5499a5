// The physical sky in a Y-up scene. The sky's own zenith is world -Y, and
// its first argument is the way sunlight travels. The orientation argument
// (after turbidity and exposure) turns the sky over: with a pitch of 180
// degrees its zenith is +Y, and sunlight travelling (1, -0.6, -0.8) comes
// down from a sun 25 degrees above the horizon, ahead of the camera and to
// its left: the ball is lit from behind and its shadow falls towards the
// camera. Without the turn that sun would lie under the horizon and give no
// light. The sky lights the scene only through the sun light; the gamma tone
// mapper makes the picture fit for a screen.
shOb sky, physky2, (1, -0.6, -0.8), 3, 1, <0, 180, 0>;
background phySky, sky;
lightAdd phySun, sky;
texture white, color, (0.8, 0.8, 0.8);
surface whiteS, shaded, white;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), whiteS, solid;
objectAdd sphere, (0, 1, 0), 1, whiteS, solid;
camera perspective, (320, -200), 250, (0, 1.5, -6)@<0, 5, 0>;
sett renderInfo, '';
shaderNode display, toneMap, gamma, 2.2;
sett toneMapping, ray, display;
sett outputTo, "sky.png";
render;
