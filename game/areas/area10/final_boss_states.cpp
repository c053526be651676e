// The final boss's state handlers: the idle hover (0), the enemy planting (5), the two openings
// (9, the first attempt; 10, a later one) and the rise into the last phase (11); the attacks 1 to
// 4, the grab (6), the hovering hand (7), the collapse (8) and the button masher (12) are in their
// own files.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace alt::BossPart::FinalBoss;
using namespace final_boss_kit;
namespace NPC = alt::NPC;

// --- state 0 ---
// The body bobs 40 pixels at 240 degrees a second and drifts to a new point within 64 across and
// 48 up or down of the centre every 20 to 89 units.
constexpr double kIdleSineRate = 240, kIdleBob = 40, kIdleHandRate = 6, kIdleHeadRate = 4;
// A draw of 0 to 69 on top of the 20 gives the wait. For the drift, twice the reach plus one is
// drawn, so both ends count: 0 to 128 across gives +64 down to -64.
constexpr double kIdleWaitMin = 20, kIdleWaitSpread = 70, kIdleDriftX = 64, kIdleDriftY = 48;

// --- state 5 ---
constexpr double kPlantSineRate = 500, kPlantBob = 30, kPlantBodyBelow = 80;
constexpr double kPlantHandBelow = 180, kPlantHandSway = 30, kPlantHandSpread = 250, kPlantAimRate = 10;
constexpr double kPlantRaiseRate = 5, kPlantHandRise = 30, kPlantHandShake = 20, kPlantTilt = -35;
// Marks on the planting clock. It runs from 0 to 100, jumps to 500, is set to 530 by the planting
// itself, then runs freely. From 600 the enemy is watched, and 1050 is the latest end. The guard
// of 50 covers the start, when an enemy may already stand.
constexpr double kPlantRiseEnd = 100, kPlantJump = 500, kPlantOnce = 530, kPlantWatch = 600, kPlantEnd = 1050, kPlantGuard = 50;
constexpr double kPlantExactFrom = 50, kMarkerBelowHand = 64, kMarkerFall = 50, kMarkerFastFall = 20, kMarkerAboveFloor = 4;
// The spray at the marker: debris thrown up (gravity -500 to -1299, sideways -500 to 499) and
// puffs rising at 600 to 1199.
constexpr int kSprayGravity = 500, kSprayGravitySpread = 800, kSpraySideSpread = 1000, kSpraySideHalf = 500;
constexpr int kPuffSpeed = 600, kPuffSpeedSpread = 600, kDebrisSpread = 96, kPuffSpreadY = 20, kPuffSpreadX = 100;
constexpr double kDebrisLeft = 48, kPuffLeft = 100, kPuffAbove = 30;
// Each spray costs 4 units of "wanim_var2", which gains one frame's units a pass, or two in the
// late phase: about one spray every 4 units, or every 2.
constexpr double kSprayStep = 4, kPlantShake = 40, kPlantShakeSpeed = 30, kPlantHeadFollow = 10, kPlantHandLift = 3;
constexpr double kPlantHandTop = 80, kPlantedSpeed = 500, kPlantedHealth = 150, kPlantedHealthHard = 200;
constexpr double kLostHandFrom = 100;

