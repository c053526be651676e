// What the dream shows around its fight: the nightmare backdrop and the stages' scenery, the
// nightmare spots and the ambience.

// The dream's scenery: the flickering nightmare backdrop behind the whole dream (hidden, then
// shown for short random flashes with its magnifying shader on, its texture turning in quarter
// turns), and each stage's own backdrops and spots: five scrolling bands (stage 1), the village
// strip (stage 2), the turning backdrop and two swinging cog layers (stage 3); they fade in at the
// stage's start and fade out in its outro.

#include <algorithm>

#include "game/areas/area10/dream_kit.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/factories.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace {

using dream_kit::Key;
using dream_kit::add;
using dream_kit::get;
using dream_kit::has;
namespace NB = alt::NightmareBackdrop;
namespace A = alt::DreamBackdropA;
namespace B = alt::DreamBackdropB;
namespace C = alt::CogBackdrop;

// kPause does two jobs: it is the length of the hidden pause after a flash, in frame units, and
// the exact value that offset_x holds while the flash runs.
constexpr double kShaderEvery = 0.025, kTurnEvery = 0.05, kPause = 20;
// A flash timer is a length minus a random draw, so it comes out positive only when the draw is
// below the length. With 600 and 10 a draw of 3 gives 7 units of flash and a draw of 250 gives
// none. The last stage's 300 and 20 make flashes both likelier and longer.
constexpr int kFlashDraw = 600, kFlashLength = 10, kLastFlashDraw = 300, kLastFlashLength = 20;
constexpr double kTileScale = 2;
constexpr int kBands = 5;
constexpr double kBandBase = 320, kBandStep = 80, kBandSpeed = 120, kBandHeight = 128, kBandGrey = 255, kBandGreyStep = 42;
constexpr double kBandWrap = 512, kBandOffsetY = 32, kFadeFrom = 20, kFadeSpan = 25, kFadeDone = 45;
constexpr double kStripLeft = -64, kStripMargin = 128, kStripBelow = 16;
constexpr double kCogSwingA = 50, kCogSwingB = 60, kCogFadeA = 60, kCogFadeB = 20, kCogOpacityA = 25, kCogOpacityB = 12;
constexpr double kCogWrap = 256, kCogSwing = 256, kCogStartAngle = -90;

double vw(GameFrame& f) { return global_number(f, global_value::view_width); }
// The dream's view lies one view height down the scene, its top at vh and its bottom at 2 * vh,
// which is why the positions below are written as vh plus an offset.
double vh(GameFrame& f) { return global_number(f, global_value::view_height); }

// Coordinates are cut to whole pixels and the texture scale starts at 2. A backdrop that needs
// another scale must set it afterwards, as the village strip does.
TiledBackdrop& new_backdrop(GameFrame& f, int type, double x, double y, int layer) {
  TiledBackdrop* b = create_object_as<TiledBackdrop>(type, trunc_i32(x), trunc_i32(y));
  f.create_object(b, layer);
  b->set_scale(static_cast<float>(kTileScale), static_cast<float>(kTileScale));
  return *b;
}

TiledBackdrop& backdrop_of(FrameObject& o) { return static_cast<TiledBackdrop&>(o); }

// The flag is a negative one: setting it turns the shader off, so "on" clears the bit and leaves
// the other flags alone.
void set_shader_on(FrameObject& o, bool on) {
  if (on) {
    o.flags &= ~kFlagShaderOff;
  } else {
    o.flags |= kFlagShaderOff;
  }
}

// A spot of a stage's scenery on the far layer, at a frame, twice its size when `doubled`.
Sprite& add_spot(GameFrame& f, double x, double y, int frame, double kind, bool doubled) {
  Sprite& spot = new_sprite(f, type_id::NightmareSpot, x, y, level_layer::far);
  spot.force_frame(frame);
  if (doubled) {
    spot.set_width(static_cast<float>(2.0 * spot.get_width()));
    spot.set_height(static_cast<float>(2.0 * spot.get_height()));
  }
  value(spot, alt::NightmareSpot::kind) = kind;
  return spot;
}

// The fade-in of a stage's backdrops: from clock 20 to 45, then full until the outro.
void fade_in(GameFrame& f, FrameObject& b) {
  const double clock = dream_clock_now(f);
  // The alpha climbs linearly, 0 % at clock 20, 40 % at 30, and from 45 on the next line holds it
  // opaque. Before 20 nothing is written, so a backdrop must be built with alpha 0. From 5000 on
  // nothing is written either, which leaves the alpha to run_backdrops_outro.
  if (clock >= kFadeFrom && clock < kFadeDone) set_alpha_percent(b, (clock - kFadeFrom) / kFadeSpan * kPercent);
  if (clock >= kFadeDone && clock < dream_clock::outro) b.color.a = kOpaque;
}

