// The watchman duel's root and its first and second fights' set-up, choice of behaviour,
// reactions, body and health bar (the fight is described in watchman_duel.h).

#include <array>
#include <string>

#include "game/areas/area05/watchman_duel.h"
#include "game/common/boss_health_bar.h"

using namespace watchman;

namespace watchman {
// The names from "boogey" on have no "silver_" prefix, so a string cannot be formed from the enum
// name and a new Key needs its own row here.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::add, "silver_add"},
    {Key::atk1, "silver_atk1"},
    {Key::atk2, "silver_atk2"},
    {Key::attack, "silver_attack"},
    {Key::behave, "silver_behave"},
    {Key::blockable, "silver_blockable"},
    {Key::death, "silver_death"},
    {Key::forceattack, "silver_forceattack"},
    {Key::gothurt, "silver_gothurt"},
    {Key::gothurt2, "silver_gothurt2"},
    {Key::hasdodged, "silver_hasdodged"},
    {Key::hitbomb, "silver_hitbomb"},
    {Key::hitnormal, "silver_hitnormal"},
    {Key::hop, "silver_hop"},
    {Key::leftwall, "silver_leftwall"},
    {Key::life, "silver_life"},
    {Key::lifemax, "silver_lifemax"},
    {Key::nododge, "silver_nododge"},
    {Key::noheadblock, "silver_noheadblock"},
    {Key::rightwall, "silver_rightwall"},
    {Key::safedodges, "silver_safedodges"},
    {Key::x, "silver_x"},
    {Key::y, "silver_y"},
    {Key::boogey, "boogey"},
    {Key::dodgedown, "dodgedown"},
    {Key::dodgeside, "dodgeside"},
    {Key::scarings, "scarings"},
    {Key::wrenchattacked, "wrenchattacked"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace watchman

namespace {

constexpr double kStartPause = -90;  // "silver_atk1" at the set-up: 1.5 s of standing
// Once the clock in atk1 reaches 20, each pass draws from 400 numbers and changes between standing
// and walking when the draw is 20, about one chance in 400 per pass.
constexpr double kSwitchAfter = 20, kSwitchDraw = 400, kSwitchOn = 20;
// The attack clock fires at 100 and restarts at 100 minus a draw from 200 numbers. A draw of 150
// restarts it at -50, which is 150 units of waiting, or 2.5 s at 60 units a second; a draw of 0
// leaves it at 100, ready at once.
constexpr double kAttackAt = 100, kAttackRestart = 100, kAttackSpread = 200;
constexpr double kForcedOverheadAfter = 3;
constexpr double kBackTurnedRate = 400;
constexpr double kWalkSpeed = 30;
// Limits for the body's x. 2208 and 3168 lie 32 inside the arena walls, whose inner faces are at
// 2176 (2112 + 64) and 3200.
constexpr double kFirstLeftWall = 2208, kRightWall = 3168, kSecondLeftWall = 2320;
constexpr int kFirstLives = 4, kChallengeLives = 5, kSecondLives = 5, kSecondChallengeLives = 6;
constexpr double kBoxWidth = 40, kBoxHeight = 70, kBoxHealth = 850;
constexpr double kHurtFrom = -25, kHurtTo = -10;  // `vulnerable` of a damaging hit, counting down
constexpr double kNear = 64;
constexpr double kParryReachY = 72, kParryBehind = 96, kParryAhead = 150;
constexpr double kBlockLoopUntil = 100, kBlockRaiseAt = 20, kBlockRaised = 200;
constexpr const char* kSecondWeaknesses = "0,0,-1,1,1,1,0,0,0,0";
constexpr const char* kNoWeaknesses = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kBlindWeaknesses = "0,0,0,0,0,0,0,0,0,0";

// The fight's keys with their start values, inserted by the set-up ("silver_y" and "silver_life"
// are inserted apart).
struct StartKey {
  Key key;
  double start;
};
constexpr StartKey kStartKeys[] = {
    {Key::behave, 0},      {Key::atk1, kStartPause}, {Key::atk2, 0},       {Key::attack, 0},
    {Key::forceattack, 0}, {Key::leftwall, 0},       {Key::rightwall, 0},  {Key::nododge, 0},
    {Key::hasdodged, 0},   {Key::blockable, 0},      {Key::noheadblock, 0}, {Key::gothurt, 0},
    {Key::gothurt2, 0},    {Key::safedodges, 0},     {Key::lifemax, kFirstLives},
};


Fight fight(GameFrame& f) {
  return static_cast<Fight>(trunc_i32(story_number(f, HT_SLOT(), "watchman_battle")));
}

// NPC instances also include the room's laser turrets, so code that wants the body has to filter
// by this type first.
bool boss_box(const FrameObject& o) { return value(o, N::type) == tower::watchman_box; }
bool shown(const FrameObject& o) { return o.is_visible() && o.layer != nullptr && o.layer->visible; }
bool some_silver_visible(GameFrame& f) { return any_silver(f, [](Sprite& s) { return shown(s); }); }

// --- the set-up and the choice of behaviour ---

void watchman_life_by_challenge(GameFrame& f) {
  // Later calls overwrite earlier ones. In a second fight with a challenge the lives go to 5,
  // again to 5, then to 6; a first fight with a challenge stops at 5, and one without keeps the 4
  // from kStartKeys.
  const bool challenge = global_number(f, global_value::challenge_level) > 0;
  auto lives = [&](int lives) {
    set(f, Key::lifemax, lives);
    set(f, Key::life, get(f, Key::lifemax));
  };
  if (challenge) lives(kChallengeLives);
  if (second_fight(f)) {
    lives(kSecondLives);
    if (challenge) lives(kSecondChallengeLives);
  }
}

// Runs inside the with_kept of watchman_duel_update, which selects the N_Silver taken here. The
// visible sprite and the body are two objects: this makes the NPC box that holds the fight's
// position and hit values, and watchman_body_follow puts the sprite on it.
void watchman_duel_setup(GameFrame& f) {
  FrameObject& sprite = *first_selected(f.instances(type_id::N_Silver));
  insert(f, Key::y, sprite.exact_y);
  for (const StartKey& k : kStartKeys) insert(f, k.key, k.start);
  // Has to follow the loop, which inserts lifemax.
  insert(f, Key::life, get(f, Key::lifemax));
  watchman_life_by_challenge(f);
  Sprite& box = new_sprite(f, type_id::NPC, sprite.exact_x, sprite.exact_y, level_layer::collisions);
  value(box, N::type) = tower::watchman_box;
  value(box, N::width) = kBoxWidth;
  value(box, N::height) = kBoxHeight;
  value(box, N::deathstyle) = 2;
  value(box, N::health) = kBoxHealth;
  value(box, N::maxhealth) = kBoxHealth;
  value(box, N::vulnerable) = 1;
  value(box, N::stompable) = -1;
  box.set_width(static_cast<float>(kBoxWidth));
  box.set_height(static_cast<float>(kBoxHeight));
  value(box, N::seeme) = 1;
  // The numbering gives the box its id when it joins; its place is known now, so that the body
  // does not jump before then.
  value(box, N::x) = box.exact_x;
  value(box, N::y) = box.exact_y;
  text(box, N::weaknesses) = kFirstWeaknesses;
  if (second_fight(f)) text(box, N::weaknesses) = kGuardedWeaknesses;
}

void watchman_idle(GameFrame& f) {
  // Default is started just when another animation was showing, since a restart on each pass would
  // hold it at its beginning. That pass also gives the attack clock a second helping of frame
  // units, on top of the one from watchman_standing_step.
  if (silver_where(f, [](Sprite& s) { return !s.animation_is("Default"); },
                   [](Sprite& s) { show_from_start(s, "Default"); })) {
    add(f, Key::attack, frame_units());
  }
  if (atk1(f) >= kSwitchAfter) {
    // The shared timer holds the random draw here, so it is no clock while he stands or walks. The
    // switch below and start_attack both set it back to 0.
    set_timer(f, random_int(trunc_i32(kSwitchDraw)));
    if (timer(f) == kSwitchOn) {
      set_state(f, Key::behave, Behaviour::walking);
      set(f, Key::atk1, 0);  // its clock here, not a state
      set_timer(f, 0);
    }
  }
}

void watchman_walk(GameFrame& f) {
  silver_where(f, [](Sprite& s) { return !s.animation_is("Walk"); },
               [](Sprite& s) {
                 s.set_animation("Walk");
                 s.set_animation_speed(kWalkAnimationSpeed);
                 s.restart_animation();
               });
  if (any_silver(f, [](Sprite& s) { return s.animation_is("Walk"); })) {
    // Moves the unrounded N::x of the body, not the sprite. At 60 passes a second the step is half
    // a pixel, so the fraction must be kept here; watchman_body_follow rounds it for display.
    each_boss(f, [&](FrameObject& b) { value(b, N::x) += kWalkSpeed * dt() * value(b, N::direction); });
  }
  if (atk1(f) >= kSwitchAfter) {
    set_timer(f, random_int(trunc_i32(kSwitchDraw)));
    if (timer(f) == kSwitchOn) {
      set_state(f, Key::behave, Behaviour::idle);
      set(f, Key::atk1, 0);  // its clock here, not a state
      set_timer(f, 0);
    }
  }
}

// atk1 has two jobs: it is a clock while he stands, walks or blocks, and the number of the attack
// while he attacks. behave tells which one holds, so the two are set together.
void start_attack(GameFrame& f, Attack a) {
  set_state(f, Key::behave, Behaviour::attacking);
  set_state(f, Key::atk1, a);
  set_timer(f, 0);
}

void watchman_force_stab(GameFrame& f) {
  set(f, Key::attack, kAttackRestart - random_int(static_cast<int>(kAttackSpread)));
  start_attack(f, Attack::stab);
}

}  // namespace

void watchman_pick_attack(GameFrame& f) {
  double choice = 0;
  if (first_fight(f)) {
    choice = random_int(2);
    // The count grows in the first fight and returns to 0 with an overhead. After two other
    // attacks it stands at 2; a third choice makes it 3, and the test below turns that choice into
    // an overhead.
    add(f, Key::forceattack, 1);
  }
  if (second_fight(f)) {
    choice = random_int(3);
    // Half of the stab draws are drawn again from two values, which makes the stab rarer than one
    // choice in three.
    if (choice == as_number(Attack::stab)) {
      if (random_int(2) == 0) choice = random_int(2);
    }
  }
  if (choice != as_number(Attack::overhead) && get(f, Key::forceattack) >= kForcedOverheadAfter) {
    choice = as_number(Attack::overhead);
    set(f, Key::forceattack, 0);
  }
  if (choice == as_number(Attack::dash_strike)) start_attack(f, Attack::dash_strike);
  if (choice == as_number(Attack::overhead)) {
    start_attack(f, Attack::overhead);
    set(f, Key::forceattack, 0);
  }
  if (choice == as_number(Attack::stab)) start_attack(f, Attack::stab);
}

namespace {

// Standing: the pause before the first choice counts up; then the clocks run and he may walk.
void watchman_standing_step(GameFrame& f) {
  // While the pause lasts, the attack clock stands still and watchman_idle is not called. The pass
  // that brings atk1 from -1 to 0 goes on into the second test and ends at 1.
  if (atk1(f) < 0) add(f, Key::atk1, frame_units());
  if (atk1(f) >= 0) {
    add(f, Key::atk1, frame_units());
    add(f, Key::attack, frame_units());
    watchman_idle(f);
  }
}

void watchman_walking_step(GameFrame& f) {
  add(f, Key::atk1, frame_units());
  add(f, Key::attack, frame_units());
  watchman_walk(f);
}

// Standing may turn into walking in the same pass; walking that stops stands from the next pass.
using ChoiceStep = void (*)(GameFrame&);
constexpr StateStep<Behaviour, ChoiceStep> kChoiceSteps[] = {
    {Behaviour::idle, watchman_standing_step},
    {Behaviour::walking, watchman_walking_step},
};

}  // namespace

void watchman_behaviour_choice(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  // A left wall of 0 means the limits are still unset, so this block runs on the first choice
  // after the set-up and shows the health bar once. In the second fight the left limit then moves
  // in to 2320.
  if (get(f, Key::leftwall) == 0) {
    set(f, Key::leftwall, kFirstLeftWall);
    set(f, Key::rightwall, kRightWall);
    show_boss_health_bar_call(f, 0, 0, {type_id::NPC});
    if (second_fight(f)) set(f, Key::leftwall, kSecondLeftWall);
  }
  run_steps_in_order(kChoiceSteps, [&] { return state<Behaviour>(f, Key::behave); }, f);
  FrameObject& m = protagonist(f);
  // True when the protagonist is turned away from him, for example standing to his right and
  // facing right. atk1 then gains 400 a second on top of its usual count: at 60 passes a second
  // that is about 7.7 a pass, so it gets from 0 past 20 in three passes.
  if (behave(f) <= as_number(Behaviour::idle) && value(m, M::direction) == sign(m.exact_x - boss.exact_x)) {
    add(f, Key::atk1, kBackTurnedRate * dt());
  }
  if (behave(f) <= as_number(Behaviour::idle) && get(f, Key::attack) >= kAttackAt) {
    set(f, Key::attack, kAttackRestart - random_int(static_cast<int>(kAttackSpread)));
    watchman_pick_attack(f);
  }
}

void watchman_duel_update(GameFrame& f) {
  // The set-up runs while its keys are gone; a box left from before is reused, never doubled.
  if (!has(f, Key::y) && count_where(f, type_id::NPC, SelectionStart::select_all, boss_box) == 0) {
    with_kept(f, type_id::N_Silver, SelectionStart::select_all, [](FrameObject& o) { return o.exact_y > 0; },
              [&](InstanceList&) { watchman_duel_setup(f); });
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box,
            [&](InstanceList&) { watchman_behaviour_choice(f); });
  // The reactions narrow this selection further with SelectionStart::keep, so they must run inside
  // it; otherwise their NPC tests could pick up turrets too.
  with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box, [&](InstanceList&) {
    // Starts from 0 on each pass; the reactions put -1 back if a sprite is shown and he is not
    // staggered at that moment.
    each_boss(f, [](FrameObject& b) { value(b, N::stompable) = 0; });
    watchman_duel_reactions(f);
  });
}

namespace {

// --- reactions ---

void dodge_swing(GameFrame& f, double t) {
  set(f, Key::hasdodged, 1);
  set_state(f, Key::behave, Behaviour::attacking);
  set_state(f, Key::atk1, Attack::dash_strike);
  // start_attack begins an attack at timer 0; here the caller's t decides the point from which the
  // dash strike is taken up.
  set_timer(f, t);
  play_all(f, "Underswing");
}

bool near_protagonist(GameFrame& f, const FrameObject& b) { return std::abs(b.exact_x - mother_x(f)) <= kNear; }

// Three causes lead to the same swing. A wrench area touching the body respects nododge and is
// ignored during a stab; a ground pound near him ignores nododge but not a stagger; standing close
// on the ground counts while behave is at or below idle.
void watchman_dodge_checks(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (atk1(f) != as_number(Attack::stab) && get(f, Key::nododge) == 0) {
    bool touched = false;
    each_boss(f, [&](FrameObject& b) {
      if (touched) return;
      touched = count_where(f, type_id::Randoms, SelectionStart::select_all, [&](FrameObject& r) {
                  return r.overlaps(b) && value(r, R::value3) <= 1 && value(r, R::damagetype) == damage_type::wrench;
                }) > 0;
    });
    if (touched) dodge_swing(f, kDodgeDash);
  }
  const bool special = value(m, M::move1) == special_state::ground_pound && value(m, M::move2) >= 100;
  if (special && count_where(f, type_id::NPC, SelectionStart::keep,
                             [&](FrameObject& b) { return near_protagonist(f, b); }) > 0 &&
      !state_is(f, Key::behave, Behaviour::staggered)) {
    dodge_swing(f, kDodgeDash);
  }
  if (behave(f) <= as_number(Behaviour::idle) && value(m, M::air) == air_state::grounded &&
      count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& b) { return near_protagonist(f, b); }) > 0) {
    // nododge is set after this swing starts, so the wrench test above cannot restart it on later
    // passes. Frame 5 is forced after dodge_swing because the number belongs to "Underswing",
    // which that call has just chosen.
    dodge_swing(f, kCloseSwing);
    set(f, Key::nododge, 1);
    each_silver(f, [](Sprite& s) {
      s.force_frame(5);
      s.resume_animation();
      s.set_animation_speed(kFastAnimationSpeed);
    });
    turn_to_protagonist_by_value(f);
  }
}

