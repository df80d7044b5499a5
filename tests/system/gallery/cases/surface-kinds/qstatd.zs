texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
background color, (0.25, 0.25, 0.25);
surface S, qStatD, half, 32, 32;
include '../../common/quad.inc';
