/*
 * Gives script codes typed names, maps a code back to its text, and declares the operators that
 * join a code to a command buffer. Each enum comes as a set of four: the enum, a string table, a
 * toString overload and an operator+ overload, with the enum's type selecting the overload. Codes
 * count from 1 and tables from 0, so toString subtracts one before it indexes; the one enum
 * without members returns null instead. The tables are static members shared by the whole program,
 * and the code here only reads them.
 */
#ifndef ZORV_COMMANDS_ENUMS_H
#define ZORV_COMMANDS_ENUMS_H

/*
 Zorv script keywords header
  generated from Zorv
  use
   zorv -c "commandsprotos 2,1,'zcmds.h';"
  to regenerate
*/

#include "zcmdsinc.h"

namespace Zorv{

/* Serves purely as a scope: everything in it is public and either a type or static, so no object
   of it is needed. Unlike a namespace, a class can't be reopened elsewhere, so a new enum, its
   table and its toString have to be declared inside these braces. The enums are unscoped, which
   puts all their members side by side in this scope; the prefix on each member is what keeps
   cmd_light, infos_scene and surface_light from clashing with others of the same ending. */
class Enums{
public:
 /* Members are listed by name, not by number, so the last line is not the highest code: that is
    cmd_method at 158. The numbers are spelled out because the order gives no clue to them, and
    inserting a name must not shift the others. The range has holes, such as 6, 7, 32 and 117 to
    153, which have no name here. */
 enum cmd_code{
  cmd_about=40,
  cmd_anim=82,
  cmd_animOb=84,
  cmd_animObLink=81,
  cmd_axes=16,
  cmd_background=25,
  cmd_bitmap=58,
  cmd_bitmapData=49,
  cmd_bitmapOp=55,
  cmd_blend=19,
  cmd_camera=29,
  cmd_class=155,
  cmd_classObject=157,
  cmd_clear=52,
  cmd_color=13,
  cmd_commandsProtos=77,
  cmd_coordSys=12,
  cmd_delete=42,
  cmd_displaceMap=114,
  cmd_double=9,
  cmd_echo=5,
  cmd_end=4,
  cmd_environment=37,
  cmd_exit=17,
  cmd_fg=46,
  cmd_fiberPack=115,
  cmd_fiberPackOp=116,
  cmd_for=91,
  cmd_fs=20,
  cmd_function=154,
  cmd_gpGpu=78,
  cmd_group=85,
  cmd_groupLink=74,
  cmd_help=76,
  cmd_if=50,
  cmd_include=92,
  cmd_instanceAdd=67,
  cmd_instanceLinkAdd=66,
  cmd_interactive=51,
  cmd_light=38,
  cmd_lightAdd=11,
  cmd_lightOp=44,
  cmd_lopt=57,
  cmd_lw=70,
  cmd_mapping=22,
  cmd_material=102,
  cmd_materialSet=54,
  cmd_mesh=99,
  cmd_meshAddPoly=100,
  cmd_meshesOptions=98,
  cmd_meshOp=80,
  cmd_metaSurface=103,
  cmd_metaTexture=47,
  cmd_metaTextureSet=48,
  cmd_method=158,
  cmd_net=35,
  cmd_objectAdd=2,
  cmd_objectInfo=53,
  cmd_oct=39,
  cmd_openCl=75,
  cmd_parse=41,
  cmd_parseMode=34,
  cmd_pause=94,
  cmd_platform=59,
  cmd_pm=43,
  cmd_portalAdd=107,
  cmd_postProcess=73,
  cmd_pv=28,
  cmd_rayCast=72,
  cmd_reference=60,
  cmd_rem=1,
  cmd_render=3,
  cmd_reset=64,
  cmd_return=156,
  cmd_sett=27,
  cmd_shaderNode=24,
  cmd_shadowMap=36,
  cmd_shape=15,
  cmd_shapeAdd=10,
  cmd_shapeSelection=68,
  cmd_shapeSelectionOp=69,
  cmd_shOb=106,
  cmd_shObOp=105,
  cmd_showInfo=83,
  cmd_stop=61,
  cmd_string=112,
  cmd_stringId=113,
  cmd_surface=23,
  cmd_surfaceOp=26,
  cmd_symbolsDelete=71,
  cmd_tds=97,
  cmd_texture=21,
  cmd_threads=65,
  cmd_var=18,
  cmd_variable=8,
  cmd_vector=14,
  cmd_vertex2d=88,
  cmd_vertex3d=89,
  cmd_vertexData=90,
  cmd_vertexMap=87,
  cmd_vertexMapOp=86,
  cmd_view=33,
  cmd_while=95,
  cmd_z2=30,
  cmd_zorv=31
 };

 /* Declared without a bound, so sizeof can't give its length at this point and toString has no
    size to compare with. The definition has to reach index 157 for code 158, and it needs a slot
    for each hole in the numbering, or the entries after the hole would answer for the wrong code. */
 static const char* cmd_strings[];

 /* The overload is chosen by the static type of the argument. A plain int does not convert to an
    enum, so a raw number must be cast to the right enum first, and that cast decides which table
    is read. The argument must be a named code: a value-initialised variable holds 0, which would
    lead to index -1. */
 static const char* toString(cmd_code code){
  /* The stored pointer is returned as it is, with no copy made. For cmd_rem, code 1, the index is
     0; for cmd_method, code 158, it is 157. */
  return cmd_strings[(int)code-1];
 }

 /* Uses 1 to 10 without a hole. The member listed first, groupOps_add, is 6, while groupOps_clear
    holds 1, so a position in this list must not be taken for a code. */
 enum groupOps_code{
  groupOps_add=6,
  groupOps_addInstance=7,
  groupOps_attachSet=5,
  groupOps_clear=1,
  groupOps_remove=3,
  groupOps_removeAll=8,
  groupOps_removeUnused=10,
  groupOps_select=2,
  groupOps_selectInstance=4,
  groupOps_updateMaterials=9
 };

 /* As in the other tables, the characters are const but the pointers to them are not, so an entry
    could be reassigned and the new text would then be seen by the whole program. */
 static const char* groupOps_strings[];

 static const char* toString(groupOps_code code){
  return groupOps_strings[(int)code-1];
 }

 /* Runs from 1 to 4 without holes: the plain group and instance forms take 1 and 2, and the two
    attach forms take 3 and 4. */
 enum groupLinkTypes_code{
  groupLinkTypes_attachGroup=3,
  groupLinkTypes_attachInstance=4,
  groupLinkTypes_group=1,
  groupLinkTypes_instance=2
 };

 static const char* groupLinkTypes_strings[];

 static const char* toString(groupLinkTypes_code code){
  /* groupLinkTypes_attachInstance is 4 and reads index 3, the last entry this enum can reach. */
  return groupLinkTypes_strings[(int)code-1];
 }

 /* With 2 as the highest member and no fixed underlying type, this enum can represent 0 to 3. A
    cast can therefore produce 0 or 3 without complaint, though neither is a member or has a slot
    that toString may count on. */
 enum renderModes_code{
  renderModes_mlt=2,
  renderModes_raytrace=1
 };

 static const char* renderModes_strings[];

 static const char* toString(renderModes_code code){
  return renderModes_strings[(int)code-1];
 }

 /* Covers 1 to 10 with no hole. "None" is an ordinary member with code 1, not 0, so testing a
    variable of this type for zero does not test for aaMode_none. */
 enum aaMode_code{
  aaMode_none=1,
  aaMode_qmcAdaptive=3,
  aaMode_rotUniform=8,
  aaMode_totalMbRandom=10,
  aaMode_totalQmc=6,
  aaMode_totalQmcAdaptive=5,
  aaMode_totalRandom=7,
  aaMode_totalRotUniform=9,
  aaMode_totalUniform=4,
  aaMode_uniform=2
 };

 static const char* aaMode_strings[];

 static const char* toString(aaMode_code code){
  return aaMode_strings[(int)code-1];
 }

 /* An enum without members is legal and behaves as if it had one member of value 0. The type still
    exists so that the toString and operator+ overloads for it can be declared like the others. */
 enum aaModeOld_code{
 };

 static const char* aaModeOld_strings[];

 /* The parameter has no name because it isn't used: there is no member to look up, so the result
    is null whatever is passed. This is the one overload here that returns null by design, so its
    result must be checked before it is printed or measured. */
 static const char* toString(aaModeOld_code){
  return nullptr;
 }

