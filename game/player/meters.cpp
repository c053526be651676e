// The heat and overdrive meters, kept in the arm's values and shown as two HUD gauges that fade in
// and out. The heat overheats the gun at 1000 and must cool to 0 before the gun is released. The
// overdrive level runs down by itself; at exactly 1000 it bursts (flash, shock, light ring) and then
// climbs to its end level while sparks fly.

#include <algorithm>
#include <string>

#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace A = alt::PlayerArm;
namespace H = alt::HudPiece;
namespace E = alt::Effects;

// The heat overheats the gun at this and no higher.
constexpr double kHeatLimit = 1000;
// A shoot control held this long through an overheat must be pressed again.
constexpr double kHeldThroughOverheat = 30;
// The overdrive bursts at exactly this level and ends at the end level, set each update.
constexpr double kBurstLevel = 1000;
constexpr double kEndLevel = 1400;
// A level pushed this high ends the overdrive at once (another character is played).
constexpr double kEndAtOnce = 10000;
// The run-down never goes slower than this (level per second).
constexpr double kSlowestRunDown = 120;
// The climb after the burst: 60 per second, 17.5 slower per slow-climb item.
constexpr double kClimbPerSecond = 60, kClimbSlowerPerItem = 17.5;
// The gauges fade in within 1/15 s and out within 2/15 s (percent per second).
constexpr double kFadeIn = 1500, kFadeOut = 750;
constexpr double kShown = 100;
// The heat bar: yellow, red while overheated.
constexpr uint8_t kHeatYellow[3] = {254, 235, 14};
constexpr uint8_t kHeatRed[3] = {255, 0, 0};
// Roulette type 8 freezes the heat.
constexpr double kRouletteFrozenHeat = 8;
// Sparks of the climb: electric sparks every 0.15 s, motes every 0.18 s.
constexpr double kElectricSparkEvery = 0.15, kMoteEvery = 0.18;
// The burst's shake; the ring of the burst is 2.2 times as wide as its image.
constexpr double kBurstShake = 7;
constexpr float kBurstRingWidth = 2.2f;
constexpr double kRingsOfTheBurst = -1, kRingsToReplace = -2;
// The burst and end flashes stand 48 pixels above the feet.
constexpr double kFlashAboveFeet = 48;
constexpr const char* kOverdriveFlash =
    "Behind,Tavik,#Opacity,200,#Subopacity,600,AnimFrame,52,Width*,0.5,Height*,0.5,#Resize,400,Filter,16703649";

constexpr SoundCue kBurstSound{sound_id::electric, 1.2, -3};
constexpr SoundCue kBurstBoomSound{sound_id::bounce, 1.9, -5};
constexpr SoundCue kEndSound{sound_id::electric, 1.4, -5};
struct MeterState {
  EverySecondsMemo electric_sparks;
  EverySecondsMemo motes;
};

double& arm_value(GameFrame& f, alt::ValueSlot slot) { return value(player_arm(f), slot); }
double box_value(GameFrame& f, alt::ValueSlot slot) { return value(movement_box(f), slot); }
bool is_kind(const FrameObject& p, int kind) { return value(p, H::kind) == kind; }

template <class Fn>
void each_piece(GameFrame& f, int kind, Fn fn) {
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    if (is_kind(p, kind)) fn(p);
  });
}

uint8_t alpha_of_percent(double percent) {
  const float a = static_cast<float>(percent) / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
}

void colour_heat_bar(GameFrame& f, const uint8_t (&rgb)[3]) {
  each_piece(f, hud_piece_kind::menu_sprite_6, [&](FrameObject& p) { tint_keeping_alpha(p, rgb[0], rgb[1], rgb[2]); });
}

// The gauge is hidden while the protagonist blinks, is dying, is in a cutscene or another panel
// shows.
bool gauge_hidden(GameFrame& f, bool other_panel) {
  return box_value(f, M::invincible) > 0 || box_value(f, M::move1) == special_state::ledge_hang || box_value(f, M::cutscene) == 1 ||
         other_panel;
}

// The fade of the selected gauge frames; returns the first one's visibility.
double fade_selected(InstanceList& pieces) {
  const double step = dt();
  for_each_selected(pieces, [&](FrameObject& p) {
    double& shown = value(p, H::opacity);
    const bool wanted = value(p, H::value10) == 1;
    if (wanted && shown < kShown) {
      shown += step * kFadeIn;
      p.color.a = alpha_of_percent(shown);
    }
    if (!wanted && shown > 0) {
      shown -= step * kFadeOut;
      p.color.a = alpha_of_percent(shown);
    }
  });
  return value(*first_selected(pieces), H::opacity);
}

