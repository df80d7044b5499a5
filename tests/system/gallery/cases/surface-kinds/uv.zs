texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
surface S, uvColors;
include '../../common/quad.inc';
