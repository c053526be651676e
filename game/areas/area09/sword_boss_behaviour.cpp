// The sword boss's behaviour: the intro (a flock, a shake, the first throw), then the fight's
// pause between attacks that shortens as he weakens, the attack chosen by the strikes he has
// taken, the flocks at five or six strikes and at exactly ten, the punch when the protagonist
// lingers within reach, the room's snow once he is nearly beaten, and a taunt after every hit.

#include <algorithm>
#include <string>

#include "game/areas/area09/sword_boss.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace {

using namespace sword_boss;
namespace M = alt::Mother;

// The intro's clock: the flock at 10, the shake at 50, the throw at 120, the fight from 310.
constexpr double kIntroFlockAt = 10, kIntroFlockTo = 20, kIntroShakeAt = 50, kIntroShakeTo = 60, kIntroShake = 80;
constexpr double kIntroThrowAt = 120, kIntroThrowTo = 300, kFightFrom = 310, kFirstPause = 150;
constexpr double kIntroFlock = 70, kStrikeFlock = 110;
constexpr double kPauseBase = 200;
constexpr int kPauseRange = 100;
constexpr double kTenStrikes = 10, kFewStrikes = 2;
enum class Flocks : int { none = 0, intro = 1, ten_strikes = 2 };
// Within reach: from 96 left of him; a punch after 150 units there, on the ground.
constexpr double kReach = 96, kLinger = 150, kPunchStart = 20;
constexpr double kSnowFrom = 70, kSnowFull = 100, kSnowRise = 110;
constexpr double kTauntAfter = 80, kLastTaunt = 11, kBoxAbove = 280;
// Strike counts with no taunt.
constexpr double kSilent1 = 4, kSilent2 = 8;


void sword_boss_intro(GameFrame& f) {
  if (move_is(f, Move::none)) add(f, Key::behave2, frame_units());
  const double clock = get(f, Key::behave2);
  if (clock >= kIntroFlockAt && clock < kIntroFlockTo) {
    set(f, Key::behave2, kIntroFlockTo);
    set_state(f, Key::birds4, Flocks::intro);
    request_front_flock(f, kIntroFlock);
  }
  if (clock >= kIntroShakeAt && clock < kIntroShakeTo) {
    set(f, Key::behave2, kIntroShakeTo);
    global_number(f, global_value::slow_motion_timer) = kIntroShake;
  }
  if (clock >= kIntroThrowAt && clock < kIntroThrowTo) {
    set(f, Key::behave2, kIntroThrowTo);
    reset_sword_boss_moves(f);
    set_move(f, Move::to_throw);
  }
  if (get(f, Key::behave2) >= kFightFrom) {
    set_state(f, Key::behave1, Behaviour::fighting);
    set(f, Key::behave2, kFirstPause);
  }
}

void sword_boss_attack_cycle(GameFrame& f) {
  if (get(f, Key::behave2) > 0 && get(f, Key::strikes) >= 1) {
    add(f, Key::behave2, -get(f, Key::speed) * frame_units());
    if (get(f, Key::behave2) <= 0) {
      set(f, Key::behave2, kPauseBase + random_int(kPauseRange));
      set(f, Key::behave3, 1 + random_int(3));
      if (get(f, Key::strikes) <= kFewStrikes) set(f, Key::behave3, 1 + random_int(2));
    }
  }
  // At exactly ten strikes: hits that count two or three can pass over ten, and then this flock
  // never comes.
  if (get(f, Key::behave2) <= kFirstPause && get(f, Key::birds4) == as_number(Flocks::intro) &&
      get(f, Key::strikes) == kTenStrikes) {
    set_state(f, Key::birds4, Flocks::ten_strikes);
    request_front_flock(f, kStrikeFlock);
  }
  if (get(f, Key::behave3) <= 0) return;
  const double strikes = get(f, Key::strikes);
  if ((strikes == 5 || strikes == 6) && get(f, Key::lessbirds) == 0) request_front_flock(f, kStrikeFlock);
  set(f, Key::lessbirds, 1 - get(f, Key::lessbirds));
  set(f, Key::move1, get(f, Key::behave3));
  set(f, Key::behave3, 0);  // not a state: the drawn move, handed to move1
}

// The fight's step: the attack cycle, while no move runs and no counter is pending.
void sword_boss_fight(GameFrame& f) {
  if (move_is(f, Move::none) && counter_is(f, Counter::ready)) sword_boss_attack_cycle(f);
}

