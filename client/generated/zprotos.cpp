/*
 Zorv script prototypes implementation
  generated from Zorv
  use
   zorv -c "commandsprotos 2,26,'zprotos.cpp';"
  to regenerate
*/

#include "zprotosimp.h"
#include "zprotosexp.h"

using namespace Zorv;

ZORVCEXPORT(void) about0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(about)).parse();
}
ZORVCEXPORT(void) about1u(ZorvProtoHandle kph,const char16_t* moduleName){
 (((Protos*)kph)->buffer() + ZorvCmd(about) + moduleName).parse();
}
ZORVCEXPORT(void) about1(ZorvProtoHandle kph,const char* moduleName){
 (((Protos*)kph)->buffer() + ZorvCmd(about) + moduleName).parse();
}
ZORVCEXPORT(void) anim0_renderFrame(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(anim) + Enums::animOperations_renderFrame).parse();
}
ZORVCEXPORT(void) anim1_renderFrame(ZorvProtoHandle kph,int frame){
 (((Protos*)kph)->buffer() + ZorvCmd(anim) + Enums::animOperations_renderFrame + frame).parse();
}
ZORVCEXPORT(void) anim0_reset(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(anim) + Enums::animOperations_reset).parse();
}
ZORVCEXPORT(void) anim1_setFps(ZorvProtoHandle kph,double fps){
 (((Protos*)kph)->buffer() + ZorvCmd(anim) + Enums::animOperations_setFps + fps).parse();
}
ZORVCEXPORT(void) anim0_setupFrame(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(anim) + Enums::animOperations_setupFrame).parse();
}
ZORVCEXPORT(void) anim1_setupFrame(ZorvProtoHandle kph,int frame){
 (((Protos*)kph)->buffer() + ZorvCmd(anim) + Enums::animOperations_setupFrame + frame).parse();
}
ZORVCEXPORT(void) animOb3u_addAxesKey(ZorvProtoHandle kph,const char16_t* object,double time,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addAxesKey + time + axes).parse();
}
ZORVCEXPORT(void) animOb3_addAxesKey(ZorvProtoHandle kph,const char* object,double time,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addAxesKey + time + axes).parse();
}
ZORVCEXPORT(void) animOb4u_addChannelKey(ZorvProtoHandle kph,const char16_t* object,double time,int channel,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addChannelKey + time + channel + value).parse();
}
ZORVCEXPORT(void) animOb4_addChannelKey(ZorvProtoHandle kph,const char* object,double time,int channel,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addChannelKey + time + channel + value).parse();
}
ZORVCEXPORT(void) animOb2u_addInstanceTransformer_copyAxes(ZorvProtoHandle kph,const char16_t* object,const char16_t* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_copyAxes + source).parse();
}
ZORVCEXPORT(void) animOb2_addInstanceTransformer_copyAxes(ZorvProtoHandle kph,const char* object,const char* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_copyAxes + source).parse();
}
ZORVCEXPORT(void) animOb2u_addInstanceTransformer_copyRevAxes(ZorvProtoHandle kph,const char16_t* object,const char16_t* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_copyRevAxes + source).parse();
}
ZORVCEXPORT(void) animOb2_addInstanceTransformer_copyRevAxes(ZorvProtoHandle kph,const char* object,const char* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_copyRevAxes + source).parse();
}
ZORVCEXPORT(void) animOb1u_addInstanceTransformer_localAxes(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_localAxes).parse();
}
ZORVCEXPORT(void) animOb1_addInstanceTransformer_localAxes(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_localAxes).parse();
}
ZORVCEXPORT(void) animOb2u_addInstanceTransformer_normalFixedRotate(ZorvProtoHandle kph,const char16_t* object,const Vector& direction){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_normalFixedRotate + direction).parse();
}
ZORVCEXPORT(void) animOb2_addInstanceTransformer_normalFixedRotate(ZorvProtoHandle kph,const char* object,const Vector& direction){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_normalFixedRotate + direction).parse();
}
ZORVCEXPORT(void) animOb1u_addInstanceTransformer_normalRandomRotate(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_normalRandomRotate).parse();
}
ZORVCEXPORT(void) animOb1_addInstanceTransformer_normalRandomRotate(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_normalRandomRotate).parse();
}
ZORVCEXPORT(void) animOb1u_addInstanceTransformer_normalRotate(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_normalRotate).parse();
}
ZORVCEXPORT(void) animOb1_addInstanceTransformer_normalRotate(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_normalRotate).parse();
}
ZORVCEXPORT(void) animOb1u_addInstanceTransformer_patternAxes(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_patternAxes).parse();
}
ZORVCEXPORT(void) animOb1_addInstanceTransformer_patternAxes(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_patternAxes).parse();
}
ZORVCEXPORT(void) animOb2u_addInstanceTransformer_randomSeed(ZorvProtoHandle kph,const char16_t* object,int seed){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randomSeed + seed).parse();
}
ZORVCEXPORT(void) animOb2_addInstanceTransformer_randomSeed(ZorvProtoHandle kph,const char* object,int seed){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randomSeed + seed).parse();
}
ZORVCEXPORT(void) animOb4u_addInstanceTransformer_randRotate(ZorvProtoHandle kph,const char16_t* object,double rand_min,double rand_max,const Vector& rotate_plane_vector){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randRotate + rand_min + rand_max + rotate_plane_vector).parse();
}
ZORVCEXPORT(void) animOb4_addInstanceTransformer_randRotate(ZorvProtoHandle kph,const char* object,double rand_min,double rand_max,const Vector& rotate_plane_vector){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randRotate + rand_min + rand_max + rotate_plane_vector).parse();
}
ZORVCEXPORT(void) animOb3u_addInstanceTransformer_randScale(ZorvProtoHandle kph,const char16_t* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScale + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb3_addInstanceTransformer_randScale(ZorvProtoHandle kph,const char* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScale + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb3u_addInstanceTransformer_randScaleX(ZorvProtoHandle kph,const char16_t* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScaleX + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb3_addInstanceTransformer_randScaleX(ZorvProtoHandle kph,const char* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScaleX + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb3u_addInstanceTransformer_randScaleY(ZorvProtoHandle kph,const char16_t* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScaleY + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb3_addInstanceTransformer_randScaleY(ZorvProtoHandle kph,const char* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScaleY + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb3u_addInstanceTransformer_randScaleZ(ZorvProtoHandle kph,const char16_t* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScaleZ + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb3_addInstanceTransformer_randScaleZ(ZorvProtoHandle kph,const char* object,double rand_min,double rand_max){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_randScaleZ + rand_min + rand_max).parse();
}
ZORVCEXPORT(void) animOb1u_addInstanceTransformer_worldAxes(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_worldAxes).parse();
}
ZORVCEXPORT(void) animOb1_addInstanceTransformer_worldAxes(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addInstanceTransformer + Enums::instanceTransformer_worldAxes).parse();
}
ZORVCEXPORT(void) animOb3u_addKey(ZorvProtoHandle kph,const char16_t* object,double time,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addKey + time + axes).parse();
}
ZORVCEXPORT(void) animOb3_addKey(ZorvProtoHandle kph,const char* object,double time,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addKey + time + axes).parse();
}
ZORVCEXPORT(void) animOb3u_addPositionKey(ZorvProtoHandle kph,const char16_t* object,double time,const Vector& position){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addPositionKey + time + position).parse();
}
ZORVCEXPORT(void) animOb3_addPositionKey(ZorvProtoHandle kph,const char* object,double time,const Vector& position){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_addPositionKey + time + position).parse();
}
ZORVCEXPORT(void) animOb1u_clearInstanceTransformers(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_clearInstanceTransformers).parse();
}
ZORVCEXPORT(void) animOb1_clearInstanceTransformers(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_clearInstanceTransformers).parse();
}
ZORVCEXPORT(void) animOb1u_clearKeys(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_clearKeys).parse();
}
ZORVCEXPORT(void) animOb1_clearKeys(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_clearKeys).parse();
}
ZORVCEXPORT(void) animOb1u_invalidateGeometry(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_invalidateGeometry).parse();
}
ZORVCEXPORT(void) animOb1_invalidateGeometry(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_invalidateGeometry).parse();
}
ZORVCEXPORT(void) animOb1u_invalidateSurfaces(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_invalidateSurfaces).parse();
}
ZORVCEXPORT(void) animOb1_invalidateSurfaces(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_invalidateSurfaces).parse();
}
ZORVCEXPORT(void) animOb1u_remove(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_remove).parse();
}
ZORVCEXPORT(void) animOb1_remove(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_remove).parse();
}
ZORVCEXPORT(void) animOb2u_rename(ZorvProtoHandle kph,const char16_t* object,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_rename + name).parse();
}
ZORVCEXPORT(void) animOb2_rename(ZorvProtoHandle kph,const char* object,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_rename + name).parse();
}
ZORVCEXPORT(void) animOb2u_setActive(ZorvProtoHandle kph,const char16_t* object,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setActive + state).parse();
}
ZORVCEXPORT(void) animOb2_setActive(ZorvProtoHandle kph,const char* object,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setActive + state).parse();
}
ZORVCEXPORT(void) animOb2u_setMeshHandnessAutoFlip(ZorvProtoHandle kph,const char16_t* object,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setMeshHandnessAutoFlip + state).parse();
}
ZORVCEXPORT(void) animOb2_setMeshHandnessAutoFlip(ZorvProtoHandle kph,const char* object,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setMeshHandnessAutoFlip + state).parse();
}
ZORVCEXPORT(void) animOb1u_setParent(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setParent).parse();
}
ZORVCEXPORT(void) animOb1_setParent(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setParent).parse();
}
ZORVCEXPORT(void) animOb2u_setParent(ZorvProtoHandle kph,const char16_t* object,const char16_t* parent){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setParent + parent).parse();
}
ZORVCEXPORT(void) animOb2_setParent(ZorvProtoHandle kph,const char* object,const char* parent){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setParent + parent).parse();
}
ZORVCEXPORT(void) animOb2u_setStatic(ZorvProtoHandle kph,const char16_t* object,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setStatic + axes).parse();
}
ZORVCEXPORT(void) animOb2_setStatic(ZorvProtoHandle kph,const char* object,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_setStatic + axes).parse();
}
ZORVCEXPORT(void) animOb1u_showInfo(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_showInfo).parse();
}
ZORVCEXPORT(void) animOb1_showInfo(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_showInfo).parse();
}
ZORVCEXPORT(void) animOb1u_showKeys(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_showKeys).parse();
}
ZORVCEXPORT(void) animOb1_showKeys(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_showKeys).parse();
}
ZORVCEXPORT(void) animOb2u_typeBackground(ZorvProtoHandle kph,const char16_t* object,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeBackground + shaderNode).parse();
}
ZORVCEXPORT(void) animOb2_typeBackground(ZorvProtoHandle kph,const char* object,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeBackground + shaderNode).parse();
}
ZORVCEXPORT(void) animOb3u_typeBackground(ZorvProtoHandle kph,const char16_t* object,const Symbol& shaderNode,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeBackground + shaderNode + flags).parse();
}
ZORVCEXPORT(void) animOb3_typeBackground(ZorvProtoHandle kph,const char* object,const Symbol& shaderNode,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeBackground + shaderNode + flags).parse();
}
ZORVCEXPORT(void) animOb2u_typeCopy(ZorvProtoHandle kph,const char16_t* object,const char16_t* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeCopy + source).parse();
}
ZORVCEXPORT(void) animOb2_typeCopy(ZorvProtoHandle kph,const char* object,const char* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeCopy + source).parse();
}
ZORVCEXPORT(void) animOb2u_typeCopyTree(ZorvProtoHandle kph,const char16_t* object,const char16_t* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeCopyTree + source).parse();
}
ZORVCEXPORT(void) animOb2_typeCopyTree(ZorvProtoHandle kph,const char* object,const char* source){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeCopyTree + source).parse();
}
ZORVCEXPORT(void) animOb2u_typeInstance(ZorvProtoHandle kph,const char16_t* object,const char16_t* objectNodeName){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeInstance + objectNodeName).parse();
}
ZORVCEXPORT(void) animOb2_typeInstance(ZorvProtoHandle kph,const char* object,const char* objectNodeName){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeInstance + objectNodeName).parse();
}
ZORVCEXPORT(void) animOb2u_typeMesh(ZorvProtoHandle kph,const char16_t* object,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMesh + mesh).parse();
}
ZORVCEXPORT(void) animOb2_typeMesh(ZorvProtoHandle kph,const char* object,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMesh + mesh).parse();
}
ZORVCEXPORT(void) animOb3u_typeMesh(ZorvProtoHandle kph,const char16_t* object,const MeshSymbol& mesh,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMesh + mesh + flags).parse();
}
ZORVCEXPORT(void) animOb3_typeMesh(ZorvProtoHandle kph,const char* object,const MeshSymbol& mesh,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMesh + mesh + flags).parse();
}
ZORVCEXPORT(void) animOb2u_typeMeshInstance(ZorvProtoHandle kph,const char16_t* object,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMeshInstance + mesh).parse();
}
ZORVCEXPORT(void) animOb2_typeMeshInstance(ZorvProtoHandle kph,const char* object,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMeshInstance + mesh).parse();
}
ZORVCEXPORT(void) animOb3u_typeMeshInstance(ZorvProtoHandle kph,const char16_t* object,const MeshSymbol& mesh,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMeshInstance + mesh + flags).parse();
}
ZORVCEXPORT(void) animOb3_typeMeshInstance(ZorvProtoHandle kph,const char* object,const MeshSymbol& mesh,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeMeshInstance + mesh + flags).parse();
}
ZORVCEXPORT(void) animOb1u_typeNull(ZorvProtoHandle kph,const char16_t* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeNull).parse();
}
ZORVCEXPORT(void) animOb1_typeNull(ZorvProtoHandle kph,const char* object){
 (((Protos*)kph)->buffer() + ZorvCmd(animOb) + object + Enums::animObjectAttributesSet_typeNull).parse();
}
ZORVCEXPORT(void) animObLink1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(animObLink) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) animObLink2u(ZorvProtoHandle kph,Symbol& s1,const char16_t* animObName){
 (((Protos*)kph)->buffer() + ZorvCmd(animObLink) + s1 + animObName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) animObLink2(ZorvProtoHandle kph,Symbol& s1,const char* animObName){
 (((Protos*)kph)->buffer() + ZorvCmd(animObLink) + s1 + animObName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) axes1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(axes) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) axes2(ZorvProtoHandle kph,Symbol& name,const Axes& value){
 (((Protos*)kph)->buffer() + ZorvCmd(axes) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) background1_color(ZorvProtoHandle kph,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_color + color).parse();
}
ZORVCEXPORT(void) background0_directionsMap(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_directionsMap).parse();
}
ZORVCEXPORT(void) background2_fishEyeMap(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_fishEyeMap + bitmap + axes).parse();
}
ZORVCEXPORT(void) background1_phySky(ZorvProtoHandle kph,const Symbol& phySky){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_phySky + phySky).parse();
}
ZORVCEXPORT(void) background2_phySky(ZorvProtoHandle kph,const Symbol& phySky,double alphaChannelValue){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_phySky + phySky + alphaChannelValue).parse();
}
ZORVCEXPORT(void) background3_phySky(ZorvProtoHandle kph,const Symbol& phySky,double alphaChannelValue,int envFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_phySky + phySky + alphaChannelValue + envFlags).parse();
}
ZORVCEXPORT(void) background1_phySkyEnv(ZorvProtoHandle kph,const Symbol& phySky){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_phySkyEnv + phySky).parse();
}
ZORVCEXPORT(void) background2_phySkyEnv(ZorvProtoHandle kph,const Symbol& phySky,double alphaChannelValue){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_phySkyEnv + phySky + alphaChannelValue).parse();
}
ZORVCEXPORT(void) background3_phySkyEnv(ZorvProtoHandle kph,const Symbol& phySky,double alphaChannelValue,int envFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_phySkyEnv + phySky + alphaChannelValue + envFlags).parse();
}
ZORVCEXPORT(void) background1_shader(ZorvProtoHandle kph,const Symbol& shader){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_shader + shader).parse();
}
ZORVCEXPORT(void) background0_sky(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_sky).parse();
}
ZORVCEXPORT(void) background1_sky(ZorvProtoHandle kph,const Vector& zenithDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_sky + zenithDirection).parse();
}
ZORVCEXPORT(void) background4_sky(ZorvProtoHandle kph,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_sky + zenithDirection + horizon + zenith + nadir).parse();
}
ZORVCEXPORT(void) background5_sky(ZorvProtoHandle kph,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_sky + zenithDirection + horizon + zenith + nadir + horizonNadir).parse();
}
ZORVCEXPORT(void) background7_sky(ZorvProtoHandle kph,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir,double skyGamma,double groundGamma){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_sky + zenithDirection + horizon + zenith + nadir + horizonNadir + skyGamma + groundGamma).parse();
}
ZORVCEXPORT(void) background2_sphereMap(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(background) + Enums::background_sphereMap + bitmap + axes).parse();
}
ZORVCEXPORT(void) bitmap1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_alphaMap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_alphaMap + bitmap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap4_alphaMap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,double alphaRangeStart,double alphaRangeStop){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_alphaMap + bitmap + alphaRangeStart + alphaRangeStop).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_bitPlane(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_bitPlane).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_bitPlane(ZorvProtoHandle kph,Symbol& s1,const Vector& bmpSize){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_bitPlane + bmpSize).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_bumpMap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_bumpMap + bitmap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_charGray(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_charGray).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_charGray(ZorvProtoHandle kph,Symbol& s1,const Vector& bmpSize){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_charGray + bmpSize).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_charRgba(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_charRgba).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_charRgba(ZorvProtoHandle kph,Symbol& s1,const Vector& bmpSize){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_charRgba + bmpSize).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_compress(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_compress + bitmap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap6_compress(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,int hdr,int color,int alpha,int halfSizeSteps){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_compress + bitmap + hdr + color + alpha + halfSizeSteps).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_copy(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copy + bitmap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_alph(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_alph).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_caus(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_caus).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_dire(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_dire).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_indi(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_indi).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_lumi(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_lumi).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_norm(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_norm).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_obid(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_obid).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_othr(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_othr).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_posi(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_posi).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_preview(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_preview).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_refl(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_refl).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_refr(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_refr).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_rgb(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_rgb).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_rgba(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_rgba).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_sfid(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_sfid).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_shdn(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_shdn).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_txtr(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_txtr).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_copyView_zbuf(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_copyView + Enums::outputChannels_zbuf).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_floatGray(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_floatGray).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_floatGray(ZorvProtoHandle kph,Symbol& s1,const Vector& bmpSize){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_floatGray + bmpSize).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_floatRgb(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_floatRgb).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_floatRgb(ZorvProtoHandle kph,Symbol& s1,const Vector& bmpSize){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_floatRgb + bmpSize).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap1_floatRgba(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_floatRgba).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_floatRgba(ZorvProtoHandle kph,Symbol& s1,const Vector& bmpSize){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_floatRgba + bmpSize).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2u_load(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_load + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap2_load(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_load + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap3u_load(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_load + filename + time).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmap3_load(ZorvProtoHandle kph,Symbol& s1,const char* filename,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmap) + s1 + Enums::bitmaps_load + filename + time).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) bitmapData3(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& startPoint,const VarLenVector& colors){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapData) + bitmap + startPoint + colors).parse();
}
ZORVCEXPORT(void) bitmapOp2_blit(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const BitmapSymbol& source){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_blit + source).parse();
}
ZORVCEXPORT(void) bitmapOp3_blit(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const BitmapSymbol& source,const Vector& location){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_blit + source + location).parse();
}
ZORVCEXPORT(void) bitmapOp4_blit(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const BitmapSymbol& source,const Vector& location,const Vector& sourceLocation){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_blit + source + location + sourceLocation).parse();
}
ZORVCEXPORT(void) bitmapOp5_blit(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const BitmapSymbol& source,const Vector& location,const Vector& sourceLocation,const Vector& size){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_blit + source + location + sourceLocation + size).parse();
}
ZORVCEXPORT(void) bitmapOp4_circle(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& center,double radius,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_circle + center + radius + color).parse();
}
ZORVCEXPORT(void) bitmapOp1_clear(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_clear).parse();
}
ZORVCEXPORT(void) bitmapOp2_clear(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& c){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_clear + c).parse();
}
ZORVCEXPORT(void) bitmapOp2_copy(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const BitmapSymbol& source){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copy + source).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_alph(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_alph).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_caus(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_caus).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_dire(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_dire).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_indi(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_indi).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_lumi(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_lumi).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_norm(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_norm).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_obid(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_obid).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_othr(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_othr).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_posi(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_posi).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_preview(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_preview).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_refl(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_refl).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_refr(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_refr).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_rgb(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_rgb).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_rgba(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_rgba).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_sfid(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_sfid).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_shdn(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_shdn).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_txtr(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_txtr).parse();
}
ZORVCEXPORT(void) bitmapOp1_copyView_zbuf(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_copyView + Enums::outputChannels_zbuf).parse();
}
ZORVCEXPORT(void) bitmapOp3_fill(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& p,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_fill + p + color).parse();
}
ZORVCEXPORT(void) bitmapOp4_fill(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& p,const Vector& color,double tolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_fill + p + color + tolerance).parse();
}
ZORVCEXPORT(void) bitmapOp1_flush(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_flush).parse();
}
ZORVCEXPORT(void) bitmapOp4_line(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& p1,const Vector& p2,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_line + p1 + p2 + color).parse();
}
ZORVCEXPORT(void) bitmapOp2u_load(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_load + name).parse();
}
ZORVCEXPORT(void) bitmapOp2_load(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_load + name).parse();
}
ZORVCEXPORT(void) bitmapOp3u_loadRaw(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_loadRaw + filename + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3_loadRaw(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_loadRaw + filename + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3_plot(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& point,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_plot + point + color).parse();
}
ZORVCEXPORT(void) bitmapOp2_process(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Symbol& postprocessor){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_process + postprocessor).parse();
}
ZORVCEXPORT(void) bitmapOp2_resize(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const Vector& newSize){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_resize + newSize).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename).parse();
}
ZORVCEXPORT(void) bitmapOp2_save(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save_bmp(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) bitmapOp2_save_bmp(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) bitmapOp3u_save_bmp(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3_save_bmp(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save_exr(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) bitmapOp2_save_exr(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save_hdr(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) bitmapOp2_save_hdr(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save_jpg(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) bitmapOp2_save_jpg(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) bitmapOp3u_save_jpg(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) bitmapOp3_save_jpg(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save_png(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) bitmapOp2_save_png(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) bitmapOp3u_save_png(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3_save_png(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save_tga(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) bitmapOp2_save_tga(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) bitmapOp3u_save_tga(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3_save_tga(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) bitmapOp2u_save_tif(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) bitmapOp2_save_tif(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) bitmapOp3u_save_tif(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3_save_tif(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_save + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3u_saveRaw(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_saveRaw + filename + flags).parse();
}
ZORVCEXPORT(void) bitmapOp3_saveRaw(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_saveRaw + filename + flags).parse();
}
ZORVCEXPORT(void) bitmapOp2u_saveScript(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_saveScript + filename).parse();
}
ZORVCEXPORT(void) bitmapOp2_saveScript(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_saveScript + filename).parse();
}
ZORVCEXPORT(void) bitmapOp3u_saveScript(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* filename,const char16_t* bmpVariableName){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_saveScript + filename + bmpVariableName).parse();
}
ZORVCEXPORT(void) bitmapOp3_saveScript(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* filename,const char* bmpVariableName){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_saveScript + filename + bmpVariableName).parse();
}
ZORVCEXPORT(void) bitmapOp1_show(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_show).parse();
}
ZORVCEXPORT(void) bitmapOp1_showAlpha(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_showAlpha).parse();
}
ZORVCEXPORT(void) bitmapOp2_showAlpha(ZorvProtoHandle kph,const BitmapSymbol& bitmap,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_showAlpha + mode).parse();
}
ZORVCEXPORT(void) bitmapOp1_showDirections(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_showDirections).parse();
}
ZORVCEXPORT(void) bitmapOp1_showHit(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_showHit).parse();
}
ZORVCEXPORT(void) bitmapOp2_showHit(ZorvProtoHandle kph,const BitmapSymbol& bitmap,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_showHit + mode).parse();
}
ZORVCEXPORT(void) bitmapOp1_showZ(ZorvProtoHandle kph,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(bitmapOp) + bitmap + Enums::bitmapOp_showZ).parse();
}
ZORVCEXPORT(void) blend1_default(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_default).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) blend2_fromShader(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_fromShader + shaderNode).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) blend1_none(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_none).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) blend2_partial(ZorvProtoHandle kph,Symbol& name,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_partial + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) blend3_partial(ZorvProtoHandle kph,Symbol& name,const Vector& color,int surfaceUsesMapsFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_partial + color + surfaceUsesMapsFlags).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) blend2_superficial(ZorvProtoHandle kph,Symbol& name,const Symbol& texture){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_superficial + texture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) blend3_superficial(ZorvProtoHandle kph,Symbol& name,const Symbol& texture,int surfaceUsesMapsFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_superficial + texture + surfaceUsesMapsFlags).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) blend1_total(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(blend) + name + Enums::blend_total).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) camera2_castMaps(ZorvProtoHandle kph,const CoordSys& coordSys,const BitmapSymbol& directionsMap){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_castMaps + coordSys + directionsMap).parse();
}
ZORVCEXPORT(void) camera3_castMaps(ZorvProtoHandle kph,const CoordSys& coordSys,const BitmapSymbol& directionsMap,const BitmapSymbol& positionsMap){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_castMaps + coordSys + directionsMap + positionsMap).parse();
}
ZORVCEXPORT(void) camera4_castMaps(ZorvProtoHandle kph,const CoordSys& coordSys,const BitmapSymbol& directionsMap,const BitmapSymbol& positionsMap,const BitmapSymbol& weightsMap){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_castMaps + coordSys + directionsMap + positionsMap + weightsMap).parse();
}
ZORVCEXPORT(void) camera2_fishEye(ZorvProtoHandle kph,const Vector& imageSize,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_fishEye + imageSize + coordSys).parse();
}
ZORVCEXPORT(void) camera5_lens1(ZorvProtoHandle kph,const Vector& imageSize,double focalDistance,double dofDistance,double dofStrength,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_lens1 + imageSize + focalDistance + dofDistance + dofStrength + coordSys).parse();
}
ZORVCEXPORT(void) camera6_lens2(ZorvProtoHandle kph,const Vector& imageSize,double focalDistance,double dofDistance,double dofStrength,const CoordSys& coordSys,const BitmapSymbol& bokehImage){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_lens2 + imageSize + focalDistance + dofDistance + dofStrength + coordSys + bokehImage).parse();
}
ZORVCEXPORT(void) camera4u_mesh(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* bakerUvName,const Vector& imageSize,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_mesh + mesh + bakerUvName + imageSize + coordSys).parse();
}
ZORVCEXPORT(void) camera4_mesh(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* bakerUvName,const Vector& imageSize,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_mesh + mesh + bakerUvName + imageSize + coordSys).parse();
}
ZORVCEXPORT(void) camera1_move(ZorvProtoHandle kph,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_move + coordSys).parse();
}
ZORVCEXPORT(void) camera3_parallel(ZorvProtoHandle kph,const Vector& imageSize,double focalDistance,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_parallel + imageSize + focalDistance + coordSys).parse();
}
ZORVCEXPORT(void) camera6_parallelExt(ZorvProtoHandle kph,const Vector& imageSize,double planeSize,const Vector& pos,const Vector& axisX,const Vector& axisY,const Vector& axisZ){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_parallelExt + imageSize + planeSize + pos + axisX + axisY + axisZ).parse();
}
ZORVCEXPORT(void) camera3_perspective(ZorvProtoHandle kph,const Vector& imageSize,double focalDistance,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_perspective + imageSize + focalDistance + coordSys).parse();
}
ZORVCEXPORT(void) camera3_picture(ZorvProtoHandle kph,const Vector& imageSize,double focalDistance,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_picture + imageSize + focalDistance + coordSys).parse();
}
ZORVCEXPORT(void) camera1_rotate(ZorvProtoHandle kph,const Axes& ori){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_rotate + ori).parse();
}
ZORVCEXPORT(void) camera1_shift(ZorvProtoHandle kph,const Vector& pos){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_shift + pos).parse();
}
ZORVCEXPORT(void) camera2_sphere(ZorvProtoHandle kph,const Vector& imageSize,const CoordSys& coordSys){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_sphere + imageSize + coordSys).parse();
}
ZORVCEXPORT(void) camera5_stereo(ZorvProtoHandle kph,const Vector& imageSize,double focalDistance,const CoordSys& coordSys,double eyeSeparation,int stripes){
 (((Protos*)kph)->buffer() + ZorvCmd(camera) + Enums::camera_stereo + imageSize + focalDistance + coordSys + eyeSeparation + stripes).parse();
}
ZORVCEXPORT(void) classObject1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(classObject) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) clear1(ZorvProtoHandle kph,const Symbol& symbol){
 (((Protos*)kph)->buffer() + ZorvCmd(clear) + symbol).parse();
}
ZORVCEXPORT(void) color1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(color) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) color2(ZorvProtoHandle kph,Symbol& name,const Vector& value){
 (((Protos*)kph)->buffer() + ZorvCmd(color) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) commandsProtos0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(commandsProtos)).parse();
}
ZORVCEXPORT(void) commandsProtos1(ZorvProtoHandle kph,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(commandsProtos) + mode).parse();
}
ZORVCEXPORT(void) commandsProtos2(ZorvProtoHandle kph,int mode,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(commandsProtos) + mode + flags).parse();
}
ZORVCEXPORT(void) commandsProtos3u(ZorvProtoHandle kph,int mode,int flags,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(commandsProtos) + mode + flags + filename).parse();
}
ZORVCEXPORT(void) commandsProtos3(ZorvProtoHandle kph,int mode,int flags,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(commandsProtos) + mode + flags + filename).parse();
}
ZORVCEXPORT(void) coordSys1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(coordSys) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) coordSys2(ZorvProtoHandle kph,Symbol& name,const CoordSys& value){
 (((Protos*)kph)->buffer() + ZorvCmd(coordSys) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) delete1(ZorvProtoHandle kph,const Symbol& symbol){
 (((Protos*)kph)->buffer() + ZorvCmd(delete) + symbol).parse();
}
ZORVCEXPORT(void) displaceMap1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(displaceMap) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) displaceMap2(ZorvProtoHandle kph,Symbol& s1,const Vector& size){
 (((Protos*)kph)->buffer() + ZorvCmd(displaceMap) + s1 + size).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) double1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(double) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) double2(ZorvProtoHandle kph,Symbol& name,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(double) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) echo0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(echo)).parse();
}
ZORVCEXPORT(void) echo1u(ZorvProtoHandle kph,const char16_t* text){
 (((Protos*)kph)->buffer() + ZorvCmd(echo) + text).parse();
}
ZORVCEXPORT(void) echo1(ZorvProtoHandle kph,const char* text){
 (((Protos*)kph)->buffer() + ZorvCmd(echo) + text).parse();
}
ZORVCEXPORT(void) end0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(end)).parse();
}
ZORVCEXPORT(void) environment1_colorFade(ZorvProtoHandle kph,const Vector& exponentialFilter){
 (((Protos*)kph)->buffer() + ZorvCmd(environment) + Enums::environment_colorFade + exponentialFilter).parse();
}
ZORVCEXPORT(void) environment2_phySky(ZorvProtoHandle kph,const Symbol& phySky,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(environment) + Enums::environment_phySky + phySky + flags).parse();
}
ZORVCEXPORT(void) environment1_shader(ZorvProtoHandle kph,const Symbol& shader){
 (((Protos*)kph)->buffer() + ZorvCmd(environment) + Enums::environment_shader + shader).parse();
}
ZORVCEXPORT(void) exit0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(exit)).parse();
}
ZORVCEXPORT(void) fg2_gradients(ZorvProtoHandle kph,double gradientMaxDistance,double irr_spatial_dens){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradients + gradientMaxDistance + irr_spatial_dens).parse();
}
ZORVCEXPORT(void) fg2_gradients2(ZorvProtoHandle kph,double gradientMinDistance,double irr_brightdens){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradients2 + gradientMinDistance + irr_brightdens).parse();
}
ZORVCEXPORT(void) fg2_gradients3(ZorvProtoHandle kph,double irr_min_weight,double irr_angle_dens){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradients3 + irr_min_weight + irr_angle_dens).parse();
}
ZORVCEXPORT(void) fg2_gradients4(ZorvProtoHandle kph,double gradientBackgroundHitDistance,double irr_normal_dist){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradients4 + gradientBackgroundHitDistance + irr_normal_dist).parse();
}
ZORVCEXPORT(void) fg1_gradientsFlags(ZorvProtoHandle kph,int gradientsFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradientsFlags + gradientsFlags).parse();
}
ZORVCEXPORT(void) fg1_gradientsNeighbour(ZorvProtoHandle kph,double gradientsNeighbour){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradientsNeighbour + gradientsNeighbour).parse();
}
ZORVCEXPORT(void) fg1_gradReload(ZorvProtoHandle kph,bool gradReload){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradReload + gradReload).parse();
}
ZORVCEXPORT(void) fg1_gradSidethreshold(ZorvProtoHandle kph,double gradSidethreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_gradSidethreshold + gradSidethreshold).parse();
}
ZORVCEXPORT(void) fg1_irradianceBlur(ZorvProtoHandle kph,double online){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_irradianceBlur + online).parse();
}
ZORVCEXPORT(void) fg2_irradianceBlur(ZorvProtoHandle kph,double online,double offline){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_irradianceBlur + online + offline).parse();
}
ZORVCEXPORT(void) fg1_irradianceBlurGamma(ZorvProtoHandle kph,double irradianceBlurGamma){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_irradianceBlurGamma + irradianceBlurGamma).parse();
}
ZORVCEXPORT(void) fg1_irrMissingBlur(ZorvProtoHandle kph,double irrMissingBlur){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_irrMissingBlur + irrMissingBlur).parse();
}
ZORVCEXPORT(void) fg1u_load(ZorvProtoHandle kph,const char16_t* gis_filename){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_load + gis_filename).parse();
}
ZORVCEXPORT(void) fg1_load(ZorvProtoHandle kph,const char* gis_filename){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_load + gis_filename).parse();
}
ZORVCEXPORT(void) fg5_pixels(ZorvProtoHandle kph,double pixel_multiplier,double aa_multiplier,int aa_multiplies,double box_pixels_scale,double max_aniso){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_pixels + pixel_multiplier + aa_multiplier + aa_multiplies + box_pixels_scale + max_aniso).parse();
}
ZORVCEXPORT(void) fg2_pmCorner(ZorvProtoHandle kph,double pmCornerDistance,int finalGatherCornerSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_pmCorner + pmCornerDistance + finalGatherCornerSamples).parse();
}
ZORVCEXPORT(void) fg1_prerender(ZorvProtoHandle kph,double prerenderScale){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_prerender + prerenderScale).parse();
}
ZORVCEXPORT(void) fg3_prerender(ZorvProtoHandle kph,double prerenderScale,int prerenderSteps,double prerenderLimit){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_prerender + prerenderScale + prerenderSteps + prerenderLimit).parse();
}
ZORVCEXPORT(void) fg0_presample(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_presample).parse();
}
ZORVCEXPORT(void) fg1_presample(ZorvProtoHandle kph,double powerMax){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_presample + powerMax).parse();
}
ZORVCEXPORT(void) fg2_presample(ZorvProtoHandle kph,double powerMax,double dynamicMax){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_presample + powerMax + dynamicMax).parse();
}
ZORVCEXPORT(void) fg3_presample(ZorvProtoHandle kph,double powerMax,double dynamicMax,int minGridSize){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_presample + powerMax + dynamicMax + minGridSize).parse();
}
ZORVCEXPORT(void) fg0_rays(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_rays).parse();
}
ZORVCEXPORT(void) fg1_rays(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_rays + minSamples).parse();
}
ZORVCEXPORT(void) fg2_rays(ZorvProtoHandle kph,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_rays + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) fg3_rays(ZorvProtoHandle kph,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_rays + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) fg1_raysNMultiplier(ZorvProtoHandle kph,int globalRayAvgN){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_raysNMultiplier + globalRayAvgN).parse();
}
ZORVCEXPORT(void) fg0_raysPresampled(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_raysPresampled).parse();
}
ZORVCEXPORT(void) fg1_raysPresampled(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_raysPresampled + minSamples).parse();
}
ZORVCEXPORT(void) fg2_raysPresampled(ZorvProtoHandle kph,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_raysPresampled + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) fg3_raysPresampled(ZorvProtoHandle kph,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_raysPresampled + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) fg0_render(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_render).parse();
}
ZORVCEXPORT(void) fg1_render(ZorvProtoHandle kph,bool fgOnly){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_render + fgOnly).parse();
}
ZORVCEXPORT(void) fg0_reset(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_reset).parse();
}
ZORVCEXPORT(void) fg1u_save(ZorvProtoHandle kph,const char16_t* gis_filename){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_save + gis_filename).parse();
}
ZORVCEXPORT(void) fg1_save(ZorvProtoHandle kph,const char* gis_filename){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_save + gis_filename).parse();
}
ZORVCEXPORT(void) fg2u_save(ZorvProtoHandle kph,const char16_t* gis_filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_save + gis_filename + flags).parse();
}
ZORVCEXPORT(void) fg2_save(ZorvProtoHandle kph,const char* gis_filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_save + gis_filename + flags).parse();
}
ZORVCEXPORT(void) fg0_scale(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_scale).parse();
}
ZORVCEXPORT(void) fg1_scale(ZorvProtoHandle kph,double scaleFactor){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_scale + scaleFactor).parse();
}
ZORVCEXPORT(void) fg0_scaleRelativeToGlobalPm(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_scaleRelativeToGlobalPm).parse();
}
ZORVCEXPORT(void) fg1_scaleRelativeToGlobalPm(ZorvProtoHandle kph,double scaleFactor){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_scaleRelativeToGlobalPm + scaleFactor).parse();
}
ZORVCEXPORT(void) fg0_scaleRelativeToPrecachedPm(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_scaleRelativeToPrecachedPm).parse();
}
ZORVCEXPORT(void) fg1_scaleRelativeToPrecachedPm(ZorvProtoHandle kph,double scaleFactor){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_scaleRelativeToPrecachedPm + scaleFactor).parse();
}
ZORVCEXPORT(void) fg1_showCornerSamples(ZorvProtoHandle kph,bool showFinalGatherCornerSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_showCornerSamples + showFinalGatherCornerSamples).parse();
}
ZORVCEXPORT(void) fg2_showCornerSamples(ZorvProtoHandle kph,bool showFinalGatherCornerSamples,const Vector& finalGatherSampleColor){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_showCornerSamples + showFinalGatherCornerSamples + finalGatherSampleColor).parse();
}
ZORVCEXPORT(void) fg1_showSamples(ZorvProtoHandle kph,bool showFinalGatherSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_showSamples + showFinalGatherSamples).parse();
}
ZORVCEXPORT(void) fg2_showSamples(ZorvProtoHandle kph,bool showFinalGatherSamples,const Vector& finalGatherSampleColor){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_showSamples + showFinalGatherSamples + finalGatherSampleColor).parse();
}
ZORVCEXPORT(void) fg1_timeGradients(ZorvProtoHandle kph,double ca0){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0).parse();
}
ZORVCEXPORT(void) fg2_timeGradients(ZorvProtoHandle kph,double ca0,const VarLenVector& cab1){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1).parse();
}
ZORVCEXPORT(void) fiberPack1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(fiberPack) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) fiberPackOp7_addFiber(ZorvProtoHandle kph,const Symbol& fiberPack,const Vector& A,double rootRadius,double rootCap,const Vector& B,double tipRadius,double tipCap){
 (((Protos*)kph)->buffer() + ZorvCmd(fiberPackOp) + fiberPack + Enums::fiberpackParams_addFiber + A + rootRadius + rootCap + B + tipRadius + tipCap).parse();
}
ZORVCEXPORT(void) fiberPackOp9_addFiber(ZorvProtoHandle kph,const Symbol& fiberPack,const Vector& A,double rootRadius,double rootCap,const Vector& B,double tipRadius,double tipCap,const Vector& C,double radiusC){
 (((Protos*)kph)->buffer() + ZorvCmd(fiberPackOp) + fiberPack + Enums::fiberpackParams_addFiber + A + rootRadius + rootCap + B + tipRadius + tipCap + C + radiusC).parse();
}
ZORVCEXPORT(void) fiberPackOp2_bBoxSize(ZorvProtoHandle kph,const Symbol& fiberPack,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(fiberPackOp) + fiberPack + Enums::fiberpackParams_bBoxSize + size).parse();
}
ZORVCEXPORT(void) fs2u_appendString(ZorvProtoHandle kph,const char16_t* fileName,const char16_t* text){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_appendString + fileName + text).parse();
}
ZORVCEXPORT(void) fs2_appendString(ZorvProtoHandle kph,const char* fileName,const char* text){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_appendString + fileName + text).parse();
}
ZORVCEXPORT(void) fs1u_cat(ZorvProtoHandle kph,const char16_t* fileName){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_cat + fileName).parse();
}
ZORVCEXPORT(void) fs1_cat(ZorvProtoHandle kph,const char* fileName){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_cat + fileName).parse();
}
ZORVCEXPORT(void) fs2u_copy(ZorvProtoHandle kph,const char16_t* source,const char16_t* destination){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_copy + source + destination).parse();
}
ZORVCEXPORT(void) fs2_copy(ZorvProtoHandle kph,const char* source,const char* destination){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_copy + source + destination).parse();
}
ZORVCEXPORT(void) fs1u_hexCat(ZorvProtoHandle kph,const char16_t* fileName){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_hexCat + fileName).parse();
}
ZORVCEXPORT(void) fs1_hexCat(ZorvProtoHandle kph,const char* fileName){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_hexCat + fileName).parse();
}
ZORVCEXPORT(void) fs2u_hexCat(ZorvProtoHandle kph,const char16_t* fileName,size_t rowSize){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_hexCat + fileName + rowSize).parse();
}
ZORVCEXPORT(void) fs2_hexCat(ZorvProtoHandle kph,const char* fileName,size_t rowSize){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_hexCat + fileName + rowSize).parse();
}
ZORVCEXPORT(void) fs0_list(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_list).parse();
}
ZORVCEXPORT(void) fs1u_list(ZorvProtoHandle kph,const char16_t* dir){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_list + dir).parse();
}
ZORVCEXPORT(void) fs1_list(ZorvProtoHandle kph,const char* dir){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_list + dir).parse();
}
ZORVCEXPORT(void) fs1u_openUrl(ZorvProtoHandle kph,const char16_t* url){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_openUrl + url).parse();
}
ZORVCEXPORT(void) fs1_openUrl(ZorvProtoHandle kph,const char* url){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_openUrl + url).parse();
}
ZORVCEXPORT(void) fs1u_pathAdd(ZorvProtoHandle kph,const char16_t* path){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_pathAdd + path).parse();
}
ZORVCEXPORT(void) fs1_pathAdd(ZorvProtoHandle kph,const char* path){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_pathAdd + path).parse();
}
ZORVCEXPORT(void) fs1u_pathRemove(ZorvProtoHandle kph,const char16_t* path){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_pathRemove + path).parse();
}
ZORVCEXPORT(void) fs1_pathRemove(ZorvProtoHandle kph,const char* path){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_pathRemove + path).parse();
}
ZORVCEXPORT(void) fs0_pathShow(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_pathShow).parse();
}
ZORVCEXPORT(void) fs1_pathSkipCurrentDir(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_pathSkipCurrentDir + state).parse();
}
ZORVCEXPORT(void) fs1_pathSlashCut(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(fs) + Enums::fileCommands_pathSlashCut + state).parse();
}
ZORVCEXPORT(void) gpGpu1u_addDebug(ZorvProtoHandle kph,const char16_t* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addDebug + engineId).parse();
}
ZORVCEXPORT(void) gpGpu1_addDebug(ZorvProtoHandle kph,const char* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addDebug + engineId).parse();
}
ZORVCEXPORT(void) gpGpu1u_addInternal(ZorvProtoHandle kph,const char16_t* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addInternal + engineId).parse();
}
ZORVCEXPORT(void) gpGpu1_addInternal(ZorvProtoHandle kph,const char* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addInternal + engineId).parse();
}
ZORVCEXPORT(void) gpGpu2u_addInternal(ZorvProtoHandle kph,const char16_t* engineId,int cpuThreads){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addInternal + engineId + cpuThreads).parse();
}
ZORVCEXPORT(void) gpGpu2_addInternal(ZorvProtoHandle kph,const char* engineId,int cpuThreads){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addInternal + engineId + cpuThreads).parse();
}
ZORVCEXPORT(void) gpGpu3u_addInternal(ZorvProtoHandle kph,const char16_t* engineId,int cpuThreads,int complementaryThreads){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addInternal + engineId + cpuThreads + complementaryThreads).parse();
}
ZORVCEXPORT(void) gpGpu3_addInternal(ZorvProtoHandle kph,const char* engineId,int cpuThreads,int complementaryThreads){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addInternal + engineId + cpuThreads + complementaryThreads).parse();
}
ZORVCEXPORT(void) gpGpu2u_addOpenCl(ZorvProtoHandle kph,const char16_t* engineId,int openClPlatformIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addOpenCl + engineId + openClPlatformIndex).parse();
}
ZORVCEXPORT(void) gpGpu2_addOpenCl(ZorvProtoHandle kph,const char* engineId,int openClPlatformIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addOpenCl + engineId + openClPlatformIndex).parse();
}
ZORVCEXPORT(void) gpGpu3u_addOpenCl(ZorvProtoHandle kph,const char16_t* engineId,int openClPlatformIndex,int openClDeviceIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addOpenCl + engineId + openClPlatformIndex + openClDeviceIndex).parse();
}
ZORVCEXPORT(void) gpGpu3_addOpenCl(ZorvProtoHandle kph,const char* engineId,int openClPlatformIndex,int openClDeviceIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addOpenCl + engineId + openClPlatformIndex + openClDeviceIndex).parse();
}
ZORVCEXPORT(void) gpGpu4u_addOpenCl(ZorvProtoHandle kph,const char16_t* engineId,int openClPlatformIndex,int openClDeviceIndex,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addOpenCl + engineId + openClPlatformIndex + openClDeviceIndex + flags).parse();
}
ZORVCEXPORT(void) gpGpu4_addOpenCl(ZorvProtoHandle kph,const char* engineId,int openClPlatformIndex,int openClDeviceIndex,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_addOpenCl + engineId + openClPlatformIndex + openClDeviceIndex + flags).parse();
}
ZORVCEXPORT(void) gpGpu0_clear(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_clear).parse();
}
ZORVCEXPORT(void) gpGpu0_listAvailable(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_listAvailable).parse();
}
ZORVCEXPORT(void) gpGpu0_listUsed(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_listUsed).parse();
}
ZORVCEXPORT(void) gpGpu4u_oct_build(ZorvProtoHandle kph,const char16_t* engineId,double separation_threshold,const Vector& dontSplitRatios,const Vector& forceSplitRatios){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_build + separation_threshold + dontSplitRatios + forceSplitRatios).parse();
}
ZORVCEXPORT(void) gpGpu4_oct_build(ZorvProtoHandle kph,const char* engineId,double separation_threshold,const Vector& dontSplitRatios,const Vector& forceSplitRatios){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_build + separation_threshold + dontSplitRatios + forceSplitRatios).parse();
}
ZORVCEXPORT(void) gpGpu1u_oct_explorer(ZorvProtoHandle kph,const char16_t* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_explorer).parse();
}
ZORVCEXPORT(void) gpGpu1_oct_explorer(ZorvProtoHandle kph,const char* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_explorer).parse();
}
ZORVCEXPORT(void) gpGpu2u_oct_explorer(ZorvProtoHandle kph,const char16_t* engineId,const Vector& position){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_explorer + position).parse();
}
ZORVCEXPORT(void) gpGpu2_oct_explorer(ZorvProtoHandle kph,const char* engineId,const Vector& position){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_explorer + position).parse();
}
ZORVCEXPORT(void) gpGpu2u_oct_flags(ZorvProtoHandle kph,const char16_t* engineId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_flags + flags).parse();
}
ZORVCEXPORT(void) gpGpu2_oct_flags(ZorvProtoHandle kph,const char* engineId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_flags + flags).parse();
}
ZORVCEXPORT(void) gpGpu3u_oct_invalidate(ZorvProtoHandle kph,const char16_t* engineId,const Vector& from,const Vector& to){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_invalidate + from + to).parse();
}
ZORVCEXPORT(void) gpGpu3_oct_invalidate(ZorvProtoHandle kph,const char* engineId,const Vector& from,const Vector& to){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_invalidate + from + to).parse();
}
ZORVCEXPORT(void) gpGpu3u_oct_limits(ZorvProtoHandle kph,const char16_t* engineId,int recurse_max,double min_leaf_weight){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_limits + recurse_max + min_leaf_weight).parse();
}
ZORVCEXPORT(void) gpGpu3_oct_limits(ZorvProtoHandle kph,const char* engineId,int recurse_max,double min_leaf_weight){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_limits + recurse_max + min_leaf_weight).parse();
}
ZORVCEXPORT(void) gpGpu1u_oct_show(ZorvProtoHandle kph,const char16_t* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_show).parse();
}
ZORVCEXPORT(void) gpGpu1_oct_show(ZorvProtoHandle kph,const char* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_show).parse();
}
ZORVCEXPORT(void) gpGpu2u_oct_show(ZorvProtoHandle kph,const char16_t* engineId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_show + flags).parse();
}
ZORVCEXPORT(void) gpGpu2_oct_show(ZorvProtoHandle kph,const char* engineId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_show + flags).parse();
}
ZORVCEXPORT(void) gpGpu3u_oct_show(ZorvProtoHandle kph,const char16_t* engineId,int flags,int color_level){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_show + flags + color_level).parse();
}
ZORVCEXPORT(void) gpGpu3_oct_show(ZorvProtoHandle kph,const char* engineId,int flags,int color_level){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_show + flags + color_level).parse();
}
ZORVCEXPORT(void) gpGpu1u_oct_stats(ZorvProtoHandle kph,const char16_t* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_stats).parse();
}
ZORVCEXPORT(void) gpGpu1_oct_stats(ZorvProtoHandle kph,const char* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_stats).parse();
}
ZORVCEXPORT(void) gpGpu2u_oct_stats(ZorvProtoHandle kph,const char16_t* engineId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_stats + flags).parse();
}
ZORVCEXPORT(void) gpGpu2_oct_stats(ZorvProtoHandle kph,const char* engineId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_oct + engineId + Enums::octreeCmds_stats + flags).parse();
}
ZORVCEXPORT(void) gpGpu1u_remove(ZorvProtoHandle kph,const char16_t* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_remove + engineId).parse();
}
ZORVCEXPORT(void) gpGpu1_remove(ZorvProtoHandle kph,const char* engineId){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_remove + engineId).parse();
}
ZORVCEXPORT(void) gpGpu0_useGpus(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_useGpus).parse();
}
ZORVCEXPORT(void) gpGpu0_useInternal(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(gpGpu) + Enums::gpGpuCmds_useInternal).parse();
}
ZORVCEXPORT(void) group0_add(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_add).parse();
}
ZORVCEXPORT(void) group0_addInstance(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_addInstance).parse();
}
ZORVCEXPORT(void) group1u_addInstance(ZorvProtoHandle kph,const char16_t* subGroupOfNode){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_addInstance + subGroupOfNode).parse();
}
ZORVCEXPORT(void) group1_addInstance(ZorvProtoHandle kph,const char* subGroupOfNode){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_addInstance + subGroupOfNode).parse();
}
ZORVCEXPORT(void) group8u_attachSet_function(ZorvProtoHandle kph,const char16_t* expression,const CoordSys& axes,double sx,double sy,int dx,int dy,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_attachSet + Enums::objectSet_function + expression + axes + sx + sy + dx + dy + surface + blend).parse();
}
ZORVCEXPORT(void) group8_attachSet_function(ZorvProtoHandle kph,const char* expression,const CoordSys& axes,double sx,double sy,int dx,int dy,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_attachSet + Enums::objectSet_function + expression + axes + sx + sy + dx + dy + surface + blend).parse();
}
ZORVCEXPORT(void) group1_attachSet_mesh(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_attachSet + Enums::objectSet_mesh + mesh).parse();
}
ZORVCEXPORT(void) group2_attachSet_mesh(ZorvProtoHandle kph,const MeshSymbol& mesh,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_attachSet + Enums::objectSet_mesh + mesh + axes).parse();
}
ZORVCEXPORT(void) group3_attachSet_mesh(ZorvProtoHandle kph,const MeshSymbol& mesh,const CoordSys& axes,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_attachSet + Enums::objectSet_mesh + mesh + axes + flags).parse();
}
ZORVCEXPORT(void) group0_clear(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_clear).parse();
}
ZORVCEXPORT(void) group0_remove(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_remove).parse();
}
ZORVCEXPORT(void) group1u_remove(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_remove + name).parse();
}
ZORVCEXPORT(void) group1_remove(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_remove + name).parse();
}
ZORVCEXPORT(void) group0_removeAll(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_removeAll).parse();
}
ZORVCEXPORT(void) group0_removeUnused(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_removeUnused).parse();
}
ZORVCEXPORT(void) group1_removeUnused(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_removeUnused + flags).parse();
}
ZORVCEXPORT(void) group0_select(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_select).parse();
}
ZORVCEXPORT(void) group1u_select(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_select + name).parse();
}
ZORVCEXPORT(void) group1_select(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_select + name).parse();
}
ZORVCEXPORT(void) group1u_selectInstance(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_selectInstance + name).parse();
}
ZORVCEXPORT(void) group1_selectInstance(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_selectInstance + name).parse();
}
ZORVCEXPORT(void) group2u_selectInstance(ZorvProtoHandle kph,const char16_t* name,const char16_t* subGroupOfNode){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_selectInstance + name + subGroupOfNode).parse();
}
ZORVCEXPORT(void) group2_selectInstance(ZorvProtoHandle kph,const char* name,const char* subGroupOfNode){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_selectInstance + name + subGroupOfNode).parse();
}
ZORVCEXPORT(void) group0_updateMaterials(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_updateMaterials).parse();
}
ZORVCEXPORT(void) group1_updateMaterials(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_updateMaterials + flags).parse();
}
ZORVCEXPORT(void) groupLink1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink1_attachGroup(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachGroup).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2u_attachGroup(ZorvProtoHandle kph,Symbol& s1,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachGroup + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2_attachGroup(ZorvProtoHandle kph,Symbol& s1,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachGroup + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink1_attachInstance(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachInstance).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2u_attachInstance(ZorvProtoHandle kph,Symbol& s1,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachInstance + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2_attachInstance(ZorvProtoHandle kph,Symbol& s1,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachInstance + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink3u_attachInstance(ZorvProtoHandle kph,Symbol& s1,const char16_t* name,const char16_t* instanceGroupName){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachInstance + name + instanceGroupName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink3_attachInstance(ZorvProtoHandle kph,Symbol& s1,const char* name,const char* instanceGroupName){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_attachInstance + name + instanceGroupName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink1_group(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_group).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2u_group(ZorvProtoHandle kph,Symbol& s1,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_group + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2_group(ZorvProtoHandle kph,Symbol& s1,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_group + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink1_instance(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_instance).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2u_instance(ZorvProtoHandle kph,Symbol& s1,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_instance + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink2_instance(ZorvProtoHandle kph,Symbol& s1,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_instance + name).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink3u_instance(ZorvProtoHandle kph,Symbol& s1,const char16_t* name,const char16_t* instanceGroupName){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_instance + name + instanceGroupName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) groupLink3_instance(ZorvProtoHandle kph,Symbol& s1,const char* name,const char* instanceGroupName){
 (((Protos*)kph)->buffer() + ZorvCmd(groupLink) + s1 + Enums::groupLinkTypes_instance + name + instanceGroupName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) help0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help)).parse();
}
ZORVCEXPORT(void) help0_about(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_about).parse();
}
ZORVCEXPORT(void) help0_anim(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_anim).parse();
}
ZORVCEXPORT(void) help0_animOb(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_animOb).parse();
}
ZORVCEXPORT(void) help0_animObLink(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_animObLink).parse();
}
ZORVCEXPORT(void) help0_axes(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_axes).parse();
}
ZORVCEXPORT(void) help0_background(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_background).parse();
}
ZORVCEXPORT(void) help0_bitmap(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_bitmap).parse();
}
ZORVCEXPORT(void) help0_bitmapData(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_bitmapData).parse();
}
ZORVCEXPORT(void) help0_bitmapOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_bitmapOp).parse();
}
ZORVCEXPORT(void) help0_blend(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_blend).parse();
}
ZORVCEXPORT(void) help0_camera(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_camera).parse();
}
ZORVCEXPORT(void) help0_class(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_class).parse();
}
ZORVCEXPORT(void) help0_classObject(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_classObject).parse();
}
ZORVCEXPORT(void) help0_clear(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_clear).parse();
}
ZORVCEXPORT(void) help0_color(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_color).parse();
}
ZORVCEXPORT(void) help0_commandsProtos(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_commandsProtos).parse();
}
ZORVCEXPORT(void) help0_coordSys(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_coordSys).parse();
}
ZORVCEXPORT(void) help0_delete(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_delete).parse();
}
ZORVCEXPORT(void) help0_displaceMap(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_displaceMap).parse();
}
ZORVCEXPORT(void) help0_double(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_double).parse();
}
ZORVCEXPORT(void) help0_echo(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_echo).parse();
}
ZORVCEXPORT(void) help0_end(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_end).parse();
}
ZORVCEXPORT(void) help0_environment(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_environment).parse();
}
ZORVCEXPORT(void) help0_exit(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_exit).parse();
}
ZORVCEXPORT(void) help0_fg(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_fg).parse();
}
ZORVCEXPORT(void) help0_fiberPack(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_fiberPack).parse();
}
ZORVCEXPORT(void) help0_fiberPackOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_fiberPackOp).parse();
}
ZORVCEXPORT(void) help0_for(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_for).parse();
}
ZORVCEXPORT(void) help0_fs(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_fs).parse();
}
ZORVCEXPORT(void) help0_function(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_function).parse();
}
ZORVCEXPORT(void) help0_gpGpu(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_gpGpu).parse();
}
ZORVCEXPORT(void) help0_group(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_group).parse();
}
ZORVCEXPORT(void) help0_groupLink(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_groupLink).parse();
}
ZORVCEXPORT(void) help0_help(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_help).parse();
}
ZORVCEXPORT(void) help0_if(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_if).parse();
}
ZORVCEXPORT(void) help0_include(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_include).parse();
}
ZORVCEXPORT(void) help0_instanceAdd(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_instanceAdd).parse();
}
ZORVCEXPORT(void) help0_instanceLinkAdd(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_instanceLinkAdd).parse();
}
ZORVCEXPORT(void) help0_interactive(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_interactive).parse();
}
ZORVCEXPORT(void) help0_light(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_light).parse();
}
ZORVCEXPORT(void) help0_lightAdd(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_lightAdd).parse();
}
ZORVCEXPORT(void) help0_lightOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_lightOp).parse();
}
ZORVCEXPORT(void) help0_lopt(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_lopt).parse();
}
ZORVCEXPORT(void) help0_lw(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_lw).parse();
}
ZORVCEXPORT(void) help0_mapping(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_mapping).parse();
}
ZORVCEXPORT(void) help0_material(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_material).parse();
}
ZORVCEXPORT(void) help0_materialSet(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_materialSet).parse();
}
ZORVCEXPORT(void) help0_mesh(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_mesh).parse();
}
ZORVCEXPORT(void) help0_meshAddPoly(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_meshAddPoly).parse();
}
ZORVCEXPORT(void) help0_meshesOptions(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_meshesOptions).parse();
}
ZORVCEXPORT(void) help0_meshOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_meshOp).parse();
}
ZORVCEXPORT(void) help0_metaSurface(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_metaSurface).parse();
}
ZORVCEXPORT(void) help0_metaTexture(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_metaTexture).parse();
}
ZORVCEXPORT(void) help0_metaTextureSet(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_metaTextureSet).parse();
}
ZORVCEXPORT(void) help0_method(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_method).parse();
}
ZORVCEXPORT(void) help0_net(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_net).parse();
}
ZORVCEXPORT(void) help0_objectAdd(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_objectAdd).parse();
}
ZORVCEXPORT(void) help0_objectInfo(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_objectInfo).parse();
}
ZORVCEXPORT(void) help0_oct(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_oct).parse();
}
ZORVCEXPORT(void) help0_openCl(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_openCl).parse();
}
ZORVCEXPORT(void) help0_parse(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_parse).parse();
}
ZORVCEXPORT(void) help0_parseMode(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_parseMode).parse();
}
ZORVCEXPORT(void) help0_pause(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_pause).parse();
}
ZORVCEXPORT(void) help0_platform(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_platform).parse();
}
ZORVCEXPORT(void) help0_pm(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_pm).parse();
}
ZORVCEXPORT(void) help0_portalAdd(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_portalAdd).parse();
}
ZORVCEXPORT(void) help0_postProcess(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_postProcess).parse();
}
ZORVCEXPORT(void) help0_pv(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_pv).parse();
}
ZORVCEXPORT(void) help0_rayCast(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_rayCast).parse();
}
ZORVCEXPORT(void) help0_reference(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_reference).parse();
}
ZORVCEXPORT(void) help0_rem(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_rem).parse();
}
ZORVCEXPORT(void) help0_render(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_render).parse();
}
ZORVCEXPORT(void) help0_reset(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_reset).parse();
}
ZORVCEXPORT(void) help0_return(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_return).parse();
}
ZORVCEXPORT(void) help0_sett(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_sett).parse();
}
ZORVCEXPORT(void) help0_shaderNode(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shaderNode).parse();
}
ZORVCEXPORT(void) help0_shadowMap(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shadowMap).parse();
}
ZORVCEXPORT(void) help0_shape(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shape).parse();
}
ZORVCEXPORT(void) help0_shapeAdd(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shapeAdd).parse();
}
ZORVCEXPORT(void) help0_shapeSelection(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shapeSelection).parse();
}
ZORVCEXPORT(void) help0_shapeSelectionOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shapeSelectionOp).parse();
}
ZORVCEXPORT(void) help0_shOb(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shOb).parse();
}
ZORVCEXPORT(void) help0_shObOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_shObOp).parse();
}
ZORVCEXPORT(void) help0_showInfo(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_showInfo).parse();
}
ZORVCEXPORT(void) help0_stop(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_stop).parse();
}
ZORVCEXPORT(void) help0_string(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_string).parse();
}
ZORVCEXPORT(void) help0_stringId(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_stringId).parse();
}
ZORVCEXPORT(void) help0_surface(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_surface).parse();
}
ZORVCEXPORT(void) help0_surfaceOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_surfaceOp).parse();
}
ZORVCEXPORT(void) help0_symbolsDelete(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_symbolsDelete).parse();
}
ZORVCEXPORT(void) help0_tds(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_tds).parse();
}
ZORVCEXPORT(void) help0_texture(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_texture).parse();
}
ZORVCEXPORT(void) help0_threads(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_threads).parse();
}
ZORVCEXPORT(void) help0_var(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_var).parse();
}
ZORVCEXPORT(void) help0_variable(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_variable).parse();
}
ZORVCEXPORT(void) help0_vector(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_vector).parse();
}
ZORVCEXPORT(void) help0_vertex2d(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_vertex2d).parse();
}
ZORVCEXPORT(void) help0_vertex3d(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_vertex3d).parse();
}
ZORVCEXPORT(void) help0_vertexData(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_vertexData).parse();
}
ZORVCEXPORT(void) help0_vertexMap(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_vertexMap).parse();
}
ZORVCEXPORT(void) help0_vertexMapOp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_vertexMapOp).parse();
}
ZORVCEXPORT(void) help0_view(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_view).parse();
}
ZORVCEXPORT(void) help0_while(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_while).parse();
}
ZORVCEXPORT(void) help0_z2(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_z2).parse();
}
ZORVCEXPORT(void) help0_zorv(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(help) + Enums::cmd_zorv).parse();
}
ZORVCEXPORT(void) include1u(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(include) + filename).parse();
}
ZORVCEXPORT(void) include1(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(include) + filename).parse();
}
ZORVCEXPORT(void) instanceAdd2u(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes).parse();
}
ZORVCEXPORT(void) instanceAdd2(ZorvProtoHandle kph,const char* name,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes).parse();
}
ZORVCEXPORT(void) instanceAdd3u_clipMap(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture).parse();
}
ZORVCEXPORT(void) instanceAdd3_clipMap(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture).parse();
}
ZORVCEXPORT(void) instanceAdd3u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd3_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd4u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd4_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd6u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd6_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd4u_clipMap_timeShift(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceAdd4_clipMap_timeShift(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceAdd4u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd4_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd5u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd6u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd6_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd7u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd7_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd2u_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd2_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd3u_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd3_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd4u_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd4_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5u_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd5_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd3u_timeShift(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceAdd3_timeShift(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceAdd3u_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd3_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd4u_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd4_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5u_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd6u_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd6_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceLinkAdd2(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes).parse();
}
ZORVCEXPORT(void) instanceLinkAdd3_clipMap(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture).parse();
}
ZORVCEXPORT(void) instanceLinkAdd3_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd5_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd6_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_clipMap_timeShift(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceLinkAdd5_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd6_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd7_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + clipTexture + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceLinkAdd2_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceLinkAdd3_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd5_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceLinkAdd3_timeShift(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceLinkAdd3_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd5_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd6_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) interactive0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(interactive)).parse();
}
ZORVCEXPORT(void) light8_adaptive(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_adaptive + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light9_adaptiveSpot(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_adaptiveSpot + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light11_adaptiveSpot(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd,const Vector& coneAxis){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_adaptiveSpot + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax + spotAngle + spotAngleSoftEnd + coneAxis).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_ambient(ZorvProtoHandle kph,Symbol& name,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_ambient + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_ambientTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_ambientTextured + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_background(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_background + shaderNode).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_background(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_background + shaderNode + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_background(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_background + shaderNode + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_background(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_background(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation + powerMax).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_background(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_background(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax + minGridSize).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_dirPoint(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_dirPoint + position + orientation + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_dirPointTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_dirPointTextured + position + orientation + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_distantSphere(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_distantSphere + shaderNode).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_distantSphere(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_distantSphere + shaderNode + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_distantSphere(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_distantSphere + shaderNode + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_distantSphere(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_distantSphere(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation + powerMax).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_distantSphere(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_distantSphere(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax + minGridSize).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_fade(ZorvProtoHandle kph,Symbol& name,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fade + light).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_fade(ZorvProtoHandle kph,Symbol& name,const Symbol& light,double multiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fade + light + multiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_fadeDirPoint(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fadeDirPoint + position + orientation + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_fadeDirPointTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fadeDirPointTextured + position + orientation + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_fadePoint(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fadePoint + position + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_fadePointTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fadePointTextured + position + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_fakePhotonEmitter(ZorvProtoHandle kph,Symbol& name,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fakePhotonEmitter + light).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_fakePhotonEmitter(ZorvProtoHandle kph,Symbol& name,const Symbol& light,double power){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_fakePhotonEmitter + light + power).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_far(ZorvProtoHandle kph,Symbol& name,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_far + light).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_group(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_group + lights).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_group(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_group + lights + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_group(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_group + lights + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_group(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_group + lights + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_groupImportance(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_groupImportance + lights).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_groupImportance(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_groupImportance + lights + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_groupImportance(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_groupImportance + lights + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_groupImportance(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_groupImportance + lights + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_ies(ZorvProtoHandle kph,Symbol& name,const Symbol& iesObject,const VarLenCoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_ies + iesObject + axes).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_ies(ZorvProtoHandle kph,Symbol& name,const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_ies + iesObject + axes + colorFilter).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_ies(ZorvProtoHandle kph,Symbol& name,const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_ies + iesObject + axes + colorFilter + flags).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_line(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_line + position + direction + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_line(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_line + position + direction + color + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_line(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_line + position + direction + color + minRecursionLevel + maxRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_line(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_line + position + direction + color + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_linear(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& direction,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_linear + position + direction + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_lineTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_lineTextured + position + direction + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_lineTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_lineTextured + position + direction + lightTexture + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_lineTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_lineTextured + position + direction + lightTexture + minRecursionLevel + maxRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_lineTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_lineTextured + position + direction + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_parallel(ZorvProtoHandle kph,Symbol& name,const VarLenVector& direction,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_parallel + direction + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_parallelTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& direction,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_parallelTextured + direction + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_photonMultiplier(ZorvProtoHandle kph,Symbol& name,const Symbol& light,double numberMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_photonMultiplier + light + numberMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_photonMultiplier(ZorvProtoHandle kph,Symbol& name,const Symbol& light,double numberMultiplier,double powerMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_photonMultiplier + light + numberMultiplier + powerMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySky(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySky_parallel(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_parallel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySky_parallel(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_parallel + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySky_point(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_point).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySky_point(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_point + distance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_phySky_point(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_point + distance + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySky_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySky_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_phySky_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_phySky_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_phySky_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_phySky_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySky_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySky_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_phySky_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_phySky_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_phySky_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_phySky_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySun(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySun_parallel(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_parallel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySun_parallel(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_parallel + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySun_point(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_point).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySun_point(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_point + distance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_phySun_point(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_point + distance + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySun_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySun_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_phySun_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_phySun_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_phySun_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_phySun_rectangle(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_phySun_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_phySun_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_phySun_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_phySun_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_phySun_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_phySun_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_point(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_point + position + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_pointTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_pointTextured + position + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_rangeLimiter(ZorvProtoHandle kph,Symbol& name,const Symbol& light,double rangeMax){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rangeLimiter + light + rangeMax).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_rangeLimiter(ZorvProtoHandle kph,Symbol& name,const Symbol& light,double rangeMax,double clip){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rangeLimiter + light + rangeMax + clip).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_rectangle(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangle + axes + size + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangle(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangle + axes + size + color + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangle(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangle + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangle(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangle + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_rectangleDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleDS + axes + size + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangleDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleDS + axes + size + color + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangleDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleDS + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangleDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleDS + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangleSpot(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpot + axes + size + color + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_rectangleSpot(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangleSpot(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangleSpot(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light10_rectangleSpot(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light11_rectangleSpot(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangleSpotDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotDS + axes + size + color + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_rectangleSpotDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangleSpotDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangleSpotDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light10_rectangleSpotDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light11_rectangleSpotDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangleSpotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_rectangleSpotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangleSpotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangleSpotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light10_rectangleSpotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light11_rectangleSpotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangleSpotTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_rectangleSpotTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangleSpotTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangleSpotTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light10_rectangleSpotTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light11_rectangleSpotTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTextured + axes + size + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTextured + axes + size + lightTexture + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTextured + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangleTextured(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTextured + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_rectangleTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTexturedDS + axes + size + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_rectangleTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTexturedDS + axes + size + lightTexture + minRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_rectangleTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTexturedDS + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light8_rectangleTexturedDS(ZorvProtoHandle kph,Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_rectangleTexturedDS + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_shadowCache(ZorvProtoHandle kph,Symbol& name,const Symbol& light,double cacheSize,double distanceTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shadowCache + light + cacheSize + distanceTolerance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_shadowMapPoint(ZorvProtoHandle kph,Symbol& name,const Symbol& shadowMap,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shadowMapPoint + shadowMap + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_shadowMapPointTextured(ZorvProtoHandle kph,Symbol& name,const Symbol& shadowMap,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shadowMapPointTextured + shadowMap + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_shape(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shape + shapes + colors).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_shape(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shape + shapes + colors + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_shape(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shape + shapes + colors + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_shape(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shape + shapes + colors + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_shapeSurfaced(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeSurfaced + shapes + surfaces + blends).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_shapeSurfaced(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeSurfaced + shapes + surfaces + blends + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_shapeSurfaced(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeSurfaced + shapes + surfaces + blends + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_shapeSurfaced(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeSurfaced + shapes + surfaces + blends + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light3_shapeTextured(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeTextured + shapes + textures).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_shapeTextured(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeTextured + shapes + textures + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_shapeTextured(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeTextured + shapes + textures + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_shapeTextured(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_shapeTextured + shapes + textures + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_sphere(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphere + position + radius + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_sphere(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Vector& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphere + position + radius + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_sphere(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphere + position + radius + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_sphere(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphere + position + radius + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light4_sphereTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphereTextured + position + radius + lightTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_sphereTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphereTextured + position + radius + lightTexture + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_sphereTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphereTextured + position + radius + lightTexture + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light7_sphereTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_sphereTextured + position + radius + lightTexture + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_spot(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_spot + position + direction + color + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_spot(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_spot + position + direction + color + spotAngle + spotAngleSoftEnd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light5_spotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_spotTextured + position + direction + lightTexture + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light6_spotTextured(ZorvProtoHandle kph,Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_spotTextured + position + direction + lightTexture + spotAngle + spotAngleSoftEnd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light2_symbol(ZorvProtoHandle kph,Symbol& name,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_symbol + light).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) lightAdd7_adaptive(ZorvProtoHandle kph,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_adaptive + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax).parse();
}
ZORVCEXPORT(void) lightAdd8_adaptiveSpot(ZorvProtoHandle kph,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_adaptiveSpot + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax + spotAngle).parse();
}
ZORVCEXPORT(void) lightAdd10_adaptiveSpot(ZorvProtoHandle kph,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd,const Vector& coneAxis){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_adaptiveSpot + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax + spotAngle + spotAngleSoftEnd + coneAxis).parse();
}
ZORVCEXPORT(void) lightAdd1_ambient(ZorvProtoHandle kph,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_ambient + color).parse();
}
ZORVCEXPORT(void) lightAdd1_ambientTextured(ZorvProtoHandle kph,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_ambientTextured + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd1_background(ZorvProtoHandle kph,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_background + shaderNode).parse();
}
ZORVCEXPORT(void) lightAdd2_background(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_background + shaderNode + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd3_background(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_background + shaderNode + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd4_background(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd5_background(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation + powerMax).parse();
}
ZORVCEXPORT(void) lightAdd6_background(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax).parse();
}
ZORVCEXPORT(void) lightAdd7_background(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_background + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax + minGridSize).parse();
}
ZORVCEXPORT(void) lightAdd3_dirPoint(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_dirPoint + position + orientation + color).parse();
}
ZORVCEXPORT(void) lightAdd3_dirPointTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_dirPointTextured + position + orientation + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd1_distantSphere(ZorvProtoHandle kph,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_distantSphere + shaderNode).parse();
}
ZORVCEXPORT(void) lightAdd2_distantSphere(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_distantSphere + shaderNode + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd3_distantSphere(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_distantSphere + shaderNode + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd4_distantSphere(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd5_distantSphere(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation + powerMax).parse();
}
ZORVCEXPORT(void) lightAdd6_distantSphere(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax).parse();
}
ZORVCEXPORT(void) lightAdd7_distantSphere(ZorvProtoHandle kph,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_distantSphere + shaderNode + minSamples + maxSamples + stdDeviation + powerMax + dynamicMax + minGridSize).parse();
}
ZORVCEXPORT(void) lightAdd1_fade(ZorvProtoHandle kph,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fade + light).parse();
}
ZORVCEXPORT(void) lightAdd2_fade(ZorvProtoHandle kph,const Symbol& light,double multiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fade + light + multiplier).parse();
}
ZORVCEXPORT(void) lightAdd3_fadeDirPoint(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fadeDirPoint + position + orientation + color).parse();
}
ZORVCEXPORT(void) lightAdd3_fadeDirPointTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fadeDirPointTextured + position + orientation + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd2_fadePoint(ZorvProtoHandle kph,const VarLenVector& position,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fadePoint + position + color).parse();
}
ZORVCEXPORT(void) lightAdd2_fadePointTextured(ZorvProtoHandle kph,const VarLenVector& position,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fadePointTextured + position + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd1_fakePhotonEmitter(ZorvProtoHandle kph,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fakePhotonEmitter + light).parse();
}
ZORVCEXPORT(void) lightAdd2_fakePhotonEmitter(ZorvProtoHandle kph,const Symbol& light,double power){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_fakePhotonEmitter + light + power).parse();
}
ZORVCEXPORT(void) lightAdd1_far(ZorvProtoHandle kph,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_far + light).parse();
}
ZORVCEXPORT(void) lightAdd1_group(ZorvProtoHandle kph,const VarLenSymbol& lights){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_group + lights).parse();
}
ZORVCEXPORT(void) lightAdd2_group(ZorvProtoHandle kph,const VarLenSymbol& lights,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_group + lights + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd3_group(ZorvProtoHandle kph,const VarLenSymbol& lights,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_group + lights + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd4_group(ZorvProtoHandle kph,const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_group + lights + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd1_groupImportance(ZorvProtoHandle kph,const VarLenSymbol& lights){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_groupImportance + lights).parse();
}
ZORVCEXPORT(void) lightAdd2_groupImportance(ZorvProtoHandle kph,const VarLenSymbol& lights,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_groupImportance + lights + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd3_groupImportance(ZorvProtoHandle kph,const VarLenSymbol& lights,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_groupImportance + lights + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd4_groupImportance(ZorvProtoHandle kph,const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_groupImportance + lights + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd2_ies(ZorvProtoHandle kph,const Symbol& iesObject,const VarLenCoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_ies + iesObject + axes).parse();
}
ZORVCEXPORT(void) lightAdd3_ies(ZorvProtoHandle kph,const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_ies + iesObject + axes + colorFilter).parse();
}
ZORVCEXPORT(void) lightAdd4_ies(ZorvProtoHandle kph,const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_ies + iesObject + axes + colorFilter + flags).parse();
}
ZORVCEXPORT(void) lightAdd3_line(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_line + position + direction + color).parse();
}
ZORVCEXPORT(void) lightAdd4_line(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_line + position + direction + color + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd5_line(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_line + position + direction + color + minRecursionLevel + maxRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_line(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_line + position + direction + color + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd3_linear(ZorvProtoHandle kph,const Vector& position,const Vector& direction,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_linear + position + direction + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd3_lineTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_lineTextured + position + direction + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd4_lineTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_lineTextured + position + direction + lightTexture + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd5_lineTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_lineTextured + position + direction + lightTexture + minRecursionLevel + maxRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_lineTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_lineTextured + position + direction + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd2_parallel(ZorvProtoHandle kph,const VarLenVector& direction,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_parallel + direction + color).parse();
}
ZORVCEXPORT(void) lightAdd2_parallelTextured(ZorvProtoHandle kph,const VarLenVector& direction,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_parallelTextured + direction + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd2_photonMultiplier(ZorvProtoHandle kph,const Symbol& light,double numberMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_photonMultiplier + light + numberMultiplier).parse();
}
ZORVCEXPORT(void) lightAdd3_photonMultiplier(ZorvProtoHandle kph,const Symbol& light,double numberMultiplier,double powerMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_photonMultiplier + light + numberMultiplier + powerMultiplier).parse();
}
ZORVCEXPORT(void) lightAdd1_phySky(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject).parse();
}
ZORVCEXPORT(void) lightAdd1_phySky_parallel(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_parallel).parse();
}
ZORVCEXPORT(void) lightAdd2_phySky_parallel(ZorvProtoHandle kph,const Symbol& phySkyObject,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_parallel + exposure).parse();
}
ZORVCEXPORT(void) lightAdd1_phySky_point(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_point).parse();
}
ZORVCEXPORT(void) lightAdd2_phySky_point(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_point + distance).parse();
}
ZORVCEXPORT(void) lightAdd3_phySky_point(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_point + distance + exposure).parse();
}
ZORVCEXPORT(void) lightAdd1_phySky_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle).parse();
}
ZORVCEXPORT(void) lightAdd2_phySky_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance).parse();
}
ZORVCEXPORT(void) lightAdd3_phySky_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure).parse();
}
ZORVCEXPORT(void) lightAdd4_phySky_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_phySky_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_phySky_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd1_phySky_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured).parse();
}
ZORVCEXPORT(void) lightAdd2_phySky_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance).parse();
}
ZORVCEXPORT(void) lightAdd3_phySky_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure).parse();
}
ZORVCEXPORT(void) lightAdd4_phySky_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_phySky_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_phySky_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySky + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd1_phySun(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject).parse();
}
ZORVCEXPORT(void) lightAdd1_phySun_parallel(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_parallel).parse();
}
ZORVCEXPORT(void) lightAdd2_phySun_parallel(ZorvProtoHandle kph,const Symbol& phySkyObject,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_parallel + exposure).parse();
}
ZORVCEXPORT(void) lightAdd1_phySun_point(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_point).parse();
}
ZORVCEXPORT(void) lightAdd2_phySun_point(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_point + distance).parse();
}
ZORVCEXPORT(void) lightAdd3_phySun_point(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_point + distance + exposure).parse();
}
ZORVCEXPORT(void) lightAdd1_phySun_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle).parse();
}
ZORVCEXPORT(void) lightAdd2_phySun_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance).parse();
}
ZORVCEXPORT(void) lightAdd3_phySun_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure).parse();
}
ZORVCEXPORT(void) lightAdd4_phySun_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_phySun_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_phySun_rectangle(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangle + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd1_phySun_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured).parse();
}
ZORVCEXPORT(void) lightAdd2_phySun_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance).parse();
}
ZORVCEXPORT(void) lightAdd3_phySun_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure).parse();
}
ZORVCEXPORT(void) lightAdd4_phySun_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_phySun_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_phySun_rectangleTextured(ZorvProtoHandle kph,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_phySun + phySkyObject + Enums::phySkyLights_rectangleTextured + distance + exposure + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd2_point(ZorvProtoHandle kph,const VarLenVector& position,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_point + position + color).parse();
}
ZORVCEXPORT(void) lightAdd2_pointTextured(ZorvProtoHandle kph,const VarLenVector& position,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_pointTextured + position + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd2_rangeLimiter(ZorvProtoHandle kph,const Symbol& light,double rangeMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rangeLimiter + light + rangeMax).parse();
}
ZORVCEXPORT(void) lightAdd3_rangeLimiter(ZorvProtoHandle kph,const Symbol& light,double rangeMax,double clip){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rangeLimiter + light + rangeMax + clip).parse();
}
ZORVCEXPORT(void) lightAdd3_rectangle(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangle + axes + size + color).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangle(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangle + axes + size + color + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangle(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangle + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangle(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangle + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd3_rectangleDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleDS + axes + size + color).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangleDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleDS + axes + size + color + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangleDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleDS + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangleDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleDS + axes + size + color + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangleSpot(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpot + axes + size + color + spotAngle).parse();
}
ZORVCEXPORT(void) lightAdd5_rectangleSpot(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangleSpot(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangleSpot(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd9_rectangleSpot(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd10_rectangleSpot(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpot + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangleSpotDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotDS + axes + size + color + spotAngle).parse();
}
ZORVCEXPORT(void) lightAdd5_rectangleSpotDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangleSpotDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangleSpotDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd9_rectangleSpotDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd10_rectangleSpotDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotDS + axes + size + color + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangleSpotTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle).parse();
}
ZORVCEXPORT(void) lightAdd5_rectangleSpotTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangleSpotTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangleSpotTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd9_rectangleSpotTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd10_rectangleSpotTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTextured + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangleSpotTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle).parse();
}
ZORVCEXPORT(void) lightAdd5_rectangleSpotTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangleSpotTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangleSpotTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd9_rectangleSpotTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd10_rectangleSpotTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleSpotTexturedDS + axes + size + lightTexture + spotAngle + spotAngleSoftEnd + spotDirection + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd3_rectangleTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTextured + axes + size + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangleTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTextured + axes + size + lightTexture + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangleTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTextured + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangleTextured(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTextured + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd3_rectangleTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTexturedDS + axes + size + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd4_rectangleTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTexturedDS + axes + size + lightTexture + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd6_rectangleTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTexturedDS + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lightAdd7_rectangleTexturedDS(ZorvProtoHandle kph,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_rectangleTexturedDS + axes + size + lightTexture + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lightAdd3_shadowCache(ZorvProtoHandle kph,const Symbol& light,double cacheSize,double distanceTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shadowCache + light + cacheSize + distanceTolerance).parse();
}
ZORVCEXPORT(void) lightAdd2_shadowMapPoint(ZorvProtoHandle kph,const Symbol& shadowMap,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shadowMapPoint + shadowMap + color).parse();
}
ZORVCEXPORT(void) lightAdd2_shadowMapPointTextured(ZorvProtoHandle kph,const Symbol& shadowMap,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shadowMapPointTextured + shadowMap + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd2_shape(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenVector& colors){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shape + shapes + colors).parse();
}
ZORVCEXPORT(void) lightAdd3_shape(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shape + shapes + colors + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd4_shape(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shape + shapes + colors + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd5_shape(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shape + shapes + colors + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd3_shapeSurfaced(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeSurfaced + shapes + surfaces + blends).parse();
}
ZORVCEXPORT(void) lightAdd4_shapeSurfaced(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeSurfaced + shapes + surfaces + blends + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd5_shapeSurfaced(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeSurfaced + shapes + surfaces + blends + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd6_shapeSurfaced(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeSurfaced + shapes + surfaces + blends + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd2_shapeTextured(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& textures){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeTextured + shapes + textures).parse();
}
ZORVCEXPORT(void) lightAdd3_shapeTextured(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeTextured + shapes + textures + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd4_shapeTextured(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeTextured + shapes + textures + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd5_shapeTextured(ZorvProtoHandle kph,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_shapeTextured + shapes + textures + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd3_sphere(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphere + position + radius + color).parse();
}
ZORVCEXPORT(void) lightAdd4_sphere(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Vector& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphere + position + radius + color + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd5_sphere(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphere + position + radius + color + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd6_sphere(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphere + position + radius + color + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd3_sphereTextured(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Symbol& lightTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphereTextured + position + radius + lightTexture).parse();
}
ZORVCEXPORT(void) lightAdd4_sphereTextured(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphereTextured + position + radius + lightTexture + minSamples).parse();
}
ZORVCEXPORT(void) lightAdd5_sphereTextured(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphereTextured + position + radius + lightTexture + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lightAdd6_sphereTextured(ZorvProtoHandle kph,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_sphereTextured + position + radius + lightTexture + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lightAdd4_spot(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_spot + position + direction + color + spotAngle).parse();
}
ZORVCEXPORT(void) lightAdd5_spot(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_spot + position + direction + color + spotAngle + spotAngleSoftEnd).parse();
}
ZORVCEXPORT(void) lightAdd4_spotTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_spotTextured + position + direction + lightTexture + spotAngle).parse();
}
ZORVCEXPORT(void) lightAdd5_spotTextured(ZorvProtoHandle kph,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_spotTextured + position + direction + lightTexture + spotAngle + spotAngleSoftEnd).parse();
}
ZORVCEXPORT(void) lightAdd1_symbol(ZorvProtoHandle kph,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_symbol + light).parse();
}
ZORVCEXPORT(void) lightOp2_lobeWeighting(ZorvProtoHandle kph,const Symbol& light,bool onOff){
 (((Protos*)kph)->buffer() + ZorvCmd(lightOp) + light + Enums::lightOps_lobeWeighting + onOff).parse();
}
ZORVCEXPORT(void) lightOp2_shadow(ZorvProtoHandle kph,const Symbol& light,bool onOff){
 (((Protos*)kph)->buffer() + ZorvCmd(lightOp) + light + Enums::lightOps_shadow + onOff).parse();
}
ZORVCEXPORT(void) lopt0_lemQuality(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lemQuality).parse();
}
ZORVCEXPORT(void) lopt1_lemQuality(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lemQuality + minSamples).parse();
}
ZORVCEXPORT(void) lopt2_lemQuality(ZorvProtoHandle kph,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lemQuality + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lopt3_lemQuality(ZorvProtoHandle kph,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lemQuality + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lopt0_lineQuality(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lineQuality).parse();
}
ZORVCEXPORT(void) lopt1_lineQuality(ZorvProtoHandle kph,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lineQuality + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lopt2_lineQuality(ZorvProtoHandle kph,int minRecursionLevel,int maxRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lineQuality + minRecursionLevel + maxRecursionLevel).parse();
}
ZORVCEXPORT(void) lopt3_lineQuality(ZorvProtoHandle kph,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_lineQuality + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lopt0_presample(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_presample).parse();
}
ZORVCEXPORT(void) lopt1_presample(ZorvProtoHandle kph,double powerMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_presample + powerMax).parse();
}
ZORVCEXPORT(void) lopt2_presample(ZorvProtoHandle kph,double powerMax,double dynamicMax){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_presample + powerMax + dynamicMax).parse();
}
ZORVCEXPORT(void) lopt3_presample(ZorvProtoHandle kph,double powerMax,double dynamicMax,int minGridSize){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_presample + powerMax + dynamicMax + minGridSize).parse();
}
ZORVCEXPORT(void) lopt0_rectangleQuality(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_rectangleQuality).parse();
}
ZORVCEXPORT(void) lopt1_rectangleQuality(ZorvProtoHandle kph,int minRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_rectangleQuality + minRecursionLevel).parse();
}
ZORVCEXPORT(void) lopt3_rectangleQuality(ZorvProtoHandle kph,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_rectangleQuality + minRecursionLevel + maxRecursionLevel + errorTolerance).parse();
}
ZORVCEXPORT(void) lopt4_rectangleQuality(ZorvProtoHandle kph,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
 (((Protos*)kph)->buffer() + ZorvCmd(lopt) + Enums::lightOptions_rectangleQuality + minRecursionLevel + maxRecursionLevel + errorTolerance + borderTestRecursionLevel).parse();
}
ZORVCEXPORT(void) lw3_areaLights(ZorvProtoHandle kph,int showAreaLights,bool doubleSided,bool computeWithLumi){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_areaLights + showAreaLights + doubleSided + computeWithLumi).parse();
}
ZORVCEXPORT(void) lw0_backgroundInputTone(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_backgroundInputTone).parse();
}
ZORVCEXPORT(void) lw1_backgroundInputTone(ZorvProtoHandle kph,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_backgroundInputTone + toneMapper).parse();
}
ZORVCEXPORT(void) lw2u_bitmapLoad(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_bitmapLoad + bitmap + name).parse();
}
ZORVCEXPORT(void) lw2_bitmapLoad(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_bitmapLoad + bitmap + name).parse();
}
ZORVCEXPORT(void) lw3u_bitmapLoad(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char16_t* name,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_bitmapLoad + bitmap + name + time).parse();
}
ZORVCEXPORT(void) lw3_bitmapLoad(ZorvProtoHandle kph,const BitmapSymbol& bitmap,const char* name,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_bitmapLoad + bitmap + name + time).parse();
}
ZORVCEXPORT(void) lw1_camBokeh(ZorvProtoHandle kph,const BitmapSymbol& bokeh){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camBokeh + bokeh).parse();
}
ZORVCEXPORT(void) lw2_camCastMaps(ZorvProtoHandle kph,const BitmapSymbol& positionMap,const BitmapSymbol& directionMap){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camCastMaps + positionMap + directionMap).parse();
}
ZORVCEXPORT(void) lw1u_camDofTargetObject(ZorvProtoHandle kph,const char16_t* dofTarget){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camDofTargetObject + dofTarget).parse();
}
ZORVCEXPORT(void) lw1_camDofTargetObject(ZorvProtoHandle kph,const char* dofTarget){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camDofTargetObject + dofTarget).parse();
}
ZORVCEXPORT(void) lw2u_camMeshAndUv(ZorvProtoHandle kph,const char16_t* meshAnimObName,const char16_t* uvName){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMeshAndUv + meshAnimObName + uvName).parse();
}
ZORVCEXPORT(void) lw2_camMeshAndUv(ZorvProtoHandle kph,const char* meshAnimObName,const char* uvName){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMeshAndUv + meshAnimObName + uvName).parse();
}
ZORVCEXPORT(void) lw0_camMode(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode).parse();
}
ZORVCEXPORT(void) lw0_camMode_castMaps(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_castMaps).parse();
}
ZORVCEXPORT(void) lw0_camMode_fishEye(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_fishEye).parse();
}
ZORVCEXPORT(void) lw0_camMode_lens1(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_lens1).parse();
}
ZORVCEXPORT(void) lw0_camMode_lens2(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_lens2).parse();
}
ZORVCEXPORT(void) lw0_camMode_mesh(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_mesh).parse();
}
ZORVCEXPORT(void) lw0_camMode_move(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_move).parse();
}
ZORVCEXPORT(void) lw0_camMode_parallel(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_parallel).parse();
}
ZORVCEXPORT(void) lw0_camMode_parallelExt(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_parallelExt).parse();
}
ZORVCEXPORT(void) lw0_camMode_perspective(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_perspective).parse();
}
ZORVCEXPORT(void) lw0_camMode_picture(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_picture).parse();
}
ZORVCEXPORT(void) lw0_camMode_rotate(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_rotate).parse();
}
ZORVCEXPORT(void) lw0_camMode_shift(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_shift).parse();
}
ZORVCEXPORT(void) lw0_camMode_sphere(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_sphere).parse();
}
ZORVCEXPORT(void) lw0_camMode_stereo(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camMode + Enums::camera_stereo).parse();
}
ZORVCEXPORT(void) lw2_camStereo(ZorvProtoHandle kph,double eyeSeparation,int stripes){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_camStereo + eyeSeparation + stripes).parse();
}
ZORVCEXPORT(void) lw3_commRingEvent(ZorvProtoHandle kph,int dest,int value,double param){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_commRingEvent + dest + value + param).parse();
}
ZORVCEXPORT(void) lw4u_commRingEvent(ZorvProtoHandle kph,int dest,int value,double param,const char16_t* stringParam){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_commRingEvent + dest + value + param + stringParam).parse();
}
ZORVCEXPORT(void) lw4_commRingEvent(ZorvProtoHandle kph,int dest,int value,double param,const char* stringParam){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_commRingEvent + dest + value + param + stringParam).parse();
}
ZORVCEXPORT(void) lw1_coneToArea(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_coneToArea + state).parse();
}
ZORVCEXPORT(void) lw1_controlAmbient(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_controlAmbient + state).parse();
}
ZORVCEXPORT(void) lw1_controlBackground(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_controlBackground + state).parse();
}
ZORVCEXPORT(void) lw1_controlEnvironment(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_controlEnvironment + state).parse();
}
ZORVCEXPORT(void) lw1_directLoader(ZorvProtoHandle kph,bool value){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_directLoader + value).parse();
}
ZORVCEXPORT(void) lw1_environmentFlags(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_environmentFlags + flags).parse();
}
ZORVCEXPORT(void) lw1_ignoreItemId(ZorvProtoHandle kph,size_t id){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_ignoreItemId + id).parse();
}
ZORVCEXPORT(void) lw1u_ignoreItemName(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_ignoreItemName + name).parse();
}
ZORVCEXPORT(void) lw1_ignoreItemName(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_ignoreItemName + name).parse();
}
ZORVCEXPORT(void) lw0_inputTone(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_inputTone).parse();
}
ZORVCEXPORT(void) lw1_inputTone(ZorvProtoHandle kph,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_inputTone + toneMapper).parse();
}
ZORVCEXPORT(void) lw1_instanceTemplateItem(ZorvProtoHandle kph,size_t id1){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_instanceTemplateItem + id1).parse();
}
ZORVCEXPORT(void) lw2_instanceTemplateItem(ZorvProtoHandle kph,size_t id1,size_t id2){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_instanceTemplateItem + id1 + id2).parse();
}
ZORVCEXPORT(void) lw3_instanceTemplateItem(ZorvProtoHandle kph,size_t id1,size_t id2,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_instanceTemplateItem + id1 + id2 + flags).parse();
}
ZORVCEXPORT(void) lw0_invalidateScene(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_invalidateScene).parse();
}
ZORVCEXPORT(void) lw1_itemReload(ZorvProtoHandle kph,size_t itemId){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_itemReload + itemId).parse();
}
ZORVCEXPORT(void) lw2_itemReload(ZorvProtoHandle kph,size_t itemId,bool reset){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_itemReload + itemId + reset).parse();
}
ZORVCEXPORT(void) lw0_lightInputTone(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_lightInputTone).parse();
}
ZORVCEXPORT(void) lw1_lightInputTone(ZorvProtoHandle kph,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_lightInputTone + toneMapper).parse();
}
ZORVCEXPORT(void) lw2_meshesOptions_airPolys(ZorvProtoHandle kph,bool needAirPolysFlag,bool backside_pure_transmission){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_airPolys + needAirPolysFlag + backside_pure_transmission).parse();
}
ZORVCEXPORT(void) lw1_meshesOptions_baseNormalGrab(ZorvProtoHandle kph,bool baseNormalGrab){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_baseNormalGrab + baseNormalGrab).parse();
}
ZORVCEXPORT(void) lw0_meshesOptions_blur(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_blur).parse();
}
ZORVCEXPORT(void) lw1_meshesOptions_blur(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_blur + minSamples).parse();
}
ZORVCEXPORT(void) lw2_meshesOptions_blur(ZorvProtoHandle kph,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_blur + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) lw3_meshesOptions_blur(ZorvProtoHandle kph,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_blur + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) lw4_meshesOptions_blur(ZorvProtoHandle kph,int minSamples,int maxSamples,double stdDeviation,double blurred_accuracy_threshold){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_blur + minSamples + maxSamples + stdDeviation + blurred_accuracy_threshold).parse();
}
ZORVCEXPORT(void) lw1_meshesOptions_blurDoubleSide(ZorvProtoHandle kph,bool blurDoubleSide){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_blurDoubleSide + blurDoubleSide).parse();
}
ZORVCEXPORT(void) lw2_meshesOptions_raysLimit(ZorvProtoHandle kph,int raysLimit,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_raysLimit + raysLimit + value).parse();
}
ZORVCEXPORT(void) lw1_meshesOptions_reflectBlurModel(ZorvProtoHandle kph,int reflectblur_model){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_reflectBlurModel + reflectblur_model).parse();
}
ZORVCEXPORT(void) lw1_meshesOptions_sideness(ZorvProtoHandle kph,bool sideness){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_sideness + sideness).parse();
}
ZORVCEXPORT(void) lw1_meshesOptions_textureSystem(ZorvProtoHandle kph,bool textureSystem){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_textureSystem + textureSystem).parse();
}
ZORVCEXPORT(void) lw1_meshesOptions_unseenByRaysAffectsGi(ZorvProtoHandle kph,bool unseenbyrays_affects_gi){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_meshesOptions + Enums::lightWaveMeshOptions_unseenByRaysAffectsGi + unseenbyrays_affects_gi).parse();
}
ZORVCEXPORT(void) lw1_nonPhyLightsCastsPhotons(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_nonPhyLightsCastsPhotons + state).parse();
}
ZORVCEXPORT(void) lw1_outputTo(ZorvProtoHandle kph,bool lwOutput){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_outputTo + lwOutput).parse();
}
ZORVCEXPORT(void) lw1_pathMode(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_pathMode + state).parse();
}
ZORVCEXPORT(void) lw1_raySamples(ZorvProtoHandle kph,int samples){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_raySamples + samples).parse();
}
ZORVCEXPORT(void) lw2_replaceLight(ZorvProtoHandle kph,size_t id,const Symbol& light){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_replaceLight + id + light).parse();
}
ZORVCEXPORT(void) lw1u_sceneLoad(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_sceneLoad + filename).parse();
}
ZORVCEXPORT(void) lw1_sceneLoad(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_sceneLoad + filename).parse();
}
ZORVCEXPORT(void) lw2u_sceneLoad(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_sceneLoad + filename + flags).parse();
}
ZORVCEXPORT(void) lw2_sceneLoad(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_sceneLoad + filename + flags).parse();
}
ZORVCEXPORT(void) lw0_sceneReLoad(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_sceneReLoad).parse();
}
ZORVCEXPORT(void) lw1_sceneReLoad(ZorvProtoHandle kph,bool force){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_sceneReLoad + force).parse();
}
ZORVCEXPORT(void) lw1_selfInstance(ZorvProtoHandle kph,int value){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_selfInstance + value).parse();
}
ZORVCEXPORT(void) lw1_setGlobalHandlers(ZorvProtoHandle kph,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_setGlobalHandlers + mask).parse();
}
ZORVCEXPORT(void) lw1_shaderNodeBackground(ZorvProtoHandle kph,Symbol& s2){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_shaderNodeBackground + s2).parse();
 s2.registerSymbol();
}
ZORVCEXPORT(void) lw1_shaderNodeEnvironment(ZorvProtoHandle kph,Symbol& s2){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_shaderNodeEnvironment + s2).parse();
 s2.registerSymbol();
}
ZORVCEXPORT(void) lw0_textureInputTone(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_textureInputTone).parse();
}
ZORVCEXPORT(void) lw1_textureInputTone(ZorvProtoHandle kph,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(lw) + Enums::lightWave_textureInputTone + toneMapper).parse();
}
ZORVCEXPORT(void) mapping4_rect(ZorvProtoHandle kph,Symbol& name,const Vector& dx,const Vector& dy,const Vector& pos){
 (((Protos*)kph)->buffer() + ZorvCmd(mapping) + name + Enums::mapping_rect + dx + dy + pos).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) mapping2_sphere(ZorvProtoHandle kph,Symbol& name,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(mapping) + name + Enums::mapping_sphere + axes).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) mapping2_triangleUvMap(ZorvProtoHandle kph,Symbol& name,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(mapping) + name + Enums::mapping_triangleUvMap + vertexMap).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) mapping3_tube(ZorvProtoHandle kph,Symbol& name,const CoordSys& axes,double len){
 (((Protos*)kph)->buffer() + ZorvCmd(mapping) + name + Enums::mapping_tube + axes + len).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) material1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(material) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) material3_fromMeshTag(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& mesh,size_t polygonTag){
 (((Protos*)kph)->buffer() + ZorvCmd(material) + s1 + Enums::materialInitializers_fromMeshTag + mesh + polygonTag).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) material3u_fromMeshTagName(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& mesh,const char16_t* polygonTagName){
 (((Protos*)kph)->buffer() + ZorvCmd(material) + s1 + Enums::materialInitializers_fromMeshTagName + mesh + polygonTagName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) material3_fromMeshTagName(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& mesh,const char* polygonTagName){
 (((Protos*)kph)->buffer() + ZorvCmd(material) + s1 + Enums::materialInitializers_fromMeshTagName + mesh + polygonTagName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) materialSet2_ambientOcclusionColor(ZorvProtoHandle kph,const Symbol& metaSurface,const Vector& t){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_ambientOcclusionColor + t).parse();
}
ZORVCEXPORT(void) materialSet2_ambientOcclusionDistance(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_ambientOcclusionDistance + value).parse();
}
ZORVCEXPORT(void) materialSet2_backSideFlags(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_backSideFlags + value).parse();
}
ZORVCEXPORT(void) materialSet2_blurMaxRays(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_blurMaxRays + value).parse();
}
ZORVCEXPORT(void) materialSet4_blurRays(ZorvProtoHandle kph,const Symbol& metaSurface,int minRays,int maxRays,double noiseTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_blurRays + minRays + maxRays + noiseTolerance).parse();
}
ZORVCEXPORT(void) materialSet2_blurTolerance(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_blurTolerance + value).parse();
}
ZORVCEXPORT(void) materialSet2_bumpDepth(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_bumpDepth + value).parse();
}
ZORVCEXPORT(void) materialSet2_color(ZorvProtoHandle kph,const Symbol& metaSurface,const Vector& t){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_color + t).parse();
}
ZORVCEXPORT(void) materialSet2_diffuse(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_diffuse + value).parse();
}
ZORVCEXPORT(void) materialSet2_diffuseModel(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_diffuseModel + value).parse();
}
ZORVCEXPORT(void) materialSet2_diffuseRoughness(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_diffuseRoughness + value).parse();
}
ZORVCEXPORT(void) materialSet2_edgeDetectSlot(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_edgeDetectSlot + value).parse();
}
ZORVCEXPORT(void) materialSet2_flags(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_flags + value).parse();
}
ZORVCEXPORT(void) materialSet2_forceColor(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_forceColor + value).parse();
}
ZORVCEXPORT(void) materialSet2_fresnel(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_fresnel + value).parse();
}
ZORVCEXPORT(void) materialSet2_glossiness(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_glossiness + value).parse();
}
ZORVCEXPORT(void) materialSet2_ior(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_ior + value).parse();
}
ZORVCEXPORT(void) materialSet2_light(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_light + value).parse();
}
ZORVCEXPORT(void) materialSet2_lightGroup(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_lightGroup + value).parse();
}
ZORVCEXPORT(void) materialSet2_reflection(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_reflection + value).parse();
}
ZORVCEXPORT(void) materialSet2_reflectionBlur(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_reflectionBlur + value).parse();
}
ZORVCEXPORT(void) materialSet2_reflectionBlurLights(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_reflectionBlurLights + value).parse();
}
ZORVCEXPORT(void) materialSet2_reflectionFilter(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_reflectionFilter + value).parse();
}
ZORVCEXPORT(void) materialSet2_refractionBlur(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_refractionBlur + value).parse();
}
ZORVCEXPORT(void) materialSet2_specularity(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_specularity + value).parse();
}
ZORVCEXPORT(void) materialSet1_texture_bump(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_bump).parse();
}
ZORVCEXPORT(void) materialSet2_texture_bump(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_bump + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_color(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_color).parse();
}
ZORVCEXPORT(void) materialSet2_texture_color(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_color + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_diffuse(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_diffuse).parse();
}
ZORVCEXPORT(void) materialSet2_texture_diffuse(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_diffuse + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_light(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_light).parse();
}
ZORVCEXPORT(void) materialSet2_texture_light(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_light + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_normal(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_normal).parse();
}
ZORVCEXPORT(void) materialSet2_texture_normal(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_normal + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_reflection(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_reflection).parse();
}
ZORVCEXPORT(void) materialSet2_texture_reflection(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_reflection + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_specularity(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_specularity).parse();
}
ZORVCEXPORT(void) materialSet2_texture_specularity(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_specularity + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_translucency(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_translucency).parse();
}
ZORVCEXPORT(void) materialSet2_texture_translucency(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_translucency + node).parse();
}
ZORVCEXPORT(void) materialSet1_texture_transparency(ZorvProtoHandle kph,const Symbol& metaSurface){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_transparency).parse();
}
ZORVCEXPORT(void) materialSet2_texture_transparency(ZorvProtoHandle kph,const Symbol& metaSurface,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_texture + Enums::materialTexture_transparency + node).parse();
}
ZORVCEXPORT(void) materialSet2_translucency(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_translucency + value).parse();
}
ZORVCEXPORT(void) materialSet2_transparency(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_transparency + value).parse();
}
ZORVCEXPORT(void) materialSet2_transparencyAffects(ZorvProtoHandle kph,const Symbol& metaSurface,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(materialSet) + metaSurface + Enums::materialAttrib_transparencyAffects + value).parse();
}
ZORVCEXPORT(void) mesh1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh2u_fromAnimOb(ZorvProtoHandle kph,Symbol& s1,const char16_t* animOb){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromAnimOb + animOb).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh2_fromAnimOb(ZorvProtoHandle kph,Symbol& s1,const char* animOb){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromAnimOb + animOb).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh3u_fromAnimOb(ZorvProtoHandle kph,Symbol& s1,const char16_t* animOb,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromAnimOb + animOb + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh3_fromAnimOb(ZorvProtoHandle kph,Symbol& s1,const char* animOb,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromAnimOb + animOb + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh2_fromBitmap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromBitmap + bitmap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh7_fromBitmap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromBitmap + bitmap + c0 + c1 + c2 + c3 + t0).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh8_fromBitmap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromBitmap + bitmap + c0 + c1 + c2 + c3 + t0 + t1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh10_fromBitmap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromBitmap + bitmap + c0 + c1 + c2 + c3 + t0 + t1 + t2 + t3).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh2_fromVertexMap(ZorvProtoHandle kph,Symbol& s1,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_fromVertexMap + vertexMap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh2u_import(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_import + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh2_import(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_import + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh3u_import(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,int layer){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_import + filename + layer).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh3_import(ZorvProtoHandle kph,Symbol& s1,const char* filename,int layer){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_import + filename + layer).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh4u_import(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,int layer,const char16_t* meshname){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_import + filename + layer + meshname).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh4_import(ZorvProtoHandle kph,Symbol& s1,const char* filename,int layer,const char* meshname){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_import + filename + layer + meshname).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) mesh2_triple(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(mesh) + s1 + Enums::meshInitializers_triple + mesh).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) meshAddPoly3(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t polygonTag,const VarLenDouble& polygon){
 (((Protos*)kph)->buffer() + ZorvCmd(meshAddPoly) + mesh + polygonTag + polygon).parse();
}
ZORVCEXPORT(void) meshAddPoly4(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t polygonTag,const VarLenDouble& polygon,int groupId){
 (((Protos*)kph)->buffer() + ZorvCmd(meshAddPoly) + mesh + polygonTag + polygon + groupId).parse();
}
ZORVCEXPORT(void) meshAddPoly5(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t polygonTag,const VarLenDouble& polygon,int groupId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshAddPoly) + mesh + polygonTag + polygon + groupId + flags).parse();
}
ZORVCEXPORT(void) meshesOptions2_ambientOcclusion(ZorvProtoHandle kph,const Vector& ambientOcclusionColor,double ambientOcclusionDistance){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_ambientOcclusion + ambientOcclusionColor + ambientOcclusionDistance).parse();
}
ZORVCEXPORT(void) meshesOptions1_bitFlags(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_bitFlags + bitFlags).parse();
}
ZORVCEXPORT(void) meshesOptions2_bitFlags(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_bitFlags + bitFlags + mask).parse();
}
ZORVCEXPORT(void) meshesOptions1_diffuseModel(ZorvProtoHandle kph,int model){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_diffuseModel + model).parse();
}
ZORVCEXPORT(void) meshesOptions1_illuminateModel(ZorvProtoHandle kph,int illuminateModel){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_illuminateModel + illuminateModel).parse();
}
ZORVCEXPORT(void) meshesOptions1_overrideColor(ZorvProtoHandle kph,const Vector& override_color){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_overrideColor + override_color).parse();
}
ZORVCEXPORT(void) meshesOptions1_overrideSurface(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_overrideSurface + bitFlags).parse();
}
ZORVCEXPORT(void) meshesOptions2_overrideSurface(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_overrideSurface + bitFlags + mask).parse();
}
ZORVCEXPORT(void) meshesOptions3_overrideWire(ZorvProtoHandle kph,const Vector& wire_color,double wireWidth,double wireFade){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_overrideWire + wire_color + wireWidth + wireFade).parse();
}
ZORVCEXPORT(void) meshesOptions1_preprocessDuplicatePointTolerance(ZorvProtoHandle kph,double preprocessDuplicatePointTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_preprocessDuplicatePointTolerance + preprocessDuplicatePointTolerance).parse();
}
ZORVCEXPORT(void) meshesOptions1_preprocessFlags(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_preprocessFlags + bitFlags).parse();
}
ZORVCEXPORT(void) meshesOptions2_preprocessFlags(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_preprocessFlags + bitFlags + mask).parse();
}
ZORVCEXPORT(void) meshesOptions1_surfaceFlags(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_surfaceFlags + flags).parse();
}
ZORVCEXPORT(void) meshOp3u_addPolyTagName(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* polygonTagName,const VarLenDouble& polygon){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_addPolyTagName + polygonTagName + polygon).parse();
}
ZORVCEXPORT(void) meshOp3_addPolyTagName(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* polygonTagName,const VarLenDouble& polygon){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_addPolyTagName + polygonTagName + polygon).parse();
}
ZORVCEXPORT(void) meshOp4u_addPolyTagName(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* polygonTagName,const VarLenDouble& polygon,int groupId){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_addPolyTagName + polygonTagName + polygon + groupId).parse();
}
ZORVCEXPORT(void) meshOp4_addPolyTagName(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* polygonTagName,const VarLenDouble& polygon,int groupId){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_addPolyTagName + polygonTagName + polygon + groupId).parse();
}
ZORVCEXPORT(void) meshOp5u_addPolyTagName(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* polygonTagName,const VarLenDouble& polygon,int groupId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_addPolyTagName + polygonTagName + polygon + groupId + flags).parse();
}
ZORVCEXPORT(void) meshOp5_addPolyTagName(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* polygonTagName,const VarLenDouble& polygon,int groupId,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_addPolyTagName + polygonTagName + polygon + groupId + flags).parse();
}
ZORVCEXPORT(void) meshOp1_align(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_align).parse();
}
ZORVCEXPORT(void) meshOp2_align(ZorvProtoHandle kph,const MeshSymbol& mesh,bool checkFacingDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_align + checkFacingDirection).parse();
}
ZORVCEXPORT(void) meshOp3_align(ZorvProtoHandle kph,const MeshSymbol& mesh,bool checkFacingDirection,bool findSamePointsWithDifferentIndicesFirst){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_align + checkFacingDirection + findSamePointsWithDifferentIndicesFirst).parse();
}
ZORVCEXPORT(void) meshOp4_align(ZorvProtoHandle kph,const MeshSymbol& mesh,bool checkFacingDirection,bool findSamePointsWithDifferentIndicesFirst,bool doubleSidedOnly){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_align + checkFacingDirection + findSamePointsWithDifferentIndicesFirst + doubleSidedOnly).parse();
}
ZORVCEXPORT(void) meshOp1_autoGroup(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_autoGroup).parse();
}
ZORVCEXPORT(void) meshOp2_autoGroup(ZorvProtoHandle kph,const MeshSymbol& mesh,bool edgeMode){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_autoGroup + edgeMode).parse();
}
ZORVCEXPORT(void) meshOp3u_export_grabVertexMap_discretizePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_discretizePoints + density).parse();
}
ZORVCEXPORT(void) meshOp3_export_grabVertexMap_discretizePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_discretizePoints + density).parse();
}
ZORVCEXPORT(void) meshOp4u_export_grabVertexMap_discretizePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_discretizePoints + density + time).parse();
}
ZORVCEXPORT(void) meshOp4_export_grabVertexMap_discretizePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_discretizePoints + density + time).parse();
}
ZORVCEXPORT(void) meshOp3u_export_grabVertexMap_gridSamplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_gridSamplePoints + density).parse();
}
ZORVCEXPORT(void) meshOp3_export_grabVertexMap_gridSamplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_gridSamplePoints + density).parse();
}
ZORVCEXPORT(void) meshOp4u_export_grabVertexMap_gridSamplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_gridSamplePoints + density + time).parse();
}
ZORVCEXPORT(void) meshOp4_export_grabVertexMap_gridSamplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_gridSamplePoints + density + time).parse();
}
ZORVCEXPORT(void) meshOp5u_export_grabVertexMap_gridSamplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density,double time,const Axes& plane){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_gridSamplePoints + density + time + plane).parse();
}
ZORVCEXPORT(void) meshOp5_export_grabVertexMap_gridSamplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density,double time,const Axes& plane){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_gridSamplePoints + density + time + plane).parse();
}
ZORVCEXPORT(void) meshOp3u_export_grabVertexMap_samplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_samplePoints + density).parse();
}
ZORVCEXPORT(void) meshOp3_export_grabVertexMap_samplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_samplePoints + density).parse();
}
ZORVCEXPORT(void) meshOp4u_export_grabVertexMap_samplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_samplePoints + density + time).parse();
}
ZORVCEXPORT(void) meshOp4_export_grabVertexMap_samplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_samplePoints + density + time).parse();
}
ZORVCEXPORT(void) meshOp5u_export_grabVertexMap_samplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,double density,double time,int accuracy){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_samplePoints + density + time + accuracy).parse();
}
ZORVCEXPORT(void) meshOp5_export_grabVertexMap_samplePoints(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,double density,double time,int accuracy){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_grabVertexMap + Enums::meshVertexmapGrab_samplePoints + density + time + accuracy).parse();
}
ZORVCEXPORT(void) meshOp2u_export_json(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_json).parse();
}
ZORVCEXPORT(void) meshOp2_export_json(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_json).parse();
}
ZORVCEXPORT(void) meshOp3u_export_json(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_json + flags).parse();
}
ZORVCEXPORT(void) meshOp3_export_json(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_json + flags).parse();
}
ZORVCEXPORT(void) meshOp2u_export_videoScape(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_videoScape).parse();
}
ZORVCEXPORT(void) meshOp2_export_videoScape(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_export + filename + Enums::meshExport_videoScape).parse();
}
ZORVCEXPORT(void) meshOp1_findQuads(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_findQuads).parse();
}
ZORVCEXPORT(void) meshOp1_flip(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_flip).parse();
}
ZORVCEXPORT(void) meshOp1_geometricNormalFlip(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_geometricNormalFlip).parse();
}
ZORVCEXPORT(void) meshOp2_geometricNormalFlip(ZorvProtoHandle kph,const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_geometricNormalFlip + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp2u_metaShare(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_metaShare + name).parse();
}
ZORVCEXPORT(void) meshOp2_metaShare(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_metaShare + name).parse();
}
ZORVCEXPORT(void) meshOp2u_pointMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_pointMeta + name).parse();
}
ZORVCEXPORT(void) meshOp2_pointMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_pointMeta + name).parse();
}
ZORVCEXPORT(void) meshOp3u_pointMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* name,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_pointMeta + name + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_pointMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* name,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_pointMeta + name + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp1_pointNormals(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_pointNormals).parse();
}
ZORVCEXPORT(void) meshOp2_pointNormals(ZorvProtoHandle kph,const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_pointNormals + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp1_points(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_points).parse();
}
ZORVCEXPORT(void) meshOp2_points(ZorvProtoHandle kph,const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_points + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp2u_polyMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_polyMeta + name).parse();
}
ZORVCEXPORT(void) meshOp2_polyMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_polyMeta + name).parse();
}
ZORVCEXPORT(void) meshOp3u_polyMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* name,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_polyMeta + name + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_polyMeta(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* name,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_polyMeta + name + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp1_polyNormals(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_polyNormals).parse();
}
ZORVCEXPORT(void) meshOp2_polyNormals(ZorvProtoHandle kph,const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_polyNormals + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp1_removeDuplicates(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_removeDuplicates).parse();
}
ZORVCEXPORT(void) meshOp2_removeDuplicates(ZorvProtoHandle kph,const MeshSymbol& mesh,bool findSamePointsWithDifferentIndicesFirst){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_removeDuplicates + findSamePointsWithDifferentIndicesFirst).parse();
}
ZORVCEXPORT(void) meshOp3_removeDuplicates(ZorvProtoHandle kph,const MeshSymbol& mesh,bool findSamePointsWithDifferentIndicesFirst,bool ignoreBackSide){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_removeDuplicates + findSamePointsWithDifferentIndicesFirst + ignoreBackSide).parse();
}
ZORVCEXPORT(void) meshOp4_removeDuplicates(ZorvProtoHandle kph,const MeshSymbol& mesh,bool findSamePointsWithDifferentIndicesFirst,bool ignoreBackSide,bool ignoreBackSideUv){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_removeDuplicates + findSamePointsWithDifferentIndicesFirst + ignoreBackSide + ignoreBackSideUv).parse();
}
ZORVCEXPORT(void) meshOp1_removeUnusedTags(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_removeUnusedTags).parse();
}
ZORVCEXPORT(void) meshOp2u_saveScript(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_saveScript + filename).parse();
}
ZORVCEXPORT(void) meshOp2_saveScript(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_saveScript + filename).parse();
}
ZORVCEXPORT(void) meshOp3u_saveScript(ZorvProtoHandle kph,const MeshSymbol& mesh,const char16_t* filename,const char16_t* meshVariableName){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_saveScript + filename + meshVariableName).parse();
}
ZORVCEXPORT(void) meshOp3_saveScript(ZorvProtoHandle kph,const MeshSymbol& mesh,const char* filename,const char* meshVariableName){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_saveScript + filename + meshVariableName).parse();
}
ZORVCEXPORT(void) meshOp2_setUvIndexShift(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t shift){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_setUvIndexShift + shift).parse();
}
ZORVCEXPORT(void) meshOp1_shadingNormalFlip(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_shadingNormalFlip).parse();
}
ZORVCEXPORT(void) meshOp3_tag_clipMap(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const Symbol& metaTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_clipMap + metaTexture).parse();
}
ZORVCEXPORT(void) meshOp3_tag_directClipMap(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const Symbol& texture){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_directClipMap + texture).parse();
}
ZORVCEXPORT(void) meshOp3_tag_displaceDepth(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,double depth){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_displaceDepth + depth).parse();
}
ZORVCEXPORT(void) meshOp3_tag_displaceDepthPointUv(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_displaceDepthPointUv + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_tag_displaceDepthPolyUv(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_displaceDepthPolyUv + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_tag_displaceMap(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const Symbol& displaceMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_displaceMap + displaceMap).parse();
}
ZORVCEXPORT(void) meshOp3_tag_displacePointUv(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_displacePointUv + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_tag_displacePolyUv(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_displacePolyUv + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_tag_flags(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_flags + flags).parse();
}
ZORVCEXPORT(void) meshOp3_tag_material(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_material + shaderNode).parse();
}
ZORVCEXPORT(void) meshOp3u_tag_name(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_name + name).parse();
}
ZORVCEXPORT(void) meshOp3_tag_name(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_name + name).parse();
}
ZORVCEXPORT(void) meshOp3_tag_normalPointMap(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_normalPointMap + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_tag_normalPolyMap(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_normalPolyMap + vertexMap).parse();
}
ZORVCEXPORT(void) meshOp3_tag_shader(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_shader + shaderNode).parse();
}
ZORVCEXPORT(void) meshOp4_tag_smoothing(ZorvProtoHandle kph,const MeshSymbol& mesh,size_t index,int smoothingGroup,double maxSmoothingAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tag + index + Enums::meshTag_smoothing + smoothingGroup + maxSmoothingAngle).parse();
}
ZORVCEXPORT(void) meshOp1_tagsMap(ZorvProtoHandle kph,const MeshSymbol& mesh){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tagsMap).parse();
}
ZORVCEXPORT(void) meshOp2_tagsMap(ZorvProtoHandle kph,const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(meshOp) + mesh + Enums::meshOperations_tagsMap + vertexMap).parse();
}
ZORVCEXPORT(void) metaSurface1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(metaSurface) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) metaSurface3_fromMeshTag(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& mesh,size_t polygonTag){
 (((Protos*)kph)->buffer() + ZorvCmd(metaSurface) + s1 + Enums::materialInitializers_fromMeshTag + mesh + polygonTag).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) metaSurface3u_fromMeshTagName(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& mesh,const char16_t* polygonTagName){
 (((Protos*)kph)->buffer() + ZorvCmd(metaSurface) + s1 + Enums::materialInitializers_fromMeshTagName + mesh + polygonTagName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) metaSurface3_fromMeshTagName(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& mesh,const char* polygonTagName){
 (((Protos*)kph)->buffer() + ZorvCmd(metaSurface) + s1 + Enums::materialInitializers_fromMeshTagName + mesh + polygonTagName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) metaTexture1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTexture) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) metaTextureSet1_bitmap(ZorvProtoHandle kph,const Symbol& metaTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_bitmap).parse();
}
ZORVCEXPORT(void) metaTextureSet2_bitmap(ZorvProtoHandle kph,const Symbol& metaTexture,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_bitmap + bitmap).parse();
}
ZORVCEXPORT(void) metaTextureSet2u_bitmapFilename(ZorvProtoHandle kph,const Symbol& metaTexture,const char16_t* fileName){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_bitmapFilename + fileName).parse();
}
ZORVCEXPORT(void) metaTextureSet2_bitmapFilename(ZorvProtoHandle kph,const Symbol& metaTexture,const char* fileName){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_bitmapFilename + fileName).parse();
}
ZORVCEXPORT(void) metaTextureSet2_color(ZorvProtoHandle kph,const Symbol& metaTexture,const Vector& rgba){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_color + rgba).parse();
}
ZORVCEXPORT(void) metaTextureSet2u_colorVmap(ZorvProtoHandle kph,const Symbol& metaTexture,const char16_t* colorVmap){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_colorVmap + colorVmap).parse();
}
ZORVCEXPORT(void) metaTextureSet2_colorVmap(ZorvProtoHandle kph,const Symbol& metaTexture,const char* colorVmap){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_colorVmap + colorVmap).parse();
}
ZORVCEXPORT(void) metaTextureSet1_inputTone(ZorvProtoHandle kph,const Symbol& metaTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_inputTone).parse();
}
ZORVCEXPORT(void) metaTextureSet2_inputTone(ZorvProtoHandle kph,const Symbol& metaTexture,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_inputTone + toneMapper).parse();
}
ZORVCEXPORT(void) metaTextureSet2_lod(ZorvProtoHandle kph,const Symbol& metaTexture,bool onOff){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_lod + onOff).parse();
}
ZORVCEXPORT(void) metaTextureSet2_mapping_external(ZorvProtoHandle kph,const Symbol& metaTexture,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_external + shaderNode).parse();
}
ZORVCEXPORT(void) metaTextureSet2_mapping_fishEye(ZorvProtoHandle kph,const Symbol& metaTexture,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_fishEye + axes).parse();
}
ZORVCEXPORT(void) metaTextureSet2_mapping_fishEyeDirection(ZorvProtoHandle kph,const Symbol& metaTexture,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_fishEyeDirection + axes).parse();
}
ZORVCEXPORT(void) metaTextureSet4_mapping_projection(ZorvProtoHandle kph,const Symbol& metaTexture,const CoordSys& ori,const Vector& imageSize,double focalLength){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_projection + ori + imageSize + focalLength).parse();
}
ZORVCEXPORT(void) metaTextureSet4_mapping_projectionDirection(ZorvProtoHandle kph,const Symbol& metaTexture,const Axes& ori,const Vector& imageSize,double focalLength){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_projectionDirection + ori + imageSize + focalLength).parse();
}
ZORVCEXPORT(void) metaTextureSet4_mapping_rect(ZorvProtoHandle kph,const Symbol& metaTexture,const Vector& dx,const Vector& dy,const Vector& pos){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_rect + dx + dy + pos).parse();
}
ZORVCEXPORT(void) metaTextureSet2_mapping_sphere(ZorvProtoHandle kph,const Symbol& metaTexture,const CoordSys& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_sphere + axes).parse();
}
ZORVCEXPORT(void) metaTextureSet2_mapping_sphereDirection(ZorvProtoHandle kph,const Symbol& metaTexture,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_sphereDirection + axes).parse();
}
ZORVCEXPORT(void) metaTextureSet3_mapping_tube(ZorvProtoHandle kph,const Symbol& metaTexture,const CoordSys& axes,double len){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_tube + axes + len).parse();
}
ZORVCEXPORT(void) metaTextureSet2u_mapping_uv(ZorvProtoHandle kph,const Symbol& metaTexture,const char16_t* uvName){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_uv + uvName).parse();
}
ZORVCEXPORT(void) metaTextureSet2_mapping_uv(ZorvProtoHandle kph,const Symbol& metaTexture,const char* uvName){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_mapping + Enums::metatextureMapping_uv + uvName).parse();
}
ZORVCEXPORT(void) metaTextureSet2_worldCoords(ZorvProtoHandle kph,const Symbol& metaTexture,bool onOff){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_worldCoords + onOff).parse();
}
ZORVCEXPORT(void) metaTextureSet3_wraping(ZorvProtoHandle kph,const Symbol& metaTexture,int wrapWidth,int wrapHeight){
 (((Protos*)kph)->buffer() + ZorvCmd(metaTextureSet) + metaTexture + Enums::metatextureAttrib_wraping + wrapWidth + wrapHeight).parse();
}
ZORVCEXPORT(void) net0_ftp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_ftp).parse();
}
ZORVCEXPORT(void) net1u_ftp(ZorvProtoHandle kph,const char16_t* ftpRoot){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_ftp + ftpRoot).parse();
}
ZORVCEXPORT(void) net1_ftp(ZorvProtoHandle kph,const char* ftpRoot){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_ftp + ftpRoot).parse();
}
ZORVCEXPORT(void) net2u_ftp(ZorvProtoHandle kph,const char16_t* ftpRoot,int port){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_ftp + ftpRoot + port).parse();
}
ZORVCEXPORT(void) net2_ftp(ZorvProtoHandle kph,const char* ftpRoot,int port){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_ftp + ftpRoot + port).parse();
}
ZORVCEXPORT(void) net3u_ftp(ZorvProtoHandle kph,const char16_t* ftpRoot,int port,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_ftp + ftpRoot + port + flags).parse();
}
ZORVCEXPORT(void) net3_ftp(ZorvProtoHandle kph,const char* ftpRoot,int port,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_ftp + ftpRoot + port + flags).parse();
}
ZORVCEXPORT(void) net0_server(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_server).parse();
}
ZORVCEXPORT(void) net1u_server(ZorvProtoHandle kph,const char16_t* newInstanceCommandLine){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_server + newInstanceCommandLine).parse();
}
ZORVCEXPORT(void) net1_server(ZorvProtoHandle kph,const char* newInstanceCommandLine){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_server + newInstanceCommandLine).parse();
}
ZORVCEXPORT(void) net2u_server(ZorvProtoHandle kph,const char16_t* newInstanceCommandLine,int port){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_server + newInstanceCommandLine + port).parse();
}
ZORVCEXPORT(void) net2_server(ZorvProtoHandle kph,const char* newInstanceCommandLine,int port){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_server + newInstanceCommandLine + port).parse();
}
ZORVCEXPORT(void) net3u_server(ZorvProtoHandle kph,const char16_t* newInstanceCommandLine,int port,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_server + newInstanceCommandLine + port + flags).parse();
}
ZORVCEXPORT(void) net3_server(ZorvProtoHandle kph,const char* newInstanceCommandLine,int port,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(net) + Enums::net_server + newInstanceCommandLine + port + flags).parse();
}
ZORVCEXPORT(void) objectAdd4_and2(ZorvProtoHandle kph,const Symbol& shapeA,const Symbol& shapeB,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_and2 + shapeA + shapeB + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd5_circle(ZorvProtoHandle kph,const Vector& position,const Vector& direction,double radius,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_circle + position + direction + radius + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd4_clipMap(ZorvProtoHandle kph,const Symbol& shape,const Symbol& clipTexture,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_clipMap + shape + clipTexture + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd6_cone(ZorvProtoHandle kph,const CoordSys& ori,double r1,double r2,double len,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_cone + ori + r1 + r2 + len + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dIntTriangle(ZorvProtoHandle kph,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dIntTriangle + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dIntTriangleSs(ZorvProtoHandle kph,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dIntTriangleSs + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3u_distanceField(ZorvProtoHandle kph,const char16_t* expression,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_distanceField + expression + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3_distanceField(ZorvProtoHandle kph,const char* expression,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_distanceField + expression + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd2_dQuad(ZorvProtoHandle kph,int flags,const Symbol& displaceMap){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + displaceMap).parse();
}
ZORVCEXPORT(void) objectAdd7_dQuad(ZorvProtoHandle kph,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + displaceMap + c0 + c1 + c2 + c3 + t0).parse();
}
ZORVCEXPORT(void) objectAdd8_dQuad(ZorvProtoHandle kph,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + displaceMap + c0 + c1 + c2 + c3 + t0 + t1).parse();
}
ZORVCEXPORT(void) objectAdd12_dQuad(ZorvProtoHandle kph,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + displaceMap + c0 + c1 + c2 + c3 + t0 + t1 + t2 + t3 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dTriangle(ZorvProtoHandle kph,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dTriangle + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dTriangleSs(ZorvProtoHandle kph,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dTriangleSs + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd7_elipCone(ZorvProtoHandle kph,const CoordSys& ori,double rx,double ry,double rz,double l,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_elipCone + ori + rx + ry + rz + l + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd7_elipParaboloid(ZorvProtoHandle kph,const CoordSys& ori,double rx,double ry,double rz,double l,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_elipParaboloid + ori + rx + ry + rz + l + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd7_elipTube(ZorvProtoHandle kph,const CoordSys& ori,double rx,double ry,double rz,double l,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_elipTube + ori + rx + ry + rz + l + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3_ellipsoid(ZorvProtoHandle kph,const CoordSys& ori,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_ellipsoid + ori + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd11_fibers(ZorvProtoHandle kph,const Symbol& fiberPack,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& lower3,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Vector& upper3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_fibers + fiberPack + lower0 + lower1 + lower2 + lower3 + upper0 + upper1 + upper2 + upper3 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd9_intTriangle(ZorvProtoHandle kph,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_intTriangle + vertex0 + vertex1 + vertex2 + uvIndex + normal0 + normal1 + normal2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd9_intTriangleSs(ZorvProtoHandle kph,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_intTriangleSs + vertex0 + vertex1 + vertex2 + uvIndex + normal0 + normal1 + normal2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3u_isoSurface(ZorvProtoHandle kph,const char16_t* expression,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_isoSurface + expression + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3_isoSurface(ZorvProtoHandle kph,const char* expression,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_isoSurface + expression + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd11_mandelBulb(ZorvProtoHandle kph,const CoordSys& axes,int iterations,double escape_radius,double exponent,int max_ray_iterations,double error,double maxstep,double minstep,double steppower,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_mandelBulb + axes + iterations + escape_radius + exponent + max_ray_iterations + error + maxstep + minstep + steppower + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd2_or2(ZorvProtoHandle kph,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_or2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd6_paraboloid(ZorvProtoHandle kph,const CoordSys& ori,double r1,double r2,double len,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_paraboloid + ori + r1 + r2 + len + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3_polygon(ZorvProtoHandle kph,const VarLenVector& points,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_polygon + points + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd7_qJulia(ZorvProtoHandle kph,const CoordSys& axes,const Vector& axisw,int iterations,double escape_radius,const Vector& c,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_qJulia + axes + axisw + iterations + escape_radius + c + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3_rectangle(ZorvProtoHandle kph,const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_rectangle + cornerPosition + deltaX + deltaY).parse();
}
ZORVCEXPORT(void) objectAdd6_rectangle(ZorvProtoHandle kph,const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY,size_t uvIndex,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_rectangle + cornerPosition + deltaX + deltaY + uvIndex + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd4_sphere(ZorvProtoHandle kph,const Vector& center,double radius,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_sphere + center + radius + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd4_sub2(ZorvProtoHandle kph,const Symbol& shape,const Symbol& subtractedShape,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_sub2 + shape + subtractedShape + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd2_testShape(ZorvProtoHandle kph,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_testShape + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd5_triangle(ZorvProtoHandle kph,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_triangle + vertex0 + vertex1 + vertex2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd5_triangleSs(ZorvProtoHandle kph,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_triangleSs + vertex0 + vertex1 + vertex2 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd5_tube(ZorvProtoHandle kph,const CoordSys& ori,double r,double len,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_tube + ori + r + len + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3_uvTriangle(ZorvProtoHandle kph,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_uvTriangle + vertex0 + vertex1 + vertex2).parse();
}
ZORVCEXPORT(void) objectAdd6_uvTriangle(ZorvProtoHandle kph,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_uvTriangle + vertex0 + vertex1 + vertex2 + uvIndex + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd6_uvTriangleSs(ZorvProtoHandle kph,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_uvTriangleSs + vertex0 + vertex1 + vertex2 + uvIndex + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd4_wall(ZorvProtoHandle kph,const Vector& point,const Vector& normal,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_wall + point + normal + surface + blend).parse();
}
ZORVCEXPORT(void) objectInfo1(ZorvProtoHandle kph,const Symbol& symbol){
 (((Protos*)kph)->buffer() + ZorvCmd(objectInfo) + symbol).parse();
}
ZORVCEXPORT(void) objectInfo2(ZorvProtoHandle kph,const Symbol& symbol,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(objectInfo) + symbol + mode).parse();
}
ZORVCEXPORT(void) objectInfo3(ZorvProtoHandle kph,const Symbol& symbol,int mode,size_t param){
 (((Protos*)kph)->buffer() + ZorvCmd(objectInfo) + symbol + mode + param).parse();
}
ZORVCEXPORT(void) oct3_build(ZorvProtoHandle kph,double separation_threshold,const Vector& dontSplitRatios,const Vector& forceSplitRatios){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_build + separation_threshold + dontSplitRatios + forceSplitRatios).parse();
}
ZORVCEXPORT(void) oct0_explorer(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_explorer).parse();
}
ZORVCEXPORT(void) oct1_explorer(ZorvProtoHandle kph,const Vector& position){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_explorer + position).parse();
}
ZORVCEXPORT(void) oct1_flags(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_flags + flags).parse();
}
ZORVCEXPORT(void) oct2_invalidate(ZorvProtoHandle kph,const Vector& from,const Vector& to){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_invalidate + from + to).parse();
}
ZORVCEXPORT(void) oct2_limits(ZorvProtoHandle kph,int recurse_max,double min_leaf_weight){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_limits + recurse_max + min_leaf_weight).parse();
}
ZORVCEXPORT(void) oct0_show(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_show).parse();
}
ZORVCEXPORT(void) oct1_show(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_show + flags).parse();
}
ZORVCEXPORT(void) oct2_show(ZorvProtoHandle kph,int flags,int color_level){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_show + flags + color_level).parse();
}
ZORVCEXPORT(void) oct0_stats(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_stats).parse();
}
ZORVCEXPORT(void) oct1_stats(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(oct) + Enums::octreeCmds_stats + flags).parse();
}
ZORVCEXPORT(void) openCl2_deviceInfo(ZorvProtoHandle kph,int platformindex,int deviceindex){
 (((Protos*)kph)->buffer() + ZorvCmd(openCl) + Enums::openClCmds_deviceInfo + platformindex + deviceindex).parse();
}
ZORVCEXPORT(void) openCl0_devices(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(openCl) + Enums::openClCmds_devices).parse();
}
ZORVCEXPORT(void) openCl1_devices(ZorvProtoHandle kph,int platformIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(openCl) + Enums::openClCmds_devices + platformIndex).parse();
}
ZORVCEXPORT(void) openCl2_devices(ZorvProtoHandle kph,int platformIndex,int reportMask){
 (((Protos*)kph)->buffer() + ZorvCmd(openCl) + Enums::openClCmds_devices + platformIndex + reportMask).parse();
}
ZORVCEXPORT(void) openCl3_devices(ZorvProtoHandle kph,int platformIndex,int reportMask,int deviceTypes){
 (((Protos*)kph)->buffer() + ZorvCmd(openCl) + Enums::openClCmds_devices + platformIndex + reportMask + deviceTypes).parse();
}
ZORVCEXPORT(void) openCl1_platformInfo(ZorvProtoHandle kph,int platformindex){
 (((Protos*)kph)->buffer() + ZorvCmd(openCl) + Enums::openClCmds_platformInfo + platformindex).parse();
}
ZORVCEXPORT(void) openCl0_platforms(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(openCl) + Enums::openClCmds_platforms).parse();
}
ZORVCEXPORT(void) parse1u(ZorvProtoHandle kph,const char16_t* commands){
 (((Protos*)kph)->buffer() + ZorvCmd(parse) + commands).parse();
}
ZORVCEXPORT(void) parse1(ZorvProtoHandle kph,const char* commands){
 (((Protos*)kph)->buffer() + ZorvCmd(parse) + commands).parse();
}
ZORVCEXPORT(void) parse2u(ZorvProtoHandle kph,const char16_t* commands,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(parse) + commands + name).parse();
}
ZORVCEXPORT(void) parse2(ZorvProtoHandle kph,const char* commands,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(parse) + commands + name).parse();
}
ZORVCEXPORT(void) parseMode1(ZorvProtoHandle kph,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(parseMode) + mode).parse();
}
ZORVCEXPORT(void) pause0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pause)).parse();
}
ZORVCEXPORT(void) pause1(ZorvProtoHandle kph,double seconds){
 (((Protos*)kph)->buffer() + ZorvCmd(pause) + seconds).parse();
}
ZORVCEXPORT(void) platform0_mem_flush(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_mem + Enums::memCmds_flush).parse();
}
ZORVCEXPORT(void) platform1_mem_markerSet(ZorvProtoHandle kph,int marker){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_mem + Enums::memCmds_markerSet + marker).parse();
}
ZORVCEXPORT(void) platform0_mem_markerStats(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_mem + Enums::memCmds_markerStats).parse();
}
ZORVCEXPORT(void) platform0_mem_show(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_mem + Enums::memCmds_show).parse();
}
ZORVCEXPORT(void) platform1_mem_show(ZorvProtoHandle kph,int marker){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_mem + Enums::memCmds_show + marker).parse();
}
ZORVCEXPORT(void) platform0_mem_stats(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_mem + Enums::memCmds_stats).parse();
}
ZORVCEXPORT(void) platform1u_options(ZorvProtoHandle kph,const char16_t* option_string){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_options + option_string).parse();
}
ZORVCEXPORT(void) platform1_options(ZorvProtoHandle kph,const char* option_string){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_options + option_string).parse();
}
ZORVCEXPORT(void) platform0_test(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_test).parse();
}
ZORVCEXPORT(void) platform1_test(ZorvProtoHandle kph,int testId){
 (((Protos*)kph)->buffer() + ZorvCmd(platform) + Enums::platform_test + testId).parse();
}
ZORVCEXPORT(void) pm1_auto_caustics(ZorvProtoHandle kph,int samples){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_caustics + samples).parse();
}
ZORVCEXPORT(void) pm2_auto_caustics(ZorvProtoHandle kph,int samples,double minFilterBound){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_caustics + samples + minFilterBound).parse();
}
ZORVCEXPORT(void) pm4_auto_caustics(ZorvProtoHandle kph,int samples,double minFilterBound,double maxFilterBound,double relativeStep){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_caustics + samples + minFilterBound + maxFilterBound + relativeStep).parse();
}
ZORVCEXPORT(void) pm5_auto_caustics(ZorvProtoHandle kph,int samples,double minFilterBound,double maxFilterBound,double relativeStep,double reSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_caustics + samples + minFilterBound + maxFilterBound + relativeStep + reSize).parse();
}
ZORVCEXPORT(void) pm6_auto_caustics(ZorvProtoHandle kph,int samples,double minFilterBound,double maxFilterBound,double relativeStep,double reSize,double giveUpSearchIfZeroFound){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_caustics + samples + minFilterBound + maxFilterBound + relativeStep + reSize + giveUpSearchIfZeroFound).parse();
}
ZORVCEXPORT(void) pm1_auto_global(ZorvProtoHandle kph,int samples){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_global + samples).parse();
}
ZORVCEXPORT(void) pm2_auto_global(ZorvProtoHandle kph,int samples,double minFilterBound){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_global + samples + minFilterBound).parse();
}
ZORVCEXPORT(void) pm4_auto_global(ZorvProtoHandle kph,int samples,double minFilterBound,double maxFilterBound,double relativeStep){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_global + samples + minFilterBound + maxFilterBound + relativeStep).parse();
}
ZORVCEXPORT(void) pm5_auto_global(ZorvProtoHandle kph,int samples,double minFilterBound,double maxFilterBound,double relativeStep,double reSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_global + samples + minFilterBound + maxFilterBound + relativeStep + reSize).parse();
}
ZORVCEXPORT(void) pm1_auto_gScaleCaustics(ZorvProtoHandle kph,double gScaleCaustics){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_gScaleCaustics + gScaleCaustics).parse();
}
ZORVCEXPORT(void) pm2_auto_gScaleCaustics(ZorvProtoHandle kph,double gScaleCaustics,double causticsFromAutoGlobalScale){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_gScaleCaustics + gScaleCaustics + causticsFromAutoGlobalScale).parse();
}
ZORVCEXPORT(void) pm1_auto_gScalePrecached(ZorvProtoHandle kph,double gScalePrecached){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_gScalePrecached + gScalePrecached).parse();
}
ZORVCEXPORT(void) pm2_auto_gScalePrecached(ZorvProtoHandle kph,double gScalePrecached,double precachedFromAutoGlobalScale){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_auto + Enums::autoPhoton_gScalePrecached + gScalePrecached + precachedFromAutoGlobalScale).parse();
}
ZORVCEXPORT(void) pm1_causticsBuild(ZorvProtoHandle kph,double photons){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsBuild + photons).parse();
}
ZORVCEXPORT(void) pm2_causticsBuild(ZorvProtoHandle kph,double photons,double photonSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsBuild + photons + photonSamples).parse();
}
ZORVCEXPORT(void) pm1_causticsFlags(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsFlags + bitFlags).parse();
}
ZORVCEXPORT(void) pm2_causticsFlags(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsFlags + bitFlags + mask).parse();
}
ZORVCEXPORT(void) pm1_causticsMultiplier(ZorvProtoHandle kph,double causticsMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsMultiplier + causticsMultiplier).parse();
}
ZORVCEXPORT(void) pm1_causticsRrValue(ZorvProtoHandle kph,double rr){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsRrValue + rr).parse();
}
ZORVCEXPORT(void) pm1_causticsSearch(ZorvProtoHandle kph,int minPhotons){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsSearch + minPhotons).parse();
}
ZORVCEXPORT(void) pm2_causticsSearch(ZorvProtoHandle kph,int minPhotons,double minFilterSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsSearch + minPhotons + minFilterSize).parse();
}
ZORVCEXPORT(void) pm3_causticsSearch(ZorvProtoHandle kph,int minPhotons,double minFilterSize,double maxFilterSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsSearch + minPhotons + minFilterSize + maxFilterSize).parse();
}
ZORVCEXPORT(void) pm4_causticsSearch(ZorvProtoHandle kph,int minPhotons,double minFilterSize,double maxFilterSize,double steps){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsSearch + minPhotons + minFilterSize + maxFilterSize + steps).parse();
}
ZORVCEXPORT(void) pm5_causticsSearch(ZorvProtoHandle kph,int minPhotons,double minFilterSize,double maxFilterSize,double steps,double giveUpSearchIfZeroFound){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_causticsSearch + minPhotons + minFilterSize + maxFilterSize + steps + giveUpSearchIfZeroFound).parse();
}
ZORVCEXPORT(void) pm1_globalBuild(ZorvProtoHandle kph,double photons){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalBuild + photons).parse();
}
ZORVCEXPORT(void) pm2_globalBuild(ZorvProtoHandle kph,double photons,double photonSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalBuild + photons + photonSamples).parse();
}
ZORVCEXPORT(void) pm1_globalBuildLightMap(ZorvProtoHandle kph,double photons){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalBuildLightMap + photons).parse();
}
ZORVCEXPORT(void) pm2_globalBuildLightMap(ZorvProtoHandle kph,double photons,double photonSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalBuildLightMap + photons + photonSamples).parse();
}
ZORVCEXPORT(void) pm1_globalBuildLightMapWithCaustics(ZorvProtoHandle kph,double photons){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalBuildLightMapWithCaustics + photons).parse();
}
ZORVCEXPORT(void) pm2_globalBuildLightMapWithCaustics(ZorvProtoHandle kph,double photons,double photonSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalBuildLightMapWithCaustics + photons + photonSamples).parse();
}
ZORVCEXPORT(void) pm1_globalFlags(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalFlags + bitFlags).parse();
}
ZORVCEXPORT(void) pm2_globalFlags(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalFlags + bitFlags + mask).parse();
}
ZORVCEXPORT(void) pm1_globalMultiplier(ZorvProtoHandle kph,double globalMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalMultiplier + globalMultiplier).parse();
}
ZORVCEXPORT(void) pm1_globalSearch(ZorvProtoHandle kph,int minPhotons){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalSearch + minPhotons).parse();
}
ZORVCEXPORT(void) pm2_globalSearch(ZorvProtoHandle kph,int minPhotons,double minFilterSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalSearch + minPhotons + minFilterSize).parse();
}
ZORVCEXPORT(void) pm3_globalSearch(ZorvProtoHandle kph,int minPhotons,double minFilterSize,double maxFilterSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalSearch + minPhotons + minFilterSize + maxFilterSize).parse();
}
ZORVCEXPORT(void) pm4_globalSearch(ZorvProtoHandle kph,int minPhotons,double minFilterSize,double maxFilterSize,double steps){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_globalSearch + minPhotons + minFilterSize + maxFilterSize + steps).parse();
}
ZORVCEXPORT(void) pm1_kdBalance(ZorvProtoHandle kph,size_t kdBalanceMaxPhotons){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_kdBalance + kdBalanceMaxPhotons).parse();
}
ZORVCEXPORT(void) pm2_kdBalance(ZorvProtoHandle kph,size_t kdBalanceMaxPhotons,double kdBalanceBadSplitTolerance){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_kdBalance + kdBalanceMaxPhotons + kdBalanceBadSplitTolerance).parse();
}
ZORVCEXPORT(void) pm1_kdOptimize(ZorvProtoHandle kph,bool kdOptimize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_kdOptimize + kdOptimize).parse();
}
ZORVCEXPORT(void) pm1_lmAnim(ZorvProtoHandle kph,bool lmAnim){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_lmAnim + lmAnim).parse();
}
ZORVCEXPORT(void) pm1_lmImportance(ZorvProtoHandle kph,double lmImportance){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_lmImportance + lmImportance).parse();
}
ZORVCEXPORT(void) pm1_photonNormal(ZorvProtoHandle kph,double photonNormalDist){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_photonNormal + photonNormalDist).parse();
}
ZORVCEXPORT(void) pm1_precachedBlur(ZorvProtoHandle kph,double precachedBlur){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precachedBlur + precachedBlur).parse();
}
ZORVCEXPORT(void) pm1_precachedBuild(ZorvProtoHandle kph,int precacheEvery){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precachedBuild + precacheEvery).parse();
}
ZORVCEXPORT(void) pm2_precachedBuild(ZorvProtoHandle kph,int precacheEvery,double precacheMinDistToFilterSizeRatio){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precachedBuild + precacheEvery + precacheMinDistToFilterSizeRatio).parse();
}
ZORVCEXPORT(void) pm1_precachedCorner(ZorvProtoHandle kph,double precachedCorner){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precachedCorner + precachedCorner).parse();
}
ZORVCEXPORT(void) pm1_precachedFlags(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precachedFlags + bitFlags).parse();
}
ZORVCEXPORT(void) pm2_precachedFlags(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precachedFlags + bitFlags + mask).parse();
}
ZORVCEXPORT(void) pm1_precachedSearch(ZorvProtoHandle kph,double minFilterSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precachedSearch + minFilterSize).parse();
}
ZORVCEXPORT(void) pm1_precacheLimitdr(ZorvProtoHandle kph,double precacheLimitdr){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_precacheLimitdr + precacheLimitdr).parse();
}
ZORVCEXPORT(void) pm1_receivedMinHitRatio(ZorvProtoHandle kph,double receivedMinHitRatio){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_receivedMinHitRatio + receivedMinHitRatio).parse();
}
ZORVCEXPORT(void) pm1_removeUnused(ZorvProtoHandle kph,bool removePhotonMapsUsedForInitOnly){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_removeUnused + removePhotonMapsUsedForInitOnly).parse();
}
ZORVCEXPORT(void) pm0_render(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_render).parse();
}
ZORVCEXPORT(void) pm1_render(ZorvProtoHandle kph,int mapsMask){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_render + mapsMask).parse();
}
ZORVCEXPORT(void) pm0_reset(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_reset).parse();
}
ZORVCEXPORT(void) pm1_reset(ZorvProtoHandle kph,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_reset + mask).parse();
}
ZORVCEXPORT(void) pm1_showPreview(ZorvProtoHandle kph,bool showPhotonPreview){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_showPreview + showPhotonPreview).parse();
}
ZORVCEXPORT(void) pm1_smoothPrecacheScale(ZorvProtoHandle kph,double smoothPrecacheScale){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_smoothPrecacheScale + smoothPrecacheScale).parse();
}
ZORVCEXPORT(void) pm0_stats(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_stats).parse();
}
ZORVCEXPORT(void) pm1_timePrecached(ZorvProtoHandle kph,double ca0){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0).parse();
}
ZORVCEXPORT(void) pm2_timePrecached(ZorvProtoHandle kph,double ca0,const VarLenVector& cab1){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1).parse();
}
ZORVCEXPORT(void) portalAdd2u_lightId(ZorvProtoHandle kph,const Symbol& light,const char16_t* id){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_lightId + light + id).parse();
}
ZORVCEXPORT(void) portalAdd2_lightId(ZorvProtoHandle kph,const Symbol& light,const char* id){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_lightId + light + id).parse();
}
ZORVCEXPORT(void) portalAdd3u_shapeSelectionId_caustics(ZorvProtoHandle kph,const Symbol& shapeSelection,const char16_t* id,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_shapeSelectionId + shapeSelection + id + Enums::portalTypes_caustics + weight).parse();
}
ZORVCEXPORT(void) portalAdd3_shapeSelectionId_caustics(ZorvProtoHandle kph,const Symbol& shapeSelection,const char* id,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_shapeSelectionId + shapeSelection + id + Enums::portalTypes_caustics + weight).parse();
}
ZORVCEXPORT(void) portalAdd3u_shapeSelectionId_global(ZorvProtoHandle kph,const Symbol& shapeSelection,const char16_t* id,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_shapeSelectionId + shapeSelection + id + Enums::portalTypes_global + weight).parse();
}
ZORVCEXPORT(void) portalAdd3_shapeSelectionId_global(ZorvProtoHandle kph,const Symbol& shapeSelection,const char* id,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_shapeSelectionId + shapeSelection + id + Enums::portalTypes_global + weight).parse();
}
ZORVCEXPORT(void) portalAdd3_sShapeSelectionLight_caustics(ZorvProtoHandle kph,const Symbol& shapeSelection,const Symbol& light,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_sShapeSelectionLight + shapeSelection + light + Enums::portalTypes_caustics + weight).parse();
}
ZORVCEXPORT(void) portalAdd3_sShapeSelectionLight_global(ZorvProtoHandle kph,const Symbol& shapeSelection,const Symbol& light,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(portalAdd) + Enums::portalOps_sShapeSelectionLight + shapeSelection + light + Enums::portalTypes_global + weight).parse();
}
ZORVCEXPORT(void) postProcess1_add(ZorvProtoHandle kph,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_add + color).parse();
}
ZORVCEXPORT(void) postProcess1_autoExp(ZorvProtoHandle kph,double blend){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_autoExp + blend).parse();
}
ZORVCEXPORT(void) postProcess3_bitmapOverlay(ZorvProtoHandle kph,int x,int y,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_bitmapOverlay + x + y + bitmap).parse();
}
ZORVCEXPORT(void) postProcess4_ca(ZorvProtoHandle kph,double strength,double pixel_aspect,double aberationGamma,int samples){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_ca + strength + pixel_aspect + aberationGamma + samples).parse();
}
ZORVCEXPORT(void) postProcess1_desaturate(ZorvProtoHandle kph,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_desaturate + value).parse();
}
ZORVCEXPORT(void) postProcess4_dof(ZorvProtoHandle kph,double distance,double depth,int maxsize,const BitmapSymbol& irisImage){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_dof + distance + depth + maxsize + irisImage).parse();
}
ZORVCEXPORT(void) postProcess1_erode(ZorvProtoHandle kph,int strength){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_erode + strength).parse();
}
ZORVCEXPORT(void) postProcess2_erodeAlpha(ZorvProtoHandle kph,double level,int steps){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_erodeAlpha + level + steps).parse();
}
ZORVCEXPORT(void) postProcess1_filter(ZorvProtoHandle kph,const VarLenDouble& mask){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_filter + mask).parse();
}
ZORVCEXPORT(void) postProcess1_gamma(ZorvProtoHandle kph,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_gamma + value).parse();
}
ZORVCEXPORT(void) postProcess1_gBlur(ZorvProtoHandle kph,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_gBlur + size).parse();
}
ZORVCEXPORT(void) postProcess2_gBlur(ZorvProtoHandle kph,double size,double blend){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_gBlur + size + blend).parse();
}
ZORVCEXPORT(void) postProcess3_gBlur(ZorvProtoHandle kph,double size,double blend,double cutOff){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_gBlur + size + blend + cutOff).parse();
}
ZORVCEXPORT(void) postProcess3_glow(ZorvProtoHandle kph,double strength,double size,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_glow + strength + size + bitmap).parse();
}
ZORVCEXPORT(void) postProcess2_histogramFix(ZorvProtoHandle kph,double low,double high){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_histogramFix + low + high).parse();
}
ZORVCEXPORT(void) postProcess1_mult(ZorvProtoHandle kph,const Vector& filter){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_mult + filter).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage_bmp(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage_bmp(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) postProcess2u_saveImage_bmp(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) postProcess2_saveImage_bmp(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage_exr(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage_exr(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage_hdr(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage_hdr(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage_jpg(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage_jpg(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) postProcess2u_saveImage_jpg(ZorvProtoHandle kph,const char16_t* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) postProcess2_saveImage_jpg(ZorvProtoHandle kph,const char* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage_png(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage_png(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) postProcess2u_saveImage_png(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) postProcess2_saveImage_png(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage_tga(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage_tga(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) postProcess2u_saveImage_tga(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) postProcess2_saveImage_tga(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) postProcess1u_saveImage_tif(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) postProcess1_saveImage_tif(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) postProcess2u_saveImage_tif(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) postProcess2_saveImage_tif(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) postProcess1u_saveNormal(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveNormal + filename).parse();
}
ZORVCEXPORT(void) postProcess1_saveNormal(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveNormal + filename).parse();
}
ZORVCEXPORT(void) postProcess1u_saveZ(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveZ + filename).parse();
}
ZORVCEXPORT(void) postProcess1_saveZ(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_saveZ + filename).parse();
}
ZORVCEXPORT(void) postProcess1_setDirectionsMapFormat(ZorvProtoHandle kph,bool compress){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_setDirectionsMapFormat + compress).parse();
}
ZORVCEXPORT(void) postProcess2_setDirectionsMapFormat(ZorvProtoHandle kph,bool compress,bool checkFirst){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_setDirectionsMapFormat + compress + checkFirst).parse();
}
ZORVCEXPORT(void) postProcess1_shader(ZorvProtoHandle kph,const Symbol& shader){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_shader + shader).parse();
}
ZORVCEXPORT(void) postProcess2_stereogram(ZorvProtoHandle kph,const BitmapSymbol& bitmap,int patternPositon){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_stereogram + bitmap + patternPositon).parse();
}
ZORVCEXPORT(void) postProcess3_stereogram(ZorvProtoHandle kph,const BitmapSymbol& bitmap,int patternPositon,int randomSeed){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_stereogram + bitmap + patternPositon + randomSeed).parse();
}
ZORVCEXPORT(void) postProcess1_trimAlpha(ZorvProtoHandle kph,int steps){
 (((Protos*)kph)->buffer() + ZorvCmd(postProcess) + Enums::postProcessor_trimAlpha + steps).parse();
}
ZORVCEXPORT(void) pv0_flayer(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_flayer).parse();
}
ZORVCEXPORT(void) pv1_flayer(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_flayer + flags).parse();
}
ZORVCEXPORT(void) pv2_flayer(ZorvProtoHandle kph,int flags,double flySpeed){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_flayer + flags + flySpeed).parse();
}
ZORVCEXPORT(void) pv3_flayer(ZorvProtoHandle kph,int flags,double flySpeed,double mouseSensitivity){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_flayer + flags + flySpeed + mouseSensitivity).parse();
}
ZORVCEXPORT(void) pv1_iterativeWaitLevel(ZorvProtoHandle kph,int level){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_iterativeWaitLevel + level).parse();
}
ZORVCEXPORT(void) pv2_iterativeWaitLevel(ZorvProtoHandle kph,int level,double seconds){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_iterativeWaitLevel + level + seconds).parse();
}
ZORVCEXPORT(void) pv0_none(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_none).parse();
}
ZORVCEXPORT(void) pv0_on(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_on).parse();
}
ZORVCEXPORT(void) pv0_pause(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_pause).parse();
}
ZORVCEXPORT(void) pv0_pauseSignal(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_pauseSignal).parse();
}
ZORVCEXPORT(void) pv0_rasterize(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_rasterize).parse();
}
ZORVCEXPORT(void) pv1_rasterize(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_rasterize + flags).parse();
}
ZORVCEXPORT(void) pv0_raycast(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_raycast).parse();
}
ZORVCEXPORT(void) pv1_raycast(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_raycast + flags).parse();
}
ZORVCEXPORT(void) pv0_raytrace(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_raytrace).parse();
}
ZORVCEXPORT(void) pv2_raytrace(ZorvProtoHandle kph,int flags,int maxPixelSize){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_raytrace + flags + maxPixelSize).parse();
}
ZORVCEXPORT(void) pv0_render(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_render).parse();
}
ZORVCEXPORT(void) pv0_restart(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_restart).parse();
}
ZORVCEXPORT(void) pv1_setAnimMode(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_setAnimMode + state).parse();
}
ZORVCEXPORT(void) pv1_setAutoRestart(ZorvProtoHandle kph,bool state){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_setAutoRestart + state).parse();
}
ZORVCEXPORT(void) pv1_setDelay(ZorvProtoHandle kph,double delay){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_setDelay + delay).parse();
}
ZORVCEXPORT(void) pv1_setWeight(ZorvProtoHandle kph,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_setWeight + weight).parse();
}
ZORVCEXPORT(void) pv0_start(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_start).parse();
}
ZORVCEXPORT(void) pv0_stop(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_stop).parse();
}
ZORVCEXPORT(void) pv1_waitLevel(ZorvProtoHandle kph,int level){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_waitLevel + level).parse();
}
ZORVCEXPORT(void) pv2_waitLevel(ZorvProtoHandle kph,int level,double seconds){
 (((Protos*)kph)->buffer() + ZorvCmd(pv) + Enums::previewCmds_waitLevel + level + seconds).parse();
}
ZORVCEXPORT(void) rayCast2_camera(ZorvProtoHandle kph,const Vector& dofPosition,const BitmapSymbol& directionMap){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_camera + dofPosition + directionMap).parse();
}
ZORVCEXPORT(void) rayCast3_camera(ZorvProtoHandle kph,const Vector& dofPosition,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_camera + dofPosition + directionMap + positionMap).parse();
}
ZORVCEXPORT(void) rayCast4_camera(ZorvProtoHandle kph,const Vector& dofPosition,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap,const BitmapSymbol& weightMap){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_camera + dofPosition + directionMap + positionMap + weightMap).parse();
}
ZORVCEXPORT(void) rayCast0_cameraHit(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_cameraHit).parse();
}
ZORVCEXPORT(void) rayCast1_cameraHit(ZorvProtoHandle kph,const BitmapSymbol& zBufferResult){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_cameraHit + zBufferResult).parse();
}
ZORVCEXPORT(void) rayCast2_cameraHit(ZorvProtoHandle kph,const BitmapSymbol& zBufferResult,const Vector& lensOffset){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_cameraHit + zBufferResult + lensOffset).parse();
}
ZORVCEXPORT(void) rayCast0_cameraZ(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_cameraZ).parse();
}
ZORVCEXPORT(void) rayCast1_cameraZ(ZorvProtoHandle kph,const BitmapSymbol& zBufferResult){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_cameraZ + zBufferResult).parse();
}
ZORVCEXPORT(void) rayCast2_cameraZ(ZorvProtoHandle kph,const BitmapSymbol& zBufferResult,const Vector& lensOffset){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_cameraZ + zBufferResult + lensOffset).parse();
}
ZORVCEXPORT(void) rayCast2_hitToNormalQuick(ZorvProtoHandle kph,const BitmapSymbol& normalMapResult,const BitmapSymbol& hitMap){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_hitToNormalQuick + normalMapResult + hitMap).parse();
}
ZORVCEXPORT(void) rayCast0_init(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_init).parse();
}
ZORVCEXPORT(void) rayCast3_z(ZorvProtoHandle kph,const BitmapSymbol& zBufferResult,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_z + zBufferResult + directionMap + positionMap).parse();
}
ZORVCEXPORT(void) rayCast4_zToHit(ZorvProtoHandle kph,const BitmapSymbol& hitMapResult,const BitmapSymbol& zBuffer,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap){
 (((Protos*)kph)->buffer() + ZorvCmd(rayCast) + Enums::rayCast_zToHit + hitMapResult + zBuffer + directionMap + positionMap).parse();
}
ZORVCEXPORT(void) reference2(ZorvProtoHandle kph,Symbol& name,const Symbol& symbol){
 (((Protos*)kph)->buffer() + ZorvCmd(reference) + name + symbol).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) rem0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(rem)).parse();
}
ZORVCEXPORT(void) render0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(render)).parse();
}
ZORVCEXPORT(void) reset0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(reset)).parse();
}
ZORVCEXPORT(void) return0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(return)).parse();
}
ZORVCEXPORT(void) sett1_aRecurse(ZorvProtoHandle kph,int recursion_maxacrays){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_aRecurse + recursion_maxacrays).parse();
}
ZORVCEXPORT(void) sett1_aWeight(ZorvProtoHandle kph,double cutOffWeight){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_aWeight + cutOffWeight).parse();
}
ZORVCEXPORT(void) sett4_bitmapPixelCompression(ZorvProtoHandle kph,int hdr,int color,int alpha,int halfSizeSteps){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_bitmapPixelCompression + hdr + color + alpha + halfSizeSteps).parse();
}
ZORVCEXPORT(void) sett1_buffersMask(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_buffersMask + bitFlags).parse();
}
ZORVCEXPORT(void) sett2_buffersMask(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_buffersMask + bitFlags + mask).parse();
}
ZORVCEXPORT(void) sett1_debug(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debug + bitFlags).parse();
}
ZORVCEXPORT(void) sett2_debug(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debug + bitFlags + mask).parse();
}
ZORVCEXPORT(void) sett1_debugExecute(ZorvProtoHandle kph,int code){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code).parse();
}
ZORVCEXPORT(void) sett2u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* text1){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1).parse();
}
ZORVCEXPORT(void) sett2_debugExecute(ZorvProtoHandle kph,int code,const char* text1){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1).parse();
}
ZORVCEXPORT(void) sett3u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* text1,double number1){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1 + number1).parse();
}
ZORVCEXPORT(void) sett3_debugExecute(ZorvProtoHandle kph,int code,const char* text1,double number1){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1 + number1).parse();
}
ZORVCEXPORT(void) sett4u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* text1,double number1,const char16_t* text2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1 + number1 + text2).parse();
}
ZORVCEXPORT(void) sett4_debugExecute(ZorvProtoHandle kph,int code,const char* text1,double number1,const char* text2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1 + number1 + text2).parse();
}
ZORVCEXPORT(void) sett5u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* text1,double number1,const char16_t* text2,double number2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1 + number1 + text2 + number2).parse();
}
ZORVCEXPORT(void) sett5_debugExecute(ZorvProtoHandle kph,int code,const char* text1,double number1,const char* text2,double number2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + text1 + number1 + text2 + number2).parse();
}
ZORVCEXPORT(void) sett1_debugTestValue(ZorvProtoHandle kph,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugTestValue + value).parse();
}
ZORVCEXPORT(void) sett0_dither_floydSteinberg(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_dither + Enums::dither_floydSteinberg).parse();
}
ZORVCEXPORT(void) sett0_dither_qRandom(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_dither + Enums::dither_qRandom).parse();
}
ZORVCEXPORT(void) sett0_dither_random(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_dither + Enums::dither_random).parse();
}
ZORVCEXPORT(void) sett0_dither_simple(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_dither + Enums::dither_simple).parse();
}
ZORVCEXPORT(void) sett1_ditherAmplitude(ZorvProtoHandle kph,double amplitude){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_ditherAmplitude + amplitude).parse();
}
ZORVCEXPORT(void) sett1_edgeDetector(ZorvProtoHandle kph,double absolutePixel){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetector + absolutePixel).parse();
}
ZORVCEXPORT(void) sett2_edgeDetector(ZorvProtoHandle kph,double absolutePixel,double relativePixel){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetector + absolutePixel + relativePixel).parse();
}
ZORVCEXPORT(void) sett3_edgeDetector(ZorvProtoHandle kph,double absolutePixel,double relativePixel,double normal){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetector + absolutePixel + relativePixel + normal).parse();
}
ZORVCEXPORT(void) sett4_edgeDetector(ZorvProtoHandle kph,double absolutePixel,double relativePixel,double normal,double zBuffer){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetector + absolutePixel + relativePixel + normal + zBuffer).parse();
}
ZORVCEXPORT(void) sett5_edgeDetector(ZorvProtoHandle kph,double absolutePixel,double relativePixel,double normal,double zBuffer,int enhancedAA){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetector + absolutePixel + relativePixel + normal + zBuffer + enhancedAA).parse();
}
ZORVCEXPORT(void) sett6_edgeDetector(ZorvProtoHandle kph,double absolutePixel,double relativePixel,double normal,double zBuffer,int enhancedAA,double maxPixelBrightness){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetector + absolutePixel + relativePixel + normal + zBuffer + enhancedAA + maxPixelBrightness).parse();
}
ZORVCEXPORT(void) sett7_edgeDetector(ZorvProtoHandle kph,double absolutePixel,double relativePixel,double normal,double zBuffer,int enhancedAA,double maxPixelBrightness,int upsample){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetector + absolutePixel + relativePixel + normal + zBuffer + enhancedAA + maxPixelBrightness + upsample).parse();
}
ZORVCEXPORT(void) sett2_edgeDetectorGlobals(ZorvProtoHandle kph,int enhancedAA,int upsample){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetectorGlobals + enhancedAA + upsample).parse();
}
ZORVCEXPORT(void) sett6_edgeDetectorSlot(ZorvProtoHandle kph,int index,double absolutePixel,double relativePixel,double normal,double zBuffer,double maxPixelBrightness){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_edgeDetectorSlot + index + absolutePixel + relativePixel + normal + zBuffer + maxPixelBrightness).parse();
}
ZORVCEXPORT(void) sett1_energetic(ZorvProtoHandle kph,int nrg_iterations){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_energetic + nrg_iterations).parse();
}
ZORVCEXPORT(void) sett0_failBitmap(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_failBitmap).parse();
}
ZORVCEXPORT(void) sett1_failBitmap(ZorvProtoHandle kph,const BitmapSymbol& replacement){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_failBitmap + replacement).parse();
}
ZORVCEXPORT(void) sett0_imageSampler_none(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_none).parse();
}
ZORVCEXPORT(void) sett0_imageSampler_qmcAdaptive(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_qmcAdaptive).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_qmcAdaptive(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_qmcAdaptive + minSamples).parse();
}
ZORVCEXPORT(void) sett2_imageSampler_qmcAdaptive(ZorvProtoHandle kph,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_qmcAdaptive + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) sett3_imageSampler_qmcAdaptive(ZorvProtoHandle kph,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_qmcAdaptive + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_rotUniform(ZorvProtoHandle kph,int gridSide){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_rotUniform + gridSide).parse();
}
ZORVCEXPORT(void) sett2_imageSampler_totalMbRandom(ZorvProtoHandle kph,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalMbRandom + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_totalQmc(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalQmc + minSamples).parse();
}
ZORVCEXPORT(void) sett0_imageSampler_totalQmcAdaptive(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalQmcAdaptive).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_totalQmcAdaptive(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalQmcAdaptive + minSamples).parse();
}
ZORVCEXPORT(void) sett2_imageSampler_totalQmcAdaptive(ZorvProtoHandle kph,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalQmcAdaptive + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) sett3_imageSampler_totalQmcAdaptive(ZorvProtoHandle kph,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalQmcAdaptive + minSamples + maxSamples + stdDeviation).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_totalRandom(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalRandom + minSamples).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_totalRotUniform(ZorvProtoHandle kph,int gridSide){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalRotUniform + gridSide).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_totalUniform(ZorvProtoHandle kph,int gridSide){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalUniform + gridSide).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_uniform(ZorvProtoHandle kph,int gridSide){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_uniform + gridSide).parse();
}
ZORVCEXPORT(void) sett1_imageSamplerMultiPass(ZorvProtoHandle kph,bool multiPass){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSamplerMultiPass + multiPass).parse();
}
ZORVCEXPORT(void) sett1_instanceOctreeWeight(ZorvProtoHandle kph,double weight){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_instanceOctreeWeight + weight).parse();
}
ZORVCEXPORT(void) sett1_instanceRecurse(ZorvProtoHandle kph,int depth){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_instanceRecurse + depth).parse();
}
ZORVCEXPORT(void) sett1_lightRaysShadowCheck(ZorvProtoHandle kph,bool shadowCheck){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_lightRaysShadowCheck + shadowCheck).parse();
}
ZORVCEXPORT(void) sett1u_logFile(ZorvProtoHandle kph,const char16_t* logFile){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_logFile + logFile).parse();
}
ZORVCEXPORT(void) sett1_logFile(ZorvProtoHandle kph,const char* logFile){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_logFile + logFile).parse();
}
ZORVCEXPORT(void) sett2u_logFile(ZorvProtoHandle kph,const char16_t* logFile,bool logTime){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_logFile + logFile + logTime).parse();
}
ZORVCEXPORT(void) sett2_logFile(ZorvProtoHandle kph,const char* logFile,bool logTime){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_logFile + logFile + logTime).parse();
}
ZORVCEXPORT(void) sett3u_logFile(ZorvProtoHandle kph,const char16_t* logFile,bool logTime,bool logAppend){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_logFile + logFile + logTime + logAppend).parse();
}
ZORVCEXPORT(void) sett3_logFile(ZorvProtoHandle kph,const char* logFile,bool logTime,bool logAppend){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_logFile + logFile + logTime + logAppend).parse();
}
ZORVCEXPORT(void) sett1_maxRayColor(ZorvProtoHandle kph,const Vector& max_ray_col){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_maxRayColor + max_ray_col).parse();
}
ZORVCEXPORT(void) sett2_mipMap(ZorvProtoHandle kph,double mipMapLevelShift,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_mipMap + mipMapLevelShift + maxSamples).parse();
}
ZORVCEXPORT(void) sett1_miscBufOrder(ZorvProtoHandle kph,int order){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_miscBufOrder + order).parse();
}
ZORVCEXPORT(void) sett0_outputFormat_bmp(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) sett1_outputFormat_bmp(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) sett0_outputFormat_exr(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) sett0_outputFormat_hdr(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) sett0_outputFormat_jpg(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) sett1_outputFormat_jpg(ZorvProtoHandle kph,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) sett0_outputFormat_png(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) sett1_outputFormat_png(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) sett0_outputFormat_tga(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) sett1_outputFormat_tga(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) sett0_outputFormat_tif(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) sett1_outputFormat_tif(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputFormat + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) sett0_outputTo(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo).parse();
}
ZORVCEXPORT(void) sett1u_outputTo(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name).parse();
}
ZORVCEXPORT(void) sett1_outputTo(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name).parse();
}
ZORVCEXPORT(void) sett1u_outputTo_bmp(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) sett1_outputTo_bmp(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) sett2u_outputTo_bmp(ZorvProtoHandle kph,const char16_t* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) sett2_outputTo_bmp(ZorvProtoHandle kph,const char* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) sett1u_outputTo_exr(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) sett1_outputTo_exr(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) sett1u_outputTo_hdr(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) sett1_outputTo_hdr(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) sett1u_outputTo_jpg(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) sett1_outputTo_jpg(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) sett2u_outputTo_jpg(ZorvProtoHandle kph,const char16_t* name,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) sett2_outputTo_jpg(ZorvProtoHandle kph,const char* name,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) sett1u_outputTo_png(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) sett1_outputTo_png(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) sett2u_outputTo_png(ZorvProtoHandle kph,const char16_t* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) sett2_outputTo_png(ZorvProtoHandle kph,const char* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) sett1u_outputTo_tga(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) sett1_outputTo_tga(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) sett2u_outputTo_tga(ZorvProtoHandle kph,const char16_t* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) sett2_outputTo_tga(ZorvProtoHandle kph,const char* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) sett1u_outputTo_tif(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) sett1_outputTo_tif(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) sett2u_outputTo_tif(ZorvProtoHandle kph,const char16_t* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) sett2_outputTo_tif(ZorvProtoHandle kph,const char* name,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outputTo + name + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) sett1_outsideSize(ZorvProtoHandle kph,double threshold){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outsideSize + threshold).parse();
}
ZORVCEXPORT(void) sett1_pixelBufOrder(ZorvProtoHandle kph,int order){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelBufOrder + order).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_box(ZorvProtoHandle kph,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_box + size).parse();
}
ZORVCEXPORT(void) sett0_pixelFilter_catmull(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_catmull).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_cone(ZorvProtoHandle kph,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_cone + size).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_cubic(ZorvProtoHandle kph,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_cubic + size).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_lanczos(ZorvProtoHandle kph,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_lanczos + size).parse();
}
ZORVCEXPORT(void) sett0_pixelFilter_mitchell(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_mitchell).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_quadric(ZorvProtoHandle kph,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_quadric + size).parse();
}
ZORVCEXPORT(void) sett0_pixelFilter_spline(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_spline).parse();
}
ZORVCEXPORT(void) sett1_pixelOrder_flood(ZorvProtoHandle kph,const BitmapSymbol& steering){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_flood + steering).parse();
}
ZORVCEXPORT(void) sett2_pixelOrder_flood(ZorvProtoHandle kph,const BitmapSymbol& steering,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_flood + steering + flags).parse();
}
ZORVCEXPORT(void) sett3_pixelOrder_flood(ZorvProtoHandle kph,const BitmapSymbol& steering,int flags,double jitter){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_flood + steering + flags + jitter).parse();
}
ZORVCEXPORT(void) sett0_pixelOrder_frost(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_frost).parse();
}
ZORVCEXPORT(void) sett0_pixelOrder_progressive(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_progressive).parse();
}
ZORVCEXPORT(void) sett0_pixelOrder_random(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_random).parse();
}
ZORVCEXPORT(void) sett1_pixelOrder_random(ZorvProtoHandle kph,double randomRange){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_random + randomRange).parse();
}
ZORVCEXPORT(void) sett0_pixelOrder_ripples(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_ripples).parse();
}
ZORVCEXPORT(void) sett1_pixelOrder_ripples(ZorvProtoHandle kph,const Vector& position){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_ripples + position).parse();
}
ZORVCEXPORT(void) sett0_pixelOrder_scanLine(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_scanLine).parse();
}
ZORVCEXPORT(void) sett0_pixelOrder_scanRow(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_scanRow).parse();
}
ZORVCEXPORT(void) sett0_pixelOrder_worm(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_worm).parse();
}
ZORVCEXPORT(void) sett1_previewSize(ZorvProtoHandle kph,const Vector& maxSize){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_previewSize + maxSize).parse();
}
ZORVCEXPORT(void) sett0_rayDiff(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_rayDiff).parse();
}
ZORVCEXPORT(void) sett1_recurse(ZorvProtoHandle kph,int depth){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_recurse + depth).parse();
}
ZORVCEXPORT(void) sett1u_renderInfo(ZorvProtoHandle kph,const char16_t* text){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderInfo + text).parse();
}
ZORVCEXPORT(void) sett1_renderInfo(ZorvProtoHandle kph,const char* text){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderInfo + text).parse();
}
ZORVCEXPORT(void) sett2_renderInfoSize(ZorvProtoHandle kph,double renderInfoPercent,int renderInfoBorder){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderInfoSize + renderInfoPercent + renderInfoBorder).parse();
}
ZORVCEXPORT(void) sett0_renderMode_mlt(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderMode + Enums::renderModes_mlt).parse();
}
ZORVCEXPORT(void) sett1_renderMode_mlt(ZorvProtoHandle kph,size_t mltSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderMode + Enums::renderModes_mlt + mltSamples).parse();
}
ZORVCEXPORT(void) sett2_renderMode_mlt(ZorvProtoHandle kph,size_t mltSamples,int mltStats){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderMode + Enums::renderModes_mlt + mltSamples + mltStats).parse();
}
ZORVCEXPORT(void) sett0_renderMode_raytrace(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderMode + Enums::renderModes_raytrace).parse();
}
ZORVCEXPORT(void) sett1_semaphoreFileTryDelete(ZorvProtoHandle kph,bool tryDelete){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_semaphoreFileTryDelete + tryDelete).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_flood(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_flood + splitsperthread).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_frost(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_frost + splitsperthread).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_progressive(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_progressive + splitsperthread).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_random(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_random + splitsperthread).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_ripples(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_ripples + splitsperthread).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_scanLine(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_scanLine + splitsperthread).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_scanRow(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_scanRow + splitsperthread).parse();
}
ZORVCEXPORT(void) sett1_splitScreen_auto_worm(ZorvProtoHandle kph,int splitsperthread){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_auto + Enums::pixelServer_worm + splitsperthread).parse();
}
ZORVCEXPORT(void) sett0_splitScreen_betterAuto(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_betterAuto).parse();
}
ZORVCEXPORT(void) sett0_splitScreen_none(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_none).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_flood(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_flood + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_frost(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_frost + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_progressive(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_progressive + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_random(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_random + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_ripples(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_ripples + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_scanLine(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_scanLine + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_scanRow(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_scanRow + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_parts_worm(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_parts + Enums::pixelServer_worm + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_flood(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_flood + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_frost(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_frost + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_progressive(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_progressive + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_random(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_random + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_ripples(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_ripples + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_scanLine(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_scanLine + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_scanRow(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_scanRow + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett2_splitScreen_size_worm(ZorvProtoHandle kph,int sizx,int sizy){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_splitScreen + Enums::screenSplit_size + Enums::pixelServer_worm + sizx + sizy).parse();
}
ZORVCEXPORT(void) sett4_sssErr(ZorvProtoHandle kph,double maxSolidAngle,double realCutOff,double virtualCutOff,double spacingMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_sssErr + maxSolidAngle + realCutOff + virtualCutOff + spacingMultiplier).parse();
}
ZORVCEXPORT(void) sett2_sssOct(ZorvProtoHandle kph,int sss_samples_per_leaf,int sss_max_rec_level){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_sssOct + sss_samples_per_leaf + sss_max_rec_level).parse();
}
ZORVCEXPORT(void) sett1_subframeRecomputeFlags(ZorvProtoHandle kph,int bitFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_subframeRecomputeFlags + bitFlags).parse();
}
ZORVCEXPORT(void) sett2_subframeRecomputeFlags(ZorvProtoHandle kph,int bitFlags,int mask){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_subframeRecomputeFlags + bitFlags + mask).parse();
}
ZORVCEXPORT(void) sett1_threadMinSplit(ZorvProtoHandle kph,int minSplit){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_threadMinSplit + minSplit).parse();
}
ZORVCEXPORT(void) sett1_toneMapping_edge(ZorvProtoHandle kph,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_edge + toneMapper).parse();
}
ZORVCEXPORT(void) sett1_toneMapping_ray(ZorvProtoHandle kph,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_ray + toneMapper).parse();
}
ZORVCEXPORT(void) sett4_toneMapping_z_inverse(ZorvProtoHandle kph,double nearDepth,double farDepth,double startValue,double endValue){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_z + Enums::ztoneMapper_inverse + nearDepth + farDepth + startValue + endValue).parse();
}
ZORVCEXPORT(void) sett4_toneMapping_z_linear(ZorvProtoHandle kph,double nearDepth,double farDepth,double startValue,double endValue){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_z + Enums::ztoneMapper_linear + nearDepth + farDepth + startValue + endValue).parse();
}
ZORVCEXPORT(void) sett4_toneMapping_z_log(ZorvProtoHandle kph,double nearDepth,double farDepth,double startValue,double endValue){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_z + Enums::ztoneMapper_log + nearDepth + farDepth + startValue + endValue).parse();
}
ZORVCEXPORT(void) sett3_underSample(ZorvProtoHandle kph,int undersampleLevel,double threshold,bool edge){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_underSample + undersampleLevel + threshold + edge).parse();
}
ZORVCEXPORT(void) sett1_undersamplePrerender(ZorvProtoHandle kph,bool prerender){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_undersamplePrerender + prerender).parse();
}
ZORVCEXPORT(void) sett1_vrPrerender(ZorvProtoHandle kph,int prerender){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_vrPrerender + prerender).parse();
}
ZORVCEXPORT(void) shaderNode2_background_color(ZorvProtoHandle kph,Symbol& s1,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_color + color).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode1_background_directionsMap(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_directionsMap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_background_fishEyeMap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_fishEyeMap + bitmap + axes).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_background_phySky(ZorvProtoHandle kph,Symbol& s1,const Symbol& phySky){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_phySky + phySky).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_background_phySky(ZorvProtoHandle kph,Symbol& s1,const Symbol& phySky,double alphaChannelValue){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_phySky + phySky + alphaChannelValue).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_background_phySky(ZorvProtoHandle kph,Symbol& s1,const Symbol& phySky,double alphaChannelValue,int envFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_phySky + phySky + alphaChannelValue + envFlags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_background_phySkyEnv(ZorvProtoHandle kph,Symbol& s1,const Symbol& phySky){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_phySkyEnv + phySky).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_background_phySkyEnv(ZorvProtoHandle kph,Symbol& s1,const Symbol& phySky,double alphaChannelValue){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_phySkyEnv + phySky + alphaChannelValue).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_background_phySkyEnv(ZorvProtoHandle kph,Symbol& s1,const Symbol& phySky,double alphaChannelValue,int envFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_phySkyEnv + phySky + alphaChannelValue + envFlags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_background_shader(ZorvProtoHandle kph,Symbol& s1,const Symbol& shader){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_shader + shader).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode1_background_sky(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_sky).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_background_sky(ZorvProtoHandle kph,Symbol& s1,const Vector& zenithDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_sky + zenithDirection).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode5_background_sky(ZorvProtoHandle kph,Symbol& s1,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_sky + zenithDirection + horizon + zenith + nadir).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode6_background_sky(ZorvProtoHandle kph,Symbol& s1,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_sky + zenithDirection + horizon + zenith + nadir + horizonNadir).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode8_background_sky(ZorvProtoHandle kph,Symbol& s1,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir,double skyGamma,double groundGamma){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_sky + zenithDirection + horizon + zenith + nadir + horizonNadir + skyGamma + groundGamma).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_background_sphereMap(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,const Axes& axes){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_background + Enums::background_sphereMap + bitmap + axes).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_chain(ZorvProtoHandle kph,Symbol& s1,const VarLenSymbol& shaders){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_chain + shaders).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_colorFilter(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_colorFilter + node + color).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode1_dummy(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_dummy).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_environment_colorFade(ZorvProtoHandle kph,Symbol& s1,const Vector& exponentialFilter){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_environment + Enums::environment_colorFade + exponentialFilter).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_environment_phySky(ZorvProtoHandle kph,Symbol& s1,const Symbol& phySky,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_environment + Enums::environment_phySky + phySky + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_environment_shader(ZorvProtoHandle kph,Symbol& s1,const Symbol& shader){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_environment + Enums::environment_shader + shader).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_extractAlpha(ZorvProtoHandle kph,Symbol& s1,const Symbol& node){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_extractAlpha + node).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_extractAlpha(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,double rangeStart,double rangeStop){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_extractAlpha + node + rangeStart + rangeStop).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode5_extractAlpha(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,double rangeStart,double rangeStop,double alphaDefault){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_extractAlpha + node + rangeStart + rangeStop + alphaDefault).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_fromMeshTag(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& m,size_t polygonTag){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_fromMeshTag + m + polygonTag).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3u_fromMeshTagName(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& m,const char16_t* polygonTagName){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_fromMeshTagName + m + polygonTagName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_fromMeshTagName(ZorvProtoHandle kph,Symbol& s1,const MeshSymbol& m,const char* polygonTagName){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_fromMeshTagName + m + polygonTagName).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_giDesaturate(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,double desaturate){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_giDesaturate + node + desaturate).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_giDesaturate(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,double desaturate,double multiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_giDesaturate + node + desaturate + multiplier).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode5_giDesaturate(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,double desaturate,double multiplier,double dynamicRangeLimit){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_giDesaturate + node + desaturate + multiplier + dynamicRangeLimit).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_lowLevel(ZorvProtoHandle kph,Symbol& s1,Symbol& objectName){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_lowLevel + objectName).parse();
 s1.registerSymbol();
 objectName.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_mix(ZorvProtoHandle kph,Symbol& s1,const VarLenSymbol& shaders){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_mix + shaders).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_mix(ZorvProtoHandle kph,Symbol& s1,const VarLenSymbol& shaders,const VarLenVector& weights){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_mix + shaders + weights).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_add(ZorvProtoHandle kph,Symbol& s1,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_add + color).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_autoExp(ZorvProtoHandle kph,Symbol& s1,double blend){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_autoExp + blend).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_postProcess_bitmapOverlay(ZorvProtoHandle kph,Symbol& s1,int x,int y,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_bitmapOverlay + x + y + bitmap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode5_postProcess_ca(ZorvProtoHandle kph,Symbol& s1,double strength,double pixel_aspect,double aberationGamma,int samples){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_ca + strength + pixel_aspect + aberationGamma + samples).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_desaturate(ZorvProtoHandle kph,Symbol& s1,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_desaturate + value).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode5_postProcess_dof(ZorvProtoHandle kph,Symbol& s1,double distance,double depth,int maxsize,const BitmapSymbol& irisImage){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_dof + distance + depth + maxsize + irisImage).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_erode(ZorvProtoHandle kph,Symbol& s1,int strength){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_erode + strength).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_erodeAlpha(ZorvProtoHandle kph,Symbol& s1,double level,int steps){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_erodeAlpha + level + steps).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_filter(ZorvProtoHandle kph,Symbol& s1,const VarLenDouble& mask){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_filter + mask).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_gamma(ZorvProtoHandle kph,Symbol& s1,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_gamma + value).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_gBlur(ZorvProtoHandle kph,Symbol& s1,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_gBlur + size).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_gBlur(ZorvProtoHandle kph,Symbol& s1,double size,double blend){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_gBlur + size + blend).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_postProcess_gBlur(ZorvProtoHandle kph,Symbol& s1,double size,double blend,double cutOff){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_gBlur + size + blend + cutOff).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_postProcess_glow(ZorvProtoHandle kph,Symbol& s1,double strength,double size,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_glow + strength + size + bitmap).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_histogramFix(ZorvProtoHandle kph,Symbol& s1,double low,double high){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_histogramFix + low + high).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_mult(ZorvProtoHandle kph,Symbol& s1,const Vector& filter){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_mult + filter).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage_bmp(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage_bmp(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3u_postProcess_saveImage_bmp(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_saveImage_bmp(ZorvProtoHandle kph,Symbol& s1,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage_exr(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_exr).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage_exr(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_exr).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage_hdr(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_hdr).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage_hdr(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_hdr).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage_jpg(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage_jpg(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3u_postProcess_saveImage_jpg(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg + quality).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_saveImage_jpg(ZorvProtoHandle kph,Symbol& s1,const char* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg + quality).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage_png(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage_png(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3u_postProcess_saveImage_png(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_saveImage_png(ZorvProtoHandle kph,Symbol& s1,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage_tga(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage_tga(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3u_postProcess_saveImage_tga(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_saveImage_tga(ZorvProtoHandle kph,Symbol& s1,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveImage_tif(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveImage_tif(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3u_postProcess_saveImage_tif(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_saveImage_tif(ZorvProtoHandle kph,Symbol& s1,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveNormal(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveNormal + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveNormal(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveNormal + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2u_postProcess_saveZ(ZorvProtoHandle kph,Symbol& s1,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveZ + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_saveZ(ZorvProtoHandle kph,Symbol& s1,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_saveZ + filename).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_setDirectionsMapFormat(ZorvProtoHandle kph,Symbol& s1,bool compress){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_setDirectionsMapFormat + compress).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_setDirectionsMapFormat(ZorvProtoHandle kph,Symbol& s1,bool compress,bool checkFirst){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_setDirectionsMapFormat + compress + checkFirst).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_shader(ZorvProtoHandle kph,Symbol& s1,const Symbol& shader){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_shader + shader).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_postProcess_stereogram(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,int patternPositon){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_stereogram + bitmap + patternPositon).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode4_postProcess_stereogram(ZorvProtoHandle kph,Symbol& s1,const BitmapSymbol& bitmap,int patternPositon,int randomSeed){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_stereogram + bitmap + patternPositon + randomSeed).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_postProcess_trimAlpha(ZorvProtoHandle kph,Symbol& s1,int steps){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_trimAlpha + steps).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_desaturate(ZorvProtoHandle kph,Symbol& s1,double amount){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_desaturate + amount).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_exponential(ZorvProtoHandle kph,Symbol& s1,double parameter){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_exponential + parameter).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_toneMap_exponential(ZorvProtoHandle kph,Symbol& s1,double parameter,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_exponential + parameter + exposure).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_gamma(ZorvProtoHandle kph,Symbol& s1,double parameter){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_gamma + parameter).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_toneMap_gamma(ZorvProtoHandle kph,Symbol& s1,double parameter,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_gamma + parameter + exposure).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_toneMap_gammaAlpha(ZorvProtoHandle kph,Symbol& s1,double RGB_gamma,double A_gamma){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_gammaAlpha + RGB_gamma + A_gamma).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_limitDr(ZorvProtoHandle kph,Symbol& s1,double limit){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_limitDr + limit).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode1_toneMap_linear(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_linear).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_reverse(ZorvProtoHandle kph,Symbol& s1,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_reverse + toneMapper).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_vExponential(ZorvProtoHandle kph,Symbol& s1,double parameter){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_vExponential + parameter).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_toneMap_vExponential(ZorvProtoHandle kph,Symbol& s1,double parameter,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_vExponential + parameter + exposure).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_vGamma(ZorvProtoHandle kph,Symbol& s1,double parameter){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_vGamma + parameter).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_toneMap_vGamma(ZorvProtoHandle kph,Symbol& s1,double parameter,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_vGamma + parameter + exposure).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_toneMap_vGammaAlpha(ZorvProtoHandle kph,Symbol& s1,double RGB_gamma,double A_gamma){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_vGammaAlpha + RGB_gamma + A_gamma).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode2_toneMap_vLimitDr(ZorvProtoHandle kph,Symbol& s1,double limit){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_vLimitDr + limit).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_toneMapFilter(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,const Symbol& filter){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMapFilter + node + filter).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_twoSided(ZorvProtoHandle kph,Symbol& s1,const Symbol& front,const Symbol& back){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_twoSided + front + back).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode3_visibilityFlags(ZorvProtoHandle kph,Symbol& s1,const Symbol& node,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_visibilityFlags + node + flags).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shaderNode1_wire(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_wire).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shadowMap3(ZorvProtoHandle kph,Symbol& s1,const Vector& point,const Vector& size){
 (((Protos*)kph)->buffer() + ZorvCmd(shadowMap) + s1 + point + size).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) shape3_and2(ZorvProtoHandle kph,Symbol& name,const Symbol& shapeA,const Symbol& shapeB){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_and2 + shapeA + shapeB).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape4_circle(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& direction,double radius){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_circle + position + direction + radius).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape3_clipMap(ZorvProtoHandle kph,Symbol& name,const Symbol& shape,const Symbol& clipTexture){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_clipMap + shape + clipTexture).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape5_cone(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori,double r1,double r2,double len){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_cone + ori + r1 + r2 + len).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dIntTriangle(ZorvProtoHandle kph,Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dIntTriangle + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dIntTriangleSs(ZorvProtoHandle kph,Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dIntTriangleSs + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape2u_distanceField(ZorvProtoHandle kph,Symbol& name,const char16_t* expression){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_distanceField + expression).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape2_distanceField(ZorvProtoHandle kph,Symbol& name,const char* expression){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_distanceField + expression).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape3_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& displaceMap){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + displaceMap).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape8_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + displaceMap + c0 + c1 + c2 + c3 + t0).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape9_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + displaceMap + c0 + c1 + c2 + c3 + t0 + t1).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + displaceMap + c0 + c1 + c2 + c3 + t0 + t1 + t2 + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dTriangle(ZorvProtoHandle kph,Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dTriangle + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dTriangleSs(ZorvProtoHandle kph,Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dTriangleSs + lower0 + lower1 + lower2 + upper0 + upper1 + upper2 + displaceMap + uv0 + uv1 + uv2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape6_elipCone(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori,double rx,double ry,double rz,double l){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_elipCone + ori + rx + ry + rz + l).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape6_elipParaboloid(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori,double rx,double ry,double rz,double l){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_elipParaboloid + ori + rx + ry + rz + l).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape6_elipTube(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori,double rx,double ry,double rz,double l){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_elipTube + ori + rx + ry + rz + l).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape2_ellipsoid(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_ellipsoid + ori).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape10_fibers(ZorvProtoHandle kph,Symbol& name,const Symbol& fiberPack,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& lower3,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Vector& upper3){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_fibers + fiberPack + lower0 + lower1 + lower2 + lower3 + upper0 + upper1 + upper2 + upper3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape8_intTriangle(ZorvProtoHandle kph,Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_intTriangle + vertex0 + vertex1 + vertex2 + uvIndex + normal0 + normal1 + normal2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape8_intTriangleSs(ZorvProtoHandle kph,Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_intTriangleSs + vertex0 + vertex1 + vertex2 + uvIndex + normal0 + normal1 + normal2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape2u_isoSurface(ZorvProtoHandle kph,Symbol& name,const char16_t* expression){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_isoSurface + expression).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape2_isoSurface(ZorvProtoHandle kph,Symbol& name,const char* expression){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_isoSurface + expression).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape10_mandelBulb(ZorvProtoHandle kph,Symbol& name,const CoordSys& axes,int iterations,double escape_radius,double exponent,int max_ray_iterations,double error,double maxstep,double minstep,double steppower){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_mandelBulb + axes + iterations + escape_radius + exponent + max_ray_iterations + error + maxstep + minstep + steppower).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape1_or2(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_or2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape5_paraboloid(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori,double r1,double r2,double len){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_paraboloid + ori + r1 + r2 + len).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape2_polygon(ZorvProtoHandle kph,Symbol& name,const VarLenVector& points){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_polygon + points).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape6_qJulia(ZorvProtoHandle kph,Symbol& name,const CoordSys& axes,const Vector& axisw,int iterations,double escape_radius,const Vector& c){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_qJulia + axes + axisw + iterations + escape_radius + c).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape4_rectangle(ZorvProtoHandle kph,Symbol& name,const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_rectangle + cornerPosition + deltaX + deltaY).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape5_rectangle(ZorvProtoHandle kph,Symbol& name,const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY,size_t uvIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_rectangle + cornerPosition + deltaX + deltaY + uvIndex).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape3_sphere(ZorvProtoHandle kph,Symbol& name,const Vector& center,double radius){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_sphere + center + radius).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape3_sub2(ZorvProtoHandle kph,Symbol& name,const Symbol& shape,const Symbol& subtractedShape){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_sub2 + shape + subtractedShape).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape1_testShape(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_testShape).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape4_triangle(ZorvProtoHandle kph,Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_triangle + vertex0 + vertex1 + vertex2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape4_triangleSs(ZorvProtoHandle kph,Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_triangleSs + vertex0 + vertex1 + vertex2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape4_tube(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori,double r,double len){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_tube + ori + r + len).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape4_uvTriangle(ZorvProtoHandle kph,Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_uvTriangle + vertex0 + vertex1 + vertex2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape5_uvTriangle(ZorvProtoHandle kph,Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_uvTriangle + vertex0 + vertex1 + vertex2 + uvIndex).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape5_uvTriangleSs(ZorvProtoHandle kph,Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_uvTriangleSs + vertex0 + vertex1 + vertex2 + uvIndex).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape3_wall(ZorvProtoHandle kph,Symbol& name,const Vector& point,const Vector& normal){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_wall + point + normal).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shapeAdd3(ZorvProtoHandle kph,const Symbol& shape,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(shapeAdd) + shape + surface + blend).parse();
}
ZORVCEXPORT(void) shapeSelection1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(shapeSelection) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shapeSelectionOp2_add(ZorvProtoHandle kph,const Symbol& shapeSelection,const Symbol& shape){
 (((Protos*)kph)->buffer() + ZorvCmd(shapeSelectionOp) + shapeSelection + Enums::shapeSelectionOps_add + shape).parse();
}
ZORVCEXPORT(void) shOb2u_ies(ZorvProtoHandle kph,Symbol& name,const char16_t* iesFileName){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_ies + iesFileName).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb2_ies(ZorvProtoHandle kph,Symbol& name,const char* iesFileName){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_ies + iesFileName).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb1_physky(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb2_physky(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky + sunDirection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb3_physky(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky + sunDirection + turbidity).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb4_physky(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky + sunDirection + turbidity + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb5_physky(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky + sunDirection + turbidity + exposure + orientation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb6_physky(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,double sunIntensityMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky + sunDirection + turbidity + exposure + orientation + sunIntensityMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb7_physky(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,double sunIntensityMultiplier,double sunSolidAngleMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky + sunDirection + turbidity + exposure + orientation + sunIntensityMultiplier + sunSolidAngleMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb1_physky0(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky0).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb2_physky0(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky0 + sunDirection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb3_physky0(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,const Vector& sunColor){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky0 + sunDirection + sunColor).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb4_physky0(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,const Vector& sunColor,const Axes& orientation){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky0 + sunDirection + sunColor + orientation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb5_physky0(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,const Vector& sunColor,const Axes& orientation,double sunIntensityMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky0 + sunDirection + sunColor + orientation + sunIntensityMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb6_physky0(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,const Vector& sunColor,const Axes& orientation,double sunIntensityMultiplier,double sunSolidAngleMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky0 + sunDirection + sunColor + orientation + sunIntensityMultiplier + sunSolidAngleMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb1_physky2(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb2_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb3_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection + turbidity).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb4_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection + turbidity + exposure).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb5_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection + turbidity + exposure + orientation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb6_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection + turbidity + exposure + orientation + groundAlbedo).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb7_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo,double sunIntensityMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection + turbidity + exposure + orientation + groundAlbedo + sunIntensityMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb8_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo,double sunIntensityMultiplier,double sunSolidAngleMultiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection + turbidity + exposure + orientation + groundAlbedo + sunIntensityMultiplier + sunSolidAngleMultiplier).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb10_physky2(ZorvProtoHandle kph,Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo,double sunIntensityMultiplier,double sunSolidAngleMultiplier,double sunDawnDuskAboveAngle,double sunDawnDuskUnderAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_physky2 + sunDirection + turbidity + exposure + orientation + groundAlbedo + sunIntensityMultiplier + sunSolidAngleMultiplier + sunDawnDuskAboveAngle + sunDawnDuskUnderAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shOb2_water(ZorvProtoHandle kph,Symbol& name,const Vector& size){
 (((Protos*)kph)->buffer() + ZorvCmd(shOb) + name + Enums::miscSharedObjects_water + size).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shObOp2_flags(ZorvProtoHandle kph,const Symbol& object,int objectFlags){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_flags + objectFlags).parse();
}
ZORVCEXPORT(void) shObOp2_waterDisturb(ZorvProtoHandle kph,const Symbol& object,const BitmapSymbol& disturbMap){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_waterDisturb + disturbMap).parse();
}
ZORVCEXPORT(void) shObOp3_waterDisturb(ZorvProtoHandle kph,const Symbol& object,const BitmapSymbol& disturbMap,double multiplier){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_waterDisturb + disturbMap + multiplier).parse();
}
ZORVCEXPORT(void) shObOp2_waterIterate(ZorvProtoHandle kph,const Symbol& object,const BitmapSymbol& heightMap){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_waterIterate + heightMap).parse();
}
ZORVCEXPORT(void) shObOp3_waterIterate(ZorvProtoHandle kph,const Symbol& object,const BitmapSymbol& heightMap,double iterateStepFraction){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_waterIterate + heightMap + iterateStepFraction).parse();
}
ZORVCEXPORT(void) shObOp4_waterIterate(ZorvProtoHandle kph,const Symbol& object,const BitmapSymbol& heightMap,double iterateStepFraction,double attentuation){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_waterIterate + heightMap + iterateStepFraction + attentuation).parse();
}
ZORVCEXPORT(void) shObOp1_waterSetBounds(ZorvProtoHandle kph,const Symbol& object){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_waterSetBounds).parse();
}
ZORVCEXPORT(void) shObOp2_waterSetBounds(ZorvProtoHandle kph,const Symbol& object,const BitmapSymbol& boundsMap){
 (((Protos*)kph)->buffer() + ZorvCmd(shObOp) + object + Enums::miscSharedObjectOpetarions_waterSetBounds + boundsMap).parse();
}
ZORVCEXPORT(void) showInfo0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo)).parse();
}
ZORVCEXPORT(void) showInfo0_all(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_all).parse();
}
ZORVCEXPORT(void) showInfo0_anim(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_anim).parse();
}
ZORVCEXPORT(void) showInfo0_bitmaps(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_bitmaps).parse();
}
ZORVCEXPORT(void) showInfo0_bitmapsExt(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_bitmapsExt).parse();
}
ZORVCEXPORT(void) showInfo0_fg(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_fg).parse();
}
ZORVCEXPORT(void) showInfo0_fiberPacks(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_fiberPacks).parse();
}
ZORVCEXPORT(void) showInfo0_pm(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_pm).parse();
}
ZORVCEXPORT(void) showInfo0_scene(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_scene).parse();
}
ZORVCEXPORT(void) showInfo0_shared(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_shared).parse();
}
ZORVCEXPORT(void) showInfo0_symbols(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_symbols).parse();
}
ZORVCEXPORT(void) showInfo0_vertexMaps(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_vertexMaps).parse();
}
ZORVCEXPORT(void) showInfo0_views(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(showInfo) + Enums::infos_views).parse();
}
ZORVCEXPORT(void) stop0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(stop)).parse();
}
ZORVCEXPORT(void) string1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(string) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) string2u(ZorvProtoHandle kph,Symbol& name,const char16_t* value){
 (((Protos*)kph)->buffer() + ZorvCmd(string) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) string2(ZorvProtoHandle kph,Symbol& name,const char* value){
 (((Protos*)kph)->buffer() + ZorvCmd(string) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) stringId1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(stringId) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + color + occlusionColor + maxDistance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + color + occlusionColor + maxDistance + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface6_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + color + occlusionColor + maxDistance + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface7_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + color + occlusionColor + maxDistance + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_black(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_black).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,double blur,bool accurateReflection){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + surface + blur + accurateReflection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,double blur,bool accurateReflection,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + surface + blur + accurateReflection + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface6_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,double blur,bool accurateReflection,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + surface + blur + accurateReflection + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface7_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,double blur,bool accurateReflection,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + surface + blur + accurateReflection + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_btHybrid(ZorvProtoHandle kph,Symbol& name,const Symbol& coat,const Symbol& top,const Symbol& layer){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_btHybrid + coat + top + layer).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_bump(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,const Symbol& bump,double strength){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_bump + surface + bump + strength).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface11_cell(ZorvProtoHandle kph,Symbol& name,const Vector& upc,double upt,const Vector& midc,double lowt,const Vector& lowc,const Vector& shadc,double shadt,const Vector& bordc,double bordt,double hight){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_cell + upc + upt + midc + lowt + lowc + shadc + shadt + bordc + bordt + hight).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_color(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_color + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_cosColor(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_cosColor + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_cShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_cShaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_default(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_default).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_diffuse(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_diffuse + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_diffuse(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int giModel){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_diffuse + color + giModel).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_dispGlass2(ZorvProtoHandle kph,Symbol& name,double ior,double dispersion,int samples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dispGlass2 + ior + dispersion + samples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_dist(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dist).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_dist2(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dist2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_dist3(ZorvProtoHandle kph,Symbol& name,double scale,double offset){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dist3 + scale + offset).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_dReflect(ZorvProtoHandle kph,Symbol& name,double exponent){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dReflect + exponent).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_dSide(ZorvProtoHandle kph,Symbol& name,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dSide + surface).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_energetic(ZorvProtoHandle kph,Symbol& name,const Symbol& emitted,const Symbol& reflectance,double intensity){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_energetic + emitted + reflectance + intensity).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_envMap(ZorvProtoHandle kph,Symbol& name,const Axes& ori,const BitmapSymbol& image){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_envMap + ori + image).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_fHybrid(ZorvProtoHandle kph,Symbol& name,double ior,const VarLenSymbol& surfaces,const VarLenDouble& weights){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_fHybrid + ior + surfaces + weights).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_filter(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,const Symbol& filterColor){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filter + surface + filterColor).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_filter(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,const Symbol& filterColor,bool alpha){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filter + surface + filterColor + alpha).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_filter(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,const Symbol& filterColor,bool alpha,bool pmMode){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filter + surface + filterColor + alpha + pmMode).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_filterMetalic(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filterMetalic + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_fresnel(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,double dc,double amp,double pow){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_fresnel + surface + dc + amp + pow).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_fromShader(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_fromShader + shaderNode).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface8_gisst(ZorvProtoHandle kph,Symbol& name,const Vector& s,const Vector& a,double n,int smp,int pht,double pmr,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gisst + s + a + n + smp + pht + pmr + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_glass2(ZorvProtoHandle kph,Symbol& name,double ior){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_glass2 + ior).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_glassTransparent2(ZorvProtoHandle kph,Symbol& name,double ior,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_glassTransparent2 + ior + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_glassTransparentText2(ZorvProtoHandle kph,Symbol& name,double n,double f,const Symbol& absorption,double spd){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_glassTransparentText2 + n + f + absorption + spd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_hybrid(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& surfaces,const VarLenDouble& weights){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_hybrid + surfaces + weights).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_hybridRgb(ZorvProtoHandle kph,Symbol& name,const Symbol& surfaceRed,const Symbol& surfaceGreen,const Symbol& surfaceBlue,const Symbol& mask){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_hybridRgb + surfaceRed + surfaceGreen + surfaceBlue + mask).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface8_ids(ZorvProtoHandle kph,Symbol& name,const Symbol& surface,const Vector& surface_id,const Vector& object_id,int buffers_flags,int edge_flags,int alpha_mode,double alpha_value){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ids + surface + surface_id + object_id + buffers_flags + edge_flags + alpha_mode + alpha_value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_light(ZorvProtoHandle kph,Symbol& name,const Symbol& emission){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_light + emission).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_light(ZorvProtoHandle kph,Symbol& name,const Symbol& emission,bool doubleSided){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_light + emission + doubleSided).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_metalic(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_metalic).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_mltHybrid(ZorvProtoHandle kph,Symbol& name,int count){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_mltHybrid + count).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_noCC(ZorvProtoHandle kph,Symbol& name,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_noCC + surface).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_normal(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_normal).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_nrgShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,double divisionSize){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_nrgShaded + color + divisionSize).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_nrgTest(ZorvProtoHandle kph,Symbol& name,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_nrgTest + size).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_nrgTest(ZorvProtoHandle kph,Symbol& name,double size,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_nrgTest + size + flags).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_nrgTest(ZorvProtoHandle kph,Symbol& name,double size,int flags,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_nrgTest + size + flags + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_occlusionMap(ZorvProtoHandle kph,Symbol& name,double maxDistance){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_occlusionMap + maxDistance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_occlusionMap(ZorvProtoHandle kph,Symbol& name,double maxDistance,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_occlusionMap + maxDistance + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_occlusionMap(ZorvProtoHandle kph,Symbol& name,double maxDistance,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_occlusionMap + maxDistance + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_occlusionMap(ZorvProtoHandle kph,Symbol& name,double maxDistance,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_occlusionMap + maxDistance + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmBaked(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmBaked + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmDirect(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmDirect + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmPrecached(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmPrecached + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmUnfiltered(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmUnfiltered + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmUnfiltered(ZorvProtoHandle kph,Symbol& name,const Symbol& color,double scale){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmUnfiltered + color + scale).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_qStatDReflect(ZorvProtoHandle kph,Symbol& name,double exponent){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatDReflect + exponent).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_qStatDReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatDReflect + exponent + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_qStatDReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatDReflect + exponent + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_qStatDReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatDReflect + exponent + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_qStatReflect(ZorvProtoHandle kph,Symbol& name,double exponent){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatReflect + exponent).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_qStatReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatReflect + exponent + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_qStatReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatReflect + exponent + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_qStatReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatReflect + exponent + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_reflect(ZorvProtoHandle kph,Symbol& name,double reflectivity){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_reflect + reflectivity).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_reflectMap(ZorvProtoHandle kph,Symbol& name,const Symbol& color,const BitmapSymbol& ramp){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_reflectMap + color + ramp).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_shaded(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shaded + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_shadeMap(ZorvProtoHandle kph,Symbol& name,const Symbol& color,const BitmapSymbol& ramp){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shadeMap + color + ramp).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_shSdEnergetic(ZorvProtoHandle kph,Symbol& name,const Symbol& emitted,const Symbol& reflectance,double intensity){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shSdEnergetic + emitted + reflectance + intensity).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_shSdSmoothEnergetic(ZorvProtoHandle kph,Symbol& name,const Symbol& emitted,const Symbol& reflectance,double intensity){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shSdSmoothEnergetic + emitted + reflectance + intensity).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface6_sss(ZorvProtoHandle kph,Symbol& name,const Vector& s,const Vector& a,double n,const Symbol& color,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_sss + s + a + n + color + surface).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface8_sst(ZorvProtoHandle kph,Symbol& name,const Vector& s,const Vector& a,double n,int smp,int pht,double pmr,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_sst + s + a + n + smp + pht + pmr + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + color + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + color + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + color + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_statReflect(ZorvProtoHandle kph,Symbol& name,double exponent){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statReflect + exponent).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_statReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statReflect + exponent + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_statReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statReflect + exponent + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_statReflect(ZorvProtoHandle kph,Symbol& name,double exponent,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statReflect + exponent + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_sTransparent(ZorvProtoHandle kph,Symbol& name,const Symbol& filter){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_sTransparent + filter).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_transparent(ZorvProtoHandle kph,Symbol& name,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_transparent + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_uvColors(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_uvColors).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_wireNormal(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_wireNormal).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_zeroTransparent2(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_zeroTransparent2).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surfaceOp1_background(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_background).parse();
}
ZORVCEXPORT(void) surfaceOp1_chain(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_chain).parse();
}
ZORVCEXPORT(void) surfaceOp1_colorFilter(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_colorFilter).parse();
}
ZORVCEXPORT(void) surfaceOp1_dummy(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_dummy).parse();
}
ZORVCEXPORT(void) surfaceOp1_environment(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_environment).parse();
}
ZORVCEXPORT(void) surfaceOp1_extractAlpha(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_extractAlpha).parse();
}
ZORVCEXPORT(void) surfaceOp2_fromMeshTag(ZorvProtoHandle kph,const Symbol& surface,int flag){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_fromMeshTag + flag).parse();
}
ZORVCEXPORT(void) surfaceOp1_fromMeshTagName(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_fromMeshTagName).parse();
}
ZORVCEXPORT(void) surfaceOp1_giDesaturate(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_giDesaturate).parse();
}
ZORVCEXPORT(void) surfaceOp1_lowLevel(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_lowLevel).parse();
}
ZORVCEXPORT(void) surfaceOp1_mix(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_mix).parse();
}
ZORVCEXPORT(void) surfaceOp1_postProcess(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_postProcess).parse();
}
ZORVCEXPORT(void) surfaceOp1_toneMap(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_toneMap).parse();
}
ZORVCEXPORT(void) surfaceOp1_toneMapFilter(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_toneMapFilter).parse();
}
ZORVCEXPORT(void) surfaceOp2_twoSided(ZorvProtoHandle kph,const Symbol& surface,int flag){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_twoSided + flag).parse();
}
ZORVCEXPORT(void) surfaceOp1_visibilityFlags(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_visibilityFlags).parse();
}
ZORVCEXPORT(void) surfaceOp1_wire(ZorvProtoHandle kph,const Symbol& surface){
 (((Protos*)kph)->buffer() + ZorvCmd(surfaceOp) + surface + Enums::shaderNodes_wire).parse();
}
ZORVCEXPORT(void) symbolsDelete0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(symbolsDelete)).parse();
}
ZORVCEXPORT(void) tds1u_sceneLoad(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(tds) + Enums::treeds_sceneLoad + filename).parse();
}
ZORVCEXPORT(void) tds1_sceneLoad(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(tds) + Enums::treeds_sceneLoad + filename).parse();
}
ZORVCEXPORT(void) texture3_bitmap(ZorvProtoHandle kph,Symbol& name,const Symbol& mapping,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(texture) + name + Enums::Texture_bitmap + mapping + bitmap).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) texture2_color(ZorvProtoHandle kph,Symbol& name,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(texture) + name + Enums::Texture_color + color).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) texture2_fromShader(ZorvProtoHandle kph,Symbol& name,const Symbol& shaderNode){
 (((Protos*)kph)->buffer() + ZorvCmd(texture) + name + Enums::Texture_fromShader + shaderNode).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) texture3_lodBitmap(ZorvProtoHandle kph,Symbol& name,const Symbol& mapping,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(texture) + name + Enums::Texture_lodBitmap + mapping + bitmap).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) texture3_toneMap(ZorvProtoHandle kph,Symbol& name,const Symbol& texture,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(texture) + name + Enums::Texture_toneMap + texture + toneMapper).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) texture5_wire(ZorvProtoHandle kph,Symbol& name,double wireThickness,const Vector& wire,double alpha,const Vector& inside){
 (((Protos*)kph)->buffer() + ZorvCmd(texture) + name + Enums::Texture_wire + wireThickness + wire + alpha + inside).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) threads1(ZorvProtoHandle kph,double threadsCount){
 (((Protos*)kph)->buffer() + ZorvCmd(threads) + threadsCount).parse();
}
ZORVCEXPORT(void) var1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(var) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) var2(ZorvProtoHandle kph,Symbol& name,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(var) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) variable1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(variable) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) variable2(ZorvProtoHandle kph,Symbol& name,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(variable) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) vector1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(vector) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) vector2(ZorvProtoHandle kph,Symbol& name,const Vector& value){
 (((Protos*)kph)->buffer() + ZorvCmd(vector) + name + value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) vertex2d3(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,size_t index,const Vector& data){
 (((Protos*)kph)->buffer() + ZorvCmd(vertex2d) + vertexMap + index + data).parse();
}
ZORVCEXPORT(void) vertex3d3(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,size_t index,const VarLenVector& data){
 (((Protos*)kph)->buffer() + ZorvCmd(vertex3d) + vertexMap + index + data).parse();
}
ZORVCEXPORT(void) vertexData3(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,size_t index,const VarLenDouble& data){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexData) + vertexMap + index + data).parse();
}
ZORVCEXPORT(void) vertexMap2(ZorvProtoHandle kph,Symbol& s1,int dim){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap3_fixedSize(ZorvProtoHandle kph,Symbol& s1,int dim,size_t stop){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_fixedSize + stop).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap4_fixedSize(ZorvProtoHandle kph,Symbol& s1,int dim,size_t stop,int animSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_fixedSize + stop + animSamples).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap4_grabMesh_discretizePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_discretizePoints + density).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap5_grabMesh_discretizePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_discretizePoints + density + time).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap4_grabMesh_gridSamplePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_gridSamplePoints + density).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap5_grabMesh_gridSamplePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_gridSamplePoints + density + time).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap6_grabMesh_gridSamplePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time,const Axes& plane){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_gridSamplePoints + density + time + plane).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap4_grabMesh_samplePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_samplePoints + density).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap5_grabMesh_samplePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_samplePoints + density + time).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMap6_grabMesh_samplePoints(ZorvProtoHandle kph,Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time,int accuracy){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMap) + s1 + dim + Enums::vertexMapTypes_grabMesh + mesh + Enums::meshVertexmapGrab_samplePoints + density + time + accuracy).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) vertexMapOp1_flush(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_flush).parse();
}
ZORVCEXPORT(void) vertexMapOp2_resize(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,size_t size){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_resize + size).parse();
}
ZORVCEXPORT(void) vertexMapOp2u_saveScript(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_saveScript + filename).parse();
}
ZORVCEXPORT(void) vertexMapOp2_saveScript(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_saveScript + filename).parse();
}
ZORVCEXPORT(void) vertexMapOp3u_saveScript(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,const char16_t* filename,const char16_t* vertexMapVariableName){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_saveScript + filename + vertexMapVariableName).parse();
}
ZORVCEXPORT(void) vertexMapOp3_saveScript(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,const char* filename,const char* vertexMapVariableName){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_saveScript + filename + vertexMapVariableName).parse();
}
ZORVCEXPORT(void) vertexMapOp1_show(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_show).parse();
}
ZORVCEXPORT(void) vertexMapOp2_show(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,double time){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_show + time).parse();
}
ZORVCEXPORT(void) vertexMapOp3_show(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,double time,int position){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_show + time + position).parse();
}
ZORVCEXPORT(void) vertexMapOp4_show(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,double time,int position,int normals){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_show + time + position + normals).parse();
}
ZORVCEXPORT(void) vertexMapOp5_show(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,double time,int position,int normals,int color){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_show + time + position + normals + color).parse();
}
ZORVCEXPORT(void) vertexMapOp6_show(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,double time,int position,int normals,int color,int weight){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_show + time + position + normals + color + weight).parse();
}
ZORVCEXPORT(void) vertexMapOp7_show(ZorvProtoHandle kph,const VertexMapSymbol& vertexMap,double time,int position,int normals,int color,int weight,const Vector& defaultColor){
 (((Protos*)kph)->buffer() + ZorvCmd(vertexMapOp) + vertexMap + Enums::vertexMapOps_show + time + position + normals + color + weight + defaultColor).parse();
}
ZORVCEXPORT(void) view1_camAspect(ZorvProtoHandle kph,double aspect){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_camAspect + aspect).parse();
}
ZORVCEXPORT(void) view0_camFilter(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_camFilter).parse();
}
ZORVCEXPORT(void) view1_camFilter(ZorvProtoHandle kph,const Symbol& filter){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_camFilter + filter).parse();
}
ZORVCEXPORT(void) view1_camSingleSide(ZorvProtoHandle kph,bool value){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_camSingleSide + value).parse();
}
ZORVCEXPORT(void) view0_close(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_close).parse();
}
ZORVCEXPORT(void) view1_flags(ZorvProtoHandle kph,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_flags + flags).parse();
}
ZORVCEXPORT(void) view0_freeRenderedImage(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_freeRenderedImage).parse();
}
ZORVCEXPORT(void) view0_offset(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_offset).parse();
}
ZORVCEXPORT(void) view1_offset(ZorvProtoHandle kph,const Vector& offset){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_offset + offset).parse();
}
ZORVCEXPORT(void) view1_postProcess_add(ZorvProtoHandle kph,const Vector& color){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_add + color).parse();
}
ZORVCEXPORT(void) view1_postProcess_autoExp(ZorvProtoHandle kph,double blend){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_autoExp + blend).parse();
}
ZORVCEXPORT(void) view3_postProcess_bitmapOverlay(ZorvProtoHandle kph,int x,int y,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_bitmapOverlay + x + y + bitmap).parse();
}
ZORVCEXPORT(void) view4_postProcess_ca(ZorvProtoHandle kph,double strength,double pixel_aspect,double aberationGamma,int samples){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_ca + strength + pixel_aspect + aberationGamma + samples).parse();
}
ZORVCEXPORT(void) view1_postProcess_desaturate(ZorvProtoHandle kph,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_desaturate + value).parse();
}
ZORVCEXPORT(void) view4_postProcess_dof(ZorvProtoHandle kph,double distance,double depth,int maxsize,const BitmapSymbol& irisImage){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_dof + distance + depth + maxsize + irisImage).parse();
}
ZORVCEXPORT(void) view1_postProcess_erode(ZorvProtoHandle kph,int strength){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_erode + strength).parse();
}
ZORVCEXPORT(void) view2_postProcess_erodeAlpha(ZorvProtoHandle kph,double level,int steps){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_erodeAlpha + level + steps).parse();
}
ZORVCEXPORT(void) view1_postProcess_filter(ZorvProtoHandle kph,const VarLenDouble& mask){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_filter + mask).parse();
}
ZORVCEXPORT(void) view1_postProcess_gamma(ZorvProtoHandle kph,double value){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_gamma + value).parse();
}
ZORVCEXPORT(void) view1_postProcess_gBlur(ZorvProtoHandle kph,double size){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_gBlur + size).parse();
}
ZORVCEXPORT(void) view2_postProcess_gBlur(ZorvProtoHandle kph,double size,double blend){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_gBlur + size + blend).parse();
}
ZORVCEXPORT(void) view3_postProcess_gBlur(ZorvProtoHandle kph,double size,double blend,double cutOff){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_gBlur + size + blend + cutOff).parse();
}
ZORVCEXPORT(void) view3_postProcess_glow(ZorvProtoHandle kph,double strength,double size,const BitmapSymbol& bitmap){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_glow + strength + size + bitmap).parse();
}
ZORVCEXPORT(void) view2_postProcess_histogramFix(ZorvProtoHandle kph,double low,double high){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_histogramFix + low + high).parse();
}
ZORVCEXPORT(void) view1_postProcess_mult(ZorvProtoHandle kph,const Vector& filter){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_mult + filter).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage_bmp(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage_bmp(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) view2u_postProcess_saveImage_bmp(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) view2_postProcess_saveImage_bmp(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage_exr(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage_exr(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage_hdr(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage_hdr(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage_jpg(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage_jpg(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) view2u_postProcess_saveImage_jpg(ZorvProtoHandle kph,const char16_t* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) view2_postProcess_saveImage_jpg(ZorvProtoHandle kph,const char* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage_png(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage_png(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) view2u_postProcess_saveImage_png(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) view2_postProcess_saveImage_png(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage_tga(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage_tga(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) view2u_postProcess_saveImage_tga(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) view2_postProcess_saveImage_tga(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveImage_tif(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveImage_tif(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) view2u_postProcess_saveImage_tif(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) view2_postProcess_saveImage_tif(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveImage + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveNormal(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveNormal + filename).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveNormal(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveNormal + filename).parse();
}
ZORVCEXPORT(void) view1u_postProcess_saveZ(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveZ + filename).parse();
}
ZORVCEXPORT(void) view1_postProcess_saveZ(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_saveZ + filename).parse();
}
ZORVCEXPORT(void) view1_postProcess_setDirectionsMapFormat(ZorvProtoHandle kph,bool compress){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_setDirectionsMapFormat + compress).parse();
}
ZORVCEXPORT(void) view2_postProcess_setDirectionsMapFormat(ZorvProtoHandle kph,bool compress,bool checkFirst){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_setDirectionsMapFormat + compress + checkFirst).parse();
}
ZORVCEXPORT(void) view1_postProcess_shader(ZorvProtoHandle kph,const Symbol& shader){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_shader + shader).parse();
}
ZORVCEXPORT(void) view2_postProcess_stereogram(ZorvProtoHandle kph,const BitmapSymbol& bitmap,int patternPositon){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_stereogram + bitmap + patternPositon).parse();
}
ZORVCEXPORT(void) view3_postProcess_stereogram(ZorvProtoHandle kph,const BitmapSymbol& bitmap,int patternPositon,int randomSeed){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_stereogram + bitmap + patternPositon + randomSeed).parse();
}
ZORVCEXPORT(void) view1_postProcess_trimAlpha(ZorvProtoHandle kph,int steps){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_trimAlpha + steps).parse();
}
ZORVCEXPORT(void) view1_rayDiff(ZorvProtoHandle kph,bool rdf){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_rayDiff + rdf).parse();
}
ZORVCEXPORT(void) view0_remove(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_remove).parse();
}
ZORVCEXPORT(void) view1u_remove(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_remove + name).parse();
}
ZORVCEXPORT(void) view1_remove(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_remove + name).parse();
}
ZORVCEXPORT(void) view0_removeAll(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_removeAll).parse();
}
ZORVCEXPORT(void) view0_render(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_render).parse();
}
ZORVCEXPORT(void) view1u_save(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename).parse();
}
ZORVCEXPORT(void) view1_save(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename).parse();
}
ZORVCEXPORT(void) view1u_save_bmp(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) view1_save_bmp(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_bmp).parse();
}
ZORVCEXPORT(void) view2u_save_bmp(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) view2_save_bmp(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_bmp + flags).parse();
}
ZORVCEXPORT(void) view1u_save_exr(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) view1_save_exr(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_exr).parse();
}
ZORVCEXPORT(void) view1u_save_hdr(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) view1_save_hdr(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_hdr).parse();
}
ZORVCEXPORT(void) view1u_save_jpg(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) view1_save_jpg(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_jpg).parse();
}
ZORVCEXPORT(void) view2u_save_jpg(ZorvProtoHandle kph,const char16_t* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) view2_save_jpg(ZorvProtoHandle kph,const char* filename,double quality){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_jpg + quality).parse();
}
ZORVCEXPORT(void) view1u_save_png(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) view1_save_png(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_png).parse();
}
ZORVCEXPORT(void) view2u_save_png(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) view2_save_png(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_png + flags).parse();
}
ZORVCEXPORT(void) view1u_save_tga(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) view1_save_tga(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tga).parse();
}
ZORVCEXPORT(void) view2u_save_tga(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) view2_save_tga(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tga + flags).parse();
}
ZORVCEXPORT(void) view1u_save_tif(ZorvProtoHandle kph,const char16_t* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) view1_save_tif(ZorvProtoHandle kph,const char* filename){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tif).parse();
}
ZORVCEXPORT(void) view2u_save_tif(ZorvProtoHandle kph,const char16_t* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) view2_save_tif(ZorvProtoHandle kph,const char* filename,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_save + filename + Enums::outputFormats_tif + flags).parse();
}
ZORVCEXPORT(void) view0_select(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_select).parse();
}
ZORVCEXPORT(void) view1u_select(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_select + name).parse();
}
ZORVCEXPORT(void) view1_select(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_select + name).parse();
}
ZORVCEXPORT(void) view0_selectActive(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_selectActive).parse();
}
ZORVCEXPORT(void) view1u_selectActive(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_selectActive + name).parse();
}
ZORVCEXPORT(void) view1_selectActive(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_selectActive + name).parse();
}
ZORVCEXPORT(void) view0_setActive(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_setActive).parse();
}
ZORVCEXPORT(void) view1u_setActive(ZorvProtoHandle kph,const char16_t* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_setActive + name).parse();
}
ZORVCEXPORT(void) view1_setActive(ZorvProtoHandle kph,const char* name){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_setActive + name).parse();
}
ZORVCEXPORT(void) view1_size(ZorvProtoHandle kph,const Vector& size){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_size + size).parse();
}
ZORVCEXPORT(void) view0_toneMapping(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_toneMapping).parse();
}
ZORVCEXPORT(void) view1_toneMapping(ZorvProtoHandle kph,const Symbol& toneMapper){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_toneMapping + toneMapper).parse();
}
ZORVCEXPORT(void) view0_window(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_window).parse();
}
ZORVCEXPORT(void) view2_window(ZorvProtoHandle kph,const Vector& leftUp,const Vector& rightBottom){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_window + leftUp + rightBottom).parse();
}
ZORVCEXPORT(void) zorv0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(zorv)).parse();
}
ZORVCEXPORT(void) zorv1u(ZorvProtoHandle kph,const char16_t* parameters){
 (((Protos*)kph)->buffer() + ZorvCmd(zorv) + parameters).parse();
}
ZORVCEXPORT(void) zorv1(ZorvProtoHandle kph,const char* parameters){
 (((Protos*)kph)->buffer() + ZorvCmd(zorv) + parameters).parse();
}
ZORVCEXPORT(void) zorv2u(ZorvProtoHandle kph,const char16_t* parameters,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(zorv) + parameters + mode).parse();
}
ZORVCEXPORT(void) zorv2(ZorvProtoHandle kph,const char* parameters,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(zorv) + parameters + mode).parse();
}
