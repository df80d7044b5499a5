texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
background color, (0.5, 0.5, 0.5);
surface S, gStat, one, 32, 32;
include '../../common/quad.inc';
