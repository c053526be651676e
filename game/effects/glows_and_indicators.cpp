// Decorative and signalling effects: pulsing glows (kind 45) and the glows set behind lamp props
// when a room is set up; exhaust bursts under a large machine (kind 51); link indicators (kind 52),
// which show a meter gadget's fill as a bar from red through yellow to green and pass its state on
// to the "Chest Lamp" and switch gadgets of their numbers; the red eye glows at the points boss code
// writes into the scene; and the blinkers that flash and fade away (kind 56).

#include <string>

#include "game/areas/area06/mountain_boss.h"
#include "game/effects/effects.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using MountainKey = mountain_keys::Key;
using namespace fight_keys::verbs;

namespace E = alt::Effects;
namespace G = alt::Gadget;
using flourish::each;

// A glow fades from 80 to -20 and lights again, unless the protagonist is in a cutscene.
constexpr double kGlowDark = -20;
constexpr double kGlowRelit = 80;
constexpr double kInCutscene = 1;
// Lamp props: the large glows behind frames 95 and 91 of "1", the plain ones behind frame 24 of
// "4"; a glow shows frame 40 of "Default2", a large one half as big again.
constexpr int kLargeLampFrameA = 95;
constexpr int kLargeLampFrameB = 91;
constexpr int kLampFrame = 24;
constexpr int kGlowFrame = 40;
constexpr double kLargeGlowScale = 1.5;
constexpr double kHalf = 0.5;

// The exhaust: "cutscene" 98 is brought to the front at room set-up; 97 switched on ("variable5"
// 1) puffs under its two lower corners every 0.04 s.
constexpr double kExhaustOn = 1;
constexpr double kExhaustPeriod = 0.04;
constexpr double kExhaustLeft = 8;
constexpr double kExhaustRight = 152;
constexpr double kExhaustBelow = 188;
constexpr int kExhaustScatterY = 8;
constexpr int kExhaustScatterX = 16;
const char* const kExhaustPuff = "Animation,Explosion 1,Width*,0.6,Height*,0.6,AnimSpeed,32";

// Link indicators: command states of "variable2" (below 0 off); the bar's green channel is 230
// times the fill, wrapping past a byte.
constexpr double kCommandOn = 1;
constexpr double kCommandLatch = 3;
constexpr double kLatched = 4;
constexpr double kBarGreenScale = 230;
constexpr double kFull = 1;
constexpr double kLampLit = 1;
constexpr double kLampUnlit = 0;
constexpr double kSwitchFlicker = 0.1;
constexpr double kLampSparkAbove = 90;
const char* const kLampSpark = "AnimFrame,122,Width*,0.2,Height*,0.2,#Resize,2600,#Opacity,110,#SubOpacity,700";

// Red eye glows: every 0.06 s, a glow near the eye.
constexpr double kRedEyePeriod = 0.06;
constexpr int kRedEyeOpacityBase = 40;
constexpr int kRedEyeOpacitySpread = 21;
constexpr int kRedEyeGrowthBase = 100;
constexpr int kRedEyeGrowthSpread = 200;
constexpr int kRedEyeScatterY = 5;
constexpr int kRedEyeScatterX = 9;
constexpr double kRedEyeLeft = 4;
constexpr double kRedEyeUp = 2;

// Blinkers: shown 4 ticks of every 6, fading and shrinking away from tick 22.
constexpr double kBlinkHide = 4;
constexpr double kBlinkCycle = 6;
constexpr double kBlinkerAge = 22;
constexpr double kBlinkerFade = 800;
constexpr double kBlinkerShrink = -800;

Sprite* add_prop_glow(GameFrame& f, Sprite& prop) {
  const float cx = static_cast<float>(prop.get_box_edge(BoxEdge::left) + prop.get_box_edge(BoxEdge::right)) * static_cast<float>(kHalf);
  const float cy = static_cast<float>(prop.get_box_edge(BoxEdge::top) + prop.get_box_edge(BoxEdge::bottom)) * static_cast<float>(kHalf);
  Sprite* glow = create_object_as<Sprite>(type_id::Effects, trunc_i32(cx), trunc_i32(cy));
  f.create_object(glow, flourish::layer_of(prop));
  value(*glow, E::type) = effect_kind::pulsing_glow;
  glow->set_animation("Default2");
  glow->force_frame(kGlowFrame);
  glow->move_behind(prop);
  return glow;
}

