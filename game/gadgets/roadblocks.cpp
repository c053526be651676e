// Roadblocks (Gadget kind 7): sliding barriers, solid through a companion ObstacleBox. When the
// protagonist's `interact` text names one ("315,roadblock", written by a door opener, a pulley, a
// cutscene's "door" or a room event), it slides along its angle, slowing down, carries the
// protagonist standing on it, and stops at its travel distance or at the first obstacle. Then it
// stays open for good (recorded under "<id>+roadblock" when its text asks, with ten quads once) or
// waits, trembles and slides back home.
//
// The parameter text (string 0): 1 id, 2 speed (also the return speed), 3 angle, 4 closing-rate
// modifier, 5 travel distance, 6 "1" stays open, 7 "1" recorded, 8 carry bonus. The phase is the
// value 7 (`RoadblockPhase`): above 0 opening, 0 at rest, below 0 the closing timer.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "game/rooms/progress_keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/fight_tools.h"

namespace {

using namespace alt::Gadget::Roadblock;

// Set-up stages (value 2): parameters due, read, companion box made.
constexpr double kParamsDue = 2, kParamsRead = 3, kBoxMade = 4;
// Value 11: shut normally, open for good (look due), open for good (look applied).
constexpr double kNotHeld = 0, kOpenLookDue = 1, kOpenLookApplied = 2;
// The open look is the frame two further on.
constexpr int kOpenFrameStep = 2;

// The phases of value 7, by its sign and the closing timer's marks.
enum class RoadblockPhase { opening, at_rest, waiting, trembling, sliding_back };
// The closing timer: waiting from -1, trembling from -50, sliding back from -100 (held at -105).
constexpr double kStartClosing = -1, kTrembleFrom = -50, kSlideFrom = -100, kSliding = -105;

RoadblockPhase phase_of(double v7) {
  if (v7 > 0) return RoadblockPhase::opening;
  if (v7 == 0) return RoadblockPhase::at_rest;
  if (v7 > kTrembleFrom) return RoadblockPhase::waiting;
  if (v7 > kSlideFrom) return RoadblockPhase::trembling;
  return RoadblockPhase::sliding_back;
}

// The opening loses 500 px/s each second.
constexpr double kOpeningDeceleration = 500;
// The closing timer runs at 60 - the modifier per second (a modifier of 60 or more holds it, or
// runs it back into another opening).
constexpr double kClosingRate = 60;
// A roadblock that returns this fast thuds and shakes the screen when it arrives home.
constexpr double kFastReturn = 500;
constexpr double kStopShake = 6;
// The tremble: up to 2 pixels each way; the slide back jitters 1 pixel up or none.
constexpr int kTrembleSpread = 5, kTrembleReach = 2, kSlideJitter = 2;
// The movement box is tested 2 pixels lower for standing on the roadblock.
using gadget_steps::kStandProbe;
// The back-off loop after a blocked opening and the push-out loop after a blocked return.
constexpr int kBackOffPasses = 128, kPushOutPasses = 60;
constexpr double kRoadblockQuads = 10;

// Stop state of a movement step, in scratch_counter.
constexpr double kMoving = 0, kAtLimit = 1, kBlocked = 2;

const std::string kRoadblockWord = "roadblock";

int token_int(const FrameObject& r, int n) { return string_to_int(get_token_default(text(r, alt::Gadget::params), n)); }
double rid(const FrameObject& r) { return value(r, alt::Gadget::id); }

// Position from the tracked values, to whole pixels (halves up).
void place(FrameObject& r) { r.set_position(round_half_up(value(r, x)), round_half_up(value(r, y))); }
void track(FrameObject& r, double nx, double ny) {
  value(r, x) = nx;
  value(r, y) = ny;
  place(r);
}
// The start advanced d along the angle.
double along_x(const FrameObject& r, double d) { return value(r, start_x) + d * cos_deg(value(r, angle)); }
double along_y(const FrameObject& r, double d) { return value(r, start_y) + d * sin_deg(value(r, angle)); }

bool overlaps_foreign_box(GameFrame& f, FrameObject& r) {
  bool hit = false;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (!hit && value(b, alt::ObstacleBox::link_id) != rid(r) && b.overlaps(r)) hit = true;
  });
  return hit;
}
bool overlaps_floor(GameFrame& f, FrameObject& o) {
  bool hit = false;
  for_each_instance(f, group_id::Floors, [&](FrameObject& floor) {
    if (!hit && floor.overlaps(o)) hit = true;
  });
  return hit;
}

