// Pulleys (kind 0 with a form in value 19): points the protagonist hangs from with the wrench.
// A track pulley slides to and fro along a straight track at a fixed angle and carries the
// hanging protagonist; a rope pulley hangs on a rope from the ceiling, sinks while hung from,
// rises back when let go, reports its travel to the platforms that follow it, and the first time
// it reaches the bottom it may stay there for good (recorded in the story flags, with a reward).
// The polarity nuts that the polarity bars make are track pulleys too: a press of a polarity
// switch swaps their sign ("Plus Nut" rests, "Minus Nut" creeps).
//
// Parameter text (string 0): 2 angle (track) or top rise speed (rope), 3 speed, 4 length,
// 5 start divisor, 6 form, 7 record id (0 never recorded; below 0 stays down but unrecorded).

#include <cmath>
#include <string>

#include "game/common/player_hold.h"
#include "game/kit/state_steps.h"
#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "game/rooms/progress_keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace P = alt::Gadget::Pulley;
using gadget_steps::is_kind;

// Value 19: the pulley's form.
enum class PulleyForm : int { track = 0, rope = 1 };
// Value 18 of a rope pulley: free, held at the bottom for good, its one arrival report sent.
enum class RopeState : int { free = 0, at_bottom = 1, reported = 2 };
using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;

// The rope is measured upwards in 16-pixel steps, 61 at most.
constexpr double kRopeStep = 16;
constexpr int kRopeMeasurePasses = 61;
// Once let go, a rope pulley waits 15 frames, then regains its rise speed in half a second.
constexpr double kRiseDelay = 15;
constexpr double kRiseRecoveryRate = 2;
// The creak sounds each time its accumulator has run for 8 frames down and 6 up.
constexpr double kCreakDown = 8, kCreakUp = 6;
constexpr double kRewardQuads = 10;

const std::string kPlusNut = "Plus Nut";
const std::string kMinusNut = "Minus Nut";
const std::string kCompletionPuff =
    "AnimFrame,122,Filter,255,Width*,0.2,Height*,0.2,#Resize,3000,#Opacity,150,#SubOpacity,1500";

PulleyForm form_of(const FrameObject& g) { return state_in<PulleyForm>(value(g, P::form)); }
RopeState rope_state(const FrameObject& g) { return state_in<RopeState>(value(g, P::prev_y)); }
double c_of(const FrameObject& g) { return cos_deg(value(g, P::angle_or_rise)); }
double s_of(const FrameObject& g) { return sin_deg(value(g, P::angle_or_rise)); }

std::string record_key(GameFrame& f, const FrameObject& g) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  return progress_key::pulley(get_token_default(text(g, alt::Gadget::params), 7),
                              text(location, alt::LocationObject::area), text(location, alt::LocationObject::room));
}
bool recorded(GameFrame& f, const FrameObject& g) { return story_has(f, record_key(f, g)); }


void polarity_swap(GameFrame& f) {
  gadget_steps::each_gadget_where(
      f, [](FrameObject& g) { return form_of(g) == PulleyForm::track && sprite_of(g).animation_is(kPlusNut); },
      [](FrameObject& g) {
        sprite_of(g).set_animation(kMinusNut);
        sprite_of(g).restart_animation();
        value(g, P::speed) = 1;
      });
  gadget_steps::each_gadget_where(
      f,
      [](FrameObject& g) {
        return form_of(g) == PulleyForm::track && sprite_of(g).animation_is(kMinusNut) && value(g, P::speed) == 0;
      },
      [](FrameObject& g) {
        sprite_of(g).set_animation(kPlusNut);
        sprite_of(g).restart_animation();
      });
}