void add_large_prop_glow(GameFrame& f, Sprite& prop) {
  Sprite* glow = add_prop_glow(f, prop);
  glow->set_width(static_cast<float>(glow->get_width() * kLargeGlowScale));
  glow->set_height(static_cast<float>(glow->get_height() * kLargeGlowScale));
}

// The gadgets of a kind whose slot holds the number, narrowed for fn(list); none: nothing runs.
template <class Fn>
void with_gadgets(GameFrame& f, double kind, alt::ValueSlot slot, double number, Fn fn) {
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) { return value(g, G::kind) == kind && value(g, slot) == number; }, fn);
}

void link_indicator_meter(GameFrame& f, Sprite& indicator, InstanceList& meters) {
  const FrameObject& meter = *first_selected(meters);
  if (value(indicator, E::variable2) != kLatched) {
    const auto green = static_cast<uint8_t>(trunc_i32(value(meter, alt::Gadget::Generator::shown_charge) * kBarGreenScale));
    flourish::set_rgb(indicator, 255, green, 0);
    value(indicator, E::variable2) = value(meter, alt::Gadget::Generator::power_state);
  }
  if (count_where(f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) {
        return value(g, G::value14) == kFull && value(g, alt::Gadget::Generator::shown_charge) == kFull;
      }) > 0) {
    flourish::set_rgb(indicator, 0, 255, 0);
  }
}

void link_indicator_lamp(GameFrame& f, Sprite& indicator, InstanceList& lamps) {
  const double command = value(indicator, E::variable2);
  if (command != kCommandOn && command >= 0) return;
  const double lit = command == kCommandOn ? kLampLit : kLampUnlit;
  for_each_selected(lamps, [&](FrameObject& g) {
    value(g, G::Chest::lamp_lit) = lit;
    sprite_of(g).resume_animation();
  });
  if (command == kCommandOn) {
    const FrameObject& first = *first_selected(lamps);
    spawn_effect_call(f, "Front", first.exact_x, first.exact_y - kLampSparkAbove, kLampSpark,
                      {type_id::Effects, type_id::Gadget});
  }
}

void link_indicator_switch(Sprite& indicator, InstanceList& switches) {
  namespace L = alt::Gadget::Lamp;
  const double command = value(indicator, E::variable2);
  for_each_selected(switches, [&](FrameObject& g) {
    if (command == kCommandOn) {
      value(g, L::lit) = 1;
      value(g, L::cycling) = 1;
      value(g, L::flicker) = kSwitchFlicker;
    } else if (command == kCommandLatch) {
      value(g, L::lit) = 1;
      value(g, L::cycling) = 1;
    } else if (command < 0) {
      value(g, L::lit) = 0;
      value(g, L::flicker) = kSwitchFlicker;
      value(g, L::cycling) = 0;
    }
  });
  if (command == kCommandLatch) value(indicator, E::variable2) = kLatched;
}

void red_eye_glow(GameFrame& f, double& clock, double x, double y) {
  if (!every_seconds(clock, f.total_time, kRedEyePeriod)) return;
  const int opacity = kRedEyeOpacityBase + random_int(kRedEyeOpacitySpread);
  const int growth = kRedEyeGrowthBase + random_int(kRedEyeGrowthSpread);
  const int dy = random_int(kRedEyeScatterY);
  const int dx = random_int(kRedEyeScatterX);
  spawn_effect_call(f, "Collisions", x - kRedEyeLeft + dx, y - kRedEyeUp + dy,
                    property_text({"Animation,Default2,AnimFrame,62,#SubOpacity,200,#Resize,", int_to_string(growth),
                                   ",#Opacity,", int_to_string(opacity)}));
}

}  // namespace

void pulse_fade_effects_group(GameFrame& f) {
  const bool in_cutscene = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == kInCutscene;
  each(f, [](Sprite& g) { return value(g, E::opacity) < kGlowDark; }, [&](Sprite& g) {
    if (in_cutscene) return;
    value(g, E::opacity) = kGlowRelit;
    g.color.a = opacity_to_alpha(kGlowRelit);
  });
  each(f, [](Sprite& g) { return value(g, E::opacity) < kGlowDark; }, [](Sprite& g) { value(g, E::opacity) = kGlowDark; });
}

