// When the gas boss turns invisible and visible again: a timer alternates his visible and
// invisible spells (in the second half of the fight he stays invisible until revealed, and near
// the end fades out completely and back in), certain hits reveal him at once, and while fully
// faded he may show up elsewhere, anywhere or on a middle floor (with a hand-bomb now and then),
// or leave an EMP behind.

#include "game/areas/area09/gas_boss.h"
#include "game/objects/alterable_names/player_objects.h"

namespace gas_boss {

namespace {

// "me-totalgone": a visible boss turns invisible at 1000 or below, then stays so for 200 plus up
// to 99 ticks; turning visible by time sets 1100 plus up to 49, a reveal 1400 plus up to 99.
constexpr double kTurnInvisibleAt = 1000, kInvisibleBase = 200, kVisibleBase = 1100, kRevealBase = 1400;
constexpr int kInvisibleRange = 100, kVisibleRange = 50, kRevealRange = 100;
// The window in which a countdown that has passed 0 acts: from 0 down to above -10.
constexpr double kPassedZero = -10;
// The fade of the last phase: the timer kept at 300 or below, faded out from 0 for 200 ticks,
// then back with 150 plus up to 149.
constexpr double kFadeCap = 300, kFadedFor = -200, kFadeBackBase = 150;
constexpr int kFadeBackRange = 150;
// The hits that reveal him: damage type 10, or 3 while the arm's overdrive is 1000 or more.
constexpr double kRevealingHit = 10, kOverdriveHit = 3, kFullOverdrive = 1000;
// The repositions: one draw in 70 each for anywhere, a middle floor and the placed EMP.
constexpr int kRepositionRange = 70;
constexpr double kAnywhere = 1, kMiddleFloor = 5;
constexpr double kMiddleOut = 144;
constexpr int kBombChance = 5;
constexpr double kBombCoolDown = -100;

bool just_passed_zero(double v) { return v <= 0 && v > kPassedZero; }

void reveal(GameFrame& f) {
  if (get(f, Key::invisible) != 1) return;
  set(f, Key::totalgone, kRevealBase + random_int(kRevealRange));
  set(f, Key::opacity, kFullOpacity);
  set(f, Key::opacity2, kFullOpacity);
  transformation_puff(f, true);
}

void fade_in_last_phase(GameFrame& f) {
  if (get(f, Key::totalgone) > kFadeCap) set(f, Key::totalgone, kFadeCap);
  if (just_passed_zero(get(f, Key::totalgone))) set(f, Key::opacity2, 0);
  if (get(f, Key::totalgone) <= kFadedFor) {
    set(f, Key::opacity2, kFullOpacity);
    set(f, Key::totalgone, kFadeBackBase + random_int(kFadeBackRange));
  }
}

void reveal_on_hits(GameFrame& f) {
  FrameObject* arm = first_of(f, type_id::PlayerArm);
  const bool overdrive = arm != nullptr && value(*arm, alt::PlayerArm::overdrive) >= kFullOverdrive;
  for (const double hit : {kOverdriveHit, kRevealingHit}) {
    if (hit == kOverdriveHit && !overdrive) continue;
    bool revealed = false;
    each_boss(f, [&](FrameObject& n) {
      if (value(n, N::hitby) != hit) return;
      value(n, N::hitby) = 0;
      revealed = true;
    });
    if (revealed) reveal(f);
  }
}

// A jump in progress stops where it is and the moves start afresh.
void stop_moves(GameFrame& f) {
  {
    SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
    gas_boss_reset_moves(f);
    gas_boss_end_jump(f);
  }
  set(f, Key::behave2, 0);
}

// Every boss box stands still, facing a random way, `out` pixels from the centre line on the side
// behind him, on floor "me-floor".
void stand_on_floor(GameFrame& f, double out) {
  insert(f, Key::placed, 0);
  const double y = floor_y(f, get(f, Key::floor));
  each_boss(f, [&](FrameObject& n) {
    value(n, N::enabled) = 0;
    value(n, N::moving) = 0;
    value(n, N::direction) = random_side();
    value(n, N::x) = get(f, Key::center) - value(n, N::direction) * out;
    value(n, N::y) = y;
  });
  show_on_bodies(f, "Default");
}

void reposition_anywhere(GameFrame& f) {
  stop_moves(f);
  set_behaviour(f, Behaviour::ground);
  set(f, Key::floor, 1 + random_int(4));
  stand_on_floor(f, kEdgeOut);
  const double floor = get(f, Key::floor);
  if (floor == 2 || floor == 3) set_behaviour(f, Behaviour::middle_floors);
}

void reposition_on_middle_floor(GameFrame& f) {
  stop_moves(f);
  set_behaviour(f, Behaviour::middle_floors);
  set(f, Key::floor, 2 + random_int(2));
  stand_on_floor(f, kMiddleOut);
  double& chance = global_number(f, global_value::scratch_x);
  chance = random_int(kBombChance);
  global_number(f, global_value::scratch_state) = effect_exists(f, gas_boss_effect::hand_bomb) ? 1 : 0;
  if (global_number(f, global_value::scratch_state) != 0 || chance != 0) return;
  const FrameObject& n = boss(f);
  drop_hand_bomb(f, value(n, N::x), value(n, N::y));
  set(f, Key::nearby, kBombCoolDown);
  set(f, Key::opacity2, kFullOpacity);
  set(f, Key::opacity, kFullOpacity);
  set(f, Key::totalgone, 0);
}

}  // namespace

void gas_boss_visibility(GameFrame& f) {
  if (get(f, Key::invisible) == 1 && get(f, Key::phase) >= 3) fade_in_last_phase(f);
  if (get(f, Key::invisible) == 0) {
    if (get(f, Key::totalgone) < kInvisibleBase) set(f, Key::totalgone, kInvisibleBase);
    if (get(f, Key::totalgone) <= kTurnInvisibleAt) {
      set(f, Key::totalgone, kInvisibleBase + random_int(kInvisibleRange));
      transformation_puff(f, false);
    }
  }
  if (get(f, Key::invisible) == 1 && get(f, Key::phase) < 2 && just_passed_zero(get(f, Key::totalgone))) {
    set(f, Key::totalgone, kVisibleBase + random_int(kVisibleRange));
    transformation_puff(f, true);
  }
  reveal_on_hits(f);
}

void gas_boss_reposition(GameFrame& f) {
  if (get(f, Key::opacity) > 0 || has(f, Key::placed)) return;
  set(f, Key::move6, random_int(kRepositionRange));
  if (get(f, Key::move6) == kAnywhere) reposition_anywhere(f);
  if (get(f, Key::move6) == kMiddleFloor) reposition_on_middle_floor(f);
  place_gas_boss_emp(f);
}

}  // namespace gas_boss
