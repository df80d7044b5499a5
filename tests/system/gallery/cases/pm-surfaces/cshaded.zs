include '../../common/box-colours.inc';
surface whiteWall, cShaded, white;
surface redWall, cShaded, red;
surface greenWall, cShaded, green;
include '../../common/box-room.inc';