// Each band sits 80 higher, scrolls 120 faster and is 42 darker than the one before. For k = 1 to
// 5 the offsets from vh are 240, 160, 80, 0 and -80, the speeds 120 to 600 a second, and the greys
// 213, 171, 129, 87 and 45. More bands would need a smaller grey step, since k = 7 would already
// go below 0.
void build_stage1(GameFrame& f) {
  double k = 0;
  for (int i = 0; i < kBands; ++i) {
    k += 1;
    TiledBackdrop& band = new_backdrop(f, type_id::DreamBackdropA, 0, kBandBase - kBandStep * k + vh(f), level_layer::far);
    value(band, A::scroll_speed) = kBandSpeed * k;
    band.color.a = 0;
    band.set_width(trunc_i32(vw(f)));
    band.set_height(trunc_i32(kBandHeight));
    const double grey = kBandGrey - kBandGreyStep * k;
    const uint8_t c = static_cast<uint8_t>(trunc_i32(grey));
    // The colour is replaced as a whole, so the alpha of 0 set above is carried over. Without that
    // the band would not start hidden for its fade-in.
    band.color = Color{c, c, c, band.color.a};
  }
  // The fifth argument is the spot's kind as a bare number and must match SpotKind further down:
  // here 2 is falling, 3 swaying and 4 flash. A number that is not in SpotKind would be picked up
  // by none of the spot steps.
  add_spot(f, vw(f) * 0.5, vh(f) + 628, 7, 2, true);
  add_spot(f, vw(f) * 0.5, vh(f) + 628, 8, 2, true);
  for (const auto& [x, frame] : {std::pair{1108.0, 11}, std::pair{960.0, 10}}) {
    Sprite& spot = add_spot(f, x, vh(f) + 400, frame, 3, false);
    // The angle is the phase of the sway. A random start keeps the two spots from swaying in step.
    value(spot, alt::NightmareSpot::angle) = random_int(360);
    value(spot, alt::NightmareSpot::opacity) = 0;
  }
  value(add_spot(f, 970, vh(f) + 418, 9, 4, false), alt::NightmareSpot::opacity) = kPercent;
}

void build_stage2(GameFrame& f) {
  add_spot(f, vw(f) * 0.5, vh(f) + 594, 5, 5, false);
  add_spot(f, vw(f) * 0.5, vh(f) + 636, 3, 2, true);
  add_spot(f, vw(f) * 0.5, vh(f) + 636, 4, 2, true);
  TiledBackdrop& strip = new_backdrop(f, type_id::VillageBackdropC, kStripLeft, vh(f), level_layer::far);
  // This undoes the double scale that new_backdrop gives. The strip starts 64 left of the view and
  // is 128 wider than it, so it overhangs both sides by 64.
  strip.set_scale(1, 1);
  strip.set_width(trunc_i32(vw(f) + kStripMargin));
  strip.set_height(trunc_i32(global_number(f, global_value::screen_height) - kStripBelow));
}

void build_stage3(GameFrame& f) {
  const int w = trunc_i32(vw(f)), h = trunc_i32(vh(f));
  TiledBackdrop& turning = new_backdrop(f, type_id::DreamBackdropB, 0, vh(f), level_layer::far);
  turning.color.a = 0;
  turning.set_width(w);
  turning.set_height(h);
  for (int i = 0; i < 2; ++i) {
    TiledBackdrop& cog = new_backdrop(f, type_id::CogBackdrop, 0, vh(f), level_layer::front);
    // The first cog made carries layer_index 1, and the second keeps its initial index.
    // run_stage3_backdrops chooses speed, fade rate and final opacity by this index. The start
    // angle of -90 puts this cog at one end of its swing, at 256 * sin(-90) = -256.
    if (i == 0) {
      value(cog, C::layer_index) = 1;
      value(cog, C::swing_angle) = kCogStartAngle;
    }
    cog.color.a = 0;
    cog.set_width(w);
    cog.set_height(h);
  }
  add_spot(f, vw(f) * 0.5, vh(f) + 428, 6, 6, true);
  add_spot(f, vw(f) * 0.5, vh(f) + 626, 12, 2, true);
}

}  // namespace

// The backdrop is not hidden here. While its timer is not running, run_nightmare_backdrop hides it
// in its first pass, whichever of its two waiting branches it takes.
void create_nightmare_backdrop_of_dream(GameFrame& f) {
  TiledBackdrop& b = new_backdrop(f, type_id::NightmareBackdrop, 0, vh(f), level_layer::back);
  b.set_width(trunc_i32(vw(f)));
  b.set_height(trunc_i32(vh(f)));
  set_shader_on(b, false);
}