// "me-behave1" as the behaviour compares it: 0 the intro, any number from 1 up the fight.
Behaviour behaviour(GameFrame& f) {
  const double stored = get(f, Key::behave1);
  if (stored >= as_number(Behaviour::fighting)) return Behaviour::fighting;
  return stored == as_number(Behaviour::intro) ? Behaviour::intro : Behaviour::other;
}

using BehaviourStep = void (*)(GameFrame&);
constexpr StateStep<Behaviour, BehaviourStep> kBehaviourSteps[] = {
    {Behaviour::intro, sword_boss_intro},     // an intro that ends ...
    {Behaviour::fighting, sword_boss_fight},  // ... runs the fight's first pass at once
};

void check_sword_boss_close_range(GameFrame& f) {
  const double bx = boss(f).exact_x;
  FrameObject& m = protagonist(f);
  if (m.exact_x < bx - kReach) set(f, Key::close, 0);
  if (!move_is(f, Move::none)) set(f, Key::close, 0);
  if (m.exact_x < bx - kReach || !move_is(f, Move::none)) return;
  add(f, Key::close, frame_units());
  if (value(m, M::air) != air_state::grounded || get(f, Key::close) < kLinger) return;
  show_on_all(f, type_id::N_Harrik3, "Sword Idle");
  start_punch(f);
  set(f, Key::move2, kPunchStart);
  show_on_all(f, type_id::N_Gorwin, "Punch");
}

void raise_sword_boss_snow(GameFrame& f) {
  if (move_is(f, Move::punch) || value(boss(f), N::health) > kSnowFrom || get(f, Key::snowshow) >= kSnowFull) return;
  add(f, Key::snowshow, kSnowRise * dt());
  if (get(f, Key::snowshow) < kSnowFull) return;
  set(f, Key::snowshow, kSnowFull);
  f.story_flags()->set_int_if_absent_cached(HT_SLOT(), "snow2", 0);
}

// The clock counts to 80 and stops there, and the taunt comes in the pass that reaches 80: one
// taunt per run of the clock, which a punch starts again.
void count_sword_boss_talk(GameFrame& f) {
  if (get(f, Key::talk) >= kTauntAfter || global_number(f, global_value::slow_motion_timer) > 0) return;
  add(f, Key::talk, frame_units());
  const double which = std::clamp(get(f, Key::strikes), 0.0, kLastTaunt);
  if (get(f, Key::talk) < kTauntAfter || which == kSilent1 || which == kSilent2 || story_has(f, HT_SLOT(), "bossrush")) return;
  const std::string& taunts = f.scene_variables()->get_string_cached(HT_SLOT(), "me-talk2");
  Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(box, alt::MenuElement::text_id) = string_to_int(get_token_default(taunts, trunc_i32(which) + 1));
}

void place_taunt_boxes(GameFrame& f) {
  if (value(protagonist(f), M::cutscene) == 1) return;
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& b) { return value(b, alt::MenuElement::speaker) == 1; },
      [&](FrameObject& b, int k) {
        const FrameObject& g = *partner(f, type_id::N_Gorwin, k);
        value(b, alt::MenuElement::offset_x) = g.exact_x - value(b, alt::MenuElement::width) * 0.5 - anchor.exact_x;
        value(b, alt::MenuElement::offset_y) = g.exact_y - kBoxAbove - anchor.exact_y;
      });
}

}  // namespace

namespace sword_boss {

void run_sword_boss_behaviour(GameFrame& f) {
  if (!has(f, Key::behave2)) {
    for (Key k : {Key::behave2, Key::behave3, Key::strikes}) insert(f, k, 0);
    if (global_number(f, global_value::challenge_level) == 2) set(f, Key::strikes, 1);
    if (story_has(f, HT_SLOT(), "bossrush")) set(f, Key::strikes, 1);
  }
  run_steps_in_order(kBehaviourSteps, [&f] { return behaviour(f); }, f);
  check_sword_boss_close_range(f);
  const FrameObject& n = boss(f);
  const float health = static_cast<float>(value(n, N::health)), most = static_cast<float>(value(n, N::maxhealth));
  // A box without a maximum keeps the last speed.
  if (most != 0) set(f, Key::speed, static_cast<double>(1.0f - health / most + 1.0f));
  raise_sword_boss_snow(f);
  if (get(f, Key::talk) >= 0) count_sword_boss_talk(f);
  place_taunt_boxes(f);
}

}  // namespace sword_boss