double fade_heat_gauge(GameFrame& f, InstanceList& pieces, bool other_panel) {
  const bool show = arm_value(f, A::heat) > 0 && !gauge_hidden(f, other_panel) &&
                    box_value(f, M::character) == player_character::protagonist;
  for_each_selected(pieces, [&](FrameObject& p) {
    if (arm_value(f, A::heat) > 0) value(p, H::value10) = 1;
    if (!show) value(p, H::value10) = 0;
  });
  return fade_selected(pieces);
}

void spawn_subtractive_ring(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::halo && value(e, E::movedir) == kRingsToReplace) e.destroy();
  });
  Sprite& box = movement_box(f);
  Sprite& ring = new_sprite(f, type_id::Effects, box.exact_x, box.exact_y - box.get_height() * 0.5, level_layer::subtractive);
  value(ring, E::type) = effect_kind::halo;
  ring.set_animation("Subtractive");
  value(ring, E::movedir) = kRingsOfTheBurst;
  value(ring, E::variable8) = 1;
  ring.force_frame(1);
  ring.set_width(static_cast<float>(ring.get_width()) * kBurstRingWidth);
  ring.set_height(static_cast<float>(ring.get_height()));
  value(ring, E::variable6) = ring.get_height();
  value(ring, E::variable) = 1;
}

void orient_spark(GameFrame& f, Sprite& spark) {
  Hashtable* story = f.story_flags();
  constexpr double kElectricSpark = 3, kTurnsBack = -1;
  if (story != nullptr && story->has_cached(HT_SLOT(), story_flag::electrifying)) value(spark, E::variable) = kElectricSpark;
  if (value(spark, E::variable3) == 0) {
    value(spark, E::variable3) = kTurnsBack;
    spark.set_angle(static_cast<float>(-random_int(360)));
  }
}

void throw_overdrive_sparks(GameFrame& f) {
  MeterState& state = f.state<MeterState>();
  Sprite& t = tavik(f);
  Hashtable* story = f.story_flags();
  if (state.electric_sparks.due(f.total_time, kElectricSparkEvery) && story != nullptr &&
      story->has_cached(HT_SLOT(), story_flag::electrifying)) {
    const int angle = random_int(4) * 90;
    const int frame = 68 + random_int(3);
    const int y_off = random_int(97);
    const int x_back = random_int(35);
    const int x_ahead = random_int(71);
    std::string list = "Behind,Tavik,#Opacity,200,#Subopacity,1200,AnimFrame,";
    list += std::to_string(frame);
    list += ",#Resize,200,Width*,0.5,Height*,0.5,Angle,";
    list += std::to_string(angle);
    spawn_effect_call(f, "Sprites", t.exact_x - x_back + x_ahead, t.exact_y - y_off, list, {type_id::HudPiece});
  }
  if (state.motes.due(f.total_time, kMoteEvery)) {
    const int x_off = random_int(49);
    const int y_off = random_int(96);
    Sprite& mote = new_sprite(f, type_id::Effects, t.exact_x - 24 + x_off, t.exact_y - y_off, level_layer::sprites);
    value(mote, E::type) = effect_kind::mote_chain;
    value(mote, E::variable) = 2;
    mote.set_animation("Default2");
    value(mote, E::variable2) = 1;
    mote.force_frame(1 + random_int(3));
    mote.set_angle(static_cast<float>(random_int(360)));
    value(mote, E::variable3) = random_int(2);
    orient_spark(f, mote);
  }
}

void burst_overdrive(GameFrame& f) {
  double& level = arm_value(f, A::overdrive);
  Sprite& box = movement_box(f);
  if (level == kBurstLevel) {
    play_cue(f, kBurstSound, box.exact_x, {type_id::HudPiece});
    play_cue(f, kBurstBoomSound, box.exact_x, {type_id::HudPiece});
    spawn_effect_call(f, "Sprites", box.exact_x, box.exact_y - kFlashAboveFeet, kOverdriveFlash, {type_id::HudPiece});
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y,
                           "#Type,16,#Opacity,30,#Subopacity,120,AnimFrame,23,Width,1280,Height,720", {type_id::HudPiece});
    const int frame = 68 + random_int(3);
    spawn_random_call(f, "Front", box.exact_x, box.exact_y - kFlashAboveFeet,
                           "#Value6," + std::to_string(frame) + ",#Value2,15,#Value1,6,#Value8,800,#Directional,-800", {type_id::HudPiece});
    shake_view(f, kBurstShake);
    level += frame_units();
    spawn_subtractive_ring(f);
  }
  const bool in_cutscene = box_value(f, M::cutscene) == 1;
  if (!in_cutscene) throw_overdrive_sparks(f);
  global_number(f, global_value::scratch_state) = 0;
  count_stack_slot_item_call(f, stack_slot_item::slow_overdrive_climb, {type_id::HudPiece});
  const double slow_items = global_number(f, global_value::scratch_state);
  if (!in_cutscene && box_value(f, M::move1) != special_state::wrench_spin) {
    level += (kClimbPerSecond - kClimbSlowerPerItem * slow_items) * dt();
  }
  if (level >= arm_value(f, A::overdrive_end)) {
    level = 0;
    Sprite& t = tavik(f);
    spawn_effect_call(f, "Sprites", t.exact_x, t.exact_y - kFlashAboveFeet, kOverdriveFlash, {type_id::HudPiece});
    play_cue(f, kEndSound, t.exact_x, {type_id::HudPiece});
  }
}

