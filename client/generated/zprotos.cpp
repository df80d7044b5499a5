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
ZORVCEXPORT(void) exit0(ZorvProtoHandle kph){
 (((Protos*)kph)->buffer() + ZorvCmd(exit)).parse();
}
ZORVCEXPORT(void) fiberPack1(ZorvProtoHandle kph,Symbol& s1){
 (((Protos*)kph)->buffer() + ZorvCmd(fiberPack) + s1).parse();
 s1.registerSymbol();
}
ZORVCEXPORT(void) fiberPackOp7_addFiber(ZorvProtoHandle kph,const Symbol& fiberPack,const Vector& A,double d4,double d5,const Vector& B,double d7,double d8){
 (((Protos*)kph)->buffer() + ZorvCmd(fiberPackOp) + fiberPack + Enums::fiberpackParams_addFiber + A + d4 + d5 + B + d7 + d8).parse();
}
ZORVCEXPORT(void) fiberPackOp9_addFiber(ZorvProtoHandle kph,const Symbol& fiberPack,const Vector& A,double d4,double d5,const Vector& B,double d7,double d8,const Vector& C,double d10){
 (((Protos*)kph)->buffer() + ZorvCmd(fiberPackOp) + fiberPack + Enums::fiberpackParams_addFiber + A + d4 + d5 + B + d7 + d8 + C + d10).parse();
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
ZORVCEXPORT(void) shaderNode3_postProcess_setDirectionsMapFormat(ZorvProtoHandle kph,Symbol& s1,bool compress,bool d5){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_postProcess + Enums::postProcessor_setDirectionsMapFormat + compress + d5).parse();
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
ZORVCEXPORT(void) shaderNode2_toneMap_desaturate(ZorvProtoHandle kph,Symbol& s1,double d4){
 (((Protos*)kph)->buffer() + ZorvCmd(shaderNode) + s1 + Enums::shaderNodes_toneMap + Enums::toneMapper_desaturate + d4).parse();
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
