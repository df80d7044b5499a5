include '../../common/box-colours.inc';
surface whiteWall, pmDirect, white;
surface redWall, pmDirect, red;
surface greenWall, pmDirect, green;
include '../../common/box-room.inc';
