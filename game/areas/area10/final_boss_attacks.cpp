// The final boss's attack cycle: the opening wait, the timer that asks for an attack, the attack
// order dealt from shuffled tokens in phase 0, the turn to the hand sequence in phase 1, the
// random draw of phases 2 and 3, the receiver's health that moves the phases; and the slimes
// dropped into the arena while "wslime" exists.

#include <iterator>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/value.h"

namespace {

namespace NPC = alt::NPC;

// The stage "wb".
enum class AttackStage : int { opening_wait = 0, attacking = 1 };
// The request "wb3".
enum class AttackRequest : int { none = 0, requested = 1, taken = 2 };

// The timer "wb2": the opening waits 50; an attack is asked for at 100 and the timer jumps to 400;
// 30 more after the attack it falls back to 100 (20 in the last phase).
constexpr double kOpeningWait = 50, kRequestAt = 100, kAttackHold = 400, kPauseEnd = 430, kLastPhaseRestart = 20;
constexpr double kSlowTimer = 20;  // units a second while the second boss is in play
// Phase 1 from 30 % of the receiver's health; phase 1 holds it at 10 %.
constexpr double kPhaseOneShare = 0.3, kHealthFloorShare = 0.1;
// The tokens of an order and the states they deal (phase 0), and the late draw (phases 2, 3).
constexpr FinalBossState kTokenStates[] = {FinalBossState::sweep,        FinalBossState::double_slam,
                                           FinalBossState::floor_strike, FinalBossState::sweep,
                                           FinalBossState::planting,     FinalBossState::eye_launch};
constexpr FinalBossState kLateStates[] = {FinalBossState::sweep, FinalBossState::hover_hand, FinalBossState::planting};
constexpr int kLateDraws = 3, kLastPhaseDraws = 2;
constexpr const char* kFullPool = "0,1,2,3,4,5";
// The slimes: at most four; the next one 100 to 599 units after the last, from 64 above the view.
constexpr int kMostSlimes = 4;
constexpr double kSlimeGap = 100, kSlimeGapSpread = 500, kSlimeInset = 64, kSlimeShift = 128, kSlimeAbove = 64;

double n(AttackStage s) { return static_cast<int>(s); }
double n(AttackRequest r) { return static_cast<int>(r); }
double n(FinalBossPhase p) { return static_cast<int>(p); }

void set_state(Hashtable& s, FinalBossState state) {
  s.set_double_cached(HT_SLOT(), "wanim", static_cast<int>(state));
}

void animate_parts(GameFrame& f) {
  f.params.count = 0;
  section10_animate_boss_parts(f);
}

bool is_slime(const FrameObject& o) { return value(o, NPC::type) == npc_kind::blob_enemy; }

// One uniformly drawn token moves from the pool "worder" to the end of the order "worder2".
void draw_final_boss_attack_token(GameFrame& f, Hashtable& s) {
  Value& rest = global_cell_value(f, global_cell::scratch_list);
  rest.set_string("");
  const std::string pool = s.get_string_cached(HT_SLOT(), "worder");
  const int count = count_tokens_default(pool);
  const double drawn = random_int(count) + 1;
  double& position = global_number(f, global_value::scratch_angle);  // read after the update (the orbs' bolts)
  position = 0;
  s.set_string_cached(HT_SLOT(), "worder2",
                      s.get_string_cached(HT_SLOT(), "worder2") + get_token_default(pool, trunc_i32(drawn)) + ",");
  std::string kept;
  for (int i = 1; i <= count; ++i) {
    position += 1;
    if (position != drawn) kept += get_token_default(pool, trunc_i32(position)) + ",";
  }
  rest.set_string(kept);
  s.set_string_cached(HT_SLOT(), "worder", string_left(kept, static_cast<int>(kept.size()) - 1));
}

void shuffle_final_boss_attack_order(GameFrame& f, Hashtable& s, int draws) {
  for (int i = 0; i < draws; ++i) draw_final_boss_attack_token(f, s);
  const std::string order = s.get_string_cached(HT_SLOT(), "worder2");
  s.set_string_cached(HT_SLOT(), "worder2", string_left(order, static_cast<int>(order.size()) - 1));
  s.set_double_cached(HT_SLOT(), "worder3", 0);
  s.set_double_cached(HT_SLOT(), "worder4", count_tokens_default(s.get_string_cached(HT_SLOT(), "worder2")));
  s.set_string_cached(HT_SLOT(), "worder", kFullPool);
}

void take_next_final_boss_attack(GameFrame& f, Hashtable& s) {
  s.add_double_cached(HT_SLOT(), "worder3", 1);
  const int taken = trunc_i32(s.get_number_cached(HT_SLOT(), "worder3"));
  double& token = global_number(f, global_value::scratch_angle);  // read after the update (the orbs' bolts)
  token = string_to_int(get_token_default(s.get_string_cached(HT_SLOT(), "worder2"), taken));
  const int t = trunc_i32(token);
  if (t >= 0 && t < static_cast<int>(std::size(kTokenStates))) set_state(s, kTokenStates[t]);
  if (s.get_number_cached(HT_SLOT(), "worder3") == s.get_number_cached(HT_SLOT(), "worder4")) {
    s.set_string_cached(HT_SLOT(), "worder2", "");
    shuffle_final_boss_attack_order(f, s, count_tokens_default(s.get_string_cached(HT_SLOT(), "worder")));
  }
}

void check_final_boss_health(GameFrame& f, Hashtable& s, InstanceList& receivers) {
  const auto phase = [&s] { return s.get_number_cached(HT_SLOT(), "wphase"); };
  if (phase() == n(FinalBossPhase::attacks)) {
    bool low = false;
    for_each_selected(receivers, [&low](FrameObject& r) {
      low = low || value(r, NPC::health) <= kPhaseOneShare * value(r, NPC::maxhealth);
    });
    if (low) s.set_double_cached(HT_SLOT(), "wphase", n(FinalBossPhase::held));
  }
  if (phase() == n(FinalBossPhase::held)) {
    for_each_selected(receivers, [](FrameObject& r) {
      const double floor = kHealthFloorShare * value(r, NPC::maxhealth);
      if (value(r, NPC::health) < floor) value(r, NPC::health) = floor;
    });
    if (s.get_number_cached(HT_SLOT(), "wb3") == n(AttackRequest::requested)) {
      s.set_double_cached(HT_SLOT(), "wb3", n(AttackRequest::taken));
      set_state(s, FinalBossState::grab);
      clear_final_boss_slimes(f);
    }
  }
}

void pick_final_boss_late_attack(GameFrame& f, Hashtable& s) {
  double& draw = global_number(f, global_value::scratch_angle);  // read after the update (the orbs' bolts)
  if (s.get_number_cached(HT_SLOT(), "wphase") == n(FinalBossPhase::last)) draw = random_int(kLastPhaseDraws);
  const int d = trunc_i32(draw);
  if (d >= 0 && d < kLateDraws) set_state(s, kLateStates[d]);
}

void run_final_boss_attack_timer(GameFrame& f, Hashtable& s) {
  const double idle = static_cast<int>(FinalBossState::idle);
  if (s.get_number_cached(HT_SLOT(), "wanim") == idle) {
    const double rate = s.has_cached(HT_SLOT(), "cocktavik") ? kSlowTimer : 60;
    s.add_double_cached(HT_SLOT(), "wb2", dt() * rate);
  }
  const double timer = s.get_number_cached(HT_SLOT(), "wb2");
  if (timer >= kRequestAt && timer < kAttackHold) {
    animate_parts(f);
    s.set_double_cached(HT_SLOT(), "wb2", kAttackHold);
    s.set_double_cached(HT_SLOT(), "wb3", n(AttackRequest::requested));
  }
  if (s.get_number_cached(HT_SLOT(), "wphase") == n(FinalBossPhase::attacks) &&
      s.get_number_cached(HT_SLOT(), "wb3") == n(AttackRequest::requested)) {
    s.set_double_cached(HT_SLOT(), "wb3", n(AttackRequest::taken));
    take_next_final_boss_attack(f, s);
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_final_boss_receiver,
            [&](InstanceList& receivers) { check_final_boss_health(f, s, receivers); });
  const double phase = s.get_number_cached(HT_SLOT(), "wphase");
  if (phase >= n(FinalBossPhase::late) && phase <= n(FinalBossPhase::last) &&
      s.get_number_cached(HT_SLOT(), "wb3") == n(AttackRequest::requested)) {
    global_number(f, global_value::scratch_angle) = random_int(kLateDraws);
    s.set_double_cached(HT_SLOT(), "wb3", n(AttackRequest::taken));
    pick_final_boss_late_attack(f, s);
  }
  if (s.get_number_cached(HT_SLOT(), "wb2") >= kPauseEnd) {
    animate_parts(f);
    s.set_double_cached(HT_SLOT(), "wb2", kRequestAt);
    s.set_double_cached(HT_SLOT(), "wb3", n(AttackRequest::none));
    if (s.get_number_cached(HT_SLOT(), "wphase") == n(FinalBossPhase::last)) s.set_double_cached(HT_SLOT(), "wb2", kLastPhaseRestart);
  }
}

void spawn_final_boss_slime(GameFrame& f, Hashtable& s) {
  if (s.get_number_cached(HT_SLOT(), "wslime") < 0) return;
  s.sub_double_cached(HT_SLOT(), "wslime", kSlimeGap + random_int(trunc_i32(kSlimeGapSpread)));
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const int spread = random_int(trunc_i32(global_number(f, global_value::view_width)));
  Sprite& slime = new_sprite(f, type_id::NPC, trunc_i32(anchor.exact_x + kSlimeInset + spread - kSlimeShift),
                             trunc_i32(anchor.exact_y - kSlimeAbove), level_layer::collisions);
  value(slime, NPC::type) = npc_kind::blob_enemy;
}

}  // namespace

