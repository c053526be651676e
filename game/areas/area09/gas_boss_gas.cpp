// The poison gas of the gas boss's room: five vents, a green haze that fades in over the whole
// screen and then pulses, and a point of health lost at a fixed interval for as long as the fight
// lasts (faster on the harder challenge levels), the top-left HUD shaking, the health display
// flashing and a warning beep while health is low.

#include <cmath>
#include <string>

#include "game/areas/area09/gas_boss.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/number_text.h"

namespace gas_boss {

namespace {

namespace H = alt::HazeLayer;

// "me-gas": no gas yet, the haze rising, the haze full.
enum class GasStage : int { none = 0, rising = 1, full = 2 };

// The damage: the first point after two seconds, then every 2.5, 1.5 or 1 seconds by challenge
// level (none at all on level 0 in the relaxed mode).
constexpr double kFirstTick = 2, kRelaxedExtra = 1;
constexpr double kTickBack[] = {2.5, 1.5, 1};
constexpr double kHudShake = 12;
// The health display (Textbox field code -1) flashes while the gas hurts.
constexpr double kHealthDisplay = -1, kHealthFlash = 10;
// The beep: every 0.22 seconds, heard at 10 health or less.
constexpr double kBeepPeriod = 0.22, kLowHealth = 10;
// The vents hold at 25 percent.
constexpr double kVentOpacity = 25;
constexpr int kVentAngleRange = 6, kVentAngleLeast = 5;
struct VentPlace {
  double x, y;
};
constexpr VentPlace kVents[] = {{1456, 1104}, {832, 992}, {912, 384}, {1536, 368}, {1808, 736}};
// The haze: drifting 15 pixels a second (wrapping at 256), rising 20 percent a second to 15, then
// pulsing 25 degrees a second between 10 and 20 percent.
constexpr double kDriftPerSecond = 15, kDriftWrap = 256, kRisePerSecond = 20, kRiseTo = 15;
constexpr double kPulsePerSecond = 25, kPulseMiddle = 15, kPulseReach = 5;
constexpr float kHazeTileScale = 2;

bool stage_is(GameFrame& f, GasStage s) { return get(f, Key::gas) == static_cast<int>(s); }

FrameObject* view(GameFrame& f) { return first_of(f, type_id::ViewAnchor); }

void damage_tick(GameFrame& f, FrameObject& anchor) {
  if (get(f, Key::gassed) < kFirstTick) return;
  const int level = trunc_i32(global_number(f, global_value::challenge_level));
  if (level < 0 || level > 2) return;
  add(f, Key::gassed, -kTickBack[level]);
  if (level == 0 && global_number(f, global_value::challenge_flag) != 0) {
    add(f, Key::gassed, -kRelaxedExtra);
    return;
  }
  value(anchor, alt::ViewAnchor::health) -= 1;
  play_sound_call(f, sound_id::discovery, 5, 0, -6);
}

void hurt_in_gas(GameFrame& f) {
  FrameObject* anchor = view(f);
  if (anchor == nullptr || value(mother(f), alt::Mother::cutscene) == 1 ||
      value(*anchor, alt::ViewAnchor::health) <= 0 || has(f, Key::death)) {
    return;
  }
  add(f, Key::gassed, dt());
  f.scene_variables()->set_double_cached(HT_SLOT(), "toplefthudshake", kHudShake);
  damage_tick(f, *anchor);
  for_each_instance(f, type_id::Textbox, [](FrameObject& t) {
    if (value(t, alt::Textbox::box_id) == kHealthDisplay) value(t, alt::Textbox::link_code) = kHealthFlash;
  });
  if (!f.state<Area09State>().gas_beep.due(f.total_time, kBeepPeriod)) return;
  if (value(*anchor, alt::ViewAnchor::health) <= kLowHealth) {
    play_channel_sound_call(f, sound_id::discovery, 4, 0, -7, gas_boss_sound::beep_channel);
  }
}

void spawn_gas_vents(GameFrame& f) {
  for (const VentPlace& v : kVents) {
    const std::string angle = number_to_string(random_int(kVentAngleRange) + kVentAngleLeast);
    spawn_effect_call(f, "Back", v.x, v.y,
                      property_text({"#Type,-341,Animation,Default2,AnimFrame,107,#Angle,", angle,
                                     ",#Opacity,0,Opacity,0,#SubOpacity,-10,Filter,65280"}));
  }
}

void hold_vents(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (e.is_destroyed() || value(e, alt::Effects::type) != gas_boss_effect::gas_vent) return;
    if (value(e, alt::Effects::opacity) <= kVentOpacity) return;
    value(e, alt::Effects::opacity) = kVentOpacity;
    e.color.a = hud::alpha_from_percent(kVentOpacity);
    value(e, alt::Effects::subopacity) = 0;
  });
}

void make_haze(GameFrame& f) {
  TiledBackdrop* haze = create_object_as<TiledBackdrop>(type_id::HazeLayer, 0, 0);
  if (haze == nullptr) return;
  f.create_object(haze, level_layer::hud);
  haze->move_to_back();
  haze->set_width(f.width);
  haze->set_height(f.height);
  haze->set_scale(kHazeTileScale, kHazeTileScale);
  haze->color = Color{0, 255, 0, 0};
}

template <class Fn>
void each_haze(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::HazeLayer, [&](FrameObject& h) { fn(static_cast<TiledBackdrop&>(h)); });
}

void update_haze(GameFrame& f) {
  each_haze(f, [](TiledBackdrop& h) {
    value(h, H::drift) += kDriftPerSecond * dt();
    h.set_offset(static_cast<float>(-value(h, H::drift)), static_cast<float>(value(h, H::drift)));
  });
  each_haze(f, [](TiledBackdrop& h) {
    if (value(h, H::drift) >= kDriftWrap) value(h, H::drift) -= kDriftWrap;
  });
  if (stage_is(f, GasStage::rising)) {
    add(f, Key::gas2, kRisePerSecond * dt());
    const uint8_t alpha = hud::alpha_from_percent(get(f, Key::gas2));
    each_haze(f, [&](TiledBackdrop& h) { h.color.a = alpha; });
    if (get(f, Key::gas2) >= kRiseTo) set(f, Key::gas, static_cast<int>(GasStage::full));
  }
  if (stage_is(f, GasStage::full)) {
    each_haze(f, [](TiledBackdrop& h) {
      value(h, H::pulse_angle) += kPulsePerSecond * dt();
      h.color.a = hud::alpha_from_percent(sin_deg(value(h, H::pulse_angle)) * kPulseReach + kPulseMiddle);
      if (value(h, H::pulse_angle) >= kFullTurn) value(h, H::pulse_angle) -= kFullTurn;
    });
  }
}

}  // namespace

void run_gas_boss_poison_gas(GameFrame& f) {
  hurt_in_gas(f);
  if (stage_is(f, GasStage::none)) spawn_gas_vents(f);
  hold_vents(f);
  if (stage_is(f, GasStage::none)) {
    set(f, Key::gas, static_cast<int>(GasStage::rising));
    make_haze(f);
  }
  if (stage_is(f, GasStage::rising) || stage_is(f, GasStage::full)) update_haze(f);
}

}  // namespace gas_boss
