// The creature's behaviour ("mo_behave"): the chooser that picks its moves and attacks, then its
// defeat once the rider is beaten.

#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using namespace creature_fight;

// The creature's behaviour chooser: warm-up, roaming (walks, backward walks, hops, turns), the
// attack timer and the attack choice, then the attack's request for the animation driver. It moves
// nothing itself; it also keeps the sparkles about the creature, raises rocks from below the view
// and shows the companion's remark on the first seed.
namespace {

constexpr double kSparklePeriod = 0.3;
constexpr double kWarmUpTicks = 50, kAttackTicks = 200, kSeededAttackFloor = 50, kHopAttackFloor = 80;
constexpr double kFarBeyondLimit = 700, kLandBeyondLimit = 300;
constexpr double kRockTicks = 100;

struct Chooser {
  GameFrame& f;

  double get(Key k) { return creature_fight::get(f, k); }
  double behave() { return get(Key::behave); }
  bool busy() { return get(Key::behave_busy) != 0; }
  void set_behave(CreatureBehaviour b) { set_state(f, Key::behave, b); }
  void set_busy() { set(f, Key::behave_busy, 1); }
  void request(CreatureAnimation a) { set_state(f, Key::animation, a); }
  bool animating(CreatureAnimation a) { return get(Key::animation) == static_cast<int>(a); }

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
    const double d = protagonist(f).exact_x - get(Key::mainx);
    return get(Key::maind) == sign(d);
  }
  void jump(double speed, double height, double target) { request_creature_jump(f, speed, height, target); }
  void turn_jump() {
    jump(1, 300, get(Key::mainx));
    set(f, Key::turn, 1);
  }

  void sparkles() {
    // One text for the whole run: a pass that spawns allocates nothing.
    static const std::string kSparkles = "AnimFrame,8,Height*,0.35,Width*,0.35,#Resize,-400,#Angle,400";
    Area08State& area = f.state<Area08State>();
    if (area.body_sparkles.due(f.total_time, kSparklePeriod) && get(Key::ball) < 2) {
      const int d1 = random_int(380);
      const int d2 = random_int(480);
      spawn_effect_call(f, "Collisions", get(Key::mainx) - 240 + d2, get(Key::mainy) - 190 + d1,
                        kSparkles);
    }
    if (area.ball_sparkles.due(f.total_time, kSparklePeriod) && get(Key::ball) >= 2) {
      const int d1 = random_int(380);
      const int d2 = random_int(480);
      spawn_effect_call(f, "Collisions", get(Key::ballx) - 240 + d2, get(Key::bally) - 190 + d1,
                        kSparkles);
    }
  }

  void check_arena_edge() {
    if (!has(f, Key::nearedge)) return;
    set(f, Key::nearedge, 0);
    if (get(Key::mainx) < get(Key::limitl)) set(f, Key::nearedge, -1);
    if (get(Key::mainx) > get(Key::limitr)) set(f, Key::nearedge, 1);
  }

  void first_seed_remark() {
    if (!has(f, Key::firstseed) || busy()) return;
    remove(f, Key::firstseed);
    if (story_has(f, HT_SLOT(), story_flag::bossrush)) return;
    Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    value(box, alt::MenuElement::text_id) = city_text::first_seed;
  }

  void jump_back_into_arena() {
    const double x = get(Key::mainx);
    const double left = get(Key::limitl), right = get(Key::limitr);
    const auto back = [&](double facing, double target) {
      reset();
      set(f, Key::maind, facing);
      set_busy();
      set(f, Key::behave3, 10);  // the roaming wait, not a state
      jump(0.75, 500, target);
    };
    if (x < left - kFarBeyondLimit) back(1, left - kLandBeyondLimit);
    if (x > right + kFarBeyondLimit) back(-1, right + kLandBeyondLimit);
  }