void watchman_final_hit_flash(GameFrame& f) {
  if (get(f, Key::life) != 0) return;
  sound(f, sound_id::heavy_hit, 0.9, 0, 0);
  full_screen_flash(f);
  shake_view(f, 20);
  hit_stop(f, 30);
  clear_view_text(f);
}

void watchman_second_duel_hit(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::lastdamage) != 0; },
            [&](InstanceList&) {
              if (state_is(f, Key::behave, Behaviour::staggered)) return;
              // Clearing lastdamage makes one hit count once. kNoWeaknesses stays in place during
              // the stagger, since watchman_duel_reactions rewrites the weaknesses just for the
              // other behaviours.
              each_boss(f, [](FrameObject& b) {
                text(b, N::weaknesses) = kNoWeaknesses;
                value(b, N::lastdamage) = 0;
              });
              add(f, Key::life, -2);
              set(f, Key::noheadblock, 0);
              set(f, Key::nododge, 1);
              set(f, Key::blockable, 0);
              set_state(f, Key::behave, Behaviour::staggered);
              set(f, Key::gothurt, 1);
              set(f, Key::atk1, 0);  // its clock here, not a state
              set_timer(f, kStaggerHit);
              set(f, Key::gothurt2, 1);
              insert(f, Key::hitbomb, 0);
              play_all(f, "Stumble");
              sound(f, sound_id::crumble, 0.9, the_boss(f).exact_x, -2);
              hit_stop(f, 18);
              shake_view(f, kShake, 15);
              watchman_final_hit_flash(f);
            });
}

