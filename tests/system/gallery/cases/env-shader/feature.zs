// The environment: a mirror ball over a floor gathered by final gathering.
// The camera sees the black background, the ball reflects the blue
// environment and the floor is lit by it.
texture white, color, (0.8, 0.8, 0.8);
blend solid, default;
meshesOptions diffuseModel, 40100;
fg rays, 16;
surface m, metalic;
surface d, diffuse, white;
objectAdd wall, (0, 0, 0), (0, 1, 0), d, solid;
objectAdd sphere, (0, 1, 0), 1, m, solid;
lightAdd ambient, (0.1, 0.1, 0.1);
shaderNode env, background, color, (0.2, 0.4, 1, 1);
environment shader, env;
camera perspective, (64, -48), 40, (0, 1.5, -5)@<0, 10, 0>;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
