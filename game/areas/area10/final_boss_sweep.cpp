// The final boss's state 1, the floor sweep: the boss leans to one side and stretches that hand
// far out, trembles, slams it onto the floor (marker, boom, goop, debris, shake) and drags it
// across the arena to the other side with a panning rumble and a debris trail. The clock
// ("wanim_add", 60 a second) stands still at 400 through the slam and at 500 through the sweep;
// only the move's progress reaching 1 moves it on by a tick.

#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;

// The rates that are multiplied by dt() count per second: kSineRate turns the anchor's bob by 540
// degrees a second, one and a half swings.
constexpr double kSineRate = 540, kLean = 160, kBodyBelow = 128, kBodyLow = 180, kAnchorBob = 15;
constexpr double kHeadTurn = 2, kHeadLean = 32, kHandMoveRate = 8;
constexpr double kReach = 640, kOtherIn = 150, kOtherBelow = 200;
constexpr double kShake = 15, kWindupEnd = 110, kOtherFront = 250, kOtherFrontBelow = 50;
// kSlamRate of 8 carries the slam's progress from 0 to 1 in an eighth of a second; kSweepRate of 2
// gives the sweep half a second. kSlam and kSweep are clock values, not durations.
constexpr double kSlam = 400, kSlamRate = 8, kSlamTurn = 12, kSlamTilt = 12, kMarkerAhead = 32, kMarkerBelow = 64;
constexpr double kSweepFrom = 430, kSweep = 500, kSweepRate = 2, kSweepEnd = 520, kOtherRate = 5, kSweepTo = 540;
constexpr double kViewShake = 15, kViewShakeSpeed = 25, kSweepShake = 3, kTrailStep = 3;
constexpr double kReachX = 90, kReachY = 80, kHurtBox = 8, kHandDamage = 10, kHitDamageHard = 15;
constexpr int kImpactDebris = 7, kDebrisLeft = 100, kTrailSpread = 65, kTrailHalf = 32, kTrailDepth = 49;
// The rumble: the sound bank's entry 88 on the locked channel, 2 dB under the effects volume.
constexpr int kRumbleEntry = 88;
constexpr double kRumbleBelow = 2;

// Gives null when no part matches, so callers test the result before reading a position from it.
FrameObject* first_chosen(GameFrame& f, double pick) {
  FrameObject* first = nullptr;
  each_part(f, [&](FrameObject& p) {
    if (first == nullptr && chosen(p, pick)) first = &p;
  });
  return first;
}

// The pick is -1 or 1 and is compared exactly with the hand's side.
template <class Fn>
void each_chosen(GameFrame& f, double pick, Fn fn) {
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) == pick) fn(p);
  });
}
// Takes any hand whose side differs from the pick, so together with each_chosen each hand is
// handled exactly once.
template <class Fn>
void each_other(GameFrame& f, double pick, Fn fn) {
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) != pick) fn(p);
  });
}

// Runs on the state's first pass. A whand of 100 or more replaces the random pick by -1, and this
// must come before the pick is read, because the head's lean and both hands' targets are built
// from it.
void prepare_sweep_hands(GameFrame& f, Hashtable& s) {
  if (key(s, "whand") >= 100) set(s, "wanim_var1", -1);
  const double pick = key(s, "wanim_var1"), cx = key(s, "wcenter"), cy = key(s, "wcentery");
  each_of_kind(f, final_part::head, [pick](FrameObject& p) {
    value(p, move_rate) = kAttackHeadRate;
    value(p, turn_rate) = kHeadTurn;
    value(p, angle_term_b) = -kHeadLean * pick;
  });
  each_hand(f, [](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kHandMoveRate;
  });
  // With a pick of -1 the chosen hand reaches to wcenter - 640, while the other one tucks in at
  // wcenter + 150, 200 below wcentery.
  each_chosen(f, pick, [&](FrameObject& p) {
    value(p, target_x) = cx + kReach * pick;
    value(p, target_y) = cy;
    value(p, trail_timer) = kHandTrailStart;
  });
  each_other(f, pick, [&](FrameObject& p) {
    value(p, target_x) = cx - kOtherIn * pick;
    value(p, target_y) = cy + kOtherBelow;
  });
}