void insert_scene_x(GameFrame& f, const char* key, double at) {
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent(key, at);
}

// The movement box standing on the roadblock rides along by `dx`, unless that pushes it into a
// floor or into boxes that are not the roadblock's own (the ride is taken back once for the floors
// and once for each such box).
void carry(GameFrame& f, FrameObject& r, double dx) {
  FrameObject& mother = gadget_steps::movement_box(f);
  double& mx = value(mother, alt::Mother::x);
  auto ride = [&](double by) {
    mx += by;
    mother.set_x(round_half_up(mx));
  };
  mother.set_y(mother.exact_y + kStandProbe);
  if (mother.overlaps(r)) {
    ride(dx);
    if (overlaps_floor(f, mother)) ride(-dx);
    // Every foreign box it overlaps now takes the ride back once, however far that moves it.
    int boxes = 0;
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
      if (value(b, alt::ObstacleBox::link_id) != rid(r) && b.overlaps(mother)) ++boxes;
    });
    for (int i = 0; i < boxes; ++i) ride(-dx);
  }
  mother.set_y(mother.exact_y - kStandProbe);
}

// Whether the roadblock is in something it must not enter: the protagonist, a foreign box, a floor.
bool obstructed(GameFrame& f, FrameObject& r) {
  return r.overlaps(gadget_steps::movement_box(f)) || overlaps_foreign_box(f, r) || overlaps_floor(f, r);
}

// Steps the roadblock 1 pixel at a time along its angle (`sign` -1 back, +1 forward) while it is
// obstructed, at most passes + 1 times.
void step_out(GameFrame& f, FrameObject& r, int passes, double sign) {
  double still_in = 0;
  for (int i = 0; i <= passes; ++i) {
    still_in = obstructed(f, r) ? 1 : 0;
    if (still_in == 0) break;
    track(r, r.exact_x + sign * cos_deg(value(r, angle)), r.exact_y + sign * sin_deg(value(r, angle)));
  }
}

void make_companion_box(GameFrame& f, FrameObject& r) {
  value(r, alt::Gadget::setup_stage) = kBoxMade;
  const Sprite& picture = sprite_of(r);
  Sprite* box = create_object_as<Sprite>(type_id::ObstacleBox, trunc_i32(r.exact_x), trunc_i32(r.exact_y));
  f.create_object(box, level_layer::collisions);
  box->set_width(static_cast<float>(picture.get_width()));
  box->set_height(static_cast<float>(picture.get_height()));
  box->set_angle(picture.display_angle);
  value(*box, alt::ObstacleBox::link_id) = rid(r);
  value(*box, alt::ObstacleBox::hangable) = 1;
}

void read_parameters(FrameObject& r) {
  value(r, alt::Gadget::setup_stage) = kParamsRead;
  value(r, angle) = token_int(r, 3);
  value(r, distance) = token_int(r, 5);
  value(r, return_speed) = token_int(r, 2);
  value(r, close_rate_mod) = token_int(r, 4);
  value(r, carry_bonus) = token_int(r, 8);
  value(r, start_x) = r.exact_x;
  value(r, start_y) = r.exact_y;
  value(r, x) = r.exact_x;
  value(r, y) = r.exact_y;
}

