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
ZORVCEXPORT(void) axes1(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(axes) + name).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) axes2(ZorvProtoHandle kph,Symbol& name,const Axes& value){
 (((Protos*)kph)->buffer() + ZorvCmd(axes) + name + value).parse();
 name.registerSymbol();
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
ZORVCEXPORT(void) exit0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(exit)).parse();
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
ZORVCEXPORT(void) group8u_attachSet_function(ZorvProtoHandle kph,const char16_t* expression,const CoordSys& axes,double sx,double sy,int dx,int dy,const Symbol& s9,const Symbol& b10){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_attachSet + Enums::objectSet_function + expression + axes + sx + sy + dx + dy + s9 + b10).parse();
}
ZORVCEXPORT(void) group8_attachSet_function(ZorvProtoHandle kph,const char* expression,const CoordSys& axes,double sx,double sy,int dx,int dy,const Symbol& s9,const Symbol& b10){
 (((Protos*)kph)->buffer() + ZorvCmd(group) + Enums::groupOps_attachSet + Enums::objectSet_function + expression + axes + sx + sy + dx + dy + s9 + b10).parse();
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
ZORVCEXPORT(void) instanceAdd3u_clipMap(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4).parse();
}
ZORVCEXPORT(void) instanceAdd3_clipMap(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4).parse();
}
ZORVCEXPORT(void) instanceAdd3u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd3_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd4u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd4_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd6u_clipMap_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd6_clipMap_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd4u_clipMap_timeShift(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceAdd4_clipMap_timeShift(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceAdd4u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd4_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceAdd5u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd5_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceAdd6u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd6_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceAdd7u_clipMap_timeShift_light(ZorvProtoHandle kph,const char16_t* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceAdd7_clipMap_timeShift_light(ZorvProtoHandle kph,const char* name,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceAdd) + name + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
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
ZORVCEXPORT(void) instanceLinkAdd3_clipMap(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4).parse();
}
ZORVCEXPORT(void) instanceLinkAdd3_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd5_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd6_clipMap_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_clipMap_timeShift(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift).parse();
}
ZORVCEXPORT(void) instanceLinkAdd4_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,const Vector& timeShift){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light).parse();
}
ZORVCEXPORT(void) instanceLinkAdd5_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd6_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples).parse();
}
ZORVCEXPORT(void) instanceLinkAdd7_clipMap_timeShift_light(ZorvProtoHandle kph,const Symbol& groupLink,const CoordSys& axes,const Symbol& t4,const Vector& timeShift,int minSamples,int maxSamples,double noiseThreshold){
 (((Protos*)kph)->buffer() + ZorvCmd(instanceLinkAdd) + groupLink + axes + Enums::instanceAddAttribs_clipMap + t4 + Enums::instanceAddAttribs_timeShift + timeShift + Enums::instanceAddAttribs_light + minSamples + maxSamples + noiseThreshold).parse();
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
ZORVCEXPORT(void) meshesOptions3_overrideWire(ZorvProtoHandle kph,const Vector& wire_color,double d3,double d4){
 (((Protos*)kph)->buffer() + ZorvCmd(meshesOptions) + Enums::meshOptions_overrideWire + wire_color + d3 + d4).parse();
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
ZORVCEXPORT(void) objectAdd4_and2(ZorvProtoHandle kph,const Symbol& s2,const Symbol& s3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_and2 + s2 + s3 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd5_circle(ZorvProtoHandle kph,const Vector& position,const Vector& direction,double radius,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_circle + position + direction + radius + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd4_clipMap(ZorvProtoHandle kph,const Symbol& s2,const Symbol& t3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_clipMap + s2 + t3 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd6_cone(ZorvProtoHandle kph,const CoordSys& ori,double r1,double r2,double len,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_cone + ori + r1 + r2 + len + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dIntTriangle(ZorvProtoHandle kph,const Vector& v2,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Symbol& d8,const Vector& v9,const Vector& v10,const Vector& v11,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dIntTriangle + v2 + v3 + v4 + v5 + v6 + v7 + d8 + v9 + v10 + v11 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dIntTriangleSs(ZorvProtoHandle kph,const Vector& v2,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Symbol& d8,const Vector& v9,const Vector& v10,const Vector& v11,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dIntTriangleSs + v2 + v3 + v4 + v5 + v6 + v7 + d8 + v9 + v10 + v11 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3u_distanceField(ZorvProtoHandle kph,const char16_t* expression,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_distanceField + expression + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd3_distanceField(ZorvProtoHandle kph,const char* expression,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_distanceField + expression + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd2_dQuad(ZorvProtoHandle kph,int flags,const Symbol& d3){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + d3).parse();
}
ZORVCEXPORT(void) objectAdd7_dQuad(ZorvProtoHandle kph,int flags,const Symbol& d3,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + d3 + c0 + c1 + c2 + c3 + t0).parse();
}
ZORVCEXPORT(void) objectAdd8_dQuad(ZorvProtoHandle kph,int flags,const Symbol& d3,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + d3 + c0 + c1 + c2 + c3 + t0 + t1).parse();
}
ZORVCEXPORT(void) objectAdd12_dQuad(ZorvProtoHandle kph,int flags,const Symbol& d3,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dQuad + flags + d3 + c0 + c1 + c2 + c3 + t0 + t1 + t2 + t3 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dTriangle(ZorvProtoHandle kph,const Vector& v2,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Symbol& d8,const Vector& v9,const Vector& v10,const Vector& v11,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dTriangle + v2 + v3 + v4 + v5 + v6 + v7 + d8 + v9 + v10 + v11 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd12_dTriangleSs(ZorvProtoHandle kph,const Vector& v2,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Symbol& d8,const Vector& v9,const Vector& v10,const Vector& v11,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_dTriangleSs + v2 + v3 + v4 + v5 + v6 + v7 + d8 + v9 + v10 + v11 + surface + blend).parse();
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
ZORVCEXPORT(void) objectAdd11_fibers(ZorvProtoHandle kph,const Symbol& f2,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Vector& v8,const Vector& v9,const Vector& v10,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_fibers + f2 + v3 + v4 + v5 + v6 + v7 + v8 + v9 + v10 + surface + blend).parse();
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
ZORVCEXPORT(void) objectAdd3_polygon(ZorvProtoHandle kph,const VarLenVector& v2,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_polygon + v2 + surface + blend).parse();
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
ZORVCEXPORT(void) objectAdd4_sphere(ZorvProtoHandle kph,const Vector& v2,double d3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_sphere + v2 + d3 + surface + blend).parse();
}
ZORVCEXPORT(void) objectAdd4_sub2(ZorvProtoHandle kph,const Symbol& s2,const Symbol& s3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_sub2 + s2 + s3 + surface + blend).parse();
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
ZORVCEXPORT(void) objectAdd4_wall(ZorvProtoHandle kph,const Vector& v2,const Vector& v3,const Symbol& surface,const Symbol& blend){
 (((Protos*)kph)->buffer() + ZorvCmd(objectAdd) + Enums::shape_wall + v2 + v3 + surface + blend).parse();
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
ZORVCEXPORT(void) shape3_and2(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& s4){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_and2 + s3 + s4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape4_circle(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& direction,double radius){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_circle + position + direction + radius).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape3_clipMap(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_clipMap + s3 + t4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape5_cone(ZorvProtoHandle kph,Symbol& name,const CoordSys& ori,double r1,double r2,double len){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_cone + ori + r1 + r2 + len).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dIntTriangle(ZorvProtoHandle kph,Symbol& name,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Vector& v8,const Symbol& d9,const Vector& v10,const Vector& v11,const Vector& v12){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dIntTriangle + v3 + v4 + v5 + v6 + v7 + v8 + d9 + v10 + v11 + v12).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dIntTriangleSs(ZorvProtoHandle kph,Symbol& name,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Vector& v8,const Symbol& d9,const Vector& v10,const Vector& v11,const Vector& v12){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dIntTriangleSs + v3 + v4 + v5 + v6 + v7 + v8 + d9 + v10 + v11 + v12).parse();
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
ZORVCEXPORT(void) shape3_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& d4){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + d4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape8_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& d4,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + d4 + c0 + c1 + c2 + c3 + t0).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape9_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& d4,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + d4 + c0 + c1 + c2 + c3 + t0 + t1).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dQuad(ZorvProtoHandle kph,Symbol& name,int flags,const Symbol& d4,const Vector& c0,const Vector& c1,const Vector& c2,const Vector& c3,const Vector& t0,const Vector& t1,const Vector& t2,const Vector& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dQuad + flags + d4 + c0 + c1 + c2 + c3 + t0 + t1 + t2 + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dTriangle(ZorvProtoHandle kph,Symbol& name,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Vector& v8,const Symbol& d9,const Vector& v10,const Vector& v11,const Vector& v12){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dTriangle + v3 + v4 + v5 + v6 + v7 + v8 + d9 + v10 + v11 + v12).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape11_dTriangleSs(ZorvProtoHandle kph,Symbol& name,const Vector& v3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Vector& v8,const Symbol& d9,const Vector& v10,const Vector& v11,const Vector& v12){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_dTriangleSs + v3 + v4 + v5 + v6 + v7 + v8 + d9 + v10 + v11 + v12).parse();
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
ZORVCEXPORT(void) shape10_fibers(ZorvProtoHandle kph,Symbol& name,const Symbol& f3,const Vector& v4,const Vector& v5,const Vector& v6,const Vector& v7,const Vector& v8,const Vector& v9,const Vector& v10,const Vector& v11){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_fibers + f3 + v4 + v5 + v6 + v7 + v8 + v9 + v10 + v11).parse();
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
ZORVCEXPORT(void) shape2_polygon(ZorvProtoHandle kph,Symbol& name,const VarLenVector& v3){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_polygon + v3).parse();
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
ZORVCEXPORT(void) shape3_sphere(ZorvProtoHandle kph,Symbol& name,const Vector& v3,double d4){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_sphere + v3 + d4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) shape3_sub2(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& s4){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_sub2 + s3 + s4).parse();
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
ZORVCEXPORT(void) shape3_wall(ZorvProtoHandle kph,Symbol& name,const Vector& v3,const Vector& v4){
 (((Protos*)kph)->buffer() + ZorvCmd(shape) + name + Enums::shape_wall + v3 + v4).parse();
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
ZORVCEXPORT(void) surface4_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Vector& occlusionColor,double maxDistance){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + t3 + occlusionColor + maxDistance).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Vector& occlusionColor,double maxDistance,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + t3 + occlusionColor + maxDistance + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface6_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Vector& occlusionColor,double maxDistance,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + t3 + occlusionColor + maxDistance + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface7_ambientOcclusion(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Vector& occlusionColor,double maxDistance,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ambientOcclusion + t3 + occlusionColor + maxDistance + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_black(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_black).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,double d4,bool accurateReflection){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + s3 + d4 + accurateReflection).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,double d4,bool accurateReflection,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + s3 + d4 + accurateReflection + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface6_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,double d4,bool accurateReflection,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + s3 + d4 + accurateReflection + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface7_blur2(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,double d4,bool accurateReflection,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_blur2 + s3 + d4 + accurateReflection + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_btHybrid(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Symbol& s4,const Symbol& s5){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_btHybrid + t3 + s4 + s5).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_bump(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& t4,double d5){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_bump + s3 + t4 + d5).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface11_cell(ZorvProtoHandle kph,Symbol& name,const Vector& upc,double upt,const Vector& midc,double lowt,const Vector& lowc,const Vector& shadc,double shadt,const Vector& bordc,double bordt,double hight){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_cell + upc + upt + midc + lowt + lowc + shadc + shadt + bordc + bordt + hight).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_color(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_color + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_cosColor(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_cosColor + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_cShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_cShaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_default(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_default).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_diffuse(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_diffuse + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_diffuse(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int d4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_diffuse + t3 + d4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_dispGlass2(ZorvProtoHandle kph,Symbol& name,double d3,double d4,int d5){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dispGlass2 + d3 + d4 + d5).parse();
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
ZORVCEXPORT(void) surface3_dist3(ZorvProtoHandle kph,Symbol& name,double d3,double d4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dist3 + d3 + d4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_dReflect(ZorvProtoHandle kph,Symbol& name,double exponent){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dReflect + exponent).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_dSide(ZorvProtoHandle kph,Symbol& name,const Symbol& s3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_dSide + s3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_energetic(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Symbol& t4,double d5){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_energetic + t3 + t4 + d5).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_envMap(ZorvProtoHandle kph,Symbol& name,const Axes& ori,const BitmapSymbol& b4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_envMap + ori + b4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_fHybrid(ZorvProtoHandle kph,Symbol& name,double ior,const VarLenSymbol& s4,const VarLenDouble& d5){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_fHybrid + ior + s4 + d5).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_filter(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& t4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filter + s3 + t4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_filter(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& t4,bool alpha){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filter + s3 + t4 + alpha).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_filter(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& t4,bool alpha,bool pmMode){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filter + s3 + t4 + alpha + pmMode).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_filterMetalic(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_filterMetalic + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_fresnel(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,double dc,double amp,double pow){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_fresnel + s3 + dc + amp + pow).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_fromShader(ZorvProtoHandle kph,Symbol& name,const Symbol& s3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_fromShader + s3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface8_gisst(ZorvProtoHandle kph,Symbol& name,const Vector& s,const Vector& a,double n,int smp,int pht,double pmr,const Symbol& t9){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gisst + s + a + n + smp + pht + pmr + t9).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_glass2(ZorvProtoHandle kph,Symbol& name,double d3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_glass2 + d3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_glassTransparent2(ZorvProtoHandle kph,Symbol& name,double d3,const Vector& v4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_glassTransparent2 + d3 + v4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_glassTransparentText2(ZorvProtoHandle kph,Symbol& name,double n,double f,const Symbol& t5,double spd){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_glassTransparentText2 + n + f + t5 + spd).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_gStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_gStat + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_hybrid(ZorvProtoHandle kph,Symbol& name,const VarLenSymbol& s3,const VarLenDouble& d4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_hybrid + s3 + d4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_hybridRgb(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Symbol& s4,const Symbol& s5,const Symbol& t6){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_hybridRgb + s3 + s4 + s5 + t6).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface8_ids(ZorvProtoHandle kph,Symbol& name,const Symbol& s3,const Vector& surface_id,const Vector& object_id,int buffers_flags,int edge_flags,int alpha_mode,double alpha_value){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_ids + s3 + surface_id + object_id + buffers_flags + edge_flags + alpha_mode + alpha_value).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_light(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_light + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_light(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,bool doubleSided){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_light + t3 + doubleSided).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_metalic(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_metalic).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_mltHybrid(ZorvProtoHandle kph,Symbol& name,int d3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_mltHybrid + d3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_noCC(ZorvProtoHandle kph,Symbol& name,const Symbol& s3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_noCC + s3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface1_normal(ZorvProtoHandle kph,Symbol& name){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_normal).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_nrgShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,double divisionSize){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_nrgShaded + t3 + divisionSize).parse();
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
ZORVCEXPORT(void) surface2_pmBaked(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmBaked + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmbcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbcShaded + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmbShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmbShaded + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmcmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcmcShaded + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmcShaded + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmDirect(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmDirect + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmLight(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmLight + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmmcShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmmcShaded + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmPrecached(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmPrecached + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_pmShaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmShaded + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_pmUnfiltered(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmUnfiltered + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_pmUnfiltered(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,double scale){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_pmUnfiltered + t3 + scale).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_qStat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStat + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_qStatD(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_qStatD + t3 + minSamples + maxSamples + stdDeviation).parse();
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
ZORVCEXPORT(void) surface2_reflect(ZorvProtoHandle kph,Symbol& name,double d3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_reflect + d3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_reflectMap(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const BitmapSymbol& b4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_reflectMap + t3 + b4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_shaded(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shaded + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_shadeMap(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const BitmapSymbol& b4){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shadeMap + t3 + b4).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_shSdEnergetic(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Symbol& t4,double d5){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shSdEnergetic + t3 + t4 + d5).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_shSdSmoothEnergetic(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,const Symbol& t4,double d5){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_shSdSmoothEnergetic + t3 + t4 + d5).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface6_sss(ZorvProtoHandle kph,Symbol& name,const Vector& s,const Vector& a,double n,const Symbol& t6,const Symbol& s7){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_sss + s + a + n + t6 + s7).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface8_sst(ZorvProtoHandle kph,Symbol& name,const Vector& s,const Vector& a,double n,int smp,int pht,double pmr,const Symbol& t9){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_sst + s + a + n + smp + pht + pmr + t9).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_stat(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_stat + t3 + minSamples + maxSamples + stdDeviation).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface3_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + t3 + minSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface4_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + t3 + minSamples + maxSamples).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface5_statd(ZorvProtoHandle kph,Symbol& name,const Symbol& t3,int minSamples,int maxSamples,double stdDeviation){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_statd + t3 + minSamples + maxSamples + stdDeviation).parse();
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
ZORVCEXPORT(void) surface2_sTransparent(ZorvProtoHandle kph,Symbol& name,const Symbol& t3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_sTransparent + t3).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) surface2_transparent(ZorvProtoHandle kph,Symbol& name,const Vector& v3){
 (((Protos*)kph)->buffer() + ZorvCmd(surface) + name + Enums::surface_transparent + v3).parse();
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
