sett renderInfo, '';
blend solid, default;
texture white, color, (0.8, 0.8, 0.8);
surface floorS, diffuse, white;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
camera perspective, (64, -48), 48, (0, 5, -5)@<0, 40, 0>;
shOb ib, ies, 'beam.ies';
sett outputTo, 'out.png';
render;
