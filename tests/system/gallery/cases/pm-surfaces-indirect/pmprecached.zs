include '../../common/box-colours.inc';
surface whiteWall, pmPrecached, white;
surface redWall, pmPrecached, red;
surface greenWall, pmPrecached, green;
include '../../common/box-room.inc';
