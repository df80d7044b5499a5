// The information bar: by default every picture gets a bar at its bottom
// with the render time. `sett renderInfo, 'text';` puts its own text there;
// `sett renderInfo, '';` leaves the bar out (every other example does).
texture grey, color, (0.6, 0.6, 0.6);
surface greyS, shaded, grey;
blend solid, default;
objectAdd sphere, (0, 0, 0), 1, greyS, solid;
lightAdd point, (-3, 5, -4), (1, 1, 1);
camera perspective, (320, -240), 300, (0, 0, -5)@<>;
sett renderInfo, 'zorv: a grey sphere';
sett outputTo, "infobar.png";
render;
