// Tesla coils (kind 23) and tesla lifts (kind 24), linked by numbered power channels in the scene
// variables. A coil throws a bolt at a target in its range (certain effects, or the protagonist
// while the arm holds a charge of 1000 or more) and powers "tesla_<channel>" while it zaps; the key
// goes in the pass after the first pass without zapping. A lift on that channel moves out along its
// track while powered and falls back when the power goes, pushing and carrying the protagonist
// and enemies and backing off when it would push something into a solid. A lift can stay at its
// far end once there and be recorded for good ("<record>+elecvator"), which also greys out and
// silences the coil whose lift record it names.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/state_steps.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "game/rooms/progress_keys.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace C = alt::Gadget::TeslaCoil;
namespace L = alt::Gadget::TeslaLift;
using gadget_steps::for_each_box_of;

// Value 12 of a coil: what it aims at.
enum class CoilTarget : int { none = 0, protagonist = 1, effect = 2, charged_effect = 3 };
// Value 15 of a lift: how it moved last.
enum class LiftMotion : int { still = 0, outward = 1, returning = 2 };
using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;

// The sounds of the sparks come at most this often, in seconds of frame time.
constexpr double kSparkSoundPeriod = 0.2;
// Shared by all coils and lifts. The rider pointers are meant only for the vertical step that
// gathered them.
struct TeslaState {
  double last_spark = 0;
  // The enemies a lift moves vertically, gathered again each step (the buffer is kept).
  std::vector<FrameObject*> riders;
  void reset() {
    last_spark = 0;
    riders.clear();
  }
};

constexpr double kDefaultRange = 384;
constexpr double kChargedArm = 1000;
constexpr int kBoltFrame = 24, kHazardFrame = 25;
// The idle glow: a 50-frame cycle, puffing at 30 and brightening from 40.
constexpr double kIdlePuffAt = 30, kIdleBrightAt = 40, kIdleCycle = 50, kIdlePuffSkip = 10;
// The zapping glow: a puff every 6 frames, a 10-frame flicker.
constexpr double kActivePuffPeriod = 6, kActiveFlickerFrom = 5, kActiveFlicker = 10;
constexpr uint8_t kDeadGrey = 127;
constexpr int kLiftFrameWithHazard = 6;
// A lift's own boxes wait out of the way while it tests, and before the first placement.
constexpr double kBoxAsideX = -600, kBoxStartX = -400;
// Only bodies this near are pushed; riders are looked for 4 pixels below them.
constexpr double kPushReach = 256, kRideProbe = 4, kStepOnTop = 2;
constexpr double kArrivalShake = 5;
constexpr double kLiftQuads = 5;
constexpr int kBackOffPasses = 129;
// Each try undoes a quarter of a frame's movement, so 129 tries reach back about 32 frames' worth.
constexpr double kBackOffFraction = 0.25;

const std::string kDefault2 = "Default2";
const std::string kIdlePuff = "AnimFrame,7,Width*,0.35,Height*,0.35,#Resize,75,#SubOpacity,50,#Opacity,20,Opacity,20";
const std::string kActivePuff = "AnimFrame,7,Width*,0.25,Height*,0.25,#Resize,1600,#SubOpacity,1600";
const std::string kStopPuff = "AnimFrame,7,Width*,1,Height*,1,#Resize,-1400,#SubOpacity,600,Filter,16696846";

int layer_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : level_layer::sprites; }
double point_x(FrameObject& g) { return sprite_of(g).action_point_x(0); }
double point_y(FrameObject& g) { return sprite_of(g).action_point_y(0); }
void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { gadget_steps::tint(o, Color{r, g, b, 255}); }
const std::string& channel_key(GameFrame& f, double channel) {
  return gadget_steps::numbered_key(f, "tesla_", channel);
}
void puff(GameFrame& f, FrameObject& coil, const std::string& list) {
  spawn_effect_call(f, layer_of(coil), point_x(coil), point_y(coil), list, {type_id::Gadget});
}
// A bolt belongs to the coil whose id it carries in its variable; this is the only link between
// the two.
template <class Fn>
void for_each_bolt(GameFrame& f, double id, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::tesla_bolt && value(e, alt::Effects::variable) == id) fn(e);
  });
}

