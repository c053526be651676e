// White in the boss room "29+": the room's scripts count "white" up to 40, when his beam marker,
// a red flash and his hit box come (the box once); the box takes hits while White's sprites follow
// it, shake and redden; below half health the timeline "white2" crouches the actor, refills the
// box and puts his red glasses on, then hands back to "white" 40, which makes him vulnerable again.
// The timeline's steps fire only inside their windows, as the room's scripts expect.

#include <array>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/boss_room_white.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace boss_room_white;
namespace D = alt::Demo;
namespace N = alt::NPC;
namespace H = alt::HudPiece;

// The threshold works at both ends of the fight. The timer fires on reaching it, and over_step
// puts "white" back at this same value, so the next pass with a nonnegative tick fires at once
// instead of counting 40 again.
constexpr double kTimerDone = 40, kBeamDx = 30, kBeamDy = 70;
constexpr double kBeamValue10 = 175, kBeamValue11 = 65, kBeamValue13 = 40;
constexpr double kBoxHealth = 500, kRefillRate = 5;
constexpr int kShapeFrame = 7;
constexpr double kTimelineActor = 2;
// The timeline's windows.
constexpr double kCrouchFrom = 30, kCrouchPast = 50, kChargeFrom = 65, kChargePast = 75, kRefillUntil = 185;
constexpr double kGlassesFrom = 175, kGlassesPast = 185, kTimelineOver = 215;
// The beats stand in this order, and the refill ends with the glasses' window, which its last beat
// shares.
static_assert(kCrouchFrom < kCrouchPast && kCrouchPast <= kChargeFrom && kChargeFrom < kChargePast);
static_assert(kChargePast <= kGlassesFrom && kGlassesFrom < kGlassesPast && kGlassesPast <= kTimelineOver);
static_assert(kRefillUntil == kGlassesPast);
constexpr double kCrouchPose = 4, kGlassesFrame = 6;

Sprite* first_white(GameFrame& f) {
  return f.instances(type_id::N_White).empty() ? nullptr : &sprite_of(*first_of(f, type_id::N_White));
}
bool is_box(const FrameObject& n) { return value(n, N::type) == isle_box::boss_room_fighter; }
// The index passed to fn counts boxes, not NPCs: with another NPC, a box, another NPC and a box in
// the list, fn gets 0 and 1.
template <class Fn>
void for_each_box(GameFrame& f, Fn fn) {
  int i = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (is_box(n)) fn(n, i++);
  });
}
int box_count(GameFrame& f) {
  int n = 0;
  for_each_box(f, [&](FrameObject&, int) { ++n; });
  return n;
}
// The i-th box, cycling through them (at least one exists).
FrameObject* nth_box(GameFrame& f, int i) {
  // With two boxes, i = 3 gives 1. With no box the remainder would divide by zero, so
  // boss_room_white_events checks box_count before it enters white_fighter_events, where the calls
  // are.
  const int wanted = i % box_count(f);
  FrameObject* found = nullptr;
  for_each_box(f, [&](FrameObject& n, int k) {
    if (k == wanted) found = &n;
  });
  return found;
}
template <class Fn>
void for_each_timeline_actor(GameFrame& f, Fn fn) {
  for_each_of_kind(f, type_id::Demo, D::id, kTimelineActor, fn);
}
bool timeline_actor_exists(GameFrame& f) {
  bool found = false;
  for_each_timeline_actor(f, [&](FrameObject&) { found = true; });
  return found;
}
void actors_show(GameFrame& f, const char* animation, double next, double start, double end) {
  for_each_timeline_actor(f, [&](FrameObject& d) {
    text(d, D::animation) = animation;
    value(d, D::nextanim) = next;
    value(d, D::animstart) = start;
    value(d, D::animend) = end;
  });
}

void white_box_setup(GameFrame& f, const Sprite& w) {
  // The key's presence, not its value, marks the box as made. over_step leaves the clock at 0
  // rather than removing it, so when "white" comes back at 40 this returns early and no second box
  // appears.
  if (has(f, Key::white2)) return;
  insert(f, Key::white2, 0);
  Sprite& shape = new_sprite(f, type_id::RoomProp, w.get_box_edge(BoxEdge::left), w.get_box_edge(BoxEdge::top),
                             level_layer::collisions);
  shape.set_animation("a");
  shape.force_frame(kShapeFrame);
  shape.set_width(static_cast<float>(-w.get_width()));
  shape.set_height(static_cast<float>(w.get_height()));
  shape.set_visible(false);
  Sprite& box = new_sprite(f, type_id::NPC, trunc_i32(w.exact_x), trunc_i32(w.exact_y), level_layer::collisions);
  value(box, N::type) = isle_box::boss_room_fighter;
  value(box, N::width) = -0.5 * w.get_width();
  value(box, N::height) = w.get_height();
  value(box, N::health) = kBoxHealth;
  value(box, N::maxhealth) = kBoxHealth;
  value(box, N::seeme) = 1;
  text(box, N::weaknesses) = "1,1,1,1,1,1,0";
}

