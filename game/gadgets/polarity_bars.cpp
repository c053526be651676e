// Polarity puzzles: bars (kind 19), blue (+1) or red (-1), with a nut (a kind-0 pulley showing
// "Plus Nut" or "Minus Nut") at each end, and floor switches (kind 22) that the protagonist or an
// enemy presses by standing on them. A press leaves "polarityswitch" for the next gadget pass, in
// which every bar flips end for end and changes colour, every nut changes sign (pulleys.cpp), and a
// protagonist hanging from a nut by an upgraded wrench sends an impact wave into the bars at the
// hanging point. The root removes the key after the bars and the wrench step, so one press is one
// flip however long the switch stays down.

#include <cmath>
#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/state_steps.h"
#include "game/kit/spawners.h"
#include "game/objects/factories.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace B = alt::Gadget::PolarityBar;
namespace S = alt::Gadget::PolaritySwitch;
using gadget_steps::is_kind;

// Value 2 of a bar: set-up due, home nut made, far nut made.
enum class BarStage : int { due = 2, home_nut = 3, far_nut = 4 };
// Value 7 of a bar: its colour's sign.
enum class Polarity : int { red = -1, blue = 1 };
constexpr double kSwitchDue = 2, kSwitchDone = 3;

constexpr double kNutGrid = 16;
// The shine runs along a bar 10 frames after the room starts, then every 30.
constexpr double kFirstShine = 10, kShinePeriod = 30;
constexpr int kShineFrame = 120;
constexpr double kShineSpeed = 1000;
// The wrench upgrade that sends the flip through the held nut, and the reach of its wave.
constexpr double kWaveWrench = 2;
constexpr double kWaveReach = 16;
// A switch's box: 52 x 34 above its hot spot, pressed by feet resting exactly on its top within
// its 6th to 58th pixel.
constexpr double kSwitchBoxWidth = 52, kSwitchBoxHeight = 34, kSwitchBoxLeft = 26;
constexpr double kPressFrom = 6, kPressTo = 58;
constexpr int kSwitchUpFrame = 4, kSwitchDownFrame = 1;

const std::string kBlueBar = "Blue Bar";
const std::string kRedBar = "Red Bar";
const std::string kPlusNut = "Plus Nut";
const std::string kMinusNut = "Minus Nut";

BarStage stage_of(const FrameObject& b) { return state_in<BarStage>(value(b, B::stage)); }
double snap(double v) { return round_half_up(static_cast<float>(v) / static_cast<float>(kNutGrid)) * kNutGrid; }
double bar_width(FrameObject& b) { return sprite_of(b).get_width(); }
double far_x(FrameObject& b, double from) { return from + bar_width(b) * cos_deg(sprite_of(b).get_angle()); }
double far_y(FrameObject& b, double from) { return from + bar_width(b) * sin_deg(sprite_of(b).get_angle()); }

void stop_at(Sprite& s, int frame) {
  s.force_frame(frame);
  s.stop_animation();
}

// A nut at the point snapped to the 16-pixel grid; the pulleys set it up in the next pass.
void make_nut(GameFrame& f, double x, double y, double polarity) {
  Sprite* nut = create_object_162(trunc_i32(snap(x)), trunc_i32(snap(y)));
  f.create_object(nut, level_layer::sprites);
  value(*nut, alt::Gadget::kind) = gadget_kind::pulley;
  value(*nut, alt::Gadget::setup_stage) = 2;
  nut->move_to_back();
  if (state_is(polarity, Polarity::blue)) nut->set_animation(kPlusNut);
  if (state_is(polarity, Polarity::red)) nut->set_animation(kMinusNut);
}

