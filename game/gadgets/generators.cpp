// Generators (kind 31): a charge from 0 to 1 that the player fills by delivering a battery or by
// electric effects landing close to the generator's socket. A full generator switches on with a
// burst of effects, a camera shake and sounds; a permanent one is remembered in the story flags
// for its room (its battery key), any other holds its charge for a while and then drains until it
// switches off. While on, it can set the room's darkness and powers the green lights that share
// its link number.

#include <algorithm>
#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/fight_tools.h"


namespace {

namespace G = alt::Gadget::Generator;

enum class PowerState { switching_off = -1, off = 0, switching_on = 1, on = 2 };
enum class FeedPath { battery, electric };

bool power_is(const FrameObject& g, PowerState s) { return value(g, G::power_state) == static_cast<int>(s); }
void set_power(FrameObject& g, PowerState s) { value(g, G::power_state) = static_cast<int>(s); }

// The gauge hangs at the generator's side, facing the way it faces.
constexpr double kGaugeOffsetX = 26;
constexpr double kGaugeOffsetY = 6;
constexpr int kGaugeFrame = 54;
// An electric effect feeds the generator within this distance of its socket (action point 0).
constexpr double kSocketReach = 128;
constexpr double kElectricFeedFactor = 0.04;
constexpr double kBatteryFeedDivisor = 100;
// The shown charge climbs to the charge at 2 a second.
constexpr double kShownChargePerSecond = 2;
constexpr double kDarknessFull = 100;
constexpr double kSwitchOnShake = 6;
constexpr int kSparkCount = 7;
constexpr int kSparkDirectionSpread = 1200;  // directions -600 .. 599
// The sparks fall back under a gravity of 400 to about 1300 (two draws, like the debris of the
// knock-loose blocks), so each spark's arc differs.
constexpr int kSparkGravityBase = 400;
constexpr int kSparkGravitySpread = 550;
constexpr int kSparkGravityExtra = 350;

const Sprite& picture(const FrameObject& g) { return static_cast<const Sprite&>(g); }
double bottom_edge(const FrameObject& g) { return g.get_box_edge(BoxEdge::bottom); }

// The generator's battery key: "9+battery+mountain+21+".
const std::string& battery_key(GameFrame& f, const FrameObject& g) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  std::string& key = f.state<GadgetState>().key;
  key = get_token_default(text(g, G::params), 2);
  key += "+battery+";
  key += text(location, alt::LocationObject::area);
  key += "+";
  key += text(location, alt::LocationObject::room);
  return key;
}

void tint_wired_stills(GameFrame& f, const FrameObject& g) {
  global_number(f, global_value::scratch_counter) = value(g, G::battery_link);
  call_group(f, tint_linked_stills, {type_id::Gadget});
}

void create_gauge(GameFrame& f, FrameObject& g) {
  const double s = gadget_steps::width_sign(g);
  Sprite* gauge = create_object_as<Sprite>(type_id::Effects, trunc_i32(g.exact_x - kGaugeOffsetX * s), trunc_i32(g.exact_y - kGaugeOffsetY));
  f.create_object(gauge, level_layer::back);
  value(*gauge, alt::Effects::type) = effect_kind::link_indicator;
  value(*gauge, alt::Effects::movedir) = value(g, alt::Gadget::id);
  value(*gauge, alt::Effects::variable) = value(g, G::battery_link);
  static const std::string kDefault2 = "Default2";
  gauge->set_animation(kDefault2);
  gauge->force_frame(kGaugeFrame);
  gauge->set_width(static_cast<float>(gauge->get_width() * s));
}

// A remembered battery key tints the lamps again; the charge is the room placement's to bring
// back.
void set_up(GameFrame& f, FrameObject& g) {
  value(g, G::gauge_made) = 1;
  create_gauge(f, g);
  if (f.story_flags()->has(battery_key(f, g))) tint_wired_stills(f, g);
}

void permanence_step(GameFrame& f, FrameObject& g, FeedPath path) {
  if (value(g, G::permanent) != 1) return;
  if (path == FeedPath::electric && value(g, G::fed) != 1) return;
  Hashtable* story = f.story_flags();
  const std::string& key = battery_key(f, g);
  if (story->has(key)) return;
  story->set_int_if_absent(key, 0);
  tint_wired_stills(f, g);
}

void spark(GameFrame& f, const FrameObject& g) {
  // The gravity's two draws, then the direction's, one draw to a declaration: the order is the
  // spark's, not the compiler's.
  const int spread = random_int(kSparkGravitySpread);
  const int extra = random_int(kSparkGravityExtra);
  const int gravity = kSparkGravityBase + spread + extra;
  const int direction = random_int(kSparkDirectionSpread) - kSparkDirectionSpread / 2;
  std::string& list = f.state<GadgetState>().list;
  list = "Animation,Default2,AnimFrame,4,#Resize,-200,Width*,0.4,Height*,0.4,#MoveDir,";
  std::string number;
  list += number_to_string_into(direction, number);
  list += ",#MoveSpeed,-4000,#Gravity,";
  list += number_to_string_into(-gravity, number);
  spawn_effect_call(f, "Front", g.exact_x, g.exact_y, list, {type_id::Gadget});
}

