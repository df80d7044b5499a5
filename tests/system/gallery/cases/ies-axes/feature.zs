// An IES luminaire in a scene written with +Y up: its vertical angle 0 points
// along +Y of its axes (the system's own down), so it is turned over with
// <0, 180, 0> and its narrow beam lights the floor below it.
texture white, color, (0.8, 0.8, 0.8);
blend solid, default;
surface floorS, diffuse, white;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
camera perspective, (64, -48), 40, (0, 5, -5)@<0, 40, 0>;
shOb beam, ies, 'beam.ies';
lightAdd ies, beam, (0, 3, 0)@<0, 180, 0>;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
