include '../../common/box-colours.inc';
surface whiteWall, pmBaked, white;
surface redWall, pmBaked, red;
surface greenWall, pmBaked, green;
include '../../common/box-room.inc';