void white_timer_events(GameFrame& f) {
  static const std::string kRedFlash = "AnimFrame,23,#Type,16,#SubOpacity,800,Filter,255,Width,1280,Height,720,Back";
  if (get(f, Key::white) == 0) text(*first_of(f, type_id::Tavik), alt::Tavik::interact) = "117,roadblock";
  // A negative "white" stays as it is: it neither counts nor reaches 40, though the key is
  // present.
  if (get(f, Key::white) >= 0) add(f, Key::white, frame_units());
  Sprite* w = first_white(f);
  if (get(f, Key::white) >= kTimerDone) {
    // Removing the key makes the burst happen once, since boss_room_white_events calls this
    // function while "white" is present. The flash and sound come even with no White in the room;
    // the marker and box need him.
    remove(f, Key::white);
    if (w != nullptr) {
      Sprite& marker = new_sprite(f, type_id::HudPiece, trunc_i32(w->exact_x - kBeamDx), trunc_i32(w->exact_y - kBeamDy),
                                  level_layer::sprites);
      value(marker, H::kind) = hud_piece_kind::laser_emitter;
      value(marker, H::value10) = kBeamValue10;
      value(marker, H::value11) = kBeamValue11;
      value(marker, H::value13) = kBeamValue13;
      marker.set_visible(false);
    }
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y, kRedFlash);
    play_sound_call(f, sound_id::small_burst, 0.6, 0, -4);
    if (w != nullptr) white_box_setup(f, *w);
  }
  // After the hand-back this undoes the all-zero weaknesses set at the timeline's start. On the
  // first burst it repeats what white_box_setup has just written.
  if (has(f, Key::white2)) {
    for_each_box(f, [](FrameObject& n, int) { text(n, N::weaknesses) = "1,1,1,1,1,1,0"; });
  }
}

using boss_room_white::TimelineBeat;

void set_timeline_clock(GameFrame& f, double clock) { set(f, Key::white2, clock); }

void crouch_step(GameFrame& f) {
  // Jumping to the window's end keeps the step from repeating: a clock of 29 ticks to 30, crouches
  // and lands on 50. The crouched beat has no step, so the clock then counts on to 65.
  set_timeline_clock(f, kCrouchPast);
  actors_show(f, "Crouch", 0, kCrouchPose, kCrouchPose);
}

void charge_step(GameFrame& f) {
  static const std::string kCharge = "#Value2,16,#Value3,100";
  set_timeline_clock(f, kChargePast);
  // The burst comes from the first actor found, even if several match. The pointer is set by the
  // time it is used because the timeline runs only when timeline_actor_exists is true.
  FrameObject* actor = nullptr;
  for_each_timeline_actor(f, [&](FrameObject& d) {
    if (actor == nullptr) actor = &d;
  });
  spawn_random_call(f, "Front", actor->exact_x, actor->exact_y, kCharge, {type_id::Demo});
}

void refill_step(GameFrame& f) {
  for_each_box(f, [](FrameObject& n, int) {
    // Each pass closes a share of the remaining gap, so the refill is fast at first and slows near
    // the maximum. At health 200 of 500 with dt() 0.02, the gap of 300 gives 300 * 0.02 * 5 = 30,
    // making 230.
    value(n, N::health) += (value(n, N::maxhealth) - value(n, N::health)) * dt() * kRefillRate;
  });
}

// The refill's last beat, then the glasses.
void glasses_step(GameFrame& f) {
  // From 175 the clock reads as glasses, so the table's own refill entry no longer matches; this
  // call supplies the pass's refill. It happens once, as the next line moves the clock to 185.
  refill_step(f);
  set_timeline_clock(f, kGlassesPast);
  actors_show(f, "Red Glasses", 2, kGlassesFrame, kGlassesFrame);
  for_each_timeline_actor(f, [](FrameObject& d) { value(d, D::forceframe) = kCrouchPose; });
}

void over_step(GameFrame& f) {
  // Zero stops the timeline and also arms it again. white_fighter_events runs later in the same
  // pass, so a box still below half health there would start the timeline over at 1.
  set_timeline_clock(f, 0);
  insert(f, Key::white, kTimerDone);
}

using TimelineStep = void (*)(GameFrame&);
// In the timeline's order: the charge jumps the clock into the refill, which runs in the same pass.
constexpr StateStep<TimelineBeat, TimelineStep> kTimelineSteps[] = {
    {TimelineBeat::crouch, crouch_step},   {TimelineBeat::charge, charge_step}, {TimelineBeat::refill, refill_step},
    {TimelineBeat::glasses, glasses_step}, {TimelineBeat::over, over_step},
};