// --- states 9 and 10 ---
constexpr double kStopClock = 10000, kOpeningSineRate = 240;
constexpr double kFirstRate = 40, kFirstBelow = 480, kFirstGlowTo = 800, kFirstGlow = 32, kFirstSwayFrom = 760, kFirstSway = 20;
// Marks on a clock that runs at 40 a second: tubes light from 550 (13.75 s), the rise starts at
// 600 (15 s) and moves the clock to 760, so the settle at 900 comes 3.5 s after the rise.
constexpr double kFirstSwayBelow = 80, kFirstTubesFrom = 550, kFirstRiseFrom = 600, kFirstSettleFrom = 900, kFirstSettleTo = 910;
constexpr double kFirstDriftFrom = 1000, kFirstDriftTo = 1130, kFirstDriftX = 20, kFirstDriftY = 40, kFirstRiseRate = 2;
constexpr double kFirstSlideY = 1048, kFirstShake = 30, kFirstShakeSpeed = 15, kFirstSettleTurn = 2, kFirstSettleTilt = 30;
constexpr double kBurstOffsets[] = {224, 64, -64, -224};
// A first opening whose scene never hands the fight over ("gofight" never came): it starts once
// the clock has run this far and no scene holds the protagonist.
constexpr double kFirstReleaseAt = 1200;
constexpr double kLitTube = 2;
constexpr double kLaterLeft = 20, kLaterBelow = 30, kLaterDrift = 7, kLaterDriftFast = 10, kLaterTilt = 25, kLaterSpread = 35;
constexpr double kLaterReach = -200, kLaterSpreadRate = 2, kLaterJoltX = 15, kLaterJoltY = -20, kLaterMoveRate = 15;
// The anger branch sets the clock to 750, which leaves 100 units before the opening ends at 850.
constexpr double kLaterTurnRate = 6, kLaterBedFrame = 15, kLaterEnd = 850, kLaterAngerClock = 750;
constexpr double kJoltX = 1250, kJoltY = 980, kStandSpeed = 8, kSubtractiveSpeed = 20;

// --- state 0, the idle hover ---
void idle_step(GameFrame& f, Hashtable& s) {
  // The phase is kept in the scene variables, so the bob carries on smoothly from pass to pass.
  add(s, "wanim_sine", kIdleSineRate * dt());
  const double sine = key(s, "wanim_sine");
  each_of_kind(f, final_part::anchor, [sine](FrameObject& p) { value(p, side) = kIdleBob * sin_deg(sine); });
  each_hand(f, [](FrameObject& p) { value(p, move_rate) = kIdleHandRate; });
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kIdleHeadRate; });
  add(s, "wanim_var1", frame_units());
  // The counter climbs from a negative value towards 0, and reaching 0 draws both the next wait
  // and the next point. A draw of 30 sets it to -50, so the following point comes 50 units later.
  if (key(s, "wanim_var1") >= 0) {
    set(s, "wanim_var1", -kIdleWaitMin - random_int(trunc_i32(kIdleWaitSpread)));
    set(s, "wbodx", key(s, "wcenter") + kIdleDriftX - random_int(trunc_i32(kIdleDriftX * 2 + 1)));
    set(s, "wbody", key(s, "wcentery") + kIdleDriftY - random_int(trunc_i32(kIdleDriftY * 2 + 1)));
  }
}

// --- state 5, planting an enemy ---
void prepare_planting_hands(GameFrame& f, Hashtable& s) {
  // A lost hand overrides the random side drawn by the caller. The rise into the last phase stores
  // 101 in "whand", which falls under this test, so plantings after it start from side -1.
  if (key(s, "whand") >= kLostHandFrom) set(s, "wanim_var1", -1);
  const double pick = key(s, "wanim_var1"), cx = key(s, "wcenter"), cy = key(s, "wcentery");
  FrameObject* first = nullptr;
  // Both hands are prepared, not just the chosen one: detached from their parent part and sent 250
  // to their own side of the centre, 180 below it. A hand of side -1 goes to cx - 250.
  each_hand(f, [&](FrameObject& p) {
    value(p, move_rate) = kPlantAimRate;
    value(p, angle_offset) = 0;
    value(p, parent_kind) = 0;
    value(p, target_x) = cx + kPlantHandSpread * value(p, side);
    value(p, target_y) = cy + kPlantHandBelow;
    // One marker serves the state, so the first match is kept and further ones are ignored.
    if (chosen(p, pick) && first == nullptr) first = &p;
  });
  if (first == nullptr) return;
  // The x of 0 is a placeholder. The clock is still far below the jump, so the raising step runs
  // later in this same pass and puts the marker under the hand.
  Sprite& marker = new_sprite(f, type_id::NPC, 0, trunc_i32(first->exact_y + kMarkerBelowHand), level_layer::collisions);
  value(marker, NPC::type) = npc_kind::marker_41;
}