void add_prop_glows(GameFrame& f) {
  const auto props_where = [&](const char* animation, int frame, auto add) {
    for_each_where(
        f, type_id::RoomProp, SelectionStart::select_all,
        [&](FrameObject& p) { return sprite_of(p).get_frame() == frame && sprite_of(p).animation_is(animation); },
        [&](FrameObject& p) { add(f, sprite_of(p)); });
  };
  props_where("1", kLargeLampFrameA, add_large_prop_glow);
  props_where("1", kLargeLampFrameB, add_large_prop_glow);
  props_where("4", kLampFrame, add_prop_glow);
}

void exhaust_effects_group(GameFrame& f) {
  if (global_number(f, global_value::level_started) == 0) {
    each(f, [](Sprite& e) { return value(e, E::cutscene) == effect_mark::exhaust_front; }, [](Sprite& e) { e.move_to_front(); });
  }
  flourish::with_effects(
      f, [](Sprite& e) { return value(e, E::cutscene) == effect_mark::exhaust_emitter && value(e, E::variable5) == kExhaustOn; },
      [&](InstanceList& emitters) {
        if (!every_seconds(f.state<flourish::FlourishState>().exhaust_clock, f.total_time, kExhaustPeriod)) return;
        const FrameObject& first = *first_selected(emitters);
        const double x = first.exact_x, y = first.exact_y;
        int dy = random_int(kExhaustScatterY);
        int dx = random_int(kExhaustScatterX);
        spawn_effect_call(f, "Front", x + kExhaustLeft + dx, y + kExhaustBelow + dy, kExhaustPuff, {type_id::Effects});
        dy = random_int(kExhaustScatterY);
        dx = random_int(kExhaustScatterX);
        spawn_effect_call(f, "Front", x + kExhaustRight - dx, y + kExhaustBelow + dy, kExhaustPuff, {type_id::Effects});
      });
}

void link_indicator_effect_group(GameFrame& f, FrameObject& o) {
  Sprite& indicator = sprite_of(o);
  with_gadgets(f, gadget_kind::generator, G::id, value(indicator, E::movedir), [&](InstanceList& meters) {
    const double fill = value(*first_selected(meters), alt::Gadget::Generator::shown_charge);
    indicator.set_height(static_cast<float>(2.0 * indicator.image_height() * fill));
    link_indicator_meter(f, indicator, meters);
  });
  const double number = value(indicator, E::variable);
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) {
        return value(g, G::kind) == gadget_kind::chest && sprite_of(g).animation_is("Chest Lamp") &&
               value(g, G::Chest::bulb_id) == number;
      },
      [&](InstanceList& lamps) { link_indicator_lamp(f, indicator, lamps); });
  with_gadgets(f, gadget_kind::lamp, G::Lamp::number, number,
               [&](InstanceList& switches) { link_indicator_switch(indicator, switches); });
}

void red_eye_glow_a(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  red_eye_glow(f, f.state<flourish::FlourishState>().red_eye_a_clock, get(f, MountainKey::redeye1x), get(f, MountainKey::redeye1y));
}

void red_eye_glow_b(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  red_eye_glow(f, f.state<flourish::FlourishState>().red_eye_b_clock, get(f, MountainKey::redeye2x), get(f, MountainKey::redeye2y));
}

void blink_fade_effects_group(GameFrame& f) {
  each(f, [](Sprite& b) {
    value(b, E::variable) += frame_units();
    value(b, E::variable2) += frame_units();
    b.set_visible(true);
  });
  // blink_fade_step
  each(f, [](Sprite& b) { return value(b, E::variable) >= kBlinkHide; }, [](Sprite& b) { b.set_visible(false); });
  each(f, [](Sprite& b) { return value(b, E::variable) >= kBlinkCycle; },
       [](Sprite& b) { value(b, E::variable) -= kBlinkCycle; });
  each(f, [](Sprite& b) { return value(b, E::variable2) >= kBlinkerAge; }, [](Sprite& b) {
    value(b, E::subopacity) = kBlinkerFade;
    value(b, E::resize) = kBlinkerShrink;
  });
}
