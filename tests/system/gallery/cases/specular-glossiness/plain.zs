material m;
include 'ball.inc';