void rope_setup(GameFrame& f, FrameObject& g) {
  double passes = 1;
  for (int i = 0; i < kRopeMeasurePasses; ++i) {
    g.set_y(g.exact_y - kRopeStep);
    passes += 1;
    if (g.exact_y <= 0 || overlaps_wall(f, g)) break;
  }
  g.set_y(value(g, P::origin_y));
  auto* rope = create_object_as<TiledBackdrop>(type_id::PulleyRope, trunc_i32(g.exact_x - kRopeStep),
                                               trunc_i32(g.exact_y - kRopeStep * passes));
  f.create_object(rope, g.layer != nullptr ? g.layer->index : level_layer::sprites);
  value(*rope, alt::PulleyRope::pulley_id) = value(g, alt::Gadget::id);
  rope->set_scale(2, 2);
  rope->set_offset(static_cast<float>(kRopeStep), 0);
  rope->set_height(trunc_i32(kRopeStep * passes));
  value(*rope, alt::PulleyRope::base_height) = rope->get_height();
  if (recorded(f, g)) value(g, P::prev_y) = static_cast<double>(RopeState::at_bottom);
}

void pulley_setup(GameFrame& f, FrameObject& g) {
  value(g, P::stage) = kSetUpDone;
  value(g, P::angle_or_rise) = gadget_steps::param_token(g, 2);
  value(g, P::length) = gadget_steps::param_token(g, 4);
  value(g, P::track_dir) = 1;
  value(g, P::form) = gadget_steps::param_token(g, 6);
  value(g, P::origin_x) = g.exact_x;
  value(g, P::origin_y) = g.exact_y;
  if (value(g, P::speed) == 0) value(g, P::speed) = gadget_steps::param_token(g, 3);
  const int divisor = gadget_steps::param_token(g, 5);
  if (divisor > 0) {
    value(g, P::travelled) = static_cast<float>(value(g, P::length)) / static_cast<float>(divisor);
    g.set_position(value(g, P::origin_x) + value(g, P::travelled) * c_of(g),
                   value(g, P::origin_y) + value(g, P::travelled) * s_of(g));
  }
  if (recorded(f, g)) gadget_steps::tint(g, gadget_steps::kSwitchedRed);
  if (form_of(g) == PulleyForm::rope) rope_setup(f, g);
}

// The protagonist is carried into a solid: the carry is taken back and the wrench lets go.
void uncarry(GameFrame& f, double dx, double dy) {
  FrameObject& mother = gadget_steps::movement_box(f);
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  value(mother, alt::Mother::x) -= dx;
  value(mother, alt::Mother::y) -= dy;
  tavik.set_position(tavik.exact_x - dx, tavik.exact_y - dy);
  mother.set_position(round_half_up(value(mother, alt::Mother::x)), round_half_up(value(mother, alt::Mother::y)));
  f.params.count = 0;
  call_group(f, unlock_player, {group_id::Solids, type_id::Gadget});
  value(mother, alt::Mother::move1) = special_state::normal;
  value(mother, alt::Mother::move2) = 0;
  value(mother, alt::Mother::move3) = 0;
  value(mother, alt::Mother::multiy) = 1;
  value(mother, alt::Mother::freepos) = 0;
}

void track_step(GameFrame& f, FrameObject& g) {
  const double c = c_of(g), s = s_of(g);
  const double dir = value(g, P::track_dir), speed = value(g, P::speed);
  value(g, P::prev_x) = g.exact_x;
  value(g, P::prev_y) = g.exact_y;
  g.set_position(g.exact_x + speed * dt() * c * dir, g.exact_y + speed * dt() * s * dir);
  value(g, P::travelled) += speed * dt() * dir;
  bool at_end = false;
  if (value(g, P::travelled) >= value(g, P::length) && dir == 1) {
    g.set_position(value(g, P::origin_x) + value(g, P::length) * c, value(g, P::origin_y) + value(g, P::length) * s);
    value(g, P::travelled) = value(g, P::length);
    at_end = true;
  }
  if (value(g, P::travelled) <= 0 && dir == -1) {
    g.set_position(value(g, P::origin_x), value(g, P::origin_y));
    value(g, P::travelled) = 0;
    at_end = true;
  }
  if (value(g, P::hanging) == 1) {
    const double d = std::hypot(g.exact_x - value(g, P::prev_x), g.exact_y - value(g, P::prev_y));
    const double dx = d * c * dir, dy = d * s * dir;
    FrameObject& mother = gadget_steps::movement_box(f);
    FrameObject& tavik = *first_of(f, type_id::Tavik);
    value(mother, alt::Mother::x) += dx;
    value(mother, alt::Mother::y) += dy;
    mother.set_position(round_half_up(value(mother, alt::Mother::x)), round_half_up(value(mother, alt::Mother::y)));
    tavik.set_position(tavik.exact_x + dx, tavik.exact_y + dy);
    if (overlaps_wall(f, mother)) uncarry(f, dx, dy);
  }
  if (at_end) value(g, P::track_dir) = -dir;
}

