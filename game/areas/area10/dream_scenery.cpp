// The dream's scenery: the flickering nightmare backdrop behind the whole dream (hidden, then
// shown for short random flashes with its magnifying shader on, its texture turning in quarter
// turns), and each stage's own backdrops and spots: five scrolling bands (stage 1), the village
// strip (stage 2), the turning backdrop and two swinging cog layers (stage 3); they fade in at the
// stage's start and fade out in its outro.

#include <algorithm>

#include "game/areas/area10/dream_kit.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/factories.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace {

namespace NB = alt::NightmareBackdrop;
namespace A = alt::DreamBackdropA;
namespace B = alt::DreamBackdropB;
namespace C = alt::CogBackdrop;

constexpr double kShaderEvery = 0.025, kTurnEvery = 0.05, kPause = 20;
constexpr int kFlashDraw = 600, kFlashLength = 10, kLastFlashDraw = 300, kLastFlashLength = 20;
constexpr double kTileScale = 2;
constexpr int kBands = 5;
constexpr double kBandBase = 320, kBandStep = 80, kBandSpeed = 120, kBandHeight = 128, kBandGrey = 255, kBandGreyStep = 42;
constexpr double kBandWrap = 512, kBandOffsetY = 32, kFadeFrom = 20, kFadeSpan = 25, kFadeDone = 45;
constexpr double kStripLeft = -64, kStripMargin = 128, kStripBelow = 16;
constexpr double kCogSwingA = 50, kCogSwingB = 60, kCogFadeA = 60, kCogFadeB = 20, kCogOpacityA = 25, kCogOpacityB = 12;
constexpr double kCogWrap = 256, kCogSwing = 256, kCogStartAngle = -90;

double vw(GameFrame& f) { return global_number(f, global_value::view_width); }
double vh(GameFrame& f) { return global_number(f, global_value::view_height); }

TiledBackdrop& new_backdrop(GameFrame& f, int type, double x, double y, int layer) {
  TiledBackdrop* b = create_object_as<TiledBackdrop>(type, trunc_i32(x), trunc_i32(y));
  f.create_object(b, layer);
  b->set_scale(static_cast<float>(kTileScale), static_cast<float>(kTileScale));
  return *b;
}

TiledBackdrop& backdrop_of(FrameObject& o) { return static_cast<TiledBackdrop&>(o); }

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
  if (clock >= kFadeFrom && clock < kFadeDone) set_alpha_percent(b, (clock - kFadeFrom) / kFadeSpan * kPercent);
  if (clock >= kFadeDone && clock < dream_clock::outro) b.color.a = kOpaque;
}

void build_stage1(GameFrame& f) {
  double& k = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < kBands; ++i) {
    k += 1;
    TiledBackdrop& band = new_backdrop(f, type_id::DreamBackdropA, 0, kBandBase - kBandStep * k + vh(f), level_layer::far);
    value(band, A::scroll_speed) = kBandSpeed * k;
    band.color.a = 0;
    band.set_width(trunc_i32(vw(f)));
    band.set_height(trunc_i32(kBandHeight));
    double& grey = global_number(f, global_value::scratch_angle);
    grey = kBandGrey - kBandGreyStep * k;
    const uint8_t c = static_cast<uint8_t>(trunc_i32(grey));
    band.color = Color{c, c, c, band.color.a};
  }
  add_spot(f, vw(f) * 0.5, vh(f) + 628, 7, 2, true);
  add_spot(f, vw(f) * 0.5, vh(f) + 628, 8, 2, true);
  for (const auto& [x, frame] : {std::pair{1108.0, 11}, std::pair{960.0, 10}}) {
    Sprite& spot = add_spot(f, x, vh(f) + 400, frame, 3, false);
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

void create_nightmare_backdrop_of_dream(GameFrame& f) {
  TiledBackdrop& b = new_backdrop(f, type_id::NightmareBackdrop, 0, vh(f), level_layer::back);
  b.set_width(trunc_i32(vw(f)));
  b.set_height(trunc_i32(vh(f)));
  set_shader_on(b, false);
}

void run_nightmare_backdrop(GameFrame& f) {
  DreamState& dream = f.state<DreamState>();
  const bool in_view = dream_clock_now(f) < dream_clock::outro;
  bool any_flash = false;
  for_each_instance(f, type_id::NightmareBackdrop, [&](FrameObject& b) {
    if (in_view) b.set_x(0);
    if (value(b, NB::timer) <= 0) return;
    value(b, NB::offset_x) = kPause;
    set_shader_on(b, true);
    b.set_visible(true);
    value(b, NB::timer) -= frame_units();
    if (value(b, NB::timer) <= 0) set_shader_on(b, false);
    any_flash = true;
  });
  // The flashing backdrops: those whose flash was running at this pass's start.
  if (any_flash && dream.backdrop_shader.due(f.total_time, kShaderEvery)) {
    for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) {
      if (b.is_visible() && value(b, NB::offset_x) == kPause) {
        if (b.shader_params == nullptr) b.shader_params = create_shader_parameters();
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
    if (value(b, NB::timer) <= 0 && value(b, NB::offset_x) <= 0) {
      value(b, NB::timer) = last_stage ? kLastFlashLength - random_int(kLastFlashDraw) : kFlashLength - random_int(kFlashDraw);
      b.set_visible(false);
    }
  });
  if (dream.backdrop_turn.due(f.total_time, kTurnEvery)) {
    for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) {
      backdrop_of(b).set_texture_angle(static_cast<float>(value(b, NB::angle)));
      value(b, NB::angle) += kQuarterTurn;
    });
    unwrap_nightmare_backdrop_angles(f);
  }
}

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
    if (value(b, A::offset_x) >= kBandWrap) value(b, A::offset_x) -= kBandWrap;
  });
}

void run_stage3_backdrops(GameFrame& f) {
  for_each_instance(f, type_id::CogBackdrop, [](FrameObject& c) {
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
  for_each_instance(f, type_id::CogBackdrop, [](FrameObject& c) { c.destroy(); });
}