// With no hand left nothing is set here, not even the clock's jump to the slam.
void windup_sweep_hand(GameFrame& f, Hashtable& s) {
  FrameObject* first = nullptr;
  each_hand(f, [&first](FrameObject& p) {
    if (first == nullptr) first = &p;
  });
  if (first == nullptr) return;
  const double pick = key(s, "wanim_var1");
  // The tremble is a new offset from -15 to 14 on each pass. It overwrites the last one, so the
  // hand shakes about its pose and does not drift.
  each_chosen(f, pick, [](FrameObject& p) { value(p, angle_offset) = random_int(30) - kShake; });
  // From 110 the clock jumps straight to 400. The height is stored at that moment because the slam
  // interpolates from a fixed start; a height read anew on each pass would compound the movement.
  if (key(s, "wanim_add") < kWindupEnd) return;
  set(s, "wanim_add", kSlam);
  set(s, "wanim_lerpy", first->exact_y);
  each_other(f, pick, [&](FrameObject& p) {
    value(p, target_x) = key(s, "wcenter") - kOtherFront * pick;
    value(p, target_y) = key(s, "wcentery") + kOtherFrontBelow;
  });
}

void mark_sweep_impact(GameFrame& f, Hashtable& s, FrameObject& hand) {
  const double pick = key(s, "wanim_var1"), floor = key(s, "wfloor"), x = hand.exact_x;
  Sprite& marker = new_sprite(f, type_id::NPC, trunc_i32(x + kMarkerAhead * pick), trunc_i32(floor + kMarkerBelow),
                              level_layer::collisions);
  value(marker, alt::NPC::type) = npc_kind::marker_41;
  play_sound_call(f, sound_id::boom, 0.75, x, 0, {type_id::BossPart});
  spawn_random_call(f, "Sprites", x, floor, "#Value2,3", {type_id::BossPart});
  // Each piece starts between 100 and 1 to the left of the hand, whichever side was picked. The
  // list is built before the call because C++ leaves the order of argument evaluation open, and
  // both the list and the position draw random numbers.
  for (int i = 0; i < kImpactDebris; ++i) {
    const std::string list = debris_list();
    spawn_effect_call(f, "Back", x - kDebrisLeft + random_int(kDebrisLeft), floor, list, {type_id::BossPart});
  }
}

void slam_sweep_hand(GameFrame& f, Hashtable& s) {
  // The clamp makes the exact tests against 1 below work and stops the hand at the floor. At 60
  // passes a second the progress grows by 0.133, so the eighth step gives 1.067 and is cut to 1.
  if (key(s, "wanim_lerp") > 1) set(s, "wanim_lerp", 1);
  const double lerp = key(s, "wanim_lerp"), pick = key(s, "wanim_var1");
  set(s, "wbody", (key(s, "wcentery") + kBodyBelow) + (kBodyLow - kBodyBelow) * lerp);
  each_of_kind(f, final_part::head, [&](FrameObject& p) {
    value(p, turn_rate) = kSlamTurn;
    value(p, angle_offset) = -kHeadLean * pick * (1 - lerp);
  });
  const double from = key(s, "wanim_lerpy"), floor = key(s, "wfloor");
  // The height set in the last step stays the hand's target through the sweep, which changes
  // target_x alone.
  each_chosen(f, pick, [&](FrameObject& p) {
    value(p, target_y) = from + (floor - from) * lerp;
    value(p, angle_offset) = -kSlamTilt * pick * lerp;
    value(p, move_rate) = 0;
    value(p, turn_rate) = 0;
    p.set_visible(true);
  });
  FrameObject* hand = first_chosen(f, pick);
  // The impact happens once: the same pass resets the progress and moves the clock off 400.
  if (hand != nullptr && lerp == 1) mark_sweep_impact(f, s, *hand);
  if (lerp != 1) return;
  set(s, "wanim_lerp", 0);
  // This tick to 401 releases the clock, which sweep_step does not advance while it reads exactly
  // 400.
  add(s, "wanim_add", 1);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::shake) = kViewShake;
  value(scroll, alt::Scroll::shakevel) = kViewShakeSpeed;
}

// Each marker rides with its chosen hand part (the n-th with the n-th, wrapping), ahead of it.
void carry_sweep_markers(GameFrame& f, Hashtable& s) {
  const double pick = key(s, "wanim_var1");
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [pick](FrameObject& p) { return !p.is_destroyed() && chosen(p, pick); },
      [&](InstanceList& hands) {
        // Without a chosen hand the markers stay where they are, as there would be nothing to pair
        // them with.
        if (first_selected(hands) == nullptr) return;
        int n = 0;
        each_npc_of(f, npc_kind::marker_41, [&](FrameObject& m) {
          m.set_position(hands.paired(n++)->exact_x + kMarkerAhead * pick, m.exact_y);
        });
      });
}

// Stores where the drag begins, since sweep_hand_across interpolates from that fixed x while the
// hand itself moves. The other hand is sent to the side the sweep is heading for.
void start_sweep(GameFrame& f, Hashtable& s) {
  const double pick = key(s, "wanim_var1");
  if (FrameObject* hand = first_chosen(f, pick)) set(s, "wanim_lerpx", hand->exact_x);
  each_other(f, pick, [&](FrameObject& p) {
    value(p, move_rate) = kOtherRate;
    value(p, target_x) = key(s, "wcenter") - kReach * pick;
  });
}