// Draws a fresh id from the global counter, which lifts use as well, and creates one hidden bolt
// tagged with it. The bolt is kept for the coil's lifetime here: later steps show, stretch or hide
// it instead of creating another.
void coil_setup(GameFrame& f, FrameObject& coil) {
  value(coil, alt::Gadget::setup_stage) = kSetUpDone;
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(coil, alt::Gadget::id) = next_id;
  Sprite* bolt = create_object_87(trunc_i32(point_x(coil)), trunc_i32(point_y(coil)));
  f.create_object(bolt, level_layer::collisions);
  value(*bolt, alt::Effects::type) = effect_kind::tesla_bolt;
  value(*bolt, alt::Effects::variable) = value(coil, alt::Gadget::id);
  bolt->set_animation(kDefault2);
  bolt->force_frame(kBoltFrame);
  bolt->stop_animation();
  bolt->set_visible(false);
  if (value(coil, C::range) == 0) value(coil, C::range) = kDefaultRange;
}

void idle_glow(GameFrame& f, FrameObject& coil) {
  double& t = value(coil, C::glow_timer);
  if (t >= kIdlePuffAt && t < kIdleBrightAt) {
    // The jump from the thirties to the forties makes the puff happen once per cycle and leads
    // straight into the brightening: a timer of 30.5 puffs, becomes 40.5 and gives a shade of 134.
    t += kIdlePuffSkip;
    puff(f, coil, kIdlePuff);
  }
  if (t >= kIdleBrightAt && t < kIdleCycle) {
    // The shade climbs from 128 at 40 to 192 at 45. The bound below 50 matters, as 50 itself would
    // give 256 and no longer fit the byte.
    const auto k = static_cast<uint8_t>(trunc_i32((t - kIdleBrightAt) * 12.8 + 128));
    set_rgb(coil, k, k, 255);
  }
  if (t >= kIdleCycle) t -= kIdleCycle;
}

void active_glow(GameFrame& f, FrameObject& coil) {
  if (value(coil, C::puff_timer) >= kActivePuffPeriod) {
    value(coil, C::puff_timer) -= kActivePuffPeriod;
    puff(f, coil, kActivePuff);
  }
  double& t = value(coil, C::glow_timer);
  if (t >= kActiveFlickerFrom) {
    // The mask is needed because the idle glow shares this timer and can leave it far above 10. A
    // timer of 47 gives 2150, masked to 102; the timer then sheds 10 per pass until it is back in
    // the flicker's range.
    const auto k = static_cast<uint8_t>(trunc_i32((t - kActiveFlickerFrom) * 51.2) & 0xff);
    set_rgb(coil, k, k, 255);
  }
  if (t >= kActiveFlicker) t -= kActiveFlicker;
}

// The first effect of a kind, when it is within the coil's range.
bool first_effect_in_range(GameFrame& f, int kind, double px, double py, double range, double& tx, double& ty) {
  FrameObject* found = first_of_kind(f, type_id::Effects, alt::Effects::type, kind);
  if (found == nullptr || std::hypot(found->exact_x - px, found->exact_y - py) > range) return false;
  tx = found->exact_x;
  ty = found->exact_y;
  return true;
}

// Each match overwrites the one before, so the order of the checks is the priority: the
// protagonist wins over a charged effect, and that over the two explosion kinds. The caller must
// clear the target and the zapping value first, since nothing here resets them.
void find_target(GameFrame& f, FrameObject& coil) {
  const double px = point_x(coil), py = point_y(coil), range = value(coil, C::range);
  double& tx = value(coil, C::target_x);
  double& ty = value(coil, C::target_y);
  double& target = value(coil, C::target_kind);
  if (first_effect_in_range(f, effect_kind::destroy_at_once, px, py, range, tx, ty)) set_state(target, CoilTarget::effect);
  if (first_effect_in_range(f, effect_kind::scaled_explosion, px, py, range, tx, ty)) set_state(target, CoilTarget::effect);
  if (first_effect_in_range(f, effect_kind::tesla_charged_target, px, py, range, tx, ty)) {
    set_state(target, CoilTarget::charged_effect);
  }
  FrameObject& mother = gadget_steps::movement_box(f);
  const double qx = mother.exact_x;
  // Half the height is taken off to aim at the middle of the movement box rather than at its foot.
  const double qy = mother.exact_y - static_cast<float>(mother.get_height()) / 2.0f;
  if (std::hypot(qx - px, qy - py) <= range &&
      value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::overdrive) >= kChargedArm) {
    set_state(target, CoilTarget::protagonist);
    tx = qx;
    ty = qy;
  }
  if (target >= 1) {
    value(coil, C::zapping) = 1;
    value(coil, C::stop_puff_due) = 1;
    f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "tesla_sound", 0);
  }
}