void switch_on_burst(GameFrame& f, FrameObject& g) {
  spawn_effect_call(f, "Front", g.exact_x, g.exact_y,
                         "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,2400,#SubOpacity,2400,#Opacity,500", {type_id::Gadget});
  spawn_effect_call(f, "Back", g.exact_x, bottom_edge(g), "AnimFrame,57,Width*,2,#FixHeight,256,#Resize,-1800", {type_id::Gadget});
  spawn_effect_call(f, "HUD", g.exact_x, bottom_edge(g),
                         "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,28,Opacity,28,#SubOpacity,50,Back", {type_id::Gadget});
  shake_view(f, kSwitchOnShake);
  for (int i = 0; i < kSparkCount; ++i) spark(f, g);
}

void switch_off_effects(GameFrame& f, FrameObject& g) {
  spawn_effect_call(f, "Front", g.exact_x, g.exact_y,
                         "AnimFrame,7,Width*,1,Height*,1,#Resize,-1800,#SubOpacity,2400,#Opacity,800", {type_id::Gadget});
  spawn_effect_call(f, "Back", g.exact_x, bottom_edge(g), "AnimFrame,57,#FixWidth,64,#Resize,-1800", {type_id::Gadget});
}

// The first effect of a kind, in instance order, feeds the generator when it is near the socket.
void feed_from(GameFrame& f, FrameObject& g, int kind) {
  FrameObject* first = first_of_kind(f, type_id::Effects, alt::Effects::type, kind);
  if (first == nullptr) return;
  const double ax = picture(g).action_point_x(0), ay = picture(g).action_point_y(0);
  if (std::hypot(first->exact_x - ax, first->exact_y - ay) > kSocketReach) return;
  value(g, G::charge) += value(g, G::charge_rate) * kElectricFeedFactor;
  value(g, G::fed) = 1;
  f.scene_variables()->set_double_if_absent_cached(HT_SLOT(), "batteried_elec", g.exact_x);
}

void electric_feed(GameFrame& f, FrameObject& g) {
  // The two kinds of electric effect: the sparks of a live wire and the tesla bolts' blasts.
  feed_from(f, g, effect_kind::destroy_at_once);
  feed_from(f, g, effect_kind::scaled_explosion);
  if (value(g, G::charge) >= 1 && value(g, G::fed) == 1) {
    value(g, G::charge) = 1;
    permanence_step(f, g, FeedPath::electric);
  }
  if (value(g, G::charge) == 1 && value(g, G::fed) == 1) value(g, G::hold_timer) = value(g, G::hold_time);
}

void battery_delivery(GameFrame& f, FrameObject& g) {
  const std::string& interact = text(*first_of(f, type_id::Tavik), alt::Tavik::interact);
  if (interact.empty() || string_to_int(get_token_default(interact, 1)) != value(g, G::battery_link)) return;
  if (get_token_default(interact, 2) != "battery") return;
  f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "batteried", 0);
  double& charge = value(g, G::charge);
  if (charge < 1) {
    charge += value(g, G::charge_rate) / kBatteryFeedDivisor;
    if (charge >= 1) {
      charge = 1;
      permanence_step(f, g, FeedPath::battery);
    }
  }
  if (charge == 1) value(g, G::hold_timer) = value(g, G::hold_time);
}

void follow_shown_charge(FrameObject& g) {
  const double charge = value(g, G::charge);
  double& shown = value(g, G::shown_charge);
  if (charge > shown) {
    shown += kShownChargePerSecond * dt();
    if (shown > charge) shown = charge;
  }
  if (shown > charge) shown = charge;
}

void drain(FrameObject& g) {
  double& charge = value(g, G::charge);
  if (!(charge > 0 && value(g, G::fed) != 1 && value(g, G::hold_timer) == 0 && value(g, G::drain_rate) > 0)) return;
  charge -= value(g, G::drain_rate) / 100 * dt();
  if (charge >= 0) return;
  charge = 0;
  if (value(g, G::power_state) > 0) set_power(g, PowerState::switching_off);
}

}  // namespace

void generator_events(GameFrame& f, FrameObject& g) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || f.story_flags() == nullptr) return;
  if (value(g, G::gauge_made) == 0) set_up(f, g);
  if (power_is(g, PowerState::switching_on)) {
    set_power(g, PowerState::on);
    scene->set_int_if_absent_cached(HT_SLOT(), "gen_on", 0);
    switch_on_burst(f, g);
  }
  if (power_is(g, PowerState::switching_off)) {
    set_power(g, PowerState::off);
    scene->set_int_if_absent_cached(HT_SLOT(), "gen_off", 0);
    switch_off_effects(f, g);
  }
  value(g, G::fed) = 0;
  electric_feed(f, g);
  battery_delivery(f, g);
  follow_shown_charge(g);
  if (value(g, G::charge) == 1 && value(g, G::shown_charge) == 1 && power_is(g, PowerState::off)) {
    set_power(g, PowerState::switching_on);
  }
  if (value(g, G::shown_charge) == 1 && value(g, G::darkness) > 0) {
    f.story_flags()->set_double_cached(HT_SLOT(), story_flag::subtractive, kDarknessFull - value(g, G::darkness));
  }
  drain(g);
  if (value(g, G::permanent) == 0 && value(g, G::hold_timer) > 0) {
    value(g, G::hold_timer) = std::max(0.0, value(g, G::hold_timer) - frame_units());
  }
}

void generator_light_link(GameFrame& f, FrameObject& g) {
  global_number(f, global_value::scratch_angle) = string_to_int(get_token_default(text(g, G::params), 1));
  call_group(f, power_green_lights, {type_id::Gadget});
}