// The far nut, unless a kind-0 gadget already stands exactly at the far end (the whole-pixel point
// before the nut snaps to the grid).
void far_nut(GameFrame& f, FrameObject& bar) {
  const double x = round_half_up(far_x(bar, bar.exact_x));
  const double y = round_half_up(far_y(bar, bar.exact_y));
  double& free_spot = global_number(f, global_value::scratch_state);
  global_number(f, global_value::scratch_angle) = x;
  global_number(f, global_value::scratch_index) = y;
  free_spot = 1;
  call_group(f, probe_still_at_point, {type_id::Gadget});
  if (free_spot == 1) make_nut(f, x, y, value(bar, B::polarity));
}

void flip(FrameObject& bar) {
  Sprite& s = sprite_of(bar);
  if (value(bar, B::flipped) == 1) {
    bar.set_position(far_x(bar, value(bar, B::home_x)), far_y(bar, value(bar, B::home_y)));
  } else {
    bar.set_position(value(bar, B::home_x), value(bar, B::home_y));
  }
  if (s.animation_is(kBlueBar)) {
    s.set_animation(kRedBar);
    s.restart_animation();
    value(bar, B::flip_marker) = 1;
  }
  if (s.animation_is(kRedBar) && value(bar, B::flip_marker) == 0) {
    s.set_animation(kBlueBar);
    s.restart_animation();
  }
  s.set_angle(static_cast<float>(s.get_angle() - 180));
}

void shine(GameFrame& f, FrameObject& bar) {
  if (value(bar, B::shine_timer) >= kFirstShine) {
    value(bar, B::shine_timer) -= kShinePeriod;
    Sprite* e = create_object_87(trunc_i32(bar.exact_x), trunc_i32(bar.exact_y));
    f.create_object(e, level_layer::sprites);
    stop_at(*e, kShineFrame);
    value(*e, alt::Effects::type) = effect_kind::switch_stream_particle;
    value(*e, alt::Effects::movespeed) = kShineSpeed;
    value(*e, alt::Effects::movedir) = sprite_of(bar).get_angle();
    value(*e, alt::Effects::variable) = bar_width(bar);
    value(*e, alt::Effects::variable2) = bar_width(bar);
    value(*e, alt::Effects::variable3) = 1;
    e->move_to_back();
  }
}

bool pressed_by(const FrameObject& body, double left, double top) {
  return body.get_box_edge(BoxEdge::right) >= left + kPressFrom && body.get_box_edge(BoxEdge::left) < left + kPressTo &&
         body.get_box_edge(BoxEdge::bottom) == top;
}

void press_test(GameFrame& f, FrameObject& sw) {
  const double left = sw.get_box_edge(BoxEdge::left);
  const double top = sw.exact_y - kSwitchBoxHeight;
  FrameObject& mother = gadget_steps::movement_box(f);
  if (value(mother, alt::Mother::air) == air_state::grounded && pressed_by(mother, left, top)) value(sw, S::pressed) = 1;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, alt::NPC::enabled) == 1 && value(n, alt::NPC::air) == air_state::grounded && pressed_by(n, left, top)) {
      value(sw, S::pressed) = 1;
    }
  });
}

}  // namespace

void polarity_bar_events(GameFrame& f) {
  using gadget_steps::each_gadget_where;
  auto every = [](FrameObject&) { return true; };
  each_gadget_where(f, [](FrameObject& b) { return value(b, B::impact_hit) != 1; },
                    [](FrameObject& b) { sprite_of(b).set_height(2.0f * static_cast<float>(sprite_of(b).image_height())); });
  each_gadget_where(f, every, [](FrameObject& b) { b.move_to_back(); });
  if (value(gadget_steps::movement_box(f), alt::Mother::move1) != special_state::wrench_hang) {
    each_gadget_where(f, every, [](FrameObject& b) { value(b, B::impact_hit) = 0; });
  }
  each_gadget_where(f, [](FrameObject& b) { return stage_of(b) == BarStage::home_nut; }, [&](FrameObject& b) {
    set_state(value(b, B::stage), BarStage::far_nut);
    far_nut(f, b);
  });
  each_gadget_where(f, [](FrameObject& b) { return stage_of(b) == BarStage::due; }, [&](FrameObject& b) {
    set_state(value(b, B::stage), BarStage::home_nut);
    value(b, B::home_x) = b.exact_x;
    value(b, B::home_y) = b.exact_y;
    b.set_visible(true);
    make_nut(f, b.exact_x, b.exact_y, value(b, B::polarity));
  });
  if (f.scene_variables()->has_cached(HT_SLOT(), "polarityswitch")) {
    each_gadget_where(f, every, [](FrameObject& b) {
      value(b, B::flipped) = 1 - value(b, B::flipped);
      value(b, B::flip_marker) = 0;
    });
    each_gadget_where(f, every, [](FrameObject& b) { flip(b); });
  }
  each_gadget_where(f, every, [&](FrameObject& b) {
    value(b, B::shine_timer) += frame_units();
    shine(f, b);
  });
}