// The trigger: the roadblocks that are not open for good and carry the named id (1 or more) start
// opening at their speed; the text is used up. A text that names none stays for other readers (the
// wheels, a room's own switches); a room change clears it.
void take_trigger(GameFrame& f) {
  std::string& interact = text(*first_of(f, type_id::Tavik), alt::Tavik::interact);
  if (interact.empty() || get_token_default(interact, 2) != kRoadblockWord) return;
  const int named = string_to_int(get_token_default(interact, 1));
  FrameObject* first = nullptr;
  gadget_steps::each_gadget_where(
      f,
      [&](FrameObject& r) { return value(r, open_state) == kNotHeld && token_int(r, 1) == named && token_int(r, 1) >= 1; },
      [&](FrameObject& r) {
        value(r, speed) = token_int(r, 2);
        if (first == nullptr) first = &r;
      });
  if (first == nullptr) return;
  interact.clear();
  insert_scene_x(f, "dooropener2", first->exact_x);
}

void roadblock_open_end(GameFrame& f, FrameObject& r) {
  if (global_number(f, global_value::scratch_counter) == kBlocked) step_out(f, r, kBackOffPasses, -1);
  shake_view(f, kStopShake);
  insert_scene_x(f, "dooropener3", r.exact_x);
  if (token_int(r, 6) == 1) value(r, open_state) = kOpenLookDue;
  value(r, speed) = 0;
}

void roadblock_open_step(GameFrame& f, FrameObject& r) {
  double& stop = global_number(f, global_value::scratch_counter);
  const double a = value(r, angle);
  double& v7 = value(r, speed);
  track(r, value(r, x) + v7 * dt() * cos_deg(a), value(r, y) + v7 * dt() * sin_deg(a));
  v7 -= kOpeningDeceleration * dt();
  stop = kMoving;
  carry(f, r, (value(r, carry_bonus) + v7) * dt() * cos_deg(a));
  if (v7 < 0) v7 = 0;
  const double d = value(r, distance);
  if (std::hypot(r.exact_x - value(r, start_x), r.exact_y - value(r, start_y)) > d) {
    track(r, along_x(r, d), along_y(r, d));
    stop = kAtLimit;
  }
  if (r.overlaps(gadget_steps::movement_box(f))) stop = kBlocked;
  if (stop == kMoving && overlaps_foreign_box(f, r)) stop = kBlocked;
  if (stop == kMoving && overlaps_floor(f, r)) stop = kBlocked;
  if (stop >= kAtLimit) roadblock_open_end(f, r);
}

void roadblock_close_step(GameFrame& f, FrameObject& r) {
  double& stop = global_number(f, global_value::scratch_counter);
  double& v7 = value(r, speed);
  if (v7 > kSliding) {
    v7 = kSliding;
    insert_scene_x(f, "dooropener2", r.exact_x);
  }
  const double a = value(r, angle);
  const double back = (value(r, carry_bonus) + value(r, return_speed)) * dt();
  track(r, value(r, x) - back * cos_deg(a), value(r, y) - back * sin_deg(a));
  carry(f, r, -back * cos_deg(a));
  const double d = value(r, distance);
  if (std::hypot(value(r, x) - along_x(r, d), value(r, y) - along_y(r, d)) > d) {
    v7 = 0;
    track(r, value(r, start_x), value(r, start_y));
    if (value(r, return_speed) >= kFastReturn) {
      shake_view(f, kStopShake);
      insert_scene_x(f, "dooropener", r.exact_x);
    }
  }
  if (r.overlaps(gadget_steps::movement_box(f))) stop = kBlocked;
  if (stop == kMoving && overlaps_foreign_box(f, r)) stop = kBlocked;
  if (stop == kMoving && overlaps_floor(f, r)) stop = kBlocked;
  if (stop == kBlocked) step_out(f, r, kPushOutPasses, 1);
}

void roadblock_closing(GameFrame& f, FrameObject& r) {
  if (token_int(r, 1) <= 0) return;
  global_number(f, global_value::scratch_counter) = kMoving;
  double& v7 = value(r, speed);
  v7 -= (kClosingRate - value(r, close_rate_mod)) * dt();
  if (phase_of(v7) == RoadblockPhase::sliding_back) roadblock_close_step(f, r);
  if (value(r, hold) != 0) return;
  if (phase_of(v7) == RoadblockPhase::trembling) {
    const int rx = random_int(kTrembleSpread);
    const int ry = random_int(kTrembleSpread);
    r.set_x(value(r, x) + kTrembleReach - rx);
    r.set_y(value(r, y) + kTrembleReach - ry);
  }
  if (phase_of(v7) == RoadblockPhase::sliding_back) r.set_y(value(r, y) + 1 - random_int(kSlideJitter));
}

