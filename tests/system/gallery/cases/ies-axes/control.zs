// Control: the same luminaire with the identity axes shines along +Y, up,
// away from the floor,
// which stays dark.
texture white, color, (0.8, 0.8, 0.8);
blend solid, default;
surface floorS, diffuse, white;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
camera perspective, (64, -48), 40, (0, 5, -5)@<0, 40, 0>;
shOb beam, ies, 'beam.ies';
lightAdd ies, beam, (0, 3, 0)@<0, 0, 0>;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
