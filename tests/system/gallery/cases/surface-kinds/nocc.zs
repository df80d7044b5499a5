texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
surface inner, shaded, half;
surface S, noCC, inner;
include '../../common/quad.inc';