void start_sweep_rumble(GameFrame& f) {
  // Called on each pass of the sweep, so the rumble starts again if it ends early, and a playing
  // one is left alone. An effects volume of 0 or less keeps it silent.
  if (is_channel_playing(sound_channel::locked) || !(scene_number(f, HT_SLOT(), "basefx_vol") > 0)) return;
  Hashtable* settings = f.settings();
  const double step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0;
  play_sound_by_index(kRumbleEntry, sound_channel::locked, false);
  mark_channel(sound_channel::locked);
  set_channel_frequency(sound_channel::locked, 1);
  set_channel_volume(sound_channel::locked, -kRumbleBelow - effects_attenuation_db(step));
}

void spray_sweep_trail(GameFrame& f, Hashtable& s, FrameObject& hand) {
  const double x = hand.exact_x, floor = key(s, "wfloor");
  // The pan is renewed on each pass because the hand moves under the view.
  if (is_channel_playing(sound_channel::locked)) {
    // At a zoom of 0 the rumble plays unpanned rather than at an undefined pan.
    const double zoom = global_number(f, global_value::view_zoom);
    const FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
    const int left = edge != nullptr ? edge->get_box_edge(BoxEdge::right) : 0;
    set_channel_pan(sound_channel::locked, zoom != 0 ? sound_pan_db(x, left, global_number(f, global_value::view_width), zoom) : 0.0f);
  }
  // wanim_var2 paces the trail: sweep_step adds one unit per tick and each burst takes 3. From 0
  // it goes to 1 and bursts to -2, then -1, then 0 and bursts to -3, after which every third tick
  // bursts.
  if (key(s, "wanim_var2") < 0) return;
  add(s, "wanim_var2", -kTrailStep);
  // The draws go into locals one by one, so their order is fixed and a given seed repeats the same
  // trail. The dust lands within 32 to either side of the hand and up to 48 below the floor line.
  const int closing = -50 - random_int(50);
  const int angle = random_int(401) - 200;
  const int dy = random_int(kTrailDepth);
  const int dx = random_int(kTrailSpread);
  std::string dust = concat_string_number(
      "Animation,Default2,AnimFrame,107,Width*,0.5,Height*,0.5,#Opacity,400,#SubOpacity,400,#MoveDir,-90,#Angle,", angle);
  dust = concat_string_number(dust + ",#MoveSpeed,0,", closing);
  spawn_effect_call(f, "Sprites", x - kTrailHalf + dx, floor + dy, dust, {type_id::BossPart});
  const std::string list = debris_list();
  spawn_effect_call(f, "Back", x - kTrailHalf + random_int(kTrailSpread), floor, list, {type_id::BossPart});
}

void sweep_hand_across(GameFrame& f, Hashtable& s) {
  // The late phase adds a third dt() to the two from sweep_step, so the drag takes a third of a
  // second instead of half. It has to precede the clamp.
  if (key(s, "wphase") == as_number(FinalBossPhase::late)) add(s, "wanim_lerp", dt());
  start_sweep_rumble(f);
  if (key(s, "wanim_lerp") > 1) set(s, "wanim_lerp", 1);
  const double lerp = key(s, "wanim_lerp"), pick = key(s, "wanim_var1");
  // The body crosses from 160 on the picked side to 160 on the other and rises from 180 below
  // wcentery to 128 above it. The 180 is where the slam left it, so the height does not jump.
  const double cx = key(s, "wcenter"), cy = key(s, "wcentery");
  set(s, "wbodx", (cx + kLean * pick) + (cx - kLean * pick - (cx + kLean * pick)) * lerp);
  set(s, "wbody", (cy + kBodyLow) + (cy - kBodyBelow - (cy + kBodyLow)) * lerp);
  each_of_kind(f, final_part::head, [&](FrameObject& p) {
    value(p, turn_rate) = kSlamTurn;
    value(p, angle_term_b) = kHeadLean * pick * lerp;
  });
  const double from = key(s, "wanim_lerpx");
  // With a pick of 1, wcenter 1000 and a start of 1640, the goal is 460 and halfway the target is
  // 1050.
  each_chosen(f, pick, [&](FrameObject& p) { value(p, target_x) = from + (cx - kSweepTo * pick - from) * lerp; });
  if (FrameObject* hand = first_chosen(f, pick)) spray_sweep_trail(f, s, *hand);
  if (lerp != 1) return;
  set(s, "wanim_lerp", 0);
  add(s, "wanim_add", 1);
}

