// Output: the extension of `sett outputTo` picks the format (.png, .jpg,
// .hdr, .exr, .tif, .bmp, ...). Several renders may write several files.
texture grey, color, (0.5, 0.5, 0.5);
surface greyS, shaded, grey;
blend solid, default;
objectAdd sphere, (0, 0, 0), 1, greyS, solid;
lightAdd ambient, (1, 1, 1);
camera perspective, (160, -120), 150, (0, 0, -5)@<>;
sett renderInfo, '';
// High dynamic range, linear: the sphere holds 0.5 exactly.
sett outputTo, "output.hdr";
render;
// Without an extension the file is a BMP (an extension no writer knows,
// such as .gif, is refused before anything renders).
sett outputTo, "output";
render;
