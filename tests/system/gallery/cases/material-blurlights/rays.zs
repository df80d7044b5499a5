material m;
include 'floor.inc';
lightAdd background, sky;
render;