// Runs inside the raising step with the chosen hands selected. It needs a hand in that list, since
// the marker takes its x from one while its y falls independently.
void drop_planting_marker(GameFrame& f, Hashtable& s, InstanceList& hands) {
  // This must come after the raising step has set the rate to 5, because it replaces that value
  // with 0 from 50 units on.
  if (key(s, "wanim_add") > kPlantExactFrom) for_each_selected(hands, [](FrameObject& p) { value(p, move_rate) = 0; });
  const double floor = key(s, "wfloor");
  const bool fast = key(s, "wphase") == as_number(FinalBossPhase::late);
  int n = 0;
  each_npc_of(f, npc_kind::marker_41, [&](FrameObject& m) {
    FrameObject& hand = *hands.paired(n++);
    // The fall is 50 pixels a second, or 70 in the late phase, and it stops 4 pixels above the
    // floor. Y grows downwards, so the larger value is the one cut back.
    double y = m.exact_y + kMarkerFall * dt();
    if (fast) y += kMarkerFastFall * dt();
    if (y > floor - kMarkerAboveFloor) y = floor - kMarkerAboveFloor;
    m.set_position(hand.exact_x, y);
  });
}

// Runs in each pass while the clock is below the jump. In the late phase it adds to "wanim_var2" a
// second time, after the caller's own addition, which doubles the rate of the spray.
void raise_planting_hand(GameFrame& f, Hashtable& s) {
  if (key(s, "wphase") == as_number(FinalBossPhase::late)) add(s, "wanim_var2", frame_units());
  const double pick = key(s, "wanim_var1");
  // The tilt takes its sign from the side: -35 for side 1, +35 for side -1.
  each_of_kind(f, final_part::head, [pick](FrameObject& p) { value(p, angle_term_b) = kPlantTilt * pick; });
  each_hand(f, [](FrameObject& p) { value(p, move_rate) = kPlantRaiseRate; });
  // The kept hand writes its own side back to "wanim_var1". The tilt above used the value from
  // before, and the planting later in the state picks its hand by the new one.
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [pick](FrameObject& p) { return chosen(p, pick); },
      [&](InstanceList& hands) {
        for_each_selected(hands, [](FrameObject& p) {
          // Taking from y lifts the hand: 30 pixels a second over the 100 units of the raise is
          // about 50 pixels. The angle is drawn afresh each time, from -20 to 20, so it trembles
          // and does not build up.
          value(p, target_y) -= kPlantHandRise * dt();
          value(p, angle_offset) = random_int(trunc_i32(kPlantHandShake * 2 + 1)) - kPlantHandShake;
        });
        set(s, "wanim_var1", value(*first_selected(hands), side));
        drop_planting_marker(f, s, hands);
      });
  // Jumping to 500 closes the raise and opens the planting window, which the caller tests after
  // this call, so the enemy appears in the same pass.
  if (key(s, "wanim_add") >= kPlantRiseEnd) set(s, "wanim_add", kPlantJump);
}

void spray_at_marker(GameFrame& f, Hashtable& s, FrameObject& marker) {
  const double floor = key(s, "wfloor");
  {
    // Each random number is drawn in its own statement. C++ leaves the evaluation order of call
    // arguments open, so draws made inside the call could come out in a different order from one
    // build to another.
    const int gravity = -kSprayGravity - random_int(kSprayGravitySpread);
    const int direction = random_int(kSpraySideSpread) - kSpraySideHalf;
    // The draw of 0 to 95 minus 48 centres the debris on the marker, from 48 pixels left of it to
    // 47 right.
    const int x = random_int(kDebrisSpread);
    std::string list = concat_string_number("Animation,Default2,AnimFrame,63,#Resize,-200,#MoveDir,", direction);
    list = concat_string_number(list + ",#Gravity,", gravity) + ",Width*,2,Height*,2,#MoveSpeed,-3000,#Angle,800";
    spawn_effect_call(f, "Back", marker.exact_x - kDebrisLeft + x, floor, list, {type_id::NPC});
  }
  // The puffs use draws of their own, so they don't follow the debris. Across they land from 100
  // left of the marker to 99 right, and in height from 30 to 11 above the floor.
  const int speed = kPuffSpeed + random_int(kPuffSpeedSpread);
  const int y = random_int(kPuffSpreadY);
  const int x = random_int(kPuffSpreadX);
  spawn_effect_call(f, "Sprites", marker.exact_x - kPuffLeft + x, floor - kPuffAbove + y,
                    concat_string_number("Animation,Blue Puff,AnimSpeed,20,AnimSpeed,20,#MoveDir,-90,#MoveSpeed,", speed),
                    {type_id::NPC});
}

