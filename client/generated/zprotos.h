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
 void axes(Symbol& name){
   ::axes1((ZorvProtoHandle)this,name);
 }
 void axes(Symbol& name,const Axes& value){
   ::axes2((ZorvProtoHandle)this,name,value);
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
 void exit(){
   ::exit0((ZorvProtoHandle)this);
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
 void interactive(){
   ::interactive0((ZorvProtoHandle)this);
 }
 void light_adaptive(Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax){
   ::light8_adaptive((ZorvProtoHandle)this,name,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax);
 }
 void light_adaptiveSpot(Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle){
   ::light9_adaptiveSpot((ZorvProtoHandle)this,name,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax,spotAngle);
 }
 void light_adaptiveSpot(Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd){
   ::light10_adaptiveSpot((ZorvProtoHandle)this,name,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax,spotAngle,spotAngleSoftEnd);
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
 void lightAdd_adaptiveSpot(const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd){
   ::lightAdd9_adaptiveSpot((ZorvProtoHandle)this,position,positionDx,positionDy,lightTexture,errorTolerance,sampleRecursionMin,sampleRecursionMax,spotAngle,spotAngleSoftEnd);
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
 void lightOp_shadow(const Symbol& light,bool onOff){
   ::lightOp2_shadow((ZorvProtoHandle)this,light,onOff);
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
 void objectInfo(const Symbol& symbol){
   ::objectInfo1((ZorvProtoHandle)this,symbol);
 }
 void objectInfo(const Symbol& symbol,int mode){
   ::objectInfo2((ZorvProtoHandle)this,symbol,mode);
 }
 void objectInfo(const Symbol& symbol,int mode,size_t param){
   ::objectInfo3((ZorvProtoHandle)this,symbol,mode,param);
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
 void view_postProcess_setDirectionsMapFormat(bool compress,bool d4){
   ::view2_postProcess_setDirectionsMapFormat((ZorvProtoHandle)this,compress,d4);
 }
 void view_postProcess_shader(const Symbol& postprocessor){
   ::view1_postProcess_shader((ZorvProtoHandle)this,postprocessor);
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