void zap(GameFrame& f, FrameObject& coil) {
  const double px = point_x(coil), py = point_y(coil);
  const double tx = value(coil, C::target_x), ty = value(coil, C::target_y);
  const double length = std::hypot(tx - px, ty - py);
  const double angle = std::atan2(trunc_i32(ty) - py, trunc_i32(tx) - px) * kDegreesPerRadian;
  Hashtable& scene = *f.scene_variables();
  scene.set_int_if_absent_cached(HT_SLOT(), "tesla_spark", 0);
  // Only the presence of this key powers a lift; its value of 0 is never read by the lifts here.
  scene.set_int_if_absent(channel_key(f, value(coil, C::channel)), 0);
  for_each_bolt(f, value(coil, alt::Gadget::id), [&](FrameObject& e) {
    Sprite& bolt = sprite_of(e);
    // Opacity varies between about half and full on each pass: a draw of 20 gives 0.8 * 255 = 204.
    // With the changing height, this makes the bolt flicker.
    bolt.color.a = static_cast<uint8_t>(trunc_i32((100.0 - random_int(50)) / 100.0 * 255));
    bolt.set_height(static_cast<float>(bolt.image_height() + random_int(8)));
    bolt.set_width(static_cast<float>(length));
    bolt.set_angle(static_cast<float>(angle));
    bolt.set_visible(true);
  });
  const int reach = random_int(trunc_i32(length));
  const int oy = random_int(7);
  // The distances along x and y are drawn separately, so on a slanted bolt the spark lands
  // somewhere in the box the bolt spans, not exactly on its line.
  const int v = random_int(reach);
  const int ox = random_int(7);
  const int u = random_int(reach);
  const int look = random_int(3);
  Sprite* spark = create_object_87(trunc_i32(px + ox - 3 + u * cos_deg(angle)), trunc_i32(py + oy - 3 + v * sin_deg(angle)));
  f.create_object(spark, level_layer::front);
  spark->force_frame(effect_frame::spark + look);
  spark->stop_animation();
  spark->set_angle(static_cast<float>(angle + 90));
  value(*spark, alt::Effects::death) = 1;
  value(*spark, alt::Effects::life) = 1;
}

void spark(GameFrame& f, FrameObject& coil) {
  // The clock belongs to the shared state, so several coils zapping together still give one buzz
  // per period.
  if (every_seconds(f.state<TeslaState>().last_spark, f.total_time, kSparkSoundPeriod)) {
    play_channel_sound_call(f, sound_id::buzz, 2.5, 0, -18, sound_channel::spark, {type_id::Gadget});
  }
  if (!state_is(value(coil, C::target_kind), CoilTarget::protagonist)) return;
  const int opacity = 50 + random_int(51);
  const double h = 0.4 - random_int(20) / 100.0;
  const double w = 0.4 - random_int(20) / 100.0;
  // Three buffers are needed because all the pieces are handed over in one call; a shared one
  // would leave every number with the last text written.
  std::string hs, ws, os;
  const std::string& list =
      property_text({"AnimFrame,12,#Variable,1,Width*,", number_to_string_into(w, ws), ",Height*,",
                     number_to_string_into(h, hs), ",Opacity,", number_to_string_into(opacity, os), ",#Life,1,#Death,1"});
  spawn_effect_call(f, "Collisions", value(coil, C::target_x), value(coil, C::target_y), list, {type_id::Gadget});
}

// --- lifts ---

double lift_x(const FrameObject& l) { return round_half_up(value(l, L::origin_x) + value(l, L::distance) * cos_deg(value(l, L::angle))); }
// Like lift_x, works from the origin and the distance and not from the current position, so
// rounding never builds up. With an origin of 600, a distance of 100 and an angle of -90 this
// gives 500.
double lift_y(const FrameObject& l) { return round_half_up(value(l, L::origin_y) + value(l, L::distance) * sin_deg(value(l, L::angle))); }
bool has_box(GameFrame& f, const FrameObject& l) {
  bool any = false;
  for_each_box_of(f, value(l, alt::Gadget::id), [&](FrameObject&) { any = true; });
  return any;
}

