// An imported mesh: cube.obj names its materials (usemtl) and takes their
// colours from cube.mtl; each name becomes a tag with a material. A
// material taken from a tag by name can be changed before the attach: the
// sides turn blue, and the top gets a picture through a meta texture.
mesh cube, import, "cube.obj";
material sides, fromMeshTagName, cube, "sides";
materialSet sides, color, (0.2, 0.3, 0.8);
bitmap pic, load, "quarters.ppm";
metaTexture label;
metaTextureSet label, bitmap, pic;
metaTextureSet label, mapping, rect, (1, 0, 0), (0, 0, -1), (-0.5, 0, 0.5);
material top, fromMeshTagName, cube, "top";
materialSet top, texture, color, label;

// Two copies of the cube, each in a group of its own, placed and turned by
// the axes of the attach.
group select, "left";
group attachSet, mesh, cube, (-1, 0.5, 0)@<30, 0, 0>;
group select, "right";
group attachSet, mesh, cube, (1, 0.5, 0)@<-20, 0, 0>;

// The lights beside the meshes: in the default group.
group select;
lightAdd point, (-3, 5, -4), (0.8, 0.8, 0.8);
lightAdd ambient, (0.3, 0.3, 0.3);
camera perspective, (320, -240), 300, (0, 2.5, -4)@<0, 30, 0>;
sett renderInfo, '';
sett outputTo, "mesh-import.png";
render;
