include '../../common/box-colours.inc';
surface whiteWall, pmUnfiltered, white;
surface redWall, pmUnfiltered, red;
surface greenWall, pmUnfiltered, green;
include '../../common/box-room.inc';