// Reads the track from the parameter tokens: channel 1, outward speed 3, angle 4, length 5, then
// the top speed and acceleration of the return. Tokens 2, 8 and 9 are left for arrive_out. The
// place where the lift stands now becomes the near end of its track.
void lift_setup(GameFrame& f, FrameObject& lift) {
  value(lift, alt::Gadget::setup_stage) = kSetUpDone;
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(lift, alt::Gadget::id) = next_id;
  value(lift, L::origin_x) = lift.exact_x;
  value(lift, L::origin_y) = lift.exact_y;
  value(lift, L::channel) = gadget_steps::param_token(lift, 1);
  value(lift, L::out_speed) = gadget_steps::param_token(lift, 3);
  value(lift, L::angle) = gadget_steps::param_token(lift, 4);
  value(lift, L::length) = gadget_steps::param_token(lift, 5);
  value(lift, L::return_top_speed) = gadget_steps::param_token(lift, 6);
  value(lift, L::return_accel) = gadget_steps::param_token(lift, 7);
  lift.move_to_back();
  Sprite* box = create_object_246(trunc_i32(kBoxStartX), 0);
  f.create_object(box, level_layer::collisions);
  box->set_width(static_cast<float>(lift.get_width()));
  box->set_height(static_cast<float>(lift.get_height()));
  // The box carries the lift's id; for_each_box_of finds it by that when the lift moves it aside
  // or puts it back.
  value(*box, alt::ObstacleBox::link_id) = value(lift, alt::Gadget::id);
  value(*box, alt::ObstacleBox::hangable) = 1;
  if (sprite_of(lift).get_frame() == kLiftFrameWithHazard) {
    Sprite* hazard = create_object_87(trunc_i32(point_x(lift)), trunc_i32(point_y(lift)));
    f.create_object(hazard, level_layer::collisions);
    value(*hazard, alt::Effects::type) = effect_kind::gadget_hazard;
    value(*hazard, alt::Effects::variable) = value(lift, alt::Gadget::id);
    hazard->set_animation(kDefault2);
    hazard->force_frame(kHazardFrame);
    hazard->stop_animation();
  }
  // A lift that already has its stay value starts at the far end, and lift_update then never runs
  // its motion.
  if (value(lift, L::stay) == 1) value(lift, L::distance) = value(lift, L::length);
}

void arrive_out(GameFrame& f, FrameObject& lift) {
  // Token 8 makes the lift stay, and token 9 counts only on top of it: the lift is then also
  // recorded in the story flags and drops its quads. The coil events look up the same kind of key
  // to find a dead coil.
  if (gadget_steps::param_token(lift, 8) != 1) return;
  value(lift, L::stay) = 1;
  if (gadget_steps::param_token(lift, 9) != 1) return;
  f.story_flags()->set_int_if_absent(progress_key::elevator(get_token_default(text(lift, alt::Gadget::params), 2)), 0);
  drop_quads_call(f, gadget_steps::box_centre_x(lift), gadget_steps::box_centre_y(lift), kLiftQuads, {type_id::Gadget});
}

void end_clunk(GameFrame& f, FrameObject& lift) {
  // The first x is kept until the key is removed, so a second lift arriving meanwhile does not
  // replace it.
  f.scene_variables()->set_double_if_absent_cached(HT_SLOT(), "moved_blowblock", lift.exact_x);
  shake_view(f, kArrivalShake);
}

// One push of the movement box sideways by `by`; a push into a solid is taken back to the last
// safe x and blocks the lift.
void push_mother_x(GameFrame& f, FrameObject& lift, double by, bool sideways_block) {
  FrameObject& mother = gadget_steps::movement_box(f);
  mother.set_x(mother.exact_x + by);
  if (overlaps_wall(f, mother)) {
    mother.set_x(round_half_up(value(mother, alt::Mother::x)));
    value(lift, L::blocked) = 1;
    // The value counts down one per step in push_x: 2 bars carrying in this step, 1 bars it in the
    // next, and 0 allows it again.
    if (sideways_block) value(lift, L::skip_carry) = 2;
  } else {
    value(mother, alt::Mother::x) = mother.exact_x;
  }
}

