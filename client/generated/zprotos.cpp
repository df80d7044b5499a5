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
ZORVCEXPORT(void) fg2_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1).parse();
}
ZORVCEXPORT(void) fg3_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14).parse();
}
ZORVCEXPORT(void) fg4_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15).parse();
}
ZORVCEXPORT(void) fg5_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16).parse();
}
ZORVCEXPORT(void) fg6_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17).parse();
}
ZORVCEXPORT(void) fg7_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18).parse();
}
ZORVCEXPORT(void) fg8_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19).parse();
}
ZORVCEXPORT(void) fg9_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110).parse();
}
ZORVCEXPORT(void) fg10_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111).parse();
}
ZORVCEXPORT(void) fg11_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112).parse();
}
ZORVCEXPORT(void) fg12_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113).parse();
}
ZORVCEXPORT(void) fg13_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114).parse();
}
ZORVCEXPORT(void) fg14_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115).parse();
}
ZORVCEXPORT(void) fg15_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116).parse();
}
ZORVCEXPORT(void) fg16_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117).parse();
}
ZORVCEXPORT(void) fg17_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118).parse();
}
ZORVCEXPORT(void) fg18_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119).parse();
}
ZORVCEXPORT(void) fg19_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120).parse();
}
ZORVCEXPORT(void) fg20_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121).parse();
}
ZORVCEXPORT(void) fg21_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122).parse();
}
ZORVCEXPORT(void) fg22_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123).parse();
}
ZORVCEXPORT(void) fg23_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124).parse();
}
ZORVCEXPORT(void) fg24_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125).parse();
}
ZORVCEXPORT(void) fg25_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126).parse();
}
ZORVCEXPORT(void) fg26_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127).parse();
}
ZORVCEXPORT(void) fg27_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128).parse();
}
ZORVCEXPORT(void) fg28_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129).parse();
}
ZORVCEXPORT(void) fg29_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130).parse();
}
ZORVCEXPORT(void) fg30_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131).parse();
}
ZORVCEXPORT(void) fg31_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132).parse();
}
ZORVCEXPORT(void) fg32_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133).parse();
}
ZORVCEXPORT(void) fg33_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134).parse();
}
ZORVCEXPORT(void) fg34_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135).parse();
}
ZORVCEXPORT(void) fg35_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136).parse();
}
ZORVCEXPORT(void) fg36_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137).parse();
}
ZORVCEXPORT(void) fg37_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138).parse();
}
ZORVCEXPORT(void) fg38_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139).parse();
}
ZORVCEXPORT(void) fg39_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140).parse();
}
ZORVCEXPORT(void) fg40_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141).parse();
}
ZORVCEXPORT(void) fg41_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142).parse();
}
ZORVCEXPORT(void) fg42_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143).parse();
}
ZORVCEXPORT(void) fg43_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144).parse();
}
ZORVCEXPORT(void) fg44_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145).parse();
}
ZORVCEXPORT(void) fg45_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146).parse();
}
ZORVCEXPORT(void) fg46_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147).parse();
}
ZORVCEXPORT(void) fg47_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148).parse();
}
ZORVCEXPORT(void) fg48_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149).parse();
}
ZORVCEXPORT(void) fg49_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150).parse();
}
ZORVCEXPORT(void) fg50_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151).parse();
}
ZORVCEXPORT(void) fg51_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152).parse();
}
ZORVCEXPORT(void) fg52_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153).parse();
}
ZORVCEXPORT(void) fg53_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154).parse();
}
ZORVCEXPORT(void) fg54_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155).parse();
}
ZORVCEXPORT(void) fg55_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156).parse();
}
ZORVCEXPORT(void) fg56_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157).parse();
}
ZORVCEXPORT(void) fg57_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158).parse();
}
ZORVCEXPORT(void) fg58_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159).parse();
}
ZORVCEXPORT(void) fg59_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160).parse();
}
ZORVCEXPORT(void) fg60_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161).parse();
}
ZORVCEXPORT(void) fg61_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162).parse();
}
ZORVCEXPORT(void) fg62_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163).parse();
}
ZORVCEXPORT(void) fg63_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164).parse();
}
ZORVCEXPORT(void) fg64_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165).parse();
}
ZORVCEXPORT(void) fg65_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166).parse();
}
ZORVCEXPORT(void) fg66_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167).parse();
}
ZORVCEXPORT(void) fg67_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168).parse();
}
ZORVCEXPORT(void) fg68_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169).parse();
}
ZORVCEXPORT(void) fg69_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170).parse();
}
ZORVCEXPORT(void) fg70_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171).parse();
}
ZORVCEXPORT(void) fg71_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172).parse();
}
ZORVCEXPORT(void) fg72_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173).parse();
}
ZORVCEXPORT(void) fg73_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174).parse();
}
ZORVCEXPORT(void) fg74_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175).parse();
}
ZORVCEXPORT(void) fg75_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176).parse();
}
ZORVCEXPORT(void) fg76_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177).parse();
}
ZORVCEXPORT(void) fg77_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178).parse();
}
ZORVCEXPORT(void) fg78_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179).parse();
}
ZORVCEXPORT(void) fg79_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180).parse();
}
ZORVCEXPORT(void) fg80_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181).parse();
}
ZORVCEXPORT(void) fg81_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182).parse();
}
ZORVCEXPORT(void) fg82_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183).parse();
}
ZORVCEXPORT(void) fg83_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184).parse();
}
ZORVCEXPORT(void) fg84_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185).parse();
}
ZORVCEXPORT(void) fg85_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186).parse();
}
ZORVCEXPORT(void) fg86_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187).parse();
}
ZORVCEXPORT(void) fg87_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188).parse();
}
ZORVCEXPORT(void) fg88_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189).parse();
}
ZORVCEXPORT(void) fg89_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190).parse();
}
ZORVCEXPORT(void) fg90_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191).parse();
}
ZORVCEXPORT(void) fg91_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192).parse();
}
ZORVCEXPORT(void) fg92_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193).parse();
}
ZORVCEXPORT(void) fg93_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194).parse();
}
ZORVCEXPORT(void) fg94_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195).parse();
}
ZORVCEXPORT(void) fg95_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196).parse();
}
ZORVCEXPORT(void) fg96_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197).parse();
}
ZORVCEXPORT(void) fg97_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197,const Vector& cab198){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197 + cab198).parse();
}
ZORVCEXPORT(void) fg98_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197,const Vector& cab198,const Vector& cab199){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197 + cab198 + cab199).parse();
}
ZORVCEXPORT(void) fg98_timeGradients(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197,const Vector& cab198,const Vector& cab199){
 (((Protos*)kph)->buffer() + ZorvCmd(fg) + Enums::finalGather_timeGradients + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197 + cab198 + cab199).parse();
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
ZORVCEXPORT(void) interactive0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(interactive)).parse();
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
ZORVCEXPORT(void) objectInfo1(ZorvProtoHandle kph,const Symbol& symbol){
 (((Protos*)kph)->buffer() + ZorvCmd(objectInfo) + symbol).parse();
}
ZORVCEXPORT(void) objectInfo2(ZorvProtoHandle kph,const Symbol& symbol,int mode){
 (((Protos*)kph)->buffer() + ZorvCmd(objectInfo) + symbol + mode).parse();
}
ZORVCEXPORT(void) objectInfo3(ZorvProtoHandle kph,const Symbol& symbol,int mode,size_t param){
 (((Protos*)kph)->buffer() + ZorvCmd(objectInfo) + symbol + mode + param).parse();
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
ZORVCEXPORT(void) pm2_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1).parse();
}
ZORVCEXPORT(void) pm3_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14).parse();
}
ZORVCEXPORT(void) pm4_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15).parse();
}
ZORVCEXPORT(void) pm5_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16).parse();
}
ZORVCEXPORT(void) pm6_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17).parse();
}
ZORVCEXPORT(void) pm7_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18).parse();
}
ZORVCEXPORT(void) pm8_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19).parse();
}
ZORVCEXPORT(void) pm9_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110).parse();
}
ZORVCEXPORT(void) pm10_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111).parse();
}
ZORVCEXPORT(void) pm11_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112).parse();
}
ZORVCEXPORT(void) pm12_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113).parse();
}
ZORVCEXPORT(void) pm13_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114).parse();
}
ZORVCEXPORT(void) pm14_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115).parse();
}
ZORVCEXPORT(void) pm15_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116).parse();
}
ZORVCEXPORT(void) pm16_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117).parse();
}
ZORVCEXPORT(void) pm17_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118).parse();
}
ZORVCEXPORT(void) pm18_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119).parse();
}
ZORVCEXPORT(void) pm19_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120).parse();
}
ZORVCEXPORT(void) pm20_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121).parse();
}
ZORVCEXPORT(void) pm21_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122).parse();
}
ZORVCEXPORT(void) pm22_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123).parse();
}
ZORVCEXPORT(void) pm23_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124).parse();
}
ZORVCEXPORT(void) pm24_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125).parse();
}
ZORVCEXPORT(void) pm25_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126).parse();
}
ZORVCEXPORT(void) pm26_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127).parse();
}
ZORVCEXPORT(void) pm27_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128).parse();
}
ZORVCEXPORT(void) pm28_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129).parse();
}
ZORVCEXPORT(void) pm29_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130).parse();
}
ZORVCEXPORT(void) pm30_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131).parse();
}
ZORVCEXPORT(void) pm31_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132).parse();
}
ZORVCEXPORT(void) pm32_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133).parse();
}
ZORVCEXPORT(void) pm33_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134).parse();
}
ZORVCEXPORT(void) pm34_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135).parse();
}
ZORVCEXPORT(void) pm35_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136).parse();
}
ZORVCEXPORT(void) pm36_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137).parse();
}
ZORVCEXPORT(void) pm37_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138).parse();
}
ZORVCEXPORT(void) pm38_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139).parse();
}
ZORVCEXPORT(void) pm39_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140).parse();
}
ZORVCEXPORT(void) pm40_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141).parse();
}
ZORVCEXPORT(void) pm41_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142).parse();
}
ZORVCEXPORT(void) pm42_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143).parse();
}
ZORVCEXPORT(void) pm43_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144).parse();
}
ZORVCEXPORT(void) pm44_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145).parse();
}
ZORVCEXPORT(void) pm45_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146).parse();
}
ZORVCEXPORT(void) pm46_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147).parse();
}
ZORVCEXPORT(void) pm47_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148).parse();
}
ZORVCEXPORT(void) pm48_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149).parse();
}
ZORVCEXPORT(void) pm49_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150).parse();
}
ZORVCEXPORT(void) pm50_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151).parse();
}
ZORVCEXPORT(void) pm51_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152).parse();
}
ZORVCEXPORT(void) pm52_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153).parse();
}
ZORVCEXPORT(void) pm53_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154).parse();
}
ZORVCEXPORT(void) pm54_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155).parse();
}
ZORVCEXPORT(void) pm55_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156).parse();
}
ZORVCEXPORT(void) pm56_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157).parse();
}
ZORVCEXPORT(void) pm57_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158).parse();
}
ZORVCEXPORT(void) pm58_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159).parse();
}
ZORVCEXPORT(void) pm59_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160).parse();
}
ZORVCEXPORT(void) pm60_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161).parse();
}
ZORVCEXPORT(void) pm61_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162).parse();
}
ZORVCEXPORT(void) pm62_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163).parse();
}
ZORVCEXPORT(void) pm63_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164).parse();
}
ZORVCEXPORT(void) pm64_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165).parse();
}
ZORVCEXPORT(void) pm65_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166).parse();
}
ZORVCEXPORT(void) pm66_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167).parse();
}
ZORVCEXPORT(void) pm67_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168).parse();
}
ZORVCEXPORT(void) pm68_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169).parse();
}
ZORVCEXPORT(void) pm69_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170).parse();
}
ZORVCEXPORT(void) pm70_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171).parse();
}
ZORVCEXPORT(void) pm71_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172).parse();
}
ZORVCEXPORT(void) pm72_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173).parse();
}
ZORVCEXPORT(void) pm73_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174).parse();
}
ZORVCEXPORT(void) pm74_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175).parse();
}
ZORVCEXPORT(void) pm75_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176).parse();
}
ZORVCEXPORT(void) pm76_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177).parse();
}
ZORVCEXPORT(void) pm77_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178).parse();
}
ZORVCEXPORT(void) pm78_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179).parse();
}
ZORVCEXPORT(void) pm79_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180).parse();
}
ZORVCEXPORT(void) pm80_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181).parse();
}
ZORVCEXPORT(void) pm81_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182).parse();
}
ZORVCEXPORT(void) pm82_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183).parse();
}
ZORVCEXPORT(void) pm83_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184).parse();
}
ZORVCEXPORT(void) pm84_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185).parse();
}
ZORVCEXPORT(void) pm85_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186).parse();
}
ZORVCEXPORT(void) pm86_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187).parse();
}
ZORVCEXPORT(void) pm87_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188).parse();
}
ZORVCEXPORT(void) pm88_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189).parse();
}
ZORVCEXPORT(void) pm89_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190).parse();
}
ZORVCEXPORT(void) pm90_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191).parse();
}
ZORVCEXPORT(void) pm91_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192).parse();
}
ZORVCEXPORT(void) pm92_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193).parse();
}
ZORVCEXPORT(void) pm93_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194).parse();
}
ZORVCEXPORT(void) pm94_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195).parse();
}
ZORVCEXPORT(void) pm95_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196).parse();
}
ZORVCEXPORT(void) pm96_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197).parse();
}
ZORVCEXPORT(void) pm97_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197,const Vector& cab198){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197 + cab198).parse();
}
ZORVCEXPORT(void) pm98_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197,const Vector& cab198,const Vector& cab199){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197 + cab198 + cab199).parse();
}
ZORVCEXPORT(void) pm98_timePrecached(ZorvProtoHandle kph,double ca0,const Vector& cab1,const Vector& cab14,const Vector& cab15,const Vector& cab16,const Vector& cab17,const Vector& cab18,const Vector& cab19,const Vector& cab110,const Vector& cab111,const Vector& cab112,const Vector& cab113,const Vector& cab114,const Vector& cab115,const Vector& cab116,const Vector& cab117,const Vector& cab118,const Vector& cab119,const Vector& cab120,const Vector& cab121,const Vector& cab122,const Vector& cab123,const Vector& cab124,const Vector& cab125,const Vector& cab126,const Vector& cab127,const Vector& cab128,const Vector& cab129,const Vector& cab130,const Vector& cab131,const Vector& cab132,const Vector& cab133,const Vector& cab134,const Vector& cab135,const Vector& cab136,const Vector& cab137,const Vector& cab138,const Vector& cab139,const Vector& cab140,const Vector& cab141,const Vector& cab142,const Vector& cab143,const Vector& cab144,const Vector& cab145,const Vector& cab146,const Vector& cab147,const Vector& cab148,const Vector& cab149,const Vector& cab150,const Vector& cab151,const Vector& cab152,const Vector& cab153,const Vector& cab154,const Vector& cab155,const Vector& cab156,const Vector& cab157,const Vector& cab158,const Vector& cab159,const Vector& cab160,const Vector& cab161,const Vector& cab162,const Vector& cab163,const Vector& cab164,const Vector& cab165,const Vector& cab166,const Vector& cab167,const Vector& cab168,const Vector& cab169,const Vector& cab170,const Vector& cab171,const Vector& cab172,const Vector& cab173,const Vector& cab174,const Vector& cab175,const Vector& cab176,const Vector& cab177,const Vector& cab178,const Vector& cab179,const Vector& cab180,const Vector& cab181,const Vector& cab182,const Vector& cab183,const Vector& cab184,const Vector& cab185,const Vector& cab186,const Vector& cab187,const Vector& cab188,const Vector& cab189,const Vector& cab190,const Vector& cab191,const Vector& cab192,const Vector& cab193,const Vector& cab194,const Vector& cab195,const Vector& cab196,const Vector& cab197,const Vector& cab198,const Vector& cab199){
 (((Protos*)kph)->buffer() + ZorvCmd(pm) + Enums::photonMap_timePrecached + ca0 + cab1 + cab14 + cab15 + cab16 + cab17 + cab18 + cab19 + cab110 + cab111 + cab112 + cab113 + cab114 + cab115 + cab116 + cab117 + cab118 + cab119 + cab120 + cab121 + cab122 + cab123 + cab124 + cab125 + cab126 + cab127 + cab128 + cab129 + cab130 + cab131 + cab132 + cab133 + cab134 + cab135 + cab136 + cab137 + cab138 + cab139 + cab140 + cab141 + cab142 + cab143 + cab144 + cab145 + cab146 + cab147 + cab148 + cab149 + cab150 + cab151 + cab152 + cab153 + cab154 + cab155 + cab156 + cab157 + cab158 + cab159 + cab160 + cab161 + cab162 + cab163 + cab164 + cab165 + cab166 + cab167 + cab168 + cab169 + cab170 + cab171 + cab172 + cab173 + cab174 + cab175 + cab176 + cab177 + cab178 + cab179 + cab180 + cab181 + cab182 + cab183 + cab184 + cab185 + cab186 + cab187 + cab188 + cab189 + cab190 + cab191 + cab192 + cab193 + cab194 + cab195 + cab196 + cab197 + cab198 + cab199).parse();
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
