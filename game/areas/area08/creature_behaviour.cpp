// The creature's behaviour chooser: warm-up, roaming (walks, backward walks, hops, turns), the
// attack timer and the attack choice, then the attack's request for the animation driver. It moves
// nothing itself; it also keeps the sparkles about the creature, raises rocks from below the view
// and shows the companion's remark on the first seed.

#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr double kSparklePeriod = 0.3;
constexpr double kWarmUpTicks = 50, kAttackTicks = 200, kSeededAttackFloor = 50, kHopAttackFloor = 80;
constexpr double kFarBeyondLimit = 700, kLandBeyondLimit = 300;
constexpr double kRockTicks = 100;

struct Chooser {
  GameFrame& f;
  Hashtable& s;

  double get(HashtableSlot slot, LiteralKey key) { return s.get_number_cached(slot, key); }
  double behave() { return get(HT_SLOT(), "mo_behave"); }
  bool busy() { return get(HT_SLOT(), "mo_behave_busy") != 0; }
  void set_behave(CreatureBehaviour b) { s.set_int_cached(HT_SLOT(), "mo_behave", static_cast<int>(b)); }
  void set_busy() { s.set_int_cached(HT_SLOT(), "mo_behave_busy", 1); }
  void request(CreatureAnimation a) { s.set_int_cached(HT_SLOT(), "mo_animation", static_cast<int>(a)); }
  bool animating(CreatureAnimation a) { return get(HT_SLOT(), "mo_animation") == static_cast<int>(a); }

  // The chooser has not narrowed the parts: the reset acts on the whole body.
  void reset() {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    reset_creature_pose(f);
  }
  void warning() {
    f.params.count = 0;
    creature_jump_warning(f);
  }
  bool faces_protagonist() {
    const double d = protagonist(f).exact_x - get(HT_SLOT(), "mo_mainx");
    return get(HT_SLOT(), "mo_maind") == sign(d);
  }
  void jump(double speed, double height, double target) { request_creature_jump(s, speed, height, target); }
  void turn_jump() {
    jump(1, 300, get(HT_SLOT(), "mo_mainx"));
    s.set_int_cached(HT_SLOT(), "mo_turn", 1);
  }

  void sparkles() {
    // One text for the whole run: a pass that spawns allocates nothing.
    static const std::string kSparkles = "AnimFrame,8,Height*,0.35,Width*,0.35,#Resize,-400,#Angle,400";
    Area08State& area = f.state<Area08State>();
    if (area.body_sparkles.due(f.total_time, kSparklePeriod) && get(HT_SLOT(), "mo_ball") < 2) {
      const int d1 = random_int(380);
      const int d2 = random_int(480);
      spawn_effect_call(f, "Collisions", get(HT_SLOT(), "mo_mainx") - 240 + d2, get(HT_SLOT(), "mo_mainy") - 190 + d1,
                        kSparkles);
    }
    if (area.ball_sparkles.due(f.total_time, kSparklePeriod) && get(HT_SLOT(), "mo_ball") >= 2) {
      const int d1 = random_int(380);
      const int d2 = random_int(480);
      spawn_effect_call(f, "Collisions", get(HT_SLOT(), "mo_ballx") - 240 + d2, get(HT_SLOT(), "mo_bally") - 190 + d1,
                        kSparkles);
    }
  }

  void check_arena_edge() {
    if (!s.has_cached(HT_SLOT(), "mo_nearedge")) return;
    s.set_int_cached(HT_SLOT(), "mo_nearedge", 0);
    if (get(HT_SLOT(), "mo_mainx") < get(HT_SLOT(), "mo_limitl")) s.set_int_cached(HT_SLOT(), "mo_nearedge", -1);
    if (get(HT_SLOT(), "mo_mainx") > get(HT_SLOT(), "mo_limitr")) s.set_int_cached(HT_SLOT(), "mo_nearedge", 1);
  }

  void first_seed_remark() {
    if (!s.has_cached(HT_SLOT(), "mo_firstseed") || busy()) return;
    s.remove("mo_firstseed");
    if (story_has(f, HT_SLOT(), "bossrush")) return;
    Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    value(box, alt::MenuElement::text_id) = city_text::first_seed;
  }

  void jump_back_into_arena() {
    const double x = get(HT_SLOT(), "mo_mainx");
    const double left = get(HT_SLOT(), "mo_limitl"), right = get(HT_SLOT(), "mo_limitr");
    const auto back = [&](double facing, double target) {
      reset();
      s.set_double_cached(HT_SLOT(), "mo_maind", facing);
      set_busy();
      s.set_int_cached(HT_SLOT(), "mo_behave3", 10);
      jump(0.75, 500, target);
    };
    if (x < left - kFarBeyondLimit) back(1, left - kLandBeyondLimit);
    if (x > right + kFarBeyondLimit) back(-1, right + kLandBeyondLimit);
  }

