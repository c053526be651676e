/*
 * Turns an effect number into a blend mode, a bound shader and uploaded parameters. A constant
 * table holds one row per effect, and a register table of the same shape holds where each
 * parameter lives in its shader. Registration fills in the registers of a loaded shader;
 * set_effect then restores default blending, looks up the row, sets its blend mode, binds its
 * shader and sends the object's values to those registers. Forgetting voids the registers, so
 * shaders that are loaded again have to be registered again before their parameters can be
 * uploaded.
 */
#include "runtime/platform/effects.h"

#include <bitset>

#include "runtime/platform/log.h"
#include "runtime/platform/renderer.h"
#include "runtime/platform/shader_constants.h"

void register_effect_parameters(const Shader& shader);
void forget_effect_parameters();

namespace {

// Picks the upload call in set_effect. The kind belongs to the use and not to the id: id 282 is a
// colour in effect 13 and a float in effect 38.
enum class ParamKind : uint8_t { Float, Int, Color };
// Filter and edge handling of the image in one value. None also means that the effect has no
// image, which is what a row with empty braces gets.
enum class ImageSampling : uint8_t { None, PointClamp, LinearClamp, LinearWrap };

// The longest row, effect 60, fills this exactly: 6 general parameters, 8 "from" colours and 8
// "to" colours. It has no null name at its end, so loops over the parameters must test the index
// before they read the name. A longer row needs a larger number here.
constexpr int kMaxEffectParams = 22;

// The name finds the register in the shader's constants; the id goes with the object to the upload
// call. The two are used at different times, the name at registration and the id at each draw.
struct EffectParam {
  const char* name = nullptr;  // null ends the list
  int id = 0;
  ParamKind kind = ParamKind::Float;
};

// The image parameter: a texture slot bound to the shader's extra sampler, after the others.
struct ImageParam {
  // Only tells has_parameters that there is an image; the binding itself goes by id and sampling,
  // and no register is looked up for it.
  const char* name = nullptr;
  int id = 0;
  ImageSampling sampling = ImageSampling::None;
};

// A row left empty, such as that of effect 28, keeps shader -1 and is treated like an effect
// number out of range.
struct EffectRow {
  int shader = -1;  // pack index; -1 binds nothing
  BlendMode blend = BlendMode::Default;
  bool with_object = false;  // false: bound with no object and size 0, nothing uploaded
  ImageParam image{};
  EffectParam params[kMaxEffectParams] = {};
};

// These keep a table row to name and id, with the kind in the letter. They are constexpr because
// the table is.
constexpr EffectParam F(const char* name, int id) { return {name, id, ParamKind::Float}; }
constexpr EffectParam I(const char* name, int id) { return {name, id, ParamKind::Int}; }
constexpr EffectParam C(const char* name, int id) { return {name, id, ParamKind::Color}; }

constexpr BlendMode kDefault = BlendMode::Default;
constexpr BlendMode kAdditive = BlendMode::Additive;
constexpr BlendMode kMultiply = BlendMode::Multiply;
constexpr BlendMode kPremultiplied = BlendMode::Premultiplied;
constexpr BlendMode kSubtract = BlendMode::Subtract;
constexpr BlendMode kSubtractPlain = BlendMode::SubtractPlain;
constexpr BlendMode kDarken = BlendMode::Darken;
constexpr bool kWithObject = true;
constexpr bool kNoObject = false;
constexpr ImageSampling kPointClamp = ImageSampling::PointClamp;
constexpr ImageSampling kLinearClamp = ImageSampling::LinearClamp;
constexpr ImageSampling kLinearWrap = ImageSampling::LinearWrap;

// Row n - 1 is effect n: shader pack index, blend mode, object, image parameter, parameters in
// upload order. Names that differ only in case share an id; a few names are uploaded with
// different kinds by different effects.
constexpr EffectRow kEffects[kEffectCount] = {
    /* 1 */ {74, kDefault, kWithObject, {}, {}},
    /* 2 */ {77, kDefault, kWithObject, {},
              {F("fX", 22), F("fY", 12), F("fWidth", 641), F("fHeight", 507), F("fZoomX", 426),
               F("fZoomY", 416)}},
    /* 3 */ {13, kDefault, kWithObject, {},
              {C("color", 85)}},
    /* 4 */ {8, kDefault, kWithObject, {},
              {C("color", 85)}},
    /* 5 */ {48, kDefault, kWithObject, {},
              {F("rr", 107), F("rg", 57), F("rb", 437), F("gr", 297), F("gg", 247), F("gb", 627),
               F("br", 207), F("bg", 157), F("bb", 537), F("fAngle", 211), F("fCoeff", 201)}},
    /* 6 */ {61, kDefault, kWithObject, {},
              {F("fCoeff", 201), I("iR", 307), I("iG", 257), I("iB", 637), I("iA", 407)}},
    /* 7 */ {61, kAdditive, kWithObject, {},
              {F("fCoeff", 201), I("iR", 307), I("iG", 257), I("iB", 637), I("iA", 407)}},
    /* 8 */ {30, kDefault, kWithObject, {},
              {F("radius", 216)}},
    /* 9 */ {42, kDefault, kWithObject, {},
              {F("radius", 216), I("behind", 241), I("mode", 159), F("alpha", 725),
               F("modealpha", 409)}},
    /* 10 */ {30, kAdditive, kWithObject, {},
              {F("radius", 216)}},
    /* 11 */ {82, kDefault, kWithObject, {},
              {F("fA", 182), F("fX", 22), F("fY", 12), F("fSx", 53), F("fSy", 48)}},
    /* 12 */ {94, kDefault, kWithObject, {},
              {F("x", 6), F("y", 386), I("limit", 290)}},
    /* 13 */ {10, kDefault, kWithObject, {},
              {C("fC", 282), F("fFade", 80)}},
    /* 14 */ {86, kDefault, kWithObject, {}, {}},
    /* 15 */ {50, kDefault, kWithObject, {},
              {F("Brightness", 245), F("Saturation", 405)}},
    /* 16 */ {47, kDefault, kWithObject, {},
              {F("xScale", 226), F("yScale", 611), C("fArgb", 310), F("fAa", 183), C("fBrgb", 425),
               F("fBa", 298), F("fOffset", 102)}},
    /* 17 */ {24, kDefault, kWithObject, {}, {}},
    /* 18 */ {33, kDefault, kWithObject, {},
              {F("fBlur", 415), F("fAmplitudeX", 161), F("fPeriodsX", 104), F("fFreqX", 76),
               F("fAmplitudeY", 156), F("fPeriodsY", 99), F("fFreqY", 66)}},
    /* 19 */ {83, kDefault, kWithObject, {},
              {F("fCoeff", 201), F("fBase", 300)}},
    /* 20 */ {38, kDarken, kNoObject, {}, {}},
    /* 21 */ {45, kDefault, kWithObject, {}, {}},
    /* 22 */ {60, kDefault, kWithObject, {},
              {F("fHue", 339)}},
    /* 23 */ {36, kDefault, kWithObject, {},
              {C("fTintColor", 250), F("fTintPower", 145), F("fOriginalPower", 114)}},
    /* 24 */ {18, kDefault, kWithObject, {},
              {F("bgA", 233)}},
    /* 25 */ {44, kDefault, kWithObject, {},
              {F("fStrength", 354), F("fSeed", 115), I("iInvert", 392), I("iR", 307), I("iG", 257),
               I("iB", 637), I("iA", 407)}},
    /* 26 */ {29, kDefault, kWithObject, {},
              {C("fArgb", 310), F("fAa", 183), C("fBrgb", 425), F("fBa", 298), F("fCoeff", 201),
               F("fOffset", 102), F("fFade", 80), I("iT", 277), I("iF", 237), I("iR", 307),
               I("iMask", 570)}},
    /* 27 */ {79, kDefault, kWithObject, {},
              {F("width", 275), F("height", 126), F("xoff", 19), F("yoff", 404)}},
    /* 28 */ {},
    /* 29 */ {58, kDefault, kWithObject, {},
              {F("fX", 22), F("fY", 12), F("fA", 182)}},
    /* 30 */ {12, kDefault, kWithObject, {"pattern", 357, kPointClamp},
              {F("x", 6), F("y", 386), F("width", 275), F("height", 126), F("alpha", 725)}},
    /* 31 */ {66, kDefault, kWithObject, {},
              {F("coeff", 35), F("radius", 216), F("exponent", 98)}},
    /* 32 */ {11, kAdditive, kNoObject, {}, {}},
    /* 33 */ {37, kDefault, kWithObject, {},
              {F("width", 275), F("height", 126)}},
    /* 34 */ {90, kDefault, kWithObject, {},
              {C("r", 71), C("g", 236), C("b", 336)}},
    /* 35 */ {69, kDefault, kWithObject, {},
              {F("fPeriods", 133), F("fOffset", 102), F("fAmplitude", 205)}},
    /* 36 */ {67, kDefault, kWithObject, {}, {}},
    /* 37 */ {93, kDefault, kWithObject, {}, {}},
    /* 38 */ {64, kDefault, kWithObject, {},
              {F("fD", 42), F("fE", 112), F("fSquare", 302), F("fX", 22), F("fY", 12),
               F("fRatio", 101), F("fAngle", 211), F("fC", 282), I("iInvert", 392), I("mode", 159),
               I("alphamode", 919), I("colormode", 329), C("color1", 391), C("color2", 431),
               F("gradientangle", 388)}},
    /* 39 */ {89, kDefault, kWithObject, {"image", 525, kPointClamp},
              {F("width", 275), F("height", 126), F("texwidth", 623), F("texheight", 489),
               F("offsetX", 97), F("offsetY", 92), I("subsampling", 466), F("biasX", 200),
               F("biasY", 195), F("l", 436), F("r", 71), F("t", 186), F("b", 336)}},
    /* 40 */ {1, kDefault, kWithObject, {},
              {F("rr", 107), F("rg", 57), F("rb", 437), F("gr", 297), F("gg", 247), F("gb", 627),
               F("br", 207), F("bg", 157), F("bb", 537)}},
    /* 41 */ {21, kDefault, kWithObject, {},
              {F("rr", 107), F("rg", 57), F("rb", 437), F("gr", 297), F("gg", 247), F("gb", 627),
               F("br", 207), F("bg", 157), F("bb", 537)}},
    /* 42 */ {62, kDefault, kWithObject, {},
              {C("R", 71), C("G", 236), C("B", 336), C("C", 151), C("M", 266), C("Y", 386)}},
    /* 43 */ {39, kDefault, kWithObject, {},
              {F("minY", 64), F("maxY", 129)}},
    /* 44 */ {59, kDefault, kWithObject, {}, {}},
    /* 45 */ {91, kDefault, kWithObject, {},
              {F("fCoeff", 201), F("fAngle", 211)}},
    /* 46 */ {84, kDefault, kWithObject, {},
              {F("fCoeff", 201), F("Mode", 159)}},
    /* 47 */ {4, kDefault, kWithObject, {},
              {F("lensBase", 453), F("lensCoeff", 334), F("tintPow", 387), F("tintOrigPow", 411),
               C("tintColor", 264)}},
    /* 48 */ {27, kDefault, kWithObject, {},
              {F("Hue", 238), F("Lightness", 554), F("Contrast", 163), F("Saturation", 405),
               F("Fade", 199), C("Mask", 269)}},
    /* 49 */ {51, kDefault, kWithObject, {"pattern", 357, kPointClamp},
              {F("x", 6), F("y", 386), F("alpha", 725), F("width", 275), F("height", 126),
               F("h", 246), F("s", 56), F("l", 436), I("mode", 159), F("angle", 505),
               F("centerX", 132), F("centerY", 127)}},
    /* 50 */ {70, kDefault, kWithObject, {},
              {C("color", 85), F("threshold", 689), I("mode", 159)}},
    /* 51 */ {80, kDefault, kWithObject, {"tex", 223, kPointClamp},
              {F("offsetX", 97), F("offsetY", 92), F("scaleX", 381), F("scaleY", 371),
               F("angle", 505), F("centerX", 132), F("centerY", 127), F("shiftX", 261),
               F("shiftY", 251), F("subsample", 504), I("texW", 539), I("texH", 669),
               I("_output", 271)}},
    /* 52 */ {6, kDefault, kWithObject, {},
              {F("Brightness", 245), F("Saturation", 405)}},
    /* 53 */ {52, kDefault, kWithObject, {"pattern", 357, kLinearWrap},
              {F("x", 6), F("y", 386), F("width", 275), F("height", 126), F("alpha", 725),
               F("angle", 505), F("rx", 47), F("ry", 37), I("forceAlpha", 340), I("mode", 159)}},
    /* 54 */ {46, kDefault, kWithObject, {},
              {F("xA", 172), F("yA", 557), F("xB", 402), F("yB", 787), F("xC", 272), F("yC", 657),
               F("xD", 32), F("yD", 417)}},
    /* 55 */ {35, kDefault, kWithObject, {},
              {F("Ax", 212), F("Ay", 202), F("Bx", 147), F("By", 137), F("Cx", 27), F("Cy", 17),
               F("Dx", 62), F("Dy", 52), F("Tx1", 343), F("Tx2", 363), F("Ty1", 338), F("Ty2", 358),
               F("Lx1", 403), F("Lx2", 423)}},
    /* 56 */ {68, kDefault, kWithObject, {},
              {F("x", 6), F("y", 386), F("r", 71), F("s", 56), I("i", 256)}},
    /* 57 */ {31, kDefault, kWithObject, {"surface", 377, kPointClamp},
              {F("x", 6), F("y", 386), F("coeff", 35), F("w", 166), F("h", 246), F("scale", 420),
               F("tint", 229), I("mode", 159)}},
    /* 58 */ {57, kDefault, kWithObject, {},
              {F("fAmplitude", 205), F("fPeriods", 133), F("fFreq", 235)}},
    /* 59 */ {19, kDefault, kWithObject, {"overlay", 232, kPointClamp},
              {F("offsetX", 97), F("offsetY", 92), F("scaleX", 381), F("scaleY", 371),
               F("angle", 505), F("centerX", 132), F("centerY", 127), F("opacity", 222),
               I("useOverlay", 185), I("overlayW", 393), I("overlayH", 458)}},
    /* 60 */ {81, kDefault, kWithObject, {"pattern", 357, kLinearClamp},
              {F("x", 6), F("y", 386), F("width", 275), F("height", 126), F("alpha", 725),
               I("mode", 159), C("from1", 445), C("from2", 465), C("from3", 280), C("from4", 385),
               C("from5", 345), C("from6", 335), C("from7", 305), C("from8", 285), C("to1", 353),
               C("to2", 373), C("to3", 188), C("to4", 293), C("to5", 253), C("to6", 243),
               C("to7", 213), C("to8", 193)}},
    /* 61 */ {22, kDefault, kWithObject, {},
              {F("x", 6), F("y", 386), F("t", 186), F("b", 336), F("l", 436), F("r", 71),
               F("edge", 119), I("mode", 159)}},
    /* 62 */ {88, kDefault, kWithObject, {},
              {F("coeff", 35), F("radius", 216), F("exponent", 98)}},
    /* 63 */ {5, kDefault, kWithObject, {"pattern", 357, kPointClamp},
              {F("angle", 505), F("subsample", 504), F("zoom", 474), F("offsetX", 97),
               F("offsetY", 92), F("patternScale", 372), I("black", 555)}},
    /* 64 */ {92, kDefault, kWithObject, {}, {}},
    /* 65 */ {32, kDefault, kWithObject, {}, {}},
    /* 66 */ {17, kDefault, kWithObject, {},
              {F("zoom", 474)}},
    /* 67 */ {65, kDefault, kWithObject, {},
              {F("fCoeff", 201), F("fAngle", 211)}},
    /* 68 */ {85, kDefault, kWithObject, {"map", 158, kPointClamp},
              {F("offsetX", 97), F("offsetY", 92), F("subsample", 504), I("mode", 159)}},
    /* 69 */ {72, kDefault, kWithObject, {},
              {F("fC", 282), F("fP", 72), F("fX", 22), F("fY", 12), F("fPow", 364),
               I("iRem", 724)}},
    /* 70 */ {56, kDefault, kWithObject, {},
              {F("rr", 107), F("rg", 57), F("rb", 437), F("gr", 297), F("gg", 247), F("gb", 627),
               F("br", 207), F("bg", 157), F("bb", 537), C("mask", 269)}},
    /* 71 */ {0, kDefault, kWithObject, {},
              {C("fC", 282), C("fCC", 283), F("fFade", 80), F("fCCFade", 217)}},
    /* 72 */ {2, kDefault, kWithObject, {}, {}},
    /* 73 */ {41, kDefault, kWithObject, {},
              {F("iRadius", 492), F("iExponent", 384), F("oAlpha", 321), F("oRadius", 287),
               F("oExponent", 179), C("iColor", 656), C("oColor", 451)}},
    /* 74 */ {15, kDefault, kWithObject, {},
              {F("phase", 485), F("inputGamma", 545), F("outputGamma", 341), F("distortion", 175),
               F("inputW", 766), F("inputH", 896), F("outputW", 412), F("outputH", 477)}},
    /* 75 */ {54, kDefault, kWithObject, {},
              {F("coeff", 35)}},
    /* 76 */ {23, kDefault, kWithObject, {"image", 525, kPointClamp},
              {F("width", 275), F("height", 126), F("texwidth", 623), F("texheight", 489),
               F("offsetX", 97), F("offsetY", 92), I("subsampling", 466), F("biasX", 200),
               F("biasY", 195)}},
    /* 77 */ {26, kDefault, kWithObject, {"tex", 223, kPointClamp},
              {F("offsetX", 97), F("offsetY", 92), F("scaleX", 381), F("scaleY", 371),
               F("angle", 505), F("centerX", 132), F("centerY", 127), F("shiftX", 261),
               F("shiftY", 251), F("subsample", 504), I("texW", 539), I("texH", 669),
               I("mode", 159), I("_output", 271)}},
    /* 78 */ {78, kDefault, kWithObject, {"sheet", 320, kPointClamp},
              {F("frame", 325), I("framesMax", 319), F("frameWidth", 665), F("frameHeight", 526),
               F("sheetWidth", 690), F("sheetHeight", 551), F("offsetX", 97), F("offsetY", 92),
               I("mode", 159)}},
    /* 79 */ {73, kDefault, kWithObject, {},
              {F("size", 144), F("x1", 342), F("y1", 727), F("x2", 382), F("y2", 767)}},
    /* 80 */ {71, kDefault, kWithObject, {},
              {F("fRed_0", 176), F("fRed_1", 406), F("fGreen_0", 173), F("fGreen_1", 288),
               F("fBlue_0", 677), F("fBlue_1", 792)}},
    /* 81 */ {43, kDefault, kWithObject, {},
              {I("disable_filter", 414), I("disable_replace", 430), C("old_0", 540),
               C("new_0", 365), C("old_1", 655), C("new_1", 480), C("old_2", 675), C("new_2", 500),
               C("old_3", 490), C("new_3", 315), F("newr_4", 326), F("newg_4", 301),
               F("newb_4", 491), F("factor_4", 268)}},
    /* 82 */ {14, kDefault, kWithObject, {},
              {F("magnification", 218)}},
    /* 83 */ {53, kDefault, kWithObject, {},
              {F("newr", 139), F("newg", 89), F("newb", 469), F("factor", 191)}},
    /* 84 */ {55, kDefault, kWithObject, {},
              {F("magnification", 218), C("background_offset", 362)}},
    /* 85 */ {87, kDefault, kWithObject, {}, {}},
    /* 86 */ {76, kDefault, kWithObject, {},
              {F("magnification", 218), F("offx", 44), F("offy", 34)}},
    /* 87 */ {11, kSubtract, kNoObject, {}, {}},
    /* 88 */ {11, kSubtractPlain, kNoObject, {}, {}},
    /* 89 */ {11, kMultiply, kNoObject, {}, {}},
    /* 90 */ {25, kDefault, kWithObject, {},
              {I("effect", 96), I("direction", 189), I("zoom", 474), I("offset", 111),
               I("sine_waves", 295)}},
    /* 91 */ {20, kDefault, kNoObject, {}, {}},
    /* 92 */ {7, kDefault, kNoObject, {}, {}},
    /* 93 */ {11, kPremultiplied, kNoObject, {}, {}},
};

// Register of every listed parameter, found when the effect's shader loads (-1: absent).
int g_registers[kEffectCount][kMaxEffectParams];
// The register array starts out as zeros, and 0 is a valid register number. This flag makes sure
// that -1 is written everywhere before the first lookup or upload.
bool g_registers_initialised = false;
// Indexed by the effect number itself, hence the one extra bit, while the tables are indexed by
// the number minus 1.
std::bitset<kEffectCount + 1> g_logged_missing_object;

// Called before both writing and reading registers. The first call after the start or after
// forget_effect_parameters sets all of them to -1; later calls must leave them alone, or they
// would wipe what earlier shaders registered.
void ensure_registers() {
  if (g_registers_initialised) return;
  // An initialiser of {-1} would set only the first element and leave the others 0, so each one is
  // written.
  for (auto& row : g_registers) {
    for (int& reg : row) reg = -1;
  }
  g_registers_initialised = true;
}

// Null means "no effect": a number outside 1 to kEffectCount, or a row without a shader. The range
// is tested before the table is indexed. Effect 1 reads kEffects[0]; 0 and negative numbers give
// null, and so does 28, which is in range but has an empty row.
const EffectRow* row_of(int effect) {
  if (effect < 1 || effect > kEffectCount) return nullptr;
  const EffectRow& row = kEffects[effect - 1];
  return row.shader < 0 ? nullptr : &row;
}

// Parameters fill a row from the front, so the first name tells whether there are any.
bool has_parameters(const EffectRow& row) { return row.params[0].name || row.image.name; }

// Effects bound for an object read its box (background copy) or its parameters; without an
// object there is nothing sound to upload.
bool needs_object(const EffectRow& row) {
  // These rows are bound without an object even when the caller has one, so a missing one makes no
  // difference.
  if (!row.with_object) return false;
  const Shader* shader = shader_by_pack_index(row.shader);
  // With the shader not loaded the flags count as 0 and the parameters alone decide. For an effect
  // without parameters, such as 1, the answer can therefore change from false to true once its
  // shader is there.
  const int flags = shader ? shader->flags : 0;
  return has_parameters(row) || (flags & (kShaderReadsBackground | kShaderReadsTexelSize));
}

// Works on a copy of the current state, so what a case does not set, such as the operation in
// Additive, stays as restore_default_blending left it in set_effect. Calling this on top of
// another effect's blending would mix the two.
void set_blend_mode(BlendMode mode) {
  Renderer& r = renderer();
  BlendState s = r.blend_state();
  // The number reported to set_effect_blend_state: 0 for Default, 1 for modes that change only the
  // factors, 2 for those that also reverse the subtraction.
  int state = 1;
  switch (mode) {
    case BlendMode::Default:
      // Nothing to change in the renderer, because set_effect has just restored the default
      // blending.
      set_effect_blend_state(0);
      return;
    // Target plus source times source alpha: 200 at alpha 128 over 100 gives about 200. The alpha
    // factors, zero and one, keep the target's alpha.
    case BlendMode::Additive:
      s.src = BlendFactor::SrcAlpha, s.dest = BlendFactor::One;
      s.src_alpha = BlendFactor::Zero, s.dest_alpha = BlendFactor::One;
      break;
    // Target times source, with the source's alpha ignored: 128 over 200 gives about 100, white
    // changes nothing and black gives black.
    case BlendMode::Multiply:
      s.src = BlendFactor::Zero, s.dest = BlendFactor::SrcColor;
      s.src_alpha = BlendFactor::Zero, s.dest_alpha = BlendFactor::One;
      break;
    // The source colour must already be multiplied by its alpha, since it is added in full: 128 at
    // alpha 128 over 100 gives 128 + 100 * 127 / 255, about 178. Unlike the other factor sets
    // here, this one also blends alpha, and an opaque target stays opaque.
    case BlendMode::Premultiplied:
      s.src = BlendFactor::One, s.dest = BlendFactor::InvSrcAlpha;
      s.src_alpha = BlendFactor::One, s.dest_alpha = BlendFactor::InvSrcAlpha;
      break;
    // RevSubtract takes the source from the target: 100 at full alpha over 150 leaves 50. The
    // alpha operation is set separately to Add, which with factors zero and one keeps the target's
    // alpha.
    case BlendMode::Subtract:
      s.src = BlendFactor::SrcAlpha, s.dest = BlendFactor::One;
      s.src_alpha = BlendFactor::Zero, s.dest_alpha = BlendFactor::One;
      s.op = BlendOp::RevSubtract, s.op_alpha = BlendOp::Add;
      state = 2;
      break;
    // As Subtract, but the source's alpha does not weaken it: 100 at alpha 128 over 150 leaves 50,
    // where Subtract would leave about 100.
    case BlendMode::SubtractPlain:
      s.src = BlendFactor::One, s.dest = BlendFactor::One;
      s.src_alpha = BlendFactor::Zero, s.dest_alpha = BlendFactor::One;
      s.op = BlendOp::RevSubtract, s.op_alpha = BlendOp::Add;
      state = 2;
      break;
    // Target minus source times target, which is target * (1 - source): 128 over 200 leaves about
    // 100, white gives black and black changes nothing. The result cannot fall below zero.
    case BlendMode::Darken:
      s.src = BlendFactor::DestColor, s.dest = BlendFactor::One;
      s.src_alpha = BlendFactor::Zero, s.dest_alpha = BlendFactor::One;
      s.op = BlendOp::RevSubtract, s.op_alpha = BlendOp::Add;
      state = 2;
      break;
  }
  r.set_blend_state(s);
  set_effect_blend_state(state);
}

}  // namespace

