include 'sky.inc';
environment phySky, sky, 8;
render;
