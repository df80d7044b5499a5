texture half, color, (0.5, 0.5, 0.5);
blend B, default;
surface S, shaded, half;
lightAdd parallel, (0, 0, 1), (1, 1, 1);
include 'back.inc';