void roadblock_hold_open(GameFrame& f, FrameObject& r) {
  const double d = value(r, distance);
  track(r, along_x(r, d), along_y(r, d));
  global_number(f, global_value::scratch_counter) = token_int(r, 1);
  f.params.count = 0;
  call_group(f, tint_linked_stills, {type_id::Gadget});
  Hashtable* story = f.story_flags();
  if (token_int(r, 7) != 1 || story == nullptr) return;
  const std::string key = progress_key::roadblock(get_token_default(text(r, alt::Gadget::params), 1));
  if (story->has(key)) return;
  story->set_int_if_absent(key, 0);
  if (value(gadget_steps::movement_box(f), alt::Mother::cutscene) == 1) return;
  drop_quads_call(f, (r.get_box_edge(BoxEdge::left) + r.get_box_edge(BoxEdge::right)) / 2.0, (r.get_box_edge(BoxEdge::top) + r.get_box_edge(BoxEdge::bottom)) / 2.0,
                       kRoadblockQuads, {type_id::Gadget});
}

// The roadblock's own box follows its tracked place; a turned roadblock's box sits a pixel lower.
void roadblock_box_follow(GameFrame& f, FrameObject& r) {
  gadget_steps::for_each_box_of(f, rid(r), [&](FrameObject& box) {
    box.set_position(round_half_up(value(r, x)), round_half_up(value(r, y)));
    if (sprite_of(r).display_angle != 0) box.set_y(box.exact_y + 1);
  });
}

}  // namespace

void roadblock_events(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { gadget_steps::each_gadget_where(f, keep, fn); };
  auto all = [](FrameObject&) { return true; };
  // 1. and 2. The companion box comes one update after the parameters.
  each([](FrameObject& r) { return value(r, alt::Gadget::setup_stage) == kParamsRead; },
       [&](FrameObject& r) { make_companion_box(f, r); });
  each([](FrameObject& r) { return value(r, alt::Gadget::setup_stage) == kParamsDue; }, read_parameters);
  // 3. The open look of a roadblock open for good.
  each([](FrameObject& r) { return value(r, open_state) == kOpenLookDue; },
       [](FrameObject& r) {
         Sprite& s = sprite_of(r);
         s.force_frame(s.get_frame() + kOpenFrameStep);
         value(r, open_state) = kOpenLookApplied;
       });
  // 4. and 5.
  each(all, place);
  take_trigger(f);
  // 6. to 8. Opening, then the start of the closing, then the closing.
  global_number(f, global_value::scratch_counter) = kMoving;
  each([](FrameObject& r) { return phase_of(value(r, speed)) == RoadblockPhase::opening; },
       [&](FrameObject& r) { roadblock_open_step(f, r); });
  each(
      [](FrameObject& r) {
        return phase_of(value(r, speed)) == RoadblockPhase::at_rest && value(r, open_state) == kNotHeld &&
               (r.exact_x != value(r, start_x) || r.exact_y != value(r, start_y));
      },
      [](FrameObject& r) { value(r, speed) = kStartClosing; });
  each([](FrameObject& r) { return value(r, speed) < 0; }, [&](FrameObject& r) { roadblock_closing(f, r); });
  // 9. to 11.
  each(all, [&](FrameObject& r) { roadblock_box_follow(f, r); });
  each([](FrameObject& r) { return value(r, open_state) >= kOpenLookDue; },
       [&](FrameObject& r) { roadblock_hold_open(f, r); });
  const double move1 = value(gadget_steps::movement_box(f), alt::Mother::move1);
  if (move1 != special_state::wrench_swing && move1 != special_state::wrench_grab) {
    each(all, [](FrameObject& r) { value(r, hold) = 0; });
  }
}