void watchman_parry_check(GameFrame& f, FrameObject& boss, InstanceList& boxes) {
  const double dir = value(boss, N::direction);
  // In effect these are the reaches to the left and to the right. With him at x 2600, facing right
  // covers 2504 up to 2750 and facing left covers 2450 up to 2696, the upper end excluded.
  const double behind = dir == 1 ? kParryBehind : kParryAhead;
  const double ahead = dir == 1 ? kParryAhead : kParryBehind;
  if (dir != 1 && dir != -1) return;
  bool hit = false;
  for_each_selected(boxes, [&](FrameObject& r) {
    hit = hit || (r.exact_x >= boss.exact_x - behind && r.exact_x < boss.exact_x + ahead);
  });
  if (!hit) return;
  set(f, Key::nododge, 1);
  set(f, Key::blockable, 0);
  set_state(f, Key::behave, Behaviour::staggered);
  set(f, Key::atk1, 0);  // its clock here, not a state
  // A parry enters the stagger at timer 0, while a damaging hit enters it at kStaggerHit.
  set_timer(f, 0);
}

void watchman_parry_window(GameFrame& f) {
  if (get(f, Key::blockable) <= 0) return;
  if (!some_silver_visible(f)) return;
  const double mother_dir = value(protagonist(f), M::direction);
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& b) { return value(b, N::direction) != mother_dir; }, [&](InstanceList& bosses) {
              FrameObject& boss = *first_selected(bosses);
              // Half the box height above exact_y: with a height of 70 at y 512 the middle is 477,
              // and attacks from y 405 up to but not including 549 can be parried.
              const double middle = boss.exact_y - sprite_of(boss).get_height() / 2;
              with_kept(f, type_id::Randoms, SelectionStart::select_all,
                        [&](FrameObject& r) {
                          const double kind = value(r, R::value6);
                          // The range test relies on the numeric order of attack_kind, so a kind
                          // numbered between spin and swing would also count as a parry.
                          return kind >= attack_kind::wrench_spin && kind <= attack_kind::wrench_swing &&
                                 r.exact_y >= middle - kParryReachY && r.exact_y < middle + kParryReachY;
                        },
                        [&](InstanceList& boxes) { watchman_parry_check(f, boss, boxes); });
            });
}