 /* Defines 1, 2, 4 and 6 only. Codes 3 and 5 have no name, yet the table still needs their slots
    so that autoPhoton_gScalePrecached, code 6, finds its text at index 5. */
 enum autoPhoton_code{
  autoPhoton_caustics=2,
  autoPhoton_global=1,
  autoPhoton_gScaleCaustics=4,
  autoPhoton_gScalePrecached=6
 };

 static const char* autoPhoton_strings[];

 static const char* toString(autoPhoton_code code){
  return autoPhoton_strings[(int)code-1];
 }

 /* The eight members are spread up to 12, with 4, 7, 8 and 11 left out. Counting members would
    size the table wrongly: background_directionsMap needs index 11, so at least twelve entries are
    required. */
 enum background_code{
  background_color=1,
  background_directionsMap=12,
  background_fishEyeMap=6,
  background_phySky=9,
  background_phySkyEnv=10,
  background_shader=3,
  background_sky=2,
  background_sphereMap=5
 };

 static const char* background_strings[];

 static const char* toString(background_code code){
  return background_strings[(int)code-1];
 }

 /* Fills 1 to 12 completely. Similar endings in bitmapOp_code carry other numbers: load is 1 here
    and 8 there, copy is 8 here and 2 there, copyView is 11 here and 7 there. The two types can't
    be swapped by casting. */
 enum bitmaps_code{
  bitmaps_alphaMap=9,
  bitmaps_bitPlane=12,
  bitmaps_bumpMap=10,
  bitmaps_charGray=2,
  bitmaps_charRgba=3,
  bitmaps_compress=7,
  bitmaps_copy=8,
  bitmaps_copyView=11,
  bitmaps_floatGray=4,
  bitmaps_floatRgb=5,
  bitmaps_floatRgba=6,
  bitmaps_load=1
 };

 static const char* bitmaps_strings[];

 static const char* toString(bitmaps_code code){
  return bitmaps_strings[(int)code-1];
 }

 /* Eighteen members reach up to 34. Above 9 the named codes are the odd ones from 11 to 23,
    followed by 33 and 34, so 10, the even codes from 12 to 22 and the whole run from 24 to 32 are
    unnamed. */
 enum outputChannels_code{
  outputChannels_alph=2,
  outputChannels_caus=9,
  outputChannels_dire=5,
  outputChannels_indi=7,
  outputChannels_lumi=15,
  outputChannels_norm=23,
  outputChannels_obid=21,
  outputChannels_othr=17,
  outputChannels_posi=8,
  outputChannels_preview=34,
  outputChannels_refl=11,
  outputChannels_refr=13,
  outputChannels_rgb=1,
  outputChannels_rgba=33,
  outputChannels_sfid=19,
  outputChannels_shdn=6,
  outputChannels_txtr=3,
  outputChannels_zbuf=4
 };

 /* Must hold at least 34 entries, since outputChannels_preview reads index 33, even though the
    enum names far fewer channels. */
 static const char* outputChannels_strings[];

 static const char* toString(outputChannels_code code){
  return outputChannels_strings[(int)code-1];
 }

 /* Code 6 is missing between blend_fromShader at 5 and blend_default at 7. Neither "none" nor
    "default" is the lowest value: none is 3, default is 7 and the first code belongs to
    blend_total. */
 enum blend_code{
  blend_default=7,
  blend_fromShader=5,
  blend_none=3,
  blend_partial=2,
  blend_superficial=4,
  blend_total=1
 };

 static const char* blend_strings[];

 static const char* toString(blend_code code){
  return blend_strings[(int)code-1];
 }

 /* All codes from 1 to 14 are in use, so a new camera member would have to take 15 or higher to
    leave existing numbers alone. */
 enum camera_code{
  camera_castMaps=10,
  camera_fishEye=6,
  camera_lens1=3,
  camera_lens2=4,
  camera_mesh=5,
  camera_move=11,
  camera_parallel=7,
  camera_parallelExt=9,
  camera_perspective=1,
  camera_picture=14,
  camera_rotate=12,
  camera_shift=13,
  camera_sphere=2,
  camera_stereo=8
 };

 static const char* camera_strings[];

 static const char* toString(camera_code code){
  /* camera_picture, code 14, gives index 13, while camera_perspective, code 1, gives index 0. */
  return camera_strings[(int)code-1];
 }

 /* No member stands for "off": the four codes 1 to 4 each name a kind of dithering, and 0 is
    outside the set that toString accepts. */
 enum dither_code{
  dither_floydSteinberg=3,
  dither_qRandom=4,
  dither_random=2,
  dither_simple=1
 };

 static const char* dither_strings[];

 static const char* toString(dither_code code){
  return dither_strings[(int)code-1];
 }

 /* Shares endings with background_code but not numbers. The shader form is 1 here and 3 there, and
    phySky is 3 here and 9 there, so one can't stand in for the other. */
 enum environment_code{
  environment_colorFade=2,
  environment_phySky=3,
  environment_shader=1
 };

 static const char* environment_strings[];

 static const char* toString(environment_code code){
  return environment_strings[(int)code-1];
 }

 /* Has just codes 1 and 2, listed in reverse because addFiber sorts before bBoxSize. */
 enum fiberpackParams_code{
  fiberpackParams_addFiber=2,
  fiberpackParams_bBoxSize=1
 };

 static const char* fiberpackParams_strings[];

 static const char* toString(fiberpackParams_code code){
  return fiberpackParams_strings[(int)code-1];
 }

 /* Reaches 13 with only code 6 unnamed. infos_all is not a mask or a sum of the others; it is
    simply code 10, so codes from this enum can't be combined with a bitwise or. */
 enum infos_code{
  infos_all=10,
  infos_anim=13,
  infos_bitmaps=2,
  infos_bitmapsExt=4,
  infos_fg=8,
  infos_fiberPacks=12,
  infos_pm=7,
  infos_scene=1,
  infos_shared=9,
  infos_symbols=3,
  infos_vertexMaps=5,
  infos_views=11
 };

 static const char* infos_strings[];

 static const char* toString(infos_code code){
  return infos_strings[(int)code-1];
 }

 /* Goes up to 50 and leaves out 19, 20, 26, 31 and 32. These are keys rather than flags:
    settings_recurse is 3, which equals settings_bitmapPixelCompression or-ed with
    settings_energetic (1 | 2), so combining keys bitwise would name a different setting. */
 enum settings_code{
  settings_aRecurse=7,
  settings_aWeight=12,
  settings_bitmapPixelCompression=1,
  settings_buffersMask=39,
  settings_debug=44,
  settings_debugExecute=50,
  settings_debugTestValue=45,
  settings_dither=38,
  settings_ditherAmplitude=40,
  settings_edgeDetector=36,
  settings_edgeDetectorGlobals=41,
  settings_edgeDetectorSlot=42,
  settings_energetic=2,
  settings_failBitmap=15,
  settings_imageSampler=35,
  settings_imageSamplerMultiPass=13,
  settings_instanceOctreeWeight=17,
  settings_instanceRecurse=27,
  settings_lightRaysShadowCheck=25,
  settings_logFile=43,
  settings_maxRayColor=4,
  settings_mipMap=47,
  settings_miscBufOrder=22,
  settings_outputFormat=30,
  settings_outputTo=28,
  settings_outsideSize=6,
  settings_pixelBufOrder=21,
  settings_pixelFilter=46,
  settings_pixelOrder=29,
  settings_previewSize=49,
  settings_rayDiff=10,
  settings_recurse=3,
  settings_renderInfo=33,
  settings_renderInfoSize=34,
  settings_renderMode=5,
  settings_semaphoreFileTryDelete=24,
  settings_splitScreen=37,
  settings_sssErr=9,
  settings_sssOct=8,
  settings_subframeRecomputeFlags=14,
  settings_threadMinSplit=23,
  settings_toneMapping=48,
  settings_underSample=11,
  settings_undersamplePrerender=18,
  settings_vrPrerender=16
 };

 /* Needs 50 entries, five more than there are members, because the unnamed codes still take up
    positions. Dropping the slot for code 19, for instance, would make code 21 return the text of
    code 22. */
 static const char* settings_strings[];