// Each backdrop cycles through three phases. While timer is above 0 it flashes; then offset_x
// counts 20 units down with the backdrop hidden; then a new timer is drawn in each pass until one
// comes out positive. The flash starts in the pass after that draw, because the timers are read
// first and drawn last.
void run_nightmare_backdrop(GameFrame& f) {
  DreamState& dream = f.state<DreamState>();
  const bool in_view = dream_clock_now(f) < dream_clock::outro;
  bool any_flash = false;
  for_each_instance(f, type_id::NightmareBackdrop, [&](FrameObject& b) {
    if (in_view) b.set_x(0);
    if (value(b, NB::timer) <= 0) return;
    // offset_x is the pause counter here, not a scroll position. It is refilled in every pass of
    // the flash, so the pause starts at its full length once the timer runs out.
    value(b, NB::offset_x) = kPause;
    set_shader_on(b, true);
    b.set_visible(true);
    value(b, NB::timer) -= frame_units();
    if (value(b, NB::timer) <= 0) set_shader_on(b, false);
    any_flash = true;
  });
  // The flashing backdrops: those whose flash was running at this pass's start.
  if (any_flash && dream.backdrop_shader.due(f.total_time, kShaderEvery)) {
    // The comparison with kPause is exact, which works because the value was assigned in this same
    // pass and has not been counted down yet. It leaves out the backdrops that are pausing or
    // waiting for a draw. The memo is asked only while something flashes.
    for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) {
      if (b.is_visible() && value(b, NB::offset_x) == kPause) {
        if (b.shader_params == nullptr) b.shader_params = create_shader_parameters();
        // The stored magnification is used first and the next one drawn after it, so a draw shows
        // at the following firing. A stored 2 or 3 reaches the shader as 0.02 or 0.03.
        b.shader_params->set(kNightmareMagnificationKey, value(b, NB::magnification) / kPercent);
        value(b, NB::magnification) = random_int(2) + 2;
      }
    });
  }
  const bool last_stage = in_dream_stage(f, DreamStage::crawler);
  for_each_instance(f, type_id::NightmareBackdrop, [&](FrameObject& b) {
    if (value(b, NB::offset_x) > 0 && value(b, NB::timer) <= 0) {
      value(b, NB::offset_x) -= frame_units();
      b.set_visible(false);
    }
    // This is tested after the countdown above, so the pass that ends the pause also makes the
    // first draw. A failed draw leaves the timer at 0 or below and the test holds again in the
    // next pass.
    if (value(b, NB::timer) <= 0 && value(b, NB::offset_x) <= 0) {
      value(b, NB::timer) = last_stage ? kLastFlashLength - random_int(kLastFlashDraw) : kFlashLength - random_int(kFlashDraw);
      b.set_visible(false);
    }
  });
  if (dream.backdrop_turn.due(f.total_time, kTurnEvery)) {
    for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) {
      // The texture turns whether or not the backdrop is visible, 20 times a second at most. The
      // angle is applied before it is advanced, so the quarter turn added here shows at the next
      // firing.
      backdrop_of(b).set_texture_angle(static_cast<float>(value(b, NB::angle)));
      value(b, NB::angle) += kQuarterTurn;
    });
    unwrap_nightmare_backdrop_angles(f);
  }
}

// The crawler's stage has no branch, so stage 4 adds no backdrops or spots of its own.
void build_stage_scenery(GameFrame& f, DreamStage stage) {
  if (stage == DreamStage::walker) build_stage1(f);
  if (stage == DreamStage::flyer) build_stage2(f);
  if (stage == DreamStage::column) build_stage3(f);
}

void run_stage1_bands(GameFrame& f) {
  for_each_instance(f, type_id::DreamBackdropA, [&](FrameObject& b) {
    fade_in(f, b);
    value(b, A::offset_x) += value(b, A::scroll_speed) * dt();
    backdrop_of(b).set_offset(static_cast<float>(value(b, A::offset_x)), static_cast<float>(kBandOffsetY));
    // Subtracting the wrap length instead of setting 0 keeps the overshoot: 515 becomes 3, and the
    // scroll runs on without a jump.
    if (value(b, A::offset_x) >= kBandWrap) value(b, A::offset_x) -= kBandWrap;
  });
}

// The cogs do not use the clock's fade-in. Their opacity climbs from the first pass this runs, to
// 25 % at 60 a second (about 0.4 s) or to 12 % at 20 a second (0.6 s).
void run_stage3_backdrops(GameFrame& f) {
  for_each_instance(f, type_id::CogBackdrop, [](FrameObject& c) {
    // "First" means layer_index 0, which is the cog that build_stage3 makes second. It swings at
    // 50 degrees a second, a full swing in 7.2 s, and the other at 60, in 6 s, so the two layers
    // drift against each other.
    const bool first = value(c, C::layer_index) == 0;
    value(c, C::swing_angle) += (first ? kCogSwingA : kCogSwingB) * dt();
    const double fade_to = first ? kCogOpacityA : kCogOpacityB;
    if (value(c, C::opacity) < fade_to) value(c, C::opacity) += (first ? kCogFadeA : kCogFadeB) * dt();
  });
  for_each_instance(f, type_id::CogBackdrop, [](FrameObject& c) {
    if (value(c, C::swing_angle) >= kFullTurn) value(c, C::swing_angle) -= kFullTurn;
    if (value(c, C::scroll_offset) >= kCogWrap) value(c, C::scroll_offset) -= kCogWrap;
  });
  for_each_instance(f, type_id::DreamBackdropB, [&](FrameObject& b) {
    fade_in(f, b);
    if (value(b, B::texture_angle) >= kFullTurn) value(b, B::texture_angle) -= kFullTurn;
    if (value(b, B::offset_x) >= kBandWrap) value(b, B::offset_x) -= kBandWrap;
    backdrop_of(b).set_offset(static_cast<float>(value(b, B::offset_x)), 0);
    backdrop_of(b).set_texture_angle(static_cast<float>(value(b, B::texture_angle)));
  });
  for_each_instance(f, type_id::CogBackdrop, [](FrameObject& c) {
    set_alpha_percent(c, value(c, C::opacity));
    // The swing angle is the phase of a sine and not a rotation: the texture slides sideways
    // between -256 and 256.
    backdrop_of(c).set_offset(static_cast<float>(kCogSwing * sin_deg(value(c, C::swing_angle))), 0);
  });
}