bool mother_near(GameFrame& f, FrameObject& lift) {
  FrameObject& mother = gadget_steps::movement_box(f);
  const double cy = mother.exact_y - static_cast<float>(mother.get_height()) / 2.0f;
  return std::hypot(mother.exact_x - lift.exact_x, cy - lift.exact_y) <= kPushReach && lift.overlaps(mother);
}

template <class Fn>
void for_each_enabled_npc(GameFrame& f, Fn fn) {
  for_each_of_kind(f, type_id::NPC, alt::NPC::enabled, 1, fn);
}

// Called once the lift has its new x. Bodies overlapping it are first pushed away from its centre
// by the distance it moved, whichever way it travels. Only if nothing blocked that are the bodies
// standing on it carried along, in the direction of travel.
void push_x(GameFrame& f, FrameObject& lift, double dir, double amount) {
  const double cx = gadget_steps::box_centre_x(lift);
  FrameObject& mother = gadget_steps::movement_box(f);
  if (mother_near(f, lift)) {
    if (mother.exact_x < cx) push_mother_x(f, lift, -amount, false);
    // The blocked test stops a push to the right from following a push to the left that was just
    // refused.
    if (mother.exact_x >= cx && value(lift, L::blocked) == 0) push_mother_x(f, lift, amount, true);
  }
  for_each_enabled_npc(f, [&](FrameObject& n) {
    if (!lift.overlaps(n)) return;
    if (n.exact_x < cx) {
      n.set_x(n.exact_x - amount);
    } else if (value(lift, L::blocked) == 0) {
      n.set_x(n.exact_x + amount);
    }
    if (overlaps_wall(f, n)) {
      // The recorded x is the last one found free of solids, so it serves as the way back. It is
      // updated only in the other branch.
      n.set_x(round_half_up(value(n, alt::NPC::x)));
      value(lift, L::blocked) = 1;
      value(lift, L::skip_carry) = 2;
    } else {
      value(n, alt::NPC::x) = n.exact_x;
    }
  });
  if (value(lift, L::skip_carry) == 0 && value(lift, L::blocked) == 0) {
    // A body resting on the lift does not overlap it, so it is lowered 4 pixels for the test and
    // raised again afterwards.
    mother.set_y(mother.exact_y + kRideProbe);
    if (lift.overlaps(mother)) {
      mother.set_x(mother.exact_x + dir * amount);
      remember_safe_x(f);
    }
    // Always returns to the recorded x, so the carry lasts only if the new x was recorded as safe.
    mother.set_x(round_half_up(value(mother, alt::Mother::x)));
    mother.set_y(mother.exact_y - kRideProbe);
    for_each_enabled_npc(f, [&](FrameObject& n) {
      n.set_y(n.exact_y + kRideProbe);
      if (lift.overlaps(n)) {
        n.set_x(n.exact_x + dir * amount);
        if (!overlaps_wall(f, n)) value(n, alt::NPC::x) = n.exact_x;
      }
    });
    // Every enabled enemy was lowered above, rider or not, so every one has to come back up. One
    // carried into a solid also returns to its recorded x here.
    for_each_enabled_npc(f, [&](FrameObject& n) {
      n.set_x(round_half_up(value(n, alt::NPC::x)));
      n.set_y(n.exact_y - kRideProbe);
    });
  }
  double& skip = value(lift, L::skip_carry);
  // This order is needed: with the two tests swapped, a 2 would fall to 0 in a single step and the
  // extra step without carrying would be lost.
  if (skip == 1) skip = 0;
  if (skip == 2) skip = 1;
  if (overlaps_wall(f, lift)) {
    value(lift, L::blocked) = 1;
    skip = 1;
  }
}