  void choose_ground_move() {
    double r = get(HT_SLOT(), "mo_behave2");
    bool walk_back = false;  // the creature walks back from the edge it faces
    const auto settle = [&](double wait) {
      r = 0;
      s.set_int_cached(HT_SLOT(), "mo_behave2", 0);
      s.set_double_cached(HT_SLOT(), "mo_behave3", wait);
    };
    if (!animating(CreatureAnimation::walk) && r >= 1 && r <= 3) {
      settle(50);
      reset();
      request(CreatureAnimation::walk);
      s.set_int_cached(HT_SLOT(), "mo_animvar3", 1);
      s.add_int_cached(HT_SLOT(), "mo_behave4", 20);
    }
    if (!animating(CreatureAnimation::walk) && r == 4) {
      walk_back = true;
      s.add_int_cached(HT_SLOT(), "mo_behave4", 20);
    }
    if (get(HT_SLOT(), "mo_maind") == get(HT_SLOT(), "mo_nearedge")) walk_back = true;
    if (walk_back) {
      settle(50);
      reset();
      request(CreatureAnimation::walk);
      s.set_int_cached(HT_SLOT(), "mo_animvar3", -1);
      s.set_int_cached(HT_SLOT(), "mo_behave_stop", 150);
    }
    if (get(HT_SLOT(), "mo_behave_jumps") < 1 && get(HT_SLOT(), "mo_nearedge") == 0 && r >= 5 && r <= 7) {
      settle(20);
      warning();
      reset();
      set_busy();
      s.add_int_cached(HT_SLOT(), "mo_behave_jumps", 1);
      request(CreatureAnimation::hop_crouch);
      s.remove("mo_jumpfirst");
    }
    if (animating(CreatureAnimation::walk) && r >= 1 && r <= 2) {
      settle(50);
      reset();
    }
  }

  void choose_turn_move() {
    s.set_double_cached(HT_SLOT(), "mo_behave2", 1 + random_int(2));
    s.set_int_cached(HT_SLOT(), "mo_behave3", 0);
    // A creature that may not slam its tail turns with a jump instead.
    const auto turn_is = [&](CreatureTurn t) { return get(HT_SLOT(), "mo_behave2") == as_number(t); };
    const auto set_turn = [&](CreatureTurn t) { s.set_double_cached(HT_SLOT(), "mo_behave2", as_number(t)); };
    if (turn_is(CreatureTurn::tail_slam) && get(HT_SLOT(), "mo_seeded") == -1) set_turn(CreatureTurn::jump);
    if (turn_is(CreatureTurn::jump)) {
      set_turn(CreatureTurn::none);
      reset();
      set_busy();
      turn_jump();
    }
    if (turn_is(CreatureTurn::tail_slam)) {
      set_turn(CreatureTurn::none);
      warning();
      reset();
      set_busy();
      request(CreatureAnimation::tail_slam);
    }
  }

  void choose_attack() {
    const double seeded = get(HT_SLOT(), "mo_seeded"), turns = get(HT_SLOT(), "mo_govomit");
    const auto attack = [&](CreatureAttack a) { s.set_int_cached(HT_SLOT(), "mo_behave4", static_cast<int>(a)); };
    if (seeded >= 2) s.set_double_cached(HT_SLOT(), "mo_behave4", random_int(3));
    if (seeded == 0 && turns == 2) {
      attack(CreatureAttack::vomit);
      s.set_int_cached(HT_SLOT(), "mo_govomit", 1);
    }
    if (seeded == 1 && turns == 4) {
      attack(CreatureAttack::vomit);
      s.set_int_cached(HT_SLOT(), "mo_govomit", 3);
    }
    if (seeded > 1 && turns == 4) {
      attack(CreatureAttack::vomit);
      s.set_int_cached(HT_SLOT(), "mo_govomit", 2);
    }
    if (s.has_cached(HT_SLOT(), "mo_rock")) {
      attack(CreatureAttack::rocks);
      s.remove("mo_rock");
    }
  }

  void attack_timer() {
    s.add_double_cached(HT_SLOT(), "mo_behave4", dt() * 60);
    if (get(HT_SLOT(), "mo_seeded") >= 1 && get(HT_SLOT(), "mo_behave4") < kSeededAttackFloor) {
      s.set_double_cached(HT_SLOT(), "mo_behave4", kSeededAttackFloor);
    }
    if (get(HT_SLOT(), "mo_behave_jumps") >= 1 && get(HT_SLOT(), "mo_behave4") < kHopAttackFloor) {
      s.set_double_cached(HT_SLOT(), "mo_behave4", kHopAttackFloor);
    }
    if (s.has_cached(HT_SLOT(), "mo_jumpfirst") || get(HT_SLOT(), "mo_behave4") < kAttackTicks) return;
    reset();
    set_behave(CreatureBehaviour::attack_choice);
    s.set_double_cached(HT_SLOT(), "mo_behave4", random_int(2));
    s.add_int_cached(HT_SLOT(), "mo_govomit", 1);
    choose_attack();
  }

