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
ZORVCEXPORT(void) light8_adaptive(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_adaptive + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light9_adaptiveSpot(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_adaptiveSpot + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax + spotAngle).parse();
 name.registerSymbol();
}
ZORVCEXPORT(void) light10_adaptiveSpot(ZorvProtoHandle kph,Symbol& name,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(light) + name + Enums::light_adaptiveSpot + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax + spotAngle + spotAngleSoftEnd).parse();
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
ZORVCEXPORT(void) lightAdd9_adaptiveSpot(ZorvProtoHandle kph,const Vector& position,const Vector& positionDx,const Vector& positionDy,const Symbol& lightTexture,double errorTolerance,int sampleRecursionMin,int sampleRecursionMax,double spotAngle,double spotAngleSoftEnd){
 (((Protos*)kph)->buffer() + ZorvCmd(lightAdd) + Enums::light_adaptiveSpot + position + positionDx + positionDy + lightTexture + errorTolerance + sampleRecursionMin + sampleRecursionMax + spotAngle + spotAngleSoftEnd).parse();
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
ZORVCEXPORT(void) lightOp2_shadow(ZorvProtoHandle kph,const Symbol& light,bool onOff){
 (((Protos*)kph)->buffer() + ZorvCmd(lightOp) + light + Enums::lightOps_shadow + onOff).parse();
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
ZORVCEXPORT(void) view2_postProcess_setDirectionsMapFormat(ZorvProtoHandle kph,bool compress,bool d4){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_setDirectionsMapFormat + compress + d4).parse();
}
ZORVCEXPORT(void) view1_postProcess_shader(ZorvProtoHandle kph,const Symbol& postprocessor){
 (((Protos*)kph)->buffer() + ZorvCmd(view) + Enums::view_postProcess + Enums::postProcessor_shader + postprocessor).parse();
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
