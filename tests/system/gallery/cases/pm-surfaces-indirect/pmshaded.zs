include '../../common/box-colours.inc';
surface whiteWall, pmShaded, white;
surface redWall, pmShaded, red;
surface greenWall, pmShaded, green;
include '../../common/box-room.inc';