  void choose_ground_move() {
    double r = get(Key::behave2);
    bool walk_back = false;  // the creature walks back from the edge it faces
    const auto settle = [&](double wait) {
      r = 0;
      set(f, Key::behave2, 0);  // the roaming draw, not a state
      set(f, Key::behave3, wait);
    };
    if (!animating(CreatureAnimation::walk) && r >= 1 && r <= 3) {
      settle(50);
      reset();
      request(CreatureAnimation::walk);
      set(f, Key::animvar3, 1);
      add(f, Key::behave4, 20);
    }
    if (!animating(CreatureAnimation::walk) && r == 4) {
      walk_back = true;
      add(f, Key::behave4, 20);
    }
    if (get(Key::maind) == get(Key::nearedge)) walk_back = true;
    if (walk_back) {
      settle(50);
      reset();
      request(CreatureAnimation::walk);
      set(f, Key::animvar3, -1);
      set(f, Key::behave_stop, 150);
    }
    if (get(Key::behave_jumps) < 1 && get(Key::nearedge) == 0 && r >= 5 && r <= 7) {
      settle(20);
      warning();
      reset();
      set_busy();
      add(f, Key::behave_jumps, 1);
      request(CreatureAnimation::hop_crouch);
      remove(f, Key::jumpfirst);
    }
    if (animating(CreatureAnimation::walk) && r >= 1 && r <= 2) {
      settle(50);
      reset();
    }
  }

  void choose_turn_move() {
    set(f, Key::behave2, 1 + random_int(2));
    set(f, Key::behave3, 0);  // the roaming wait, not a state
    // A creature that may not slam its tail turns with a jump instead.
    if (turn() == CreatureTurn::tail_slam && get(Key::seeded) == -1) set_turn(CreatureTurn::jump);
    run_turn_step();
  }

  CreatureTurn turn() { return fight_keys::state<CreatureTurn>(f, Key::behave2); }
  void set_turn(CreatureTurn t) { set(f, Key::behave2, as_number(t)); }
  void jump_turn_step() {
    set_turn(CreatureTurn::none);
    reset();
    set_busy();
    turn_jump();
  }
  void tail_slam_turn_step() {
    set_turn(CreatureTurn::none);
    warning();
    reset();
    set_busy();
    request(CreatureAnimation::tail_slam);
  }

  void choose_attack() {
    const double seeded = get(Key::seeded), turns = get(Key::govomit);
    const auto attack = [&](CreatureAttack a) { set_state(f, Key::behave4, a); };
    if (seeded >= 2) set(f, Key::behave4, random_int(3));
    if (seeded == 0 && turns == 2) {
      attack(CreatureAttack::vomit);
      set(f, Key::govomit, 1);
    }
    if (seeded == 1 && turns == 4) {
      attack(CreatureAttack::vomit);
      set(f, Key::govomit, 3);
    }
    if (seeded > 1 && turns == 4) {
      attack(CreatureAttack::vomit);
      set(f, Key::govomit, 2);
    }
    if (has(f, Key::rock)) {
      attack(CreatureAttack::rocks);
      remove(f, Key::rock);
    }
  }

  void attack_timer() {
    add(f, Key::behave4, dt() * 60);
    if (get(Key::seeded) >= 1 && get(Key::behave4) < kSeededAttackFloor) {
      set(f, Key::behave4, kSeededAttackFloor);
    }
    if (get(Key::behave_jumps) >= 1 && get(Key::behave4) < kHopAttackFloor) {
      set(f, Key::behave4, kHopAttackFloor);
    }
    if (has(f, Key::jumpfirst) || get(Key::behave4) < kAttackTicks) return;
    reset();
    set_behave(CreatureBehaviour::attack_choice);
    set(f, Key::behave4, random_int(2));
    add(f, Key::govomit, 1);
    choose_attack();
  }

  // A charge waits for the creature to face the protagonist while it stands (turning with a jump
  // when it faces away); the other attacks start at once.
  void charge_choice_step() {
    if (faces_protagonist() && animating(CreatureAnimation::idle)) {
      reset();
      set_behave(CreatureBehaviour::attack_start);
    }
    if (!faces_protagonist()) {
      reset();
      turn_jump();
    }
  }
  void attack_choice_step() {
    reset();
    set_behave(CreatureBehaviour::attack_start);
  }
  void run_attack_state();

