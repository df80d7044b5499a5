include '../../common/box-colours.inc';
surface whiteWall, qStatD, white;
surface redWall, qStatD, red;
surface greenWall, qStatD, green;
include '../../common/box-room.inc';