 static const char* toString(settings_code code){
  /* settings_debugExecute, code 50, resolves to index 49, and settings_pixelBufOrder, code 21, to
     index 20. */
  return settings_strings[(int)code-1];
 }

 /* Occupies 1 to 14 in full. The three per-axis scale codes sit together at 3, 4 and 5, with the
    general scale following at 6, although the listing by name puts the general one first. */
 enum instanceTransformer_code{
  instanceTransformer_copyAxes=7,
  instanceTransformer_copyRevAxes=11,
  instanceTransformer_localAxes=9,
  instanceTransformer_normalFixedRotate=13,
  instanceTransformer_normalRandomRotate=12,
  instanceTransformer_normalRotate=8,
  instanceTransformer_patternAxes=14,
  instanceTransformer_randomSeed=1,
  instanceTransformer_randRotate=2,
  instanceTransformer_randScale=6,
  instanceTransformer_randScaleX=3,
  instanceTransformer_randScaleY=4,
  instanceTransformer_randScaleZ=5,
  instanceTransformer_worldAxes=10
 };

 static const char* instanceTransformer_strings[];

 static const char* toString(instanceTransformer_code code){
  return instanceTransformer_strings[(int)code-1];
 }

 /* Uses 1 to 11 without a hole, so the table needs eleven entries. Code 1 is the copy operation,
    which is a different thing from the copy codes of the bitmap enums. */
 enum fileCommands_code{
  fileCommands_appendString=2,
  fileCommands_cat=3,
  fileCommands_copy=1,
  fileCommands_hexCat=4,
  fileCommands_list=11,
  fileCommands_openUrl=10,
  fileCommands_pathAdd=9,
  fileCommands_pathRemove=6,
  fileCommands_pathShow=8,
  fileCommands_pathSkipCurrentDir=7,
  fileCommands_pathSlashCut=5
 };

 static const char* fileCommands_strings[];

 static const char* toString(fileCommands_code code){
  return fileCommands_strings[(int)code-1];
 }

 /* Only the even codes 2, 4 and 6 are named. A loop that walks this enum by adding one would pass
    through 1, 3 and 5, which are not members. */
 enum toneMapSet_code{
  toneMapSet_edge=4,
  toneMapSet_ray=2,
  toneMapSet_z=6
 };

 /* Three members, but six entries are required: the lookups land on indexes 1, 3 and 5, and the
    slots between them must be kept. */
 static const char* toneMapSet_strings[];

 static const char* toString(toneMapSet_code code){
  return toneMapSet_strings[(int)code-1];
 }

 /* Fills 1 to 48 with no hole. The variants of one light are not at a fixed distance from each
    other: point is 1 and its textured form 8, while spot is 5 and its textured form 26. A variant
    therefore has to be chosen by name, not by adding an offset. */
 enum light_code{
  light_adaptive=20,
  light_adaptiveSpot=21,
  light_ambient=40,
  light_ambientTextured=41,
  light_background=38,
  light_dirPoint=14,
  light_dirPointTextured=31,
  light_distantSphere=37,
  light_fade=16,
  light_fadeDirPoint=18,
  light_fadeDirPointTextured=34,
  light_fadePoint=15,
  light_fadePointTextured=32,
  light_fakePhotonEmitter=4,
  light_far=48,
  light_group=6,
  light_groupImportance=36,
  light_ies=35,
  light_line=19,
  light_linear=17,
  light_lineTextured=33,
  light_parallel=9,
  light_parallelTextured=27,
  light_photonMultiplier=42,
  light_phySky=39,
  light_phySun=22,
  light_point=1,
  light_pointTextured=8,
  light_rangeLimiter=3,
  light_rectangle=10,
  light_rectangleDS=43,
  light_rectangleSpot=11,
  light_rectangleSpotDS=44,
  light_rectangleSpotTextured=29,
  light_rectangleSpotTexturedDS=46,
  light_rectangleTextured=28,
  light_rectangleTexturedDS=45,
  light_shadowCache=24,
  light_shadowMapPoint=12,
  light_shadowMapPointTextured=30,
  light_shape=2,
  light_shapeSurfaced=47,
  light_shapeTextured=13,
  light_sphere=23,
  light_sphereTextured=25,
  light_spot=5,
  light_spotTextured=26,
  light_symbol=7
 };

 static const char* light_strings[];

 static const char* toString(light_code code){
  /* light_far, code 48, reads index 47, which is the highest this enum asks for. */
  return light_strings[(int)code-1];
 }

 /* Contains 1 for the shadow and 2 for the lobe weighting operation; these are separate from
    light_code, where the same numbers name the point and the shape light. */
 enum lightOps_code{
  lightOps_lobeWeighting=2,
  lightOps_shadow=1
 };

 static const char* lightOps_strings[];

 static const char* toString(lightOps_code code){
  return lightOps_strings[(int)code-1];
 }

 /* Ranges up to 35, skipping 2, 12, 13, 14, 31 and 32. Related attributes may be far apart: the
    blur codes 21 to 23 are neighbours, but reflectionBlur is 19 and reflectionFilter is 35. */
 enum materialAttrib_code{
  materialAttrib_ambientOcclusionColor=30,
  materialAttrib_ambientOcclusionDistance=33,
  materialAttrib_backSideFlags=29,
  materialAttrib_blurMaxRays=22,
  materialAttrib_blurRays=21,
  materialAttrib_blurTolerance=23,
  materialAttrib_bumpDepth=8,
  materialAttrib_color=11,
  materialAttrib_diffuse=1,
  materialAttrib_diffuseModel=17,
  materialAttrib_diffuseRoughness=6,
  materialAttrib_edgeDetectSlot=16,
  materialAttrib_flags=24,
  materialAttrib_forceColor=9,
  materialAttrib_fresnel=4,
  materialAttrib_glossiness=26,
  materialAttrib_ior=7,
  materialAttrib_light=3,
  materialAttrib_lightGroup=10,
  materialAttrib_reflection=18,
  materialAttrib_reflectionBlur=19,
  materialAttrib_reflectionBlurLights=27,
  materialAttrib_reflectionFilter=35,
  materialAttrib_refractionBlur=20,
  materialAttrib_specularity=25,
  materialAttrib_texture=34,
  materialAttrib_translucency=5,
  materialAttrib_transparency=15,
  materialAttrib_transparencyAffects=28
 };

 static const char* materialAttrib_strings[];

 static const char* toString(materialAttrib_code code){
  return materialAttrib_strings[(int)code-1];
 }

 /* Fills 1 to 9 and numbers the channels in its own way. Diffuse is 2 here but 1 in
    materialAttrib_code, and transparency is 4 here but 15 there, so going from one to the other
    takes an explicit mapping. */
 enum materialTexture_code{
  materialTexture_bump=8,
  materialTexture_color=1,
  materialTexture_diffuse=2,
  materialTexture_light=5,
  materialTexture_normal=9,
  materialTexture_reflection=6,
  materialTexture_specularity=7,
  materialTexture_translucency=3,
  materialTexture_transparency=4
 };

 static const char* materialTexture_strings[];

 static const char* toString(materialTexture_code code){
  return materialTexture_strings[(int)code-1];
 }

 /* Covers 1 to 4. Rect, sphere and tube are 1, 2 and 3 here, whereas metatextureMapping_code gives
    them 3, 4 and 5, so a number from one enum means another projection in the other. */
 enum mapping_code{
  mapping_rect=1,
  mapping_sphere=2,
  mapping_triangleUvMap=4,
  mapping_tube=3
 };

 static const char* mapping_strings[];

 static const char* toString(mapping_code code){
  return mapping_strings[(int)code-1];
 }

 /* Reaches 17 with 3 and 6 unnamed. Displacement codes run from 7 to 11, but meshTag_displaceMap
    stands apart at 15, so a test for that range does not catch all members with "displace" in
    their name. */
 enum meshTag_code{
  meshTag_clipMap=12,
  meshTag_directClipMap=16,
  meshTag_displaceDepth=7,
  meshTag_displaceDepthPointUv=10,
  meshTag_displaceDepthPolyUv=11,
  meshTag_displaceMap=15,
  meshTag_displacePointUv=8,
  meshTag_displacePolyUv=9,
  meshTag_flags=5,
  meshTag_material=1,
  meshTag_name=17,
  meshTag_normalPointMap=13,
  meshTag_normalPolyMap=14,
  meshTag_shader=2,
  meshTag_smoothing=4
 };

