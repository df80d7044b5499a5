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
ZORVCEXPORT(void) sett1_aWeight(ZorvProtoHandle kph,double d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_aWeight + d2).parse();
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
ZORVCEXPORT(void) sett2u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* s3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3).parse();
}
ZORVCEXPORT(void) sett2_debugExecute(ZorvProtoHandle kph,int code,const char* s3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3).parse();
}
ZORVCEXPORT(void) sett3u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* s3,double d4){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3 + d4).parse();
}
ZORVCEXPORT(void) sett3_debugExecute(ZorvProtoHandle kph,int code,const char* s3,double d4){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3 + d4).parse();
}
ZORVCEXPORT(void) sett4u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* s3,double d4,const char16_t* s5){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3 + d4 + s5).parse();
}
ZORVCEXPORT(void) sett4_debugExecute(ZorvProtoHandle kph,int code,const char* s3,double d4,const char* s5){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3 + d4 + s5).parse();
}
ZORVCEXPORT(void) sett5u_debugExecute(ZorvProtoHandle kph,int code,const char16_t* s3,double d4,const char16_t* s5,double d6){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3 + d4 + s5 + d6).parse();
}
ZORVCEXPORT(void) sett5_debugExecute(ZorvProtoHandle kph,int code,const char* s3,double d4,const char* s5,double d6){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugExecute + code + s3 + d4 + s5 + d6).parse();
}
ZORVCEXPORT(void) sett1_debugTestValue(ZorvProtoHandle kph,double d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_debugTestValue + d2).parse();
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
ZORVCEXPORT(void) sett1_ditherAmplitude(ZorvProtoHandle kph,double d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_ditherAmplitude + d2).parse();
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
ZORVCEXPORT(void) sett1_failBitmap(ZorvProtoHandle kph,const BitmapSymbol& b2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_failBitmap + b2).parse();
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
ZORVCEXPORT(void) sett1_imageSampler_rotUniform(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_rotUniform + minSamples).parse();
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
ZORVCEXPORT(void) sett1_imageSampler_totalRotUniform(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalRotUniform + minSamples).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_totalUniform(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_totalUniform + minSamples).parse();
}
ZORVCEXPORT(void) sett1_imageSampler_uniform(ZorvProtoHandle kph,int minSamples){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSampler + Enums::aaMode_uniform + minSamples).parse();
}
ZORVCEXPORT(void) sett1_imageSamplerMultiPass(ZorvProtoHandle kph,bool d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_imageSamplerMultiPass + d2).parse();
}
ZORVCEXPORT(void) sett1_instanceOctreeWeight(ZorvProtoHandle kph,double d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_instanceOctreeWeight + d2).parse();
}
ZORVCEXPORT(void) sett1_instanceRecurse(ZorvProtoHandle kph,int d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_instanceRecurse + d2).parse();
}
ZORVCEXPORT(void) sett1_lightRaysShadowCheck(ZorvProtoHandle kph,bool d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_lightRaysShadowCheck + d2).parse();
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
ZORVCEXPORT(void) sett1_miscBufOrder(ZorvProtoHandle kph,int d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_miscBufOrder + d2).parse();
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
ZORVCEXPORT(void) sett1_outsideSize(ZorvProtoHandle kph,double d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_outsideSize + d2).parse();
}
ZORVCEXPORT(void) sett1_pixelBufOrder(ZorvProtoHandle kph,int d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelBufOrder + d2).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_box(ZorvProtoHandle kph,double d3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_box + d3).parse();
}
ZORVCEXPORT(void) sett0_pixelFilter_catmull(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_catmull).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_cone(ZorvProtoHandle kph,double d3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_cone + d3).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_cubic(ZorvProtoHandle kph,double d3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_cubic + d3).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_lanczos(ZorvProtoHandle kph,double d3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_lanczos + d3).parse();
}
ZORVCEXPORT(void) sett0_pixelFilter_mitchell(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_mitchell).parse();
}
ZORVCEXPORT(void) sett1_pixelFilter_quadric(ZorvProtoHandle kph,double d3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_quadric + d3).parse();
}
ZORVCEXPORT(void) sett0_pixelFilter_spline(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelFilter + Enums::pixelFilter_spline).parse();
}
ZORVCEXPORT(void) sett1_pixelOrder_flood(ZorvProtoHandle kph,const BitmapSymbol& b3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_flood + b3).parse();
}
ZORVCEXPORT(void) sett2_pixelOrder_flood(ZorvProtoHandle kph,const BitmapSymbol& b3,int flags){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_flood + b3 + flags).parse();
}
ZORVCEXPORT(void) sett3_pixelOrder_flood(ZorvProtoHandle kph,const BitmapSymbol& b3,int flags,double jitter){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_pixelOrder + Enums::pixelServer_flood + b3 + flags + jitter).parse();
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
ZORVCEXPORT(void) sett1_recurse(ZorvProtoHandle kph,int d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_recurse + d2).parse();
}
ZORVCEXPORT(void) sett1u_renderInfo(ZorvProtoHandle kph,const char16_t* s2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderInfo + s2).parse();
}
ZORVCEXPORT(void) sett1_renderInfo(ZorvProtoHandle kph,const char* s2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_renderInfo + s2).parse();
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
ZORVCEXPORT(void) sett1_semaphoreFileTryDelete(ZorvProtoHandle kph,bool d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_semaphoreFileTryDelete + d2).parse();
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
ZORVCEXPORT(void) sett4_sssErr(ZorvProtoHandle kph,double d2,double d3,double d4,double d5){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_sssErr + d2 + d3 + d4 + d5).parse();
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
ZORVCEXPORT(void) sett1_threadMinSplit(ZorvProtoHandle kph,int d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_threadMinSplit + d2).parse();
}
ZORVCEXPORT(void) sett1_toneMapping_edge(ZorvProtoHandle kph,const Symbol& s3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_edge + s3).parse();
}
ZORVCEXPORT(void) sett1_toneMapping_ray(ZorvProtoHandle kph,const Symbol& s3){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_ray + s3).parse();
}
ZORVCEXPORT(void) sett4_toneMapping_z_inverse(ZorvProtoHandle kph,double d4,double d5,double d6,double d7){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_z + Enums::ztoneMapper_inverse + d4 + d5 + d6 + d7).parse();
}
ZORVCEXPORT(void) sett4_toneMapping_z_linear(ZorvProtoHandle kph,double d4,double d5,double d6,double d7){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_z + Enums::ztoneMapper_linear + d4 + d5 + d6 + d7).parse();
}
ZORVCEXPORT(void) sett4_toneMapping_z_log(ZorvProtoHandle kph,double d4,double d5,double d6,double d7){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_toneMapping + Enums::toneMapSet_z + Enums::ztoneMapper_log + d4 + d5 + d6 + d7).parse();
}
ZORVCEXPORT(void) sett3_underSample(ZorvProtoHandle kph,int undersampleLevel,double threshold,bool edge){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_underSample + undersampleLevel + threshold + edge).parse();
}
ZORVCEXPORT(void) sett1_undersamplePrerender(ZorvProtoHandle kph,bool d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_undersamplePrerender + d2).parse();
}
ZORVCEXPORT(void) sett1_vrPrerender(ZorvProtoHandle kph,int d2){
 (((Protos*)kph)->buffer() + ZorvCmd(sett) + Enums::settings_vrPrerender + d2).parse();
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
