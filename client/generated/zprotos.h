#ifndef ZORV_COMMANDS_PROTOS_H
#define ZORV_COMMANDS_PROTOS_H

/*
 Zorv script prototypes header
  generated from Zorv
  use
   zorv -c "commandsprotos 2,24,'zprotos.h';"
  to regenerate
*/

#include "zprotosinc.h"

namespace Zorv{

class Protos : public ProtoBase{
protected:
 Protos(){
 }
public:
 void about(){
   ::about0((ZorvProtoHandle)this);
 }
 void about(const char16_t* moduleName){
   ::about1u((ZorvProtoHandle)this,moduleName);
 }
 void about(const char* moduleName){
   ::about1((ZorvProtoHandle)this,moduleName);
 }
 void anim_renderFrame(){
   ::anim0_renderFrame((ZorvProtoHandle)this);
 }
 void anim_renderFrame(int frame){
   ::anim1_renderFrame((ZorvProtoHandle)this,frame);
 }
 void anim_reset(){
   ::anim0_reset((ZorvProtoHandle)this);
 }
 void anim_setFps(double fps){
   ::anim1_setFps((ZorvProtoHandle)this,fps);
 }
 void anim_setupFrame(){
   ::anim0_setupFrame((ZorvProtoHandle)this);
 }
 void anim_setupFrame(int frame){
   ::anim1_setupFrame((ZorvProtoHandle)this,frame);
 }
 void animOb_addAxesKey(const char16_t* object,double time,const Axes& axes){
   ::animOb3u_addAxesKey((ZorvProtoHandle)this,object,time,axes);
 }
 void animOb_addAxesKey(const char* object,double time,const Axes& axes){
   ::animOb3_addAxesKey((ZorvProtoHandle)this,object,time,axes);
 }
 void animOb_addChannelKey(const char16_t* object,double time,int channel,double value){
   ::animOb4u_addChannelKey((ZorvProtoHandle)this,object,time,channel,value);
 }
 void animOb_addChannelKey(const char* object,double time,int channel,double value){
   ::animOb4_addChannelKey((ZorvProtoHandle)this,object,time,channel,value);
 }
 void animOb_addInstanceTransformer_copyAxes(const char16_t* object,const char16_t* source){
   ::animOb2u_addInstanceTransformer_copyAxes((ZorvProtoHandle)this,object,source);
 }
 void animOb_addInstanceTransformer_copyAxes(const char* object,const char* source){
   ::animOb2_addInstanceTransformer_copyAxes((ZorvProtoHandle)this,object,source);
 }
 void animOb_addInstanceTransformer_copyRevAxes(const char16_t* object,const char16_t* source){
   ::animOb2u_addInstanceTransformer_copyRevAxes((ZorvProtoHandle)this,object,source);
 }
 void animOb_addInstanceTransformer_copyRevAxes(const char* object,const char* source){
   ::animOb2_addInstanceTransformer_copyRevAxes((ZorvProtoHandle)this,object,source);
 }
 void animOb_addInstanceTransformer_localAxes(const char16_t* object){
   ::animOb1u_addInstanceTransformer_localAxes((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_localAxes(const char* object){
   ::animOb1_addInstanceTransformer_localAxes((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_normalFixedRotate(const char16_t* object,const Vector& direction){
   ::animOb2u_addInstanceTransformer_normalFixedRotate((ZorvProtoHandle)this,object,direction);
 }
 void animOb_addInstanceTransformer_normalFixedRotate(const char* object,const Vector& direction){
   ::animOb2_addInstanceTransformer_normalFixedRotate((ZorvProtoHandle)this,object,direction);
 }
 void animOb_addInstanceTransformer_normalRandomRotate(const char16_t* object){
   ::animOb1u_addInstanceTransformer_normalRandomRotate((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_normalRandomRotate(const char* object){
   ::animOb1_addInstanceTransformer_normalRandomRotate((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_normalRotate(const char16_t* object){
   ::animOb1u_addInstanceTransformer_normalRotate((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_normalRotate(const char* object){
   ::animOb1_addInstanceTransformer_normalRotate((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_patternAxes(const char16_t* object){
   ::animOb1u_addInstanceTransformer_patternAxes((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_patternAxes(const char* object){
   ::animOb1_addInstanceTransformer_patternAxes((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_randomSeed(const char16_t* object,int seed){
   ::animOb2u_addInstanceTransformer_randomSeed((ZorvProtoHandle)this,object,seed);
 }
 void animOb_addInstanceTransformer_randomSeed(const char* object,int seed){
   ::animOb2_addInstanceTransformer_randomSeed((ZorvProtoHandle)this,object,seed);
 }
 void animOb_addInstanceTransformer_randRotate(const char16_t* object,double rand_min,double rand_max,const Vector& rotate_plane_vector){
   ::animOb4u_addInstanceTransformer_randRotate((ZorvProtoHandle)this,object,rand_min,rand_max,rotate_plane_vector);
 }
 void animOb_addInstanceTransformer_randRotate(const char* object,double rand_min,double rand_max,const Vector& rotate_plane_vector){
   ::animOb4_addInstanceTransformer_randRotate((ZorvProtoHandle)this,object,rand_min,rand_max,rotate_plane_vector);
 }
 void animOb_addInstanceTransformer_randScale(const char16_t* object,double rand_min,double rand_max){
   ::animOb3u_addInstanceTransformer_randScale((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_randScale(const char* object,double rand_min,double rand_max){
   ::animOb3_addInstanceTransformer_randScale((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_randScaleX(const char16_t* object,double rand_min,double rand_max){
   ::animOb3u_addInstanceTransformer_randScaleX((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_randScaleX(const char* object,double rand_min,double rand_max){
   ::animOb3_addInstanceTransformer_randScaleX((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_randScaleY(const char16_t* object,double rand_min,double rand_max){
   ::animOb3u_addInstanceTransformer_randScaleY((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_randScaleY(const char* object,double rand_min,double rand_max){
   ::animOb3_addInstanceTransformer_randScaleY((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_randScaleZ(const char16_t* object,double rand_min,double rand_max){
   ::animOb3u_addInstanceTransformer_randScaleZ((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_randScaleZ(const char* object,double rand_min,double rand_max){
   ::animOb3_addInstanceTransformer_randScaleZ((ZorvProtoHandle)this,object,rand_min,rand_max);
 }
 void animOb_addInstanceTransformer_worldAxes(const char16_t* object){
   ::animOb1u_addInstanceTransformer_worldAxes((ZorvProtoHandle)this,object);
 }
 void animOb_addInstanceTransformer_worldAxes(const char* object){
   ::animOb1_addInstanceTransformer_worldAxes((ZorvProtoHandle)this,object);
 }
 void animOb_addKey(const char16_t* object,double time,const CoordSys& axes){
   ::animOb3u_addKey((ZorvProtoHandle)this,object,time,axes);
 }
 void animOb_addKey(const char* object,double time,const CoordSys& axes){
   ::animOb3_addKey((ZorvProtoHandle)this,object,time,axes);
 }
 void animOb_addPositionKey(const char16_t* object,double time,const Vector& position){
   ::animOb3u_addPositionKey((ZorvProtoHandle)this,object,time,position);
 }
 void animOb_addPositionKey(const char* object,double time,const Vector& position){
   ::animOb3_addPositionKey((ZorvProtoHandle)this,object,time,position);
 }
 void animOb_clearInstanceTransformers(const char16_t* object){
   ::animOb1u_clearInstanceTransformers((ZorvProtoHandle)this,object);
 }
 void animOb_clearInstanceTransformers(const char* object){
   ::animOb1_clearInstanceTransformers((ZorvProtoHandle)this,object);
 }
 void animOb_clearKeys(const char16_t* object){
   ::animOb1u_clearKeys((ZorvProtoHandle)this,object);
 }
 void animOb_clearKeys(const char* object){
   ::animOb1_clearKeys((ZorvProtoHandle)this,object);
 }
 void animOb_invalidateGeometry(const char16_t* object){
   ::animOb1u_invalidateGeometry((ZorvProtoHandle)this,object);
 }
 void animOb_invalidateGeometry(const char* object){
   ::animOb1_invalidateGeometry((ZorvProtoHandle)this,object);
 }
 void animOb_invalidateSurfaces(const char16_t* object){
   ::animOb1u_invalidateSurfaces((ZorvProtoHandle)this,object);
 }
 void animOb_invalidateSurfaces(const char* object){
   ::animOb1_invalidateSurfaces((ZorvProtoHandle)this,object);
 }
 void animOb_remove(const char16_t* object){
   ::animOb1u_remove((ZorvProtoHandle)this,object);
 }
 void animOb_remove(const char* object){
   ::animOb1_remove((ZorvProtoHandle)this,object);
 }
 void animOb_rename(const char16_t* object,const char16_t* name){
   ::animOb2u_rename((ZorvProtoHandle)this,object,name);
 }
 void animOb_rename(const char* object,const char* name){
   ::animOb2_rename((ZorvProtoHandle)this,object,name);
 }
 void animOb_setActive(const char16_t* object,bool state){
   ::animOb2u_setActive((ZorvProtoHandle)this,object,state);
 }
 void animOb_setActive(const char* object,bool state){
   ::animOb2_setActive((ZorvProtoHandle)this,object,state);
 }
 void animOb_setMeshHandnessAutoFlip(const char16_t* object,bool state){
   ::animOb2u_setMeshHandnessAutoFlip((ZorvProtoHandle)this,object,state);
 }
 void animOb_setMeshHandnessAutoFlip(const char* object,bool state){
   ::animOb2_setMeshHandnessAutoFlip((ZorvProtoHandle)this,object,state);
 }
 void animOb_setParent(const char16_t* object){
   ::animOb1u_setParent((ZorvProtoHandle)this,object);
 }
 void animOb_setParent(const char* object){
   ::animOb1_setParent((ZorvProtoHandle)this,object);
 }
 void animOb_setParent(const char16_t* object,const char16_t* parent){
   ::animOb2u_setParent((ZorvProtoHandle)this,object,parent);
 }
 void animOb_setParent(const char* object,const char* parent){
   ::animOb2_setParent((ZorvProtoHandle)this,object,parent);
 }
 void animOb_setStatic(const char16_t* object,const CoordSys& axes){
   ::animOb2u_setStatic((ZorvProtoHandle)this,object,axes);
 }
 void animOb_setStatic(const char* object,const CoordSys& axes){
   ::animOb2_setStatic((ZorvProtoHandle)this,object,axes);
 }
 void animOb_showInfo(const char16_t* object){
   ::animOb1u_showInfo((ZorvProtoHandle)this,object);
 }
 void animOb_showInfo(const char* object){
   ::animOb1_showInfo((ZorvProtoHandle)this,object);
 }
 void animOb_showKeys(const char16_t* object){
   ::animOb1u_showKeys((ZorvProtoHandle)this,object);
 }
 void animOb_showKeys(const char* object){
   ::animOb1_showKeys((ZorvProtoHandle)this,object);
 }
 void animOb_typeBackground(const char16_t* object,const Symbol& shaderNode){
   ::animOb2u_typeBackground((ZorvProtoHandle)this,object,shaderNode);
 }
 void animOb_typeBackground(const char* object,const Symbol& shaderNode){
   ::animOb2_typeBackground((ZorvProtoHandle)this,object,shaderNode);
 }
 void animOb_typeBackground(const char16_t* object,const Symbol& shaderNode,int flags){
   ::animOb3u_typeBackground((ZorvProtoHandle)this,object,shaderNode,flags);
 }
 void animOb_typeBackground(const char* object,const Symbol& shaderNode,int flags){
   ::animOb3_typeBackground((ZorvProtoHandle)this,object,shaderNode,flags);
 }
 void animOb_typeCopy(const char16_t* object,const char16_t* source){
   ::animOb2u_typeCopy((ZorvProtoHandle)this,object,source);
 }
 void animOb_typeCopy(const char* object,const char* source){
   ::animOb2_typeCopy((ZorvProtoHandle)this,object,source);
 }
 void animOb_typeCopyTree(const char16_t* object,const char16_t* source){
   ::animOb2u_typeCopyTree((ZorvProtoHandle)this,object,source);
 }
 void animOb_typeCopyTree(const char* object,const char* source){
   ::animOb2_typeCopyTree((ZorvProtoHandle)this,object,source);
 }
 void animOb_typeInstance(const char16_t* object,const char16_t* objectNodeName){
   ::animOb2u_typeInstance((ZorvProtoHandle)this,object,objectNodeName);
 }
 void animOb_typeInstance(const char* object,const char* objectNodeName){
   ::animOb2_typeInstance((ZorvProtoHandle)this,object,objectNodeName);
 }
 void animOb_typeMesh(const char16_t* object,const MeshSymbol& mesh){
   ::animOb2u_typeMesh((ZorvProtoHandle)this,object,mesh);
 }
 void animOb_typeMesh(const char* object,const MeshSymbol& mesh){
   ::animOb2_typeMesh((ZorvProtoHandle)this,object,mesh);
 }
 void animOb_typeMesh(const char16_t* object,const MeshSymbol& mesh,int flags){
   ::animOb3u_typeMesh((ZorvProtoHandle)this,object,mesh,flags);
 }
 void animOb_typeMesh(const char* object,const MeshSymbol& mesh,int flags){
   ::animOb3_typeMesh((ZorvProtoHandle)this,object,mesh,flags);
 }
 void animOb_typeMeshInstance(const char16_t* object,const MeshSymbol& mesh){
   ::animOb2u_typeMeshInstance((ZorvProtoHandle)this,object,mesh);
 }
 void animOb_typeMeshInstance(const char* object,const MeshSymbol& mesh){
   ::animOb2_typeMeshInstance((ZorvProtoHandle)this,object,mesh);
 }
 void animOb_typeMeshInstance(const char16_t* object,const MeshSymbol& mesh,int flags){
   ::animOb3u_typeMeshInstance((ZorvProtoHandle)this,object,mesh,flags);
 }
 void animOb_typeMeshInstance(const char* object,const MeshSymbol& mesh,int flags){
   ::animOb3_typeMeshInstance((ZorvProtoHandle)this,object,mesh,flags);
 }
 void animOb_typeNull(const char16_t* object){
   ::animOb1u_typeNull((ZorvProtoHandle)this,object);
 }
 void animOb_typeNull(const char* object){
   ::animOb1_typeNull((ZorvProtoHandle)this,object);
 }
 void animObLink(Symbol& s1){
   ::animObLink1((ZorvProtoHandle)this,s1);
 }
 void animObLink(Symbol& s1,const char16_t* animObName){
   ::animObLink2u((ZorvProtoHandle)this,s1,animObName);
 }
 void animObLink(Symbol& s1,const char* animObName){
   ::animObLink2((ZorvProtoHandle)this,s1,animObName);
 }
 void axes(Symbol& name){
   ::axes1((ZorvProtoHandle)this,name);
 }
 void axes(Symbol& name,const Axes& value){
   ::axes2((ZorvProtoHandle)this,name,value);
 }
 void background_color(const Vector& color){
   ::background1_color((ZorvProtoHandle)this,color);
 }
 void background_directionsMap(){
   ::background0_directionsMap((ZorvProtoHandle)this);
 }
 void background_fishEyeMap(const BitmapSymbol& bitmap,const Axes& axes){
   ::background2_fishEyeMap((ZorvProtoHandle)this,bitmap,axes);
 }
 void background_phySky(const Symbol& phySky){
   ::background1_phySky((ZorvProtoHandle)this,phySky);
 }
 void background_phySky(const Symbol& phySky,double alphaChannelValue){
   ::background2_phySky((ZorvProtoHandle)this,phySky,alphaChannelValue);
 }
 void background_phySky(const Symbol& phySky,double alphaChannelValue,int envFlags){
   ::background3_phySky((ZorvProtoHandle)this,phySky,alphaChannelValue,envFlags);
 }
 void background_phySkyEnv(const Symbol& phySky){
   ::background1_phySkyEnv((ZorvProtoHandle)this,phySky);
 }
 void background_phySkyEnv(const Symbol& phySky,double alphaChannelValue){
   ::background2_phySkyEnv((ZorvProtoHandle)this,phySky,alphaChannelValue);
 }
 void background_phySkyEnv(const Symbol& phySky,double alphaChannelValue,int envFlags){
   ::background3_phySkyEnv((ZorvProtoHandle)this,phySky,alphaChannelValue,envFlags);
 }
 void background_shader(const Symbol& shader){
   ::background1_shader((ZorvProtoHandle)this,shader);
 }
 void background_sky(){
   ::background0_sky((ZorvProtoHandle)this);
 }
 void background_sky(const Vector& zenithDirection){
   ::background1_sky((ZorvProtoHandle)this,zenithDirection);
 }
 void background_sky(const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir){
   ::background4_sky((ZorvProtoHandle)this,zenithDirection,horizon,zenith,nadir);
 }
 void background_sky(const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir){
   ::background5_sky((ZorvProtoHandle)this,zenithDirection,horizon,zenith,nadir,horizonNadir);
 }
 void background_sky(const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir,double skyGamma,double groundGamma){
   ::background7_sky((ZorvProtoHandle)this,zenithDirection,horizon,zenith,nadir,horizonNadir,skyGamma,groundGamma);
 }
 void background_sphereMap(const BitmapSymbol& bitmap,const Axes& axes){
   ::background2_sphereMap((ZorvProtoHandle)this,bitmap,axes);
 }
 void bitmap(Symbol& s1){
   ::bitmap1((ZorvProtoHandle)this,s1);
 }
 void bitmap_alphaMap(Symbol& s1,const BitmapSymbol& bitmap){
   ::bitmap2_alphaMap((ZorvProtoHandle)this,s1,bitmap);
 }
 void bitmap_alphaMap(Symbol& s1,const BitmapSymbol& bitmap,double alphaRangeStart,double alphaRangeStop){
   ::bitmap4_alphaMap((ZorvProtoHandle)this,s1,bitmap,alphaRangeStart,alphaRangeStop);
 }
 void bitmap_bitPlane(Symbol& s1){
   ::bitmap1_bitPlane((ZorvProtoHandle)this,s1);
 }
 void bitmap_bitPlane(Symbol& s1,const Vector& bmpSize){
   ::bitmap2_bitPlane((ZorvProtoHandle)this,s1,bmpSize);
 }
 void bitmap_bumpMap(Symbol& s1,const BitmapSymbol& bitmap){
   ::bitmap2_bumpMap((ZorvProtoHandle)this,s1,bitmap);
 }
 void bitmap_charGray(Symbol& s1){
   ::bitmap1_charGray((ZorvProtoHandle)this,s1);
 }
 void bitmap_charGray(Symbol& s1,const Vector& bmpSize){
   ::bitmap2_charGray((ZorvProtoHandle)this,s1,bmpSize);
 }
 void bitmap_charRgba(Symbol& s1){
   ::bitmap1_charRgba((ZorvProtoHandle)this,s1);
 }
 void bitmap_charRgba(Symbol& s1,const Vector& bmpSize){
   ::bitmap2_charRgba((ZorvProtoHandle)this,s1,bmpSize);
 }
 void bitmap_compress(Symbol& s1,const BitmapSymbol& bitmap){
   ::bitmap2_compress((ZorvProtoHandle)this,s1,bitmap);
 }
 void bitmap_compress(Symbol& s1,const BitmapSymbol& bitmap,int hdr,int color,int alpha,int halfSizeSteps){
   ::bitmap6_compress((ZorvProtoHandle)this,s1,bitmap,hdr,color,alpha,halfSizeSteps);
 }
 void bitmap_copy(Symbol& s1,const BitmapSymbol& bitmap){
   ::bitmap2_copy((ZorvProtoHandle)this,s1,bitmap);
 }
 void bitmap_copyView(Symbol& s1){
   ::bitmap1_copyView((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_alph(Symbol& s1){
   ::bitmap1_copyView_alph((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_caus(Symbol& s1){
   ::bitmap1_copyView_caus((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_dire(Symbol& s1){
   ::bitmap1_copyView_dire((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_indi(Symbol& s1){
   ::bitmap1_copyView_indi((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_lumi(Symbol& s1){
   ::bitmap1_copyView_lumi((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_norm(Symbol& s1){
   ::bitmap1_copyView_norm((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_obid(Symbol& s1){
   ::bitmap1_copyView_obid((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_othr(Symbol& s1){
   ::bitmap1_copyView_othr((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_posi(Symbol& s1){
   ::bitmap1_copyView_posi((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_preview(Symbol& s1){
   ::bitmap1_copyView_preview((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_refl(Symbol& s1){
   ::bitmap1_copyView_refl((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_refr(Symbol& s1){
   ::bitmap1_copyView_refr((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_rgb(Symbol& s1){
   ::bitmap1_copyView_rgb((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_rgba(Symbol& s1){
   ::bitmap1_copyView_rgba((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_sfid(Symbol& s1){
   ::bitmap1_copyView_sfid((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_shdn(Symbol& s1){
   ::bitmap1_copyView_shdn((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_txtr(Symbol& s1){
   ::bitmap1_copyView_txtr((ZorvProtoHandle)this,s1);
 }
 void bitmap_copyView_zbuf(Symbol& s1){
   ::bitmap1_copyView_zbuf((ZorvProtoHandle)this,s1);
 }
 void bitmap_floatGray(Symbol& s1){
   ::bitmap1_floatGray((ZorvProtoHandle)this,s1);
 }
 void bitmap_floatGray(Symbol& s1,const Vector& bmpSize){
   ::bitmap2_floatGray((ZorvProtoHandle)this,s1,bmpSize);
 }
 void bitmap_floatRgb(Symbol& s1){
   ::bitmap1_floatRgb((ZorvProtoHandle)this,s1);
 }
 void bitmap_floatRgb(Symbol& s1,const Vector& bmpSize){
   ::bitmap2_floatRgb((ZorvProtoHandle)this,s1,bmpSize);
 }
 void bitmap_floatRgba(Symbol& s1){
   ::bitmap1_floatRgba((ZorvProtoHandle)this,s1);
 }
 void bitmap_floatRgba(Symbol& s1,const Vector& bmpSize){
   ::bitmap2_floatRgba((ZorvProtoHandle)this,s1,bmpSize);
 }
 void bitmap_load(Symbol& s1,const char16_t* filename){
   ::bitmap2u_load((ZorvProtoHandle)this,s1,filename);
 }
 void bitmap_load(Symbol& s1,const char* filename){
   ::bitmap2_load((ZorvProtoHandle)this,s1,filename);
 }
 void bitmap_load(Symbol& s1,const char16_t* filename,double time){
   ::bitmap3u_load((ZorvProtoHandle)this,s1,filename,time);
 }
 void bitmap_load(Symbol& s1,const char* filename,double time){
   ::bitmap3_load((ZorvProtoHandle)this,s1,filename,time);
 }
 void bitmapData(const BitmapSymbol& bitmap,const Vector& startPoint,const VarLenVector& colors){
   ::bitmapData3((ZorvProtoHandle)this,bitmap,startPoint,colors);
 }
 void bitmapOp_blit(const BitmapSymbol& bitmap,const BitmapSymbol& source){
   ::bitmapOp2_blit((ZorvProtoHandle)this,bitmap,source);
 }
 void bitmapOp_blit(const BitmapSymbol& bitmap,const BitmapSymbol& source,const Vector& location){
   ::bitmapOp3_blit((ZorvProtoHandle)this,bitmap,source,location);
 }
 void bitmapOp_blit(const BitmapSymbol& bitmap,const BitmapSymbol& source,const Vector& location,const Vector& sourceLocation){
   ::bitmapOp4_blit((ZorvProtoHandle)this,bitmap,source,location,sourceLocation);
 }
 void bitmapOp_blit(const BitmapSymbol& bitmap,const BitmapSymbol& source,const Vector& location,const Vector& sourceLocation,const Vector& size){
   ::bitmapOp5_blit((ZorvProtoHandle)this,bitmap,source,location,sourceLocation,size);
 }
 void bitmapOp_circle(const BitmapSymbol& bitmap,const Vector& center,double radius,const Vector& color){
   ::bitmapOp4_circle((ZorvProtoHandle)this,bitmap,center,radius,color);
 }
 void bitmapOp_clear(const BitmapSymbol& bitmap){
   ::bitmapOp1_clear((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_clear(const BitmapSymbol& bitmap,const Vector& c){
   ::bitmapOp2_clear((ZorvProtoHandle)this,bitmap,c);
 }
 void bitmapOp_copy(const BitmapSymbol& bitmap,const BitmapSymbol& source){
   ::bitmapOp2_copy((ZorvProtoHandle)this,bitmap,source);
 }
 void bitmapOp_copyView(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_alph(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_alph((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_caus(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_caus((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_dire(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_dire((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_indi(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_indi((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_lumi(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_lumi((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_norm(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_norm((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_obid(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_obid((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_othr(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_othr((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_posi(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_posi((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_preview(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_preview((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_refl(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_refl((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_refr(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_refr((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_rgb(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_rgb((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_rgba(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_rgba((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_sfid(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_sfid((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_shdn(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_shdn((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_txtr(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_txtr((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_copyView_zbuf(const BitmapSymbol& bitmap){
   ::bitmapOp1_copyView_zbuf((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_fill(const BitmapSymbol& bitmap,const Vector& p,const Vector& color){
   ::bitmapOp3_fill((ZorvProtoHandle)this,bitmap,p,color);
 }
 void bitmapOp_fill(const BitmapSymbol& bitmap,const Vector& p,const Vector& color,double tolerance){
   ::bitmapOp4_fill((ZorvProtoHandle)this,bitmap,p,color,tolerance);
 }
 void bitmapOp_flush(const BitmapSymbol& bitmap){
   ::bitmapOp1_flush((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_line(const BitmapSymbol& bitmap,const Vector& p1,const Vector& p2,const Vector& color){
   ::bitmapOp4_line((ZorvProtoHandle)this,bitmap,p1,p2,color);
 }
 void bitmapOp_load(const BitmapSymbol& bitmap,const char16_t* name){
   ::bitmapOp2u_load((ZorvProtoHandle)this,bitmap,name);
 }
 void bitmapOp_load(const BitmapSymbol& bitmap,const char* name){
   ::bitmapOp2_load((ZorvProtoHandle)this,bitmap,name);
 }
 void bitmapOp_loadRaw(const BitmapSymbol& bitmap,const char16_t* filename,int flags){
   ::bitmapOp3u_loadRaw((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_loadRaw(const BitmapSymbol& bitmap,const char* filename,int flags){
   ::bitmapOp3_loadRaw((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_plot(const BitmapSymbol& bitmap,const Vector& point,const Vector& color){
   ::bitmapOp3_plot((ZorvProtoHandle)this,bitmap,point,color);
 }
 void bitmapOp_process(const BitmapSymbol& bitmap,const Symbol& postprocessor){
   ::bitmapOp2_process((ZorvProtoHandle)this,bitmap,postprocessor);
 }
 void bitmapOp_resize(const BitmapSymbol& bitmap,const Vector& newSize){
   ::bitmapOp2_resize((ZorvProtoHandle)this,bitmap,newSize);
 }
 void bitmapOp_save(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_bmp(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save_bmp((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_bmp(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save_bmp((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_bmp(const BitmapSymbol& bitmap,const char16_t* filename,int flags){
   ::bitmapOp3u_save_bmp((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_save_bmp(const BitmapSymbol& bitmap,const char* filename,int flags){
   ::bitmapOp3_save_bmp((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_save_exr(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save_exr((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_exr(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save_exr((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_hdr(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save_hdr((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_hdr(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save_hdr((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_jpg(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save_jpg((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_jpg(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save_jpg((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_jpg(const BitmapSymbol& bitmap,const char16_t* filename,double quality){
   ::bitmapOp3u_save_jpg((ZorvProtoHandle)this,bitmap,filename,quality);
 }
 void bitmapOp_save_jpg(const BitmapSymbol& bitmap,const char* filename,double quality){
   ::bitmapOp3_save_jpg((ZorvProtoHandle)this,bitmap,filename,quality);
 }
 void bitmapOp_save_png(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save_png((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_png(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save_png((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_png(const BitmapSymbol& bitmap,const char16_t* filename,int flags){
   ::bitmapOp3u_save_png((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_save_png(const BitmapSymbol& bitmap,const char* filename,int flags){
   ::bitmapOp3_save_png((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_save_tga(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save_tga((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_tga(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save_tga((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_tga(const BitmapSymbol& bitmap,const char16_t* filename,int flags){
   ::bitmapOp3u_save_tga((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_save_tga(const BitmapSymbol& bitmap,const char* filename,int flags){
   ::bitmapOp3_save_tga((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_save_tif(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_save_tif((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_tif(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_save_tif((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_save_tif(const BitmapSymbol& bitmap,const char16_t* filename,int flags){
   ::bitmapOp3u_save_tif((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_save_tif(const BitmapSymbol& bitmap,const char* filename,int flags){
   ::bitmapOp3_save_tif((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_saveRaw(const BitmapSymbol& bitmap,const char16_t* filename,int flags){
   ::bitmapOp3u_saveRaw((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_saveRaw(const BitmapSymbol& bitmap,const char* filename,int flags){
   ::bitmapOp3_saveRaw((ZorvProtoHandle)this,bitmap,filename,flags);
 }
 void bitmapOp_saveScript(const BitmapSymbol& bitmap,const char16_t* filename){
   ::bitmapOp2u_saveScript((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_saveScript(const BitmapSymbol& bitmap,const char* filename){
   ::bitmapOp2_saveScript((ZorvProtoHandle)this,bitmap,filename);
 }
 void bitmapOp_saveScript(const BitmapSymbol& bitmap,const char16_t* filename,const char16_t* bmpVariableName){
   ::bitmapOp3u_saveScript((ZorvProtoHandle)this,bitmap,filename,bmpVariableName);
 }
 void bitmapOp_saveScript(const BitmapSymbol& bitmap,const char* filename,const char* bmpVariableName){
   ::bitmapOp3_saveScript((ZorvProtoHandle)this,bitmap,filename,bmpVariableName);
 }
 void bitmapOp_show(const BitmapSymbol& bitmap){
   ::bitmapOp1_show((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_showAlpha(const BitmapSymbol& bitmap){
   ::bitmapOp1_showAlpha((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_showAlpha(const BitmapSymbol& bitmap,int mode){
   ::bitmapOp2_showAlpha((ZorvProtoHandle)this,bitmap,mode);
 }
 void bitmapOp_showDirections(const BitmapSymbol& bitmap){
   ::bitmapOp1_showDirections((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_showHit(const BitmapSymbol& bitmap){
   ::bitmapOp1_showHit((ZorvProtoHandle)this,bitmap);
 }
 void bitmapOp_showHit(const BitmapSymbol& bitmap,int mode){
   ::bitmapOp2_showHit((ZorvProtoHandle)this,bitmap,mode);
 }
 void bitmapOp_showZ(const BitmapSymbol& bitmap){
   ::bitmapOp1_showZ((ZorvProtoHandle)this,bitmap);
 }
 void blend_default(Symbol& name){
   ::blend1_default((ZorvProtoHandle)this,name);
 }
 void blend_fromShader(Symbol& name,const Symbol& shaderNode){
   ::blend2_fromShader((ZorvProtoHandle)this,name,shaderNode);
 }
 void blend_none(Symbol& name){
   ::blend1_none((ZorvProtoHandle)this,name);
 }
 void blend_partial(Symbol& name,const Vector& color){
   ::blend2_partial((ZorvProtoHandle)this,name,color);
 }
 void blend_partial(Symbol& name,const Vector& color,int surfaceUsesMapsFlags){
   ::blend3_partial((ZorvProtoHandle)this,name,color,surfaceUsesMapsFlags);
 }
 void blend_superficial(Symbol& name,const Symbol& texture){
   ::blend2_superficial((ZorvProtoHandle)this,name,texture);
 }
 void blend_superficial(Symbol& name,const Symbol& texture,int surfaceUsesMapsFlags){
   ::blend3_superficial((ZorvProtoHandle)this,name,texture,surfaceUsesMapsFlags);
 }
 void blend_total(Symbol& name){
   ::blend1_total((ZorvProtoHandle)this,name);
 }
 void camera_castMaps(const CoordSys& coordSys,const BitmapSymbol& directionsMap){
   ::camera2_castMaps((ZorvProtoHandle)this,coordSys,directionsMap);
 }
 void camera_castMaps(const CoordSys& coordSys,const BitmapSymbol& directionsMap,const BitmapSymbol& positionsMap){
   ::camera3_castMaps((ZorvProtoHandle)this,coordSys,directionsMap,positionsMap);
 }
 void camera_castMaps(const CoordSys& coordSys,const BitmapSymbol& directionsMap,const BitmapSymbol& positionsMap,const BitmapSymbol& weightsMap){
   ::camera4_castMaps((ZorvProtoHandle)this,coordSys,directionsMap,positionsMap,weightsMap);
 }
 void camera_fishEye(const Vector& imageSize,const CoordSys& coordSys){
   ::camera2_fishEye((ZorvProtoHandle)this,imageSize,coordSys);
 }
 void camera_lens1(const Vector& imageSize,double focalDistance,double dofDistance,double dofStrength,const CoordSys& coordSys){
   ::camera5_lens1((ZorvProtoHandle)this,imageSize,focalDistance,dofDistance,dofStrength,coordSys);
 }
 void camera_lens2(const Vector& imageSize,double focalDistance,double dofDistance,double dofStrength,const CoordSys& coordSys,const BitmapSymbol& bokehImage){
   ::camera6_lens2((ZorvProtoHandle)this,imageSize,focalDistance,dofDistance,dofStrength,coordSys,bokehImage);
 }
 void camera_mesh(const MeshSymbol& mesh,const char16_t* bakerUvName,const Vector& imageSize,const CoordSys& coordSys){
   ::camera4u_mesh((ZorvProtoHandle)this,mesh,bakerUvName,imageSize,coordSys);
 }
 void camera_mesh(const MeshSymbol& mesh,const char* bakerUvName,const Vector& imageSize,const CoordSys& coordSys){
   ::camera4_mesh((ZorvProtoHandle)this,mesh,bakerUvName,imageSize,coordSys);
 }
 void camera_move(const CoordSys& coordSys){
   ::camera1_move((ZorvProtoHandle)this,coordSys);
 }
 void camera_parallel(const Vector& imageSize,double focalDistance,const CoordSys& coordSys){
   ::camera3_parallel((ZorvProtoHandle)this,imageSize,focalDistance,coordSys);
 }
 void camera_parallelExt(const Vector& imageSize,double planeSize,const Vector& pos,const Vector& axisX,const Vector& axisY,const Vector& axisZ){
   ::camera6_parallelExt((ZorvProtoHandle)this,imageSize,planeSize,pos,axisX,axisY,axisZ);
 }
 void camera_perspective(const Vector& imageSize,double focalDistance,const CoordSys& coordSys){
   ::camera3_perspective((ZorvProtoHandle)this,imageSize,focalDistance,coordSys);
 }
 void camera_picture(const Vector& imageSize,double focalDistance,const CoordSys& coordSys){
   ::camera3_picture((ZorvProtoHandle)this,imageSize,focalDistance,coordSys);
 }
 void camera_rotate(const Axes& ori){
   ::camera1_rotate((ZorvProtoHandle)this,ori);
 }
 void camera_shift(const Vector& pos){
   ::camera1_shift((ZorvProtoHandle)this,pos);
 }
 void camera_sphere(const Vector& imageSize,const CoordSys& coordSys){
   ::camera2_sphere((ZorvProtoHandle)this,imageSize,coordSys);
 }
 void camera_stereo(const Vector& imageSize,double focalDistance,const CoordSys& coordSys,double eyeSeparation,int stripes){
   ::camera5_stereo((ZorvProtoHandle)this,imageSize,focalDistance,coordSys,eyeSeparation,stripes);
 }
 void classObject(Symbol& s1){
   ::classObject1((ZorvProtoHandle)this,s1);
 }
 void clear(const Symbol& symbol){
   ::clear1((ZorvProtoHandle)this,symbol);
 }
 void color(Symbol& name){
   ::color1((ZorvProtoHandle)this,name);
 }
 void color(Symbol& name,const Vector& value){
   ::color2((ZorvProtoHandle)this,name,value);
 }
 void commandsProtos(){
   ::commandsProtos0((ZorvProtoHandle)this);
 }
 void commandsProtos(int mode){
   ::commandsProtos1((ZorvProtoHandle)this,mode);
 }
 void commandsProtos(int mode,int flags){
   ::commandsProtos2((ZorvProtoHandle)this,mode,flags);
 }
 void commandsProtos(int mode,int flags,const char16_t* filename){
   ::commandsProtos3u((ZorvProtoHandle)this,mode,flags,filename);
 }
 void commandsProtos(int mode,int flags,const char* filename){
   ::commandsProtos3((ZorvProtoHandle)this,mode,flags,filename);
 }
 void coordSys(Symbol& name){
   ::coordSys1((ZorvProtoHandle)this,name);
 }
 void coordSys(Symbol& name,const CoordSys& value){
   ::coordSys2((ZorvProtoHandle)this,name,value);
 }
 void delete_(const Symbol& symbol){
   ::delete1((ZorvProtoHandle)this,symbol);
 }
 void displaceMap(Symbol& s1){
   ::displaceMap1((ZorvProtoHandle)this,s1);
 }
 void displaceMap(Symbol& s1,const Vector& size){
   ::displaceMap2((ZorvProtoHandle)this,s1,size);
 }
 void double_(Symbol& name){
   ::double1((ZorvProtoHandle)this,name);
 }
 void double_(Symbol& name,double value){
   ::double2((ZorvProtoHandle)this,name,value);
 }
 void echo(){
   ::echo0((ZorvProtoHandle)this);
 }
 void echo(const char16_t* text){
   ::echo1u((ZorvProtoHandle)this,text);
 }
 void echo(const char* text){
   ::echo1((ZorvProtoHandle)this,text);
 }
 void end(){
   ::end0((ZorvProtoHandle)this);
 }
 void environment_colorFade(const Vector& exponentialFilter){
   ::environment1_colorFade((ZorvProtoHandle)this,exponentialFilter);
 }
 void environment_phySky(const Symbol& phySky,int flags){
   ::environment2_phySky((ZorvProtoHandle)this,phySky,flags);
 }
 void environment_shader(const Symbol& shader){
   ::environment1_shader((ZorvProtoHandle)this,shader);
 }
 void exit(){
   ::exit0((ZorvProtoHandle)this);
 }
 void fg_gradients(double gradientMaxDistance,double irr_spatial_dens){
   ::fg2_gradients((ZorvProtoHandle)this,gradientMaxDistance,irr_spatial_dens);
 }
 void fg_gradients2(double gradientMinDistance,double irr_brightdens){
   ::fg2_gradients2((ZorvProtoHandle)this,gradientMinDistance,irr_brightdens);
 }
 void fg_gradients3(double irr_min_weight,double irr_angle_dens){
   ::fg2_gradients3((ZorvProtoHandle)this,irr_min_weight,irr_angle_dens);
 }
 void fg_gradients4(double gradientBackgroundHitDistance,double irr_normal_dist){
   ::fg2_gradients4((ZorvProtoHandle)this,gradientBackgroundHitDistance,irr_normal_dist);
 }
 void fg_gradientsFlags(int gradientsFlags){
   ::fg1_gradientsFlags((ZorvProtoHandle)this,gradientsFlags);
 }
 void fg_gradientsNeighbour(double gradientsNeighbour){
   ::fg1_gradientsNeighbour((ZorvProtoHandle)this,gradientsNeighbour);
 }
 void fg_gradReload(bool gradReload){
   ::fg1_gradReload((ZorvProtoHandle)this,gradReload);
 }
 void fg_gradSidethreshold(double gradSidethreshold){
   ::fg1_gradSidethreshold((ZorvProtoHandle)this,gradSidethreshold);
 }
 void fg_irradianceBlur(double online){
   ::fg1_irradianceBlur((ZorvProtoHandle)this,online);
 }
 void fg_irradianceBlur(double online,double offline){
   ::fg2_irradianceBlur((ZorvProtoHandle)this,online,offline);
 }
 void fg_irradianceBlurGamma(double irradianceBlurGamma){
   ::fg1_irradianceBlurGamma((ZorvProtoHandle)this,irradianceBlurGamma);
 }
 void fg_irrMissingBlur(double irrMissingBlur){
   ::fg1_irrMissingBlur((ZorvProtoHandle)this,irrMissingBlur);
 }
 void fg_load(const char16_t* gis_filename){
   ::fg1u_load((ZorvProtoHandle)this,gis_filename);
 }
 void fg_load(const char* gis_filename){
   ::fg1_load((ZorvProtoHandle)this,gis_filename);
 }
 void fg_pixels(double pixel_multiplier,double aa_multiplier,int aa_multiplies,double box_pixels_scale,double max_aniso){
   ::fg5_pixels((ZorvProtoHandle)this,pixel_multiplier,aa_multiplier,aa_multiplies,box_pixels_scale,max_aniso);
 }
 void fg_pmCorner(double pmCornerDistance,int finalGatherCornerSamples){
   ::fg2_pmCorner((ZorvProtoHandle)this,pmCornerDistance,finalGatherCornerSamples);
 }
 void fg_prerender(double prerenderScale){
   ::fg1_prerender((ZorvProtoHandle)this,prerenderScale);
 }
 void fg_prerender(double prerenderScale,int prerenderSteps,double prerenderLimit){
   ::fg3_prerender((ZorvProtoHandle)this,prerenderScale,prerenderSteps,prerenderLimit);
 }
 void fg_presample(){
   ::fg0_presample((ZorvProtoHandle)this);
 }
 void fg_presample(double powerMax){
   ::fg1_presample((ZorvProtoHandle)this,powerMax);
 }
 void fg_presample(double powerMax,double dynamicMax){
   ::fg2_presample((ZorvProtoHandle)this,powerMax,dynamicMax);
 }
 void fg_presample(double powerMax,double dynamicMax,int minGridSize){
   ::fg3_presample((ZorvProtoHandle)this,powerMax,dynamicMax,minGridSize);
 }
 void fg_rays(){
   ::fg0_rays((ZorvProtoHandle)this);
 }
 void fg_rays(int minSamples){
   ::fg1_rays((ZorvProtoHandle)this,minSamples);
 }
 void fg_rays(int minSamples,int maxSamples){
   ::fg2_rays((ZorvProtoHandle)this,minSamples,maxSamples);
 }
 void fg_rays(int minSamples,int maxSamples,double stdDeviation){
   ::fg3_rays((ZorvProtoHandle)this,minSamples,maxSamples,stdDeviation);
 }
 void fg_raysNMultiplier(int globalRayAvgN){
   ::fg1_raysNMultiplier((ZorvProtoHandle)this,globalRayAvgN);
 }
 void fg_raysPresampled(){
   ::fg0_raysPresampled((ZorvProtoHandle)this);
 }
 void fg_raysPresampled(int minSamples){
   ::fg1_raysPresampled((ZorvProtoHandle)this,minSamples);
 }
 void fg_raysPresampled(int minSamples,int maxSamples){
   ::fg2_raysPresampled((ZorvProtoHandle)this,minSamples,maxSamples);
 }
 void fg_raysPresampled(int minSamples,int maxSamples,double stdDeviation){
   ::fg3_raysPresampled((ZorvProtoHandle)this,minSamples,maxSamples,stdDeviation);
 }
 void fg_render(){
   ::fg0_render((ZorvProtoHandle)this);
 }
 void fg_render(bool fgOnly){
   ::fg1_render((ZorvProtoHandle)this,fgOnly);
 }
 void fg_reset(){
   ::fg0_reset((ZorvProtoHandle)this);
 }
 void fg_save(const char16_t* gis_filename){
   ::fg1u_save((ZorvProtoHandle)this,gis_filename);
 }
 void fg_save(const char* gis_filename){
   ::fg1_save((ZorvProtoHandle)this,gis_filename);
 }
 void fg_save(const char16_t* gis_filename,int flags){
   ::fg2u_save((ZorvProtoHandle)this,gis_filename,flags);
 }
 void fg_save(const char* gis_filename,int flags){
   ::fg2_save((ZorvProtoHandle)this,gis_filename,flags);
 }
 void fg_scale(){
   ::fg0_scale((ZorvProtoHandle)this);
 }
 void fg_scale(double scaleFactor){
   ::fg1_scale((ZorvProtoHandle)this,scaleFactor);
 }
 void fg_scaleRelativeToGlobalPm(){
   ::fg0_scaleRelativeToGlobalPm((ZorvProtoHandle)this);
 }
 void fg_scaleRelativeToGlobalPm(double scaleFactor){
   ::fg1_scaleRelativeToGlobalPm((ZorvProtoHandle)this,scaleFactor);
 }
 void fg_scaleRelativeToPrecachedPm(){
   ::fg0_scaleRelativeToPrecachedPm((ZorvProtoHandle)this);
 }
 void fg_scaleRelativeToPrecachedPm(double scaleFactor){
   ::fg1_scaleRelativeToPrecachedPm((ZorvProtoHandle)this,scaleFactor);
 }
 void fg_showCornerSamples(bool showFinalGatherCornerSamples){
   ::fg1_showCornerSamples((ZorvProtoHandle)this,showFinalGatherCornerSamples);
 }
 void fg_showCornerSamples(bool showFinalGatherCornerSamples,const Vector& finalGatherSampleColor){
   ::fg2_showCornerSamples((ZorvProtoHandle)this,showFinalGatherCornerSamples,finalGatherSampleColor);
 }
 void fg_showSamples(bool showFinalGatherSamples){
   ::fg1_showSamples((ZorvProtoHandle)this,showFinalGatherSamples);
 }
 void fg_showSamples(bool showFinalGatherSamples,const Vector& finalGatherSampleColor){
   ::fg2_showSamples((ZorvProtoHandle)this,showFinalGatherSamples,finalGatherSampleColor);
 }
 void fg_timeGradients(double ca0){
   ::fg1_timeGradients((ZorvProtoHandle)this,ca0);
 }
 void fg_timeGradients(double ca0,const VarLenVector& cab1){
   ::fg2_timeGradients((ZorvProtoHandle)this,ca0,cab1);
 }
 void fiberPack(Symbol& s1){
   ::fiberPack1((ZorvProtoHandle)this,s1);
 }
 void fiberPackOp_addFiber(const Symbol& fiberPack,const Vector& A,double rootRadius,double rootCap,const Vector& B,double tipRadius,double tipCap){
   ::fiberPackOp7_addFiber((ZorvProtoHandle)this,fiberPack,A,rootRadius,rootCap,B,tipRadius,tipCap);
 }
 void fiberPackOp_addFiber(const Symbol& fiberPack,const Vector& A,double rootRadius,double rootCap,const Vector& B,double tipRadius,double tipCap,const Vector& C,double radiusC){
   ::fiberPackOp9_addFiber((ZorvProtoHandle)this,fiberPack,A,rootRadius,rootCap,B,tipRadius,tipCap,C,radiusC);
 }
 void fiberPackOp_bBoxSize(const Symbol& fiberPack,double size){
   ::fiberPackOp2_bBoxSize((ZorvProtoHandle)this,fiberPack,size);
 }
 void fs_appendString(const char16_t* fileName,const char16_t* text){
   ::fs2u_appendString((ZorvProtoHandle)this,fileName,text);
 }
 void fs_appendString(const char* fileName,const char* text){
   ::fs2_appendString((ZorvProtoHandle)this,fileName,text);
 }
 void fs_cat(const char16_t* fileName){
   ::fs1u_cat((ZorvProtoHandle)this,fileName);
 }
 void fs_cat(const char* fileName){
   ::fs1_cat((ZorvProtoHandle)this,fileName);
 }
 void fs_copy(const char16_t* source,const char16_t* destination){
   ::fs2u_copy((ZorvProtoHandle)this,source,destination);
 }
 void fs_copy(const char* source,const char* destination){
   ::fs2_copy((ZorvProtoHandle)this,source,destination);
 }
 void fs_hexCat(const char16_t* fileName){
   ::fs1u_hexCat((ZorvProtoHandle)this,fileName);
 }
 void fs_hexCat(const char* fileName){
   ::fs1_hexCat((ZorvProtoHandle)this,fileName);
 }
 void fs_hexCat(const char16_t* fileName,size_t rowSize){
   ::fs2u_hexCat((ZorvProtoHandle)this,fileName,rowSize);
 }
 void fs_hexCat(const char* fileName,size_t rowSize){
   ::fs2_hexCat((ZorvProtoHandle)this,fileName,rowSize);
 }
 void fs_list(){
   ::fs0_list((ZorvProtoHandle)this);
 }
 void fs_list(const char16_t* dir){
   ::fs1u_list((ZorvProtoHandle)this,dir);
 }
 void fs_list(const char* dir){
   ::fs1_list((ZorvProtoHandle)this,dir);
 }
 void fs_openUrl(const char16_t* url){
   ::fs1u_openUrl((ZorvProtoHandle)this,url);
 }
 void fs_openUrl(const char* url){
   ::fs1_openUrl((ZorvProtoHandle)this,url);
 }
 void fs_pathAdd(const char16_t* path){
   ::fs1u_pathAdd((ZorvProtoHandle)this,path);
 }
 void fs_pathAdd(const char* path){
   ::fs1_pathAdd((ZorvProtoHandle)this,path);
 }
 void fs_pathRemove(const char16_t* path){
   ::fs1u_pathRemove((ZorvProtoHandle)this,path);
 }
 void fs_pathRemove(const char* path){
   ::fs1_pathRemove((ZorvProtoHandle)this,path);
 }
 void fs_pathShow(){
   ::fs0_pathShow((ZorvProtoHandle)this);
 }
 void fs_pathSkipCurrentDir(bool state){
   ::fs1_pathSkipCurrentDir((ZorvProtoHandle)this,state);
 }
 void fs_pathSlashCut(bool state){
   ::fs1_pathSlashCut((ZorvProtoHandle)this,state);
 }
 void gpGpu_addDebug(const char16_t* engineId){
   ::gpGpu1u_addDebug((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_addDebug(const char* engineId){
   ::gpGpu1_addDebug((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_addInternal(const char16_t* engineId){
   ::gpGpu1u_addInternal((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_addInternal(const char* engineId){
   ::gpGpu1_addInternal((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_addInternal(const char16_t* engineId,int cpuThreads){
   ::gpGpu2u_addInternal((ZorvProtoHandle)this,engineId,cpuThreads);
 }
 void gpGpu_addInternal(const char* engineId,int cpuThreads){
   ::gpGpu2_addInternal((ZorvProtoHandle)this,engineId,cpuThreads);
 }
 void gpGpu_addInternal(const char16_t* engineId,int cpuThreads,int complementaryThreads){
   ::gpGpu3u_addInternal((ZorvProtoHandle)this,engineId,cpuThreads,complementaryThreads);
 }
 void gpGpu_addInternal(const char* engineId,int cpuThreads,int complementaryThreads){
   ::gpGpu3_addInternal((ZorvProtoHandle)this,engineId,cpuThreads,complementaryThreads);
 }
 void gpGpu_addOpenCl(const char16_t* engineId,int openClPlatformIndex){
   ::gpGpu2u_addOpenCl((ZorvProtoHandle)this,engineId,openClPlatformIndex);
 }
 void gpGpu_addOpenCl(const char* engineId,int openClPlatformIndex){
   ::gpGpu2_addOpenCl((ZorvProtoHandle)this,engineId,openClPlatformIndex);
 }
 void gpGpu_addOpenCl(const char16_t* engineId,int openClPlatformIndex,int openClDeviceIndex){
   ::gpGpu3u_addOpenCl((ZorvProtoHandle)this,engineId,openClPlatformIndex,openClDeviceIndex);
 }
 void gpGpu_addOpenCl(const char* engineId,int openClPlatformIndex,int openClDeviceIndex){
   ::gpGpu3_addOpenCl((ZorvProtoHandle)this,engineId,openClPlatformIndex,openClDeviceIndex);
 }
 void gpGpu_addOpenCl(const char16_t* engineId,int openClPlatformIndex,int openClDeviceIndex,int flags){
   ::gpGpu4u_addOpenCl((ZorvProtoHandle)this,engineId,openClPlatformIndex,openClDeviceIndex,flags);
 }
 void gpGpu_addOpenCl(const char* engineId,int openClPlatformIndex,int openClDeviceIndex,int flags){
   ::gpGpu4_addOpenCl((ZorvProtoHandle)this,engineId,openClPlatformIndex,openClDeviceIndex,flags);
 }
 void gpGpu_clear(){
   ::gpGpu0_clear((ZorvProtoHandle)this);
 }
 void gpGpu_listAvailable(){
   ::gpGpu0_listAvailable((ZorvProtoHandle)this);
 }
 void gpGpu_listUsed(){
   ::gpGpu0_listUsed((ZorvProtoHandle)this);
 }
 void gpGpu_oct_build(const char16_t* engineId,double separation_threshold,const Vector& dontSplitRatios,const Vector& forceSplitRatios){
   ::gpGpu4u_oct_build((ZorvProtoHandle)this,engineId,separation_threshold,dontSplitRatios,forceSplitRatios);
 }
 void gpGpu_oct_build(const char* engineId,double separation_threshold,const Vector& dontSplitRatios,const Vector& forceSplitRatios){
   ::gpGpu4_oct_build((ZorvProtoHandle)this,engineId,separation_threshold,dontSplitRatios,forceSplitRatios);
 }
 void gpGpu_oct_explorer(const char16_t* engineId){
   ::gpGpu1u_oct_explorer((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_oct_explorer(const char* engineId){
   ::gpGpu1_oct_explorer((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_oct_explorer(const char16_t* engineId,const Vector& position){
   ::gpGpu2u_oct_explorer((ZorvProtoHandle)this,engineId,position);
 }
 void gpGpu_oct_explorer(const char* engineId,const Vector& position){
   ::gpGpu2_oct_explorer((ZorvProtoHandle)this,engineId,position);
 }
 void gpGpu_oct_flags(const char16_t* engineId,int flags){
   ::gpGpu2u_oct_flags((ZorvProtoHandle)this,engineId,flags);
 }
 void gpGpu_oct_flags(const char* engineId,int flags){
   ::gpGpu2_oct_flags((ZorvProtoHandle)this,engineId,flags);
 }
 void gpGpu_oct_invalidate(const char16_t* engineId,const Vector& from,const Vector& to){
   ::gpGpu3u_oct_invalidate((ZorvProtoHandle)this,engineId,from,to);
 }
 void gpGpu_oct_invalidate(const char* engineId,const Vector& from,const Vector& to){
   ::gpGpu3_oct_invalidate((ZorvProtoHandle)this,engineId,from,to);
 }
 void gpGpu_oct_limits(const char16_t* engineId,int recurse_max,double min_leaf_weight){
   ::gpGpu3u_oct_limits((ZorvProtoHandle)this,engineId,recurse_max,min_leaf_weight);
 }
 void gpGpu_oct_limits(const char* engineId,int recurse_max,double min_leaf_weight){
   ::gpGpu3_oct_limits((ZorvProtoHandle)this,engineId,recurse_max,min_leaf_weight);
 }
 void gpGpu_oct_show(const char16_t* engineId){
   ::gpGpu1u_oct_show((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_oct_show(const char* engineId){
   ::gpGpu1_oct_show((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_oct_show(const char16_t* engineId,int flags){
   ::gpGpu2u_oct_show((ZorvProtoHandle)this,engineId,flags);
 }
 void gpGpu_oct_show(const char* engineId,int flags){
   ::gpGpu2_oct_show((ZorvProtoHandle)this,engineId,flags);
 }
 void gpGpu_oct_show(const char16_t* engineId,int flags,int color_level){
   ::gpGpu3u_oct_show((ZorvProtoHandle)this,engineId,flags,color_level);
 }
 void gpGpu_oct_show(const char* engineId,int flags,int color_level){
   ::gpGpu3_oct_show((ZorvProtoHandle)this,engineId,flags,color_level);
 }
 void gpGpu_oct_stats(const char16_t* engineId){
   ::gpGpu1u_oct_stats((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_oct_stats(const char* engineId){
   ::gpGpu1_oct_stats((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_oct_stats(const char16_t* engineId,int flags){
   ::gpGpu2u_oct_stats((ZorvProtoHandle)this,engineId,flags);
 }
 void gpGpu_oct_stats(const char* engineId,int flags){
   ::gpGpu2_oct_stats((ZorvProtoHandle)this,engineId,flags);
 }
 void gpGpu_remove(const char16_t* engineId){
   ::gpGpu1u_remove((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_remove(const char* engineId){
   ::gpGpu1_remove((ZorvProtoHandle)this,engineId);
 }
 void gpGpu_useGpus(){
   ::gpGpu0_useGpus((ZorvProtoHandle)this);
 }
 void gpGpu_useInternal(){
   ::gpGpu0_useInternal((ZorvProtoHandle)this);
 }
 void group_add(){
   ::group0_add((ZorvProtoHandle)this);
 }
 void group_addInstance(){
   ::group0_addInstance((ZorvProtoHandle)this);
 }
 void group_addInstance(const char16_t* subGroupOfNode){
   ::group1u_addInstance((ZorvProtoHandle)this,subGroupOfNode);
 }
 void group_addInstance(const char* subGroupOfNode){
   ::group1_addInstance((ZorvProtoHandle)this,subGroupOfNode);
 }
 void group_attachSet_function(const char16_t* expression,const CoordSys& axes,double sx,double sy,int dx,int dy,const Symbol& surface,const Symbol& blend){
   ::group8u_attachSet_function((ZorvProtoHandle)this,expression,axes,sx,sy,dx,dy,surface,blend);
 }
 void group_attachSet_function(const char* expression,const CoordSys& axes,double sx,double sy,int dx,int dy,const Symbol& surface,const Symbol& blend){
   ::group8_attachSet_function((ZorvProtoHandle)this,expression,axes,sx,sy,dx,dy,surface,blend);
 }
 void group_attachSet_mesh(const MeshSymbol& mesh){
   ::group1_attachSet_mesh((ZorvProtoHandle)this,mesh);
 }
 void group_attachSet_mesh(const MeshSymbol& mesh,const CoordSys& axes){
   ::group2_attachSet_mesh((ZorvProtoHandle)this,mesh,axes);
 }
 void group_attachSet_mesh(const MeshSymbol& mesh,const CoordSys& axes,int flags){
   ::group3_attachSet_mesh((ZorvProtoHandle)this,mesh,axes,flags);
 }
 void group_clear(){
   ::group0_clear((ZorvProtoHandle)this);
 }
 void group_remove(){
   ::group0_remove((ZorvProtoHandle)this);
 }
 void group_remove(const char16_t* name){
   ::group1u_remove((ZorvProtoHandle)this,name);
 }
 void group_remove(const char* name){
   ::group1_remove((ZorvProtoHandle)this,name);
 }
 void group_removeAll(){
   ::group0_removeAll((ZorvProtoHandle)this);
 }
 void group_removeUnused(){
   ::group0_removeUnused((ZorvProtoHandle)this);
 }
 void group_removeUnused(int flags){
   ::group1_removeUnused((ZorvProtoHandle)this,flags);
 }
 void group_select(){
   ::group0_select((ZorvProtoHandle)this);
 }
 void group_select(const char16_t* name){
   ::group1u_select((ZorvProtoHandle)this,name);
 }
 void group_select(const char* name){
   ::group1_select((ZorvProtoHandle)this,name);
 }
 void group_selectInstance(const char16_t* name){
   ::group1u_selectInstance((ZorvProtoHandle)this,name);
 }
 void group_selectInstance(const char* name){
   ::group1_selectInstance((ZorvProtoHandle)this,name);
 }
 void group_selectInstance(const char16_t* name,const char16_t* subGroupOfNode){
   ::group2u_selectInstance((ZorvProtoHandle)this,name,subGroupOfNode);
 }
 void group_selectInstance(const char* name,const char* subGroupOfNode){
   ::group2_selectInstance((ZorvProtoHandle)this,name,subGroupOfNode);
 }
 void group_updateMaterials(){
   ::group0_updateMaterials((ZorvProtoHandle)this);
 }
 void group_updateMaterials(int flags){
   ::group1_updateMaterials((ZorvProtoHandle)this,flags);
 }
 void groupLink(Symbol& s1){
   ::groupLink1((ZorvProtoHandle)this,s1);
 }
 void groupLink_attachGroup(Symbol& s1){
   ::groupLink1_attachGroup((ZorvProtoHandle)this,s1);
 }
 void groupLink_attachGroup(Symbol& s1,const char16_t* name){
   ::groupLink2u_attachGroup((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_attachGroup(Symbol& s1,const char* name){
   ::groupLink2_attachGroup((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_attachInstance(Symbol& s1){
   ::groupLink1_attachInstance((ZorvProtoHandle)this,s1);
 }
 void groupLink_attachInstance(Symbol& s1,const char16_t* name){
   ::groupLink2u_attachInstance((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_attachInstance(Symbol& s1,const char* name){
   ::groupLink2_attachInstance((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_attachInstance(Symbol& s1,const char16_t* name,const char16_t* instanceGroupName){
   ::groupLink3u_attachInstance((ZorvProtoHandle)this,s1,name,instanceGroupName);
 }
 void groupLink_attachInstance(Symbol& s1,const char* name,const char* instanceGroupName){
   ::groupLink3_attachInstance((ZorvProtoHandle)this,s1,name,instanceGroupName);
 }
 void groupLink_group(Symbol& s1){
   ::groupLink1_group((ZorvProtoHandle)this,s1);
 }
 void groupLink_group(Symbol& s1,const char16_t* name){
   ::groupLink2u_group((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_group(Symbol& s1,const char* name){
   ::groupLink2_group((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_instance(Symbol& s1){
   ::groupLink1_instance((ZorvProtoHandle)this,s1);
 }
 void groupLink_instance(Symbol& s1,const char16_t* name){
   ::groupLink2u_instance((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_instance(Symbol& s1,const char* name){
   ::groupLink2_instance((ZorvProtoHandle)this,s1,name);
 }
 void groupLink_instance(Symbol& s1,const char16_t* name,const char16_t* instanceGroupName){
   ::groupLink3u_instance((ZorvProtoHandle)this,s1,name,instanceGroupName);
 }
 void groupLink_instance(Symbol& s1,const char* name,const char* instanceGroupName){
   ::groupLink3_instance((ZorvProtoHandle)this,s1,name,instanceGroupName);
 }
 void help(){
   ::help0((ZorvProtoHandle)this);
 }
 void help_about(){
   ::help0_about((ZorvProtoHandle)this);
 }
 void help_anim(){
   ::help0_anim((ZorvProtoHandle)this);
 }
 void help_animOb(){
   ::help0_animOb((ZorvProtoHandle)this);
 }
 void help_animObLink(){
   ::help0_animObLink((ZorvProtoHandle)this);
 }
 void help_axes(){
   ::help0_axes((ZorvProtoHandle)this);
 }
 void help_background(){
   ::help0_background((ZorvProtoHandle)this);
 }
 void help_bitmap(){
   ::help0_bitmap((ZorvProtoHandle)this);
 }
 void help_bitmapData(){
   ::help0_bitmapData((ZorvProtoHandle)this);
 }
 void help_bitmapOp(){
   ::help0_bitmapOp((ZorvProtoHandle)this);
 }
 void help_blend(){
   ::help0_blend((ZorvProtoHandle)this);
 }
 void help_camera(){
   ::help0_camera((ZorvProtoHandle)this);
 }
 void help_class(){
   ::help0_class((ZorvProtoHandle)this);
 }
 void help_classObject(){
   ::help0_classObject((ZorvProtoHandle)this);
 }
 void help_clear(){
   ::help0_clear((ZorvProtoHandle)this);
 }
 void help_color(){
   ::help0_color((ZorvProtoHandle)this);
 }
 void help_commandsProtos(){
   ::help0_commandsProtos((ZorvProtoHandle)this);
 }
 void help_coordSys(){
   ::help0_coordSys((ZorvProtoHandle)this);
 }
 void help_delete(){
   ::help0_delete((ZorvProtoHandle)this);
 }
 void help_displaceMap(){
   ::help0_displaceMap((ZorvProtoHandle)this);
 }
 void help_double(){
   ::help0_double((ZorvProtoHandle)this);
 }
 void help_echo(){
   ::help0_echo((ZorvProtoHandle)this);
 }
 void help_end(){
   ::help0_end((ZorvProtoHandle)this);
 }
 void help_environment(){
   ::help0_environment((ZorvProtoHandle)this);
 }
 void help_exit(){
   ::help0_exit((ZorvProtoHandle)this);
 }
 void help_fg(){
   ::help0_fg((ZorvProtoHandle)this);
 }
 void help_fiberPack(){
   ::help0_fiberPack((ZorvProtoHandle)this);
 }
 void help_fiberPackOp(){
   ::help0_fiberPackOp((ZorvProtoHandle)this);
 }
 void help_for(){
   ::help0_for((ZorvProtoHandle)this);
 }
 void help_fs(){
   ::help0_fs((ZorvProtoHandle)this);
 }
 void help_function(){
   ::help0_function((ZorvProtoHandle)this);
 }
 void help_gpGpu(){
   ::help0_gpGpu((ZorvProtoHandle)this);
 }
 void help_group(){
   ::help0_group((ZorvProtoHandle)this);
 }
 void help_groupLink(){
   ::help0_groupLink((ZorvProtoHandle)this);
 }
 void help_help(){
   ::help0_help((ZorvProtoHandle)this);
 }
 void help_if(){
   ::help0_if((ZorvProtoHandle)this);
 }
 void help_include(){
   ::help0_include((ZorvProtoHandle)this);
 }
 void help_instanceAdd(){
   ::help0_instanceAdd((ZorvProtoHandle)this);
 }
 void help_instanceLinkAdd(){
   ::help0_instanceLinkAdd((ZorvProtoHandle)this);
 }
 void help_interactive(){
   ::help0_interactive((ZorvProtoHandle)this);
 }
 void help_light(){
   ::help0_light((ZorvProtoHandle)this);
 }
 void help_lightAdd(){
   ::help0_lightAdd((ZorvProtoHandle)this);
 }
 void help_lightOp(){
   ::help0_lightOp((ZorvProtoHandle)this);
 }
 void help_lopt(){
   ::help0_lopt((ZorvProtoHandle)this);
 }
 void help_lw(){
   ::help0_lw((ZorvProtoHandle)this);
 }
 void help_mapping(){
   ::help0_mapping((ZorvProtoHandle)this);
 }
 void help_material(){
   ::help0_material((ZorvProtoHandle)this);
 }
 void help_materialSet(){
   ::help0_materialSet((ZorvProtoHandle)this);
 }
 void help_mesh(){
   ::help0_mesh((ZorvProtoHandle)this);
 }
 void help_meshAddPoly(){
   ::help0_meshAddPoly((ZorvProtoHandle)this);
 }
 void help_meshesOptions(){
   ::help0_meshesOptions((ZorvProtoHandle)this);
 }
 void help_meshOp(){
   ::help0_meshOp((ZorvProtoHandle)this);
 }
 void help_metaSurface(){
   ::help0_metaSurface((ZorvProtoHandle)this);
 }
 void help_metaTexture(){
   ::help0_metaTexture((ZorvProtoHandle)this);
 }
 void help_metaTextureSet(){
   ::help0_metaTextureSet((ZorvProtoHandle)this);
 }
 void help_method(){
   ::help0_method((ZorvProtoHandle)this);
 }
 void help_net(){
   ::help0_net((ZorvProtoHandle)this);
 }
 void help_objectAdd(){
   ::help0_objectAdd((ZorvProtoHandle)this);
 }
 void help_objectInfo(){
   ::help0_objectInfo((ZorvProtoHandle)this);
 }
 void help_oct(){
   ::help0_oct((ZorvProtoHandle)this);
 }
 void help_openCl(){
   ::help0_openCl((ZorvProtoHandle)this);
 }
 void help_parse(){
   ::help0_parse((ZorvProtoHandle)this);
 }
 void help_parseMode(){
   ::help0_parseMode((ZorvProtoHandle)this);
 }
 void help_pause(){
   ::help0_pause((ZorvProtoHandle)this);
 }
 void help_platform(){
   ::help0_platform((ZorvProtoHandle)this);
 }
 void help_pm(){
   ::help0_pm((ZorvProtoHandle)this);
 }
 void help_portalAdd(){
   ::help0_portalAdd((ZorvProtoHandle)this);
 }
 void help_postProcess(){
   ::help0_postProcess((ZorvProtoHandle)this);
 }
 void help_pv(){
   ::help0_pv((ZorvProtoHandle)this);
 }
 void help_rayCast(){
   ::help0_rayCast((ZorvProtoHandle)this);
 }
 void help_reference(){
   ::help0_reference((ZorvProtoHandle)this);
 }
 void help_rem(){
   ::help0_rem((ZorvProtoHandle)this);
 }
 void help_render(){
   ::help0_render((ZorvProtoHandle)this);
 }
 void help_reset(){
   ::help0_reset((ZorvProtoHandle)this);
 }
 void help_return(){
   ::help0_return((ZorvProtoHandle)this);
 }
 void help_sett(){
   ::help0_sett((ZorvProtoHandle)this);
 }
 void help_shaderNode(){
   ::help0_shaderNode((ZorvProtoHandle)this);
 }
 void help_shadowMap(){
   ::help0_shadowMap((ZorvProtoHandle)this);
 }
 void help_shape(){
   ::help0_shape((ZorvProtoHandle)this);
 }
 void help_shapeAdd(){
   ::help0_shapeAdd((ZorvProtoHandle)this);
 }
 void help_shapeSelection(){
   ::help0_shapeSelection((ZorvProtoHandle)this);
 }
 void help_shapeSelectionOp(){
   ::help0_shapeSelectionOp((ZorvProtoHandle)this);
 }
 void help_shOb(){
   ::help0_shOb((ZorvProtoHandle)this);
 }
 void help_shObOp(){
   ::help0_shObOp((ZorvProtoHandle)this);
 }
 void help_showInfo(){
   ::help0_showInfo((ZorvProtoHandle)this);
 }
 void help_stop(){
   ::help0_stop((ZorvProtoHandle)this);
 }
 void help_string(){
   ::help0_string((ZorvProtoHandle)this);
 }
 void help_stringId(){
   ::help0_stringId((ZorvProtoHandle)this);
 }
 void help_surface(){
   ::help0_surface((ZorvProtoHandle)this);
 }
 void help_surfaceOp(){
   ::help0_surfaceOp((ZorvProtoHandle)this);
 }
 void help_symbolsDelete(){
   ::help0_symbolsDelete((ZorvProtoHandle)this);
 }
 void help_tds(){
   ::help0_tds((ZorvProtoHandle)this);
 }
 void help_texture(){
   ::help0_texture((ZorvProtoHandle)this);
 }
 void help_threads(){
   ::help0_threads((ZorvProtoHandle)this);
 }
 void help_var(){
   ::help0_var((ZorvProtoHandle)this);
 }
 void help_variable(){
   ::help0_variable((ZorvProtoHandle)this);
 }
 void help_vector(){
   ::help0_vector((ZorvProtoHandle)this);
 }
 void help_vertex2d(){
   ::help0_vertex2d((ZorvProtoHandle)this);
 }
 void help_vertex3d(){
   ::help0_vertex3d((ZorvProtoHandle)this);
 }
 void help_vertexData(){
   ::help0_vertexData((ZorvProtoHandle)this);
 }
 void help_vertexMap(){
   ::help0_vertexMap((ZorvProtoHandle)this);
 }
 void help_vertexMapOp(){
   ::help0_vertexMapOp((ZorvProtoHandle)this);
 }
 void help_view(){
   ::help0_view((ZorvProtoHandle)this);
 }
 void help_while(){
   ::help0_while((ZorvProtoHandle)this);
 }
 void help_z2(){
   ::help0_z2((ZorvProtoHandle)this);
 }
 void help_zorv(){
   ::help0_zorv((ZorvProtoHandle)this);
 }
 void include(const char16_t* filename){
   ::include1u((ZorvProtoHandle)this,filename);
 }
 void include(const char* filename){
   ::include1((ZorvProtoHandle)this,filename);
 }
 void instanceAdd(const char16_t* name,const CoordSys& axes){
   ::instanceAdd2u((ZorvProtoHandle)this,name,axes);
 }
 void instanceAdd(const char* name,const CoordSys& axes){
   ::instanceAdd2((ZorvProtoHandle)this,name,axes);
 }
 void instanceAdd_clipMap(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture){
   ::instanceAdd3u_clipMap((ZorvProtoHandle)this,name,axes,clipTexture);
 }
 void instanceAdd_clipMap(const char* name,const CoordSys& axes,const Symbol& clipTexture){
   ::instanceAdd3_clipMap((ZorvProtoHandle)this,name,axes,clipTexture);
 }
 void instanceAdd_clipMap_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture){
   ::instanceAdd3u_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture);
 }
 void instanceAdd_clipMap_light(const char* name,const CoordSys& axes,const Symbol& clipTexture){
   ::instanceAdd3_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture);
 }
 void instanceAdd_clipMap_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples){
   ::instanceAdd4u_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture,minSamples);
 }
 void instanceAdd_clipMap_light(const char* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples){
   ::instanceAdd4_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture,minSamples);
 }
 void instanceAdd_clipMap_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples){
   ::instanceAdd5u_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture,minSamples,maxSamples);
 }
 void instanceAdd_clipMap_light(const char* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples){
   ::instanceAdd5_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture,minSamples,maxSamples);
 }
 void instanceAdd_clipMap_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd6u_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture,minSamples,maxSamples,noiseThreshold);
 }
 void instanceAdd_clipMap_light(const char* name,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd6_clipMap_light((ZorvProtoHandle)this,name,axes,clipTexture,minSamples,maxSamples,noiseThreshold);
 }
 void instanceAdd_clipMap_timeShift(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
   ::instanceAdd4u_clipMap_timeShift((ZorvProtoHandle)this,name,axes,clipTexture,timeShift);
 }
 void instanceAdd_clipMap_timeShift(const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
   ::instanceAdd4_clipMap_timeShift((ZorvProtoHandle)this,name,axes,clipTexture,timeShift);
 }
 void instanceAdd_clipMap_timeShift_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
   ::instanceAdd4u_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift);
 }
 void instanceAdd_clipMap_timeShift_light(const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
   ::instanceAdd4_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift);
 }
 void instanceAdd_clipMap_timeShift_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples){
   ::instanceAdd5u_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift,minSamples);
 }
 void instanceAdd_clipMap_timeShift_light(const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples){
   ::instanceAdd5_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift,minSamples);
 }
 void instanceAdd_clipMap_timeShift_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples){
   ::instanceAdd6u_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift,minSamples,maxSamples);
 }
 void instanceAdd_clipMap_timeShift_light(const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples){
   ::instanceAdd6_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift,minSamples,maxSamples);
 }
 void instanceAdd_clipMap_timeShift_light(const char16_t* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd7u_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift,minSamples,maxSamples,noiseThreshold);
 }
 void instanceAdd_clipMap_timeShift_light(const char* name,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd7_clipMap_timeShift_light((ZorvProtoHandle)this,name,axes,clipTexture,timeShift,minSamples,maxSamples,noiseThreshold);
 }
 void instanceAdd_light(const char16_t* name,const CoordSys& axes){
   ::instanceAdd2u_light((ZorvProtoHandle)this,name,axes);
 }
 void instanceAdd_light(const char* name,const CoordSys& axes){
   ::instanceAdd2_light((ZorvProtoHandle)this,name,axes);
 }
 void instanceAdd_light(const char16_t* name,const CoordSys& axes,int minSamples){
   ::instanceAdd3u_light((ZorvProtoHandle)this,name,axes,minSamples);
 }
 void instanceAdd_light(const char* name,const CoordSys& axes,int minSamples){
   ::instanceAdd3_light((ZorvProtoHandle)this,name,axes,minSamples);
 }
 void instanceAdd_light(const char16_t* name,const CoordSys& axes,int minSamples,int maxSamples){
   ::instanceAdd4u_light((ZorvProtoHandle)this,name,axes,minSamples,maxSamples);
 }
 void instanceAdd_light(const char* name,const CoordSys& axes,int minSamples,int maxSamples){
   ::instanceAdd4_light((ZorvProtoHandle)this,name,axes,minSamples,maxSamples);
 }
 void instanceAdd_light(const char16_t* name,const CoordSys& axes,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd5u_light((ZorvProtoHandle)this,name,axes,minSamples,maxSamples,noiseThreshold);
 }
 void instanceAdd_light(const char* name,const CoordSys& axes,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd5_light((ZorvProtoHandle)this,name,axes,minSamples,maxSamples,noiseThreshold);
 }
 void instanceAdd_timeShift(const char16_t* name,const CoordSys& axes,const Vector& timeShift){
   ::instanceAdd3u_timeShift((ZorvProtoHandle)this,name,axes,timeShift);
 }
 void instanceAdd_timeShift(const char* name,const CoordSys& axes,const Vector& timeShift){
   ::instanceAdd3_timeShift((ZorvProtoHandle)this,name,axes,timeShift);
 }
 void instanceAdd_timeShift_light(const char16_t* name,const CoordSys& axes,const Vector& timeShift){
   ::instanceAdd3u_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift);
 }
 void instanceAdd_timeShift_light(const char* name,const CoordSys& axes,const Vector& timeShift){
   ::instanceAdd3_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift);
 }
 void instanceAdd_timeShift_light(const char16_t* name,const CoordSys& axes,const Vector& timeShift,int minSamples){
   ::instanceAdd4u_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift,minSamples);
 }
 void instanceAdd_timeShift_light(const char* name,const CoordSys& axes,const Vector& timeShift,int minSamples){
   ::instanceAdd4_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift,minSamples);
 }
 void instanceAdd_timeShift_light(const char16_t* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples){
   ::instanceAdd5u_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift,minSamples,maxSamples);
 }
 void instanceAdd_timeShift_light(const char* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples){
   ::instanceAdd5_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift,minSamples,maxSamples);
 }
 void instanceAdd_timeShift_light(const char16_t* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd6u_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift,minSamples,maxSamples,noiseThreshold);
 }
 void instanceAdd_timeShift_light(const char* name,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceAdd6_timeShift_light((ZorvProtoHandle)this,name,axes,timeShift,minSamples,maxSamples,noiseThreshold);
 }
 void instanceLinkAdd(const Symbol& groupLink,const CoordSys& axes){
   ::instanceLinkAdd2((ZorvProtoHandle)this,groupLink,axes);
 }
 void instanceLinkAdd_clipMap(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture){
   ::instanceLinkAdd3_clipMap((ZorvProtoHandle)this,groupLink,axes,clipTexture);
 }
 void instanceLinkAdd_clipMap_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture){
   ::instanceLinkAdd3_clipMap_light((ZorvProtoHandle)this,groupLink,axes,clipTexture);
 }
 void instanceLinkAdd_clipMap_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,int minSamples){
   ::instanceLinkAdd4_clipMap_light((ZorvProtoHandle)this,groupLink,axes,clipTexture,minSamples);
 }
 void instanceLinkAdd_clipMap_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples){
   ::instanceLinkAdd5_clipMap_light((ZorvProtoHandle)this,groupLink,axes,clipTexture,minSamples,maxSamples);
 }
 void instanceLinkAdd_clipMap_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceLinkAdd6_clipMap_light((ZorvProtoHandle)this,groupLink,axes,clipTexture,minSamples,maxSamples,noiseThreshold);
 }
 void instanceLinkAdd_clipMap_timeShift(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
   ::instanceLinkAdd4_clipMap_timeShift((ZorvProtoHandle)this,groupLink,axes,clipTexture,timeShift);
 }
 void instanceLinkAdd_clipMap_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift){
   ::instanceLinkAdd4_clipMap_timeShift_light((ZorvProtoHandle)this,groupLink,axes,clipTexture,timeShift);
 }
 void instanceLinkAdd_clipMap_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples){
   ::instanceLinkAdd5_clipMap_timeShift_light((ZorvProtoHandle)this,groupLink,axes,clipTexture,timeShift,minSamples);
 }
 void instanceLinkAdd_clipMap_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples){
   ::instanceLinkAdd6_clipMap_timeShift_light((ZorvProtoHandle)this,groupLink,axes,clipTexture,timeShift,minSamples,maxSamples);
 }
 void instanceLinkAdd_clipMap_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Symbol& clipTexture,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceLinkAdd7_clipMap_timeShift_light((ZorvProtoHandle)this,groupLink,axes,clipTexture,timeShift,minSamples,maxSamples,noiseThreshold);
 }
 void instanceLinkAdd_light(const Symbol& groupLink,const CoordSys& axes){
   ::instanceLinkAdd2_light((ZorvProtoHandle)this,groupLink,axes);
 }
 void instanceLinkAdd_light(const Symbol& groupLink,const CoordSys& axes,int minSamples){
   ::instanceLinkAdd3_light((ZorvProtoHandle)this,groupLink,axes,minSamples);
 }
 void instanceLinkAdd_light(const Symbol& groupLink,const CoordSys& axes,int minSamples,int maxSamples){
   ::instanceLinkAdd4_light((ZorvProtoHandle)this,groupLink,axes,minSamples,maxSamples);
 }
 void instanceLinkAdd_light(const Symbol& groupLink,const CoordSys& axes,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceLinkAdd5_light((ZorvProtoHandle)this,groupLink,axes,minSamples,maxSamples,noiseThreshold);
 }
 void instanceLinkAdd_timeShift(const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift){
   ::instanceLinkAdd3_timeShift((ZorvProtoHandle)this,groupLink,axes,timeShift);
 }
 void instanceLinkAdd_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift){
   ::instanceLinkAdd3_timeShift_light((ZorvProtoHandle)this,groupLink,axes,timeShift);
 }
 void instanceLinkAdd_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift,int minSamples){
   ::instanceLinkAdd4_timeShift_light((ZorvProtoHandle)this,groupLink,axes,timeShift,minSamples);
 }
 void instanceLinkAdd_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples){
   ::instanceLinkAdd5_timeShift_light((ZorvProtoHandle)this,groupLink,axes,timeShift,minSamples,maxSamples);
 }
 void instanceLinkAdd_timeShift_light(const Symbol& groupLink,const CoordSys& axes,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
   ::instanceLinkAdd6_timeShift_light((ZorvProtoHandle)this,groupLink,axes,timeShift,minSamples,maxSamples,noiseThreshold);
 }
 void interactive(){
   ::interactive0((ZorvProtoHandle)this);
 }
 void light_adaptive(Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax){
   ::light8_adaptive((ZorvProtoHandle)this,name,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax);
 }
 void light_adaptiveSpot(Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle){
   ::light9_adaptiveSpot((ZorvProtoHandle)this,name,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax,spotAngle);
 }
 void light_adaptiveSpot(Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd,const Vector& coneAxis){
   ::light11_adaptiveSpot((ZorvProtoHandle)this,name,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax,spotAngle,spotAngleSoftEnd,coneAxis);
 }
 void light_ambient(Symbol& name,const Vector& color){
   ::light2_ambient((ZorvProtoHandle)this,name,color);
 }
 void light_ambientTextured(Symbol& name,const Symbol& lightTexture){
   ::light2_ambientTextured((ZorvProtoHandle)this,name,lightTexture);
 }
 void light_background(Symbol& name,const Symbol& shaderNode){
   ::light2_background((ZorvProtoHandle)this,name,shaderNode);
 }
 void light_background(Symbol& name,const Symbol& shaderNode,int minSamples){
   ::light3_background((ZorvProtoHandle)this,name,shaderNode,minSamples);
 }
 void light_background(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples){
   ::light4_background((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples);
 }
 void light_background(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
   ::light5_background((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation);
 }
 void light_background(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
   ::light6_background((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation,powerMax);
 }
 void light_background(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
   ::light7_background((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax);
 }
 void light_background(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
   ::light8_background((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax,minGridSize);
 }
 void light_dirPoint(Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
   ::light4_dirPoint((ZorvProtoHandle)this,name,position,orientation,color);
 }
 void light_dirPointTextured(Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
   ::light4_dirPointTextured((ZorvProtoHandle)this,name,position,orientation,lightTexture);
 }
 void light_distantSphere(Symbol& name,const Symbol& shaderNode){
   ::light2_distantSphere((ZorvProtoHandle)this,name,shaderNode);
 }
 void light_distantSphere(Symbol& name,const Symbol& shaderNode,int minSamples){
   ::light3_distantSphere((ZorvProtoHandle)this,name,shaderNode,minSamples);
 }
 void light_distantSphere(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples){
   ::light4_distantSphere((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples);
 }
 void light_distantSphere(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
   ::light5_distantSphere((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation);
 }
 void light_distantSphere(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
   ::light6_distantSphere((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation,powerMax);
 }
 void light_distantSphere(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
   ::light7_distantSphere((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax);
 }
 void light_distantSphere(Symbol& name,const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
   ::light8_distantSphere((ZorvProtoHandle)this,name,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax,minGridSize);
 }
 void light_fade(Symbol& name,const Symbol& light){
   ::light2_fade((ZorvProtoHandle)this,name,light);
 }
 void light_fade(Symbol& name,const Symbol& light,double multiplier){
   ::light3_fade((ZorvProtoHandle)this,name,light,multiplier);
 }
 void light_fadeDirPoint(Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
   ::light4_fadeDirPoint((ZorvProtoHandle)this,name,position,orientation,color);
 }
 void light_fadeDirPointTextured(Symbol& name,const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
   ::light4_fadeDirPointTextured((ZorvProtoHandle)this,name,position,orientation,lightTexture);
 }
 void light_fadePoint(Symbol& name,const VarLenVector& position,const Vector& color){
   ::light3_fadePoint((ZorvProtoHandle)this,name,position,color);
 }
 void light_fadePointTextured(Symbol& name,const VarLenVector& position,const Symbol& lightTexture){
   ::light3_fadePointTextured((ZorvProtoHandle)this,name,position,lightTexture);
 }
 void light_fakePhotonEmitter(Symbol& name,const Symbol& light){
   ::light2_fakePhotonEmitter((ZorvProtoHandle)this,name,light);
 }
 void light_fakePhotonEmitter(Symbol& name,const Symbol& light,double power){
   ::light3_fakePhotonEmitter((ZorvProtoHandle)this,name,light,power);
 }
 void light_far(Symbol& name,const Symbol& light){
   ::light2_far((ZorvProtoHandle)this,name,light);
 }
 void light_group(Symbol& name,const VarLenSymbol& lights){
   ::light2_group((ZorvProtoHandle)this,name,lights);
 }
 void light_group(Symbol& name,const VarLenSymbol& lights,int minSamples){
   ::light3_group((ZorvProtoHandle)this,name,lights,minSamples);
 }
 void light_group(Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples){
   ::light4_group((ZorvProtoHandle)this,name,lights,minSamples,maxSamples);
 }
 void light_group(Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
   ::light5_group((ZorvProtoHandle)this,name,lights,minSamples,maxSamples,stdDeviation);
 }
 void light_groupImportance(Symbol& name,const VarLenSymbol& lights){
   ::light2_groupImportance((ZorvProtoHandle)this,name,lights);
 }
 void light_groupImportance(Symbol& name,const VarLenSymbol& lights,int minSamples){
   ::light3_groupImportance((ZorvProtoHandle)this,name,lights,minSamples);
 }
 void light_groupImportance(Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples){
   ::light4_groupImportance((ZorvProtoHandle)this,name,lights,minSamples,maxSamples);
 }
 void light_groupImportance(Symbol& name,const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
   ::light5_groupImportance((ZorvProtoHandle)this,name,lights,minSamples,maxSamples,stdDeviation);
 }
 void light_ies(Symbol& name,const Symbol& iesObject,const VarLenCoordSys& axes){
   ::light3_ies((ZorvProtoHandle)this,name,iesObject,axes);
 }
 void light_ies(Symbol& name,const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter){
   ::light4_ies((ZorvProtoHandle)this,name,iesObject,axes,colorFilter);
 }
 void light_ies(Symbol& name,const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter,int flags){
   ::light5_ies((ZorvProtoHandle)this,name,iesObject,axes,colorFilter,flags);
 }
 void light_line(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color){
   ::light4_line((ZorvProtoHandle)this,name,position,direction,color);
 }
 void light_line(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel){
   ::light5_line((ZorvProtoHandle)this,name,position,direction,color,minRecursionLevel);
 }
 void light_line(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel){
   ::light6_line((ZorvProtoHandle)this,name,position,direction,color,minRecursionLevel,maxRecursionLevel);
 }
 void light_line(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_line((ZorvProtoHandle)this,name,position,direction,color,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_linear(Symbol& name,const Vector& position,const Vector& direction,const Symbol& lightTexture){
   ::light4_linear((ZorvProtoHandle)this,name,position,direction,lightTexture);
 }
 void light_lineTextured(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture){
   ::light4_lineTextured((ZorvProtoHandle)this,name,position,direction,lightTexture);
 }
 void light_lineTextured(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel){
   ::light5_lineTextured((ZorvProtoHandle)this,name,position,direction,lightTexture,minRecursionLevel);
 }
 void light_lineTextured(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel){
   ::light6_lineTextured((ZorvProtoHandle)this,name,position,direction,lightTexture,minRecursionLevel,maxRecursionLevel);
 }
 void light_lineTextured(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_lineTextured((ZorvProtoHandle)this,name,position,direction,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_parallel(Symbol& name,const VarLenVector& direction,const Vector& color){
   ::light3_parallel((ZorvProtoHandle)this,name,direction,color);
 }
 void light_parallelTextured(Symbol& name,const VarLenVector& direction,const Symbol& lightTexture){
   ::light3_parallelTextured((ZorvProtoHandle)this,name,direction,lightTexture);
 }
 void light_photonMultiplier(Symbol& name,const Symbol& light,double numberMultiplier){
   ::light3_photonMultiplier((ZorvProtoHandle)this,name,light,numberMultiplier);
 }
 void light_photonMultiplier(Symbol& name,const Symbol& light,double numberMultiplier,double powerMultiplier){
   ::light4_photonMultiplier((ZorvProtoHandle)this,name,light,numberMultiplier,powerMultiplier);
 }
 void light_phySky(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySky((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySky_parallel(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySky_parallel((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySky_parallel(Symbol& name,const Symbol& phySkyObject,double exposure){
   ::light3_phySky_parallel((ZorvProtoHandle)this,name,phySkyObject,exposure);
 }
 void light_phySky_point(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySky_point((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySky_point(Symbol& name,const Symbol& phySkyObject,double distance){
   ::light3_phySky_point((ZorvProtoHandle)this,name,phySkyObject,distance);
 }
 void light_phySky_point(Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
   ::light4_phySky_point((ZorvProtoHandle)this,name,phySkyObject,distance,exposure);
 }
 void light_phySky_rectangle(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySky_rectangle((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySky_rectangle(Symbol& name,const Symbol& phySkyObject,double distance){
   ::light3_phySky_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance);
 }
 void light_phySky_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
   ::light4_phySky_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure);
 }
 void light_phySky_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::light5_phySky_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void light_phySky_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_phySky_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_phySky_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_phySky_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_phySky_rectangleTextured(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySky_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySky_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance){
   ::light3_phySky_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance);
 }
 void light_phySky_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
   ::light4_phySky_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure);
 }
 void light_phySky_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::light5_phySky_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void light_phySky_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_phySky_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_phySky_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_phySky_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_phySun(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySun((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySun_parallel(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySun_parallel((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySun_parallel(Symbol& name,const Symbol& phySkyObject,double exposure){
   ::light3_phySun_parallel((ZorvProtoHandle)this,name,phySkyObject,exposure);
 }
 void light_phySun_point(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySun_point((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySun_point(Symbol& name,const Symbol& phySkyObject,double distance){
   ::light3_phySun_point((ZorvProtoHandle)this,name,phySkyObject,distance);
 }
 void light_phySun_point(Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
   ::light4_phySun_point((ZorvProtoHandle)this,name,phySkyObject,distance,exposure);
 }
 void light_phySun_rectangle(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySun_rectangle((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySun_rectangle(Symbol& name,const Symbol& phySkyObject,double distance){
   ::light3_phySun_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance);
 }
 void light_phySun_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
   ::light4_phySun_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure);
 }
 void light_phySun_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::light5_phySun_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void light_phySun_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_phySun_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_phySun_rectangle(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_phySun_rectangle((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_phySun_rectangleTextured(Symbol& name,const Symbol& phySkyObject){
   ::light2_phySun_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject);
 }
 void light_phySun_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance){
   ::light3_phySun_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance);
 }
 void light_phySun_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure){
   ::light4_phySun_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure);
 }
 void light_phySun_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::light5_phySun_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void light_phySun_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_phySun_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_phySun_rectangleTextured(Symbol& name,const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_phySun_rectangleTextured((ZorvProtoHandle)this,name,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_point(Symbol& name,const VarLenVector& position,const Vector& color){
   ::light3_point((ZorvProtoHandle)this,name,position,color);
 }
 void light_pointTextured(Symbol& name,const VarLenVector& position,const Symbol& lightTexture){
   ::light3_pointTextured((ZorvProtoHandle)this,name,position,lightTexture);
 }
 void light_rangeLimiter(Symbol& name,const Symbol& light,double rangeMax){
   ::light3_rangeLimiter((ZorvProtoHandle)this,name,light,rangeMax);
 }
 void light_rangeLimiter(Symbol& name,const Symbol& light,double rangeMax,double clip){
   ::light4_rangeLimiter((ZorvProtoHandle)this,name,light,rangeMax,clip);
 }
 void light_rectangle(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color){
   ::light4_rectangle((ZorvProtoHandle)this,name,axes,size,color);
 }
 void light_rectangle(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
   ::light5_rectangle((ZorvProtoHandle)this,name,axes,size,color,minRecursionLevel);
 }
 void light_rectangle(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_rectangle((ZorvProtoHandle)this,name,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangle(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_rectangle((ZorvProtoHandle)this,name,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_rectangleDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color){
   ::light4_rectangleDS((ZorvProtoHandle)this,name,axes,size,color);
 }
 void light_rectangleDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
   ::light5_rectangleDS((ZorvProtoHandle)this,name,axes,size,color,minRecursionLevel);
 }
 void light_rectangleDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_rectangleDS((ZorvProtoHandle)this,name,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangleDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_rectangleDS((ZorvProtoHandle)this,name,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_rectangleSpot(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
   ::light5_rectangleSpot((ZorvProtoHandle)this,name,axes,size,color,spotAngle);
 }
 void light_rectangleSpot(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
   ::light6_rectangleSpot((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd);
 }
 void light_rectangleSpot(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::light7_rectangleSpot((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void light_rectangleSpot(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::light8_rectangleSpot((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void light_rectangleSpot(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light10_rectangleSpot((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangleSpot(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light11_rectangleSpot((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_rectangleSpotDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
   ::light5_rectangleSpotDS((ZorvProtoHandle)this,name,axes,size,color,spotAngle);
 }
 void light_rectangleSpotDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
   ::light6_rectangleSpotDS((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd);
 }
 void light_rectangleSpotDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::light7_rectangleSpotDS((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void light_rectangleSpotDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::light8_rectangleSpotDS((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void light_rectangleSpotDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light10_rectangleSpotDS((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangleSpotDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light11_rectangleSpotDS((ZorvProtoHandle)this,name,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_rectangleSpotTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
   ::light5_rectangleSpotTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle);
 }
 void light_rectangleSpotTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
   ::light6_rectangleSpotTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd);
 }
 void light_rectangleSpotTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::light7_rectangleSpotTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void light_rectangleSpotTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::light8_rectangleSpotTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void light_rectangleSpotTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light10_rectangleSpotTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangleSpotTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light11_rectangleSpotTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_rectangleSpotTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
   ::light5_rectangleSpotTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle);
 }
 void light_rectangleSpotTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
   ::light6_rectangleSpotTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd);
 }
 void light_rectangleSpotTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::light7_rectangleSpotTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void light_rectangleSpotTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::light8_rectangleSpotTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void light_rectangleSpotTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light10_rectangleSpotTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangleSpotTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light11_rectangleSpotTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_rectangleTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
   ::light4_rectangleTextured((ZorvProtoHandle)this,name,axes,size,lightTexture);
 }
 void light_rectangleTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
   ::light5_rectangleTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,minRecursionLevel);
 }
 void light_rectangleTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_rectangleTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangleTextured(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_rectangleTextured((ZorvProtoHandle)this,name,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_rectangleTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
   ::light4_rectangleTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture);
 }
 void light_rectangleTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
   ::light5_rectangleTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,minRecursionLevel);
 }
 void light_rectangleTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::light7_rectangleTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void light_rectangleTexturedDS(Symbol& name,const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::light8_rectangleTexturedDS((ZorvProtoHandle)this,name,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void light_shadowCache(Symbol& name,const Symbol& light,double cacheSize,double distanceTolerance){
   ::light4_shadowCache((ZorvProtoHandle)this,name,light,cacheSize,distanceTolerance);
 }
 void light_shadowMapPoint(Symbol& name,const Symbol& shadowMap,const Vector& color){
   ::light3_shadowMapPoint((ZorvProtoHandle)this,name,shadowMap,color);
 }
 void light_shadowMapPointTextured(Symbol& name,const Symbol& shadowMap,const Symbol& lightTexture){
   ::light3_shadowMapPointTextured((ZorvProtoHandle)this,name,shadowMap,lightTexture);
 }
 void light_shape(Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors){
   ::light3_shape((ZorvProtoHandle)this,name,shapes,colors);
 }
 void light_shape(Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples){
   ::light4_shape((ZorvProtoHandle)this,name,shapes,colors,minSamples);
 }
 void light_shape(Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples){
   ::light5_shape((ZorvProtoHandle)this,name,shapes,colors,minSamples,maxSamples);
 }
 void light_shape(Symbol& name,const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples,double stdDeviation){
   ::light6_shape((ZorvProtoHandle)this,name,shapes,colors,minSamples,maxSamples,stdDeviation);
 }
 void light_shapeSurfaced(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends){
   ::light4_shapeSurfaced((ZorvProtoHandle)this,name,shapes,surfaces,blends);
 }
 void light_shapeSurfaced(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples){
   ::light5_shapeSurfaced((ZorvProtoHandle)this,name,shapes,surfaces,blends,minSamples);
 }
 void light_shapeSurfaced(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples){
   ::light6_shapeSurfaced((ZorvProtoHandle)this,name,shapes,surfaces,blends,minSamples,maxSamples);
 }
 void light_shapeSurfaced(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples,double stdDeviation){
   ::light7_shapeSurfaced((ZorvProtoHandle)this,name,shapes,surfaces,blends,minSamples,maxSamples,stdDeviation);
 }
 void light_shapeTextured(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures){
   ::light3_shapeTextured((ZorvProtoHandle)this,name,shapes,textures);
 }
 void light_shapeTextured(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples){
   ::light4_shapeTextured((ZorvProtoHandle)this,name,shapes,textures,minSamples);
 }
 void light_shapeTextured(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples){
   ::light5_shapeTextured((ZorvProtoHandle)this,name,shapes,textures,minSamples,maxSamples);
 }
 void light_shapeTextured(Symbol& name,const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples,double stdDeviation){
   ::light6_shapeTextured((ZorvProtoHandle)this,name,shapes,textures,minSamples,maxSamples,stdDeviation);
 }
 void light_sphere(Symbol& name,const VarLenVector& position,double radius,const Vector& color){
   ::light4_sphere((ZorvProtoHandle)this,name,position,radius,color);
 }
 void light_sphere(Symbol& name,const VarLenVector& position,double radius,const Vector& color,int minSamples){
   ::light5_sphere((ZorvProtoHandle)this,name,position,radius,color,minSamples);
 }
 void light_sphere(Symbol& name,const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples){
   ::light6_sphere((ZorvProtoHandle)this,name,position,radius,color,minSamples,maxSamples);
 }
 void light_sphere(Symbol& name,const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples,double stdDeviation){
   ::light7_sphere((ZorvProtoHandle)this,name,position,radius,color,minSamples,maxSamples,stdDeviation);
 }
 void light_sphereTextured(Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture){
   ::light4_sphereTextured((ZorvProtoHandle)this,name,position,radius,lightTexture);
 }
 void light_sphereTextured(Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples){
   ::light5_sphereTextured((ZorvProtoHandle)this,name,position,radius,lightTexture,minSamples);
 }
 void light_sphereTextured(Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples){
   ::light6_sphereTextured((ZorvProtoHandle)this,name,position,radius,lightTexture,minSamples,maxSamples);
 }
 void light_sphereTextured(Symbol& name,const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples,double stdDeviation){
   ::light7_sphereTextured((ZorvProtoHandle)this,name,position,radius,lightTexture,minSamples,maxSamples,stdDeviation);
 }
 void light_spot(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle){
   ::light5_spot((ZorvProtoHandle)this,name,position,direction,color,spotAngle);
 }
 void light_spot(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle,double spotAngleSoftEnd){
   ::light6_spot((ZorvProtoHandle)this,name,position,direction,color,spotAngle,spotAngleSoftEnd);
 }
 void light_spotTextured(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle){
   ::light5_spotTextured((ZorvProtoHandle)this,name,position,direction,lightTexture,spotAngle);
 }
 void light_spotTextured(Symbol& name,const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
   ::light6_spotTextured((ZorvProtoHandle)this,name,position,direction,lightTexture,spotAngle,spotAngleSoftEnd);
 }
 void light_symbol(Symbol& name,const Symbol& light){
   ::light2_symbol((ZorvProtoHandle)this,name,light);
 }
 void lightAdd_adaptive(const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax){
   ::lightAdd7_adaptive((ZorvProtoHandle)this,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax);
 }
 void lightAdd_adaptiveSpot(const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle){
   ::lightAdd8_adaptiveSpot((ZorvProtoHandle)this,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax,spotAngle);
 }
 void lightAdd_adaptiveSpot(const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd,const Vector& coneAxis){
   ::lightAdd10_adaptiveSpot((ZorvProtoHandle)this,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax,spotAngle,spotAngleSoftEnd,coneAxis);
 }
 void lightAdd_ambient(const Vector& color){
   ::lightAdd1_ambient((ZorvProtoHandle)this,color);
 }
 void lightAdd_ambientTextured(const Symbol& lightTexture){
   ::lightAdd1_ambientTextured((ZorvProtoHandle)this,lightTexture);
 }
 void lightAdd_background(const Symbol& shaderNode){
   ::lightAdd1_background((ZorvProtoHandle)this,shaderNode);
 }
 void lightAdd_background(const Symbol& shaderNode,int minSamples){
   ::lightAdd2_background((ZorvProtoHandle)this,shaderNode,minSamples);
 }
 void lightAdd_background(const Symbol& shaderNode,int minSamples,int maxSamples){
   ::lightAdd3_background((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples);
 }
 void lightAdd_background(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd4_background((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_background(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
   ::lightAdd5_background((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation,powerMax);
 }
 void lightAdd_background(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
   ::lightAdd6_background((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax);
 }
 void lightAdd_background(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
   ::lightAdd7_background((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax,minGridSize);
 }
 void lightAdd_dirPoint(const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
   ::lightAdd3_dirPoint((ZorvProtoHandle)this,position,orientation,color);
 }
 void lightAdd_dirPointTextured(const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
   ::lightAdd3_dirPointTextured((ZorvProtoHandle)this,position,orientation,lightTexture);
 }
 void lightAdd_distantSphere(const Symbol& shaderNode){
   ::lightAdd1_distantSphere((ZorvProtoHandle)this,shaderNode);
 }
 void lightAdd_distantSphere(const Symbol& shaderNode,int minSamples){
   ::lightAdd2_distantSphere((ZorvProtoHandle)this,shaderNode,minSamples);
 }
 void lightAdd_distantSphere(const Symbol& shaderNode,int minSamples,int maxSamples){
   ::lightAdd3_distantSphere((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples);
 }
 void lightAdd_distantSphere(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd4_distantSphere((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_distantSphere(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax){
   ::lightAdd5_distantSphere((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation,powerMax);
 }
 void lightAdd_distantSphere(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax){
   ::lightAdd6_distantSphere((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax);
 }
 void lightAdd_distantSphere(const Symbol& shaderNode,int minSamples,int maxSamples,double stdDeviation,double powerMax,double dynamicMax,int minGridSize){
   ::lightAdd7_distantSphere((ZorvProtoHandle)this,shaderNode,minSamples,maxSamples,stdDeviation,powerMax,dynamicMax,minGridSize);
 }
 void lightAdd_fade(const Symbol& light){
   ::lightAdd1_fade((ZorvProtoHandle)this,light);
 }
 void lightAdd_fade(const Symbol& light,double multiplier){
   ::lightAdd2_fade((ZorvProtoHandle)this,light,multiplier);
 }
 void lightAdd_fadeDirPoint(const VarLenVector& position,const VarLenVector& orientation,const Vector& color){
   ::lightAdd3_fadeDirPoint((ZorvProtoHandle)this,position,orientation,color);
 }
 void lightAdd_fadeDirPointTextured(const VarLenVector& position,const VarLenVector& orientation,const Symbol& lightTexture){
   ::lightAdd3_fadeDirPointTextured((ZorvProtoHandle)this,position,orientation,lightTexture);
 }
 void lightAdd_fadePoint(const VarLenVector& position,const Vector& color){
   ::lightAdd2_fadePoint((ZorvProtoHandle)this,position,color);
 }
 void lightAdd_fadePointTextured(const VarLenVector& position,const Symbol& lightTexture){
   ::lightAdd2_fadePointTextured((ZorvProtoHandle)this,position,lightTexture);
 }
 void lightAdd_fakePhotonEmitter(const Symbol& light){
   ::lightAdd1_fakePhotonEmitter((ZorvProtoHandle)this,light);
 }
 void lightAdd_fakePhotonEmitter(const Symbol& light,double power){
   ::lightAdd2_fakePhotonEmitter((ZorvProtoHandle)this,light,power);
 }
 void lightAdd_far(const Symbol& light){
   ::lightAdd1_far((ZorvProtoHandle)this,light);
 }
 void lightAdd_group(const VarLenSymbol& lights){
   ::lightAdd1_group((ZorvProtoHandle)this,lights);
 }
 void lightAdd_group(const VarLenSymbol& lights,int minSamples){
   ::lightAdd2_group((ZorvProtoHandle)this,lights,minSamples);
 }
 void lightAdd_group(const VarLenSymbol& lights,int minSamples,int maxSamples){
   ::lightAdd3_group((ZorvProtoHandle)this,lights,minSamples,maxSamples);
 }
 void lightAdd_group(const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd4_group((ZorvProtoHandle)this,lights,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_groupImportance(const VarLenSymbol& lights){
   ::lightAdd1_groupImportance((ZorvProtoHandle)this,lights);
 }
 void lightAdd_groupImportance(const VarLenSymbol& lights,int minSamples){
   ::lightAdd2_groupImportance((ZorvProtoHandle)this,lights,minSamples);
 }
 void lightAdd_groupImportance(const VarLenSymbol& lights,int minSamples,int maxSamples){
   ::lightAdd3_groupImportance((ZorvProtoHandle)this,lights,minSamples,maxSamples);
 }
 void lightAdd_groupImportance(const VarLenSymbol& lights,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd4_groupImportance((ZorvProtoHandle)this,lights,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_ies(const Symbol& iesObject,const VarLenCoordSys& axes){
   ::lightAdd2_ies((ZorvProtoHandle)this,iesObject,axes);
 }
 void lightAdd_ies(const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter){
   ::lightAdd3_ies((ZorvProtoHandle)this,iesObject,axes,colorFilter);
 }
 void lightAdd_ies(const Symbol& iesObject,const VarLenCoordSys& axes,const Vector& colorFilter,int flags){
   ::lightAdd4_ies((ZorvProtoHandle)this,iesObject,axes,colorFilter,flags);
 }
 void lightAdd_line(const VarLenVector& position,const VarLenVector& direction,const Vector& color){
   ::lightAdd3_line((ZorvProtoHandle)this,position,direction,color);
 }
 void lightAdd_line(const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel){
   ::lightAdd4_line((ZorvProtoHandle)this,position,direction,color,minRecursionLevel);
 }
 void lightAdd_line(const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel){
   ::lightAdd5_line((ZorvProtoHandle)this,position,direction,color,minRecursionLevel,maxRecursionLevel);
 }
 void lightAdd_line(const VarLenVector& position,const VarLenVector& direction,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_line((ZorvProtoHandle)this,position,direction,color,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_linear(const Vector& position,const Vector& direction,const Symbol& lightTexture){
   ::lightAdd3_linear((ZorvProtoHandle)this,position,direction,lightTexture);
 }
 void lightAdd_lineTextured(const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture){
   ::lightAdd3_lineTextured((ZorvProtoHandle)this,position,direction,lightTexture);
 }
 void lightAdd_lineTextured(const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel){
   ::lightAdd4_lineTextured((ZorvProtoHandle)this,position,direction,lightTexture,minRecursionLevel);
 }
 void lightAdd_lineTextured(const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel){
   ::lightAdd5_lineTextured((ZorvProtoHandle)this,position,direction,lightTexture,minRecursionLevel,maxRecursionLevel);
 }
 void lightAdd_lineTextured(const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_lineTextured((ZorvProtoHandle)this,position,direction,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_parallel(const VarLenVector& direction,const Vector& color){
   ::lightAdd2_parallel((ZorvProtoHandle)this,direction,color);
 }
 void lightAdd_parallelTextured(const VarLenVector& direction,const Symbol& lightTexture){
   ::lightAdd2_parallelTextured((ZorvProtoHandle)this,direction,lightTexture);
 }
 void lightAdd_photonMultiplier(const Symbol& light,double numberMultiplier){
   ::lightAdd2_photonMultiplier((ZorvProtoHandle)this,light,numberMultiplier);
 }
 void lightAdd_photonMultiplier(const Symbol& light,double numberMultiplier,double powerMultiplier){
   ::lightAdd3_photonMultiplier((ZorvProtoHandle)this,light,numberMultiplier,powerMultiplier);
 }
 void lightAdd_phySky(const Symbol& phySkyObject){
   ::lightAdd1_phySky((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySky_parallel(const Symbol& phySkyObject){
   ::lightAdd1_phySky_parallel((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySky_parallel(const Symbol& phySkyObject,double exposure){
   ::lightAdd2_phySky_parallel((ZorvProtoHandle)this,phySkyObject,exposure);
 }
 void lightAdd_phySky_point(const Symbol& phySkyObject){
   ::lightAdd1_phySky_point((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySky_point(const Symbol& phySkyObject,double distance){
   ::lightAdd2_phySky_point((ZorvProtoHandle)this,phySkyObject,distance);
 }
 void lightAdd_phySky_point(const Symbol& phySkyObject,double distance,double exposure){
   ::lightAdd3_phySky_point((ZorvProtoHandle)this,phySkyObject,distance,exposure);
 }
 void lightAdd_phySky_rectangle(const Symbol& phySkyObject){
   ::lightAdd1_phySky_rectangle((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySky_rectangle(const Symbol& phySkyObject,double distance){
   ::lightAdd2_phySky_rectangle((ZorvProtoHandle)this,phySkyObject,distance);
 }
 void lightAdd_phySky_rectangle(const Symbol& phySkyObject,double distance,double exposure){
   ::lightAdd3_phySky_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure);
 }
 void lightAdd_phySky_rectangle(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::lightAdd4_phySky_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void lightAdd_phySky_rectangle(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_phySky_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_phySky_rectangle(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_phySky_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_phySky_rectangleTextured(const Symbol& phySkyObject){
   ::lightAdd1_phySky_rectangleTextured((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySky_rectangleTextured(const Symbol& phySkyObject,double distance){
   ::lightAdd2_phySky_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance);
 }
 void lightAdd_phySky_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure){
   ::lightAdd3_phySky_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure);
 }
 void lightAdd_phySky_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::lightAdd4_phySky_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void lightAdd_phySky_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_phySky_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_phySky_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_phySky_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_phySun(const Symbol& phySkyObject){
   ::lightAdd1_phySun((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySun_parallel(const Symbol& phySkyObject){
   ::lightAdd1_phySun_parallel((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySun_parallel(const Symbol& phySkyObject,double exposure){
   ::lightAdd2_phySun_parallel((ZorvProtoHandle)this,phySkyObject,exposure);
 }
 void lightAdd_phySun_point(const Symbol& phySkyObject){
   ::lightAdd1_phySun_point((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySun_point(const Symbol& phySkyObject,double distance){
   ::lightAdd2_phySun_point((ZorvProtoHandle)this,phySkyObject,distance);
 }
 void lightAdd_phySun_point(const Symbol& phySkyObject,double distance,double exposure){
   ::lightAdd3_phySun_point((ZorvProtoHandle)this,phySkyObject,distance,exposure);
 }
 void lightAdd_phySun_rectangle(const Symbol& phySkyObject){
   ::lightAdd1_phySun_rectangle((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySun_rectangle(const Symbol& phySkyObject,double distance){
   ::lightAdd2_phySun_rectangle((ZorvProtoHandle)this,phySkyObject,distance);
 }
 void lightAdd_phySun_rectangle(const Symbol& phySkyObject,double distance,double exposure){
   ::lightAdd3_phySun_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure);
 }
 void lightAdd_phySun_rectangle(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::lightAdd4_phySun_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void lightAdd_phySun_rectangle(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_phySun_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_phySun_rectangle(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_phySun_rectangle((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_phySun_rectangleTextured(const Symbol& phySkyObject){
   ::lightAdd1_phySun_rectangleTextured((ZorvProtoHandle)this,phySkyObject);
 }
 void lightAdd_phySun_rectangleTextured(const Symbol& phySkyObject,double distance){
   ::lightAdd2_phySun_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance);
 }
 void lightAdd_phySun_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure){
   ::lightAdd3_phySun_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure);
 }
 void lightAdd_phySun_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel){
   ::lightAdd4_phySun_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel);
 }
 void lightAdd_phySun_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_phySun_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_phySun_rectangleTextured(const Symbol& phySkyObject,double distance,double exposure,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_phySun_rectangleTextured((ZorvProtoHandle)this,phySkyObject,distance,exposure,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_point(const VarLenVector& position,const Vector& color){
   ::lightAdd2_point((ZorvProtoHandle)this,position,color);
 }
 void lightAdd_pointTextured(const VarLenVector& position,const Symbol& lightTexture){
   ::lightAdd2_pointTextured((ZorvProtoHandle)this,position,lightTexture);
 }
 void lightAdd_rangeLimiter(const Symbol& light,double rangeMax){
   ::lightAdd2_rangeLimiter((ZorvProtoHandle)this,light,rangeMax);
 }
 void lightAdd_rangeLimiter(const Symbol& light,double rangeMax,double clip){
   ::lightAdd3_rangeLimiter((ZorvProtoHandle)this,light,rangeMax,clip);
 }
 void lightAdd_rectangle(const VarLenCoordSys& axes,const Vector& size,const Vector& color){
   ::lightAdd3_rectangle((ZorvProtoHandle)this,axes,size,color);
 }
 void lightAdd_rectangle(const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
   ::lightAdd4_rectangle((ZorvProtoHandle)this,axes,size,color,minRecursionLevel);
 }
 void lightAdd_rectangle(const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_rectangle((ZorvProtoHandle)this,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangle(const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_rectangle((ZorvProtoHandle)this,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_rectangleDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color){
   ::lightAdd3_rectangleDS((ZorvProtoHandle)this,axes,size,color);
 }
 void lightAdd_rectangleDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel){
   ::lightAdd4_rectangleDS((ZorvProtoHandle)this,axes,size,color,minRecursionLevel);
 }
 void lightAdd_rectangleDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_rectangleDS((ZorvProtoHandle)this,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangleDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_rectangleDS((ZorvProtoHandle)this,axes,size,color,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_rectangleSpot(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
   ::lightAdd4_rectangleSpot((ZorvProtoHandle)this,axes,size,color,spotAngle);
 }
 void lightAdd_rectangleSpot(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
   ::lightAdd5_rectangleSpot((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd);
 }
 void lightAdd_rectangleSpot(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::lightAdd6_rectangleSpot((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void lightAdd_rectangleSpot(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::lightAdd7_rectangleSpot((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void lightAdd_rectangleSpot(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd9_rectangleSpot((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangleSpot(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd10_rectangleSpot((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_rectangleSpotDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle){
   ::lightAdd4_rectangleSpotDS((ZorvProtoHandle)this,axes,size,color,spotAngle);
 }
 void lightAdd_rectangleSpotDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd){
   ::lightAdd5_rectangleSpotDS((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd);
 }
 void lightAdd_rectangleSpotDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::lightAdd6_rectangleSpotDS((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void lightAdd_rectangleSpotDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::lightAdd7_rectangleSpotDS((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void lightAdd_rectangleSpotDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd9_rectangleSpotDS((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangleSpotDS(const VarLenCoordSys& axes,const Vector& size,const Vector& color,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd10_rectangleSpotDS((ZorvProtoHandle)this,axes,size,color,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_rectangleSpotTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
   ::lightAdd4_rectangleSpotTextured((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle);
 }
 void lightAdd_rectangleSpotTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
   ::lightAdd5_rectangleSpotTextured((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd);
 }
 void lightAdd_rectangleSpotTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::lightAdd6_rectangleSpotTextured((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void lightAdd_rectangleSpotTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::lightAdd7_rectangleSpotTextured((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void lightAdd_rectangleSpotTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd9_rectangleSpotTextured((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangleSpotTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd10_rectangleSpotTextured((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_rectangleSpotTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle){
   ::lightAdd4_rectangleSpotTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle);
 }
 void lightAdd_rectangleSpotTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
   ::lightAdd5_rectangleSpotTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd);
 }
 void lightAdd_rectangleSpotTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection){
   ::lightAdd6_rectangleSpotTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection);
 }
 void lightAdd_rectangleSpotTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel){
   ::lightAdd7_rectangleSpotTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel);
 }
 void lightAdd_rectangleSpotTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd9_rectangleSpotTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangleSpotTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd,const Vector& spotDirection,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd10_rectangleSpotTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,spotAngle,spotAngleSoftEnd,spotDirection,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_rectangleTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
   ::lightAdd3_rectangleTextured((ZorvProtoHandle)this,axes,size,lightTexture);
 }
 void lightAdd_rectangleTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
   ::lightAdd4_rectangleTextured((ZorvProtoHandle)this,axes,size,lightTexture,minRecursionLevel);
 }
 void lightAdd_rectangleTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_rectangleTextured((ZorvProtoHandle)this,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangleTextured(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_rectangleTextured((ZorvProtoHandle)this,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_rectangleTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture){
   ::lightAdd3_rectangleTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture);
 }
 void lightAdd_rectangleTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel){
   ::lightAdd4_rectangleTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,minRecursionLevel);
 }
 void lightAdd_rectangleTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lightAdd6_rectangleTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lightAdd_rectangleTexturedDS(const VarLenCoordSys& axes,const Vector& size,const Symbol& lightTexture,int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lightAdd7_rectangleTexturedDS((ZorvProtoHandle)this,axes,size,lightTexture,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lightAdd_shadowCache(const Symbol& light,double cacheSize,double distanceTolerance){
   ::lightAdd3_shadowCache((ZorvProtoHandle)this,light,cacheSize,distanceTolerance);
 }
 void lightAdd_shadowMapPoint(const Symbol& shadowMap,const Vector& color){
   ::lightAdd2_shadowMapPoint((ZorvProtoHandle)this,shadowMap,color);
 }
 void lightAdd_shadowMapPointTextured(const Symbol& shadowMap,const Symbol& lightTexture){
   ::lightAdd2_shadowMapPointTextured((ZorvProtoHandle)this,shadowMap,lightTexture);
 }
 void lightAdd_shape(const VarLenSymbol& shapes,const VarLenVector& colors){
   ::lightAdd2_shape((ZorvProtoHandle)this,shapes,colors);
 }
 void lightAdd_shape(const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples){
   ::lightAdd3_shape((ZorvProtoHandle)this,shapes,colors,minSamples);
 }
 void lightAdd_shape(const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples){
   ::lightAdd4_shape((ZorvProtoHandle)this,shapes,colors,minSamples,maxSamples);
 }
 void lightAdd_shape(const VarLenSymbol& shapes,const VarLenVector& colors,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd5_shape((ZorvProtoHandle)this,shapes,colors,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_shapeSurfaced(const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends){
   ::lightAdd3_shapeSurfaced((ZorvProtoHandle)this,shapes,surfaces,blends);
 }
 void lightAdd_shapeSurfaced(const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples){
   ::lightAdd4_shapeSurfaced((ZorvProtoHandle)this,shapes,surfaces,blends,minSamples);
 }
 void lightAdd_shapeSurfaced(const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples){
   ::lightAdd5_shapeSurfaced((ZorvProtoHandle)this,shapes,surfaces,blends,minSamples,maxSamples);
 }
 void lightAdd_shapeSurfaced(const VarLenSymbol& shapes,const VarLenSymbol& surfaces,const VarLenSymbol& blends,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd6_shapeSurfaced((ZorvProtoHandle)this,shapes,surfaces,blends,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_shapeTextured(const VarLenSymbol& shapes,const VarLenSymbol& textures){
   ::lightAdd2_shapeTextured((ZorvProtoHandle)this,shapes,textures);
 }
 void lightAdd_shapeTextured(const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples){
   ::lightAdd3_shapeTextured((ZorvProtoHandle)this,shapes,textures,minSamples);
 }
 void lightAdd_shapeTextured(const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples){
   ::lightAdd4_shapeTextured((ZorvProtoHandle)this,shapes,textures,minSamples,maxSamples);
 }
 void lightAdd_shapeTextured(const VarLenSymbol& shapes,const VarLenSymbol& textures,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd5_shapeTextured((ZorvProtoHandle)this,shapes,textures,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_sphere(const VarLenVector& position,double radius,const Vector& color){
   ::lightAdd3_sphere((ZorvProtoHandle)this,position,radius,color);
 }
 void lightAdd_sphere(const VarLenVector& position,double radius,const Vector& color,int minSamples){
   ::lightAdd4_sphere((ZorvProtoHandle)this,position,radius,color,minSamples);
 }
 void lightAdd_sphere(const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples){
   ::lightAdd5_sphere((ZorvProtoHandle)this,position,radius,color,minSamples,maxSamples);
 }
 void lightAdd_sphere(const VarLenVector& position,double radius,const Vector& color,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd6_sphere((ZorvProtoHandle)this,position,radius,color,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_sphereTextured(const VarLenVector& position,double radius,const Symbol& lightTexture){
   ::lightAdd3_sphereTextured((ZorvProtoHandle)this,position,radius,lightTexture);
 }
 void lightAdd_sphereTextured(const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples){
   ::lightAdd4_sphereTextured((ZorvProtoHandle)this,position,radius,lightTexture,minSamples);
 }
 void lightAdd_sphereTextured(const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples){
   ::lightAdd5_sphereTextured((ZorvProtoHandle)this,position,radius,lightTexture,minSamples,maxSamples);
 }
 void lightAdd_sphereTextured(const VarLenVector& position,double radius,const Symbol& lightTexture,int minSamples,int maxSamples,double stdDeviation){
   ::lightAdd6_sphereTextured((ZorvProtoHandle)this,position,radius,lightTexture,minSamples,maxSamples,stdDeviation);
 }
 void lightAdd_spot(const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle){
   ::lightAdd4_spot((ZorvProtoHandle)this,position,direction,color,spotAngle);
 }
 void lightAdd_spot(const VarLenVector& position,const VarLenVector& direction,const Vector& color,double spotAngle,double spotAngleSoftEnd){
   ::lightAdd5_spot((ZorvProtoHandle)this,position,direction,color,spotAngle,spotAngleSoftEnd);
 }
 void lightAdd_spotTextured(const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle){
   ::lightAdd4_spotTextured((ZorvProtoHandle)this,position,direction,lightTexture,spotAngle);
 }
 void lightAdd_spotTextured(const VarLenVector& position,const VarLenVector& direction,const Symbol& lightTexture,double spotAngle,double spotAngleSoftEnd){
   ::lightAdd5_spotTextured((ZorvProtoHandle)this,position,direction,lightTexture,spotAngle,spotAngleSoftEnd);
 }
 void lightAdd_symbol(const Symbol& light){
   ::lightAdd1_symbol((ZorvProtoHandle)this,light);
 }
 void lightOp_lobeWeighting(const Symbol& light,bool onOff){
   ::lightOp2_lobeWeighting((ZorvProtoHandle)this,light,onOff);
 }
 void lightOp_shadow(const Symbol& light,bool onOff){
   ::lightOp2_shadow((ZorvProtoHandle)this,light,onOff);
 }
 void lopt_lemQuality(){
   ::lopt0_lemQuality((ZorvProtoHandle)this);
 }
 void lopt_lemQuality(int minSamples){
   ::lopt1_lemQuality((ZorvProtoHandle)this,minSamples);
 }
 void lopt_lemQuality(int minSamples,int maxSamples){
   ::lopt2_lemQuality((ZorvProtoHandle)this,minSamples,maxSamples);
 }
 void lopt_lemQuality(int minSamples,int maxSamples,double stdDeviation){
   ::lopt3_lemQuality((ZorvProtoHandle)this,minSamples,maxSamples,stdDeviation);
 }
 void lopt_lineQuality(){
   ::lopt0_lineQuality((ZorvProtoHandle)this);
 }
 void lopt_lineQuality(int minRecursionLevel){
   ::lopt1_lineQuality((ZorvProtoHandle)this,minRecursionLevel);
 }
 void lopt_lineQuality(int minRecursionLevel,int maxRecursionLevel){
   ::lopt2_lineQuality((ZorvProtoHandle)this,minRecursionLevel,maxRecursionLevel);
 }
 void lopt_lineQuality(int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lopt3_lineQuality((ZorvProtoHandle)this,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lopt_presample(){
   ::lopt0_presample((ZorvProtoHandle)this);
 }
 void lopt_presample(double powerMax){
   ::lopt1_presample((ZorvProtoHandle)this,powerMax);
 }
 void lopt_presample(double powerMax,double dynamicMax){
   ::lopt2_presample((ZorvProtoHandle)this,powerMax,dynamicMax);
 }
 void lopt_presample(double powerMax,double dynamicMax,int minGridSize){
   ::lopt3_presample((ZorvProtoHandle)this,powerMax,dynamicMax,minGridSize);
 }
 void lopt_rectangleQuality(){
   ::lopt0_rectangleQuality((ZorvProtoHandle)this);
 }
 void lopt_rectangleQuality(int minRecursionLevel){
   ::lopt1_rectangleQuality((ZorvProtoHandle)this,minRecursionLevel);
 }
 void lopt_rectangleQuality(int minRecursionLevel,int maxRecursionLevel,double errorTolerance){
   ::lopt3_rectangleQuality((ZorvProtoHandle)this,minRecursionLevel,maxRecursionLevel,errorTolerance);
 }
 void lopt_rectangleQuality(int minRecursionLevel,int maxRecursionLevel,double errorTolerance,int borderTestRecursionLevel){
   ::lopt4_rectangleQuality((ZorvProtoHandle)this,minRecursionLevel,maxRecursionLevel,errorTolerance,borderTestRecursionLevel);
 }
 void lw_areaLights(int showAreaLights,bool doubleSided,bool computeWithLumi){
   ::lw3_areaLights((ZorvProtoHandle)this,showAreaLights,doubleSided,computeWithLumi);
 }
 void lw_backgroundInputTone(){
   ::lw0_backgroundInputTone((ZorvProtoHandle)this);
 }
 void lw_backgroundInputTone(const Symbol& toneMapper){
   ::lw1_backgroundInputTone((ZorvProtoHandle)this,toneMapper);
 }
 void lw_bitmapLoad(const BitmapSymbol& bitmap,const char16_t* name){
   ::lw2u_bitmapLoad((ZorvProtoHandle)this,bitmap,name);
 }
 void lw_bitmapLoad(const BitmapSymbol& bitmap,const char* name){
   ::lw2_bitmapLoad((ZorvProtoHandle)this,bitmap,name);
 }
 void lw_bitmapLoad(const BitmapSymbol& bitmap,const char16_t* name,double time){
   ::lw3u_bitmapLoad((ZorvProtoHandle)this,bitmap,name,time);
 }
 void lw_bitmapLoad(const BitmapSymbol& bitmap,const char* name,double time){
   ::lw3_bitmapLoad((ZorvProtoHandle)this,bitmap,name,time);
 }
 void lw_camBokeh(const BitmapSymbol& bokeh){
   ::lw1_camBokeh((ZorvProtoHandle)this,bokeh);
 }
 void lw_camCastMaps(const BitmapSymbol& positionMap,const BitmapSymbol& directionMap){
   ::lw2_camCastMaps((ZorvProtoHandle)this,positionMap,directionMap);
 }
 void lw_camDofTargetObject(const char16_t* dofTarget){
   ::lw1u_camDofTargetObject((ZorvProtoHandle)this,dofTarget);
 }
 void lw_camDofTargetObject(const char* dofTarget){
   ::lw1_camDofTargetObject((ZorvProtoHandle)this,dofTarget);
 }
 void lw_camMeshAndUv(const char16_t* meshAnimObName,const char16_t* uvName){
   ::lw2u_camMeshAndUv((ZorvProtoHandle)this,meshAnimObName,uvName);
 }
 void lw_camMeshAndUv(const char* meshAnimObName,const char* uvName){
   ::lw2_camMeshAndUv((ZorvProtoHandle)this,meshAnimObName,uvName);
 }
 void lw_camMode(){
   ::lw0_camMode((ZorvProtoHandle)this);
 }
 void lw_camMode_castMaps(){
   ::lw0_camMode_castMaps((ZorvProtoHandle)this);
 }
 void lw_camMode_fishEye(){
   ::lw0_camMode_fishEye((ZorvProtoHandle)this);
 }
 void lw_camMode_lens1(){
   ::lw0_camMode_lens1((ZorvProtoHandle)this);
 }
 void lw_camMode_lens2(){
   ::lw0_camMode_lens2((ZorvProtoHandle)this);
 }
 void lw_camMode_mesh(){
   ::lw0_camMode_mesh((ZorvProtoHandle)this);
 }
 void lw_camMode_move(){
   ::lw0_camMode_move((ZorvProtoHandle)this);
 }
 void lw_camMode_parallel(){
   ::lw0_camMode_parallel((ZorvProtoHandle)this);
 }
 void lw_camMode_parallelExt(){
   ::lw0_camMode_parallelExt((ZorvProtoHandle)this);
 }
 void lw_camMode_perspective(){
   ::lw0_camMode_perspective((ZorvProtoHandle)this);
 }
 void lw_camMode_picture(){
   ::lw0_camMode_picture((ZorvProtoHandle)this);
 }
 void lw_camMode_rotate(){
   ::lw0_camMode_rotate((ZorvProtoHandle)this);
 }
 void lw_camMode_shift(){
   ::lw0_camMode_shift((ZorvProtoHandle)this);
 }
 void lw_camMode_sphere(){
   ::lw0_camMode_sphere((ZorvProtoHandle)this);
 }
 void lw_camMode_stereo(){
   ::lw0_camMode_stereo((ZorvProtoHandle)this);
 }
 void lw_camStereo(double eyeSeparation,int stripes){
   ::lw2_camStereo((ZorvProtoHandle)this,eyeSeparation,stripes);
 }
 void lw_commRingEvent(int dest,int value,double param){
   ::lw3_commRingEvent((ZorvProtoHandle)this,dest,value,param);
 }
 void lw_commRingEvent(int dest,int value,double param,const char16_t* stringParam){
   ::lw4u_commRingEvent((ZorvProtoHandle)this,dest,value,param,stringParam);
 }
 void lw_commRingEvent(int dest,int value,double param,const char* stringParam){
   ::lw4_commRingEvent((ZorvProtoHandle)this,dest,value,param,stringParam);
 }
 void lw_coneToArea(bool state){
   ::lw1_coneToArea((ZorvProtoHandle)this,state);
 }
 void lw_controlAmbient(bool state){
   ::lw1_controlAmbient((ZorvProtoHandle)this,state);
 }
 void lw_controlBackground(bool state){
   ::lw1_controlBackground((ZorvProtoHandle)this,state);
 }
 void lw_controlEnvironment(bool state){
   ::lw1_controlEnvironment((ZorvProtoHandle)this,state);
 }
 void lw_directLoader(bool value){
   ::lw1_directLoader((ZorvProtoHandle)this,value);
 }
 void lw_environmentFlags(int flags){
   ::lw1_environmentFlags((ZorvProtoHandle)this,flags);
 }
 void lw_ignoreItemId(size_t id){
   ::lw1_ignoreItemId((ZorvProtoHandle)this,id);
 }
 void lw_ignoreItemName(const char16_t* name){
   ::lw1u_ignoreItemName((ZorvProtoHandle)this,name);
 }
 void lw_ignoreItemName(const char* name){
   ::lw1_ignoreItemName((ZorvProtoHandle)this,name);
 }
 void lw_inputTone(){
   ::lw0_inputTone((ZorvProtoHandle)this);
 }
 void lw_inputTone(const Symbol& toneMapper){
   ::lw1_inputTone((ZorvProtoHandle)this,toneMapper);
 }
 void lw_instanceTemplateItem(size_t id1){
   ::lw1_instanceTemplateItem((ZorvProtoHandle)this,id1);
 }
 void lw_instanceTemplateItem(size_t id1,size_t id2){
   ::lw2_instanceTemplateItem((ZorvProtoHandle)this,id1,id2);
 }
 void lw_instanceTemplateItem(size_t id1,size_t id2,int flags){
   ::lw3_instanceTemplateItem((ZorvProtoHandle)this,id1,id2,flags);
 }
 void lw_invalidateScene(){
   ::lw0_invalidateScene((ZorvProtoHandle)this);
 }
 void lw_itemReload(size_t itemId){
   ::lw1_itemReload((ZorvProtoHandle)this,itemId);
 }
 void lw_itemReload(size_t itemId,bool reset){
   ::lw2_itemReload((ZorvProtoHandle)this,itemId,reset);
 }
 void lw_lightInputTone(){
   ::lw0_lightInputTone((ZorvProtoHandle)this);
 }
 void lw_lightInputTone(const Symbol& toneMapper){
   ::lw1_lightInputTone((ZorvProtoHandle)this,toneMapper);
 }
 void lw_meshesOptions_airPolys(bool needAirPolysFlag,bool backside_pure_transmission){
   ::lw2_meshesOptions_airPolys((ZorvProtoHandle)this,needAirPolysFlag,backside_pure_transmission);
 }
 void lw_meshesOptions_baseNormalGrab(bool baseNormalGrab){
   ::lw1_meshesOptions_baseNormalGrab((ZorvProtoHandle)this,baseNormalGrab);
 }
 void lw_meshesOptions_blur(){
   ::lw0_meshesOptions_blur((ZorvProtoHandle)this);
 }
 void lw_meshesOptions_blur(int minSamples){
   ::lw1_meshesOptions_blur((ZorvProtoHandle)this,minSamples);
 }
 void lw_meshesOptions_blur(int minSamples,int maxSamples){
   ::lw2_meshesOptions_blur((ZorvProtoHandle)this,minSamples,maxSamples);
 }
 void lw_meshesOptions_blur(int minSamples,int maxSamples,double stdDeviation){
   ::lw3_meshesOptions_blur((ZorvProtoHandle)this,minSamples,maxSamples,stdDeviation);
 }
 void lw_meshesOptions_blur(int minSamples,int maxSamples,double stdDeviation,double blurred_accuracy_threshold){
   ::lw4_meshesOptions_blur((ZorvProtoHandle)this,minSamples,maxSamples,stdDeviation,blurred_accuracy_threshold);
 }
 void lw_meshesOptions_blurDoubleSide(bool blurDoubleSide){
   ::lw1_meshesOptions_blurDoubleSide((ZorvProtoHandle)this,blurDoubleSide);
 }
 void lw_meshesOptions_raysLimit(int raysLimit,double value){
   ::lw2_meshesOptions_raysLimit((ZorvProtoHandle)this,raysLimit,value);
 }
 void lw_meshesOptions_reflectBlurModel(int reflectblur_model){
   ::lw1_meshesOptions_reflectBlurModel((ZorvProtoHandle)this,reflectblur_model);
 }
 void lw_meshesOptions_sideness(bool sideness){
   ::lw1_meshesOptions_sideness((ZorvProtoHandle)this,sideness);
 }
 void lw_meshesOptions_textureSystem(bool textureSystem){
   ::lw1_meshesOptions_textureSystem((ZorvProtoHandle)this,textureSystem);
 }
 void lw_meshesOptions_unseenByRaysAffectsGi(bool unseenbyrays_affects_gi){
   ::lw1_meshesOptions_unseenByRaysAffectsGi((ZorvProtoHandle)this,unseenbyrays_affects_gi);
 }
 void lw_nonPhyLightsCastsPhotons(bool state){
   ::lw1_nonPhyLightsCastsPhotons((ZorvProtoHandle)this,state);
 }
 void lw_outputTo(bool lwOutput){
   ::lw1_outputTo((ZorvProtoHandle)this,lwOutput);
 }
 void lw_pathMode(bool state){
   ::lw1_pathMode((ZorvProtoHandle)this,state);
 }
 void lw_raySamples(int samples){
   ::lw1_raySamples((ZorvProtoHandle)this,samples);
 }
 void lw_replaceLight(size_t id,const Symbol& light){
   ::lw2_replaceLight((ZorvProtoHandle)this,id,light);
 }
 void lw_sceneLoad(const char16_t* filename){
   ::lw1u_sceneLoad((ZorvProtoHandle)this,filename);
 }
 void lw_sceneLoad(const char* filename){
   ::lw1_sceneLoad((ZorvProtoHandle)this,filename);
 }
 void lw_sceneLoad(const char16_t* filename,int flags){
   ::lw2u_sceneLoad((ZorvProtoHandle)this,filename,flags);
 }
 void lw_sceneLoad(const char* filename,int flags){
   ::lw2_sceneLoad((ZorvProtoHandle)this,filename,flags);
 }
 void lw_sceneReLoad(){
   ::lw0_sceneReLoad((ZorvProtoHandle)this);
 }
 void lw_sceneReLoad(bool force){
   ::lw1_sceneReLoad((ZorvProtoHandle)this,force);
 }
 void lw_selfInstance(int value){
   ::lw1_selfInstance((ZorvProtoHandle)this,value);
 }
 void lw_setGlobalHandlers(int mask){
   ::lw1_setGlobalHandlers((ZorvProtoHandle)this,mask);
 }
 void lw_shaderNodeBackground(Symbol& s2){
   ::lw1_shaderNodeBackground((ZorvProtoHandle)this,s2);
 }
 void lw_shaderNodeEnvironment(Symbol& s2){
   ::lw1_shaderNodeEnvironment((ZorvProtoHandle)this,s2);
 }
 void lw_textureInputTone(){
   ::lw0_textureInputTone((ZorvProtoHandle)this);
 }
 void lw_textureInputTone(const Symbol& toneMapper){
   ::lw1_textureInputTone((ZorvProtoHandle)this,toneMapper);
 }
 void mapping_rect(Symbol& name,const Vector& dx,const Vector& dy,const Vector& pos){
   ::mapping4_rect((ZorvProtoHandle)this,name,dx,dy,pos);
 }
 void mapping_sphere(Symbol& name,const CoordSys& axes){
   ::mapping2_sphere((ZorvProtoHandle)this,name,axes);
 }
 void mapping_triangleUvMap(Symbol& name,const VertexMapSymbol& vertexMap){
   ::mapping2_triangleUvMap((ZorvProtoHandle)this,name,vertexMap);
 }
 void mapping_tube(Symbol& name,const CoordSys& axes,double len){
   ::mapping3_tube((ZorvProtoHandle)this,name,axes,len);
 }
 void material(Symbol& s1){
   ::material1((ZorvProtoHandle)this,s1);
 }
 void material_fromMeshTag(Symbol& s1,const MeshSymbol& mesh,size_t polygonTag){
   ::material3_fromMeshTag((ZorvProtoHandle)this,s1,mesh,polygonTag);
 }
 void material_fromMeshTagName(Symbol& s1,const MeshSymbol& mesh,const char16_t* polygonTagName){
   ::material3u_fromMeshTagName((ZorvProtoHandle)this,s1,mesh,polygonTagName);
 }
 void material_fromMeshTagName(Symbol& s1,const MeshSymbol& mesh,const char* polygonTagName){
   ::material3_fromMeshTagName((ZorvProtoHandle)this,s1,mesh,polygonTagName);
 }
 void materialSet_ambientOcclusionColor(const Symbol& metaSurface,const Vector& t){
   ::materialSet2_ambientOcclusionColor((ZorvProtoHandle)this,metaSurface,t);
 }
 void materialSet_ambientOcclusionDistance(const Symbol& metaSurface,double value){
   ::materialSet2_ambientOcclusionDistance((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_backSideFlags(const Symbol& metaSurface,double value){
   ::materialSet2_backSideFlags((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_blurMaxRays(const Symbol& metaSurface,double value){
   ::materialSet2_blurMaxRays((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_blurRays(const Symbol& metaSurface,int minRays,int maxRays,double noiseTolerance){
   ::materialSet4_blurRays((ZorvProtoHandle)this,metaSurface,minRays,maxRays,noiseTolerance);
 }
 void materialSet_blurTolerance(const Symbol& metaSurface,double value){
   ::materialSet2_blurTolerance((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_bumpDepth(const Symbol& metaSurface,double value){
   ::materialSet2_bumpDepth((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_color(const Symbol& metaSurface,const Vector& t){
   ::materialSet2_color((ZorvProtoHandle)this,metaSurface,t);
 }
 void materialSet_diffuse(const Symbol& metaSurface,double value){
   ::materialSet2_diffuse((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_diffuseModel(const Symbol& metaSurface,double value){
   ::materialSet2_diffuseModel((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_diffuseRoughness(const Symbol& metaSurface,double value){
   ::materialSet2_diffuseRoughness((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_edgeDetectSlot(const Symbol& metaSurface,double value){
   ::materialSet2_edgeDetectSlot((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_flags(const Symbol& metaSurface,double value){
   ::materialSet2_flags((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_forceColor(const Symbol& metaSurface,double value){
   ::materialSet2_forceColor((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_fresnel(const Symbol& metaSurface,double value){
   ::materialSet2_fresnel((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_glossiness(const Symbol& metaSurface,double value){
   ::materialSet2_glossiness((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_ior(const Symbol& metaSurface,double value){
   ::materialSet2_ior((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_light(const Symbol& metaSurface,double value){
   ::materialSet2_light((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_lightGroup(const Symbol& metaSurface,double value){
   ::materialSet2_lightGroup((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_reflection(const Symbol& metaSurface,double value){
   ::materialSet2_reflection((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_reflectionBlur(const Symbol& metaSurface,double value){
   ::materialSet2_reflectionBlur((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_reflectionBlurLights(const Symbol& metaSurface,double value){
   ::materialSet2_reflectionBlurLights((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_reflectionFilter(const Symbol& metaSurface,double value){
   ::materialSet2_reflectionFilter((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_refractionBlur(const Symbol& metaSurface,double value){
   ::materialSet2_refractionBlur((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_specularity(const Symbol& metaSurface,double value){
   ::materialSet2_specularity((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_texture_bump(const Symbol& metaSurface){
   ::materialSet1_texture_bump((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_bump(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_bump((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_color(const Symbol& metaSurface){
   ::materialSet1_texture_color((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_color(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_color((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_diffuse(const Symbol& metaSurface){
   ::materialSet1_texture_diffuse((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_diffuse(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_diffuse((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_light(const Symbol& metaSurface){
   ::materialSet1_texture_light((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_light(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_light((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_normal(const Symbol& metaSurface){
   ::materialSet1_texture_normal((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_normal(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_normal((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_reflection(const Symbol& metaSurface){
   ::materialSet1_texture_reflection((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_reflection(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_reflection((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_specularity(const Symbol& metaSurface){
   ::materialSet1_texture_specularity((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_specularity(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_specularity((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_translucency(const Symbol& metaSurface){
   ::materialSet1_texture_translucency((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_translucency(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_translucency((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_texture_transparency(const Symbol& metaSurface){
   ::materialSet1_texture_transparency((ZorvProtoHandle)this,metaSurface);
 }
 void materialSet_texture_transparency(const Symbol& metaSurface,const Symbol& node){
   ::materialSet2_texture_transparency((ZorvProtoHandle)this,metaSurface,node);
 }
 void materialSet_translucency(const Symbol& metaSurface,double value){
   ::materialSet2_translucency((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_transparency(const Symbol& metaSurface,double value){
   ::materialSet2_transparency((ZorvProtoHandle)this,metaSurface,value);
 }
 void materialSet_transparencyAffects(const Symbol& metaSurface,double value){
   ::materialSet2_transparencyAffects((ZorvProtoHandle)this,metaSurface,value);
 }
 void mesh(Symbol& s1){
   ::mesh1((ZorvProtoHandle)this,s1);
 }
 void mesh_fromAnimOb(Symbol& s1,const char16_t* animOb){
   ::mesh2u_fromAnimOb((ZorvProtoHandle)this,s1,animOb);
 }
 void mesh_fromAnimOb(Symbol& s1,const char* animOb){
   ::mesh2_fromAnimOb((ZorvProtoHandle)this,s1,animOb);
 }
 void mesh_fromAnimOb(Symbol& s1,const char16_t* animOb,int flags){
   ::mesh3u_fromAnimOb((ZorvProtoHandle)this,s1,animOb,flags);
 }
 void mesh_fromAnimOb(Symbol& s1,const char* animOb,int flags){
   ::mesh3_fromAnimOb((ZorvProtoHandle)this,s1,animOb,flags);
 }
 void mesh_fromBitmap(Symbol& s1,const BitmapSymbol& bitmap){
   ::mesh2_fromBitmap((ZorvProtoHandle)this,s1,bitmap);
 }
 void mesh_fromBitmap(Symbol& s1,const BitmapSymbol& bitmap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
   ::mesh7_fromBitmap((ZorvProtoHandle)this,s1,bitmap,c0,c1,c2,c3,t0);
 }
 void mesh_fromBitmap(Symbol& s1,const BitmapSymbol& bitmap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
   ::mesh8_fromBitmap((ZorvProtoHandle)this,s1,bitmap,c0,c1,c2,c3,t0,t1);
 }
 void mesh_fromBitmap(Symbol& s1,const BitmapSymbol& bitmap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3){
   ::mesh10_fromBitmap((ZorvProtoHandle)this,s1,bitmap,c0,c1,c2,c3,t0,t1,t2,t3);
 }
 void mesh_fromVertexMap(Symbol& s1,const VertexMapSymbol& vertexMap){
   ::mesh2_fromVertexMap((ZorvProtoHandle)this,s1,vertexMap);
 }
 void mesh_import(Symbol& s1,const char16_t* filename){
   ::mesh2u_import((ZorvProtoHandle)this,s1,filename);
 }
 void mesh_import(Symbol& s1,const char* filename){
   ::mesh2_import((ZorvProtoHandle)this,s1,filename);
 }
 void mesh_import(Symbol& s1,const char16_t* filename,int layer){
   ::mesh3u_import((ZorvProtoHandle)this,s1,filename,layer);
 }
 void mesh_import(Symbol& s1,const char* filename,int layer){
   ::mesh3_import((ZorvProtoHandle)this,s1,filename,layer);
 }
 void mesh_import(Symbol& s1,const char16_t* filename,int layer,const char16_t* meshname){
   ::mesh4u_import((ZorvProtoHandle)this,s1,filename,layer,meshname);
 }
 void mesh_import(Symbol& s1,const char* filename,int layer,const char* meshname){
   ::mesh4_import((ZorvProtoHandle)this,s1,filename,layer,meshname);
 }
 void mesh_triple(Symbol& s1,const MeshSymbol& mesh){
   ::mesh2_triple((ZorvProtoHandle)this,s1,mesh);
 }
 void meshAddPoly(const MeshSymbol& mesh,size_t polygonTag,const VarLenDouble& polygon){
   ::meshAddPoly3((ZorvProtoHandle)this,mesh,polygonTag,polygon);
 }
 void meshAddPoly(const MeshSymbol& mesh,size_t polygonTag,const VarLenDouble& polygon,int groupId){
   ::meshAddPoly4((ZorvProtoHandle)this,mesh,polygonTag,polygon,groupId);
 }
 void meshAddPoly(const MeshSymbol& mesh,size_t polygonTag,const VarLenDouble& polygon,int groupId,int flags){
   ::meshAddPoly5((ZorvProtoHandle)this,mesh,polygonTag,polygon,groupId,flags);
 }
 void meshesOptions_ambientOcclusion(const Vector& ambientOcclusionColor,double ambientOcclusionDistance){
   ::meshesOptions2_ambientOcclusion((ZorvProtoHandle)this,ambientOcclusionColor,ambientOcclusionDistance);
 }
 void meshesOptions_bitFlags(int bitFlags){
   ::meshesOptions1_bitFlags((ZorvProtoHandle)this,bitFlags);
 }
 void meshesOptions_bitFlags(int bitFlags,int mask){
   ::meshesOptions2_bitFlags((ZorvProtoHandle)this,bitFlags,mask);
 }
 void meshesOptions_diffuseModel(int model){
   ::meshesOptions1_diffuseModel((ZorvProtoHandle)this,model);
 }
 void meshesOptions_illuminateModel(int illuminateModel){
   ::meshesOptions1_illuminateModel((ZorvProtoHandle)this,illuminateModel);
 }
 void meshesOptions_overrideColor(const Vector& override_color){
   ::meshesOptions1_overrideColor((ZorvProtoHandle)this,override_color);
 }
 void meshesOptions_overrideSurface(int bitFlags){
   ::meshesOptions1_overrideSurface((ZorvProtoHandle)this,bitFlags);
 }
 void meshesOptions_overrideSurface(int bitFlags,int mask){
   ::meshesOptions2_overrideSurface((ZorvProtoHandle)this,bitFlags,mask);
 }
 void meshesOptions_overrideWire(const Vector& wire_color,double wireWidth,double wireFade){
   ::meshesOptions3_overrideWire((ZorvProtoHandle)this,wire_color,wireWidth,wireFade);
 }
 void meshesOptions_preprocessDuplicatePointTolerance(double preprocessDuplicatePointTolerance){
   ::meshesOptions1_preprocessDuplicatePointTolerance((ZorvProtoHandle)this,preprocessDuplicatePointTolerance);
 }
 void meshesOptions_preprocessFlags(int bitFlags){
   ::meshesOptions1_preprocessFlags((ZorvProtoHandle)this,bitFlags);
 }
 void meshesOptions_preprocessFlags(int bitFlags,int mask){
   ::meshesOptions2_preprocessFlags((ZorvProtoHandle)this,bitFlags,mask);
 }
 void meshesOptions_surfaceFlags(int flags){
   ::meshesOptions1_surfaceFlags((ZorvProtoHandle)this,flags);
 }
 void meshOp_addPolyTagName(const MeshSymbol& mesh,const char16_t* polygonTagName,const VarLenDouble& polygon){
   ::meshOp3u_addPolyTagName((ZorvProtoHandle)this,mesh,polygonTagName,polygon);
 }
 void meshOp_addPolyTagName(const MeshSymbol& mesh,const char* polygonTagName,const VarLenDouble& polygon){
   ::meshOp3_addPolyTagName((ZorvProtoHandle)this,mesh,polygonTagName,polygon);
 }
 void meshOp_addPolyTagName(const MeshSymbol& mesh,const char16_t* polygonTagName,const VarLenDouble& polygon,int groupId){
   ::meshOp4u_addPolyTagName((ZorvProtoHandle)this,mesh,polygonTagName,polygon,groupId);
 }
 void meshOp_addPolyTagName(const MeshSymbol& mesh,const char* polygonTagName,const VarLenDouble& polygon,int groupId){
   ::meshOp4_addPolyTagName((ZorvProtoHandle)this,mesh,polygonTagName,polygon,groupId);
 }
 void meshOp_addPolyTagName(const MeshSymbol& mesh,const char16_t* polygonTagName,const VarLenDouble& polygon,int groupId,int flags){
   ::meshOp5u_addPolyTagName((ZorvProtoHandle)this,mesh,polygonTagName,polygon,groupId,flags);
 }
 void meshOp_addPolyTagName(const MeshSymbol& mesh,const char* polygonTagName,const VarLenDouble& polygon,int groupId,int flags){
   ::meshOp5_addPolyTagName((ZorvProtoHandle)this,mesh,polygonTagName,polygon,groupId,flags);
 }
 void meshOp_align(const MeshSymbol& mesh){
   ::meshOp1_align((ZorvProtoHandle)this,mesh);
 }
 void meshOp_align(const MeshSymbol& mesh,bool checkFacingDirection){
   ::meshOp2_align((ZorvProtoHandle)this,mesh,checkFacingDirection);
 }
 void meshOp_align(const MeshSymbol& mesh,bool checkFacingDirection,bool findSamePointsWithDifferentIndicesFirst){
   ::meshOp3_align((ZorvProtoHandle)this,mesh,checkFacingDirection,findSamePointsWithDifferentIndicesFirst);
 }
 void meshOp_align(const MeshSymbol& mesh,bool checkFacingDirection,bool findSamePointsWithDifferentIndicesFirst,bool doubleSidedOnly){
   ::meshOp4_align((ZorvProtoHandle)this,mesh,checkFacingDirection,findSamePointsWithDifferentIndicesFirst,doubleSidedOnly);
 }
 void meshOp_autoGroup(const MeshSymbol& mesh){
   ::meshOp1_autoGroup((ZorvProtoHandle)this,mesh);
 }
 void meshOp_autoGroup(const MeshSymbol& mesh,bool edgeMode){
   ::meshOp2_autoGroup((ZorvProtoHandle)this,mesh,edgeMode);
 }
 void meshOp_export_grabVertexMap_discretizePoints(const MeshSymbol& mesh,const char16_t* filename,double density){
   ::meshOp3u_export_grabVertexMap_discretizePoints((ZorvProtoHandle)this,mesh,filename,density);
 }
 void meshOp_export_grabVertexMap_discretizePoints(const MeshSymbol& mesh,const char* filename,double density){
   ::meshOp3_export_grabVertexMap_discretizePoints((ZorvProtoHandle)this,mesh,filename,density);
 }
 void meshOp_export_grabVertexMap_discretizePoints(const MeshSymbol& mesh,const char16_t* filename,double density,double time){
   ::meshOp4u_export_grabVertexMap_discretizePoints((ZorvProtoHandle)this,mesh,filename,density,time);
 }
 void meshOp_export_grabVertexMap_discretizePoints(const MeshSymbol& mesh,const char* filename,double density,double time){
   ::meshOp4_export_grabVertexMap_discretizePoints((ZorvProtoHandle)this,mesh,filename,density,time);
 }
 void meshOp_export_grabVertexMap_gridSamplePoints(const MeshSymbol& mesh,const char16_t* filename,double density){
   ::meshOp3u_export_grabVertexMap_gridSamplePoints((ZorvProtoHandle)this,mesh,filename,density);
 }
 void meshOp_export_grabVertexMap_gridSamplePoints(const MeshSymbol& mesh,const char* filename,double density){
   ::meshOp3_export_grabVertexMap_gridSamplePoints((ZorvProtoHandle)this,mesh,filename,density);
 }
 void meshOp_export_grabVertexMap_gridSamplePoints(const MeshSymbol& mesh,const char16_t* filename,double density,double time){
   ::meshOp4u_export_grabVertexMap_gridSamplePoints((ZorvProtoHandle)this,mesh,filename,density,time);
 }
 void meshOp_export_grabVertexMap_gridSamplePoints(const MeshSymbol& mesh,const char* filename,double density,double time){
   ::meshOp4_export_grabVertexMap_gridSamplePoints((ZorvProtoHandle)this,mesh,filename,density,time);
 }
 void meshOp_export_grabVertexMap_gridSamplePoints(const MeshSymbol& mesh,const char16_t* filename,double density,double time,const Axes& plane){
   ::meshOp5u_export_grabVertexMap_gridSamplePoints((ZorvProtoHandle)this,mesh,filename,density,time,plane);
 }
 void meshOp_export_grabVertexMap_gridSamplePoints(const MeshSymbol& mesh,const char* filename,double density,double time,const Axes& plane){
   ::meshOp5_export_grabVertexMap_gridSamplePoints((ZorvProtoHandle)this,mesh,filename,density,time,plane);
 }
 void meshOp_export_grabVertexMap_samplePoints(const MeshSymbol& mesh,const char16_t* filename,double density){
   ::meshOp3u_export_grabVertexMap_samplePoints((ZorvProtoHandle)this,mesh,filename,density);
 }
 void meshOp_export_grabVertexMap_samplePoints(const MeshSymbol& mesh,const char* filename,double density){
   ::meshOp3_export_grabVertexMap_samplePoints((ZorvProtoHandle)this,mesh,filename,density);
 }
 void meshOp_export_grabVertexMap_samplePoints(const MeshSymbol& mesh,const char16_t* filename,double density,double time){
   ::meshOp4u_export_grabVertexMap_samplePoints((ZorvProtoHandle)this,mesh,filename,density,time);
 }
 void meshOp_export_grabVertexMap_samplePoints(const MeshSymbol& mesh,const char* filename,double density,double time){
   ::meshOp4_export_grabVertexMap_samplePoints((ZorvProtoHandle)this,mesh,filename,density,time);
 }
 void meshOp_export_grabVertexMap_samplePoints(const MeshSymbol& mesh,const char16_t* filename,double density,double time,int accuracy){
   ::meshOp5u_export_grabVertexMap_samplePoints((ZorvProtoHandle)this,mesh,filename,density,time,accuracy);
 }
 void meshOp_export_grabVertexMap_samplePoints(const MeshSymbol& mesh,const char* filename,double density,double time,int accuracy){
   ::meshOp5_export_grabVertexMap_samplePoints((ZorvProtoHandle)this,mesh,filename,density,time,accuracy);
 }
 void meshOp_export_json(const MeshSymbol& mesh,const char16_t* filename){
   ::meshOp2u_export_json((ZorvProtoHandle)this,mesh,filename);
 }
 void meshOp_export_json(const MeshSymbol& mesh,const char* filename){
   ::meshOp2_export_json((ZorvProtoHandle)this,mesh,filename);
 }
 void meshOp_export_json(const MeshSymbol& mesh,const char16_t* filename,int flags){
   ::meshOp3u_export_json((ZorvProtoHandle)this,mesh,filename,flags);
 }
 void meshOp_export_json(const MeshSymbol& mesh,const char* filename,int flags){
   ::meshOp3_export_json((ZorvProtoHandle)this,mesh,filename,flags);
 }
 void meshOp_export_videoScape(const MeshSymbol& mesh,const char16_t* filename){
   ::meshOp2u_export_videoScape((ZorvProtoHandle)this,mesh,filename);
 }
 void meshOp_export_videoScape(const MeshSymbol& mesh,const char* filename){
   ::meshOp2_export_videoScape((ZorvProtoHandle)this,mesh,filename);
 }
 void meshOp_findQuads(const MeshSymbol& mesh){
   ::meshOp1_findQuads((ZorvProtoHandle)this,mesh);
 }
 void meshOp_flip(const MeshSymbol& mesh){
   ::meshOp1_flip((ZorvProtoHandle)this,mesh);
 }
 void meshOp_geometricNormalFlip(const MeshSymbol& mesh){
   ::meshOp1_geometricNormalFlip((ZorvProtoHandle)this,mesh);
 }
 void meshOp_geometricNormalFlip(const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
   ::meshOp2_geometricNormalFlip((ZorvProtoHandle)this,mesh,vertexMap);
 }
 void meshOp_metaShare(const MeshSymbol& mesh,const char16_t* name){
   ::meshOp2u_metaShare((ZorvProtoHandle)this,mesh,name);
 }
 void meshOp_metaShare(const MeshSymbol& mesh,const char* name){
   ::meshOp2_metaShare((ZorvProtoHandle)this,mesh,name);
 }
 void meshOp_pointMeta(const MeshSymbol& mesh,const char16_t* name){
   ::meshOp2u_pointMeta((ZorvProtoHandle)this,mesh,name);
 }
 void meshOp_pointMeta(const MeshSymbol& mesh,const char* name){
   ::meshOp2_pointMeta((ZorvProtoHandle)this,mesh,name);
 }
 void meshOp_pointMeta(const MeshSymbol& mesh,const char16_t* name,const VertexMapSymbol& vertexMap){
   ::meshOp3u_pointMeta((ZorvProtoHandle)this,mesh,name,vertexMap);
 }
 void meshOp_pointMeta(const MeshSymbol& mesh,const char* name,const VertexMapSymbol& vertexMap){
   ::meshOp3_pointMeta((ZorvProtoHandle)this,mesh,name,vertexMap);
 }
 void meshOp_pointNormals(const MeshSymbol& mesh){
   ::meshOp1_pointNormals((ZorvProtoHandle)this,mesh);
 }
 void meshOp_pointNormals(const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
   ::meshOp2_pointNormals((ZorvProtoHandle)this,mesh,vertexMap);
 }
 void meshOp_points(const MeshSymbol& mesh){
   ::meshOp1_points((ZorvProtoHandle)this,mesh);
 }
 void meshOp_points(const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
   ::meshOp2_points((ZorvProtoHandle)this,mesh,vertexMap);
 }
 void meshOp_polyMeta(const MeshSymbol& mesh,const char16_t* name){
   ::meshOp2u_polyMeta((ZorvProtoHandle)this,mesh,name);
 }
 void meshOp_polyMeta(const MeshSymbol& mesh,const char* name){
   ::meshOp2_polyMeta((ZorvProtoHandle)this,mesh,name);
 }
 void meshOp_polyMeta(const MeshSymbol& mesh,const char16_t* name,const VertexMapSymbol& vertexMap){
   ::meshOp3u_polyMeta((ZorvProtoHandle)this,mesh,name,vertexMap);
 }
 void meshOp_polyMeta(const MeshSymbol& mesh,const char* name,const VertexMapSymbol& vertexMap){
   ::meshOp3_polyMeta((ZorvProtoHandle)this,mesh,name,vertexMap);
 }
 void meshOp_polyNormals(const MeshSymbol& mesh){
   ::meshOp1_polyNormals((ZorvProtoHandle)this,mesh);
 }
 void meshOp_polyNormals(const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
   ::meshOp2_polyNormals((ZorvProtoHandle)this,mesh,vertexMap);
 }
 void meshOp_removeDuplicates(const MeshSymbol& mesh){
   ::meshOp1_removeDuplicates((ZorvProtoHandle)this,mesh);
 }
 void meshOp_removeDuplicates(const MeshSymbol& mesh,bool findSamePointsWithDifferentIndicesFirst){
   ::meshOp2_removeDuplicates((ZorvProtoHandle)this,mesh,findSamePointsWithDifferentIndicesFirst);
 }
 void meshOp_removeDuplicates(const MeshSymbol& mesh,bool findSamePointsWithDifferentIndicesFirst,bool ignoreBackSide){
   ::meshOp3_removeDuplicates((ZorvProtoHandle)this,mesh,findSamePointsWithDifferentIndicesFirst,ignoreBackSide);
 }
 void meshOp_removeDuplicates(const MeshSymbol& mesh,bool findSamePointsWithDifferentIndicesFirst,bool ignoreBackSide,bool ignoreBackSideUv){
   ::meshOp4_removeDuplicates((ZorvProtoHandle)this,mesh,findSamePointsWithDifferentIndicesFirst,ignoreBackSide,ignoreBackSideUv);
 }
 void meshOp_removeUnusedTags(const MeshSymbol& mesh){
   ::meshOp1_removeUnusedTags((ZorvProtoHandle)this,mesh);
 }
 void meshOp_saveScript(const MeshSymbol& mesh,const char16_t* filename){
   ::meshOp2u_saveScript((ZorvProtoHandle)this,mesh,filename);
 }
 void meshOp_saveScript(const MeshSymbol& mesh,const char* filename){
   ::meshOp2_saveScript((ZorvProtoHandle)this,mesh,filename);
 }
 void meshOp_saveScript(const MeshSymbol& mesh,const char16_t* filename,const char16_t* meshVariableName){
   ::meshOp3u_saveScript((ZorvProtoHandle)this,mesh,filename,meshVariableName);
 }
 void meshOp_saveScript(const MeshSymbol& mesh,const char* filename,const char* meshVariableName){
   ::meshOp3_saveScript((ZorvProtoHandle)this,mesh,filename,meshVariableName);
 }
 void meshOp_setUvIndexShift(const MeshSymbol& mesh,size_t shift){
   ::meshOp2_setUvIndexShift((ZorvProtoHandle)this,mesh,shift);
 }
 void meshOp_shadingNormalFlip(const MeshSymbol& mesh){
   ::meshOp1_shadingNormalFlip((ZorvProtoHandle)this,mesh);
 }
 void meshOp_tag_clipMap(const MeshSymbol& mesh,size_t index,const Symbol& metaTexture){
   ::meshOp3_tag_clipMap((ZorvProtoHandle)this,mesh,index,metaTexture);
 }
 void meshOp_tag_directClipMap(const MeshSymbol& mesh,size_t index,const Symbol& texture){
   ::meshOp3_tag_directClipMap((ZorvProtoHandle)this,mesh,index,texture);
 }
 void meshOp_tag_displaceDepth(const MeshSymbol& mesh,size_t index,double depth){
   ::meshOp3_tag_displaceDepth((ZorvProtoHandle)this,mesh,index,depth);
 }
 void meshOp_tag_displaceDepthPointUv(const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
   ::meshOp3_tag_displaceDepthPointUv((ZorvProtoHandle)this,mesh,index,vertexMap);
 }
 void meshOp_tag_displaceDepthPolyUv(const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
   ::meshOp3_tag_displaceDepthPolyUv((ZorvProtoHandle)this,mesh,index,vertexMap);
 }
 void meshOp_tag_displaceMap(const MeshSymbol& mesh,size_t index,const Symbol& displaceMap){
   ::meshOp3_tag_displaceMap((ZorvProtoHandle)this,mesh,index,displaceMap);
 }
 void meshOp_tag_displacePointUv(const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
   ::meshOp3_tag_displacePointUv((ZorvProtoHandle)this,mesh,index,vertexMap);
 }
 void meshOp_tag_displacePolyUv(const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
   ::meshOp3_tag_displacePolyUv((ZorvProtoHandle)this,mesh,index,vertexMap);
 }
 void meshOp_tag_flags(const MeshSymbol& mesh,size_t index,int flags){
   ::meshOp3_tag_flags((ZorvProtoHandle)this,mesh,index,flags);
 }
 void meshOp_tag_material(const MeshSymbol& mesh,size_t index,const Symbol& shaderNode){
   ::meshOp3_tag_material((ZorvProtoHandle)this,mesh,index,shaderNode);
 }
 void meshOp_tag_name(const MeshSymbol& mesh,size_t index,const char16_t* name){
   ::meshOp3u_tag_name((ZorvProtoHandle)this,mesh,index,name);
 }
 void meshOp_tag_name(const MeshSymbol& mesh,size_t index,const char* name){
   ::meshOp3_tag_name((ZorvProtoHandle)this,mesh,index,name);
 }
 void meshOp_tag_normalPointMap(const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
   ::meshOp3_tag_normalPointMap((ZorvProtoHandle)this,mesh,index,vertexMap);
 }
 void meshOp_tag_normalPolyMap(const MeshSymbol& mesh,size_t index,const VertexMapSymbol& vertexMap){
   ::meshOp3_tag_normalPolyMap((ZorvProtoHandle)this,mesh,index,vertexMap);
 }
 void meshOp_tag_shader(const MeshSymbol& mesh,size_t index,const Symbol& shaderNode){
   ::meshOp3_tag_shader((ZorvProtoHandle)this,mesh,index,shaderNode);
 }
 void meshOp_tag_smoothing(const MeshSymbol& mesh,size_t index,int smoothingGroup,double maxSmoothingAngle){
   ::meshOp4_tag_smoothing((ZorvProtoHandle)this,mesh,index,smoothingGroup,maxSmoothingAngle);
 }
 void meshOp_tagsMap(const MeshSymbol& mesh){
   ::meshOp1_tagsMap((ZorvProtoHandle)this,mesh);
 }
 void meshOp_tagsMap(const MeshSymbol& mesh,const VertexMapSymbol& vertexMap){
   ::meshOp2_tagsMap((ZorvProtoHandle)this,mesh,vertexMap);
 }
 void metaSurface(Symbol& s1){
   ::metaSurface1((ZorvProtoHandle)this,s1);
 }
 void metaSurface_fromMeshTag(Symbol& s1,const MeshSymbol& mesh,size_t polygonTag){
   ::metaSurface3_fromMeshTag((ZorvProtoHandle)this,s1,mesh,polygonTag);
 }
 void metaSurface_fromMeshTagName(Symbol& s1,const MeshSymbol& mesh,const char16_t* polygonTagName){
   ::metaSurface3u_fromMeshTagName((ZorvProtoHandle)this,s1,mesh,polygonTagName);
 }
 void metaSurface_fromMeshTagName(Symbol& s1,const MeshSymbol& mesh,const char* polygonTagName){
   ::metaSurface3_fromMeshTagName((ZorvProtoHandle)this,s1,mesh,polygonTagName);
 }
 void metaTexture(Symbol& name){
   ::metaTexture1((ZorvProtoHandle)this,name);
 }
 void metaTextureSet_bitmap(const Symbol& metaTexture){
   ::metaTextureSet1_bitmap((ZorvProtoHandle)this,metaTexture);
 }
 void metaTextureSet_bitmap(const Symbol& metaTexture,const BitmapSymbol& bitmap){
   ::metaTextureSet2_bitmap((ZorvProtoHandle)this,metaTexture,bitmap);
 }
 void metaTextureSet_bitmapFilename(const Symbol& metaTexture,const char16_t* fileName){
   ::metaTextureSet2u_bitmapFilename((ZorvProtoHandle)this,metaTexture,fileName);
 }
 void metaTextureSet_bitmapFilename(const Symbol& metaTexture,const char* fileName){
   ::metaTextureSet2_bitmapFilename((ZorvProtoHandle)this,metaTexture,fileName);
 }
 void metaTextureSet_color(const Symbol& metaTexture,const Vector& rgba){
   ::metaTextureSet2_color((ZorvProtoHandle)this,metaTexture,rgba);
 }
 void metaTextureSet_colorVmap(const Symbol& metaTexture,const char16_t* colorVmap){
   ::metaTextureSet2u_colorVmap((ZorvProtoHandle)this,metaTexture,colorVmap);
 }
 void metaTextureSet_colorVmap(const Symbol& metaTexture,const char* colorVmap){
   ::metaTextureSet2_colorVmap((ZorvProtoHandle)this,metaTexture,colorVmap);
 }
 void metaTextureSet_inputTone(const Symbol& metaTexture){
   ::metaTextureSet1_inputTone((ZorvProtoHandle)this,metaTexture);
 }
 void metaTextureSet_inputTone(const Symbol& metaTexture,const Symbol& toneMapper){
   ::metaTextureSet2_inputTone((ZorvProtoHandle)this,metaTexture,toneMapper);
 }
 void metaTextureSet_lod(const Symbol& metaTexture,bool onOff){
   ::metaTextureSet2_lod((ZorvProtoHandle)this,metaTexture,onOff);
 }
 void metaTextureSet_mapping_external(const Symbol& metaTexture,const Symbol& shaderNode){
   ::metaTextureSet2_mapping_external((ZorvProtoHandle)this,metaTexture,shaderNode);
 }
 void metaTextureSet_mapping_fishEye(const Symbol& metaTexture,const CoordSys& axes){
   ::metaTextureSet2_mapping_fishEye((ZorvProtoHandle)this,metaTexture,axes);
 }
 void metaTextureSet_mapping_fishEyeDirection(const Symbol& metaTexture,const Axes& axes){
   ::metaTextureSet2_mapping_fishEyeDirection((ZorvProtoHandle)this,metaTexture,axes);
 }
 void metaTextureSet_mapping_projection(const Symbol& metaTexture,const CoordSys& ori,const Vector& imageSize,double focalLength){
   ::metaTextureSet4_mapping_projection((ZorvProtoHandle)this,metaTexture,ori,imageSize,focalLength);
 }
 void metaTextureSet_mapping_projectionDirection(const Symbol& metaTexture,const Axes& ori,const Vector& imageSize,double focalLength){
   ::metaTextureSet4_mapping_projectionDirection((ZorvProtoHandle)this,metaTexture,ori,imageSize,focalLength);
 }
 void metaTextureSet_mapping_rect(const Symbol& metaTexture,const Vector& dx,const Vector& dy,const Vector& pos){
   ::metaTextureSet4_mapping_rect((ZorvProtoHandle)this,metaTexture,dx,dy,pos);
 }
 void metaTextureSet_mapping_sphere(const Symbol& metaTexture,const CoordSys& axes){
   ::metaTextureSet2_mapping_sphere((ZorvProtoHandle)this,metaTexture,axes);
 }
 void metaTextureSet_mapping_sphereDirection(const Symbol& metaTexture,const Axes& axes){
   ::metaTextureSet2_mapping_sphereDirection((ZorvProtoHandle)this,metaTexture,axes);
 }
 void metaTextureSet_mapping_tube(const Symbol& metaTexture,const CoordSys& axes,double len){
   ::metaTextureSet3_mapping_tube((ZorvProtoHandle)this,metaTexture,axes,len);
 }
 void metaTextureSet_mapping_uv(const Symbol& metaTexture,const char16_t* uvName){
   ::metaTextureSet2u_mapping_uv((ZorvProtoHandle)this,metaTexture,uvName);
 }
 void metaTextureSet_mapping_uv(const Symbol& metaTexture,const char* uvName){
   ::metaTextureSet2_mapping_uv((ZorvProtoHandle)this,metaTexture,uvName);
 }
 void metaTextureSet_worldCoords(const Symbol& metaTexture,bool onOff){
   ::metaTextureSet2_worldCoords((ZorvProtoHandle)this,metaTexture,onOff);
 }
 void metaTextureSet_wraping(const Symbol& metaTexture,int wrapWidth,int wrapHeight){
   ::metaTextureSet3_wraping((ZorvProtoHandle)this,metaTexture,wrapWidth,wrapHeight);
 }
 void net_ftp(){
   ::net0_ftp((ZorvProtoHandle)this);
 }
 void net_ftp(const char16_t* ftpRoot){
   ::net1u_ftp((ZorvProtoHandle)this,ftpRoot);
 }
 void net_ftp(const char* ftpRoot){
   ::net1_ftp((ZorvProtoHandle)this,ftpRoot);
 }
 void net_ftp(const char16_t* ftpRoot,int port){
   ::net2u_ftp((ZorvProtoHandle)this,ftpRoot,port);
 }
 void net_ftp(const char* ftpRoot,int port){
   ::net2_ftp((ZorvProtoHandle)this,ftpRoot,port);
 }
 void net_ftp(const char16_t* ftpRoot,int port,int flags){
   ::net3u_ftp((ZorvProtoHandle)this,ftpRoot,port,flags);
 }
 void net_ftp(const char* ftpRoot,int port,int flags){
   ::net3_ftp((ZorvProtoHandle)this,ftpRoot,port,flags);
 }
 void net_server(){
   ::net0_server((ZorvProtoHandle)this);
 }
 void net_server(const char16_t* newInstanceCommandLine){
   ::net1u_server((ZorvProtoHandle)this,newInstanceCommandLine);
 }
 void net_server(const char* newInstanceCommandLine){
   ::net1_server((ZorvProtoHandle)this,newInstanceCommandLine);
 }
 void net_server(const char16_t* newInstanceCommandLine,int port){
   ::net2u_server((ZorvProtoHandle)this,newInstanceCommandLine,port);
 }
 void net_server(const char* newInstanceCommandLine,int port){
   ::net2_server((ZorvProtoHandle)this,newInstanceCommandLine,port);
 }
 void net_server(const char16_t* newInstanceCommandLine,int port,int flags){
   ::net3u_server((ZorvProtoHandle)this,newInstanceCommandLine,port,flags);
 }
 void net_server(const char* newInstanceCommandLine,int port,int flags){
   ::net3_server((ZorvProtoHandle)this,newInstanceCommandLine,port,flags);
 }
 void objectAdd_and2(const Symbol& shapeA,const Symbol& shapeB,const Symbol& surface,const Symbol& blend){
   ::objectAdd4_and2((ZorvProtoHandle)this,shapeA,shapeB,surface,blend);
 }
 void objectAdd_circle(const Vector& position,const Vector& direction,double radius,const Symbol& surface,const Symbol& blend){
   ::objectAdd5_circle((ZorvProtoHandle)this,position,direction,radius,surface,blend);
 }
 void objectAdd_clipMap(const Symbol& shape,const Symbol& clipTexture,const Symbol& surface,const Symbol& blend){
   ::objectAdd4_clipMap((ZorvProtoHandle)this,shape,clipTexture,surface,blend);
 }
 void objectAdd_cone(const CoordSys& ori,double r1,double r2,double len,const Symbol& surface,const Symbol& blend){
   ::objectAdd6_cone((ZorvProtoHandle)this,ori,r1,r2,len,surface,blend);
 }
 void objectAdd_dIntTriangle(const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
   ::objectAdd12_dIntTriangle((ZorvProtoHandle)this,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2,surface,blend);
 }
 void objectAdd_dIntTriangleSs(const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
   ::objectAdd12_dIntTriangleSs((ZorvProtoHandle)this,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2,surface,blend);
 }
 void objectAdd_distanceField(const char16_t* expression,const Symbol& surface,const Symbol& blend){
   ::objectAdd3u_distanceField((ZorvProtoHandle)this,expression,surface,blend);
 }
 void objectAdd_distanceField(const char* expression,const Symbol& surface,const Symbol& blend){
   ::objectAdd3_distanceField((ZorvProtoHandle)this,expression,surface,blend);
 }
 void objectAdd_dQuad(int flags,const Symbol& displaceMap){
   ::objectAdd2_dQuad((ZorvProtoHandle)this,flags,displaceMap);
 }
 void objectAdd_dQuad(int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
   ::objectAdd7_dQuad((ZorvProtoHandle)this,flags,displaceMap,c0,c1,c2,c3,t0);
 }
 void objectAdd_dQuad(int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
   ::objectAdd8_dQuad((ZorvProtoHandle)this,flags,displaceMap,c0,c1,c2,c3,t0,t1);
 }
 void objectAdd_dQuad(int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3,const Symbol& surface,const Symbol& blend){
   ::objectAdd12_dQuad((ZorvProtoHandle)this,flags,displaceMap,c0,c1,c2,c3,t0,t1,t2,t3,surface,blend);
 }
 void objectAdd_dTriangle(const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
   ::objectAdd12_dTriangle((ZorvProtoHandle)this,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2,surface,blend);
 }
 void objectAdd_dTriangleSs(const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2,const Symbol& surface,const Symbol& blend){
   ::objectAdd12_dTriangleSs((ZorvProtoHandle)this,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2,surface,blend);
 }
 void objectAdd_elipCone(const CoordSys& ori,double rx,double ry,double rz,double l,const Symbol& surface,const Symbol& blend){
   ::objectAdd7_elipCone((ZorvProtoHandle)this,ori,rx,ry,rz,l,surface,blend);
 }
 void objectAdd_elipParaboloid(const CoordSys& ori,double rx,double ry,double rz,double l,const Symbol& surface,const Symbol& blend){
   ::objectAdd7_elipParaboloid((ZorvProtoHandle)this,ori,rx,ry,rz,l,surface,blend);
 }
 void objectAdd_elipTube(const CoordSys& ori,double rx,double ry,double rz,double l,const Symbol& surface,const Symbol& blend){
   ::objectAdd7_elipTube((ZorvProtoHandle)this,ori,rx,ry,rz,l,surface,blend);
 }
 void objectAdd_ellipsoid(const CoordSys& ori,const Symbol& surface,const Symbol& blend){
   ::objectAdd3_ellipsoid((ZorvProtoHandle)this,ori,surface,blend);
 }
 void objectAdd_fibers(const Symbol& fiberPack,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& lower3,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Vector& upper3,const Symbol& surface,const Symbol& blend){
   ::objectAdd11_fibers((ZorvProtoHandle)this,fiberPack,lower0,lower1,lower2,lower3,upper0,upper1,upper2,upper3,surface,blend);
 }
 void objectAdd_intTriangle(const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2,const Symbol& surface,const Symbol& blend){
   ::objectAdd9_intTriangle((ZorvProtoHandle)this,vertex0,vertex1,vertex2,uvIndex,normal0,normal1,normal2,surface,blend);
 }
 void objectAdd_intTriangleSs(const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2,const Symbol& surface,const Symbol& blend){
   ::objectAdd9_intTriangleSs((ZorvProtoHandle)this,vertex0,vertex1,vertex2,uvIndex,normal0,normal1,normal2,surface,blend);
 }
 void objectAdd_isoSurface(const char16_t* expression,const Symbol& surface,const Symbol& blend){
   ::objectAdd3u_isoSurface((ZorvProtoHandle)this,expression,surface,blend);
 }
 void objectAdd_isoSurface(const char* expression,const Symbol& surface,const Symbol& blend){
   ::objectAdd3_isoSurface((ZorvProtoHandle)this,expression,surface,blend);
 }
 void objectAdd_mandelBulb(const CoordSys& axes,int iterations,double escape_radius,double exponent,int max_ray_iterations,double error,double maxstep,double minstep,double steppower,const Symbol& surface,const Symbol& blend){
   ::objectAdd11_mandelBulb((ZorvProtoHandle)this,axes,iterations,escape_radius,exponent,max_ray_iterations,error,maxstep,minstep,steppower,surface,blend);
 }
 void objectAdd_or2(const Symbol& surface,const Symbol& blend){
   ::objectAdd2_or2((ZorvProtoHandle)this,surface,blend);
 }
 void objectAdd_paraboloid(const CoordSys& ori,double r1,double r2,double len,const Symbol& surface,const Symbol& blend){
   ::objectAdd6_paraboloid((ZorvProtoHandle)this,ori,r1,r2,len,surface,blend);
 }
 void objectAdd_polygon(const VarLenVector& points,const Symbol& surface,const Symbol& blend){
   ::objectAdd3_polygon((ZorvProtoHandle)this,points,surface,blend);
 }
 void objectAdd_qJulia(const CoordSys& axes,const Vector& axisw,int iterations,double escape_radius,const Vector& c,const Symbol& surface,const Symbol& blend){
   ::objectAdd7_qJulia((ZorvProtoHandle)this,axes,axisw,iterations,escape_radius,c,surface,blend);
 }
 void objectAdd_rectangle(const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY){
   ::objectAdd3_rectangle((ZorvProtoHandle)this,cornerPosition,deltaX,deltaY);
 }
 void objectAdd_rectangle(const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY,size_t uvIndex,const Symbol& surface,const Symbol& blend){
   ::objectAdd6_rectangle((ZorvProtoHandle)this,cornerPosition,deltaX,deltaY,uvIndex,surface,blend);
 }
 void objectAdd_sphere(const Vector& center,double radius,const Symbol& surface,const Symbol& blend){
   ::objectAdd4_sphere((ZorvProtoHandle)this,center,radius,surface,blend);
 }
 void objectAdd_sub2(const Symbol& shape,const Symbol& subtractedShape,const Symbol& surface,const Symbol& blend){
   ::objectAdd4_sub2((ZorvProtoHandle)this,shape,subtractedShape,surface,blend);
 }
 void objectAdd_testShape(const Symbol& surface,const Symbol& blend){
   ::objectAdd2_testShape((ZorvProtoHandle)this,surface,blend);
 }
 void objectAdd_triangle(const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,const Symbol& surface,const Symbol& blend){
   ::objectAdd5_triangle((ZorvProtoHandle)this,vertex0,vertex1,vertex2,surface,blend);
 }
 void objectAdd_triangleSs(const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,const Symbol& surface,const Symbol& blend){
   ::objectAdd5_triangleSs((ZorvProtoHandle)this,vertex0,vertex1,vertex2,surface,blend);
 }
 void objectAdd_tube(const CoordSys& ori,double r,double len,const Symbol& surface,const Symbol& blend){
   ::objectAdd5_tube((ZorvProtoHandle)this,ori,r,len,surface,blend);
 }
 void objectAdd_uvTriangle(const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
   ::objectAdd3_uvTriangle((ZorvProtoHandle)this,vertex0,vertex1,vertex2);
 }
 void objectAdd_uvTriangle(const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Symbol& surface,const Symbol& blend){
   ::objectAdd6_uvTriangle((ZorvProtoHandle)this,vertex0,vertex1,vertex2,uvIndex,surface,blend);
 }
 void objectAdd_uvTriangleSs(const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Symbol& surface,const Symbol& blend){
   ::objectAdd6_uvTriangleSs((ZorvProtoHandle)this,vertex0,vertex1,vertex2,uvIndex,surface,blend);
 }
 void objectAdd_wall(const Vector& point,const Vector& normal,const Symbol& surface,const Symbol& blend){
   ::objectAdd4_wall((ZorvProtoHandle)this,point,normal,surface,blend);
 }
 void objectInfo(const Symbol& symbol){
   ::objectInfo1((ZorvProtoHandle)this,symbol);
 }
 void objectInfo(const Symbol& symbol,int mode){
   ::objectInfo2((ZorvProtoHandle)this,symbol,mode);
 }
 void objectInfo(const Symbol& symbol,int mode,size_t param){
   ::objectInfo3((ZorvProtoHandle)this,symbol,mode,param);
 }
 void oct_build(double separation_threshold,const Vector& dontSplitRatios,const Vector& forceSplitRatios){
   ::oct3_build((ZorvProtoHandle)this,separation_threshold,dontSplitRatios,forceSplitRatios);
 }
 void oct_explorer(){
   ::oct0_explorer((ZorvProtoHandle)this);
 }
 void oct_explorer(const Vector& position){
   ::oct1_explorer((ZorvProtoHandle)this,position);
 }
 void oct_flags(int flags){
   ::oct1_flags((ZorvProtoHandle)this,flags);
 }
 void oct_invalidate(const Vector& from,const Vector& to){
   ::oct2_invalidate((ZorvProtoHandle)this,from,to);
 }
 void oct_limits(int recurse_max,double min_leaf_weight){
   ::oct2_limits((ZorvProtoHandle)this,recurse_max,min_leaf_weight);
 }
 void oct_show(){
   ::oct0_show((ZorvProtoHandle)this);
 }
 void oct_show(int flags){
   ::oct1_show((ZorvProtoHandle)this,flags);
 }
 void oct_show(int flags,int color_level){
   ::oct2_show((ZorvProtoHandle)this,flags,color_level);
 }
 void oct_stats(){
   ::oct0_stats((ZorvProtoHandle)this);
 }
 void oct_stats(int flags){
   ::oct1_stats((ZorvProtoHandle)this,flags);
 }
 void openCl_deviceInfo(int platformindex,int deviceindex){
   ::openCl2_deviceInfo((ZorvProtoHandle)this,platformindex,deviceindex);
 }
 void openCl_devices(){
   ::openCl0_devices((ZorvProtoHandle)this);
 }
 void openCl_devices(int platformIndex){
   ::openCl1_devices((ZorvProtoHandle)this,platformIndex);
 }
 void openCl_devices(int platformIndex,int reportMask){
   ::openCl2_devices((ZorvProtoHandle)this,platformIndex,reportMask);
 }
 void openCl_devices(int platformIndex,int reportMask,int deviceTypes){
   ::openCl3_devices((ZorvProtoHandle)this,platformIndex,reportMask,deviceTypes);
 }
 void openCl_platformInfo(int platformindex){
   ::openCl1_platformInfo((ZorvProtoHandle)this,platformindex);
 }
 void openCl_platforms(){
   ::openCl0_platforms((ZorvProtoHandle)this);
 }
 void parse(const char16_t* commands){
   ::parse1u((ZorvProtoHandle)this,commands);
 }
 void parse(const char* commands){
   ::parse1((ZorvProtoHandle)this,commands);
 }
 void parse(const char16_t* commands,const char16_t* name){
   ::parse2u((ZorvProtoHandle)this,commands,name);
 }
 void parse(const char* commands,const char* name){
   ::parse2((ZorvProtoHandle)this,commands,name);
 }
 void parseMode(int mode){
   ::parseMode1((ZorvProtoHandle)this,mode);
 }
 void pause(){
   ::pause0((ZorvProtoHandle)this);
 }
 void pause(double seconds){
   ::pause1((ZorvProtoHandle)this,seconds);
 }
 void platform_mem_flush(){
   ::platform0_mem_flush((ZorvProtoHandle)this);
 }
 void platform_mem_markerSet(int marker){
   ::platform1_mem_markerSet((ZorvProtoHandle)this,marker);
 }
 void platform_mem_markerStats(){
   ::platform0_mem_markerStats((ZorvProtoHandle)this);
 }
 void platform_mem_show(){
   ::platform0_mem_show((ZorvProtoHandle)this);
 }
 void platform_mem_show(int marker){
   ::platform1_mem_show((ZorvProtoHandle)this,marker);
 }
 void platform_mem_stats(){
   ::platform0_mem_stats((ZorvProtoHandle)this);
 }
 void platform_options(const char16_t* option_string){
   ::platform1u_options((ZorvProtoHandle)this,option_string);
 }
 void platform_options(const char* option_string){
   ::platform1_options((ZorvProtoHandle)this,option_string);
 }
 void platform_test(){
   ::platform0_test((ZorvProtoHandle)this);
 }
 void platform_test(int testId){
   ::platform1_test((ZorvProtoHandle)this,testId);
 }
 void pm_auto_caustics(int samples){
   ::pm1_auto_caustics((ZorvProtoHandle)this,samples);
 }
 void pm_auto_caustics(int samples,double minFilterBound){
   ::pm2_auto_caustics((ZorvProtoHandle)this,samples,minFilterBound);
 }
 void pm_auto_caustics(int samples,double minFilterBound,double maxFilterBound,double relativeStep){
   ::pm4_auto_caustics((ZorvProtoHandle)this,samples,minFilterBound,maxFilterBound,relativeStep);
 }
 void pm_auto_caustics(int samples,double minFilterBound,double maxFilterBound,double relativeStep,double reSize){
   ::pm5_auto_caustics((ZorvProtoHandle)this,samples,minFilterBound,maxFilterBound,relativeStep,reSize);
 }
 void pm_auto_caustics(int samples,double minFilterBound,double maxFilterBound,double relativeStep,double reSize,double giveUpSearchIfZeroFound){
   ::pm6_auto_caustics((ZorvProtoHandle)this,samples,minFilterBound,maxFilterBound,relativeStep,reSize,giveUpSearchIfZeroFound);
 }
 void pm_auto_global(int samples){
   ::pm1_auto_global((ZorvProtoHandle)this,samples);
 }
 void pm_auto_global(int samples,double minFilterBound){
   ::pm2_auto_global((ZorvProtoHandle)this,samples,minFilterBound);
 }
 void pm_auto_global(int samples,double minFilterBound,double maxFilterBound,double relativeStep){
   ::pm4_auto_global((ZorvProtoHandle)this,samples,minFilterBound,maxFilterBound,relativeStep);
 }
 void pm_auto_global(int samples,double minFilterBound,double maxFilterBound,double relativeStep,double reSize){
   ::pm5_auto_global((ZorvProtoHandle)this,samples,minFilterBound,maxFilterBound,relativeStep,reSize);
 }
 void pm_auto_gScaleCaustics(double gScaleCaustics){
   ::pm1_auto_gScaleCaustics((ZorvProtoHandle)this,gScaleCaustics);
 }
 void pm_auto_gScaleCaustics(double gScaleCaustics,double causticsFromAutoGlobalScale){
   ::pm2_auto_gScaleCaustics((ZorvProtoHandle)this,gScaleCaustics,causticsFromAutoGlobalScale);
 }
 void pm_auto_gScalePrecached(double gScalePrecached){
   ::pm1_auto_gScalePrecached((ZorvProtoHandle)this,gScalePrecached);
 }
 void pm_auto_gScalePrecached(double gScalePrecached,double precachedFromAutoGlobalScale){
   ::pm2_auto_gScalePrecached((ZorvProtoHandle)this,gScalePrecached,precachedFromAutoGlobalScale);
 }
 void pm_causticsBuild(double photons){
   ::pm1_causticsBuild((ZorvProtoHandle)this,photons);
 }
 void pm_causticsBuild(double photons,double photonSamples){
   ::pm2_causticsBuild((ZorvProtoHandle)this,photons,photonSamples);
 }
 void pm_causticsFlags(int bitFlags){
   ::pm1_causticsFlags((ZorvProtoHandle)this,bitFlags);
 }
 void pm_causticsFlags(int bitFlags,int mask){
   ::pm2_causticsFlags((ZorvProtoHandle)this,bitFlags,mask);
 }
 void pm_causticsMultiplier(double causticsMultiplier){
   ::pm1_causticsMultiplier((ZorvProtoHandle)this,causticsMultiplier);
 }
 void pm_causticsRrValue(double rr){
   ::pm1_causticsRrValue((ZorvProtoHandle)this,rr);
 }
 void pm_causticsSearch(int minPhotons){
   ::pm1_causticsSearch((ZorvProtoHandle)this,minPhotons);
 }
 void pm_causticsSearch(int minPhotons,double minFilterSize){
   ::pm2_causticsSearch((ZorvProtoHandle)this,minPhotons,minFilterSize);
 }
 void pm_causticsSearch(int minPhotons,double minFilterSize,double maxFilterSize){
   ::pm3_causticsSearch((ZorvProtoHandle)this,minPhotons,minFilterSize,maxFilterSize);
 }
 void pm_causticsSearch(int minPhotons,double minFilterSize,double maxFilterSize,double steps){
   ::pm4_causticsSearch((ZorvProtoHandle)this,minPhotons,minFilterSize,maxFilterSize,steps);
 }
 void pm_causticsSearch(int minPhotons,double minFilterSize,double maxFilterSize,double steps,double giveUpSearchIfZeroFound){
   ::pm5_causticsSearch((ZorvProtoHandle)this,minPhotons,minFilterSize,maxFilterSize,steps,giveUpSearchIfZeroFound);
 }
 void pm_globalBuild(double photons){
   ::pm1_globalBuild((ZorvProtoHandle)this,photons);
 }
 void pm_globalBuild(double photons,double photonSamples){
   ::pm2_globalBuild((ZorvProtoHandle)this,photons,photonSamples);
 }
 void pm_globalBuildLightMap(double photons){
   ::pm1_globalBuildLightMap((ZorvProtoHandle)this,photons);
 }
 void pm_globalBuildLightMap(double photons,double photonSamples){
   ::pm2_globalBuildLightMap((ZorvProtoHandle)this,photons,photonSamples);
 }
 void pm_globalBuildLightMapWithCaustics(double photons){
   ::pm1_globalBuildLightMapWithCaustics((ZorvProtoHandle)this,photons);
 }
 void pm_globalBuildLightMapWithCaustics(double photons,double photonSamples){
   ::pm2_globalBuildLightMapWithCaustics((ZorvProtoHandle)this,photons,photonSamples);
 }
 void pm_globalFlags(int bitFlags){
   ::pm1_globalFlags((ZorvProtoHandle)this,bitFlags);
 }
 void pm_globalFlags(int bitFlags,int mask){
   ::pm2_globalFlags((ZorvProtoHandle)this,bitFlags,mask);
 }
 void pm_globalMultiplier(double globalMultiplier){
   ::pm1_globalMultiplier((ZorvProtoHandle)this,globalMultiplier);
 }
 void pm_globalSearch(int minPhotons){
   ::pm1_globalSearch((ZorvProtoHandle)this,minPhotons);
 }
 void pm_globalSearch(int minPhotons,double minFilterSize){
   ::pm2_globalSearch((ZorvProtoHandle)this,minPhotons,minFilterSize);
 }
 void pm_globalSearch(int minPhotons,double minFilterSize,double maxFilterSize){
   ::pm3_globalSearch((ZorvProtoHandle)this,minPhotons,minFilterSize,maxFilterSize);
 }
 void pm_globalSearch(int minPhotons,double minFilterSize,double maxFilterSize,double steps){
   ::pm4_globalSearch((ZorvProtoHandle)this,minPhotons,minFilterSize,maxFilterSize,steps);
 }
 void pm_kdBalance(size_t kdBalanceMaxPhotons){
   ::pm1_kdBalance((ZorvProtoHandle)this,kdBalanceMaxPhotons);
 }
 void pm_kdBalance(size_t kdBalanceMaxPhotons,double kdBalanceBadSplitTolerance){
   ::pm2_kdBalance((ZorvProtoHandle)this,kdBalanceMaxPhotons,kdBalanceBadSplitTolerance);
 }
 void pm_kdOptimize(bool kdOptimize){
   ::pm1_kdOptimize((ZorvProtoHandle)this,kdOptimize);
 }
 void pm_lmAnim(bool lmAnim){
   ::pm1_lmAnim((ZorvProtoHandle)this,lmAnim);
 }
 void pm_lmImportance(double lmImportance){
   ::pm1_lmImportance((ZorvProtoHandle)this,lmImportance);
 }
 void pm_photonNormal(double photonNormalDist){
   ::pm1_photonNormal((ZorvProtoHandle)this,photonNormalDist);
 }
 void pm_precachedBlur(double precachedBlur){
   ::pm1_precachedBlur((ZorvProtoHandle)this,precachedBlur);
 }
 void pm_precachedBuild(int precacheEvery){
   ::pm1_precachedBuild((ZorvProtoHandle)this,precacheEvery);
 }
 void pm_precachedBuild(int precacheEvery,double precacheMinDistToFilterSizeRatio){
   ::pm2_precachedBuild((ZorvProtoHandle)this,precacheEvery,precacheMinDistToFilterSizeRatio);
 }
 void pm_precachedCorner(double precachedCorner){
   ::pm1_precachedCorner((ZorvProtoHandle)this,precachedCorner);
 }
 void pm_precachedFlags(int bitFlags){
   ::pm1_precachedFlags((ZorvProtoHandle)this,bitFlags);
 }
 void pm_precachedFlags(int bitFlags,int mask){
   ::pm2_precachedFlags((ZorvProtoHandle)this,bitFlags,mask);
 }
 void pm_precachedSearch(double minFilterSize){
   ::pm1_precachedSearch((ZorvProtoHandle)this,minFilterSize);
 }
 void pm_precacheLimitdr(double precacheLimitdr){
   ::pm1_precacheLimitdr((ZorvProtoHandle)this,precacheLimitdr);
 }
 void pm_receivedMinHitRatio(double receivedMinHitRatio){
   ::pm1_receivedMinHitRatio((ZorvProtoHandle)this,receivedMinHitRatio);
 }
 void pm_removeUnused(bool removePhotonMapsUsedForInitOnly){
   ::pm1_removeUnused((ZorvProtoHandle)this,removePhotonMapsUsedForInitOnly);
 }
 void pm_render(){
   ::pm0_render((ZorvProtoHandle)this);
 }
 void pm_render(int mapsMask){
   ::pm1_render((ZorvProtoHandle)this,mapsMask);
 }
 void pm_reset(){
   ::pm0_reset((ZorvProtoHandle)this);
 }
 void pm_reset(int mask){
   ::pm1_reset((ZorvProtoHandle)this,mask);
 }
 void pm_showPreview(bool showPhotonPreview){
   ::pm1_showPreview((ZorvProtoHandle)this,showPhotonPreview);
 }
 void pm_smoothPrecacheScale(double smoothPrecacheScale){
   ::pm1_smoothPrecacheScale((ZorvProtoHandle)this,smoothPrecacheScale);
 }
 void pm_stats(){
   ::pm0_stats((ZorvProtoHandle)this);
 }
 void pm_timePrecached(double ca0){
   ::pm1_timePrecached((ZorvProtoHandle)this,ca0);
 }
 void pm_timePrecached(double ca0,const VarLenVector& cab1){
   ::pm2_timePrecached((ZorvProtoHandle)this,ca0,cab1);
 }
 void portalAdd_lightId(const Symbol& light,const char16_t* id){
   ::portalAdd2u_lightId((ZorvProtoHandle)this,light,id);
 }
 void portalAdd_lightId(const Symbol& light,const char* id){
   ::portalAdd2_lightId((ZorvProtoHandle)this,light,id);
 }
 void portalAdd_shapeSelectionId_caustics(const Symbol& shapeSelection,const char16_t* id,double weight){
   ::portalAdd3u_shapeSelectionId_caustics((ZorvProtoHandle)this,shapeSelection,id,weight);
 }
 void portalAdd_shapeSelectionId_caustics(const Symbol& shapeSelection,const char* id,double weight){
   ::portalAdd3_shapeSelectionId_caustics((ZorvProtoHandle)this,shapeSelection,id,weight);
 }
 void portalAdd_shapeSelectionId_global(const Symbol& shapeSelection,const char16_t* id,double weight){
   ::portalAdd3u_shapeSelectionId_global((ZorvProtoHandle)this,shapeSelection,id,weight);
 }
 void portalAdd_shapeSelectionId_global(const Symbol& shapeSelection,const char* id,double weight){
   ::portalAdd3_shapeSelectionId_global((ZorvProtoHandle)this,shapeSelection,id,weight);
 }
 void portalAdd_sShapeSelectionLight_caustics(const Symbol& shapeSelection,const Symbol& light,double weight){
   ::portalAdd3_sShapeSelectionLight_caustics((ZorvProtoHandle)this,shapeSelection,light,weight);
 }
 void portalAdd_sShapeSelectionLight_global(const Symbol& shapeSelection,const Symbol& light,double weight){
   ::portalAdd3_sShapeSelectionLight_global((ZorvProtoHandle)this,shapeSelection,light,weight);
 }
 void postProcess_add(const Vector& color){
   ::postProcess1_add((ZorvProtoHandle)this,color);
 }
 void postProcess_autoExp(double blend){
   ::postProcess1_autoExp((ZorvProtoHandle)this,blend);
 }
 void postProcess_bitmapOverlay(int x,int y,const BitmapSymbol& bitmap){
   ::postProcess3_bitmapOverlay((ZorvProtoHandle)this,x,y,bitmap);
 }
 void postProcess_ca(double strength,double pixel_aspect,double aberationGamma,int samples){
   ::postProcess4_ca((ZorvProtoHandle)this,strength,pixel_aspect,aberationGamma,samples);
 }
 void postProcess_desaturate(double value){
   ::postProcess1_desaturate((ZorvProtoHandle)this,value);
 }
 void postProcess_dof(double distance,double depth,int maxsize,const BitmapSymbol& irisImage){
   ::postProcess4_dof((ZorvProtoHandle)this,distance,depth,maxsize,irisImage);
 }
 void postProcess_erode(int strength){
   ::postProcess1_erode((ZorvProtoHandle)this,strength);
 }
 void postProcess_erodeAlpha(double level,int steps){
   ::postProcess2_erodeAlpha((ZorvProtoHandle)this,level,steps);
 }
 void postProcess_filter(const VarLenDouble& mask){
   ::postProcess1_filter((ZorvProtoHandle)this,mask);
 }
 void postProcess_gamma(double value){
   ::postProcess1_gamma((ZorvProtoHandle)this,value);
 }
 void postProcess_gBlur(double size){
   ::postProcess1_gBlur((ZorvProtoHandle)this,size);
 }
 void postProcess_gBlur(double size,double blend){
   ::postProcess2_gBlur((ZorvProtoHandle)this,size,blend);
 }
 void postProcess_gBlur(double size,double blend,double cutOff){
   ::postProcess3_gBlur((ZorvProtoHandle)this,size,blend,cutOff);
 }
 void postProcess_glow(double strength,double size,const BitmapSymbol& bitmap){
   ::postProcess3_glow((ZorvProtoHandle)this,strength,size,bitmap);
 }
 void postProcess_histogramFix(double low,double high){
   ::postProcess2_histogramFix((ZorvProtoHandle)this,low,high);
 }
 void postProcess_mult(const Vector& filter){
   ::postProcess1_mult((ZorvProtoHandle)this,filter);
 }
 void postProcess_saveImage(const char16_t* filename){
   ::postProcess1u_saveImage((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage(const char* filename){
   ::postProcess1_saveImage((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_bmp(const char16_t* filename){
   ::postProcess1u_saveImage_bmp((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_bmp(const char* filename){
   ::postProcess1_saveImage_bmp((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_bmp(const char16_t* filename,int flags){
   ::postProcess2u_saveImage_bmp((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveImage_bmp(const char* filename,int flags){
   ::postProcess2_saveImage_bmp((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveImage_exr(const char16_t* filename){
   ::postProcess1u_saveImage_exr((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_exr(const char* filename){
   ::postProcess1_saveImage_exr((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_hdr(const char16_t* filename){
   ::postProcess1u_saveImage_hdr((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_hdr(const char* filename){
   ::postProcess1_saveImage_hdr((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_jpg(const char16_t* filename){
   ::postProcess1u_saveImage_jpg((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_jpg(const char* filename){
   ::postProcess1_saveImage_jpg((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_jpg(const char16_t* filename,double quality){
   ::postProcess2u_saveImage_jpg((ZorvProtoHandle)this,filename,quality);
 }
 void postProcess_saveImage_jpg(const char* filename,double quality){
   ::postProcess2_saveImage_jpg((ZorvProtoHandle)this,filename,quality);
 }
 void postProcess_saveImage_png(const char16_t* filename){
   ::postProcess1u_saveImage_png((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_png(const char* filename){
   ::postProcess1_saveImage_png((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_png(const char16_t* filename,int flags){
   ::postProcess2u_saveImage_png((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveImage_png(const char* filename,int flags){
   ::postProcess2_saveImage_png((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveImage_tga(const char16_t* filename){
   ::postProcess1u_saveImage_tga((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_tga(const char* filename){
   ::postProcess1_saveImage_tga((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_tga(const char16_t* filename,int flags){
   ::postProcess2u_saveImage_tga((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveImage_tga(const char* filename,int flags){
   ::postProcess2_saveImage_tga((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveImage_tif(const char16_t* filename){
   ::postProcess1u_saveImage_tif((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_tif(const char* filename){
   ::postProcess1_saveImage_tif((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveImage_tif(const char16_t* filename,int flags){
   ::postProcess2u_saveImage_tif((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveImage_tif(const char* filename,int flags){
   ::postProcess2_saveImage_tif((ZorvProtoHandle)this,filename,flags);
 }
 void postProcess_saveNormal(const char16_t* filename){
   ::postProcess1u_saveNormal((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveNormal(const char* filename){
   ::postProcess1_saveNormal((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveZ(const char16_t* filename){
   ::postProcess1u_saveZ((ZorvProtoHandle)this,filename);
 }
 void postProcess_saveZ(const char* filename){
   ::postProcess1_saveZ((ZorvProtoHandle)this,filename);
 }
 void postProcess_setDirectionsMapFormat(bool compress){
   ::postProcess1_setDirectionsMapFormat((ZorvProtoHandle)this,compress);
 }
 void postProcess_setDirectionsMapFormat(bool compress,bool checkFirst){
   ::postProcess2_setDirectionsMapFormat((ZorvProtoHandle)this,compress,checkFirst);
 }
 void postProcess_shader(const Symbol& shader){
   ::postProcess1_shader((ZorvProtoHandle)this,shader);
 }
 void postProcess_stereogram(const BitmapSymbol& bitmap,int patternPositon){
   ::postProcess2_stereogram((ZorvProtoHandle)this,bitmap,patternPositon);
 }
 void postProcess_stereogram(const BitmapSymbol& bitmap,int patternPositon,int randomSeed){
   ::postProcess3_stereogram((ZorvProtoHandle)this,bitmap,patternPositon,randomSeed);
 }
 void postProcess_trimAlpha(int steps){
   ::postProcess1_trimAlpha((ZorvProtoHandle)this,steps);
 }
 void pv_flayer(){
   ::pv0_flayer((ZorvProtoHandle)this);
 }
 void pv_flayer(int flags){
   ::pv1_flayer((ZorvProtoHandle)this,flags);
 }
 void pv_flayer(int flags,double flySpeed){
   ::pv2_flayer((ZorvProtoHandle)this,flags,flySpeed);
 }
 void pv_flayer(int flags,double flySpeed,double mouseSensitivity){
   ::pv3_flayer((ZorvProtoHandle)this,flags,flySpeed,mouseSensitivity);
 }
 void pv_iterativeWaitLevel(int level){
   ::pv1_iterativeWaitLevel((ZorvProtoHandle)this,level);
 }
 void pv_iterativeWaitLevel(int level,double seconds){
   ::pv2_iterativeWaitLevel((ZorvProtoHandle)this,level,seconds);
 }
 void pv_none(){
   ::pv0_none((ZorvProtoHandle)this);
 }
 void pv_on(){
   ::pv0_on((ZorvProtoHandle)this);
 }
 void pv_pause(){
   ::pv0_pause((ZorvProtoHandle)this);
 }
 void pv_pauseSignal(){
   ::pv0_pauseSignal((ZorvProtoHandle)this);
 }
 void pv_rasterize(){
   ::pv0_rasterize((ZorvProtoHandle)this);
 }
 void pv_rasterize(int flags){
   ::pv1_rasterize((ZorvProtoHandle)this,flags);
 }
 void pv_raycast(){
   ::pv0_raycast((ZorvProtoHandle)this);
 }
 void pv_raycast(int flags){
   ::pv1_raycast((ZorvProtoHandle)this,flags);
 }
 void pv_raytrace(){
   ::pv0_raytrace((ZorvProtoHandle)this);
 }
 void pv_raytrace(int flags,int maxPixelSize){
   ::pv2_raytrace((ZorvProtoHandle)this,flags,maxPixelSize);
 }
 void pv_render(){
   ::pv0_render((ZorvProtoHandle)this);
 }
 void pv_restart(){
   ::pv0_restart((ZorvProtoHandle)this);
 }
 void pv_setAnimMode(bool state){
   ::pv1_setAnimMode((ZorvProtoHandle)this,state);
 }
 void pv_setAutoRestart(bool state){
   ::pv1_setAutoRestart((ZorvProtoHandle)this,state);
 }
 void pv_setDelay(double delay){
   ::pv1_setDelay((ZorvProtoHandle)this,delay);
 }
 void pv_setWeight(double weight){
   ::pv1_setWeight((ZorvProtoHandle)this,weight);
 }
 void pv_start(){
   ::pv0_start((ZorvProtoHandle)this);
 }
 void pv_stop(){
   ::pv0_stop((ZorvProtoHandle)this);
 }
 void pv_waitLevel(int level){
   ::pv1_waitLevel((ZorvProtoHandle)this,level);
 }
 void pv_waitLevel(int level,double seconds){
   ::pv2_waitLevel((ZorvProtoHandle)this,level,seconds);
 }
 void rayCast_camera(const Vector& dofPosition,const BitmapSymbol& directionMap){
   ::rayCast2_camera((ZorvProtoHandle)this,dofPosition,directionMap);
 }
 void rayCast_camera(const Vector& dofPosition,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap){
   ::rayCast3_camera((ZorvProtoHandle)this,dofPosition,directionMap,positionMap);
 }
 void rayCast_camera(const Vector& dofPosition,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap,const BitmapSymbol& weightMap){
   ::rayCast4_camera((ZorvProtoHandle)this,dofPosition,directionMap,positionMap,weightMap);
 }
 void rayCast_cameraHit(){
   ::rayCast0_cameraHit((ZorvProtoHandle)this);
 }
 void rayCast_cameraHit(const BitmapSymbol& zBufferResult){
   ::rayCast1_cameraHit((ZorvProtoHandle)this,zBufferResult);
 }
 void rayCast_cameraHit(const BitmapSymbol& zBufferResult,const Vector& lensOffset){
   ::rayCast2_cameraHit((ZorvProtoHandle)this,zBufferResult,lensOffset);
 }
 void rayCast_cameraZ(){
   ::rayCast0_cameraZ((ZorvProtoHandle)this);
 }
 void rayCast_cameraZ(const BitmapSymbol& zBufferResult){
   ::rayCast1_cameraZ((ZorvProtoHandle)this,zBufferResult);
 }
 void rayCast_cameraZ(const BitmapSymbol& zBufferResult,const Vector& lensOffset){
   ::rayCast2_cameraZ((ZorvProtoHandle)this,zBufferResult,lensOffset);
 }
 void rayCast_hitToNormalQuick(const BitmapSymbol& normalMapResult,const BitmapSymbol& hitMap){
   ::rayCast2_hitToNormalQuick((ZorvProtoHandle)this,normalMapResult,hitMap);
 }
 void rayCast_init(){
   ::rayCast0_init((ZorvProtoHandle)this);
 }
 void rayCast_z(const BitmapSymbol& zBufferResult,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap){
   ::rayCast3_z((ZorvProtoHandle)this,zBufferResult,directionMap,positionMap);
 }
 void rayCast_zToHit(const BitmapSymbol& hitMapResult,const BitmapSymbol& zBuffer,const BitmapSymbol& directionMap,const BitmapSymbol& positionMap){
   ::rayCast4_zToHit((ZorvProtoHandle)this,hitMapResult,zBuffer,directionMap,positionMap);
 }
 void reference(Symbol& name,const Symbol& symbol){
   ::reference2((ZorvProtoHandle)this,name,symbol);
 }
 void rem(){
   ::rem0((ZorvProtoHandle)this);
 }
 void render(){
   ::render0((ZorvProtoHandle)this);
 }
 void reset(){
   ::reset0((ZorvProtoHandle)this);
 }
 void return_(){
   ::return0((ZorvProtoHandle)this);
 }
 void sett_aRecurse(int recursion_maxacrays){
   ::sett1_aRecurse((ZorvProtoHandle)this,recursion_maxacrays);
 }
 void sett_aWeight(double cutOffWeight){
   ::sett1_aWeight((ZorvProtoHandle)this,cutOffWeight);
 }
 void sett_bitmapPixelCompression(int hdr,int color,int alpha,int halfSizeSteps){
   ::sett4_bitmapPixelCompression((ZorvProtoHandle)this,hdr,color,alpha,halfSizeSteps);
 }
 void sett_buffersMask(int bitFlags){
   ::sett1_buffersMask((ZorvProtoHandle)this,bitFlags);
 }
 void sett_buffersMask(int bitFlags,int mask){
   ::sett2_buffersMask((ZorvProtoHandle)this,bitFlags,mask);
 }
 void sett_debug(int bitFlags){
   ::sett1_debug((ZorvProtoHandle)this,bitFlags);
 }
 void sett_debug(int bitFlags,int mask){
   ::sett2_debug((ZorvProtoHandle)this,bitFlags,mask);
 }
 void sett_debugExecute(int code){
   ::sett1_debugExecute((ZorvProtoHandle)this,code);
 }
 void sett_debugExecute(int code,const char16_t* text1){
   ::sett2u_debugExecute((ZorvProtoHandle)this,code,text1);
 }
 void sett_debugExecute(int code,const char* text1){
   ::sett2_debugExecute((ZorvProtoHandle)this,code,text1);
 }
 void sett_debugExecute(int code,const char16_t* text1,double number1){
   ::sett3u_debugExecute((ZorvProtoHandle)this,code,text1,number1);
 }
 void sett_debugExecute(int code,const char* text1,double number1){
   ::sett3_debugExecute((ZorvProtoHandle)this,code,text1,number1);
 }
 void sett_debugExecute(int code,const char16_t* text1,double number1,const char16_t* text2){
   ::sett4u_debugExecute((ZorvProtoHandle)this,code,text1,number1,text2);
 }
 void sett_debugExecute(int code,const char* text1,double number1,const char* text2){
   ::sett4_debugExecute((ZorvProtoHandle)this,code,text1,number1,text2);
 }
 void sett_debugExecute(int code,const char16_t* text1,double number1,const char16_t* text2,double number2){
   ::sett5u_debugExecute((ZorvProtoHandle)this,code,text1,number1,text2,number2);
 }
 void sett_debugExecute(int code,const char* text1,double number1,const char* text2,double number2){
   ::sett5_debugExecute((ZorvProtoHandle)this,code,text1,number1,text2,number2);
 }
 void sett_debugTestValue(double value){
   ::sett1_debugTestValue((ZorvProtoHandle)this,value);
 }
 void sett_dither_floydSteinberg(){
   ::sett0_dither_floydSteinberg((ZorvProtoHandle)this);
 }
 void sett_dither_qRandom(){
   ::sett0_dither_qRandom((ZorvProtoHandle)this);
 }
 void sett_dither_random(){
   ::sett0_dither_random((ZorvProtoHandle)this);
 }
 void sett_dither_simple(){
   ::sett0_dither_simple((ZorvProtoHandle)this);
 }
 void sett_ditherAmplitude(double amplitude){
   ::sett1_ditherAmplitude((ZorvProtoHandle)this,amplitude);
 }
 void sett_edgeDetector(double absolutePixel){
   ::sett1_edgeDetector((ZorvProtoHandle)this,absolutePixel);
 }
 void sett_edgeDetector(double absolutePixel,double relativePixel){
   ::sett2_edgeDetector((ZorvProtoHandle)this,absolutePixel,relativePixel);
 }
 void sett_edgeDetector(double absolutePixel,double relativePixel,double normal){
   ::sett3_edgeDetector((ZorvProtoHandle)this,absolutePixel,relativePixel,normal);
 }
 void sett_edgeDetector(double absolutePixel,double relativePixel,double normal,double zBuffer){
   ::sett4_edgeDetector((ZorvProtoHandle)this,absolutePixel,relativePixel,normal,zBuffer);
 }
 void sett_edgeDetector(double absolutePixel,double relativePixel,double normal,double zBuffer,int enhancedAA){
   ::sett5_edgeDetector((ZorvProtoHandle)this,absolutePixel,relativePixel,normal,zBuffer,enhancedAA);
 }
 void sett_edgeDetector(double absolutePixel,double relativePixel,double normal,double zBuffer,int enhancedAA,double maxPixelBrightness){
   ::sett6_edgeDetector((ZorvProtoHandle)this,absolutePixel,relativePixel,normal,zBuffer,enhancedAA,maxPixelBrightness);
 }
 void sett_edgeDetector(double absolutePixel,double relativePixel,double normal,double zBuffer,int enhancedAA,double maxPixelBrightness,int upsample){
   ::sett7_edgeDetector((ZorvProtoHandle)this,absolutePixel,relativePixel,normal,zBuffer,enhancedAA,maxPixelBrightness,upsample);
 }
 void sett_edgeDetectorGlobals(int enhancedAA,int upsample){
   ::sett2_edgeDetectorGlobals((ZorvProtoHandle)this,enhancedAA,upsample);
 }
 void sett_edgeDetectorSlot(int index,double absolutePixel,double relativePixel,double normal,double zBuffer,double maxPixelBrightness){
   ::sett6_edgeDetectorSlot((ZorvProtoHandle)this,index,absolutePixel,relativePixel,normal,zBuffer,maxPixelBrightness);
 }
 void sett_energetic(int nrg_iterations){
   ::sett1_energetic((ZorvProtoHandle)this,nrg_iterations);
 }
 void sett_failBitmap(){
   ::sett0_failBitmap((ZorvProtoHandle)this);
 }
 void sett_failBitmap(const BitmapSymbol& replacement){
   ::sett1_failBitmap((ZorvProtoHandle)this,replacement);
 }
 void sett_imageSampler_none(){
   ::sett0_imageSampler_none((ZorvProtoHandle)this);
 }
 void sett_imageSampler_qmcAdaptive(){
   ::sett0_imageSampler_qmcAdaptive((ZorvProtoHandle)this);
 }
 void sett_imageSampler_qmcAdaptive(int minSamples){
   ::sett1_imageSampler_qmcAdaptive((ZorvProtoHandle)this,minSamples);
 }
 void sett_imageSampler_qmcAdaptive(int minSamples,int maxSamples){
   ::sett2_imageSampler_qmcAdaptive((ZorvProtoHandle)this,minSamples,maxSamples);
 }
 void sett_imageSampler_qmcAdaptive(int minSamples,int maxSamples,double stdDeviation){
   ::sett3_imageSampler_qmcAdaptive((ZorvProtoHandle)this,minSamples,maxSamples,stdDeviation);
 }
 void sett_imageSampler_rotUniform(int gridSide){
   ::sett1_imageSampler_rotUniform((ZorvProtoHandle)this,gridSide);
 }
 void sett_imageSampler_totalMbRandom(int minSamples,int maxSamples){
   ::sett2_imageSampler_totalMbRandom((ZorvProtoHandle)this,minSamples,maxSamples);
 }
 void sett_imageSampler_totalQmc(int minSamples){
   ::sett1_imageSampler_totalQmc((ZorvProtoHandle)this,minSamples);
 }
 void sett_imageSampler_totalQmcAdaptive(){
   ::sett0_imageSampler_totalQmcAdaptive((ZorvProtoHandle)this);
 }
 void sett_imageSampler_totalQmcAdaptive(int minSamples){
   ::sett1_imageSampler_totalQmcAdaptive((ZorvProtoHandle)this,minSamples);
 }
 void sett_imageSampler_totalQmcAdaptive(int minSamples,int maxSamples){
   ::sett2_imageSampler_totalQmcAdaptive((ZorvProtoHandle)this,minSamples,maxSamples);
 }
 void sett_imageSampler_totalQmcAdaptive(int minSamples,int maxSamples,double stdDeviation){
   ::sett3_imageSampler_totalQmcAdaptive((ZorvProtoHandle)this,minSamples,maxSamples,stdDeviation);
 }
 void sett_imageSampler_totalRandom(int minSamples){
   ::sett1_imageSampler_totalRandom((ZorvProtoHandle)this,minSamples);
 }
 void sett_imageSampler_totalRotUniform(int gridSide){
   ::sett1_imageSampler_totalRotUniform((ZorvProtoHandle)this,gridSide);
 }
 void sett_imageSampler_totalUniform(int gridSide){
   ::sett1_imageSampler_totalUniform((ZorvProtoHandle)this,gridSide);
 }
 void sett_imageSampler_uniform(int gridSide){
   ::sett1_imageSampler_uniform((ZorvProtoHandle)this,gridSide);
 }
 void sett_imageSamplerMultiPass(bool multiPass){
   ::sett1_imageSamplerMultiPass((ZorvProtoHandle)this,multiPass);
 }
 void sett_instanceOctreeWeight(double weight){
   ::sett1_instanceOctreeWeight((ZorvProtoHandle)this,weight);
 }
 void sett_instanceRecurse(int depth){
   ::sett1_instanceRecurse((ZorvProtoHandle)this,depth);
 }
 void sett_lightRaysShadowCheck(bool shadowCheck){
   ::sett1_lightRaysShadowCheck((ZorvProtoHandle)this,shadowCheck);
 }
 void sett_logFile(const char16_t* logFile){
   ::sett1u_logFile((ZorvProtoHandle)this,logFile);
 }
 void sett_logFile(const char* logFile){
   ::sett1_logFile((ZorvProtoHandle)this,logFile);
 }
 void sett_logFile(const char16_t* logFile,bool logTime){
   ::sett2u_logFile((ZorvProtoHandle)this,logFile,logTime);
 }
 void sett_logFile(const char* logFile,bool logTime){
   ::sett2_logFile((ZorvProtoHandle)this,logFile,logTime);
 }
 void sett_logFile(const char16_t* logFile,bool logTime,bool logAppend){
   ::sett3u_logFile((ZorvProtoHandle)this,logFile,logTime,logAppend);
 }
 void sett_logFile(const char* logFile,bool logTime,bool logAppend){
   ::sett3_logFile((ZorvProtoHandle)this,logFile,logTime,logAppend);
 }
 void sett_maxRayColor(const Vector& max_ray_col){
   ::sett1_maxRayColor((ZorvProtoHandle)this,max_ray_col);
 }
 void sett_mipMap(double mipMapLevelShift,int maxSamples){
   ::sett2_mipMap((ZorvProtoHandle)this,mipMapLevelShift,maxSamples);
 }
 void sett_miscBufOrder(int order){
   ::sett1_miscBufOrder((ZorvProtoHandle)this,order);
 }
 void sett_outputFormat_bmp(){
   ::sett0_outputFormat_bmp((ZorvProtoHandle)this);
 }
 void sett_outputFormat_bmp(int flags){
   ::sett1_outputFormat_bmp((ZorvProtoHandle)this,flags);
 }
 void sett_outputFormat_exr(){
   ::sett0_outputFormat_exr((ZorvProtoHandle)this);
 }
 void sett_outputFormat_hdr(){
   ::sett0_outputFormat_hdr((ZorvProtoHandle)this);
 }
 void sett_outputFormat_jpg(){
   ::sett0_outputFormat_jpg((ZorvProtoHandle)this);
 }
 void sett_outputFormat_jpg(double quality){
   ::sett1_outputFormat_jpg((ZorvProtoHandle)this,quality);
 }
 void sett_outputFormat_png(){
   ::sett0_outputFormat_png((ZorvProtoHandle)this);
 }
 void sett_outputFormat_png(int flags){
   ::sett1_outputFormat_png((ZorvProtoHandle)this,flags);
 }
 void sett_outputFormat_tga(){
   ::sett0_outputFormat_tga((ZorvProtoHandle)this);
 }
 void sett_outputFormat_tga(int flags){
   ::sett1_outputFormat_tga((ZorvProtoHandle)this,flags);
 }
 void sett_outputFormat_tif(){
   ::sett0_outputFormat_tif((ZorvProtoHandle)this);
 }
 void sett_outputFormat_tif(int flags){
   ::sett1_outputFormat_tif((ZorvProtoHandle)this,flags);
 }
 void sett_outputTo(){
   ::sett0_outputTo((ZorvProtoHandle)this);
 }
 void sett_outputTo(const char16_t* name){
   ::sett1u_outputTo((ZorvProtoHandle)this,name);
 }
 void sett_outputTo(const char* name){
   ::sett1_outputTo((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_bmp(const char16_t* name){
   ::sett1u_outputTo_bmp((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_bmp(const char* name){
   ::sett1_outputTo_bmp((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_bmp(const char16_t* name,int flags){
   ::sett2u_outputTo_bmp((ZorvProtoHandle)this,name,flags);
 }
 void sett_outputTo_bmp(const char* name,int flags){
   ::sett2_outputTo_bmp((ZorvProtoHandle)this,name,flags);
 }
 void sett_outputTo_exr(const char16_t* name){
   ::sett1u_outputTo_exr((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_exr(const char* name){
   ::sett1_outputTo_exr((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_hdr(const char16_t* name){
   ::sett1u_outputTo_hdr((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_hdr(const char* name){
   ::sett1_outputTo_hdr((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_jpg(const char16_t* name){
   ::sett1u_outputTo_jpg((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_jpg(const char* name){
   ::sett1_outputTo_jpg((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_jpg(const char16_t* name,double quality){
   ::sett2u_outputTo_jpg((ZorvProtoHandle)this,name,quality);
 }
 void sett_outputTo_jpg(const char* name,double quality){
   ::sett2_outputTo_jpg((ZorvProtoHandle)this,name,quality);
 }
 void sett_outputTo_png(const char16_t* name){
   ::sett1u_outputTo_png((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_png(const char* name){
   ::sett1_outputTo_png((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_png(const char16_t* name,int flags){
   ::sett2u_outputTo_png((ZorvProtoHandle)this,name,flags);
 }
 void sett_outputTo_png(const char* name,int flags){
   ::sett2_outputTo_png((ZorvProtoHandle)this,name,flags);
 }
 void sett_outputTo_tga(const char16_t* name){
   ::sett1u_outputTo_tga((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_tga(const char* name){
   ::sett1_outputTo_tga((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_tga(const char16_t* name,int flags){
   ::sett2u_outputTo_tga((ZorvProtoHandle)this,name,flags);
 }
 void sett_outputTo_tga(const char* name,int flags){
   ::sett2_outputTo_tga((ZorvProtoHandle)this,name,flags);
 }
 void sett_outputTo_tif(const char16_t* name){
   ::sett1u_outputTo_tif((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_tif(const char* name){
   ::sett1_outputTo_tif((ZorvProtoHandle)this,name);
 }
 void sett_outputTo_tif(const char16_t* name,int flags){
   ::sett2u_outputTo_tif((ZorvProtoHandle)this,name,flags);
 }
 void sett_outputTo_tif(const char* name,int flags){
   ::sett2_outputTo_tif((ZorvProtoHandle)this,name,flags);
 }
 void sett_outsideSize(double threshold){
   ::sett1_outsideSize((ZorvProtoHandle)this,threshold);
 }
 void sett_pixelBufOrder(int order){
   ::sett1_pixelBufOrder((ZorvProtoHandle)this,order);
 }
 void sett_pixelFilter_box(double size){
   ::sett1_pixelFilter_box((ZorvProtoHandle)this,size);
 }
 void sett_pixelFilter_catmull(){
   ::sett0_pixelFilter_catmull((ZorvProtoHandle)this);
 }
 void sett_pixelFilter_cone(double size){
   ::sett1_pixelFilter_cone((ZorvProtoHandle)this,size);
 }
 void sett_pixelFilter_cubic(double size){
   ::sett1_pixelFilter_cubic((ZorvProtoHandle)this,size);
 }
 void sett_pixelFilter_lanczos(double size){
   ::sett1_pixelFilter_lanczos((ZorvProtoHandle)this,size);
 }
 void sett_pixelFilter_mitchell(){
   ::sett0_pixelFilter_mitchell((ZorvProtoHandle)this);
 }
 void sett_pixelFilter_quadric(double size){
   ::sett1_pixelFilter_quadric((ZorvProtoHandle)this,size);
 }
 void sett_pixelFilter_spline(){
   ::sett0_pixelFilter_spline((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_flood(const BitmapSymbol& steering){
   ::sett1_pixelOrder_flood((ZorvProtoHandle)this,steering);
 }
 void sett_pixelOrder_flood(const BitmapSymbol& steering,int flags){
   ::sett2_pixelOrder_flood((ZorvProtoHandle)this,steering,flags);
 }
 void sett_pixelOrder_flood(const BitmapSymbol& steering,int flags,double jitter){
   ::sett3_pixelOrder_flood((ZorvProtoHandle)this,steering,flags,jitter);
 }
 void sett_pixelOrder_frost(){
   ::sett0_pixelOrder_frost((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_progressive(){
   ::sett0_pixelOrder_progressive((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_random(){
   ::sett0_pixelOrder_random((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_random(double randomRange){
   ::sett1_pixelOrder_random((ZorvProtoHandle)this,randomRange);
 }
 void sett_pixelOrder_ripples(){
   ::sett0_pixelOrder_ripples((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_ripples(const Vector& position){
   ::sett1_pixelOrder_ripples((ZorvProtoHandle)this,position);
 }
 void sett_pixelOrder_scanLine(){
   ::sett0_pixelOrder_scanLine((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_scanRow(){
   ::sett0_pixelOrder_scanRow((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_worm(){
   ::sett0_pixelOrder_worm((ZorvProtoHandle)this);
 }
 void sett_previewSize(const Vector& maxSize){
   ::sett1_previewSize((ZorvProtoHandle)this,maxSize);
 }
 void sett_rayDiff(){
   ::sett0_rayDiff((ZorvProtoHandle)this);
 }
 void sett_recurse(int depth){
   ::sett1_recurse((ZorvProtoHandle)this,depth);
 }
 void sett_renderInfo(const char16_t* text){
   ::sett1u_renderInfo((ZorvProtoHandle)this,text);
 }
 void sett_renderInfo(const char* text){
   ::sett1_renderInfo((ZorvProtoHandle)this,text);
 }
 void sett_renderInfoSize(double renderInfoPercent,int renderInfoBorder){
   ::sett2_renderInfoSize((ZorvProtoHandle)this,renderInfoPercent,renderInfoBorder);
 }
 void sett_renderMode_mlt(){
   ::sett0_renderMode_mlt((ZorvProtoHandle)this);
 }
 void sett_renderMode_mlt(size_t mltSamples){
   ::sett1_renderMode_mlt((ZorvProtoHandle)this,mltSamples);
 }
 void sett_renderMode_mlt(size_t mltSamples,int mltStats){
   ::sett2_renderMode_mlt((ZorvProtoHandle)this,mltSamples,mltStats);
 }
 void sett_renderMode_raytrace(){
   ::sett0_renderMode_raytrace((ZorvProtoHandle)this);
 }
 void sett_semaphoreFileTryDelete(bool tryDelete){
   ::sett1_semaphoreFileTryDelete((ZorvProtoHandle)this,tryDelete);
 }
 void sett_splitScreen_auto_flood(int splitsperthread){
   ::sett1_splitScreen_auto_flood((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_auto_frost(int splitsperthread){
   ::sett1_splitScreen_auto_frost((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_auto_progressive(int splitsperthread){
   ::sett1_splitScreen_auto_progressive((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_auto_random(int splitsperthread){
   ::sett1_splitScreen_auto_random((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_auto_ripples(int splitsperthread){
   ::sett1_splitScreen_auto_ripples((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_auto_scanLine(int splitsperthread){
   ::sett1_splitScreen_auto_scanLine((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_auto_scanRow(int splitsperthread){
   ::sett1_splitScreen_auto_scanRow((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_auto_worm(int splitsperthread){
   ::sett1_splitScreen_auto_worm((ZorvProtoHandle)this,splitsperthread);
 }
 void sett_splitScreen_betterAuto(){
   ::sett0_splitScreen_betterAuto((ZorvProtoHandle)this);
 }
 void sett_splitScreen_none(){
   ::sett0_splitScreen_none((ZorvProtoHandle)this);
 }
 void sett_splitScreen_parts_flood(int sizx,int sizy){
   ::sett2_splitScreen_parts_flood((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_parts_frost(int sizx,int sizy){
   ::sett2_splitScreen_parts_frost((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_parts_progressive(int sizx,int sizy){
   ::sett2_splitScreen_parts_progressive((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_parts_random(int sizx,int sizy){
   ::sett2_splitScreen_parts_random((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_parts_ripples(int sizx,int sizy){
   ::sett2_splitScreen_parts_ripples((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_parts_scanLine(int sizx,int sizy){
   ::sett2_splitScreen_parts_scanLine((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_parts_scanRow(int sizx,int sizy){
   ::sett2_splitScreen_parts_scanRow((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_parts_worm(int sizx,int sizy){
   ::sett2_splitScreen_parts_worm((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_flood(int sizx,int sizy){
   ::sett2_splitScreen_size_flood((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_frost(int sizx,int sizy){
   ::sett2_splitScreen_size_frost((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_progressive(int sizx,int sizy){
   ::sett2_splitScreen_size_progressive((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_random(int sizx,int sizy){
   ::sett2_splitScreen_size_random((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_ripples(int sizx,int sizy){
   ::sett2_splitScreen_size_ripples((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_scanLine(int sizx,int sizy){
   ::sett2_splitScreen_size_scanLine((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_scanRow(int sizx,int sizy){
   ::sett2_splitScreen_size_scanRow((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_splitScreen_size_worm(int sizx,int sizy){
   ::sett2_splitScreen_size_worm((ZorvProtoHandle)this,sizx,sizy);
 }
 void sett_sssErr(double maxSolidAngle,double realCutOff,double virtualCutOff,double spacingMultiplier){
   ::sett4_sssErr((ZorvProtoHandle)this,maxSolidAngle,realCutOff,virtualCutOff,spacingMultiplier);
 }
 void sett_sssOct(int sss_samples_per_leaf,int sss_max_rec_level){
   ::sett2_sssOct((ZorvProtoHandle)this,sss_samples_per_leaf,sss_max_rec_level);
 }
 void sett_subframeRecomputeFlags(int bitFlags){
   ::sett1_subframeRecomputeFlags((ZorvProtoHandle)this,bitFlags);
 }
 void sett_subframeRecomputeFlags(int bitFlags,int mask){
   ::sett2_subframeRecomputeFlags((ZorvProtoHandle)this,bitFlags,mask);
 }
 void sett_threadMinSplit(int minSplit){
   ::sett1_threadMinSplit((ZorvProtoHandle)this,minSplit);
 }
 void sett_toneMapping_edge(const Symbol& toneMapper){
   ::sett1_toneMapping_edge((ZorvProtoHandle)this,toneMapper);
 }
 void sett_toneMapping_ray(const Symbol& toneMapper){
   ::sett1_toneMapping_ray((ZorvProtoHandle)this,toneMapper);
 }
 void sett_toneMapping_z_inverse(double nearDepth,double farDepth,double startValue,double endValue){
   ::sett4_toneMapping_z_inverse((ZorvProtoHandle)this,nearDepth,farDepth,startValue,endValue);
 }
 void sett_toneMapping_z_linear(double nearDepth,double farDepth,double startValue,double endValue){
   ::sett4_toneMapping_z_linear((ZorvProtoHandle)this,nearDepth,farDepth,startValue,endValue);
 }
 void sett_toneMapping_z_log(double nearDepth,double farDepth,double startValue,double endValue){
   ::sett4_toneMapping_z_log((ZorvProtoHandle)this,nearDepth,farDepth,startValue,endValue);
 }
 void sett_underSample(int undersampleLevel,double threshold,bool edge){
   ::sett3_underSample((ZorvProtoHandle)this,undersampleLevel,threshold,edge);
 }
 void sett_undersamplePrerender(bool prerender){
   ::sett1_undersamplePrerender((ZorvProtoHandle)this,prerender);
 }
 void sett_vrPrerender(int prerender){
   ::sett1_vrPrerender((ZorvProtoHandle)this,prerender);
 }
 void shaderNode_background_color(Symbol& s1,const Vector& color){
   ::shaderNode2_background_color((ZorvProtoHandle)this,s1,color);
 }
 void shaderNode_background_directionsMap(Symbol& s1){
   ::shaderNode1_background_directionsMap((ZorvProtoHandle)this,s1);
 }
 void shaderNode_background_fishEyeMap(Symbol& s1,const BitmapSymbol& bitmap,const Axes& axes){
   ::shaderNode3_background_fishEyeMap((ZorvProtoHandle)this,s1,bitmap,axes);
 }
 void shaderNode_background_phySky(Symbol& s1,const Symbol& phySky){
   ::shaderNode2_background_phySky((ZorvProtoHandle)this,s1,phySky);
 }
 void shaderNode_background_phySky(Symbol& s1,const Symbol& phySky,double alphaChannelValue){
   ::shaderNode3_background_phySky((ZorvProtoHandle)this,s1,phySky,alphaChannelValue);
 }
 void shaderNode_background_phySky(Symbol& s1,const Symbol& phySky,double alphaChannelValue,int envFlags){
   ::shaderNode4_background_phySky((ZorvProtoHandle)this,s1,phySky,alphaChannelValue,envFlags);
 }
 void shaderNode_background_phySkyEnv(Symbol& s1,const Symbol& phySky){
   ::shaderNode2_background_phySkyEnv((ZorvProtoHandle)this,s1,phySky);
 }
 void shaderNode_background_phySkyEnv(Symbol& s1,const Symbol& phySky,double alphaChannelValue){
   ::shaderNode3_background_phySkyEnv((ZorvProtoHandle)this,s1,phySky,alphaChannelValue);
 }
 void shaderNode_background_phySkyEnv(Symbol& s1,const Symbol& phySky,double alphaChannelValue,int envFlags){
   ::shaderNode4_background_phySkyEnv((ZorvProtoHandle)this,s1,phySky,alphaChannelValue,envFlags);
 }
 void shaderNode_background_shader(Symbol& s1,const Symbol& shader){
   ::shaderNode2_background_shader((ZorvProtoHandle)this,s1,shader);
 }
 void shaderNode_background_sky(Symbol& s1){
   ::shaderNode1_background_sky((ZorvProtoHandle)this,s1);
 }
 void shaderNode_background_sky(Symbol& s1,const Vector& zenithDirection){
   ::shaderNode2_background_sky((ZorvProtoHandle)this,s1,zenithDirection);
 }
 void shaderNode_background_sky(Symbol& s1,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir){
   ::shaderNode5_background_sky((ZorvProtoHandle)this,s1,zenithDirection,horizon,zenith,nadir);
 }
 void shaderNode_background_sky(Symbol& s1,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir){
   ::shaderNode6_background_sky((ZorvProtoHandle)this,s1,zenithDirection,horizon,zenith,nadir,horizonNadir);
 }
 void shaderNode_background_sky(Symbol& s1,const Vector& zenithDirection,const Vector& horizon,const Vector& zenith,const Vector& nadir,const Vector& horizonNadir,double skyGamma,double groundGamma){
   ::shaderNode8_background_sky((ZorvProtoHandle)this,s1,zenithDirection,horizon,zenith,nadir,horizonNadir,skyGamma,groundGamma);
 }
 void shaderNode_background_sphereMap(Symbol& s1,const BitmapSymbol& bitmap,const Axes& axes){
   ::shaderNode3_background_sphereMap((ZorvProtoHandle)this,s1,bitmap,axes);
 }
 void shaderNode_chain(Symbol& s1,const VarLenSymbol& shaders){
   ::shaderNode2_chain((ZorvProtoHandle)this,s1,shaders);
 }
 void shaderNode_colorFilter(Symbol& s1,const Symbol& node,const Vector& color){
   ::shaderNode3_colorFilter((ZorvProtoHandle)this,s1,node,color);
 }
 void shaderNode_dummy(Symbol& s1){
   ::shaderNode1_dummy((ZorvProtoHandle)this,s1);
 }
 void shaderNode_environment_colorFade(Symbol& s1,const Vector& exponentialFilter){
   ::shaderNode2_environment_colorFade((ZorvProtoHandle)this,s1,exponentialFilter);
 }
 void shaderNode_environment_phySky(Symbol& s1,const Symbol& phySky,int flags){
   ::shaderNode3_environment_phySky((ZorvProtoHandle)this,s1,phySky,flags);
 }
 void shaderNode_environment_shader(Symbol& s1,const Symbol& shader){
   ::shaderNode2_environment_shader((ZorvProtoHandle)this,s1,shader);
 }
 void shaderNode_extractAlpha(Symbol& s1,const Symbol& node){
   ::shaderNode2_extractAlpha((ZorvProtoHandle)this,s1,node);
 }
 void shaderNode_extractAlpha(Symbol& s1,const Symbol& node,double rangeStart,double rangeStop){
   ::shaderNode4_extractAlpha((ZorvProtoHandle)this,s1,node,rangeStart,rangeStop);
 }
 void shaderNode_extractAlpha(Symbol& s1,const Symbol& node,double rangeStart,double rangeStop,double alphaDefault){
   ::shaderNode5_extractAlpha((ZorvProtoHandle)this,s1,node,rangeStart,rangeStop,alphaDefault);
 }
 void shaderNode_fromMeshTag(Symbol& s1,const MeshSymbol& m,size_t polygonTag){
   ::shaderNode3_fromMeshTag((ZorvProtoHandle)this,s1,m,polygonTag);
 }
 void shaderNode_fromMeshTagName(Symbol& s1,const MeshSymbol& m,const char16_t* polygonTagName){
   ::shaderNode3u_fromMeshTagName((ZorvProtoHandle)this,s1,m,polygonTagName);
 }
 void shaderNode_fromMeshTagName(Symbol& s1,const MeshSymbol& m,const char* polygonTagName){
   ::shaderNode3_fromMeshTagName((ZorvProtoHandle)this,s1,m,polygonTagName);
 }
 void shaderNode_giDesaturate(Symbol& s1,const Symbol& node,double desaturate){
   ::shaderNode3_giDesaturate((ZorvProtoHandle)this,s1,node,desaturate);
 }
 void shaderNode_giDesaturate(Symbol& s1,const Symbol& node,double desaturate,double multiplier){
   ::shaderNode4_giDesaturate((ZorvProtoHandle)this,s1,node,desaturate,multiplier);
 }
 void shaderNode_giDesaturate(Symbol& s1,const Symbol& node,double desaturate,double multiplier,double dynamicRangeLimit){
   ::shaderNode5_giDesaturate((ZorvProtoHandle)this,s1,node,desaturate,multiplier,dynamicRangeLimit);
 }
 void shaderNode_lowLevel(Symbol& s1,Symbol& objectName){
   ::shaderNode2_lowLevel((ZorvProtoHandle)this,s1,objectName);
 }
 void shaderNode_mix(Symbol& s1,const VarLenSymbol& shaders){
   ::shaderNode2_mix((ZorvProtoHandle)this,s1,shaders);
 }
 void shaderNode_mix(Symbol& s1,const VarLenSymbol& shaders,const VarLenVector& weights){
   ::shaderNode3_mix((ZorvProtoHandle)this,s1,shaders,weights);
 }
 void shaderNode_postProcess_add(Symbol& s1,const Vector& color){
   ::shaderNode2_postProcess_add((ZorvProtoHandle)this,s1,color);
 }
 void shaderNode_postProcess_autoExp(Symbol& s1,double blend){
   ::shaderNode2_postProcess_autoExp((ZorvProtoHandle)this,s1,blend);
 }
 void shaderNode_postProcess_bitmapOverlay(Symbol& s1,int x,int y,const BitmapSymbol& bitmap){
   ::shaderNode4_postProcess_bitmapOverlay((ZorvProtoHandle)this,s1,x,y,bitmap);
 }
 void shaderNode_postProcess_ca(Symbol& s1,double strength,double pixel_aspect,double aberationGamma,int samples){
   ::shaderNode5_postProcess_ca((ZorvProtoHandle)this,s1,strength,pixel_aspect,aberationGamma,samples);
 }
 void shaderNode_postProcess_desaturate(Symbol& s1,double value){
   ::shaderNode2_postProcess_desaturate((ZorvProtoHandle)this,s1,value);
 }
 void shaderNode_postProcess_dof(Symbol& s1,double distance,double depth,int maxsize,const BitmapSymbol& irisImage){
   ::shaderNode5_postProcess_dof((ZorvProtoHandle)this,s1,distance,depth,maxsize,irisImage);
 }
 void shaderNode_postProcess_erode(Symbol& s1,int strength){
   ::shaderNode2_postProcess_erode((ZorvProtoHandle)this,s1,strength);
 }
 void shaderNode_postProcess_erodeAlpha(Symbol& s1,double level,int steps){
   ::shaderNode3_postProcess_erodeAlpha((ZorvProtoHandle)this,s1,level,steps);
 }
 void shaderNode_postProcess_filter(Symbol& s1,const VarLenDouble& mask){
   ::shaderNode2_postProcess_filter((ZorvProtoHandle)this,s1,mask);
 }
 void shaderNode_postProcess_gamma(Symbol& s1,double value){
   ::shaderNode2_postProcess_gamma((ZorvProtoHandle)this,s1,value);
 }
 void shaderNode_postProcess_gBlur(Symbol& s1,double size){
   ::shaderNode2_postProcess_gBlur((ZorvProtoHandle)this,s1,size);
 }
 void shaderNode_postProcess_gBlur(Symbol& s1,double size,double blend){
   ::shaderNode3_postProcess_gBlur((ZorvProtoHandle)this,s1,size,blend);
 }
 void shaderNode_postProcess_gBlur(Symbol& s1,double size,double blend,double cutOff){
   ::shaderNode4_postProcess_gBlur((ZorvProtoHandle)this,s1,size,blend,cutOff);
 }
 void shaderNode_postProcess_glow(Symbol& s1,double strength,double size,const BitmapSymbol& bitmap){
   ::shaderNode4_postProcess_glow((ZorvProtoHandle)this,s1,strength,size,bitmap);
 }
 void shaderNode_postProcess_histogramFix(Symbol& s1,double low,double high){
   ::shaderNode3_postProcess_histogramFix((ZorvProtoHandle)this,s1,low,high);
 }
 void shaderNode_postProcess_mult(Symbol& s1,const Vector& filter){
   ::shaderNode2_postProcess_mult((ZorvProtoHandle)this,s1,filter);
 }
 void shaderNode_postProcess_saveImage(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_bmp(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage_bmp((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_bmp(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage_bmp((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_bmp(Symbol& s1,const char16_t* filename,int flags){
   ::shaderNode3u_postProcess_saveImage_bmp((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveImage_bmp(Symbol& s1,const char* filename,int flags){
   ::shaderNode3_postProcess_saveImage_bmp((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveImage_exr(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage_exr((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_exr(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage_exr((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_hdr(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage_hdr((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_hdr(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage_hdr((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_jpg(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage_jpg((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_jpg(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage_jpg((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_jpg(Symbol& s1,const char16_t* filename,double quality){
   ::shaderNode3u_postProcess_saveImage_jpg((ZorvProtoHandle)this,s1,filename,quality);
 }
 void shaderNode_postProcess_saveImage_jpg(Symbol& s1,const char* filename,double quality){
   ::shaderNode3_postProcess_saveImage_jpg((ZorvProtoHandle)this,s1,filename,quality);
 }
 void shaderNode_postProcess_saveImage_png(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage_png((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_png(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage_png((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_png(Symbol& s1,const char16_t* filename,int flags){
   ::shaderNode3u_postProcess_saveImage_png((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveImage_png(Symbol& s1,const char* filename,int flags){
   ::shaderNode3_postProcess_saveImage_png((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveImage_tga(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage_tga((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_tga(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage_tga((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_tga(Symbol& s1,const char16_t* filename,int flags){
   ::shaderNode3u_postProcess_saveImage_tga((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveImage_tga(Symbol& s1,const char* filename,int flags){
   ::shaderNode3_postProcess_saveImage_tga((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveImage_tif(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveImage_tif((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_tif(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveImage_tif((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveImage_tif(Symbol& s1,const char16_t* filename,int flags){
   ::shaderNode3u_postProcess_saveImage_tif((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveImage_tif(Symbol& s1,const char* filename,int flags){
   ::shaderNode3_postProcess_saveImage_tif((ZorvProtoHandle)this,s1,filename,flags);
 }
 void shaderNode_postProcess_saveNormal(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveNormal((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveNormal(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveNormal((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveZ(Symbol& s1,const char16_t* filename){
   ::shaderNode2u_postProcess_saveZ((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_saveZ(Symbol& s1,const char* filename){
   ::shaderNode2_postProcess_saveZ((ZorvProtoHandle)this,s1,filename);
 }
 void shaderNode_postProcess_setDirectionsMapFormat(Symbol& s1,bool compress){
   ::shaderNode2_postProcess_setDirectionsMapFormat((ZorvProtoHandle)this,s1,compress);
 }
 void shaderNode_postProcess_setDirectionsMapFormat(Symbol& s1,bool compress,bool checkFirst){
   ::shaderNode3_postProcess_setDirectionsMapFormat((ZorvProtoHandle)this,s1,compress,checkFirst);
 }
 void shaderNode_postProcess_shader(Symbol& s1,const Symbol& shader){
   ::shaderNode2_postProcess_shader((ZorvProtoHandle)this,s1,shader);
 }
 void shaderNode_postProcess_stereogram(Symbol& s1,const BitmapSymbol& bitmap,int patternPositon){
   ::shaderNode3_postProcess_stereogram((ZorvProtoHandle)this,s1,bitmap,patternPositon);
 }
 void shaderNode_postProcess_stereogram(Symbol& s1,const BitmapSymbol& bitmap,int patternPositon,int randomSeed){
   ::shaderNode4_postProcess_stereogram((ZorvProtoHandle)this,s1,bitmap,patternPositon,randomSeed);
 }
 void shaderNode_postProcess_trimAlpha(Symbol& s1,int steps){
   ::shaderNode2_postProcess_trimAlpha((ZorvProtoHandle)this,s1,steps);
 }
 void shaderNode_toneMap_desaturate(Symbol& s1,double amount){
   ::shaderNode2_toneMap_desaturate((ZorvProtoHandle)this,s1,amount);
 }
 void shaderNode_toneMap_exponential(Symbol& s1,double parameter){
   ::shaderNode2_toneMap_exponential((ZorvProtoHandle)this,s1,parameter);
 }
 void shaderNode_toneMap_exponential(Symbol& s1,double parameter,double exposure){
   ::shaderNode3_toneMap_exponential((ZorvProtoHandle)this,s1,parameter,exposure);
 }
 void shaderNode_toneMap_gamma(Symbol& s1,double parameter){
   ::shaderNode2_toneMap_gamma((ZorvProtoHandle)this,s1,parameter);
 }
 void shaderNode_toneMap_gamma(Symbol& s1,double parameter,double exposure){
   ::shaderNode3_toneMap_gamma((ZorvProtoHandle)this,s1,parameter,exposure);
 }
 void shaderNode_toneMap_gammaAlpha(Symbol& s1,double RGB_gamma,double A_gamma){
   ::shaderNode3_toneMap_gammaAlpha((ZorvProtoHandle)this,s1,RGB_gamma,A_gamma);
 }
 void shaderNode_toneMap_limitDr(Symbol& s1,double limit){
   ::shaderNode2_toneMap_limitDr((ZorvProtoHandle)this,s1,limit);
 }
 void shaderNode_toneMap_linear(Symbol& s1){
   ::shaderNode1_toneMap_linear((ZorvProtoHandle)this,s1);
 }
 void shaderNode_toneMap_reverse(Symbol& s1,const Symbol& toneMapper){
   ::shaderNode2_toneMap_reverse((ZorvProtoHandle)this,s1,toneMapper);
 }
 void shaderNode_toneMap_vExponential(Symbol& s1,double parameter){
   ::shaderNode2_toneMap_vExponential((ZorvProtoHandle)this,s1,parameter);
 }
 void shaderNode_toneMap_vExponential(Symbol& s1,double parameter,double exposure){
   ::shaderNode3_toneMap_vExponential((ZorvProtoHandle)this,s1,parameter,exposure);
 }
 void shaderNode_toneMap_vGamma(Symbol& s1,double parameter){
   ::shaderNode2_toneMap_vGamma((ZorvProtoHandle)this,s1,parameter);
 }
 void shaderNode_toneMap_vGamma(Symbol& s1,double parameter,double exposure){
   ::shaderNode3_toneMap_vGamma((ZorvProtoHandle)this,s1,parameter,exposure);
 }
 void shaderNode_toneMap_vGammaAlpha(Symbol& s1,double RGB_gamma,double A_gamma){
   ::shaderNode3_toneMap_vGammaAlpha((ZorvProtoHandle)this,s1,RGB_gamma,A_gamma);
 }
 void shaderNode_toneMap_vLimitDr(Symbol& s1,double limit){
   ::shaderNode2_toneMap_vLimitDr((ZorvProtoHandle)this,s1,limit);
 }
 void shaderNode_toneMapFilter(Symbol& s1,const Symbol& node,const Symbol& filter){
   ::shaderNode3_toneMapFilter((ZorvProtoHandle)this,s1,node,filter);
 }
 void shaderNode_twoSided(Symbol& s1,const Symbol& front,const Symbol& back){
   ::shaderNode3_twoSided((ZorvProtoHandle)this,s1,front,back);
 }
 void shaderNode_visibilityFlags(Symbol& s1,const Symbol& node,int flags){
   ::shaderNode3_visibilityFlags((ZorvProtoHandle)this,s1,node,flags);
 }
 void shaderNode_wire(Symbol& s1){
   ::shaderNode1_wire((ZorvProtoHandle)this,s1);
 }
 void shadowMap(Symbol& s1,const Vector& point,const Vector& size){
   ::shadowMap3((ZorvProtoHandle)this,s1,point,size);
 }
 void shape_and2(Symbol& name,const Symbol& shapeA,const Symbol& shapeB){
   ::shape3_and2((ZorvProtoHandle)this,name,shapeA,shapeB);
 }
 void shape_circle(Symbol& name,const Vector& position,const Vector& direction,double radius){
   ::shape4_circle((ZorvProtoHandle)this,name,position,direction,radius);
 }
 void shape_clipMap(Symbol& name,const Symbol& shape,const Symbol& clipTexture){
   ::shape3_clipMap((ZorvProtoHandle)this,name,shape,clipTexture);
 }
 void shape_cone(Symbol& name,const CoordSys& ori,double r1,double r2,double len){
   ::shape5_cone((ZorvProtoHandle)this,name,ori,r1,r2,len);
 }
 void shape_dIntTriangle(Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
   ::shape11_dIntTriangle((ZorvProtoHandle)this,name,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2);
 }
 void shape_dIntTriangleSs(Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
   ::shape11_dIntTriangleSs((ZorvProtoHandle)this,name,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2);
 }
 void shape_distanceField(Symbol& name,const char16_t* expression){
   ::shape2u_distanceField((ZorvProtoHandle)this,name,expression);
 }
 void shape_distanceField(Symbol& name,const char* expression){
   ::shape2_distanceField((ZorvProtoHandle)this,name,expression);
 }
 void shape_dQuad(Symbol& name,int flags,const Symbol& displaceMap){
   ::shape3_dQuad((ZorvProtoHandle)this,name,flags,displaceMap);
 }
 void shape_dQuad(Symbol& name,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
   ::shape8_dQuad((ZorvProtoHandle)this,name,flags,displaceMap,c0,c1,c2,c3,t0);
 }
 void shape_dQuad(Symbol& name,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
   ::shape9_dQuad((ZorvProtoHandle)this,name,flags,displaceMap,c0,c1,c2,c3,t0,t1);
 }
 void shape_dQuad(Symbol& name,int flags,const Symbol& displaceMap,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3){
   ::shape11_dQuad((ZorvProtoHandle)this,name,flags,displaceMap,c0,c1,c2,c3,t0,t1,t2,t3);
 }
 void shape_dTriangle(Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
   ::shape11_dTriangle((ZorvProtoHandle)this,name,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2);
 }
 void shape_dTriangleSs(Symbol& name,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Symbol& displaceMap,const Vector& uv0,const Vector& uv1,const Vector& uv2){
   ::shape11_dTriangleSs((ZorvProtoHandle)this,name,lower0,lower1,lower2,upper0,upper1,upper2,displaceMap,uv0,uv1,uv2);
 }
 void shape_elipCone(Symbol& name,const CoordSys& ori,double rx,double ry,double rz,double l){
   ::shape6_elipCone((ZorvProtoHandle)this,name,ori,rx,ry,rz,l);
 }
 void shape_elipParaboloid(Symbol& name,const CoordSys& ori,double rx,double ry,double rz,double l){
   ::shape6_elipParaboloid((ZorvProtoHandle)this,name,ori,rx,ry,rz,l);
 }
 void shape_elipTube(Symbol& name,const CoordSys& ori,double rx,double ry,double rz,double l){
   ::shape6_elipTube((ZorvProtoHandle)this,name,ori,rx,ry,rz,l);
 }
 void shape_ellipsoid(Symbol& name,const CoordSys& ori){
   ::shape2_ellipsoid((ZorvProtoHandle)this,name,ori);
 }
 void shape_fibers(Symbol& name,const Symbol& fiberPack,const Vector& lower0,const Vector& lower1,const Vector& lower2,const Vector& lower3,const Vector& upper0,const Vector& upper1,const Vector& upper2,const Vector& upper3){
   ::shape10_fibers((ZorvProtoHandle)this,name,fiberPack,lower0,lower1,lower2,lower3,upper0,upper1,upper2,upper3);
 }
 void shape_intTriangle(Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2){
   ::shape8_intTriangle((ZorvProtoHandle)this,name,vertex0,vertex1,vertex2,uvIndex,normal0,normal1,normal2);
 }
 void shape_intTriangleSs(Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex,const Vector& normal0,const Vector& normal1,const Vector& normal2){
   ::shape8_intTriangleSs((ZorvProtoHandle)this,name,vertex0,vertex1,vertex2,uvIndex,normal0,normal1,normal2);
 }
 void shape_isoSurface(Symbol& name,const char16_t* expression){
   ::shape2u_isoSurface((ZorvProtoHandle)this,name,expression);
 }
 void shape_isoSurface(Symbol& name,const char* expression){
   ::shape2_isoSurface((ZorvProtoHandle)this,name,expression);
 }
 void shape_mandelBulb(Symbol& name,const CoordSys& axes,int iterations,double escape_radius,double exponent,int max_ray_iterations,double error,double maxstep,double minstep,double steppower){
   ::shape10_mandelBulb((ZorvProtoHandle)this,name,axes,iterations,escape_radius,exponent,max_ray_iterations,error,maxstep,minstep,steppower);
 }
 void shape_or2(Symbol& name){
   ::shape1_or2((ZorvProtoHandle)this,name);
 }
 void shape_paraboloid(Symbol& name,const CoordSys& ori,double r1,double r2,double len){
   ::shape5_paraboloid((ZorvProtoHandle)this,name,ori,r1,r2,len);
 }
 void shape_polygon(Symbol& name,const VarLenVector& points){
   ::shape2_polygon((ZorvProtoHandle)this,name,points);
 }
 void shape_qJulia(Symbol& name,const CoordSys& axes,const Vector& axisw,int iterations,double escape_radius,const Vector& c){
   ::shape6_qJulia((ZorvProtoHandle)this,name,axes,axisw,iterations,escape_radius,c);
 }
 void shape_rectangle(Symbol& name,const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY){
   ::shape4_rectangle((ZorvProtoHandle)this,name,cornerPosition,deltaX,deltaY);
 }
 void shape_rectangle(Symbol& name,const Vector& cornerPosition,const Vector& deltaX,const Vector& deltaY,size_t uvIndex){
   ::shape5_rectangle((ZorvProtoHandle)this,name,cornerPosition,deltaX,deltaY,uvIndex);
 }
 void shape_sphere(Symbol& name,const Vector& center,double radius){
   ::shape3_sphere((ZorvProtoHandle)this,name,center,radius);
 }
 void shape_sub2(Symbol& name,const Symbol& shape,const Symbol& subtractedShape){
   ::shape3_sub2((ZorvProtoHandle)this,name,shape,subtractedShape);
 }
 void shape_testShape(Symbol& name){
   ::shape1_testShape((ZorvProtoHandle)this,name);
 }
 void shape_triangle(Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
   ::shape4_triangle((ZorvProtoHandle)this,name,vertex0,vertex1,vertex2);
 }
 void shape_triangleSs(Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
   ::shape4_triangleSs((ZorvProtoHandle)this,name,vertex0,vertex1,vertex2);
 }
 void shape_tube(Symbol& name,const CoordSys& ori,double r,double len){
   ::shape4_tube((ZorvProtoHandle)this,name,ori,r,len);
 }
 void shape_uvTriangle(Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2){
   ::shape4_uvTriangle((ZorvProtoHandle)this,name,vertex0,vertex1,vertex2);
 }
 void shape_uvTriangle(Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex){
   ::shape5_uvTriangle((ZorvProtoHandle)this,name,vertex0,vertex1,vertex2,uvIndex);
 }
 void shape_uvTriangleSs(Symbol& name,const Vector& vertex0,const Vector& vertex1,const Vector& vertex2,size_t uvIndex){
   ::shape5_uvTriangleSs((ZorvProtoHandle)this,name,vertex0,vertex1,vertex2,uvIndex);
 }
 void shape_wall(Symbol& name,const Vector& point,const Vector& normal){
   ::shape3_wall((ZorvProtoHandle)this,name,point,normal);
 }
 void shapeAdd(const Symbol& shape,const Symbol& surface,const Symbol& blend){
   ::shapeAdd3((ZorvProtoHandle)this,shape,surface,blend);
 }
 void shapeSelection(Symbol& name){
   ::shapeSelection1((ZorvProtoHandle)this,name);
 }
 void shapeSelectionOp_add(const Symbol& shapeSelection,const Symbol& shape){
   ::shapeSelectionOp2_add((ZorvProtoHandle)this,shapeSelection,shape);
 }
 void shOb_ies(Symbol& name,const char16_t* iesFileName){
   ::shOb2u_ies((ZorvProtoHandle)this,name,iesFileName);
 }
 void shOb_ies(Symbol& name,const char* iesFileName){
   ::shOb2_ies((ZorvProtoHandle)this,name,iesFileName);
 }
 void shOb_physky(Symbol& name){
   ::shOb1_physky((ZorvProtoHandle)this,name);
 }
 void shOb_physky(Symbol& name,const Vector& sunDirection){
   ::shOb2_physky((ZorvProtoHandle)this,name,sunDirection);
 }
 void shOb_physky(Symbol& name,const Vector& sunDirection,double turbidity){
   ::shOb3_physky((ZorvProtoHandle)this,name,sunDirection,turbidity);
 }
 void shOb_physky(Symbol& name,const Vector& sunDirection,double turbidity,double exposure){
   ::shOb4_physky((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure);
 }
 void shOb_physky(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation){
   ::shOb5_physky((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation);
 }
 void shOb_physky(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,double sunIntensityMultiplier){
   ::shOb6_physky((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation,sunIntensityMultiplier);
 }
 void shOb_physky(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,double sunIntensityMultiplier,double sunSolidAngleMultiplier){
   ::shOb7_physky((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation,sunIntensityMultiplier,sunSolidAngleMultiplier);
 }
 void shOb_physky0(Symbol& name){
   ::shOb1_physky0((ZorvProtoHandle)this,name);
 }
 void shOb_physky0(Symbol& name,const Vector& sunDirection){
   ::shOb2_physky0((ZorvProtoHandle)this,name,sunDirection);
 }
 void shOb_physky0(Symbol& name,const Vector& sunDirection,const Vector& sunColor){
   ::shOb3_physky0((ZorvProtoHandle)this,name,sunDirection,sunColor);
 }
 void shOb_physky0(Symbol& name,const Vector& sunDirection,const Vector& sunColor,const Axes& orientation){
   ::shOb4_physky0((ZorvProtoHandle)this,name,sunDirection,sunColor,orientation);
 }
 void shOb_physky0(Symbol& name,const Vector& sunDirection,const Vector& sunColor,const Axes& orientation,double sunIntensityMultiplier){
   ::shOb5_physky0((ZorvProtoHandle)this,name,sunDirection,sunColor,orientation,sunIntensityMultiplier);
 }
 void shOb_physky0(Symbol& name,const Vector& sunDirection,const Vector& sunColor,const Axes& orientation,double sunIntensityMultiplier,double sunSolidAngleMultiplier){
   ::shOb6_physky0((ZorvProtoHandle)this,name,sunDirection,sunColor,orientation,sunIntensityMultiplier,sunSolidAngleMultiplier);
 }
 void shOb_physky2(Symbol& name){
   ::shOb1_physky2((ZorvProtoHandle)this,name);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection){
   ::shOb2_physky2((ZorvProtoHandle)this,name,sunDirection);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection,double turbidity){
   ::shOb3_physky2((ZorvProtoHandle)this,name,sunDirection,turbidity);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection,double turbidity,double exposure){
   ::shOb4_physky2((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation){
   ::shOb5_physky2((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo){
   ::shOb6_physky2((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation,groundAlbedo);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo,double sunIntensityMultiplier){
   ::shOb7_physky2((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation,groundAlbedo,sunIntensityMultiplier);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo,double sunIntensityMultiplier,double sunSolidAngleMultiplier){
   ::shOb8_physky2((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation,groundAlbedo,sunIntensityMultiplier,sunSolidAngleMultiplier);
 }
 void shOb_physky2(Symbol& name,const Vector& sunDirection,double turbidity,double exposure,const Axes& orientation,const Vector& groundAlbedo,double sunIntensityMultiplier,double sunSolidAngleMultiplier,double sunDawnDuskAboveAngle,double sunDawnDuskUnderAngle){
   ::shOb10_physky2((ZorvProtoHandle)this,name,sunDirection,turbidity,exposure,orientation,groundAlbedo,sunIntensityMultiplier,sunSolidAngleMultiplier,sunDawnDuskAboveAngle,sunDawnDuskUnderAngle);
 }
 void shOb_water(Symbol& name,const Vector& size){
   ::shOb2_water((ZorvProtoHandle)this,name,size);
 }
 void shObOp_flags(const Symbol& object,int objectFlags){
   ::shObOp2_flags((ZorvProtoHandle)this,object,objectFlags);
 }
 void shObOp_waterDisturb(const Symbol& object,const BitmapSymbol& disturbMap){
   ::shObOp2_waterDisturb((ZorvProtoHandle)this,object,disturbMap);
 }
 void shObOp_waterDisturb(const Symbol& object,const BitmapSymbol& disturbMap,double multiplier){
   ::shObOp3_waterDisturb((ZorvProtoHandle)this,object,disturbMap,multiplier);
 }
 void shObOp_waterIterate(const Symbol& object,const BitmapSymbol& heightMap){
   ::shObOp2_waterIterate((ZorvProtoHandle)this,object,heightMap);
 }
 void shObOp_waterIterate(const Symbol& object,const BitmapSymbol& heightMap,double iterateStepFraction){
   ::shObOp3_waterIterate((ZorvProtoHandle)this,object,heightMap,iterateStepFraction);
 }
 void shObOp_waterIterate(const Symbol& object,const BitmapSymbol& heightMap,double iterateStepFraction,double attentuation){
   ::shObOp4_waterIterate((ZorvProtoHandle)this,object,heightMap,iterateStepFraction,attentuation);
 }
 void shObOp_waterSetBounds(const Symbol& object){
   ::shObOp1_waterSetBounds((ZorvProtoHandle)this,object);
 }
 void shObOp_waterSetBounds(const Symbol& object,const BitmapSymbol& boundsMap){
   ::shObOp2_waterSetBounds((ZorvProtoHandle)this,object,boundsMap);
 }
 void showInfo(){
   ::showInfo0((ZorvProtoHandle)this);
 }
 void showInfo_all(){
   ::showInfo0_all((ZorvProtoHandle)this);
 }
 void showInfo_anim(){
   ::showInfo0_anim((ZorvProtoHandle)this);
 }
 void showInfo_bitmaps(){
   ::showInfo0_bitmaps((ZorvProtoHandle)this);
 }
 void showInfo_bitmapsExt(){
   ::showInfo0_bitmapsExt((ZorvProtoHandle)this);
 }
 void showInfo_fg(){
   ::showInfo0_fg((ZorvProtoHandle)this);
 }
 void showInfo_fiberPacks(){
   ::showInfo0_fiberPacks((ZorvProtoHandle)this);
 }
 void showInfo_pm(){
   ::showInfo0_pm((ZorvProtoHandle)this);
 }
 void showInfo_scene(){
   ::showInfo0_scene((ZorvProtoHandle)this);
 }
 void showInfo_shared(){
   ::showInfo0_shared((ZorvProtoHandle)this);
 }
 void showInfo_symbols(){
   ::showInfo0_symbols((ZorvProtoHandle)this);
 }
 void showInfo_vertexMaps(){
   ::showInfo0_vertexMaps((ZorvProtoHandle)this);
 }
 void showInfo_views(){
   ::showInfo0_views((ZorvProtoHandle)this);
 }
 void stop(){
   ::stop0((ZorvProtoHandle)this);
 }
 void string(Symbol& name){
   ::string1((ZorvProtoHandle)this,name);
 }
 void string(Symbol& name,const char16_t* value){
   ::string2u((ZorvProtoHandle)this,name,value);
 }
 void string(Symbol& name,const char* value){
   ::string2((ZorvProtoHandle)this,name,value);
 }
 void stringId(Symbol& name){
   ::stringId1((ZorvProtoHandle)this,name);
 }
 void surface_ambientOcclusion(Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance){
   ::surface4_ambientOcclusion((ZorvProtoHandle)this,name,color,occlusionColor,maxDistance);
 }
 void surface_ambientOcclusion(Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance,int minSamples){
   ::surface5_ambientOcclusion((ZorvProtoHandle)this,name,color,occlusionColor,maxDistance,minSamples);
 }
 void surface_ambientOcclusion(Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance,int minSamples,int maxSamples){
   ::surface6_ambientOcclusion((ZorvProtoHandle)this,name,color,occlusionColor,maxDistance,minSamples,maxSamples);
 }
 void surface_ambientOcclusion(Symbol& name,const Symbol& color,const Vector& occlusionColor,double maxDistance,int minSamples,int maxSamples,double stdDeviation){
   ::surface7_ambientOcclusion((ZorvProtoHandle)this,name,color,occlusionColor,maxDistance,minSamples,maxSamples,stdDeviation);
 }
 void surface_black(Symbol& name){
   ::surface1_black((ZorvProtoHandle)this,name);
 }
 void surface_blur2(Symbol& name,const Symbol& surface,double blur,bool accurateReflection){
   ::surface4_blur2((ZorvProtoHandle)this,name,surface,blur,accurateReflection);
 }
 void surface_blur2(Symbol& name,const Symbol& surface,double blur,bool accurateReflection,int minSamples){
   ::surface5_blur2((ZorvProtoHandle)this,name,surface,blur,accurateReflection,minSamples);
 }
 void surface_blur2(Symbol& name,const Symbol& surface,double blur,bool accurateReflection,int minSamples,int maxSamples){
   ::surface6_blur2((ZorvProtoHandle)this,name,surface,blur,accurateReflection,minSamples,maxSamples);
 }
 void surface_blur2(Symbol& name,const Symbol& surface,double blur,bool accurateReflection,int minSamples,int maxSamples,double stdDeviation){
   ::surface7_blur2((ZorvProtoHandle)this,name,surface,blur,accurateReflection,minSamples,maxSamples,stdDeviation);
 }
 void surface_btHybrid(Symbol& name,const Symbol& coat,const Symbol& top,const Symbol& layer){
   ::surface4_btHybrid((ZorvProtoHandle)this,name,coat,top,layer);
 }
 void surface_bump(Symbol& name,const Symbol& surface,const Symbol& bump,double strength){
   ::surface4_bump((ZorvProtoHandle)this,name,surface,bump,strength);
 }
 void surface_cell(Symbol& name,const Vector& upc,double upt,const Vector& midc,double lowt,const Vector& lowc,const Vector& shadc,double shadt,const Vector& bordc,double bordt,double hight){
   ::surface11_cell((ZorvProtoHandle)this,name,upc,upt,midc,lowt,lowc,shadc,shadt,bordc,bordt,hight);
 }
 void surface_color(Symbol& name,const Symbol& color){
   ::surface2_color((ZorvProtoHandle)this,name,color);
 }
 void surface_cosColor(Symbol& name,const Symbol& color){
   ::surface2_cosColor((ZorvProtoHandle)this,name,color);
 }
 void surface_cShaded(Symbol& name,const Symbol& color){
   ::surface2_cShaded((ZorvProtoHandle)this,name,color);
 }
 void surface_default(Symbol& name){
   ::surface1_default((ZorvProtoHandle)this,name);
 }
 void surface_diffuse(Symbol& name,const Symbol& color){
   ::surface2_diffuse((ZorvProtoHandle)this,name,color);
 }
 void surface_diffuse(Symbol& name,const Symbol& color,int giModel){
   ::surface3_diffuse((ZorvProtoHandle)this,name,color,giModel);
 }
 void surface_dispGlass2(Symbol& name,double ior,double dispersion,int samples){
   ::surface4_dispGlass2((ZorvProtoHandle)this,name,ior,dispersion,samples);
 }
 void surface_dist(Symbol& name){
   ::surface1_dist((ZorvProtoHandle)this,name);
 }
 void surface_dist2(Symbol& name){
   ::surface1_dist2((ZorvProtoHandle)this,name);
 }
 void surface_dist3(Symbol& name,double scale,double offset){
   ::surface3_dist3((ZorvProtoHandle)this,name,scale,offset);
 }
 void surface_dReflect(Symbol& name,double exponent){
   ::surface2_dReflect((ZorvProtoHandle)this,name,exponent);
 }
 void surface_dSide(Symbol& name,const Symbol& surface){
   ::surface2_dSide((ZorvProtoHandle)this,name,surface);
 }
 void surface_energetic(Symbol& name,const Symbol& emitted,const Symbol& reflectance,double intensity){
   ::surface4_energetic((ZorvProtoHandle)this,name,emitted,reflectance,intensity);
 }
 void surface_envMap(Symbol& name,const Axes& ori,const BitmapSymbol& image){
   ::surface3_envMap((ZorvProtoHandle)this,name,ori,image);
 }
 void surface_fHybrid(Symbol& name,double ior,const VarLenSymbol& surfaces,const VarLenDouble& weights){
   ::surface4_fHybrid((ZorvProtoHandle)this,name,ior,surfaces,weights);
 }
 void surface_filter(Symbol& name,const Symbol& surface,const Symbol& filterColor){
   ::surface3_filter((ZorvProtoHandle)this,name,surface,filterColor);
 }
 void surface_filter(Symbol& name,const Symbol& surface,const Symbol& filterColor,bool alpha){
   ::surface4_filter((ZorvProtoHandle)this,name,surface,filterColor,alpha);
 }
 void surface_filter(Symbol& name,const Symbol& surface,const Symbol& filterColor,bool alpha,bool pmMode){
   ::surface5_filter((ZorvProtoHandle)this,name,surface,filterColor,alpha,pmMode);
 }
 void surface_filterMetalic(Symbol& name,const Symbol& color){
   ::surface2_filterMetalic((ZorvProtoHandle)this,name,color);
 }
 void surface_fresnel(Symbol& name,const Symbol& surface,double dc,double amp,double pow){
   ::surface5_fresnel((ZorvProtoHandle)this,name,surface,dc,amp,pow);
 }
 void surface_fromShader(Symbol& name,const Symbol& shaderNode){
   ::surface2_fromShader((ZorvProtoHandle)this,name,shaderNode);
 }
 void surface_gisst(Symbol& name,const Vector& s,const Vector& a,double n,int smp,int pht,double pmr,const Symbol& color){
   ::surface8_gisst((ZorvProtoHandle)this,name,s,a,n,smp,pht,pmr,color);
 }
 void surface_glass2(Symbol& name,double ior){
   ::surface2_glass2((ZorvProtoHandle)this,name,ior);
 }
 void surface_glassTransparent2(Symbol& name,double ior,const Vector& color){
   ::surface3_glassTransparent2((ZorvProtoHandle)this,name,ior,color);
 }
 void surface_glassTransparentText2(Symbol& name,double n,double f,const Symbol& absorption,double spd){
   ::surface5_glassTransparentText2((ZorvProtoHandle)this,name,n,f,absorption,spd);
 }
 void surface_gStat(Symbol& name,const Symbol& color){
   ::surface2_gStat((ZorvProtoHandle)this,name,color);
 }
 void surface_gStat(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_gStat((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_gStat(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_gStat((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_gStat(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_gStat((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_hybrid(Symbol& name,const VarLenSymbol& surfaces,const VarLenDouble& weights){
   ::surface3_hybrid((ZorvProtoHandle)this,name,surfaces,weights);
 }
 void surface_hybridRgb(Symbol& name,const Symbol& surfaceRed,const Symbol& surfaceGreen,const Symbol& surfaceBlue,const Symbol& mask){
   ::surface5_hybridRgb((ZorvProtoHandle)this,name,surfaceRed,surfaceGreen,surfaceBlue,mask);
 }
 void surface_ids(Symbol& name,const Symbol& surface,const Vector& surface_id,const Vector& object_id,int buffers_flags,int edge_flags,int alpha_mode,double alpha_value){
   ::surface8_ids((ZorvProtoHandle)this,name,surface,surface_id,object_id,buffers_flags,edge_flags,alpha_mode,alpha_value);
 }
 void surface_light(Symbol& name,const Symbol& emission){
   ::surface2_light((ZorvProtoHandle)this,name,emission);
 }
 void surface_light(Symbol& name,const Symbol& emission,bool doubleSided){
   ::surface3_light((ZorvProtoHandle)this,name,emission,doubleSided);
 }
 void surface_metalic(Symbol& name){
   ::surface1_metalic((ZorvProtoHandle)this,name);
 }
 void surface_mltHybrid(Symbol& name,int count){
   ::surface2_mltHybrid((ZorvProtoHandle)this,name,count);
 }
 void surface_noCC(Symbol& name,const Symbol& surface){
   ::surface2_noCC((ZorvProtoHandle)this,name,surface);
 }
 void surface_normal(Symbol& name){
   ::surface1_normal((ZorvProtoHandle)this,name);
 }
 void surface_nrgShaded(Symbol& name,const Symbol& color,double divisionSize){
   ::surface3_nrgShaded((ZorvProtoHandle)this,name,color,divisionSize);
 }
 void surface_nrgTest(Symbol& name,double size){
   ::surface2_nrgTest((ZorvProtoHandle)this,name,size);
 }
 void surface_nrgTest(Symbol& name,double size,int flags){
   ::surface3_nrgTest((ZorvProtoHandle)this,name,size,flags);
 }
 void surface_nrgTest(Symbol& name,double size,int flags,double value){
   ::surface4_nrgTest((ZorvProtoHandle)this,name,size,flags,value);
 }
 void surface_occlusionMap(Symbol& name,double maxDistance){
   ::surface2_occlusionMap((ZorvProtoHandle)this,name,maxDistance);
 }
 void surface_occlusionMap(Symbol& name,double maxDistance,int minSamples){
   ::surface3_occlusionMap((ZorvProtoHandle)this,name,maxDistance,minSamples);
 }
 void surface_occlusionMap(Symbol& name,double maxDistance,int minSamples,int maxSamples){
   ::surface4_occlusionMap((ZorvProtoHandle)this,name,maxDistance,minSamples,maxSamples);
 }
 void surface_occlusionMap(Symbol& name,double maxDistance,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_occlusionMap((ZorvProtoHandle)this,name,maxDistance,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmBaked(Symbol& name,const Symbol& color){
   ::surface2_pmBaked((ZorvProtoHandle)this,name,color);
 }
 void surface_pmbcShaded(Symbol& name,const Symbol& color){
   ::surface2_pmbcShaded((ZorvProtoHandle)this,name,color);
 }
 void surface_pmbcShaded(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_pmbcShaded((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_pmbcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_pmbcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_pmbcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_pmbcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmbShaded(Symbol& name,const Symbol& color){
   ::surface2_pmbShaded((ZorvProtoHandle)this,name,color);
 }
 void surface_pmbShaded(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_pmbShaded((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_pmbShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_pmbShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_pmbShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_pmbShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmcmcShaded(Symbol& name,const Symbol& color){
   ::surface2_pmcmcShaded((ZorvProtoHandle)this,name,color);
 }
 void surface_pmcmcShaded(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_pmcmcShaded((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_pmcmcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_pmcmcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_pmcmcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_pmcmcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmcShaded(Symbol& name,const Symbol& color){
   ::surface2_pmcShaded((ZorvProtoHandle)this,name,color);
 }
 void surface_pmcShaded(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_pmcShaded((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_pmcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_pmcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_pmcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_pmcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmDirect(Symbol& name,const Symbol& color){
   ::surface2_pmDirect((ZorvProtoHandle)this,name,color);
 }
 void surface_pmLight(Symbol& name,const Symbol& color){
   ::surface2_pmLight((ZorvProtoHandle)this,name,color);
 }
 void surface_pmLight(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_pmLight((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_pmLight(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_pmLight((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_pmLight(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_pmLight((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmmcShaded(Symbol& name,const Symbol& color){
   ::surface2_pmmcShaded((ZorvProtoHandle)this,name,color);
 }
 void surface_pmmcShaded(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_pmmcShaded((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_pmmcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_pmmcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_pmmcShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_pmmcShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmPrecached(Symbol& name,const Symbol& color){
   ::surface2_pmPrecached((ZorvProtoHandle)this,name,color);
 }
 void surface_pmShaded(Symbol& name,const Symbol& color){
   ::surface2_pmShaded((ZorvProtoHandle)this,name,color);
 }
 void surface_pmShaded(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_pmShaded((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_pmShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_pmShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_pmShaded(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_pmShaded((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_pmUnfiltered(Symbol& name,const Symbol& color){
   ::surface2_pmUnfiltered((ZorvProtoHandle)this,name,color);
 }
 void surface_pmUnfiltered(Symbol& name,const Symbol& color,double scale){
   ::surface3_pmUnfiltered((ZorvProtoHandle)this,name,color,scale);
 }
 void surface_qStat(Symbol& name,const Symbol& color){
   ::surface2_qStat((ZorvProtoHandle)this,name,color);
 }
 void surface_qStat(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_qStat((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_qStat(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_qStat((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_qStat(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_qStat((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_qStatD(Symbol& name,const Symbol& color){
   ::surface2_qStatD((ZorvProtoHandle)this,name,color);
 }
 void surface_qStatD(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_qStatD((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_qStatD(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_qStatD((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_qStatD(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_qStatD((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_qStatDReflect(Symbol& name,double exponent){
   ::surface2_qStatDReflect((ZorvProtoHandle)this,name,exponent);
 }
 void surface_qStatDReflect(Symbol& name,double exponent,int minSamples){
   ::surface3_qStatDReflect((ZorvProtoHandle)this,name,exponent,minSamples);
 }
 void surface_qStatDReflect(Symbol& name,double exponent,int minSamples,int maxSamples){
   ::surface4_qStatDReflect((ZorvProtoHandle)this,name,exponent,minSamples,maxSamples);
 }
 void surface_qStatDReflect(Symbol& name,double exponent,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_qStatDReflect((ZorvProtoHandle)this,name,exponent,minSamples,maxSamples,stdDeviation);
 }
 void surface_qStatReflect(Symbol& name,double exponent){
   ::surface2_qStatReflect((ZorvProtoHandle)this,name,exponent);
 }
 void surface_qStatReflect(Symbol& name,double exponent,int minSamples){
   ::surface3_qStatReflect((ZorvProtoHandle)this,name,exponent,minSamples);
 }
 void surface_qStatReflect(Symbol& name,double exponent,int minSamples,int maxSamples){
   ::surface4_qStatReflect((ZorvProtoHandle)this,name,exponent,minSamples,maxSamples);
 }
 void surface_qStatReflect(Symbol& name,double exponent,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_qStatReflect((ZorvProtoHandle)this,name,exponent,minSamples,maxSamples,stdDeviation);
 }
 void surface_reflect(Symbol& name,double reflectivity){
   ::surface2_reflect((ZorvProtoHandle)this,name,reflectivity);
 }
 void surface_reflectMap(Symbol& name,const Symbol& color,const BitmapSymbol& ramp){
   ::surface3_reflectMap((ZorvProtoHandle)this,name,color,ramp);
 }
 void surface_shaded(Symbol& name,const Symbol& color){
   ::surface2_shaded((ZorvProtoHandle)this,name,color);
 }
 void surface_shadeMap(Symbol& name,const Symbol& color,const BitmapSymbol& ramp){
   ::surface3_shadeMap((ZorvProtoHandle)this,name,color,ramp);
 }
 void surface_shSdEnergetic(Symbol& name,const Symbol& emitted,const Symbol& reflectance,double intensity){
   ::surface4_shSdEnergetic((ZorvProtoHandle)this,name,emitted,reflectance,intensity);
 }
 void surface_shSdSmoothEnergetic(Symbol& name,const Symbol& emitted,const Symbol& reflectance,double intensity){
   ::surface4_shSdSmoothEnergetic((ZorvProtoHandle)this,name,emitted,reflectance,intensity);
 }
 void surface_sss(Symbol& name,const Vector& s,const Vector& a,double n,const Symbol& color,const Symbol& surface){
   ::surface6_sss((ZorvProtoHandle)this,name,s,a,n,color,surface);
 }
 void surface_sst(Symbol& name,const Vector& s,const Vector& a,double n,int smp,int pht,double pmr,const Symbol& color){
   ::surface8_sst((ZorvProtoHandle)this,name,s,a,n,smp,pht,pmr,color);
 }
 void surface_stat(Symbol& name,const Symbol& color){
   ::surface2_stat((ZorvProtoHandle)this,name,color);
 }
 void surface_stat(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_stat((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_stat(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_stat((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_stat(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_stat((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_statd(Symbol& name,const Symbol& color){
   ::surface2_statd((ZorvProtoHandle)this,name,color);
 }
 void surface_statd(Symbol& name,const Symbol& color,int minSamples){
   ::surface3_statd((ZorvProtoHandle)this,name,color,minSamples);
 }
 void surface_statd(Symbol& name,const Symbol& color,int minSamples,int maxSamples){
   ::surface4_statd((ZorvProtoHandle)this,name,color,minSamples,maxSamples);
 }
 void surface_statd(Symbol& name,const Symbol& color,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_statd((ZorvProtoHandle)this,name,color,minSamples,maxSamples,stdDeviation);
 }
 void surface_statReflect(Symbol& name,double exponent){
   ::surface2_statReflect((ZorvProtoHandle)this,name,exponent);
 }
 void surface_statReflect(Symbol& name,double exponent,int minSamples){
   ::surface3_statReflect((ZorvProtoHandle)this,name,exponent,minSamples);
 }
 void surface_statReflect(Symbol& name,double exponent,int minSamples,int maxSamples){
   ::surface4_statReflect((ZorvProtoHandle)this,name,exponent,minSamples,maxSamples);
 }
 void surface_statReflect(Symbol& name,double exponent,int minSamples,int maxSamples,double stdDeviation){
   ::surface5_statReflect((ZorvProtoHandle)this,name,exponent,minSamples,maxSamples,stdDeviation);
 }
 void surface_sTransparent(Symbol& name,const Symbol& filter){
   ::surface2_sTransparent((ZorvProtoHandle)this,name,filter);
 }
 void surface_transparent(Symbol& name,const Vector& color){
   ::surface2_transparent((ZorvProtoHandle)this,name,color);
 }
 void surface_uvColors(Symbol& name){
   ::surface1_uvColors((ZorvProtoHandle)this,name);
 }
 void surface_wireNormal(Symbol& name){
   ::surface1_wireNormal((ZorvProtoHandle)this,name);
 }
 void surface_zeroTransparent2(Symbol& name){
   ::surface1_zeroTransparent2((ZorvProtoHandle)this,name);
 }
 void surfaceOp_background(const Symbol& surface){
   ::surfaceOp1_background((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_chain(const Symbol& surface){
   ::surfaceOp1_chain((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_colorFilter(const Symbol& surface){
   ::surfaceOp1_colorFilter((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_dummy(const Symbol& surface){
   ::surfaceOp1_dummy((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_environment(const Symbol& surface){
   ::surfaceOp1_environment((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_extractAlpha(const Symbol& surface){
   ::surfaceOp1_extractAlpha((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_fromMeshTag(const Symbol& surface,int flag){
   ::surfaceOp2_fromMeshTag((ZorvProtoHandle)this,surface,flag);
 }
 void surfaceOp_fromMeshTagName(const Symbol& surface){
   ::surfaceOp1_fromMeshTagName((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_giDesaturate(const Symbol& surface){
   ::surfaceOp1_giDesaturate((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_lowLevel(const Symbol& surface){
   ::surfaceOp1_lowLevel((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_mix(const Symbol& surface){
   ::surfaceOp1_mix((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_postProcess(const Symbol& surface){
   ::surfaceOp1_postProcess((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_toneMap(const Symbol& surface){
   ::surfaceOp1_toneMap((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_toneMapFilter(const Symbol& surface){
   ::surfaceOp1_toneMapFilter((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_twoSided(const Symbol& surface,int flag){
   ::surfaceOp2_twoSided((ZorvProtoHandle)this,surface,flag);
 }
 void surfaceOp_visibilityFlags(const Symbol& surface){
   ::surfaceOp1_visibilityFlags((ZorvProtoHandle)this,surface);
 }
 void surfaceOp_wire(const Symbol& surface){
   ::surfaceOp1_wire((ZorvProtoHandle)this,surface);
 }
 void symbolsDelete(){
   ::symbolsDelete0((ZorvProtoHandle)this);
 }
 void tds_sceneLoad(const char16_t* filename){
   ::tds1u_sceneLoad((ZorvProtoHandle)this,filename);
 }
 void tds_sceneLoad(const char* filename){
   ::tds1_sceneLoad((ZorvProtoHandle)this,filename);
 }
 void texture_bitmap(Symbol& name,const Symbol& mapping,const BitmapSymbol& bitmap){
   ::texture3_bitmap((ZorvProtoHandle)this,name,mapping,bitmap);
 }
 void texture_color(Symbol& name,const Vector& color){
   ::texture2_color((ZorvProtoHandle)this,name,color);
 }
 void texture_fromShader(Symbol& name,const Symbol& shaderNode){
   ::texture2_fromShader((ZorvProtoHandle)this,name,shaderNode);
 }
 void texture_lodBitmap(Symbol& name,const Symbol& mapping,const BitmapSymbol& bitmap){
   ::texture3_lodBitmap((ZorvProtoHandle)this,name,mapping,bitmap);
 }
 void texture_toneMap(Symbol& name,const Symbol& texture,const Symbol& toneMapper){
   ::texture3_toneMap((ZorvProtoHandle)this,name,texture,toneMapper);
 }
 void texture_wire(Symbol& name,double wireThickness,const Vector& wire,double alpha,const Vector& inside){
   ::texture5_wire((ZorvProtoHandle)this,name,wireThickness,wire,alpha,inside);
 }
 void threads(double threadsCount){
   ::threads1((ZorvProtoHandle)this,threadsCount);
 }
 void var(Symbol& name){
   ::var1((ZorvProtoHandle)this,name);
 }
 void var(Symbol& name,double value){
   ::var2((ZorvProtoHandle)this,name,value);
 }
 void variable(Symbol& name){
   ::variable1((ZorvProtoHandle)this,name);
 }
 void variable(Symbol& name,double value){
   ::variable2((ZorvProtoHandle)this,name,value);
 }
 void vector(Symbol& name){
   ::vector1((ZorvProtoHandle)this,name);
 }
 void vector(Symbol& name,const Vector& value){
   ::vector2((ZorvProtoHandle)this,name,value);
 }
 void vertex2d(const VertexMapSymbol& vertexMap,size_t index,const Vector& data){
   ::vertex2d3((ZorvProtoHandle)this,vertexMap,index,data);
 }
 void vertex3d(const VertexMapSymbol& vertexMap,size_t index,const VarLenVector& data){
   ::vertex3d3((ZorvProtoHandle)this,vertexMap,index,data);
 }
 void vertexData(const VertexMapSymbol& vertexMap,size_t index,const VarLenDouble& data){
   ::vertexData3((ZorvProtoHandle)this,vertexMap,index,data);
 }
 void vertexMap(Symbol& s1,int dim){
   ::vertexMap2((ZorvProtoHandle)this,s1,dim);
 }
 void vertexMap_fixedSize(Symbol& s1,int dim,size_t stop){
   ::vertexMap3_fixedSize((ZorvProtoHandle)this,s1,dim,stop);
 }
 void vertexMap_fixedSize(Symbol& s1,int dim,size_t stop,int animSamples){
   ::vertexMap4_fixedSize((ZorvProtoHandle)this,s1,dim,stop,animSamples);
 }
 void vertexMap_grabMesh_discretizePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density){
   ::vertexMap4_grabMesh_discretizePoints((ZorvProtoHandle)this,s1,dim,mesh,density);
 }
 void vertexMap_grabMesh_discretizePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time){
   ::vertexMap5_grabMesh_discretizePoints((ZorvProtoHandle)this,s1,dim,mesh,density,time);
 }
 void vertexMap_grabMesh_gridSamplePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density){
   ::vertexMap4_grabMesh_gridSamplePoints((ZorvProtoHandle)this,s1,dim,mesh,density);
 }
 void vertexMap_grabMesh_gridSamplePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time){
   ::vertexMap5_grabMesh_gridSamplePoints((ZorvProtoHandle)this,s1,dim,mesh,density,time);
 }
 void vertexMap_grabMesh_gridSamplePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time,const Axes& plane){
   ::vertexMap6_grabMesh_gridSamplePoints((ZorvProtoHandle)this,s1,dim,mesh,density,time,plane);
 }
 void vertexMap_grabMesh_samplePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density){
   ::vertexMap4_grabMesh_samplePoints((ZorvProtoHandle)this,s1,dim,mesh,density);
 }
 void vertexMap_grabMesh_samplePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time){
   ::vertexMap5_grabMesh_samplePoints((ZorvProtoHandle)this,s1,dim,mesh,density,time);
 }
 void vertexMap_grabMesh_samplePoints(Symbol& s1,int dim,const MeshSymbol& mesh,double density,double time,int accuracy){
   ::vertexMap6_grabMesh_samplePoints((ZorvProtoHandle)this,s1,dim,mesh,density,time,accuracy);
 }
 void vertexMapOp_flush(const VertexMapSymbol& vertexMap){
   ::vertexMapOp1_flush((ZorvProtoHandle)this,vertexMap);
 }
 void vertexMapOp_resize(const VertexMapSymbol& vertexMap,size_t size){
   ::vertexMapOp2_resize((ZorvProtoHandle)this,vertexMap,size);
 }
 void vertexMapOp_saveScript(const VertexMapSymbol& vertexMap,const char16_t* filename){
   ::vertexMapOp2u_saveScript((ZorvProtoHandle)this,vertexMap,filename);
 }
 void vertexMapOp_saveScript(const VertexMapSymbol& vertexMap,const char* filename){
   ::vertexMapOp2_saveScript((ZorvProtoHandle)this,vertexMap,filename);
 }
 void vertexMapOp_saveScript(const VertexMapSymbol& vertexMap,const char16_t* filename,const char16_t* vertexMapVariableName){
   ::vertexMapOp3u_saveScript((ZorvProtoHandle)this,vertexMap,filename,vertexMapVariableName);
 }
 void vertexMapOp_saveScript(const VertexMapSymbol& vertexMap,const char* filename,const char* vertexMapVariableName){
   ::vertexMapOp3_saveScript((ZorvProtoHandle)this,vertexMap,filename,vertexMapVariableName);
 }
 void vertexMapOp_show(const VertexMapSymbol& vertexMap){
   ::vertexMapOp1_show((ZorvProtoHandle)this,vertexMap);
 }
 void vertexMapOp_show(const VertexMapSymbol& vertexMap,double time){
   ::vertexMapOp2_show((ZorvProtoHandle)this,vertexMap,time);
 }
 void vertexMapOp_show(const VertexMapSymbol& vertexMap,double time,int position){
   ::vertexMapOp3_show((ZorvProtoHandle)this,vertexMap,time,position);
 }
 void vertexMapOp_show(const VertexMapSymbol& vertexMap,double time,int position,int normals){
   ::vertexMapOp4_show((ZorvProtoHandle)this,vertexMap,time,position,normals);
 }
 void vertexMapOp_show(const VertexMapSymbol& vertexMap,double time,int position,int normals,int color){
   ::vertexMapOp5_show((ZorvProtoHandle)this,vertexMap,time,position,normals,color);
 }
 void vertexMapOp_show(const VertexMapSymbol& vertexMap,double time,int position,int normals,int color,int weight){
   ::vertexMapOp6_show((ZorvProtoHandle)this,vertexMap,time,position,normals,color,weight);
 }
 void vertexMapOp_show(const VertexMapSymbol& vertexMap,double time,int position,int normals,int color,int weight,const Vector& defaultColor){
   ::vertexMapOp7_show((ZorvProtoHandle)this,vertexMap,time,position,normals,color,weight,defaultColor);
 }
 void view_camAspect(double aspect){
   ::view1_camAspect((ZorvProtoHandle)this,aspect);
 }
 void view_camFilter(){
   ::view0_camFilter((ZorvProtoHandle)this);
 }
 void view_camFilter(const Symbol& filter){
   ::view1_camFilter((ZorvProtoHandle)this,filter);
 }
 void view_camSingleSide(bool value){
   ::view1_camSingleSide((ZorvProtoHandle)this,value);
 }
 void view_close(){
   ::view0_close((ZorvProtoHandle)this);
 }
 void view_flags(int flags){
   ::view1_flags((ZorvProtoHandle)this,flags);
 }
 void view_freeRenderedImage(){
   ::view0_freeRenderedImage((ZorvProtoHandle)this);
 }
 void view_offset(){
   ::view0_offset((ZorvProtoHandle)this);
 }
 void view_offset(const Vector& offset){
   ::view1_offset((ZorvProtoHandle)this,offset);
 }
 void view_postProcess_add(const Vector& color){
   ::view1_postProcess_add((ZorvProtoHandle)this,color);
 }
 void view_postProcess_autoExp(double blend){
   ::view1_postProcess_autoExp((ZorvProtoHandle)this,blend);
 }
 void view_postProcess_bitmapOverlay(int x,int y,const BitmapSymbol& bitmap){
   ::view3_postProcess_bitmapOverlay((ZorvProtoHandle)this,x,y,bitmap);
 }
 void view_postProcess_ca(double strength,double pixel_aspect,double aberationGamma,int samples){
   ::view4_postProcess_ca((ZorvProtoHandle)this,strength,pixel_aspect,aberationGamma,samples);
 }
 void view_postProcess_desaturate(double value){
   ::view1_postProcess_desaturate((ZorvProtoHandle)this,value);
 }
 void view_postProcess_dof(double distance,double depth,int maxsize,const BitmapSymbol& irisImage){
   ::view4_postProcess_dof((ZorvProtoHandle)this,distance,depth,maxsize,irisImage);
 }
 void view_postProcess_erode(int strength){
   ::view1_postProcess_erode((ZorvProtoHandle)this,strength);
 }
 void view_postProcess_erodeAlpha(double level,int steps){
   ::view2_postProcess_erodeAlpha((ZorvProtoHandle)this,level,steps);
 }
 void view_postProcess_filter(const VarLenDouble& mask){
   ::view1_postProcess_filter((ZorvProtoHandle)this,mask);
 }
 void view_postProcess_gamma(double value){
   ::view1_postProcess_gamma((ZorvProtoHandle)this,value);
 }
 void view_postProcess_gBlur(double size){
   ::view1_postProcess_gBlur((ZorvProtoHandle)this,size);
 }
 void view_postProcess_gBlur(double size,double blend){
   ::view2_postProcess_gBlur((ZorvProtoHandle)this,size,blend);
 }
 void view_postProcess_gBlur(double size,double blend,double cutOff){
   ::view3_postProcess_gBlur((ZorvProtoHandle)this,size,blend,cutOff);
 }
 void view_postProcess_glow(double strength,double size,const BitmapSymbol& bitmap){
   ::view3_postProcess_glow((ZorvProtoHandle)this,strength,size,bitmap);
 }
 void view_postProcess_histogramFix(double low,double high){
   ::view2_postProcess_histogramFix((ZorvProtoHandle)this,low,high);
 }
 void view_postProcess_mult(const Vector& filter){
   ::view1_postProcess_mult((ZorvProtoHandle)this,filter);
 }
 void view_postProcess_saveImage(const char16_t* filename){
   ::view1u_postProcess_saveImage((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage(const char* filename){
   ::view1_postProcess_saveImage((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_bmp(const char16_t* filename){
   ::view1u_postProcess_saveImage_bmp((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_bmp(const char* filename){
   ::view1_postProcess_saveImage_bmp((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_bmp(const char16_t* filename,int flags){
   ::view2u_postProcess_saveImage_bmp((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveImage_bmp(const char* filename,int flags){
   ::view2_postProcess_saveImage_bmp((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveImage_exr(const char16_t* filename){
   ::view1u_postProcess_saveImage_exr((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_exr(const char* filename){
   ::view1_postProcess_saveImage_exr((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_hdr(const char16_t* filename){
   ::view1u_postProcess_saveImage_hdr((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_hdr(const char* filename){
   ::view1_postProcess_saveImage_hdr((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_jpg(const char16_t* filename){
   ::view1u_postProcess_saveImage_jpg((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_jpg(const char* filename){
   ::view1_postProcess_saveImage_jpg((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_jpg(const char16_t* filename,double quality){
   ::view2u_postProcess_saveImage_jpg((ZorvProtoHandle)this,filename,quality);
 }
 void view_postProcess_saveImage_jpg(const char* filename,double quality){
   ::view2_postProcess_saveImage_jpg((ZorvProtoHandle)this,filename,quality);
 }
 void view_postProcess_saveImage_png(const char16_t* filename){
   ::view1u_postProcess_saveImage_png((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_png(const char* filename){
   ::view1_postProcess_saveImage_png((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_png(const char16_t* filename,int flags){
   ::view2u_postProcess_saveImage_png((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveImage_png(const char* filename,int flags){
   ::view2_postProcess_saveImage_png((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveImage_tga(const char16_t* filename){
   ::view1u_postProcess_saveImage_tga((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_tga(const char* filename){
   ::view1_postProcess_saveImage_tga((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_tga(const char16_t* filename,int flags){
   ::view2u_postProcess_saveImage_tga((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveImage_tga(const char* filename,int flags){
   ::view2_postProcess_saveImage_tga((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveImage_tif(const char16_t* filename){
   ::view1u_postProcess_saveImage_tif((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_tif(const char* filename){
   ::view1_postProcess_saveImage_tif((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveImage_tif(const char16_t* filename,int flags){
   ::view2u_postProcess_saveImage_tif((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveImage_tif(const char* filename,int flags){
   ::view2_postProcess_saveImage_tif((ZorvProtoHandle)this,filename,flags);
 }
 void view_postProcess_saveNormal(const char16_t* filename){
   ::view1u_postProcess_saveNormal((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveNormal(const char* filename){
   ::view1_postProcess_saveNormal((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveZ(const char16_t* filename){
   ::view1u_postProcess_saveZ((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_saveZ(const char* filename){
   ::view1_postProcess_saveZ((ZorvProtoHandle)this,filename);
 }
 void view_postProcess_setDirectionsMapFormat(bool compress){
   ::view1_postProcess_setDirectionsMapFormat((ZorvProtoHandle)this,compress);
 }
 void view_postProcess_setDirectionsMapFormat(bool compress,bool checkFirst){
   ::view2_postProcess_setDirectionsMapFormat((ZorvProtoHandle)this,compress,checkFirst);
 }
 void view_postProcess_shader(const Symbol& shader){
   ::view1_postProcess_shader((ZorvProtoHandle)this,shader);
 }
 void view_postProcess_stereogram(const BitmapSymbol& bitmap,int patternPositon){
   ::view2_postProcess_stereogram((ZorvProtoHandle)this,bitmap,patternPositon);
 }
 void view_postProcess_stereogram(const BitmapSymbol& bitmap,int patternPositon,int randomSeed){
   ::view3_postProcess_stereogram((ZorvProtoHandle)this,bitmap,patternPositon,randomSeed);
 }
 void view_postProcess_trimAlpha(int steps){
   ::view1_postProcess_trimAlpha((ZorvProtoHandle)this,steps);
 }
 void view_rayDiff(bool rdf){
   ::view1_rayDiff((ZorvProtoHandle)this,rdf);
 }
 void view_remove(){
   ::view0_remove((ZorvProtoHandle)this);
 }
 void view_remove(const char16_t* name){
   ::view1u_remove((ZorvProtoHandle)this,name);
 }
 void view_remove(const char* name){
   ::view1_remove((ZorvProtoHandle)this,name);
 }
 void view_removeAll(){
   ::view0_removeAll((ZorvProtoHandle)this);
 }
 void view_render(){
   ::view0_render((ZorvProtoHandle)this);
 }
 void view_save(const char16_t* filename){
   ::view1u_save((ZorvProtoHandle)this,filename);
 }
 void view_save(const char* filename){
   ::view1_save((ZorvProtoHandle)this,filename);
 }
 void view_save_bmp(const char16_t* filename){
   ::view1u_save_bmp((ZorvProtoHandle)this,filename);
 }
 void view_save_bmp(const char* filename){
   ::view1_save_bmp((ZorvProtoHandle)this,filename);
 }
 void view_save_bmp(const char16_t* filename,int flags){
   ::view2u_save_bmp((ZorvProtoHandle)this,filename,flags);
 }
 void view_save_bmp(const char* filename,int flags){
   ::view2_save_bmp((ZorvProtoHandle)this,filename,flags);
 }
 void view_save_exr(const char16_t* filename){
   ::view1u_save_exr((ZorvProtoHandle)this,filename);
 }
 void view_save_exr(const char* filename){
   ::view1_save_exr((ZorvProtoHandle)this,filename);
 }
 void view_save_hdr(const char16_t* filename){
   ::view1u_save_hdr((ZorvProtoHandle)this,filename);
 }
 void view_save_hdr(const char* filename){
   ::view1_save_hdr((ZorvProtoHandle)this,filename);
 }
 void view_save_jpg(const char16_t* filename){
   ::view1u_save_jpg((ZorvProtoHandle)this,filename);
 }
 void view_save_jpg(const char* filename){
   ::view1_save_jpg((ZorvProtoHandle)this,filename);
 }
 void view_save_jpg(const char16_t* filename,double quality){
   ::view2u_save_jpg((ZorvProtoHandle)this,filename,quality);
 }
 void view_save_jpg(const char* filename,double quality){
   ::view2_save_jpg((ZorvProtoHandle)this,filename,quality);
 }
 void view_save_png(const char16_t* filename){
   ::view1u_save_png((ZorvProtoHandle)this,filename);
 }
 void view_save_png(const char* filename){
   ::view1_save_png((ZorvProtoHandle)this,filename);
 }
 void view_save_png(const char16_t* filename,int flags){
   ::view2u_save_png((ZorvProtoHandle)this,filename,flags);
 }
 void view_save_png(const char* filename,int flags){
   ::view2_save_png((ZorvProtoHandle)this,filename,flags);
 }
 void view_save_tga(const char16_t* filename){
   ::view1u_save_tga((ZorvProtoHandle)this,filename);
 }
 void view_save_tga(const char* filename){
   ::view1_save_tga((ZorvProtoHandle)this,filename);
 }
 void view_save_tga(const char16_t* filename,int flags){
   ::view2u_save_tga((ZorvProtoHandle)this,filename,flags);
 }
 void view_save_tga(const char* filename,int flags){
   ::view2_save_tga((ZorvProtoHandle)this,filename,flags);
 }
 void view_save_tif(const char16_t* filename){
   ::view1u_save_tif((ZorvProtoHandle)this,filename);
 }
 void view_save_tif(const char* filename){
   ::view1_save_tif((ZorvProtoHandle)this,filename);
 }
 void view_save_tif(const char16_t* filename,int flags){
   ::view2u_save_tif((ZorvProtoHandle)this,filename,flags);
 }
 void view_save_tif(const char* filename,int flags){
   ::view2_save_tif((ZorvProtoHandle)this,filename,flags);
 }
 void view_select(){
   ::view0_select((ZorvProtoHandle)this);
 }
 void view_select(const char16_t* name){
   ::view1u_select((ZorvProtoHandle)this,name);
 }
 void view_select(const char* name){
   ::view1_select((ZorvProtoHandle)this,name);
 }
 void view_selectActive(){
   ::view0_selectActive((ZorvProtoHandle)this);
 }
 void view_selectActive(const char16_t* name){
   ::view1u_selectActive((ZorvProtoHandle)this,name);
 }
 void view_selectActive(const char* name){
   ::view1_selectActive((ZorvProtoHandle)this,name);
 }
 void view_setActive(){
   ::view0_setActive((ZorvProtoHandle)this);
 }
 void view_setActive(const char16_t* name){
   ::view1u_setActive((ZorvProtoHandle)this,name);
 }
 void view_setActive(const char* name){
   ::view1_setActive((ZorvProtoHandle)this,name);
 }
 void view_size(const Vector& size){
   ::view1_size((ZorvProtoHandle)this,size);
 }
 void view_toneMapping(){
   ::view0_toneMapping((ZorvProtoHandle)this);
 }
 void view_toneMapping(const Symbol& toneMapper){
   ::view1_toneMapping((ZorvProtoHandle)this,toneMapper);
 }
 void view_window(){
   ::view0_window((ZorvProtoHandle)this);
 }
 void view_window(const Vector& leftUp,const Vector& rightBottom){
   ::view2_window((ZorvProtoHandle)this,leftUp,rightBottom);
 }
 void zorv(){
   ::zorv0((ZorvProtoHandle)this);
 }
 void zorv(const char16_t* parameters){
   ::zorv1u((ZorvProtoHandle)this,parameters);
 }
 void zorv(const char* parameters){
   ::zorv1((ZorvProtoHandle)this,parameters);
 }
 void zorv(const char16_t* parameters,int mode){
   ::zorv2u((ZorvProtoHandle)this,parameters,mode);
 }
 void zorv(const char* parameters,int mode){
   ::zorv2((ZorvProtoHandle)this,parameters,mode);
 }
};

}; // namespace Zorv

#endif