void watchman_second_duel_guard(GameFrame& f) {
  each_boss(f, [](FrameObject& b) { value(b, N::weakangle) = value(b, N::direction) == 1 ? 3 : 1; });
  // Must come after the caller has written kSecondWeaknesses, which this replaces while a sprite
  // is hidden.
  if (any_silver(f, [](Sprite& s) { return !s.is_visible(); })) weaknesses(f, kBlindWeaknesses);
}

// Frames 1 and 2 repeat until atk1 reaches 20. It then jumps to 200, past the loop's limit of 100,
// so the picture is no longer pulled back and plays on from frame 3. Once it is beyond frame 4 he
// stands again.
void watchman_block(GameFrame& f) {
  if (atk1(f) < kBlockLoopUntil) {
    silver_where(f, [](Sprite& s) { return s.get_frame() > 2; },
                 [](Sprite& s) {
                   s.force_frame(1);
                   s.resume_animation();
                 });
  }
  if (atk1(f) >= kBlockRaiseAt && atk1(f) < kBlockRaised) {
    set(f, Key::atk1, kBlockRaised);
    each_silver(f, [](Sprite& s) {
      s.force_frame(3);
      s.resume_animation();
    });
  }
  if (atk1(f) >= kBlockRaised) {
    if (silver_where(f, [](Sprite& s) { return s.get_frame() > 4; },
                     [](Sprite& s) { show_from_start(s, "Default"); })) {
      set(f, Key::nododge, 0);
      set(f, Key::blockable, 0);
      stand(f);
    }
  }
}

