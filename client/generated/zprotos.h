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
 void fg_timeGradients(double ca0,const Vector& cab1){
   ::fg2_timeGradients((ZorvProtoHandle)this,ca0,cab1);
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
 void pm_timePrecached(double ca0,const Vector& cab1){
   ::pm2_timePrecached((ZorvProtoHandle)this,ca0,cab1);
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
 void sett_aWeight(double d2){
   ::sett1_aWeight((ZorvProtoHandle)this,d2);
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
 void sett_debugExecute(int code,const char16_t* s3){
   ::sett2u_debugExecute((ZorvProtoHandle)this,code,s3);
 }
 void sett_debugExecute(int code,const char* s3){
   ::sett2_debugExecute((ZorvProtoHandle)this,code,s3);
 }
 void sett_debugExecute(int code,const char16_t* s3,double d4){
   ::sett3u_debugExecute((ZorvProtoHandle)this,code,s3,d4);
 }
 void sett_debugExecute(int code,const char* s3,double d4){
   ::sett3_debugExecute((ZorvProtoHandle)this,code,s3,d4);
 }
 void sett_debugExecute(int code,const char16_t* s3,double d4,const char16_t* s5){
   ::sett4u_debugExecute((ZorvProtoHandle)this,code,s3,d4,s5);
 }
 void sett_debugExecute(int code,const char* s3,double d4,const char* s5){
   ::sett4_debugExecute((ZorvProtoHandle)this,code,s3,d4,s5);
 }
 void sett_debugExecute(int code,const char16_t* s3,double d4,const char16_t* s5,double d6){
   ::sett5u_debugExecute((ZorvProtoHandle)this,code,s3,d4,s5,d6);
 }
 void sett_debugExecute(int code,const char* s3,double d4,const char* s5,double d6){
   ::sett5_debugExecute((ZorvProtoHandle)this,code,s3,d4,s5,d6);
 }
 void sett_debugTestValue(double d2){
   ::sett1_debugTestValue((ZorvProtoHandle)this,d2);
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
 void sett_ditherAmplitude(double d2){
   ::sett1_ditherAmplitude((ZorvProtoHandle)this,d2);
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
 void sett_failBitmap(const BitmapSymbol& b2){
   ::sett1_failBitmap((ZorvProtoHandle)this,b2);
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
 void sett_imageSampler_rotUniform(int minSamples){
   ::sett1_imageSampler_rotUniform((ZorvProtoHandle)this,minSamples);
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
 void sett_imageSampler_totalRotUniform(int minSamples){
   ::sett1_imageSampler_totalRotUniform((ZorvProtoHandle)this,minSamples);
 }
 void sett_imageSampler_totalUniform(int minSamples){
   ::sett1_imageSampler_totalUniform((ZorvProtoHandle)this,minSamples);
 }
 void sett_imageSampler_uniform(int minSamples){
   ::sett1_imageSampler_uniform((ZorvProtoHandle)this,minSamples);
 }
 void sett_imageSamplerMultiPass(bool d2){
   ::sett1_imageSamplerMultiPass((ZorvProtoHandle)this,d2);
 }
 void sett_instanceOctreeWeight(double d2){
   ::sett1_instanceOctreeWeight((ZorvProtoHandle)this,d2);
 }
 void sett_instanceRecurse(int d2){
   ::sett1_instanceRecurse((ZorvProtoHandle)this,d2);
 }
 void sett_lightRaysShadowCheck(bool d2){
   ::sett1_lightRaysShadowCheck((ZorvProtoHandle)this,d2);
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
 void sett_miscBufOrder(int d2){
   ::sett1_miscBufOrder((ZorvProtoHandle)this,d2);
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
 void sett_outsideSize(double d2){
   ::sett1_outsideSize((ZorvProtoHandle)this,d2);
 }
 void sett_pixelBufOrder(int d2){
   ::sett1_pixelBufOrder((ZorvProtoHandle)this,d2);
 }
 void sett_pixelFilter_box(double d3){
   ::sett1_pixelFilter_box((ZorvProtoHandle)this,d3);
 }
 void sett_pixelFilter_catmull(){
   ::sett0_pixelFilter_catmull((ZorvProtoHandle)this);
 }
 void sett_pixelFilter_cone(double d3){
   ::sett1_pixelFilter_cone((ZorvProtoHandle)this,d3);
 }
 void sett_pixelFilter_cubic(double d3){
   ::sett1_pixelFilter_cubic((ZorvProtoHandle)this,d3);
 }
 void sett_pixelFilter_lanczos(double d3){
   ::sett1_pixelFilter_lanczos((ZorvProtoHandle)this,d3);
 }
 void sett_pixelFilter_mitchell(){
   ::sett0_pixelFilter_mitchell((ZorvProtoHandle)this);
 }
 void sett_pixelFilter_quadric(double d3){
   ::sett1_pixelFilter_quadric((ZorvProtoHandle)this,d3);
 }
 void sett_pixelFilter_spline(){
   ::sett0_pixelFilter_spline((ZorvProtoHandle)this);
 }
 void sett_pixelOrder_flood(const BitmapSymbol& b3){
   ::sett1_pixelOrder_flood((ZorvProtoHandle)this,b3);
 }
 void sett_pixelOrder_flood(const BitmapSymbol& b3,int flags){
   ::sett2_pixelOrder_flood((ZorvProtoHandle)this,b3,flags);
 }
 void sett_pixelOrder_flood(const BitmapSymbol& b3,int flags,double jitter){
   ::sett3_pixelOrder_flood((ZorvProtoHandle)this,b3,flags,jitter);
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
 void sett_recurse(int d2){
   ::sett1_recurse((ZorvProtoHandle)this,d2);
 }
 void sett_renderInfo(const char16_t* s2){
   ::sett1u_renderInfo((ZorvProtoHandle)this,s2);
 }
 void sett_renderInfo(const char* s2){
   ::sett1_renderInfo((ZorvProtoHandle)this,s2);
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
 void sett_semaphoreFileTryDelete(bool d2){
   ::sett1_semaphoreFileTryDelete((ZorvProtoHandle)this,d2);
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
 void sett_sssErr(double d2,double d3,double d4,double d5){
   ::sett4_sssErr((ZorvProtoHandle)this,d2,d3,d4,d5);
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
 void sett_threadMinSplit(int d2){
   ::sett1_threadMinSplit((ZorvProtoHandle)this,d2);
 }
 void sett_toneMapping_edge(const Symbol& s3){
   ::sett1_toneMapping_edge((ZorvProtoHandle)this,s3);
 }
 void sett_toneMapping_ray(const Symbol& s3){
   ::sett1_toneMapping_ray((ZorvProtoHandle)this,s3);
 }
 void sett_toneMapping_z_inverse(double d4,double d5,double d6,double d7){
   ::sett4_toneMapping_z_inverse((ZorvProtoHandle)this,d4,d5,d6,d7);
 }
 void sett_toneMapping_z_linear(double d4,double d5,double d6,double d7){
   ::sett4_toneMapping_z_linear((ZorvProtoHandle)this,d4,d5,d6,d7);
 }
 void sett_toneMapping_z_log(double d4,double d5,double d6,double d7){
   ::sett4_toneMapping_z_log((ZorvProtoHandle)this,d4,d5,d6,d7);
 }
 void sett_underSample(int undersampleLevel,double threshold,bool edge){
   ::sett3_underSample((ZorvProtoHandle)this,undersampleLevel,threshold,edge);
 }
 void sett_undersamplePrerender(bool d2){
   ::sett1_undersamplePrerender((ZorvProtoHandle)this,d2);
 }
 void sett_vrPrerender(int d2){
   ::sett1_vrPrerender((ZorvProtoHandle)this,d2);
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
