include '../../common/box-colours.inc';
surface whiteWall, pmcmcShaded, white;
surface redWall, pmcmcShaded, red;
surface greenWall, pmcmcShaded, green;
include '../../common/box-room.inc';