void watchman_block_check(GameFrame& f) {
  // A negative hitby starts a block. Another one during the block sets the clock back to 0, so the
  // guard lasts longer; "Block" is not restarted then, but watchman_block returns a picture past
  // frame 2 to frame 1.
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::hitby) < 0; },
            [&](InstanceList&) {
              set(f, Key::nododge, 0);
              set(f, Key::blockable, 0);
              set_state(f, Key::behave, Behaviour::blocking);
              set(f, Key::atk1, 0);  // its clock here, not a state
              set_timer(f, 0);
              each_boss(f, [](FrameObject& b) { value(b, N::hitby) = 0; });
              silver_where(f, [](Sprite& s) { return !s.animation_is("Block"); },
                           [](Sprite& s) { show_from_start(s, "Block"); });
            });
  if (state_is(f, Key::behave, Behaviour::blocking)) {
    add(f, Key::atk1, frame_units());
    watchman_block(f);
  }
  // Tested again because watchman_block may just have ended the block through stand.
  if (state_is(f, Key::behave, Behaviour::blocking)) turn_to_protagonist(f);
}

}  // namespace

void watchman_duel_reactions(GameFrame& f) {
  // The key's presence counts, not its value. This comes before the attack dispatch below, so the
  // forced stab is taken up in the same pass.
  if (has(f, Key::hitnormal) && behave(f) <= as_number(Behaviour::idle)) watchman_force_stab(f);
  if (some_silver_visible(f) && !state_is(f, Key::behave, Behaviour::staggered)) {
    each_boss(f, [](FrameObject& b) { value(b, N::stompable) = -1; });
  }
  // A negative atk1 is the pause after the set-up, during which he does not dodge.
  if (some_silver_visible(f) && atk1(f) >= 0) watchman_dodge_checks(f);
  if (!state_is(f, Key::behave, Behaviour::attacking)) {
    bool removed = false;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, E::type) != effect_kind::deflect_flash) return;
      e.destroy();
      removed = true;
    });
    if (removed) set(f, Key::hasdodged, 0);
  }
  if (state_is(f, Key::behave, Behaviour::attacking)) watchman_attack_dispatch(f);
  // A hit here changes behave to staggered, so the parry window below is skipped and
  // watchman_stagger runs in the same pass.
  if (second_fight(f) && behave(f) <= as_number(Behaviour::attacking)) watchman_second_duel_hit(f);
  if (state_is(f, Key::behave, Behaviour::attacking)) watchman_parry_window(f);
  if (state_is(f, Key::behave, Behaviour::staggered)) {
    set(f, Key::noheadblock, 0);
    each_boss(f, [](FrameObject& b) { value(b, N::weakangle) = 0; });
    watchman_stagger(f);
  }
  if (get(f, Key::blockable) > 0) {
    add(f, Key::blockable, -frame_units());
    if (get(f, Key::blockable) < 0) set(f, Key::blockable, 0);
  }
  if (first_fight(f) && !state_is(f, Key::behave, Behaviour::staggered)) weaknesses(f, kFirstWeaknesses);
  if (second_fight(f) && !state_is(f, Key::behave, Behaviour::staggered)) {
    weaknesses(f, kSecondWeaknesses);
    watchman_second_duel_guard(f);
  }
  if (some_silver_visible(f) && second_fight(f) && !state_is(f, Key::behave, Behaviour::staggered) &&
      get(f, Key::noheadblock) == 0) {
    watchman_block_check(f);
  }
  // Reports that no block has used are dropped here, so a hit during a stagger does not start a
  // block on a later pass.
  each_boss(f, [](FrameObject& b) {
    if (value(b, N::hitby) < 0) value(b, N::hitby) = 0;
  });
}