 static const char* meshTag_strings[];

 static const char* toString(meshTag_code code){
  return meshTag_strings[(int)code-1];
 }

 /* Has codes 1 to 3; meshExport_grabVertexMap comes first in both name and number, while json and
    videoScape are listed the other way round from their codes. */
 enum meshExport_code{
  meshExport_grabVertexMap=1,
  meshExport_json=3,
  meshExport_videoScape=2
 };

 static const char* meshExport_strings[];

 static const char* toString(meshExport_code code){
  return meshExport_strings[(int)code-1];
 }

 /* Uses 1 to 20 completely. The two normal flips are far from each other, 6 for the geometric one
    and 20 for the shading one, and the plain flip is 19. */
 enum meshOperations_code{
  meshOperations_addPolyTagName=17,
  meshOperations_align=3,
  meshOperations_autoGroup=5,
  meshOperations_export=1,
  meshOperations_findQuads=18,
  meshOperations_flip=19,
  meshOperations_geometricNormalFlip=6,
  meshOperations_metaShare=12,
  meshOperations_pointMeta=10,
  meshOperations_pointNormals=13,
  meshOperations_points=9,
  meshOperations_polyMeta=11,
  meshOperations_polyNormals=14,
  meshOperations_removeDuplicates=2,
  meshOperations_removeUnusedTags=4,
  meshOperations_saveScript=8,
  meshOperations_setUvIndexShift=7,
  meshOperations_shadingNormalFlip=20,
  meshOperations_tag=16,
  meshOperations_tagsMap=15
 };

 static const char* meshOperations_strings[];

 static const char* toString(meshOperations_code code){
  return meshOperations_strings[(int)code-1];
 }

 /* Three codes, 1 to 3, in which plain sampling is 2 and grid sampling is 3, although the list
    shows them in the opposite order. */
 enum meshVertexmapGrab_code{
  meshVertexmapGrab_discretizePoints=1,
  meshVertexmapGrab_gridSamplePoints=3,
  meshVertexmapGrab_samplePoints=2
 };

 static const char* meshVertexmapGrab_strings[];

 static const char* toString(meshVertexmapGrab_code code){
  return meshVertexmapGrab_strings[(int)code-1];
 }

 /* Fills 1 to 9, so the table has no slot for an unnamed code and needs exactly one entry per
    member. */
 enum metatextureAttrib_code{
  metatextureAttrib_bitmap=5,
  metatextureAttrib_bitmapFilename=9,
  metatextureAttrib_color=8,
  metatextureAttrib_colorVmap=7,
  metatextureAttrib_inputTone=3,
  metatextureAttrib_lod=2,
  metatextureAttrib_mapping=1,
  metatextureAttrib_worldCoords=6,
  metatextureAttrib_wraping=4
 };

 static const char* metatextureAttrib_strings[];

 static const char* toString(metatextureAttrib_code code){
  return metatextureAttrib_strings[(int)code-1];
 }

 /* Runs from 1 to 10. The direction variants don't follow one rule: sphere is 4 and its direction
    form 6, with tube between them at 5, while projection and fishEye have theirs directly after,
    at 8 and 10. */
 enum metatextureMapping_code{
  metatextureMapping_external=1,
  metatextureMapping_fishEye=9,
  metatextureMapping_fishEyeDirection=10,
  metatextureMapping_projection=7,
  metatextureMapping_projectionDirection=8,
  metatextureMapping_rect=3,
  metatextureMapping_sphere=4,
  metatextureMapping_sphereDirection=6,
  metatextureMapping_tube=5,
  metatextureMapping_uv=2
 };

 static const char* metatextureMapping_strings[];

 static const char* toString(metatextureMapping_code code){
  return metatextureMapping_strings[(int)code-1];
 }

 /* Skips 6, so jpg is 7 and tif is 8. Seven formats are named, but the table needs eight entries. */
 enum outputFormats_code{
  outputFormats_bmp=1,
  outputFormats_exr=5,
  outputFormats_hdr=4,
  outputFormats_jpg=7,
  outputFormats_png=2,
  outputFormats_tga=3,
  outputFormats_tif=8
 };

 static const char* outputFormats_strings[];

 static const char* toString(outputFormats_code code){
  /* outputFormats_tif, code 8, reads index 7. Without a slot for code 6, jpg would return the text
     of tif and tif would read past the end. */
  return outputFormats_strings[(int)code-1];
 }

 /* Names only 3 and 5. The table therefore begins with two positions that no member refers to, and
    a third lies between the two members. */
 enum objectSet_code{
  objectSet_function=3,
  objectSet_mesh=5
 };

 static const char* objectSet_strings[];

 static const char* toString(objectSet_code code){
  return objectSet_strings[(int)code-1];
 }

 /* Fills 1 to 5. The three physky members don't follow their suffixes: the plain one is 1, physky2
    is 2 and physky0 is 5. */
 enum miscSharedObjects_code{
  miscSharedObjects_ies=4,
  miscSharedObjects_physky=1,
  miscSharedObjects_physky0=5,
  miscSharedObjects_physky2=2,
  miscSharedObjects_water=3
 };

 static const char* miscSharedObjects_strings[];

 static const char* toString(miscSharedObjects_code code){
  return miscSharedObjects_strings[(int)code-1];
 }

 /* Has codes 1 to 4, three of them for water and one for flags. The spelling of the type name is
    repeated in the table, in toString and in the operator+ declaration, so renaming it means
    changing all of them together with the callers. */
 enum miscSharedObjectOpetarions_code{
  miscSharedObjectOpetarions_flags=4,
  miscSharedObjectOpetarions_waterDisturb=3,
  miscSharedObjectOpetarions_waterIterate=1,
  miscSharedObjectOpetarions_waterSetBounds=2
 };

 static const char* miscSharedObjectOpetarions_strings[];

 static const char* toString(miscSharedObjectOpetarions_code code){
  return miscSharedObjectOpetarions_strings[(int)code-1];
 }

 /* Uses 1 to 8 with no hole, and has no member for "no filter". */
 enum pixelFilter_code{
  pixelFilter_box=1,
  pixelFilter_catmull=6,
  pixelFilter_cone=2,
  pixelFilter_cubic=7,
  pixelFilter_lanczos=3,
  pixelFilter_mitchell=4,
  pixelFilter_quadric=8,
  pixelFilter_spline=5
 };

 static const char* pixelFilter_strings[];

 static const char* toString(pixelFilter_code code){
  return pixelFilter_strings[(int)code-1];
 }

 /* Goes up to 23 without 7 and 17. The number does not give an order of processing: gamma is 11
    and filter is 1 just as identifiers. */
 enum postProcessor_code{
  postProcessor_add=3,
  postProcessor_autoExp=9,
  postProcessor_bitmapOverlay=15,
  postProcessor_ca=16,
  postProcessor_desaturate=12,
  postProcessor_dof=4,
  postProcessor_erode=6,
  postProcessor_erodeAlpha=22,
  postProcessor_filter=1,
  postProcessor_gamma=11,
  postProcessor_gBlur=8,
  postProcessor_glow=5,
  postProcessor_histogramFix=13,
  postProcessor_mult=10,
  postProcessor_saveImage=19,
  postProcessor_saveNormal=18,
  postProcessor_saveZ=14,
  postProcessor_setDirectionsMapFormat=23,
  postProcessor_shader=2,
  postProcessor_stereogram=20,
  postProcessor_trimAlpha=21
 };

 static const char* postProcessor_strings[];

 static const char* toString(postProcessor_code code){
  /* postProcessor_setDirectionsMapFormat, code 23, reads index 22, so the table needs 23 entries
     for 21 members. */
  return postProcessor_strings[(int)code-1];
 }

 /* Covers 1 to 8 fully; scanLine and scanRow are the first two codes although they appear near the
    end of the list. */
 enum pixelServer_code{
  pixelServer_flood=8,
  pixelServer_frost=6,
  pixelServer_progressive=3,
  pixelServer_random=4,
  pixelServer_ripples=7,
  pixelServer_scanLine=1,
  pixelServer_scanRow=2,
  pixelServer_worm=5
 };

 static const char* pixelServer_strings[];

