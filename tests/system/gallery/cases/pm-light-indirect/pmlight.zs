include '../../common/box-colours.inc';
surface whiteWall, pmLight, white;
surface redWall, pmLight, red;
surface greenWall, pmLight, green;
include '../../common/box-room.inc';