void plant_enemy(GameFrame& f, Hashtable& s) {
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kPlantHeadFollow; });
  const double pick = key(s, "wanim_var1");
  FrameObject* first = nullptr;
  // Every matching hand is lifted to 80 above the centre, but the enemy is placed below the first
  // one alone.
  each_hand(f, [&](FrameObject& p) {
    if (!chosen(p, pick)) return;
    value(p, move_rate) = kPlantHandLift;
    value(p, target_y) = key(s, "wcentery") - kPlantHandTop;
    if (first == nullptr) first = &p;
  });
  // With no matching hand no enemy is made. The state still ends: at 600 the watch finds nobody
  // and moves the clock to its end.
  if (first != nullptr) {
    Sprite& enemy = new_sprite(f, type_id::NPC, first->exact_x, key(s, "wfloor"), level_layer::collisions);
    value(enemy, NPC::type) = npc_kind::enemy_controller;
    value(enemy, NPC::maxspeed) = kPlantedSpeed;
    // A story choice of 1 gives the enemy 200 health, any other value 150.
    value(enemy, NPC::maxhealth) = story_number(f, HT_SLOT(), "dunmo_choice") == 1 ? kPlantedHealthHard : kPlantedHealth;
  }
  // Removing the marker also stops the spray, which needs one to run. It happens whether or not an
  // enemy was made.
  each_npc_of(f, npc_kind::marker_41, [](FrameObject& m) { m.destroy(); });
}

void aim_head_at_planted_enemy(GameFrame& f) {
  FrameObject* enemy = first_npc_of(f, npc_kind::enemy_controller);
  // The enemy can be gone by the time the watch runs. The head then keeps its last aim, and the
  // caller ends the state in this pass.
  if (enemy == nullptr) return;
  aim_head_at(f, *enemy);
  each_of_kind(f, final_part::head, [](FrameObject& h) { value(h, turn_rate) = kAttackHeadTurn; });
}

// One pass of the planting. The steps share the clock "wanim_add", the chosen side in "wanim_var1"
// and the spray counter in "wanim_var2". Several steps move the clock, so it is read again after
// each of them.
void planting_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", kPlantSineRate * dt());
  // The set-up relies on the clock being exactly 0, so it must be tested before the clock moves on
  // below; after that it can't run twice in one planting.
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery") + kPlantBodyBelow);
    set(s, "wanim_var1", 2 * random_int(2) - 1);
    prepare_planting_hands(f, s);
  }
  add(s, "wanim_add", frame_units());
  const double sine = key(s, "wanim_sine");
  bob_body_and_steady_head(f, kPlantBob * sin_deg(sine));
  const double pick = key(s, "wanim_var1");
  // The free hand sways a quarter turn behind the body, between 150 and 210 below the centre. The
  // chosen hand is skipped, as its height belongs to the raising and planting steps.
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) != pick) value(p, target_y) = key(s, "wcentery") + kPlantHandBelow + kPlantHandSway * sin_deg(sine - 90);
  });
  if (key(s, "wanim_add") < kPlantJump) {
    add(s, "wanim_var2", frame_units());
    raise_planting_hand(f, s);
  }
  FrameObject* marker = first_npc_of(f, npc_kind::marker_41);
  // The spray comes before the planting, so the marker can still throw one in the pass that
  // destroys it.
  if (marker != nullptr && key(s, "wanim_var2") >= 0) {
    add(s, "wanim_var2", -kSprayStep);
    spray_at_marker(f, s, *marker);
  }
  // Read after the raising step, which may just have moved the clock from 100 to 500. Setting it
  // to 530 inside the window makes the planting happen once.
  const double clock = key(s, "wanim_add");
  if (clock >= kPlantJump && clock < kPlantOnce) {
    set(s, "wanim_add", kPlantOnce);
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery"));
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::shake) = kPlantShake;
    value(scroll, alt::Scroll::shakevel) = kPlantShakeSpeed;
    plant_enemy(f, s);
  }
  // Fixed before the clock can be moved to 1050 below. A dead enemy therefore ends the state in
  // this pass, while a living one keeps it going until the clock gets there itself.
  const bool watching = key(s, "wanim_add") >= kPlantWatch;
  if (watching) aim_head_at_planted_enemy(f);
  double standing = 0;
  if (watching) {
    standing = first_npc_of(f, npc_kind::enemy_controller) != nullptr ? 1 : 0;
    if (standing == 0) set(s, "wanim_add", kPlantEnd);
    if (key(s, "wanim_add") >= kPlantEnd) end_state(f, s, FinalBossState::idle);
  }
  // An enemy that already stands in the first 50 units makes a planting needless, so the boss goes
  // on to the sweep. The sweep comes later in the step table and gets its first tick in this pass.
  if (key(s, "wanim_add") < kPlantGuard) {
    standing = first_npc_of(f, npc_kind::enemy_controller) != nullptr ? 1 : 0;
    if (standing == 1) end_state(f, s, FinalBossState::sweep);
  }
}

