include '../../common/box-colours.inc';
surface whiteWall, pmcShaded, white;
surface redWall, pmcShaded, red;
surface greenWall, pmcShaded, green;
include '../../common/box-room.inc';
