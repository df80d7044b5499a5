include '../../common/box-colours.inc';
surface whiteWall, pmbShaded, white;
surface redWall, pmbShaded, red;
surface greenWall, pmbShaded, green;
include '../../common/box-room.inc';
