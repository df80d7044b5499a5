texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
surface S, dist3, 0.1, 0;
include '../../common/quad.inc';