void run_backdrops_outro(GameFrame& f) {
  const double fade = outro_fade_percent(f);
  const bool gone = dream_clock_now(f) >= dream_clock::faded;
  for (int type : {type_id::DreamBackdropA, type_id::DreamBackdropB}) {
    for_each_instance(f, type, [&](FrameObject& b) {
      set_alpha_percent(b, fade);
      if (gone) b.destroy();
    });
  }
  // The cogs have no fade-out; the first pass of the outro removes them.
  for_each_instance(f, type_id::CogBackdrop, [](FrameObject& c) { c.destroy(); });
}

// The dream's nightmare spots: the large dark shapes of its scene, NightmareSpots told apart by
// their kind (value 0). The two main spots (kind 1) fall in at every stage's start with a shake
// and two sounds; the stages' own spots fall in (kind 2), sway (3 and 5), show for a moment (4) or
// orbit (6); in a stage's outro each kind grows or collapses and fades out.
namespace {

namespace S = alt::NightmareSpot;

// The spots' kinds (NightmareSpot value 0).
enum class SpotKind : int { main = 1, falling = 2, swaying = 3, flash = 4, turning = 5, orbiting = 6 };

constexpr double kMainFallBefore = 40, kFallFrom = 10, kFallBefore = 50, kShownFrom = 25, kFlashBefore = 35;
// The rates are pixels of height a second, while the start and landed heights are multiples of the
// image's height. For an image 100 high the main fall goes from 400 to 200 at 2500 a second, which
// takes 0.08 s.
constexpr double kMainFallRate = 2500, kFallRate = 3000, kStartHeight = 4, kLandedHeight = 2, kLandShake = 5;
constexpr double kSwayRate = 50, kSway = 1.5, kSwayFadeIn = 80, kTurnFadeIn = 50;
constexpr double kOrbitFadeIn = 800, kOrbitRate = 20, kOrbitShrink = 3000, kOrbitRadius = 64, kOrbitBelow = 400;
constexpr double kOrbitTurn = 180;

bool of_kind(const FrameObject& spot, SpotKind kind) { return value(spot, S::kind) == as_number(kind); }

template <class Fn>
void each_spot(GameFrame& f, SpotKind kind, Fn fn) {
  for_each_instance(f, type_id::NightmareSpot, [&](FrameObject& spot) {
    if (of_kind(spot, kind)) fn(sprite_of(spot));
  });
}

double image_h(Sprite& s) { return s.image_height(); }
// Keeps the image's proportions: an image of 200 x 100 at height 300 gets width 600. An image
// without height leaves the width alone, which avoids a division by zero.
void width_follows_height(Sprite& s) {
  if (s.image_height() != 0) s.set_width(static_cast<float>(s.image_width() * s.get_height() / s.image_height()));
}


// The fall-in shared by the main spots and kind 2: shrinking and fading in toward twice the image.
void fall_in(Sprite& spot, double rate) {
  spot.set_height(static_cast<float>(spot.get_height() - rate * dt()));
  // The opacity is measured against the start height of four images: 0 % at 4, 25 % at 3 and 50 %
  // at 2, where landed_now raises it to 100 %. It is only stored here; apply_spot_opacity turns it
  // into alpha.
  value(spot, S::opacity) = (1 - spot.get_height() / (kStartHeight * image_h(spot))) * kPercent;
  spot.set_visible(true);
}

// Pins the spot to exactly twice its image, however far the last step overshot. It returns true
// for a spot that has already landed too, so callers skip landed spots first to get one shake for
// each landing.
bool landed_now(Sprite& spot) {
  if (spot.get_height() > kLandedHeight * image_h(spot)) return false;
  spot.set_height(static_cast<float>(kLandedHeight * image_h(spot)));
  value(spot, S::opacity) = kPercent;
  value(spot, S::landed) = 1;
  return true;
}

void play_spot_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double volume) {
  play_sound_call(f, sound, frequency, 0, volume, {type_id::NightmareSpot});
}

// Callers add to the opacity in every pass without a limit; the cap here keeps the stored value at
// 100 or below before it becomes alpha.
void clamp_spot_opacity(Sprite& spot) {
  value(spot, S::opacity) = std::min(value(spot, S::opacity), static_cast<double>(kPercent));
  set_alpha_percent(spot, value(spot, S::opacity));
}

}  // namespace

