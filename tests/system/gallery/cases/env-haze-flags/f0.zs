include 'sky.inc';
environment phySky, sky, 0;
render;
