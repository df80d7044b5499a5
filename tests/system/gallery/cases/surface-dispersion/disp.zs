surface S, dispGlass2, 1.5, 0.05, 8;
include 'ball.inc';