void create_main_spots(GameFrame& f) {
  const double x = global_number(f, global_value::view_width) * 0.5;
  const double y = 2 * global_number(f, global_value::view_height);
  for (int frame : {1, 2}) {
    Sprite& spot = new_sprite(f, type_id::NightmareSpot, x, y, level_layer::back);
    spot.force_frame(frame);
    value(spot, S::opacity) = 0;
    value(spot, S::landed) = 0;
    set_state(value(spot, S::kind), SpotKind::main);
  }
}

void run_main_spot_intro(GameFrame& f) {
  const double clock = dream_clock_now(f);
  // The spots go back to four times the image's height only in a pass that sees the clock at
  // exactly 0. The width is set to its landed size at once, so the main spots shrink in height
  // alone.
  if (clock == 0) {
    each_spot(f, SpotKind::main, [](Sprite& spot) {
      spot.set_height(static_cast<float>(kStartHeight * image_h(spot)));
      spot.set_width(static_cast<float>(2.0 * spot.image_width()));
      value(spot, S::opacity) = 0;
      value(spot, S::landed) = 0;
    });
  }
  if (clock >= kMainFallBefore) return;
  bool fell = false, landed = false;
  each_spot(f, SpotKind::main, [&](Sprite& spot) {
    // A spot already at its landed height is left out as well as one marked landed, so it counts
    // neither as falling nor as landing and sets off no shake or sound.
    if (spot.get_height() <= kLandedHeight * image_h(spot) || value(spot, S::landed) != 0) return;
    fell = true;
    fall_in(spot, kMainFallRate);
    if (landed_now(spot)) landed = true;
  });
  if (!fell) return;
  // Landings are gathered over both spots, so two that land in the same pass give one shake and
  // one pair of sounds.
  if (landed) {
    shake_view(f, kLandShake);
    play_spot_sound(f, sound_id::landing_boom, 0.85, -6);
    play_spot_sound(f, sound_id::crumble, 0.7, -9);
  }
  // This runs in each pass in which a main spot falls, not only at the landing. The parameter
  // count is cleared so that the unlock is called with no arguments.
  if (!has(f, Key::entered)) {
    f.params.count = 0;
    unlock_player(f);
  }
}

void run_shrinking_spot_intro(GameFrame& f) {
  const double clock = dream_clock_now(f);
  if (clock < kFallFrom || clock >= kFallBefore) return;
  // Unlike the main spots, each of these shakes the view at its own landing. The width is set
  // last, so it follows the height after landed_now has pinned it.
  each_spot(f, SpotKind::falling, [&](Sprite& spot) {
    if (value(spot, S::landed) != 0) return;
    fall_in(spot, kFallRate);
    if (landed_now(spot)) shake_view(f, kLandShake);
    width_follows_height(spot);
  });
}

// Turns the stored opacity into alpha, so it has to come after the steps that change the value.
// The outro writes alpha directly and leaves the stored value alone; running this after
// run_spots_outro in the same pass would undo the fade.
void apply_spot_opacity(GameFrame& f) {
  for_each_instance(f, type_id::NightmareSpot, [](FrameObject& spot) { set_alpha_percent(spot, value(spot, S::opacity)); });
}

// The two main spots are kept for the next stage and only cleared; their height is put back when
// the clock reads 0. The other spots are removed, since each stage builds its own.
void reset_dream_spots(GameFrame& f) {
  for_each_instance(f, type_id::NightmareSpot, [](FrameObject& spot) {
    if (of_kind(spot, SpotKind::main)) {
      value(spot, S::opacity) = 0;
      value(spot, S::landed) = 0;
    } else {
      spot.destroy();
    }
  });
}

void run_stage1_spots(GameFrame& f) {
  const double clock = dream_clock_now(f);
  if (clock >= kShownFrom) {
    // The angle value is the phase, 50 degrees a second or 7.2 s a swing, and the sprite itself
    // tilts by no more than 1.5 degrees either way. The fade-in takes 1.25 s at 80 % a second.
    each_spot(f, SpotKind::swaying, [](Sprite& spot) {
      spot.set_visible(true);
      value(spot, S::opacity) += kSwayFadeIn * dt();
      value(spot, S::angle) += kSwayRate * dt();
      spot.set_angle(static_cast<float>(kSway * sin_deg(value(spot, S::angle))));
      clamp_spot_opacity(spot);
    });
  }
  // The flash spot is brought to the front in each pass of this window, which lasts 10 clock
  // units, a sixth of a second.
  if (clock >= kShownFrom && clock < kFlashBefore) {
    each_spot(f, SpotKind::flash, [](Sprite& spot) {
      spot.set_visible(true);
      spot.move_to_front();
    });
  }
}

