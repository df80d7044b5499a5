include '../../common/box-colours.inc';
surface whiteWall, pmbcShaded, white;
surface redWall, pmbcShaded, red;
surface greenWall, pmbcShaded, green;
include '../../common/box-room.inc';
