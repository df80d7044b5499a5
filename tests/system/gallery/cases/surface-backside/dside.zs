texture half, color, (0.5, 0.5, 0.5);
blend B, default;
surface inner, shaded, half;
surface S, dSide, inner;
lightAdd parallel, (0, 0, 1), (1, 1, 1);
include 'back.inc';