// --- state 9, the first opening ---
void tint_all_parts(GameFrame& f, double level) {
  each_part(f, [level](FrameObject& p) { tint_final_boss_part(p, level); });
}

// One pass of the first opening: the boss waits low and dim, the tubes light, it rises with bursts
// from the floor, settles, and hands over to the idle hover once no cutscene holds the
// protagonist.
void first_opening_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", kOpeningSineRate * dt());
  const double cx = key(s, "wcenter"), cy = key(s, "wcentery"), floor = key(s, "wfloor");
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", cx);
    set(s, "wbody", cy + kFirstBelow);
    each_part(f, [](FrameObject& p) { value(p, move_rate) = 0; });
  }
  // A clock of exactly 10000 stands still. That value lies past every window here, so the sway,
  // the tube check and the handover still run.
  if (key(s, "wanim_add") != kStopClock) add(s, "wanim_add", kFirstRate * dt());
  const double clock = key(s, "wanim_add");
  // From 800 on "wred" is left alone, and the parts go on being tinted with whatever it holds.
  if (clock < kFirstGlowTo) set(s, "wred", kFirstGlow);
  tint_all_parts(f, key(s, "wred"));
  const double sine = key(s, "wanim_sine");
  // This uses the clock as read before the rise below, so in the pass that jumps to 760 the sway
  // does not run yet and starts with the next one.
  if (clock >= kFirstSwayFrom) {
    each_of_kind(f, final_part::head, [&](FrameObject& p) { value(p, target_y) = cy + kFirstSwayBelow + kFirstSway * sin_deg(sine - 90); });
    // The body sways only while a head exists. The head and hands follow a quarter turn later,
    // around a point 80 below the centre.
    if (count_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return value(p, kind) == final_part::head; }) > 0) {
      set(s, "wbody", cy + kFirstSway * sin_deg(sine));
    }
    each_hand(f, [&](FrameObject& p) { value(p, target_y) = cy + kFirstSwayBelow + kFirstSway * sin_deg(sine - 90); });
  }
  if (clock >= kFirstTubesFrom) {
    // Lighting a tube raises its value to 2, which takes it out of the test. The count is thus
    // above 0 only in a pass that lit something, and the two sounds don't repeat.
    const int lit = for_each_where(
        f, type_id::Effects, SelectionStart::select_all,
        [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::fuel_tube && value(e, alt::Effects::variable3) < kLitTube; },
        [](FrameObject& e) { value(e, alt::Effects::variable3) = kLitTube; });
    if (lit > 0) {
      play_channel_sound_call(f, sound_id::crumble, 0.8, 0, -6, sound_channel::menu_arrival, {type_id::Effects});
      play_channel_sound_call(f, sound_id::goop, 1.25, 0, -4, sound_channel::menu_step, {type_id::Effects});
    }
  }
  // Setting the clock to 760 leaves the window at once, so the shake, the boom and the four bursts
  // come a single time.
  if (clock >= kFirstRiseFrom && clock < kFirstSwayFrom) {
    set(s, "wanim_add", kFirstSwayFrom);
    set(s, "wbody", cy);
    each_part(f, [](FrameObject& p) { value(p, move_rate) = kFirstRiseRate; });
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::slidey) = kFirstSlideY;
    value(scroll, alt::Scroll::shake) = kFirstShake;
    value(scroll, alt::Scroll::shakevel) = kFirstShakeSpeed;
    play_sound_call(f, sound_id::boom, 0.75, 0, 0);
    for (double dx : kBurstOffsets) {
      const int strength = 256 + random_int(128);
      const int life = 200 + random_int(200);
      std::string list = concat_string_number("#Value2,1,#Value9,-90,#Value4,", life);
      list = concat_string_number(list + ",#Value11,2,#Value5,", strength);
      spawn_random_call(f, "Back", cx + dx, floor, list);
    }
  }
  // Read again because the rise may have moved the clock since the first reading.
  const double now = key(s, "wanim_add");
  if (now >= kFirstSettleFrom && now < kFirstSettleTo) {
    each_of_kind(f, final_part::head, [](FrameObject& p) {
      value(p, turn_rate) = kFirstSettleTurn;
      value(p, angle_term_b) = kFirstSettleTilt;
    });
    each_hand(f, [](FrameObject& p) { value(p, parent_kind) = 0; });
  }
  // The window lasts 130 units at 40 a second, 3.25 s, and shifts the head by about 65 pixels left
  // and 130 down in total.
  if (now >= kFirstDriftFrom && now < kFirstDriftTo) {
    each_of_kind(f, final_part::head, [](FrameObject& p) {
      value(p, offset_x) -= kFirstDriftX * dt();
      value(p, offset_y) += kFirstDriftY * dt();
    });
  }
  // The opening hands over to the fight when its scene has started it ("gofight" made "wb2") and
  // lets the protagonist go; a scene that never does so leaves the fight starting by itself.
  const bool held = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1;
  // A running cutscene holds the opening however far the clock has gone; the time limit below
  // applies only after it lets go.
  if (held || now < kFirstSettleTo) return;
  // Without "wb2" the fight still starts at 1200, 11 s after the rise. The key is then created
  // with 0, so it exists from here on as it does when the scene writes it.
  if (!s.has_cached(HT_SLOT(), "wb2") && now < kFirstReleaseAt) return;
  if (!s.has_cached(HT_SLOT(), "wb2")) {
    log_write_cstring("final boss: the opening scene wrote no \"gofight\"; the fight starts without it");
    log_write_char('\n');
    s.set_int_if_absent_cached(HT_SLOT(), "wb2", 0);
  }
  end_state(f, s, FinalBossState::idle);
}

