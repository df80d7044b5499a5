include 'sky.inc';
render;
