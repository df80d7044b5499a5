// Vertical angle 0 of an IES luminaire points along +Y of its axes (the sky's
// down); in this +Y-up scene it is turned over to light the floor below it.
sett renderInfo, '';
blend solid, default;
texture white, color, (0.8, 0.8, 0.8);
surface floorS, diffuse, white;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
camera perspective, (64, -48), 48, (0, 5, -5)@<0, 40, 0>;
shOb ib, ies, 'beam.ies';
lightAdd ies, ib, (0, 3, 0)@<0, 180, 0>;
sett outputTo, 'out.png';
render;
