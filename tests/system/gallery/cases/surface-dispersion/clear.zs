surface S, glass2, 1.5;
include 'ball.inc';
