blend B, default;
surface S, cell, (1, 0.2, 0.1), 0.8, (0.6, 0.1, 0.05), 0.3, (0.2, 0.05, 0), (0, 0, 0), 0.1, (0, 0, 0), 0.25, 0;
include '../../common/quad.inc';