void run_stage2_spots(GameFrame& f) {
  each_spot(f, SpotKind::falling, [](Sprite& spot) {
    // The 90 degrees taken off put these spots a quarter swing behind their phase, so a phase of 0
    // starts them at the full tilt of -1.5 degrees.
    spot.set_angle(static_cast<float>(kSway * sin_deg(value(spot, S::angle) - 90)));
    value(spot, S::angle) += kSwayRate * dt();
  });
  const bool shown = dream_clock_now(f) >= kShownFrom;
  each_spot(f, SpotKind::turning, [shown](Sprite& spot) {
    // The phase advances and the spot is sent to the back even before it is shown, so at clock 25
    // it appears partway through its sway.
    value(spot, S::angle) += kSwayRate * dt();
    spot.move_to_back();
    if (!shown) return;
    spot.set_visible(true);
    value(spot, S::opacity) += kTurnFadeIn * dt();
    spot.set_angle(static_cast<float>(kSway * sin_deg(value(spot, S::angle))));
    clamp_spot_opacity(spot);
  });
}

void run_stage3_spots(GameFrame& f) {
  const double clock = dream_clock_now(f);
  // At 4000, where the clock is held, this returns at once and the spot stays where the last pass
  // left it.
  if (clock < kShownFrom || clock >= dream_clock::held) return;
  const double cx = global_number(f, global_value::view_width) * 0.5;
  const double cy = global_number(f, global_value::view_height) + kOrbitBelow;
  each_spot(f, SpotKind::orbiting, [&](Sprite& spot) {
    spot.set_visible(true);
    value(spot, S::opacity) += kOrbitFadeIn * dt();
    value(spot, S::angle) += kOrbitRate * dt();
    // The height is reduced in every pass, even after the landing, and set back to twice the image
    // below. The landed mark is what limits the shake to one.
    spot.set_height(static_cast<float>(spot.get_height() - kOrbitShrink * dt()));
    const double a = value(spot, S::angle);
    // The spot circles a point in the middle of the view's width at a radius of 64, one round in
    // 18 s at 20 degrees a second.
    spot.set_position(cx + kOrbitRadius * cos_deg(a), cy + kOrbitRadius * sin_deg(a));
    value(spot, S::opacity) = std::min(value(spot, S::opacity), static_cast<double>(kPercent));
    if (spot.get_height() <= kLandedHeight * image_h(spot)) {
      spot.set_height(static_cast<float>(kLandedHeight * image_h(spot)));
      value(spot, S::opacity) = kPercent;
      if (value(spot, S::landed) == 0) {
        value(spot, S::landed) = 1;
        shake_view(f, kLandShake);
      }
    }
    set_alpha_percent(spot, value(spot, S::opacity));
    width_follows_height(spot);
    // The spot's own rotation swings with the orbit between 0 and 360 degrees: 180 at orbit angle
    // 0, 360 at 90 and 0 at 270.
    spot.set_angle(static_cast<float>(kOrbitTurn * sin_deg(a) + kOrbitTurn));
  });
}

// A positive rate makes the spot grow and a negative one makes it shrink. The fade spans 10 clock
// units, a sixth of a second, so a rate of 3000 changes the height by about 500 in that time.
void run_spots_outro(GameFrame& f) {
  struct Leaving {
    SpotKind kind;
    double rate;       // height per second
    bool follows;      // the width follows the height
    bool collapses;    // destroyed at height 0 (else only when faded)
  };
  static constexpr Leaving kLeaving[] = {
      {SpotKind::main, 3000, true, false},     {SpotKind::falling, -3000, false, true},
      {SpotKind::swaying, -1000, false, true}, {SpotKind::turning, -2500, true, false},
      {SpotKind::orbiting, -3000, true, false},
  };
  const double clock = dream_clock_now(f);
  const double fade = outro_fade_percent(f);
  for (const Leaving& l : kLeaving) {
    each_spot(f, l.kind, [&](Sprite& spot) {
      spot.set_height(static_cast<float>(spot.get_height() + l.rate * dt()));
      set_alpha_percent(spot, fade);
      if (l.follows) width_follows_height(spot);
      // The main spots are never destroyed here, because every stage's start drops the same two
      // again.
      if (l.kind == SpotKind::main) return;
      if (clock >= dream_clock::faded) {
        if (!l.collapses) spot.color.a = 0;
        spot.destroy();
      } else if (l.collapses && spot.get_height() <= 0) {
        spot.destroy();
      }
    });
  }
  // The flash spot has no entry in the table: it goes in the first pass of the outro, without a
  // fade.
  each_spot(f, SpotKind::flash, [](Sprite& spot) { spot.destroy(); });
}