// A chosen hand part near the protagonist's middle drops a hurt box on him, on every pass it does.
void sweep_contact_hit(GameFrame& f, Hashtable& s) {
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  // The protagonist's exact_y is taken as his lower edge, so half his height is subtracted to get
  // the middle.
  const double mx = mother->exact_x, middle = mother->exact_y - sprite_of(*mother).get_height() / 2.0;
  // The flag limits this to one hurt box per pass, even when several hand parts are within 90
  // across and 80 up or down.
  bool near = false;
  each_chosen(f, key(s, "wanim_var1"), [&](FrameObject& p) {
    const double bx = (p.get_box_edge(BoxEdge::left) + p.get_box_edge(BoxEdge::right)) / 2.0;
    const double by = (p.get_box_edge(BoxEdge::top) + p.get_box_edge(BoxEdge::bottom)) / 2.0;
    if (std::abs(bx - mx) <= kReachX && std::abs(by - middle) <= kReachY) near = true;
  });
  if (near) drop_hurt_box_on(f, *mother);
}

}  // namespace

// A dunmo_choice of 1 gives 15 damage, any other value 10.
void drop_hurt_box_on(GameFrame& f, FrameObject& mother) {
  drop_hurt_box(f, mother, story_number(f, HT_SLOT(), "dunmo_choice") == 1 ? kHitDamageHard : kHandDamage);
}

// The box is 8 by 8, placed at the protagonist's middle and aimed at him; the caller sets the
// damage.
void drop_hurt_box(GameFrame& f, FrameObject& mother, double damage) {
  Sprite& hit = *make_random(f, trunc_i32(mother.exact_x), trunc_i32(mother.exact_y - sprite_of(mother).get_height() / 2.0),
                             level_layer::sprites);
  hit.set_width(trunc_i32(kHurtBox));
  hit.set_height(trunc_i32(kHurtBox));
  value(hit, alt::Randoms::HitBox::damage) = damage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

std::string debris_list() {
  // Gravity (-500 to -1299) is drawn before direction (-500 to 499) though it is written later in
  // the list; swapping the draws would change what a seed produces.
  const int gravity = -500 - random_int(800);
  const int direction = random_int(1000) - 500;
  std::string list = concat_string_number("Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", direction);
  return concat_string_number(list + ",#Gravity,", gravity) + ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800";
}

// One pass of the state. The steps are separate tests on the clock, not an else chain, so a step
// that moves the clock lets the next one begin in the same pass: the slam's first step falls in
// the pass that ends the wind-up.
void sweep_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", kSineRate * dt());
  if (key(s, "wanim_add") == 0) {
    set(s, "wanim_var1", 2 * random_int(2) - 1);
    set(s, "wbodx", key(s, "wcenter") + kLean * key(s, "wanim_var1"));
    set(s, "wbody", key(s, "wcentery") + kBodyBelow);
    prepare_sweep_hands(f, s);
  }
  // Exact comparison is sound for the holds because 400 and 500 are assigned, not reached by
  // summing.
  if (key(s, "wanim_add") != kSlam && key(s, "wanim_add") != kSweep) add(s, "wanim_add", frame_units());
  const double sine = key(s, "wanim_sine");
  // On the anchor, side holds a bob offset from -15 to 15, not a left or right sign.
  each_of_kind(f, final_part::anchor, [sine](FrameObject& p) { value(p, side) = kAnchorBob * sin_deg(sine); });
  if (key(s, "wanim_add") < kSlam) {
    // The second addition in the same pass makes the wind-up run at double speed: 110 is reached
    // after 55 ticks.
    add(s, "wanim_add", frame_units());
    windup_sweep_hand(f, s);
  }
  if (key(s, "wanim_add") == kSlam) {
    add(s, "wanim_lerp", kSlamRate * dt());
    slam_sweep_hand(f, s);
  }
  // Follows the slam step, so a marker made in this pass is already placed by its hand.
  carry_sweep_markers(f, s);
  // The clock runs from 401 to 430 as a pause with the hand down. The upper bound matters: the 501
  // left by a finished sweep must not start another.
  if (key(s, "wanim_add") >= kSweepFrom && key(s, "wanim_add") < kSweep) {
    set(s, "wanim_add", kSweep);
    start_sweep(f, s);
  }
  if (key(s, "wanim_add") == kSweep) {
    add(s, "wanim_lerp", kSweepRate * dt());
    add(s, "wanim_var2", frame_units());
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kSweepShake;
    sweep_hand_across(f, s);
  }
  if (key(s, "wanim_add") >= kSweepEnd) end_state(f, s, FinalBossState::idle);
  // Contact also hurts during the pause after the slam and in the ticks after the sweep, not just
  // while the hand moves.
  if (key(s, "wanim_add") >= kSlam) sweep_contact_hit(f, s);
}

}  // namespace final_boss_kit
