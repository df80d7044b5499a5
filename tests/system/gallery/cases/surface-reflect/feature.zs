blend B, default;
surface r, reflect, 0.05;
surface S, hybrid, {r}, {0.05};
include '../../common/quad.inc';