  void run_attack_state() {
    const double a = get(HT_SLOT(), "mo_behave4");
    if (a == as_number(CreatureAttack::charge)) {
      if (faces_protagonist() && animating(CreatureAnimation::idle)) {
        reset();
        set_behave(CreatureBehaviour::attack_start);
      }
      if (!faces_protagonist()) {
        reset();
        turn_jump();
      }
    }
    for (CreatureAttack other : {CreatureAttack::ground_pound, CreatureAttack::ball, CreatureAttack::rocks, CreatureAttack::vomit}) {
      if (get(HT_SLOT(), "mo_behave4") != static_cast<int>(other)) continue;
      reset();
      set_behave(CreatureBehaviour::attack_start);
    }
  }

  void start_attack() {
    const double x = get(HT_SLOT(), "mo_mainx");
    switch (state_in<CreatureAttack>(get(HT_SLOT(), "mo_behave4"))) {
      case CreatureAttack::charge:
        request(CreatureAnimation::charge);
        break;
      case CreatureAttack::ground_pound:
        warning();
        jump(0.35, 1600, x);
        s.set_int_if_absent_cached(HT_SLOT(), "mo_groundpound", 0);
        break;
      case CreatureAttack::ball:
        jump(1, 400, x);
        s.set_int_cached(HT_SLOT(), "mo_ball", 1);
        s.set_int_cached(HT_SLOT(), "mo_ball2", 0);
        s.set_int_cached(HT_SLOT(), "mo_ball3", 0);
        break;
      case CreatureAttack::rocks:
        request(CreatureAnimation::rocks);
        break;
      case CreatureAttack::vomit:
        warning();
        request(CreatureAnimation::vomit);
        break;
    }
  }

  void spawn_rising_rock() {
    double amount = 0;  // the rock's variety: 0, or drawn once the creature is seeded twice
    if (get(HT_SLOT(), "mo_seeded") >= 2) {
      s.add_int_cached(HT_SLOT(), "mo_rockmaker", 50);
      amount = random_int(2);
    }
    const int d1 = random_int(150);
    const int d2 = random_int(trunc_i32(global_number(f, global_value::view_width) - 300));
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    Sprite& rock = new_sprite(f, type_id::NPC, anchor.exact_x + 150 + d2, anchor.exact_y + 800 + d1, level_layer::collisions);
    value(rock, alt::NPC::type) = npc_kind::city_dasher;
    text(rock, alt::NPC::data) = "150,-90,1500";
    value(rock, alt::NPC::variable) = amount;
  }

  void rock_maker() {
    if (busy() || !s.has_cached(HT_SLOT(), "mo_rockmaker") || s.has_cached(HT_SLOT(), "mo_rock")) return;
    s.add_double_cached(HT_SLOT(), "mo_rockmaker", dt() * 60);
    if (get(HT_SLOT(), "mo_rockmaker") < kRockTicks) return;
    s.sub_double_cached(HT_SLOT(), "mo_rockmaker", 100 + random_int(200));
    spawn_rising_rock();
  }

  void run() {
    sparkles();
    check_arena_edge();
    if (behave() == as_number(CreatureBehaviour::warm_up)) {
      s.add_double_cached(HT_SLOT(), "mo_behave2", dt() * 60);
      if (get(HT_SLOT(), "mo_behave2") >= kWarmUpTicks) {
        set_behave(CreatureBehaviour::roaming);
        s.set_int_cached(HT_SLOT(), "mo_behave2", 0);
      }
    }
    first_seed_remark();
    const auto roaming = [&] { return behave() == as_number(CreatureBehaviour::roaming) && !busy(); };
    if (roaming()) jump_back_into_arena();
    if (roaming() && faces_protagonist()) {
      if (get(HT_SLOT(), "mo_behave3") > 0) s.sub_double_cached(HT_SLOT(), "mo_behave3", dt() * 60);
      if (get(HT_SLOT(), "mo_behave3") <= 0) {
        s.set_double_cached(HT_SLOT(), "mo_behave2", random_int(200));
        choose_ground_move();
      }
    }
    if (roaming() && !faces_protagonist()) choose_turn_move();
    if (roaming() && get(HT_SLOT(), "mo_nearedge") == 0) attack_timer();
    if (behave() == as_number(CreatureBehaviour::attack_choice)) run_attack_state();
    if (behave() == as_number(CreatureBehaviour::attack_start)) {
      set_busy();
      set_behave(CreatureBehaviour::roaming);
      start_attack();
    }
    if (get(HT_SLOT(), "mo_behave_stop") > 0) {
      s.sub_double_cached(HT_SLOT(), "mo_behave_stop", dt() * 60);
      if (get(HT_SLOT(), "mo_behave_stop") <= 0) {
        reset();
        s.set_int_cached(HT_SLOT(), "mo_behave_stop", 0);
      }
    }
    rock_maker();
  }
};

}  // namespace

void run_creature_behaviour(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  Chooser{f, *s}.run();
}