// The dream's ambience: short-lived effects drifting through the scene while a stage runs (dark
// streaks and grey leaves in stage 1, rising wisps and streaks in stage 2, small fading motes in
// stage 4). Each has its spawn timer ("nmeffect1" to "nmeffect3"): it climbs 60 a second inside
// its window and, once at 0, spawns one effect and drops by a random amount.
namespace {

namespace E = alt::Effects;

constexpr double kWindowFrom = 40;
constexpr int kStreakDrop = 5, kStreakDropMin = 10, kLeafDrop = 10, kLeafDropMin = 10;
constexpr int kWispDrop = 5, kWispDropMin = 10, kBackWispDrop = 10, kBackWispDropMin = 15, kFarStreakDrop = 20, kFarStreakDropMin = 20;
constexpr int kMoteDrop = 25, kMoteDropMin = 10;
constexpr double kStreakRight = 640, kStreakBelow = 296, kStreakTall = 1.3, kStreakSpeed = 2500, kStreakDeath = 60;
constexpr int kStreakBand = 128, kStreakSpin = 500, kStreakSpinMin = 100, kStreakSpeedSpread = 800, kStreakFrame = 107;
constexpr uint8_t kStreakAlpha = 25, kWispAlpha = 204, kBackWispAlpha = 153;
constexpr double kLeafRight = 16, kLeafAbove = 16, kLeafSpeed = 1100, kLeafDirection = 150;
constexpr int kLeafAnimSpread = 5, kLeafAnimMin = 14, kLeafDirectionSpread = 21, kLeafSpeedSpread = 800;
constexpr double kWispBelow = 32, kBackWispAbove = 64, kWispTurn = 360, kWispRise = 800, kBackWispRise = 300, kWispTilt = 22;
constexpr int kWispTurnSpread = 360, kWispRiseSpread = 400, kWispFrame = 22, kBackWispFrame = 20;
constexpr double kFarStreakRight = 128, kFarStreakSpeed = 800, kFarStreakOpacity = 40;
constexpr int kFarStreakBand = 64, kFarStreakSpeedSpread = 800, kFarStreakOpacitySpread = 61, kFarStreakFrame = 24;
constexpr double kMoteAbove = 128, kMoteOpacity = 40, kMoteFade = 20, kMoteShrink = -2;
constexpr int kMoteSizes = 7, kMoteMin = 4, kMoteOpacitySpread = 11, kMoteFrame = 23;

// A ViewAnchor must exist in the scene before a step that uses this runs. Its position serves as
// the top left corner of the view.
FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Both ends are excluded: at clock 40 nothing spawns yet, and at 5000 the spawning has stopped.
bool in_window(GameFrame& f, double from) {
  const double clock = dream_clock_now(f);
  return clock > from && clock < dream_clock::outro;
}

// A spawn timer that has reached 0: dropped by min + random(spread).
bool timer_due(GameFrame& f, Key key, int spread, int min) {
  // The drop is subtracted from the timer and not assigned, so an overshoot carries into the next
  // wait. A timer at 0 with min 10 and a draw of 3 falls to -13 and is due again 13 ticks later.
  // One call yields one spawn at most.
  if (get(f, key) < 0) return false;
  add(f, key, -(random_int(spread) + min));
  return true;
}

void spawn_stage1_streak(GameFrame& f) {
  Sprite& e = *make_effect(f, vw(f) + kStreakRight, vh(f) + kStreakBelow + random_int(kStreakBand), level_layer::front);
  e.set_animation("Default2");
  e.force_frame(kStreakFrame);
  e.set_height(static_cast<float>(vh(f) * kStreakTall));
  // The width still has its unscaled size here while the height is already the new one, so the
  // order of these two lines is what keeps the proportions.
  if (e.image_height() != 0) e.set_width(static_cast<float>(e.get_width() * e.get_height() / e.image_height()));
  value(e, E::angle) = -kStreakSpinMin - random_int(kStreakSpin);
  value(e, E::movedir) = 180;
  value(e, E::movespeed) = kStreakSpeed + random_int(kStreakSpeedSpread);
  value(e, E::death) = kStreakDeath;
  e.color.a = kStreakAlpha;
}

void spawn_grey_leaf(GameFrame& f) {
  Sprite& e = *make_effect(f, vw(f) + kLeafRight, vh(f) + random_int(trunc_i32(vh(f))), level_layer::front);
  e.set_animation("Grey Leaf");
  e.set_animation_speed(static_cast<float>(random_int(kLeafAnimSpread) + kLeafAnimMin));
  value(e, E::movedir) = kLeafDirection + random_int(kLeafDirectionSpread);
  value(e, E::movespeed) = kLeafSpeed + random_int(kLeafSpeedSpread);
  // About half of the leaves start above the view instead of at its right edge. Their direction of
  // 150 or more carries them left and down, so both starts cross the view.
  const double top = random_int(2);
  if (top == 1) {
    FrameObject& a = anchor(f);
    e.set_position(a.exact_x + random_int(trunc_i32(vw(f))), a.exact_y - kLeafAbove);
  }
}

void spawn_wisp(GameFrame& f, int layer, double y, int frame, double rise, uint8_t alpha) {
  const int x = random_int(trunc_i32(vw(f)));
  Sprite& e = *make_effect(f, x, y, layer);
  value(e, E::type) = effect_kind::dream_wisp;
  e.set_animation("Default3");
  e.force_frame(frame + random_int(2));
  const double half = vw(f) / 2;
  // A wisp in the right half gets a negative width, which mirrors it, so the wisps of the two
  // halves face opposite ways.
  const int side = x < half ? 1 : (x > half ? -1 : 0);
  e.set_width(static_cast<float>(e.image_width() * side * 2));
  // run_stage2_ambience moves the wisp by these values: variable is the middle line of its sway,
  // variable2 the phase, variable3 the degrees a second and variable4 the rise in pixels a second.
  value(e, E::variable) = x;
  value(e, E::variable3) = kWispTurn + random_int(kWispTurnSpread);
  value(e, E::variable4) = rise + random_int(kWispRiseSpread);
  e.color.a = alpha;
}

void spawn_far_streak(GameFrame& f) {
  Sprite& e = *make_effect(f, vw(f) + kFarStreakRight, vh(f) + random_int(kFarStreakBand), level_layer::far);
  value(e, E::type) = effect_kind::dream_streak;
  e.set_animation("Default3");
  e.force_frame(kFarStreakFrame);
  e.set_width(static_cast<float>(e.get_width() + random_int(kFarStreakBand)));
  value(e, E::movedir) = 180;
  value(e, E::movespeed) = kFarStreakSpeed + random_int(kFarStreakSpeedSpread);
  set_alpha_percent(e, kFarStreakOpacity + random_int(kFarStreakOpacitySpread));
  e.move_to_back();
}

}  // namespace