 static const char* toString(pixelServer_code code){
  return pixelServer_strings[(int)code-1];
 }

 /* The sparsest of the long enums, reaching 102 with unnamed codes such as 6, 9, 11 to 15, 19 and
    20. Take a new code above the highest one, or check the whole list first, because the order by
    name makes a number already in use easy to overlook, and C++ accepts two members with the same
    value without a warning being required. */
 enum surface_code{
  surface_ambientOcclusion=90,
  surface_black=22,
  surface_blur2=39,
  surface_btHybrid=99,
  surface_bump=7,
  surface_cell=71,
  surface_color=43,
  surface_cosColor=47,
  surface_cShaded=55,
  surface_default=4,
  surface_diffuse=1,
  surface_dispGlass2=45,
  surface_dist=82,
  surface_dist2=67,
  surface_dist3=68,
  surface_dReflect=46,
  surface_dSide=41,
  surface_energetic=10,
  surface_envMap=37,
  surface_fHybrid=75,
  surface_filter=40,
  surface_filterMetalic=29,
  surface_fresnel=66,
  surface_fromShader=5,
  surface_gisst=73,
  surface_glass2=27,
  surface_glassTransparent2=25,
  surface_glassTransparentText2=87,
  surface_gStat=60,
  surface_hybrid=18,
  surface_hybridRgb=23,
  surface_ids=88,
  surface_light=63,
  surface_metalic=2,
  surface_mltHybrid=98,
  surface_noCC=81,
  surface_normal=100,
  surface_nrgShaded=61,
  surface_nrgTest=8,
  surface_occlusionMap=89,
  surface_pmBaked=95,
  surface_pmbcShaded=97,
  surface_pmbShaded=96,
  surface_pmcmcShaded=86,
  surface_pmcShaded=52,
  surface_pmDirect=83,
  surface_pmLight=65,
  surface_pmmcShaded=85,
  surface_pmPrecached=54,
  surface_pmShaded=59,
  surface_pmUnfiltered=64,
  surface_qStat=48,
  surface_qStatD=50,
  surface_qStatDReflect=51,
  surface_qStatReflect=49,
  surface_reflect=21,
  surface_reflectMap=36,
  surface_shaded=3,
  surface_shadeMap=35,
  surface_shSdEnergetic=16,
  surface_shSdSmoothEnergetic=17,
  surface_sss=72,
  surface_sst=74,
  surface_stat=42,
  surface_statd=38,
  surface_statReflect=44,
  surface_sTransparent=28,
  surface_transparent=24,
  surface_uvColors=102,
  surface_wireNormal=101,
  surface_zeroTransparent2=79
 };

 /* Requires 102 entries, as surface_uvColors reads index 101. The unnamed positions must be filled
    with something, since their text could be fetched by a cast integer. */
 static const char* surface_strings[];

 static const char* toString(surface_code code){
  return surface_strings[(int)code-1];
 }

 /* Reaches 35, leaving out 16 and 21. The Ss forms are not at a constant distance from their base:
    triangle is 4 and triangleSs 25, but dTriangle is 32 and dTriangleSs 33. */
 enum shape_code{
  shape_and2=13,
  shape_circle=10,
  shape_clipMap=3,
  shape_cone=8,
  shape_dIntTriangle=34,
  shape_dIntTriangleSs=35,
  shape_distanceField=30,
  shape_dQuad=22,
  shape_dTriangle=32,
  shape_dTriangleSs=33,
  shape_elipCone=18,
  shape_elipParaboloid=19,
  shape_elipTube=17,
  shape_ellipsoid=12,
  shape_fibers=20,
  shape_intTriangle=24,
  shape_intTriangleSs=27,
  shape_isoSurface=29,
  shape_mandelBulb=28,
  shape_or2=14,
  shape_paraboloid=9,
  shape_polygon=6,
  shape_qJulia=31,
  shape_rectangle=11,
  shape_sphere=2,
  shape_sub2=15,
  shape_testShape=23,
  shape_triangle=4,
  shape_triangleSs=25,
  shape_tube=7,
  shape_uvTriangle=5,
  shape_uvTriangleSs=26,
  shape_wall=1
 };

 static const char* shape_strings[];

 static const char* toString(shape_code code){
  return shape_strings[(int)code-1];
 }

 /* Fills 1 to 5. Here "none" is the highest code, 5, so neither zero nor the first member means
    that there is no splitting. */
 enum screenSplit_code{
  screenSplit_auto=1,
  screenSplit_betterAuto=4,
  screenSplit_none=5,
  screenSplit_parts=2,
  screenSplit_size=3
 };

 static const char* screenSplit_strings[];

 static const char* toString(screenSplit_code code){
  return screenSplit_strings[(int)code-1];
 }

 /* Extends to 13 and skips 8 and 9. The gamma forms are 2, 4, 12 and 13, so they have to be tested
    one by one and not as a range. */
 enum toneMapper_code{
  toneMapper_desaturate=10,
  toneMapper_exponential=3,
  toneMapper_gamma=2,
  toneMapper_gammaAlpha=12,
  toneMapper_limitDr=6,
  toneMapper_linear=1,
  toneMapper_reverse=11,
  toneMapper_vExponential=5,
  toneMapper_vGamma=4,
  toneMapper_vGammaAlpha=13,
  toneMapper_vLimitDr=7
 };

 static const char* toneMapper_strings[];

 static const char* toString(toneMapper_code code){
  return toneMapper_strings[(int)code-1];
 }

 /* The only enum here whose name begins with a capital, so its table and its members carry the
    capital too. Names are case-sensitive: texture_bitmap would not compile. */
 enum Texture_code{
  Texture_bitmap=2,
  Texture_color=1,
  Texture_fromShader=6,
  Texture_lodBitmap=4,
  Texture_toneMap=5,
  Texture_wire=3
 };

 static const char* Texture_strings[];

 static const char* toString(Texture_code code){
  return Texture_strings[(int)code-1];
 }

 /* Numbered apart from toneMapper_code. Linear is 1 in both, but 2 is inverse here and gamma
    there, so the shared first code doesn't make the types interchangeable. */
 enum ztoneMapper_code{
  ztoneMapper_inverse=2,
  ztoneMapper_linear=1,
  ztoneMapper_log=3
 };

 static const char* ztoneMapper_strings[];

 static const char* toString(ztoneMapper_code code){
  return ztoneMapper_strings[(int)code-1];
 }

 /* Assigns 1 to 7. The numbers differ from the commands with the same endings: datatype_double is
    3 and cmd_double is 9, datatype_string is 6 and cmd_string is 112. */
 enum datatype_code{
  datatype_axes=5,
  datatype_double=3,
  datatype_reference=7,
  datatype_string=6,
  datatype_var=2,
  datatype_variable=1,
  datatype_vector=4
 };

 static const char* datatype_strings[];

 static const char* toString(datatype_code code){
  return datatype_strings[(int)code-1];
 }

 /* Has the three codes 1 to 3, which are distinct identifiers and not bits: 3 is the light
    attribute, not clipMap and timeShift together. */
 enum instanceAddAttribs_code{
  instanceAddAttribs_clipMap=1,
  instanceAddAttribs_light=3,
  instanceAddAttribs_timeShift=2
 };

 static const char* instanceAddAttribs_strings[];

 static const char* toString(instanceAddAttribs_code code){
  return instanceAddAttribs_strings[(int)code-1];
 }

 /* Fills 1 to 7. rayCast_init has the highest code, so the numbers say nothing about which
    operation comes first. */
 enum rayCast_code{
  rayCast_camera=1,
  rayCast_cameraHit=6,
  rayCast_cameraZ=3,
  rayCast_hitToNormalQuick=5,
  rayCast_init=7,
  rayCast_z=2,
  rayCast_zToHit=4
 };

 static const char* rayCast_strings[];

 static const char* toString(rayCast_code code){
  return rayCast_strings[(int)code-1];
 }

 /* Uses 1 to 18 completely. previewCmds_none is 7 in the middle of the range, which makes a
    cleared variable, holding 0, different from "none" and unfit for toString. */
 enum previewCmds_code{
  previewCmds_flayer=13,
  previewCmds_iterativeWaitLevel=14,
  previewCmds_none=7,
  previewCmds_on=15,
  previewCmds_pause=4,
  previewCmds_pauseSignal=18,
  previewCmds_rasterize=9,
  previewCmds_raycast=16,
  previewCmds_raytrace=8,
  previewCmds_render=11,
  previewCmds_restart=12,
  previewCmds_setAnimMode=17,
  previewCmds_setAutoRestart=3,
  previewCmds_setDelay=6,
  previewCmds_setWeight=10,
  previewCmds_start=1,
  previewCmds_stop=2,
  previewCmds_waitLevel=5
 };