void complete(GameFrame& f, FrameObject& g) {
  if (gadget_steps::param_token(g, 7) < 1 || recorded(f, g)) return;
  f.story_flags()->set_int_if_absent(record_key(f, g), 0);
  for (int i = 0; i < 2; ++i) spawn_effect_call(f, "Back", g.exact_x, g.exact_y, kCompletionPuff, {type_id::Gadget});
  const double cx = (static_cast<float>(g.get_box_edge(BoxEdge::left)) + static_cast<float>(g.get_box_edge(BoxEdge::right))) / 2.0f;
  const double cy = (static_cast<float>(g.get_box_edge(BoxEdge::top)) + static_cast<float>(g.get_box_edge(BoxEdge::bottom))) / 2.0f;
  drop_quads_call(f, cx, cy, kRewardQuads, {type_id::Gadget});
  gadget_steps::tint(g, gadget_steps::kSwitchedRed);
}

void creak(GameFrame& f, FrameObject& g, int base, double volume, double step) {
  if (value(g, P::creak) <= 0) return;
  play_sound_call(f, sound_id::creak, (base + random_int(50)) / 1000.0, g.exact_x, volume, {type_id::Gadget});
  value(g, P::creak) -= step;
}

void rope_bottom(GameFrame& f, FrameObject& g, double bottom) {
  const bool at_bottom = g.exact_y >= bottom;
  if (at_bottom && gadget_steps::param_token(g, 7) != 0) {
    value(g, P::prev_y) = static_cast<double>(RopeState::at_bottom);
    complete(f, g);
  }
  if (at_bottom && value(g, P::away_latch) == 0) {
    play_sound_call(f, sound_id::clink, 1.5, g.exact_x, 0, {type_id::Gadget});
    play_sound_call(f, sound_id::thump, 2.5, g.exact_x, -4, {type_id::Gadget});
    value(g, P::away_latch) = 1;
  }
  creak(f, g, 600, -5, kCreakDown);
  if (at_bottom) {
    g.set_y(bottom);
    value(g, P::creak) = 0;
  }
}

void rope_rise(GameFrame& f, FrameObject& g, bool& report) {
  const double top = value(g, P::origin_y);
  if (value(g, P::prev_x) <= 0) {
    g.set_y(g.exact_y - value(g, P::travelled) * dt());
    report = true;
    if (g.exact_y > top) value(g, P::away_latch) = 1;
    if (value(g, P::away_latch) == 1) value(g, P::creak) += frame_units();
    if (top >= g.exact_y && value(g, P::away_latch) == 1) {
      play_sound_call(f, sound_id::clink, 1.3, g.exact_x, 0, {type_id::Gadget});
      play_sound_call(f, sound_id::thump, 2.25, g.exact_x, -4, {type_id::Gadget});
      value(g, P::away_latch) = 0;
    }
    if (top > g.exact_y) g.set_y(top);
  }
  creak(f, g, 700, -6, kCreakUp);
}

// The report's progress: 0 at the top, 1 at the bottom. A pulley with no travel is at both ends
// and reports the bottom once it stands there, rather than a quotient of nothing.
double travel_progress(const FrameObject& g) {
  const double length = value(g, P::length);
  const double travel = g.exact_y - value(g, P::origin_y);
  if (length == 0) return travel >= 0 ? 1 : 0;
  return static_cast<float>(travel) / static_cast<float>(length);
}