// Called once the lift has its new y. The protagonist is lifted onto the top when above the lift's
// middle, and blocks it otherwise. Enemies are set on top only while the lift rises; at any other
// time one that overlaps it blocks it.
void push_y(GameFrame& f, FrameObject& lift, double old_y) {
  const double top = lift.get_box_edge(BoxEdge::top);
  const double middle = gadget_steps::box_centre_y(lift);
  FrameObject& mother = gadget_steps::movement_box(f);
  double& blocked = value(lift, L::blocked);
  if (mother_near(f, lift)) {
    blocked = 1;
    if (mother.exact_y < middle) {
      blocked = 0;
      // Leaves a gap of 2 pixels, so with the top at 300 the box stands at 298 and no longer
      // overlaps the lift.
      mother.set_y(top - kStepOnTop);
      if (overlaps_wall(f, mother)) {
        blocked = 1;
        mother.set_y(round_half_up(value(mother, alt::Mother::y)));
      }
    }
    if (blocked == 0) value(mother, alt::Mother::y) = mother.exact_y;
  }
  std::vector<FrameObject*>& riders = f.state<TeslaState>().riders;
  riders.clear();
  for_each_enabled_npc(f, [&](FrameObject& n) {
    if (lift.overlaps(n)) riders.push_back(&n);
  });
  if (!riders.empty()) {
    blocked = 1;
    if (lift.exact_y < old_y) {
      blocked = 0;
      for (FrameObject* n : riders) {
        n->set_y(top);
        if (overlaps_wall(f, *n)) {
          blocked = 1;
          n->set_y(round_half_up(value(*n, alt::NPC::y)));
        }
      }
    }
    // New heights are recorded only if every rider fitted. One refused rider leaves all their
    // recorded heights as they were.
    if (blocked == 0) {
      for (FrameObject* n : riders) value(*n, alt::NPC::y) = n->exact_y;
    }
  }
  if (overlaps_wall(f, lift)) blocked = 1;
}

// Moves and tests one axis at a time, so that each push knows which way the lift went. On a
// vertical track the x change is 0 and the sideways push moves nobody.
void lift_step(GameFrame& f, FrameObject& lift) {
  const double old_x = lift.exact_x;
  lift.set_x(lift_x(lift));
  const double change = lift.exact_x - old_x;
  push_x(f, lift, change > 0 ? 1 : (change < 0 ? -1 : 0), std::fabs(change));
  const double old_y = lift.exact_y;
  lift.set_y(lift_y(lift));
  push_y(f, lift, old_y);
}

// Retraces the last motion in small steps until the lift is clear of solids and of the
// protagonist; enemies are not tested. At a speed of 240 and 60 frames a second the lift moves 4
// pixels a frame and backs off 1 pixel a try.
void back_off(GameFrame& f, FrameObject& lift) {
  FrameObject& mother = gadget_steps::movement_box(f);
  for (int i = 0; i < kBackOffPasses; ++i) {
    const LiftMotion motion = state_in<LiftMotion>(value(lift, L::last_motion));
    if (motion == LiftMotion::outward) value(lift, L::distance) -= value(lift, L::out_speed) * dt() * kBackOffFraction;
    if (motion == LiftMotion::returning) value(lift, L::distance) += value(lift, L::return_speed) * dt() * kBackOffFraction;
    lift.set_position(lift_x(lift), lift_y(lift));
    if (!overlaps_wall(f, lift) && !lift.overlaps(mother)) {
      // A falling lift that hit something starts to gather speed from zero again.
      value(lift, L::return_speed) = 0;
      break;
    }
  }
  // Cleared even when no free place was found, so the lift tries to move again in the next pass.
  value(lift, L::blocked) = 0;
}

// Changes the distance along the track first, then lets lift_step place the lift and push what is
// in its way. A lift at either end that has nothing to do skips the step and pushes nobody.
void lift_motion(GameFrame& f, FrameObject& lift) {
  const bool powered = f.scene_variables()->has(channel_key(f, value(lift, L::channel)));
  int moving = 0;
  double& distance = value(lift, L::distance);
  if (powered && value(lift, L::length) > distance) {
    distance += dt() * value(lift, L::out_speed);
    value(lift, L::return_speed) = 0;
    set_state(value(lift, L::last_motion), LiftMotion::outward);
    if (value(lift, L::length) <= distance) {
      distance = value(lift, L::length);
      end_clunk(f, lift);
      // After the clamp the distance equals the length, so the test further down fails; without
      // this line the final stretch would move no one.
      moving = 1;
      arrive_out(f, lift);
    }
    if (value(lift, L::length) > distance) moving = 1;
  }
  if (!powered && distance > 0) {
    double& speed = value(lift, L::return_speed);
    // The return gathers speed like a fall: an acceleration of 600 at 60 frames a second adds 10
    // per pass up to the top speed. Power coming back resets it to zero.
    speed += value(lift, L::return_accel) * dt();
    set_state(value(lift, L::last_motion), LiftMotion::returning);
    speed = std::min(speed, value(lift, L::return_top_speed));
    distance -= speed * dt();
    if (distance <= 0) {
      distance = 0;
      speed = 0;
      end_clunk(f, lift);
      moving = -1;
    }
    if (distance > 0) moving = -1;
  }
  if (moving != 0) lift_step(f, lift);
  if (value(lift, L::blocked) >= 1) back_off(f, lift);
}