namespace {

// --- the body and the health bar ---

void watchman_body_follow(GameFrame& f) {
  const bool facing_free = fight(f) != Fight::third && behave(f) <= as_number(Behaviour::idle);
  const bool left = has(f, Key::leftwall), right = has(f, Key::rightwall);
  const double left_wall = get(f, Key::leftwall), right_wall = get(f, Key::rightwall);
  each_boss(f, [&](FrameObject& b) {
    if (facing_free) value(b, N::direction) = sign(mother_x(f) - b.exact_x);
    // sign gives 0 when both share the same x. The sprite's width is multiplied by the direction
    // below, so a 0 would leave it without any width.
    if (value(b, N::direction) == 0) value(b, N::direction) = 1;
    // Clamps the stored N::x itself, so walking against a limit does not pile up distance that
    // would have to be walked back.
    if (left && value(b, N::x) < left_wall) value(b, N::x) = left_wall;
    if (right && value(b, N::x) > right_wall) value(b, N::x) = right_wall;
    b.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
  });
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& o, int i) {
    FrameObject& b = *partner(f, type_id::NPC, i);
    Sprite& s = sprite_of(o);
    s.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
    // Drawn at twice the image width, and a negative width mirrors it: a 64 wide image becomes 128
    // facing right and -128 facing left.
    s.set_width(static_cast<float>(s.image_width() * 2 * value(b, N::direction)));
  });
  // Covers -10 down to just above -25. The shake is added to N::x and N::y, not to the sprite's
  // last place, so it cannot drift. The red lasts one pass at a time, since
  // run_tower_duel_boss_group sets white again before calling this.
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [](FrameObject& b) { return value(b, N::vulnerable) <= kHurtTo && value(b, N::vulnerable) > kHurtFrom; },
            [&](InstanceList&) {
              for_each_instance(f, type_id::N_Silver, [&](FrameObject& o, int i) {
                FrameObject& b = *partner(f, type_id::NPC, i);
                const double dy = random_int(16) - 8;
                const double dx = random_int(16) - 8;
                o.set_position(round_half_up(value(b, N::x)) + dx, round_half_up(value(b, N::y)) + dy);
              });
              for_each_instance(f, type_id::N_Silver, [](FrameObject& o) {
                o.color.r = 255;
                o.color.g = 0;
                o.color.b = 0;
              });
            });
}

