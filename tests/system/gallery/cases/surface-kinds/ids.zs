texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
surface inner, shaded, half;
surface S, ids, inner, (1, 0, 0), (0, 1, 0), 0, 0, 0, 1;
include '../../common/quad.inc';