void lift_update(GameFrame& f, FrameObject& lift) {
  const double id = value(lift, alt::Gadget::id);
  // Has to come before the motion, or the lift would find its own box as a solid and block itself.
  for_each_box_of(f, id, [](FrameObject& b) { b.set_position(kBoxAsideX, 0); });
  if (value(lift, L::stay) == 0) lift_motion(f, lift);
  if (has_box(f, lift)) {
    // Also serves lifts that skip the motion: one that starts with its stay value is brought to
    // the far end here.
    lift.set_position(lift_x(lift), lift_y(lift));
    for_each_box_of(f, id, [&](FrameObject& b) { b.set_position(lift.exact_x, lift.exact_y); });
  }
}

}  // namespace

// Reads the zapping value left by the latest tesla_coil_events, so the channel stays powered until
// a whole search has found no target.
void tesla_channel_release(GameFrame& f, FrameObject& gadget) {
  if (value(gadget, C::zapping) != 0) return;
  Hashtable* scene = f.scene_variables();
  const std::string& key = channel_key(f, value(gadget, C::channel));
  if (scene->has(key)) scene->remove(key);
}

void tesla_coil_events(GameFrame& f, FrameObject& coil) {
  // The glows tint only in part of their cycles; starting from white keeps an old tint from
  // lingering in the rest.
  set_rgb(coil, 255, 255, 255);
  if (value(coil, alt::Gadget::setup_stage) == kSetUpDue) coil_setup(f, coil);
  const bool dead = story_has(f, progress_key::elevator(number_to_string(value(coil, C::lift_record))));
  if (dead) set_rgb(coil, kDeadGrey, kDeadGrey, kDeadGrey);
  // The glow and the stop puff go by the zapping value of the previous pass, so they must come
  // before it is cleared and the search runs again. When a target is lost, the search leaves 0 and
  // the puff follows one pass later.
  if (value(coil, C::zapping) == 0 && !dead) {
    value(coil, C::glow_timer) += frame_units();
    idle_glow(f, coil);
  }
  if (value(coil, C::zapping) == 1 && !dead) {
    value(coil, C::glow_timer) += frame_units();
    value(coil, C::puff_timer) += frame_units();
    active_glow(f, coil);
  }
  Hashtable& scene = *f.scene_variables();
  if (value(coil, C::zapping) == 0) {
    if (value(coil, C::stop_puff_due) == 1) {
      value(coil, C::stop_puff_due) = 0;
      puff(f, coil, kStopPuff);
    }
    scene.remove("tesla_sound");
  }
  value(coil, C::zapping) = 0;
  set_state(value(coil, C::target_kind), CoilTarget::none);
  if (!dead) find_target(f, coil);
  // Hides the bolt and returns it to the coil on every pass; zap shows it again only if a target
  // was found this time.
  for_each_bolt(f, value(coil, alt::Gadget::id), [&](FrameObject& e) {
    e.set_visible(false);
    e.set_position(point_x(coil), point_y(coil));
  });
  if (!dead && value(coil, C::zapping) == 1) zap(f, coil);
  // zap leaves this key as a signal. It is removed at once, so one zap gives one call of spark.
  if (scene.has_cached(HT_SLOT(), "tesla_spark")) {
    scene.remove("tesla_spark");
    spark(f, coil);
  }
}

void tesla_lift_events(GameFrame& f) {
  // All new lifts are set up before any is updated, so each has its id, origin and speeds by the
  // time its motion reads them.
  gadget_steps::each_gadget_where(f, [](FrameObject& l) { return value(l, alt::Gadget::setup_stage) == kSetUpDue; },
                                  [&](FrameObject& l) { lift_setup(f, l); });
  gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& l) { lift_update(f, l); });
}
