include '../../common/box-colours.inc';
surface whiteWall, statd, white;
surface redWall, statd, red;
surface greenWall, statd, green;
include '../../common/box-room.inc';
