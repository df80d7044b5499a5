// A clear ball (absorption lengths 100, blend none) before an unlit wall of 0.8: at most
// two units of it absorb e^(-2/100), the wall shows through at 0.8 x 0.98 or more.
sett renderInfo, '';
blend B, none;
blend wallB, default;
texture wallGrey, color, (0.8, 0.8, 0.8);
surface wallS, color, wallGrey;
surface S, transparent, (100, 100, 100, 1);
objectAdd rectangle, (-4, -3, 2), (8, 0, 0), (0, 6, 0), wallS, wallB;
objectAdd sphere, (0, 0, 0), 1, S, B;
lightAdd ambient, (0.15, 0.15, 0.15);
camera perspective, (64, -48), 48, (0, 0, -3)@<>;
sett outputTo, 'out.png';
render;
