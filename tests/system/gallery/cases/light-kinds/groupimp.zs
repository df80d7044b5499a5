light a, fadePoint, (0, 1, 0), (3.1416, 3.1416, 3.1416);
light b, fadePoint, (0, 1, 0), (3.1416, 3.1416, 3.1416);
lightAdd groupImportance, {a, b};
include '../../common/floor.inc';