void white2_timeline_events(GameFrame& f) {
  add(f, Key::white2, frame_units());
  // The beat comes from a callback that reads the clock afresh, so a step that moves the clock can
  // make a later entry in the table match. Caching the beat before the call would delay the refill
  // after the charge by a pass.
  run_steps_in_order(kTimelineSteps, [&] { return timeline_beat(get(f, Key::white2)); }, f);
}

void white_fighter_events(GameFrame& f) {
  int i = 0;
  for_each_instance(f, type_id::N_White, [&](FrameObject& w) {
    FrameObject& box = *nth_box(f, i++);
    // Placement and the plain tint come first on each pass, so the shake and red below last only
    // while a box is hurt. With three Whites and two boxes, the third White follows the first box.
    place_at(w, round_half_up(value(box, N::x)), round_half_up(value(box, N::y)));
    tint_isle_body(w, kOpaque, kOpaque, kOpaque);
  });
  if (!has(f, Key::whiteywhite)) {
    insert(f, Key::whiteywhite, 0);
    show_boss_health_bar_call(f, 0, 1, {type_id::NPC});
  }
  bool hurt = false;
  for_each_box(f, [&](FrameObject& n, int) {
    hurt = hurt || npc_hurt(n);
  });
  if (hurt) {
    i = 0;
    for_each_instance(f, type_id::N_White, [&](FrameObject& w) {
      FrameObject& box = *nth_box(f, i++);
      // The shake is given the box's position rather than White's current one, so offsets don't
      // build up from pass to pass.
      jitter_body(w, value(box, N::x), value(box, N::y), kHurtShakeReach);
      tint_isle_body(w, kOpaque, 0, 0);
    });
  }
  bool weak = false;
  // One weak box is enough, and the comparison is strict: 250 of 500 does not count, 249 does.
  for_each_box(f, [&](FrameObject& n, int) { weak = weak || value(n, N::health) < value(n, N::maxhealth) / 2; });
  // The zero test keeps a running timeline from restarting while health is still low. The
  // timeline's own call came earlier in the pass, so the clock set to 1 here first ticks on the
  // next one.
  if (weak && get(f, Key::white2) == 0 && timeline_actor_exists(f)) {
    set(f, Key::white2, 1);
    for_each_box(f, [](FrameObject& n, int) { text(n, N::weaknesses) = "0,0,0,0,0,0,0"; });
    for_each_timeline_actor(f, [](FrameObject& d) {
      text(d, D::animation) = "Default";
      value(d, D::nextanim) = 2;
      value(d, D::animstart) = 0;
    });
    with_kept(f, type_id::HudPiece, SelectionStart::select_all,
              [](FrameObject& p) { return value(p, H::kind) == hud_piece_kind::laser_emitter; },
              [&](InstanceList&) { destroy_hud_pieces_of_kind(f, hud_piece_kind::laser_emitter); });
  }
  i = 0;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    // Returning before i++ means other HUD pieces don't use up an index, so the first bar piece
    // gets the first box. This loop runs last and shows health after this pass's refill.
    if (!is_boss_bar_piece(p)) return;
    FrameObject& box = *nth_box(f, i++);
    value(p, H::value10) = value(box, N::health);
    value(p, H::value11) = value(box, N::maxhealth);
  });
}

}  // namespace

boss_room_white::TimelineBeat boss_room_white::timeline_beat(double clock) {
  // Testing from the latest window back lets each line check just its lower edge: 180 fails 215
  // and 185, then matches 175. The last beat has no upper edge, so a tick landing well past 215
  // still hands back.
  if (clock >= kTimelineOver) return TimelineBeat::over;
  if (clock >= kGlassesPast) return TimelineBeat::glasses_on;
  if (clock >= kGlassesFrom) return TimelineBeat::glasses;
  if (clock >= kChargePast) return TimelineBeat::refill;
  if (clock >= kChargeFrom) return TimelineBeat::charge;
  if (clock >= kCrouchPast) return TimelineBeat::crouched;
  if (clock >= kCrouchFrom) return TimelineBeat::crouch;
  return TimelineBeat::waiting;
}

void boss_room_white_events(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  // The timer goes first, so a box made at 40 gets White placed on it in the same pass, while a
  // "white" inserted by over_step waits for the next pass.
  if (has(f, Key::white)) white_timer_events(f);
  // Without an actor the clock holds its value and resumes when one exists again.
  if (get(f, Key::white2) > 0 && timeline_actor_exists(f)) white2_timeline_events(f);
  if (box_count(f) > 0) white_fighter_events(f);
}

namespace boss_room_white {
// These strings are the names the scene variables are read by elsewhere, such as "white2" in the
// tests, so renaming one here alone would split the fight's state from its other readers.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::white, "white"},
    {Key::white2, "white2"},
    {Key::whiteywhite, "whiteywhite"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace boss_room_white