// Expects shader_constants() to hold the constants of this very shader, because the lookup below
// takes its table from there and not from the argument.
void register_effect_parameters(const Shader& shader) {
  ensure_registers();
  for (int e = 0; e < kEffectCount; ++e) {
    const EffectRow& row = kEffects[e];
    // The search goes on after a match, since several effects can share a shader: 61 serves
    // effects 6 and 7, and each row gets its own copy of the registers.
    if (row.shader != shader.pack_index) continue;
    for (int i = 0; i < kMaxEffectParams && row.params[i].name; ++i) {
      g_registers[e][i] = find_shader_constant(shader_constants(), row.params[i].name);
    }
  }
}

// The registers were found in the shaders; with the shaders gone, so are they, and an effect that
// lacks its object is reported again the next time it is drawn.
void forget_effect_parameters() {
  // Only the flag is cleared; the old numbers stay in the array until ensure_registers overwrites
  // them with -1 at the next use.
  g_registers_initialised = false;
  g_logged_missing_object.reset();
}

// Leaves blending, shader and parameters ready for the draw that follows. A number without an
// effect restores default blending and binds nothing here. The object may be null; width and
// height are handed to the shader only for rows that are bound with an object.
void set_effect(int effect, const EffectSubject* object, int width, int height) {
  // Comes before every early return, so the blend mode of the previous effect cannot carry over,
  // and gives set_blend_mode the state it builds on.
  restore_default_blending();
  const EffectRow* row = row_of(effect);
  if (!row) return;
  // Decided before the blend mode is set, so the fallback draws with default blending: effect 7
  // without an object is drawn plainly and not additively.
  if (!object && needs_object(*row)) {
    // A layer cannot give what this effect reads; it is drawn as if it had none.
    if (!g_logged_missing_object[effect]) {
      // One line per effect, however many frames draw it, until forget_effect_parameters clears
      // the marks.
      g_logged_missing_object[effect] = true;
      log_write_string("Effect needs an object, drawn without it: ");
      log_write_int(effect);
      log_write_char('\n');
    }
    // Bound explicitly, because otherwise the shader of the previous draw would stay in use.
    default_shader().bind(nullptr, 0, 0);
    return;
  }
  set_blend_mode(row->blend);
  Shader* shader = shader_by_pack_index(row->shader);
  // An object passed for such a row is ignored, and so is the size.
  if (!row->with_object) {
    shader->bind(nullptr, 0, 0);
    return;
  }
  shader->bind(object, width, height);
  // The object can still be null here, for a row with no parameters whose shader reads neither
  // background nor texel size. There is nothing to upload then, and the code below dereferences
  // the object.
  if (!object) return;
  // If no shader has been registered yet, the uploads below get -1 and not the zeros the array
  // starts with.
  ensure_registers();
  // The same index as the table row; the row was found, so the number is known to be in range.
  const int* registers = g_registers[effect - 1];
  for (int i = 0; i < kMaxEffectParams && row->params[i].name; ++i) {
    const EffectParam& p = row->params[i];
    // Effect 13, for example, sends id 282 as a colour and then id 80 as a float, each to the
    // register found for its name. A register of -1 is passed on as it is.
    switch (p.kind) {
      case ParamKind::Float: set_float_parameter(*object, p.id, registers[i]); break;
      case ParamKind::Int: set_int_parameter(*object, p.id, registers[i]); break;
      case ParamKind::Color: set_color_parameter(*object, p.id, registers[i]); break;
    }
  }
  // Sampling belongs to the effect and not to the image: id 357 is read with point sampling by
  // effect 30, linear with wrapping by 53 and linear with clamping by 60.
  switch (row->image.sampling) {
    case ImageSampling::None: break;
    case ImageSampling::PointClamp: set_image_parameter(*object, row->image.id); break;
    case ImageSampling::LinearClamp: set_image_parameter_linear(*object, row->image.id); break;
    case ImageSampling::LinearWrap: set_image_parameter_linear_wrap(*object, row->image.id); break;
  }
}

// The same as set_effect, including its treatment of a null object.
void apply_effect(int effect, const EffectSubject* object, int width, int height) {
  set_effect(effect, object, width, height);
}

// Gives a default EffectInfo for a number without an effect. Effect 3 gives shader 13 and true, as
// it has a parameter; effect 32 gives shader 11 and false. For effects without parameters the
// second value depends on the loaded shader's flags, so it should not be kept from before loading.
EffectInfo effect_info(int effect) {
  const EffectRow* row = row_of(effect);
  if (!row) return {};
  return EffectInfo{row->shader, needs_object(*row)};
}