void run_stage1_ambience(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  if (in_window(f, kWindowFrom)) {
    add(f, Key::effect1, frame_units());
    if (timer_due(f, Key::effect1, kStreakDrop, kStreakDropMin)) spawn_stage1_streak(f);
  }
  if (in_window(f, kWindowFrom)) {
    add(f, Key::effect2, frame_units());
    if (timer_due(f, Key::effect2, kLeafDrop, kLeafDropMin)) spawn_grey_leaf(f);
  }
  FrameObject& a = anchor(f);
  const double left = a.exact_x - kLeafRight, bottom = a.exact_y + kLeafAbove + vh(f);
  // The animation's name picks out the leaves, since other effects share the type. A leaf goes
  // once it is 16 past the left or bottom edge, the two sides it drifts toward.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!sprite_of(e).animation_is("Grey Leaf")) return;
    if (e.exact_x < left || e.exact_y > bottom) e.destroy();
  });
}

void run_stage2_ambience(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  if (in_window(f, kWindowFrom)) {
    // All three timers advance together, and each has its own drop, so the three effects come at
    // different rates.
    for (Key k : {Key::effect1, Key::effect2, Key::effect3}) add(f, k, frame_units());
    if (timer_due(f, Key::effect1, kWispDrop, kWispDropMin)) {
      spawn_wisp(f, level_layer::collisions, 2 * vh(f) + kWispBelow, kWispFrame, kWispRise, kWispAlpha);
    }
    if (timer_due(f, Key::effect2, kBackWispDrop, kBackWispDropMin)) {
      spawn_wisp(f, level_layer::far, 2 * vh(f) - kBackWispAbove, kBackWispFrame, kBackWispRise, kBackWispAlpha);
    }
    if (timer_due(f, Key::effect3, kFarStreakDrop, kFarStreakDropMin)) spawn_far_streak(f);
  }
  FrameObject& a = anchor(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == effect_kind::dream_wisp) {
      value(e, E::variable2) += value(e, E::variable3) * dt();
      const double sway = value(e, E::variable2);
      // The wisp swings by one image width to either side of its middle line while it rises. The x
      // is computed afresh from the phase, so no error builds up.
      e.set_position(value(e, E::variable) + sprite_of(e).image_width() * sin_deg(sway), e.exact_y - value(e, E::variable4) * dt());
      // The tilt runs a quarter turn behind the sway: it is greatest, 22 degrees, as the wisp
      // crosses its middle line, and 0 at either end of the swing.
      sprite_of(e).set_angle(static_cast<float>(kWispTilt * sin_deg(sway - 90)));
      if (e.exact_y < a.exact_y - kWispBelow) e.destroy();
    }
    if (value(e, E::type) == effect_kind::dream_streak && e.exact_x < a.exact_x - sprite_of(e).get_width()) e.destroy();
  });
}

void spawn_stage4_mote(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  // Unlike the ambience of stages 1 and 2, this neither advances "nmeffect1" nor checks the
  // clock's window. The caller has to do both, or the timer stays below 0 after the first mote.
  if (s == nullptr || !timer_due(f, Key::effect1, kMoteDrop, kMoteDropMin)) return;
  const int y = random_int(trunc_i32(vh(f) - kMoteAbove));
  const int x = random_int(trunc_i32(vw(f)));
  Sprite& e = *make_effect(f, x, vh(f) + y, level_layer::far);
  e.force_frame(kMoteFrame);
  // The widths are even numbers from 4 up: a draw of 3 gives 10. The height follows from the
  // image's proportions.
  const double width = random_int(kMoteSizes) * 2 + kMoteMin;
  e.set_width(static_cast<float>(width));
  if (e.image_width() != 0) e.set_height(static_cast<float>(e.image_height() * width / e.image_width()));
  value(e, E::resize) = kMoteShrink;
  value(e, E::opacity) = kMoteOpacity - random_int(kMoteOpacitySpread);
  value(e, E::subopacity) = kMoteFade;
  set_alpha_percent(e, value(e, E::opacity));
}