  void start_attack() {
    const double x = get(Key::mainx);
    switch (fight_keys::state<CreatureAttack>(f, Key::behave4)) {
      case CreatureAttack::charge:
        request(CreatureAnimation::charge);
        break;
      case CreatureAttack::ground_pound:
        warning();
        jump(0.35, 1600, x);
        insert(f, Key::groundpound, 0);
        break;
      case CreatureAttack::ball:
        jump(1, 400, x);
        set(f, Key::ball, 1);
        set(f, Key::ball2, 0);
        set(f, Key::ball3, 0);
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
    if (get(Key::seeded) >= 2) {
      add(f, Key::rockmaker, 50);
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
    if (busy() || !has(f, Key::rockmaker) || has(f, Key::rock)) return;
    add(f, Key::rockmaker, dt() * 60);
    if (get(Key::rockmaker) < kRockTicks) return;
    add(f, Key::rockmaker, -(100 + random_int(200)));
    spawn_rising_rock();
  }

  void warm_up_step() {
    add(f, Key::behave2, dt() * 60);
    if (get(Key::behave2) >= kWarmUpTicks) {
      set_behave(CreatureBehaviour::roaming);
      set(f, Key::behave2, 0);  // the warm-up clock, not a state
    }
  }

  // Each move is chosen only while the creature is not busy: a move that makes it busy holds the
  // later ones back in the same pass.
  void roaming_step() {
    if (!busy()) jump_back_into_arena();
    if (!busy() && faces_protagonist()) {
      if (get(Key::behave3) > 0) add(f, Key::behave3, -(dt() * 60));
      if (get(Key::behave3) <= 0) {
        set(f, Key::behave2, random_int(200));
        choose_ground_move();
      }
    }
    if (!busy() && !faces_protagonist()) choose_turn_move();
    if (!busy() && get(Key::nearedge) == 0) attack_timer();
  }

  void attack_start_step() {
    set_busy();
    set_behave(CreatureBehaviour::roaming);
    start_attack();
  }

  void run_turn_step();
  void run();
};

using ChooserStep = void (*)(Chooser&);

// The turn at an edge: a jump, or a tail slam.
constexpr StateStep<CreatureTurn, ChooserStep> kTurnSteps[] = {
    {CreatureTurn::jump, [](Chooser& c) { c.jump_turn_step(); }},
    {CreatureTurn::tail_slam, [](Chooser& c) { c.tail_slam_turn_step(); }},
};
void Chooser::run_turn_step() { run_state_step(kTurnSteps, turn(), *this); }

// The chosen attack made ready ("mo_behave4" in the attack choice).
constexpr StateStep<CreatureAttack, ChooserStep> kAttackChoiceSteps[] = {
    {CreatureAttack::charge, [](Chooser& c) { c.charge_choice_step(); }},
    {CreatureAttack::ground_pound, [](Chooser& c) { c.attack_choice_step(); }},
    {CreatureAttack::ball, [](Chooser& c) { c.attack_choice_step(); }},
    {CreatureAttack::rocks, [](Chooser& c) { c.attack_choice_step(); }},
    {CreatureAttack::vomit, [](Chooser& c) { c.attack_choice_step(); }},
};
void Chooser::run_attack_state() {
  run_steps_in_order(kAttackChoiceSteps, [&] { return fight_keys::state<CreatureAttack>(f, Key::behave4); }, *this);
}
// The warm-up that ends starts the roaming in the same pass; an attack chosen while roaming is
// prepared, and once the creature faces its target started, in the same pass too.
constexpr StateStep<CreatureBehaviour, ChooserStep> kWarmUpSteps[] = {
    {CreatureBehaviour::warm_up, [](Chooser& c) { c.warm_up_step(); }},
};
constexpr StateStep<CreatureBehaviour, ChooserStep> kChoiceSteps[] = {
    {CreatureBehaviour::roaming, [](Chooser& c) { c.roaming_step(); }},
    {CreatureBehaviour::attack_choice, [](Chooser& c) { c.run_attack_state(); }},
    {CreatureBehaviour::attack_start, [](Chooser& c) { c.attack_start_step(); }},
};

void Chooser::run() {
  const auto behaviour = [&] { return state_in<CreatureBehaviour>(behave()); };
  sparkles();
  check_arena_edge();
  run_steps_in_order(kWarmUpSteps, behaviour, *this);
  first_seed_remark();
  run_steps_in_order(kChoiceSteps, behaviour, *this);
  if (get(Key::behave_stop) > 0) {
    add(f, Key::behave_stop, -(dt() * 60));
    if (get(Key::behave_stop) <= 0) {
      reset();
      set(f, Key::behave_stop, 0);
    }
  }
  rock_maker();
}

}  // namespace

void run_creature_behaviour(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  Chooser{f}.run();
}

// The creature's defeat once the rider is beaten: the protagonist held, the companions gone, the
// scene actors turned to the rider; then a timeline on "mo_behave2" (ticks): the shaking, exploding
// collapse, and either the boss rush's next room or a second flash and the end cutscene.
namespace {

namespace D = alt::Demo;

constexpr double kCollapseStart = 150, kFlashTick = 330, kQuietTick = 340, kEndTick = 410;

void turn_actor_to_rider(GameFrame& f, FrameObject& actor, int k, int sprite_type) {
  value(actor, D::direction) = sign(partner(f, type_id::N_Mother, k)->exact_x - actor.exact_x);
  value(actor, D::uid) = partner(f, sprite_type, k)->get_identity_value();
  text(actor, D::animwas) = "0";
  text(actor, D::animation) = "Default";
  value(actor, D::nextanim) = 0;
  value(actor, D::animstart) = 0;
}

void defeat_explosions(GameFrame& f, Area08State& area) {
  const double mx = get(f, Key::mainx), my = get(f, Key::mainy);
  static const std::string kSmallBlast = "Animation,Explosion 2,#MoveSpeed,200,#MoveDir,-90";
  static const std::string kLargeBlast = "Animation,Explosion 3,#MoveSpeed,200,#MoveDir,-90";
  const auto blast = [&](const std::string& list) {
    const int d1 = random_int(240);
    const int d2 = random_int(360);
    spawn_effect_call(f, "back", mx + 180 - d2, my + 120 - d1, list);
  };
  if (area.defeat_small_blasts.due(f.total_time, 0.05)) blast(kSmallBlast);
  if (area.defeat_large_blasts.due(f.total_time, 0.1)) blast(kLargeBlast);
  if (area.defeat_rumble.due(f.total_time, 0.18)) {
    const float frequency = static_cast<float>(700 + random_int(401)) / 1000.0f;
    // The channel-sound call numbers its channel from 1.
    play_channel_sound_call(f, sound_id::explosion, frequency, 0, -6, sound_channel::from_number(47));
  }
}

void defeat_cleanup(GameFrame& f) {
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& actor) {
    if (value(actor, D::id) == 10) value(actor, D::uid) = partner(f, type_id::N_Mother, k++)->get_identity_value();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).animation_is("Seltrine Spout")) e.destroy();
  });
}

}  // namespace

