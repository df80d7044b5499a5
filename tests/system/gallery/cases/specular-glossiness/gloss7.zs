material m;
materialSet m, specularity, 1;
materialSet m, glossiness, 0.7;
include 'ball.inc';