// --- state 10, a later opening ---
void later_opening_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", kOpeningSineRate * dt());
  const double cx = key(s, "wcenter"), cy = key(s, "wcentery");
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", cx - kLaterLeft);
    set(s, "wbody", cy + kLaterBelow);
    each_part(f, [](FrameObject& p) {
      value(p, move_rate) = 0;
      value(p, turn_rate) = 0;
    });
  }
  // Unlike the first opening, this clock counts frame units, 60 a second, so 150 is 2.5 s.
  if (key(s, "wanim_add") != kStopClock) add(s, "wanim_add", frame_units());
  // Reads the clock anew at each call, because the windows below move it. A story choice of 1 sets
  // it to 850, and the last test of the same pass sees that and ends the opening.
  const auto clock = [&s] { return key(s, "wanim_add"); };
  // Over 150 units the body drifts about 17 pixels left and as far down. The tilt and the spread
  // of the hands are plain assignments, so repeating them changes nothing.
  if (clock() < 150) {
    add(s, "wbodx", -kLaterDrift * dt());
    add(s, "wbody", kLaterDrift * dt());
    each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = kLaterTilt; });
    each_hand(f, [](FrameObject& p) {
      value(p, extra_direction) = kLaterSpread * value(p, side);
      value(p, extra_distance) = kLaterReach;
    });
  }
  // The spread grows by 2 degrees a second from the 35 set above. The window is cut short at 380,
  // so after 3 s it stands near 41, mirrored by the side of each hand.
  if (clock() >= 200 && clock() < 400) {
    add(s, "wbodx", -kLaterDriftFast * dt());
    add(s, "wbody", kLaterDriftFast * dt());
    each_hand(f, [](FrameObject& p) { value(p, extra_direction) += kLaterSpreadRate * value(p, side) * dt(); });
  }
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  // Moving the clock to 400 closes this window and the drift window above, so the animation is
  // resumed once.
  if (clock() >= 380 && clock() < 400) {
    tavik.resume_animation();
    set(s, "wanim_add", 400);
    if (Hashtable* story = f.story_flags()) {
      story->set_double_cached(HT_SLOT(), "subtractive_goal", 0);
      story->set_double_cached(HT_SLOT(), "subtractive_speed", kSubtractiveSpeed);
    }
  }
  // Checked in every pass, so the resumed "Bed" animation plays up to frame 15 and is held there
  // until "Stand" replaces it.
  if (tavik.animation_is("Bed") && tavik.get_frame() > kLaterBedFrame) tavik.force_frame(trunc_i32(kLaterBedFrame));
  // The jolt. The rates of 15 and 6 replace the zeros from the first pass, and the body's target
  // moves 15 right and 20 above the centre.
  if (clock() >= 450 && clock() < 500) {
    set(s, "wanim_add", 500);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    spawn_effect_call(f, "Collisions", kJoltX, kJoltY, "#Type,3,AnimFrame,27");
    each_part(f, [](FrameObject& p) {
      value(p, move_rate) = kLaterMoveRate;
      value(p, turn_rate) = kLaterTurnRate;
    });
    set(s, "wbodx", cx + kLaterJoltX);
    set(s, "wbody", cy + kLaterJoltY);
    play_sound_call(f, sound_id::swing, 0.7, 0, -3);
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 5;
    each_hand(f, [](FrameObject& p) { value(p, extra_direction) = 0; });
  }
  FrameObject& mother = *first_of(f, type_id::Mother);
  // The clock goes to 650, so the switch to standing happens once; the animation lock is released
  // here.
  if (clock() >= 580 && clock() < 650) {
    set(s, "wanim_add", 650);
    tavik.set_animation("Stand");
    tavik.restart_animation();
    value(tavik, alt::Tavik::offy) = 0;
    tavik.set_animation_speed(static_cast<float>(kStandSpeed));
    tavik.set_position(tavik.exact_x, round_half_up(value(mother, alt::Mother::y)));
    value(mother, alt::Mother::anilock) = 0;
  }
  // A choice of -1 plays the anger and locks the animation again, and 1 ends the opening in this
  // pass. With any other value the clock simply runs on to 850.
  if (clock() >= 690 && clock() < 750) {
    const double choice = story_number(f, HT_SLOT(), "dunmo_choice");
    if (choice == -1) {
      set(s, "wanim_add", kLaterAngerClock);
      play_sound_call(f, sound_id::swing, 1.5, mother.exact_x, 0);
      tavik.set_animation("Anger");
      tavik.restart_animation();
      value(tavik, alt::Tavik::idle) = 1;
      value(mother, alt::Mother::anilock) = 1;
    }
    if (choice == 1) set(s, "wanim_add", kLaterEnd);
  }
  if (clock() >= kLaterEnd) end_state(f, s, FinalBossState::idle);
}