void creature_defeated_setup(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.set_visible(false);
  });
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    const double kind = value(n, alt::NPC::type);
    if (kind >= npc_kind::shotgun_companion && kind <= npc_kind::bomb_ally) n.destroy();
  });
  int pimbrel = 0, yeska = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& actor) {
    const double id = value(actor, D::id);
    if (id == 13) turn_actor_to_rider(f, actor, pimbrel++, type_id::N_Pimbrel);
    if (id == 14) turn_actor_to_rider(f, actor, yeska++, type_id::N_Yeska);
    if (id == 15) {
      text(actor, D::animwas) = "0";
      text(actor, D::animation) = "Sit";
      value(actor, D::nextanim) = 0;
      value(actor, D::animstart) = 4;
      value(actor, D::animend) = 4;
      value(actor, D::forceframe) = 4;
    }
  });
}

void run_creature_defeat(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  Hashtable& s = *scene;
  Area08State& area = f.state<Area08State>();
  const auto clock = [&] { return get(f, Key::behave2); };
  if (clock() >= kCollapseStart && clock() < kFlashTick) {
    shake_view(f, 5, 8);
    defeat_explosions(f, area);
  }
  if (clock() >= kFlashTick && end_fight_for_boss_rush(f, area.creature_fight, false)) return;
  if (!story_has(f, HT_SLOT(), story_flag::bossrush) && clock() >= kFlashTick && clock() < kQuietTick) {
    set(f, Key::behave2, static_cast<int>(kQuietTick));
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y,
                      "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,300,#SubOpacity,100");
    play_sound_call(f, sound_id::boom, 0.5, 0, -2);
    play_sound_call(f, sound_id::explosion, 0.5, 0, -2);
    defeat_cleanup(f);
  }
  if (clock() >= kEndTick) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
    s.clear();
    start_cutscene_call_flag(f, 2, 0);
    area.creature_fight = false;
  }
}