double run_overdrive(GameFrame& f, InstanceList& pieces, bool other_panel) {
  double& level = arm_value(f, A::overdrive);
  const bool hidden = box_value(f, M::invincible) > 0 || box_value(f, M::move1) == special_state::ledge_hang || box_value(f, M::cutscene) == 1;
  for_each_selected(pieces, [&](FrameObject& p) {
    if (level > 0) value(p, H::value10) = 1;
    if (hidden) value(p, H::value10) = 0;
  });
  if (box_value(f, M::character) != player_character::protagonist && level > 0) {
    for_each_selected(pieces, [](FrameObject& p) { value(p, H::value10) = 0; });
    level = kEndAtOnce;
  }
  if (other_panel) for_each_selected(pieces, [](FrameObject& p) { value(p, H::value10) = 0; });
  const double shown = fade_selected(pieces);
  double& run_down = arm_value(f, A::overdrive_rundown);
  if (level > 0 && level < kBurstLevel) {
    level -= run_down * dt();
    run_down += run_down * dt();
  }
  if (run_down < kSlowestRunDown) run_down = kSlowestRunDown;
  if (level >= kBurstLevel) burst_overdrive(f);
  return shown;
}

// A gauge's frame pieces of `kind` selected, their show flag cleared, then `fade` on them; the
// gauge's visibility (0 without frame pieces).
template <class Fade>
double run_gauge(GameFrame& f, int kind, Fade fade) {
  double shown = 0;
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all, [kind](FrameObject& p) { return is_kind(p, kind); },
      [&](InstanceList& pieces) {
        for_each_selected(pieces, [](FrameObject& p) { value(p, H::value10) = 0; });
        shown = fade(pieces);
      });
  return shown;
}

}  // namespace

void run_player_meters_group(GameFrame& f) {
  double& heat = arm_value(f, A::heat);
  double& hot = arm_value(f, A::overheated);
  // 1. Overheat.
  if (heat > kHeatLimit) {
    heat = kHeatLimit;
    hot = 1;
    colour_heat_bar(f, kHeatRed);
  }
  // 2-3. Cooling, unless the roulette freezes the heat.
  const bool frozen = roulette_type_is(f, kRouletteFrozenHeat);
  if (!frozen) {
    heat -= arm_value(f, A::cool_rate) * dt();
    if (heat <= 0) {
      heat = 0;
      colour_heat_bar(f, kHeatYellow);
      double& hold = value(control_state(f), alt::ControlState::Play::hold_shoot);
      if (hot == 1 && hold >= kHeldThroughOverheat) {
        hold = kPressConsumed;
        arm_value(f, A::charge_clock) = 0;
        value(control_state(f), alt::ControlState::charge_ready) = 0;
      }
      hot = 0;
    }
  }
  // 4. Another HUD panel hides both gauges.
  bool other_panel = false;
  each_piece(f, hud_piece_kind::prompt_arrow, [&](FrameObject& p) { other_panel = other_panel || value(p, H::value10) == 1; });
  // 5-8. The two gauges, each bar taking the visibility of its frame.
  const double heat_shown =
      run_gauge(f, hud_piece_kind::menu_sprite_5, [&](InstanceList& p) { return fade_heat_gauge(f, p, other_panel); });
  each_piece(f, hud_piece_kind::menu_sprite_6, [&](FrameObject& p) { p.color.a = alpha_of_percent(heat_shown); });
  const double overdrive_shown = run_gauge(f, hud_piece_kind::menu_sprite_54, [&](InstanceList& p) {
    arm_value(f, A::overdrive_end) = kEndLevel;
    return run_overdrive(f, p, other_panel);
  });
  each_piece(f, hud_piece_kind::menu_sprite_55, [&](FrameObject& p) { p.color.a = alpha_of_percent(overdrive_shown); });
}