void polarity_wrench_step(GameFrame& f) {
  if (story_number(f, HT_SLOT(), story_flag::wrenchplus) < kWaveWrench) return;
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  bool found = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_kind(g, gadget_kind::pulley) || value(g, alt::Gadget::Pulley::hanging) <= 0) return;
    if (!found) {
      value(tavik, alt::Tavik::swingx) = g.exact_x;
      value(tavik, alt::Tavik::swingy) = g.exact_y;
      found = true;
    }
    value(g, alt::Gadget::Pulley::hanging) = 1;
  });
  if (story_number(f, HT_SLOT(), story_flag::wrenchplus) < kWaveWrench) return;
  const double hx = value(tavik, alt::Tavik::swingx), hy = value(tavik, alt::Tavik::swingy);
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) {
        return is_kind(g, gadget_kind::polarity_bar) && std::hypot(g.exact_x - hx, g.exact_y - hy) <= kWaveReach;
      },
      [&](InstanceList&) {
        f.params.count = 0;
        impact_wave_effect(f);
      });
}

void polarity_switch_events(GameFrame& f) {
  using gadget_steps::each_gadget_where;
  auto every = [](FrameObject&) { return true; };
  each_gadget_where(f, [](FrameObject& s) { return value(s, S::stage) == kSwitchDue; }, [&](FrameObject& s) {
    value(s, S::stage) = kSwitchDone;
    stop_at(sprite_of(s), kSwitchUpFrame);
    Sprite* box = create_object_246(trunc_i32(s.exact_x - kSwitchBoxLeft), trunc_i32(s.exact_y - kSwitchBoxHeight));
    f.create_object(box, level_layer::collisions);
    box->set_width(static_cast<float>(kSwitchBoxWidth));
    box->set_height(static_cast<float>(kSwitchBoxHeight));
    s.move_to_back();
  });
  each_gadget_where(f, every, [&](FrameObject& s) {
    value(s, S::pressed) = 0;
    press_test(f, s);
  });
  double first_x = 0;
  int pressed = each_gadget_where(
      f, [](FrameObject& s) { return value(s, S::pressed) == 1 && value(s, S::latched) == 0; },
      [&](FrameObject& s, int i) {
        if (i == 0) first_x = s.exact_x;
        value(s, S::latched) = 1;
      });
  if (pressed > 0) {
    play_sound_call(f, sound_id::door, 1.5, first_x, 0, {type_id::Gadget});
    play_sound_call(f, sound_id::grab, 0.75, first_x, -8, {type_id::Gadget});
    f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "polarityswitch", 0);
  }
  const int released = each_gadget_where(
      f, [](FrameObject& s) { return value(s, S::pressed) == 0 && value(s, S::latched) == 1; },
      [&](FrameObject& s, int i) {
        if (i == 0) first_x = s.exact_x;
        value(s, S::latched) = 0;
        sprite_of(s).resume_animation();
      });
  if (released > 0) play_sound_call(f, sound_id::grab, 0.9, first_x, -6, {type_id::Gadget});
  each_gadget_where(f, [](FrameObject& s) { return value(s, S::latched) == 1; },
                    [](FrameObject& s) { stop_at(sprite_of(s), kSwitchDownFrame); });
}
