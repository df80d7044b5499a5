// Groups. Objects, lights, surfaces and textures belong to the current
// object group. `group select, "name";` makes a root group current (and
// creates it): root groups are rendered. `group selectInstance, "name";`
// makes an instance group: it is not rendered itself, only where
// `instanceAdd "name", position@<heading, pitch, bank>;` places a copy of it
// in the current group.
group selectInstance, "post";
texture wood, color, (0.6, 0.4, 0.2);
surface woodS, shaded, wood;
blend solid, default;
objectAdd sphere, (0, 1.2, 0), 0.3, woodS, solid;
objectAdd cone, (0, 0, 0)@<0, -90, 0>, 0.15, 0.15, 1.2, woodS, solid;

group select, "yard";
texture grass, color, (0.3, 0.6, 0.3);
surface grassS, shaded, grass;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), grassS, solid;
instanceAdd "post", (-1.5, 0, 0)@<>;
instanceAdd "post", (0, 0, 1)@<0, 0, 20>;
instanceAdd "post", (1.5, 0, 0)@<0, 0, -20>;
lightAdd point, (-3, 6, -5), (0.9, 0.9, 0.9);
lightAdd ambient, (0.2, 0.2, 0.2);
camera perspective, (320, -200), 300, (0, 2, -6)@<0, 10, 0>;
sett renderInfo, '';
sett outputTo, "groups.png";
render;