// The first two fights are counted in lives, so the bar shows those and not the box's health of
// 850; the third shows the box's own health.
void watchman_health_bar_values(GameFrame& f) {
  if (fight(f) == Fight::first || fight(f) == Fight::second) {
    const double life = get(f, Key::life), most = get(f, Key::lifemax);
    for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p) {
      value(p, alt::HudPiece::value10) = life;
      value(p, alt::HudPiece::value11) = most;
    });
  }
  if (fight(f) == Fight::third) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box, [&](InstanceList&) {
      for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p, int i) {
        FrameObject& b = *partner(f, type_id::NPC, i);
        value(p, alt::HudPiece::value10) = value(b, N::health);
        value(p, alt::HudPiece::value11) = value(b, N::maxhealth);
      });
    });
  }
}

}  // namespace

bool watchman_duel_on(GameFrame& f) { return f.state<Area05State>().duel; }
void set_watchman_duel(GameFrame& f, bool on) { f.state<Area05State>().duel = on; }

// Behaviour runs first, then the sprites are set to white and placed on the body, and the bar
// reads the values last, so a hit shows on it in the same pass. A body with no health left is no
// longer followed or recoloured here.
void run_tower_duel_boss_group(GameFrame& f) {
  const double battle = story_number(f, HT_SLOT(), "watchman_battle");
  if (battle >= as_number(Fight::first) && battle <= as_number(Fight::second)) watchman_duel_update(f);
  if (battle == as_number(Fight::third) && get(f, Key::death) == 0) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box,
              [&](InstanceList&) { watchman_third_duel(f); });
  }
  if (battle == as_number(Fight::third)) watchman_third_duel_death(f);
  with_kept(f, type_id::NPC, SelectionStart::select_all,
            [](FrameObject& b) { return boss_box(b) && value(b, N::health) > 0; }, [&](InstanceList&) {
              for_each_instance(f, type_id::N_Silver, [](FrameObject& o) {
                o.color.r = 255;
                o.color.g = 255;
                o.color.b = 255;
              });
              watchman_body_follow(f);
            });
  // HudPiece also serves the laser turrets' emitters, so the selection is cut down to the bar's
  // pieces before the values are written.
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            is_boss_bar_piece,
            [&](InstanceList&) { watchman_health_bar_values(f); });
}