void run_final_boss_attack_cycle(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (s->get_number_cached(HT_SLOT(), "wb") == n(AttackStage::opening_wait)) {
    s->add_double_cached(HT_SLOT(), "wb2", frame_units());
    if (s->get_number_cached(HT_SLOT(), "wb2") >= kOpeningWait &&
        s->get_number_cached(HT_SLOT(), "wanim") == as_number(FinalBossState::idle)) {
      f.params.count = 0;
      reset_final_battle_stage(f);
      s->set_double_cached(HT_SLOT(), "wb", n(AttackStage::attacking));
    }
  }
  if (s->get_number_cached(HT_SLOT(), "wb") == n(AttackStage::attacking)) run_final_boss_attack_timer(f, *s);
}

void clear_final_boss_slimes(GameFrame& f) {
  if (Hashtable* s = f.scene_variables()) s->remove("wslime");
  for_each_instance(f, type_id::NPC, [](FrameObject& o) {
    if (is_slime(o)) value(o, NPC::health) = 0;
  });
}

void run_final_boss_slime_spawner(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  const double slimes = count_where(f, type_id::NPC, SelectionStart::select_all, is_slime);
  if (slimes < kMostSlimes) {
    s->add_double_cached(HT_SLOT(), "wslime", frame_units());
    spawn_final_boss_slime(f, *s);
  }
}