// Lies above the limit of 100 from which the planting counts the hand as lost.
constexpr double kHandLost = 101;

// --- state 11, the rise into the last phase ---
// The entry clears what is left of the hand and the hit point; the clock (60 a second) then holds
// at 4000, the boss low and grey, until the rider's button attack sets it to 4001. The hold waits
// only while the last phase's rider is in play: a fight without one rises at once. He is in play
// from the pass in which the room's "cockfight" switches his fight on; his keys ("cocktavik") come
// only with his group's first run, after this one, so a hold that waited for them let go at once.
// The rise trembles, turns the fight into phase 3, eases the body back to the centre over about
// 3.3 s and re-arms the attack cycle past 4250.
constexpr double kRiseHold = 4000, kRiseEnd = 4250, kRiseBelow = 240, kRiseRate = 0.3, kHeldGrey = 128;
constexpr int kTremorSpread = 10;
constexpr float kTremorScale = 100;

void destroy_receivers(GameFrame& f) {
  each_npc_of(f, npc_kind::final_boss_receiver, [](FrameObject& r) { r.destroy(); });
}

void last_rise_step(GameFrame& f, Hashtable& s) {
  // Any clock below 4000 means the state has just begun. Setting it to 4000 keeps the clearing
  // from running again.
  if (key(s, "wanim_add") < kRiseHold) {
    set(s, "wanim_add", kRiseHold);
    set(s, "whand", kHandLost);
    each_part(f, [](FrameObject& p) {
      // The hit point and the right twin are destroyed, while the right root is only hidden and
      // stays among the boss's parts.
      const double k = value(p, kind);
      if (k == final_part::hit_point || k == final_part::right_twin) p.destroy();
      if (k == final_part::right_root) p.set_visible(false);
    });
    destroy_receivers(f);
  }
  const bool rider_in_play = s.has_cached(HT_SLOT(), "cocktavik") || level_flag_on(f, level_flag::final_rider);
  // Adding 1 breaks the exact match with 4000 that keeps the clock still. Without a rider this
  // happens in the entry pass itself, so the grey hold below is skipped and the rise begins at
  // once.
  if (key(s, "wanim_add") == kRiseHold && !rider_in_play) add(s, "wanim_add", 1);
  if (key(s, "wanim_add") != kRiseHold) add(s, "wanim_add", frame_units());
  const double cy = key(s, "wcentery");
  if (key(s, "wanim_add") == kRiseHold) {
    set(s, "wred", kHeldGrey);
    set(s, "wbody", cy + kRiseBelow);
    each_part(f, [](FrameObject& p) { value(p, move_rate) = 0; });
  }
  grey_all_parts(f, key(s, "wred"));
  if (key(s, "wanim_add") > kRiseHold) {
    set(s, "wshakes", static_cast<float>(1 + random_int(kTremorSpread)) / kTremorScale);
    set(s, "wphase", as_number(FinalBossPhase::last));
    // The share of the path grows by 0.3 a second; at 0.5 the body is aimed 120 below the centre.
    // It reaches 1 after about 200 units, before the end at 4250, and the clamp then holds the
    // target at the centre.
    add(s, "wanim_lerp", kRiseRate * dt());
    set(s, "wbody", cy + kRiseBelow - kRiseBelow * std::clamp(key(s, "wanim_lerp"), 0.0, 1.0));
  }
  // The idle hover stands earlier in the step table, so its first tick waits for the next pass.
  if (key(s, "wanim_add") > kRiseEnd) {
    end_state(f, s, FinalBossState::idle);
    set(s, "wb", 1);
  }
}

