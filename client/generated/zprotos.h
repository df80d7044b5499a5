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
 void exit(){
   ::exit0((ZorvProtoHandle)this);
 }
 void fiberPack(Symbol& s1){
   ::fiberPack1((ZorvProtoHandle)this,s1);
 }
 void fiberPackOp_addFiber(const Symbol& fiberPack,const Vector& A,double d4,double d5,const Vector& B,double d7,double d8){
   ::fiberPackOp7_addFiber((ZorvProtoHandle)this,fiberPack,A,d4,d5,B,d7,d8);
 }
 void fiberPackOp_addFiber(const Symbol& fiberPack,const Vector& A,double d4,double d5,const Vector& B,double d7,double d8,const Vector& C,double d10){
   ::fiberPackOp9_addFiber((ZorvProtoHandle)this,fiberPack,A,d4,d5,B,d7,d8,C,d10);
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
 void shaderNode_postProcess_setDirectionsMapFormat(Symbol& s1,bool compress,bool d5){
   ::shaderNode3_postProcess_setDirectionsMapFormat((ZorvProtoHandle)this,s1,compress,d5);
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
 void shaderNode_toneMap_desaturate(Symbol& s1,double d4){
   ::shaderNode2_toneMap_desaturate((ZorvProtoHandle)this,s1,d4);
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