void rope_update(GameFrame& f, FrameObject& g) {
  Hashtable& scene = *f.scene_variables();
  const std::string& stop_key = gadget_steps::numbered_key(f, "stopthepulley_", value(g, P::link));
  const bool stopped = scene.has(stop_key);
  FrameObject& mother = gadget_steps::movement_box(f);
  const double bottom = value(g, P::origin_y) + value(g, P::length);
  bool pulled = false, report = false;
  const bool free = rope_state(g) == RopeState::free;
  if (free && value(mother, alt::Mother::move1) == special_state::wrench_hang && value(g, P::hanging) == 1 &&
      g.exact_y < bottom) {
    report = true;
    const double amount = value(g, P::speed);
    if (!stopped) {
      pulled = true;
      g.set_y(g.exact_y + amount * dt());
      value(g, P::travelled) = 0;
      value(g, P::prev_x) = kRiseDelay;
      value(g, P::creak) += frame_units();
      rope_bottom(f, g, bottom);
    } else {
      g.set_y(g.exact_y - amount * dt());
    }
    value(*first_of(f, type_id::Tavik), alt::Tavik::swingy) = g.exact_y;
  }
  if (rope_state(g) == RopeState::free && !pulled && value(g, P::prev_x) <= 0 && !stopped) {
    value(g, P::travelled) = std::min(value(g, P::travelled) + kRiseRecoveryRate * value(g, P::angle_or_rise) * dt(),
                                      value(g, P::angle_or_rise));
  }
  if (rope_state(g) == RopeState::free && !pulled) {
    report = true;
    if (!stopped) {
      value(g, P::prev_x) -= frame_units();
      rope_rise(f, g, report);
    } else {
      g.set_y(g.exact_y + value(g, P::travelled) * dt());
    }
  }
  if (rope_state(g) == RopeState::at_bottom) g.set_y(bottom);
  if (rope_state(g) != RopeState::reported && report) {
    if (rope_state(g) == RopeState::at_bottom) value(g, P::prev_y) = static_cast<double>(RopeState::reported);
    numbers_call(f, drive_pulley_platforms, {type_id::Gadget},
                 {value(g, P::link), value(g, P::prev_y), travel_progress(g)}, 3);
  }
  for_each_instance(f, type_id::PulleyRope, [&](FrameObject& r) {
    if (value(r, alt::PulleyRope::pulley_id) != value(g, alt::Gadget::id)) return;
    auto& rope = static_cast<TiledBackdrop&>(r);
    rope.move_behind(g);
    const int height = trunc_i32(g.exact_y - value(g, P::origin_y) + value(r, alt::PulleyRope::base_height));
    rope.set_height(height);
    rope.set_offset(8, static_cast<float>((height - value(r, alt::PulleyRope::base_height)) * -0.75));
  });
  if (stopped) scene.remove(gadget_steps::numbered_key(f, "stopthepulley_", value(g, P::link)));
}

}  // namespace

void pulley_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->has_cached(HT_SLOT(), "polarityswitch")) {
    gadget_steps::each_gadget_where(f, [](FrameObject& g) { return form_of(g) == PulleyForm::track; },
                                    [](FrameObject& g) { value(g, P::speed) = 0; });
    polarity_swap(f);
  }
  gadget_steps::each_gadget_where(f, [](FrameObject& g) { return value(g, P::stage) == kSetUpDue; },
                                  [&](FrameObject& g) { pulley_setup(f, g); });
  gadget_steps::each_gadget_where(
      f, [](FrameObject& g) { return value(g, P::speed) > 0 && form_of(g) == PulleyForm::track; },
      [&](FrameObject& g) { track_step(f, g); });
  gadget_steps::each_gadget_where(
      f, [](FrameObject& g) { return value(g, P::speed) > 0 && form_of(g) == PulleyForm::rope; },
      [&](FrameObject& g) { rope_update(f, g); });
}