using StateHandler = void (*)(GameFrame&, Hashtable&);
// The order of the rows is part of the behaviour. A state that hands over to a later row runs it
// in the same pass, as planting does with the sweep; one that hands over to an earlier row waits a
// pass. The button masher stands last so that it can take over from any state.
constexpr StateStep<FinalBossState, StateHandler> kSteps[] = {
    {FinalBossState::idle, idle_step},
    {FinalBossState::planting, planting_step},
    {FinalBossState::sweep, sweep_step},
    {FinalBossState::eye_launch, eye_launch_step},
    {FinalBossState::floor_strike, floor_strike_step},
    {FinalBossState::double_slam, double_slam_step},
    {FinalBossState::grab, grab_step},
    {FinalBossState::hover_hand, hover_hand_step},
    {FinalBossState::collapse, collapse_step},
    {FinalBossState::first_opening, first_opening_step},
    {FinalBossState::later_opening, later_opening_step},
    {FinalBossState::last_rise, last_rise_step},
    {FinalBossState::button_masher, button_masher_step},
};

}  // namespace

void run_final_boss_state(GameFrame& f, double state) {
  // Without scene variables there is no clock or state to work on, so the pass does nothing.
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  run_state_step(kSteps, state_in<FinalBossState>(state), f, *s);
}
