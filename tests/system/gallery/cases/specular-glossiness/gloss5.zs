material m;
materialSet m, specularity, 1;
materialSet m, glossiness, 0.5;
include 'ball.inc';