 static const char* previewCmds_strings[];

 static const char* toString(previewCmds_code code){
  return previewCmds_strings[(int)code-1];
 }

 /* Covers 1 to 7, with limits at 1 and build at 2 in spite of build leading the list. */
 enum octreeCmds_code{
  octreeCmds_build=2,
  octreeCmds_explorer=5,
  octreeCmds_flags=6,
  octreeCmds_invalidate=7,
  octreeCmds_limits=1,
  octreeCmds_show=4,
  octreeCmds_stats=3
 };

 static const char* octreeCmds_strings[];

 static const char* toString(octreeCmds_code code){
  return octreeCmds_strings[(int)code-1];
 }

 /* With a single member of value 1, the only index that toString may produce is 0. */
 enum shapeSelectionOps_code{
  shapeSelectionOps_add=1
 };

 static const char* shapeSelectionOps_strings[];

 static const char* toString(shapeSelectionOps_code code){
  return shapeSelectionOps_strings[(int)code-1];
 }

 /* Codes 1 and 2 name an id each, for a light and a shape selection, and 3 names a member of its
    own rather than the two combined. */
 enum portalOps_code{
  portalOps_lightId=1,
  portalOps_shapeSelectionId=2,
  portalOps_sShapeSelectionLight=3
 };

 static const char* portalOps_strings[];

 static const char* toString(portalOps_code code){
  return portalOps_strings[(int)code-1];
 }

 /* Global is 1 and caustics 2, the same pair of numbers as in autoPhoton_code, but that enum goes
    on to 4 and 6, for which this table has no entries. */
 enum portalTypes_code{
  portalTypes_caustics=2,
  portalTypes_global=1
 };

 static const char* portalTypes_strings[];

 static const char* toString(portalTypes_code code){
  return portalTypes_strings[(int)code-1];
 }

 /* The list calls come before the info calls by number: platforms 1, devices 2, platformInfo 3 and
    deviceInfo 4. */
 enum openClCmds_code{
  openClCmds_deviceInfo=4,
  openClCmds_devices=2,
  openClCmds_platformInfo=3,
  openClCmds_platforms=1
 };

 static const char* openClCmds_strings[];

 static const char* toString(openClCmds_code code){
  return openClCmds_strings[(int)code-1];
 }

 /* Fills 1 to 10. gpGpuCmds_addInternal is 7 and gpGpuCmds_useInternal is 10; they are close in
    name but are separate commands. */
 enum gpGpuCmds_code{
  gpGpuCmds_addDebug=8,
  gpGpuCmds_addInternal=7,
  gpGpuCmds_addOpenCl=6,
  gpGpuCmds_clear=3,
  gpGpuCmds_listAvailable=1,
  gpGpuCmds_listUsed=2,
  gpGpuCmds_oct=9,
  gpGpuCmds_remove=5,
  gpGpuCmds_useGpus=4,
  gpGpuCmds_useInternal=10
 };

 static const char* gpGpuCmds_strings[];

 static const char* toString(gpGpuCmds_code code){
  return gpGpuCmds_strings[(int)code-1];
 }

 /* Uses 1 to 5. The fromVertexMap and fromBitmap forms are 2 and 5, with import and fromAnimOb
    between them. */
 enum meshInitializers_code{
  meshInitializers_fromAnimOb=4,
  meshInitializers_fromBitmap=5,
  meshInitializers_fromVertexMap=2,
  meshInitializers_import=3,
  meshInitializers_triple=1
 };

 static const char* meshInitializers_strings[];

 static const char* toString(meshInitializers_code code){
  return meshInitializers_strings[(int)code-1];
 }

 /* fromMeshTag and fromMeshTagName are 1 and 2 here. shaderNodes_code has members with the same
    endings, but there the second one is 12. */
 enum materialInitializers_code{
  materialInitializers_fromMeshTag=1,
  materialInitializers_fromMeshTagName=2
 };

 static const char* materialInitializers_strings[];

 static const char* toString(materialInitializers_code code){
  return materialInitializers_strings[(int)code-1];
 }

 /* Occupies 1 to 17 without a hole, so seventeen table entries match the seventeen members. */
 enum shaderNodes_code{
  shaderNodes_background=4,
  shaderNodes_chain=7,
  shaderNodes_colorFilter=16,
  shaderNodes_dummy=8,
  shaderNodes_environment=6,
  shaderNodes_extractAlpha=5,
  shaderNodes_fromMeshTag=1,
  shaderNodes_fromMeshTagName=12,
  shaderNodes_giDesaturate=17,
  shaderNodes_lowLevel=14,
  shaderNodes_mix=10,
  shaderNodes_postProcess=11,
  shaderNodes_toneMap=9,
  shaderNodes_toneMapFilter=3,
  shaderNodes_twoSided=2,
  shaderNodes_visibilityFlags=15,
  shaderNodes_wire=13
 };

 static const char* shaderNodes_strings[];

 static const char* toString(shaderNodes_code code){
  return shaderNodes_strings[(int)code-1];
 }

 /* Setting a flag is 1 and clearing it is 2; since both are non-zero, the code must be compared
    with a member and not used as a true or false value. */
 enum surfaceOperations_code{
  surfaceOperations_clearFlag=2,
  surfaceOperations_setFlag=1
 };

 static const char* surfaceOperations_strings[];

 static const char* toString(surfaceOperations_code code){
  return surfaceOperations_strings[(int)code-1];
 }

 /* Fills 1 to 21. The raw load and save are 20 and 19, the reverse of the plain pair, where load
    is 8 and save is 9, so no shared offset leads from a plain form to its raw form. */
 enum bitmapOp_code{
  bitmapOp_blit=21,
  bitmapOp_circle=13,
  bitmapOp_clear=15,
  bitmapOp_copy=2,
  bitmapOp_copyView=7,
  bitmapOp_fill=14,
  bitmapOp_flush=16,
  bitmapOp_line=12,
  bitmapOp_load=8,
  bitmapOp_loadRaw=20,
  bitmapOp_plot=1,
  bitmapOp_process=10,
  bitmapOp_resize=11,
  bitmapOp_save=9,
  bitmapOp_saveRaw=19,
  bitmapOp_saveScript=18,
  bitmapOp_show=3,
  bitmapOp_showAlpha=5,
  bitmapOp_showDirections=6,
  bitmapOp_showHit=17,
  bitmapOp_showZ=4
 };

 static const char* bitmapOp_strings[];

 static const char* toString(bitmapOp_code code){
  /* bitmapOp_blit, first in the list, has code 21 and reads index 20; bitmapOp_plot, code 1, reads
     index 0. */
  return bitmapOp_strings[(int)code-1];
 }

 /* Uses its own small range of 1 to 4. Point is 1 as in light_code, but parallel is 2 here and 9
    there, and rectangle is 3 here and 10 there, so a value needs translating before it can serve
    as a light_code. */
 enum phySkyLights_code{
  phySkyLights_parallel=2,
  phySkyLights_point=1,
  phySkyLights_rectangle=3,
  phySkyLights_rectangleTextured=4
 };

 static const char* phySkyLights_strings[];

 static const char* toString(phySkyLights_code code){
  return phySkyLights_strings[(int)code-1];
 }

 enum net_code{
  net_ftp=2,
  net_server=1
 };

 static const char* net_strings[];

 static const char* toString(net_code code){
  return net_strings[(int)code-1];
 }

 /* Codes 1 to 3 follow the order options, test, mem. cmd_platform, 59, belongs to cmd_code and is
    not part of this set. */
 enum platform_code{
  platform_mem=3,
  platform_options=1,
  platform_test=2
 };

 static const char* platform_strings[];

 static const char* toString(platform_code code){
  return platform_strings[(int)code-1];
 }

