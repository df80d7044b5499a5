texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
surface inner, color, one;
surface S, fHybrid, 1.5, {inner}, {1};
include '../../common/quad.inc';
