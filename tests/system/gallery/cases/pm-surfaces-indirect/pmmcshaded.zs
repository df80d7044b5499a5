include '../../common/box-colours.inc';
surface whiteWall, pmmcShaded, white;
surface redWall, pmmcShaded, red;
surface greenWall, pmmcShaded, green;
include '../../common/box-room.inc';