 /* Extends to 22 with 9, 10 and 11 unnamed. Selecting and activating have several codes: select is
    1, setActive 19 and selectActive 20. */
 enum view_code{
  view_camAspect=5,
  view_camFilter=22,
  view_camSingleSide=4,
  view_close=3,
  view_flags=8,
  view_freeRenderedImage=12,
  view_offset=15,
  view_postProcess=17,
  view_rayDiff=16,
  view_remove=2,
  view_removeAll=13,
  view_render=21,
  view_save=7,
  view_select=1,
  view_selectActive=20,
  view_setActive=19,
  view_size=6,
  view_toneMapping=18,
  view_window=14
 };

 /* Needs 22 entries for 19 members. view_freeRenderedImage, code 12, must be found at index 11, so
    the three unnamed codes before it have to keep their places. */
 static const char* view_strings[];

 static const char* toString(view_code code){
  return view_strings[(int)code-1];
 }

 /* Reaches 32 with only 11 unnamed. Codes for one kind of map are scattered: the global build is
    6, its search 7, its multiplier 13 and its flags 30. */
 enum photonMap_code{
  photonMap_auto=22,
  photonMap_causticsBuild=1,
  photonMap_causticsFlags=31,
  photonMap_causticsMultiplier=17,
  photonMap_causticsRrValue=19,
  photonMap_causticsSearch=2,
  photonMap_globalBuild=6,
  photonMap_globalBuildLightMap=3,
  photonMap_globalBuildLightMapWithCaustics=28,
  photonMap_globalFlags=30,
  photonMap_globalMultiplier=13,
  photonMap_globalSearch=7,
  photonMap_kdBalance=25,
  photonMap_kdOptimize=26,
  photonMap_lmAnim=16,
  photonMap_lmImportance=15,
  photonMap_photonNormal=4,
  photonMap_precachedBlur=18,
  photonMap_precachedBuild=8,
  photonMap_precachedCorner=20,
  photonMap_precachedFlags=32,
  photonMap_precachedSearch=9,
  photonMap_precacheLimitdr=14,
  photonMap_receivedMinHitRatio=10,
  photonMap_removeUnused=5,
  photonMap_render=29,
  photonMap_reset=27,
  photonMap_showPreview=21,
  photonMap_smoothPrecacheScale=12,
  photonMap_stats=23,
  photonMap_timePrecached=24
 };

 static const char* photonMap_strings[];

 static const char* toString(photonMap_code code){
  return photonMap_strings[(int)code-1];
 }

 /* Covers 1 to 28 in full. The gradients family is numbered 6 for the plain name and 1, 2 and 3
    for the names ending in 2, 3 and 4, so the digit in the name is one more than the code. */
 enum finalGather_code{
  finalGather_gradients=6,
  finalGather_gradients2=1,
  finalGather_gradients3=2,
  finalGather_gradients4=3,
  finalGather_gradientsFlags=11,
  finalGather_gradientsNeighbour=7,
  finalGather_gradReload=4,
  finalGather_gradSidethreshold=5,
  finalGather_irradianceBlur=9,
  finalGather_irradianceBlurGamma=8,
  finalGather_irrMissingBlur=13,
  finalGather_load=28,
  finalGather_pixels=15,
  finalGather_pmCorner=18,
  finalGather_prerender=22,
  finalGather_presample=26,
  finalGather_rays=16,
  finalGather_raysNMultiplier=12,
  finalGather_raysPresampled=25,
  finalGather_render=24,
  finalGather_reset=23,
  finalGather_save=27,
  finalGather_scale=19,
  finalGather_scaleRelativeToGlobalPm=20,
  finalGather_scaleRelativeToPrecachedPm=21,
  finalGather_showCornerSamples=14,
  finalGather_showSamples=10,
  finalGather_timeGradients=17
 };

 static const char* finalGather_strings[];

 static const char* toString(finalGather_code code){
  return finalGather_strings[(int)code-1];
 }

 /* Leaves out 3, so lineQuality is 4 and presample is 5; the table needs five entries for four
    members. */
 enum lightOptions_code{
  lightOptions_lemQuality=2,
  lightOptions_lineQuality=4,
  lightOptions_presample=5,
  lightOptions_rectangleQuality=1
 };

 static const char* lightOptions_strings[];

 static const char* toString(lightOptions_code code){
  return lightOptions_strings[(int)code-1];
 }

 /* Starts at 2 instead of 1, so index 0 of the table has no member that leads to it. It must still
    exist: lightWaveMeshOptions_textureSystem, code 2, reads index 1. */
 enum lightWaveMeshOptions_code{
  lightWaveMeshOptions_airPolys=5,
  lightWaveMeshOptions_baseNormalGrab=6,
  lightWaveMeshOptions_blur=3,
  lightWaveMeshOptions_blurDoubleSide=8,
  lightWaveMeshOptions_raysLimit=7,
  lightWaveMeshOptions_reflectBlurModel=10,
  lightWaveMeshOptions_sideness=4,
  lightWaveMeshOptions_textureSystem=2,
  lightWaveMeshOptions_unseenByRaysAffectsGi=9
 };

 static const char* lightWaveMeshOptions_strings[];

 static const char* toString(lightWaveMeshOptions_code code){
  return lightWaveMeshOptions_strings[(int)code-1];
 }

 /* Fills 1 to 36. Loading a scene is 2 and loading it again is 28, and the three control members
    are consecutive from 31 to 33. */
 enum lightWave_code{
  lightWave_areaLights=1,
  lightWave_backgroundInputTone=25,
  lightWave_bitmapLoad=10,
  lightWave_camBokeh=17,
  lightWave_camCastMaps=12,
  lightWave_camDofTargetObject=20,
  lightWave_camMeshAndUv=19,
  lightWave_camMode=3,
  lightWave_camStereo=22,
  lightWave_commRingEvent=29,
  lightWave_coneToArea=5,
  lightWave_controlAmbient=31,
  lightWave_controlBackground=32,
  lightWave_controlEnvironment=33,
  lightWave_directLoader=11,
  lightWave_environmentFlags=6,
  lightWave_ignoreItemId=13,
  lightWave_ignoreItemName=14,
  lightWave_inputTone=27,
  lightWave_instanceTemplateItem=24,
  lightWave_invalidateScene=30,
  lightWave_itemReload=34,
  lightWave_lightInputTone=16,
  lightWave_meshesOptions=4,
  lightWave_nonPhyLightsCastsPhotons=35,
  lightWave_outputTo=21,
  lightWave_pathMode=15,
  lightWave_raySamples=9,
  lightWave_replaceLight=23,
  lightWave_sceneLoad=2,
  lightWave_sceneReLoad=28,
  lightWave_selfInstance=18,
  lightWave_setGlobalHandlers=36,
  lightWave_shaderNodeBackground=7,
  lightWave_shaderNodeEnvironment=8,
  lightWave_textureInputTone=26
 };

 static const char* lightWave_strings[];

 static const char* toString(lightWave_code code){
  return lightWave_strings[(int)code-1];
 }

 /* The one member has code 2, the same number as lightWave_sceneLoad. Index 1 is the only one read
    for a named code, so the table needs two entries. */
 enum treeds_code{
  treeds_sceneLoad=2
 };

 static const char* treeds_strings[];

 static const char* toString(treeds_code code){
  return treeds_strings[(int)code-1];
 }

 /* Uses 1 to 10. meshOptions_preprocessFlags at 9, surfaceFlags at 3 and bitFlags at 4 are the
    codes of the options, not flag values themselves. */
 enum meshOptions_code{
  meshOptions_ambientOcclusion=8,
  meshOptions_bitFlags=4,
  meshOptions_diffuseModel=1,
  meshOptions_illuminateModel=7,
  meshOptions_overrideColor=5,
  meshOptions_overrideSurface=2,
  meshOptions_overrideWire=6,
  meshOptions_preprocessDuplicatePointTolerance=10,
  meshOptions_preprocessFlags=9,
  meshOptions_surfaceFlags=3
 };

 static const char* meshOptions_strings[];

 static const char* toString(meshOptions_code code){
  return meshOptions_strings[(int)code-1];
 }

 /* Codes 1 to 4 number setupFrame before renderFrame, at 1 and 4, with setFps and reset between
    them. */
 enum animOperations_code{
  animOperations_renderFrame=4,
  animOperations_reset=3,
  animOperations_setFps=2,
  animOperations_setupFrame=1
 };

 static const char* animOperations_strings[];

