texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
blend B2, none;
surface S, zeroTransparent2;
include '../../common/quad.inc';
