surface S, dispGlass2, 1.5, 0, 4;
include 'ball.inc';