 static const char* toString(animOperations_code code){
  return animOperations_strings[(int)code-1];
 }

 /* Fills 1 to 24. Members starting with "type" are not in one block: typeCopy is 2, typeMesh and
    typeNull are 10 and 11, and typeBackground is 24, so recognising them takes a list and not a
    range check. */
 enum animObjectAttributesSet_code{
  animObjectAttributesSet_addAxesKey=8,
  animObjectAttributesSet_addChannelKey=9,
  animObjectAttributesSet_addInstanceTransformer=16,
  animObjectAttributesSet_addKey=18,
  animObjectAttributesSet_addPositionKey=7,
  animObjectAttributesSet_clearInstanceTransformers=17,
  animObjectAttributesSet_clearKeys=6,
  animObjectAttributesSet_invalidateGeometry=22,
  animObjectAttributesSet_invalidateSurfaces=23,
  animObjectAttributesSet_remove=12,
  animObjectAttributesSet_rename=3,
  animObjectAttributesSet_setActive=13,
  animObjectAttributesSet_setMeshHandnessAutoFlip=19,
  animObjectAttributesSet_setParent=1,
  animObjectAttributesSet_setStatic=4,
  animObjectAttributesSet_showInfo=21,
  animObjectAttributesSet_showKeys=5,
  animObjectAttributesSet_typeBackground=24,
  animObjectAttributesSet_typeCopy=2,
  animObjectAttributesSet_typeCopyTree=20,
  animObjectAttributesSet_typeInstance=15,
  animObjectAttributesSet_typeMesh=10,
  animObjectAttributesSet_typeMeshInstance=14,
  animObjectAttributesSet_typeNull=11
 };

 static const char* animObjectAttributesSet_strings[];

 static const char* toString(animObjectAttributesSet_code code){
  return animObjectAttributesSet_strings[(int)code-1];
 }

 enum vertexMapTypes_code{
  vertexMapTypes_fixedSize=1,
  vertexMapTypes_grabMesh=2
 };

 static const char* vertexMapTypes_strings[];

 static const char* toString(vertexMapTypes_code code){
  return vertexMapTypes_strings[(int)code-1];
 }

 /* show is 1, resize 2, flush 3 and saveScript 4. The same endings in bitmapOp_code are 3, 11, 16
    and 18, so the numbers can't be reused for bitmaps. */
 enum vertexMapOps_code{
  vertexMapOps_flush=3,
  vertexMapOps_resize=2,
  vertexMapOps_saveScript=4,
  vertexMapOps_show=1
 };

 static const char* vertexMapOps_strings[];

 static const char* toString(vertexMapOps_code code){
  return vertexMapOps_strings[(int)code-1];
 }

 /* Ranges over 1 to 5, where reading the marker statistics is 3 and setting the marker is 4. */
 enum memCmds_code{
  memCmds_flush=1,
  memCmds_markerSet=4,
  memCmds_markerStats=3,
  memCmds_show=5,
  memCmds_stats=2
 };

 static const char* memCmds_strings[];

 static const char* toString(memCmds_code code){
  return memCmds_strings[(int)code-1];
 }

 /* Reaches 38 with 19 as the only unnamed code. Near-alike names need care: time is 6, ptime 15
    and sectime 11, while now is 17 and nowStamp 31. */
 enum renderInfosStringFormat_code{
  renderInfosStringFormat_arch=27,
  renderInfosStringFormat_br=26,
  renderInfosStringFormat_buffer=25,
  renderInfosStringFormat_build=16,
  renderInfosStringFormat_busWidth=28,
  renderInfosStringFormat_centisecs=10,
  renderInfosStringFormat_compiler=21,
  renderInfosStringFormat_cpu=38,
  renderInfosStringFormat_cr=34,
  renderInfosStringFormat_days=2,
  renderInfosStringFormat_dq=33,
  renderInfosStringFormat_endian=29,
  renderInfosStringFormat_extension=23,
  renderInfosStringFormat_file=7,
  renderInfosStringFormat_fileFormat=20,
  renderInfosStringFormat_frame=24,
  renderInfosStringFormat_group=14,
  renderInfosStringFormat_height=9,
  renderInfosStringFormat_hours=3,
  renderInfosStringFormat_lf=35,
  renderInfosStringFormat_libraryDir=37,
  renderInfosStringFormat_mins=4,
  renderInfosStringFormat_now=17,
  renderInfosStringFormat_nowStamp=31,
  renderInfosStringFormat_platform=22,
  renderInfosStringFormat_prompt=18,
  renderInfosStringFormat_ptime=15,
  renderInfosStringFormat_score=30,
  renderInfosStringFormat_secs=5,
  renderInfosStringFormat_sectime=11,
  renderInfosStringFormat_sq=36,
  renderInfosStringFormat_threads=13,
  renderInfosStringFormat_time=6,
  renderInfosStringFormat_ver=1,
  renderInfosStringFormat_view=32,
  renderInfosStringFormat_width=8,
  renderInfosStringFormat_zorv=12
 };

 static const char* renderInfosStringFormat_strings[];

 static const char* toString(renderInfosStringFormat_code code){
  /* renderInfosStringFormat_cpu, code 38, reads index 37, so the table needs 38 entries for its 37
     members. */
  return renderInfosStringFormat_strings[(int)code-1];
 }

};

/* CommandBuffer has to be declared by this point, before the first signature that uses it. The
   buffer is taken by non-const reference, so a temporary won't bind to it, and a reference is
   returned, which allows chains such as b + Enums::cmd_light + Enums::light_point, evaluated from
   left to right. */
CommandBuffer& operator+(CommandBuffer& b,Enums::cmd_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::groupOps_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::groupLinkTypes_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::renderModes_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::aaMode_code c);
/* Declared for the enum without members as well, so that the list of operators matches the list of
   enums one for one and in the same order. */
CommandBuffer& operator+(CommandBuffer& b,Enums::aaModeOld_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::autoPhoton_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::background_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::bitmaps_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::outputChannels_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::blend_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::camera_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::dither_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::environment_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::fiberpackParams_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::infos_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::settings_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::instanceTransformer_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::fileCommands_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::toneMapSet_code c);
/* An exact overload matters because an unscoped enum also converts to an integer by itself. An
   exact match wins over that conversion, so a light_code reaches this function even if an overload
   for int is visible too. */
CommandBuffer& operator+(CommandBuffer& b,Enums::light_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::lightOps_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::materialAttrib_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::materialTexture_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::mapping_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::meshTag_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::meshExport_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::meshOperations_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::meshVertexmapGrab_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::metatextureAttrib_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::metatextureMapping_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::outputFormats_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::objectSet_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::miscSharedObjects_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::miscSharedObjectOpetarions_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::pixelFilter_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::postProcessor_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::pixelServer_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::surface_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::shape_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::screenSplit_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::toneMapper_code c);
/* Being free functions in the same namespace as CommandBuffer's use here, these operators can be
   written as b + code; the Enums:: qualifier is needed because the types are nested in the class. */
CommandBuffer& operator+(CommandBuffer& b,Enums::Texture_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::ztoneMapper_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::datatype_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::instanceAddAttribs_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::rayCast_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::previewCmds_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::octreeCmds_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::shapeSelectionOps_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::portalOps_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::portalTypes_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::openClCmds_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::gpGpuCmds_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::meshInitializers_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::materialInitializers_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::shaderNodes_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::surfaceOperations_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::bitmapOp_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::phySkyLights_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::net_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::platform_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::view_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::photonMap_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::finalGather_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::lightOptions_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::lightWaveMeshOptions_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::lightWave_code c);
/* Code 2 of this enum and code 2 of lightWave_code are told apart by type alone. Once either has
   been turned into a plain integer, that distinction is gone, so pass the enum and not its number. */
CommandBuffer& operator+(CommandBuffer& b,Enums::treeds_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::meshOptions_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::animOperations_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::animObjectAttributesSet_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::vertexMapTypes_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::vertexMapOps_code c);
CommandBuffer& operator+(CommandBuffer& b,Enums::memCmds_code c);
/* Last of the set. A new enum needs its own declaration here besides its table and toString;
   without it, b + code would either fail to compile or fall back on a conversion to an integer. */
CommandBuffer& operator+(CommandBuffer& b,Enums::renderInfosStringFormat_code c);
};

#endif
