surface S, glassTransparent2, 1.5, (2, 4, 1000000, 1);
include 'ball.inc';
