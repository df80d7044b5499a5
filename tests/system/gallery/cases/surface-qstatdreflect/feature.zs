blend B, default;
surface r, qStatDReflect, 0.3;
surface S, hybrid, {r}, {0.04};
include '../../common/quad.inc';
