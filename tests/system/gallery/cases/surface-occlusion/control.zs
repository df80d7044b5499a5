sett renderInfo, '';
blend solid, default;
camera perspective, (64, -48), 32, (0, 2, 0)@<0, 90, 0>;
surface ao, occlusionMap, 0.5, 64, 64;
objectAdd wall, (0, 0, 0), (0, 1, 0), ao, solid;
sett outputTo, 'out.png';
render;
