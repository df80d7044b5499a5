material m;
materialSet m, specularity, 1;
materialSet m, glossiness, 0.3;
include 'ball.inc';
