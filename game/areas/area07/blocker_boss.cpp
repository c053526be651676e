// The blocker, the fortress's mini-boss in room "33+": a large armoured walker that paces its arena
// between two walls, pushes the protagonist back with its body, fires volleys, throws hand-bombs
// and can only be hurt from behind while dazed, or by the room's trap. This file holds the fight's
// root group, its keys, the entrance, the walk and the stagger (daze or turn); the attacks and the
// bombs are in blocker_attacks.cpp, the body, damage and defeat in blocker_defeat.cpp.
//
// A seized blocker (its `usurper` above 1) and a blocker that has faced away from the protagonist
// too long stagger, also while it walks in (the walk-in is then not resumed). Once it is defeated
// a seizure is ignored: the defeat's player lock ends the protagonist's seizure before the swap
// hands the blocker back, so its `usurper` would stay above 1 and every pass would stagger it and
// start the defeat again from its first step; the fight would never end.

#include <cmath>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/blocker_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace blocker {

namespace N = alt::NPC;

// Each Key below count needs a row here, since reset_blocker_boss_fight looks up every one of them
// by number to remove its scene variable.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave, "behave"},
    {Key::behave2, "behave2"},
    {Key::behave3, "behave3"},
    {Key::attack, "attack"},
    {Key::attack2, "attack2"},
    {Key::phase, "phase"},
    {Key::allow_tall_attack, "allow_tall_attack"},
    {Key::add, "add"},
    {Key::waithit, "waithit"},
    {Key::bx, "bx"},
    {Key::by, "by"},
    {Key::xaim, "xaim"},
    {Key::phase2, "phase2"},
    {Key::blockerturn, "blockerturn"},
};
const KeyEntry& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

// All behaviours share the one clock "add", so a change that kept its old value would enter the
// new timeline part-way through. The attack clocks, the phase and "blockerturn" are left as they
// are; run_blocker_stagger depends on finding "blockerturn" untouched.
void change_behave(GameFrame& f, Behave b) {
  set_state(f, Key::behave, b);
  set(f, Key::behave2, 0);  // the volley clock, not a state
  set_state(f, Key::behave3, WalkStop::walking);
  set(f, Key::add, 0);
}

Sprite* body(GameFrame& f) { return as_sprite(first_present(f, type_id::BlockerBossBody)); }

FrameObject* blocker_npc(GameFrame& f) {
  // A box the common death code removed earlier in this pass still counts until its list lets it
  // go at the next step: the pass in which a killing blow's box goes is the one whose ended hit
  // stop starts the defeat.
  FrameObject* found = nullptr;
  // The loop has no early exit, so the null test is what keeps the first match when several
  // blockers exist.
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found == nullptr && value(n, N::type) == fortress_box::blocker) found = &n;
  });
  return found;
}

// fn runs once for the whole narrowed list, not once per NPC as in for_blockers, and isn't called
// at all when no blocker is there.
int with_blocker_npcs(GameFrame& f, void (*fn)(GameFrame&)) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const int count = keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::type) == fortress_box::blocker; });
  if (count > 0) fn(f);
  return count;
}

// 0 means no body, or a protagonist at exactly the body's x. It equals neither walking direction,
// so the root's turn clock counts on during such an overlap.
double facing_sign(GameFrame& f) {
  const Sprite* b = body(f);
  return b == nullptr ? 0 : sign(protagonist(f).exact_x - b->exact_x);
}

// A positive width is a body facing right. With the body at 1280, the protagonist at 1000 and a
// positive width, both signs are 1 and the answer is true; mirrored, the width's sign is -1 and it
// is false.
bool body_faces_away(GameFrame& f) {
  Sprite* b = body(f);
  return b != nullptr && sign(b->get_width()) == sign(b->exact_x - protagonist(f).exact_x);
}

// The animation restarts on every call, so a caller that runs each pass has to test animation_is
// first or the body would stay on its opening frame.
void bodies_show(GameFrame& f, const char* animation) {
  for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& b) { show_from_start(sprite_of(b), animation); });
}
// Bodies that haven't reached the frame yet keep playing, so this can be called every pass until
// the animation arrives there and freezes.
void bodies_hold_at(GameFrame& f, int frame) {
  for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& b) {
    if (sprite_of(b).get_frame() < frame) return;
    sprite_of(b).force_frame(frame);
    sprite_of(b).stop_animation();
  });
}
void bodies_set_frame_running(GameFrame& f, int frame) {
  for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& b) {
    sprite_of(b).force_frame(frame);
    sprite_of(b).resume_animation();
  });
}
double body_side(GameFrame& f) {
  Sprite* b = body(f);
  return b == nullptr ? 0 : sign(b->get_width());
}

}  // namespace blocker

namespace {

using namespace blocker;
namespace N = alt::NPC;

constexpr double kNoticeReach = 780;
constexpr double kWallX = 1856, kWallY = 192, kWallWidth = 128, kWallHeight = 64;
constexpr double kGateX2 = 1920, kSmokeY = 224;
constexpr double kArenaMiddle = 1280, kWalkInEase = 3, kWalkInSpeed = 200;
constexpr int kStampFrame = 7, kStampRestFrame = 2, kThumpShakeFrame = 5;
constexpr double kStampsDone = 5;
constexpr double kBlockerWalkSpeed = 200, kPhaseWalkBonus = 150, kRightLimit = 1728, kLeftLimit = 832, kWalkFloor = 490;
constexpr int kStepFromFrame = 3, kStepToFrame = 6;
// kTurnTicks is how long the protagonist may stay behind the blocker before it turns;
// kAfterStagger is the value "attack" is held at throughout a stagger.
constexpr double kTurnTicks = 50, kAfterStagger = 20;
// The stagger's timelines on "add": the daze, and the turn that jumps to 285.
constexpr double kTurnStart = 285, kMarkFrom = 30, kMarkTo = 40, kDazeTurnFrom = 115, kDazeTurnTo = 125;
// The daze's end window closes at 250, below the turn's start at 285, so a clock on the turn's
// timeline can't fall into it.
constexpr double kJumpFrom = 140, kJumpTo = 150, kDazeEndFrom = 170, kDazeEndTo = 250;
constexpr double kStampFrom = 340, kStampTo = 350, kTurnEnd = 420;
constexpr int kTurnFlipFrame = 6;
constexpr float kTurnAnimationSpeed = 13;
constexpr double kBlockerHurtFrom = -10;
constexpr double kSmokeEvery = 0.08;
const char* const kArenaSmoke = "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100";

constexpr auto sound77 = kind_sound<type_id::BlockerBossBody, type_id::NPC>;

// "blockerturn" isn't in this list because the root inserts it itself on each pass, ahead of its
// first use.
void init_blocker_boss_keys(GameFrame& f) {
  for (Key k : {Key::behave, Key::behave2, Key::behave3, Key::attack, Key::attack2, Key::phase, Key::allow_tall_attack,
                Key::add, Key::waithit, Key::bx, Key::by, Key::xaim, Key::phase2}) {
    insert(f, k, 0);
  }
}

void for_blockers(GameFrame& f, void (*fn)(GameFrame&, FrameObject&)) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, N::type) == fortress_box::blocker) fn(f, n);
  });
}

// The two gate props stand 64 px apart, half the width of the invisible wall placed beside this
// call, and are frozen on frame 66.
void close_blocker_arena(GameFrame& f) {
  for (double x : {kWallX, kGateX2}) {
    Sprite& gate = new_sprite(f, type_id::RoomProp, x, kWallY, level_layer::front);
    show_at_frame(gate, "4", 66, false);
    gate.stop_animation();
  }
  spawn_random_call(f, "Front", kGateX2, kSmokeY, property_text({kArenaSmoke}), {type_id::BlockerBossBody, type_id::NPC});
  sound77(f, sound_id::roar, 0.8, kGateX2, 0);
}

// "add" is a step number here, not a clock: 0 waits for the protagonist, 1 walks in, 2 to 4 count
// stamps and 5 hands over to the walk.
void run_blocker_entrance(GameFrame& f) {
  Sprite* b = body(f);
  FrameObject* n = blocker_npc(f);
  if (b == nullptr || n == nullptr) return;
  // Raising "add" to 1 inside this block is what makes the wall, the music, the health bar and the
  // gates one-time events.
  if (get(f, Key::add) == 0 && std::abs(b->exact_x - protagonist(f).exact_x) <= kNoticeReach) {
    shake_view(f, 20, 25);
    set(f, Key::add, 1);
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, kWallX, kWallY, level_layer::collisions);
    wall.set_width(static_cast<float>(kWallWidth));
    wall.set_height(static_cast<float>(kWallHeight));
    value(wall, alt::ObstacleBox::wall_id) = kArenaWall;
    show_boss_health_bar_call(f, 2, 0, {type_id::BlockerBossBody, type_id::NPC});
    sound77(f, sound_id::finale, 0.7, 0, -3);
    sound77(f, sound_id::slide, 0.7, 0, -3);
    sound77(f, sound_id::big_explosion, 0.55, 0, -5);
    change_music_call(f, 2, 1, 1, 0, {type_id::BlockerBossBody, type_id::NPC});
    close_blocker_arena(f);
  }
  // Step 1 expects a blocker that starts left of the middle, because only the crossing of 1280
  // inside this block moves "add" on to 2.
  if (get(f, Key::add) == 1 && n->exact_x < kArenaMiddle) {
    for_blockers(f, [](GameFrame& g, FrameObject& npc) {
      if (npc.exact_x >= kArenaMiddle) return;
      // The speed is three times the remaining distance plus 200 px/s: at x 1000 that is 840 + 200
      // = 1040 px/s. The fixed part is needed because the easing alone would creep towards 1280
      // without arriving.
      double x = npc.exact_x + (kArenaMiddle - npc.exact_x) * dt() * kWalkInEase;
      x += dt() * kWalkInSpeed;
      npc.set_x(x);
      Area07State& area = g.state<Area07State>();
      if (area.entrance_smoke.due(g.total_time, kSmokeEvery)) {
        Sprite* body_now = body(g);
        const double right = body_now->get_box_edge(BoxEdge::right);
        spawn_effect_call(g, "Sprites", right, npc.exact_y - random_int(17),
                          property_text({"Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,100"}), {type_id::NPC});
      }
      // The last step may overshoot, so x is set back to exactly the middle before the stamping
      // starts.
      if (npc.exact_x >= kArenaMiddle) {
        set(g, Key::add, 2);
        npc.set_x(kArenaMiddle);
        bodies_show(g, "Thump");
      }
    });
  }
  Area07State& area = f.state<Area07State>();
  // Each time the stamp animation reaches frame 7 it counts once and is rewound to frame 2, so
  // three stamps take "add" from 2 to 5.
  if (b->animation_is("Thump") && b->get_frame() == kStampFrame && area.entrance_thump.starts_run(f.frame_counter)) {
    add(f, Key::add, 1);
    bodies_set_frame_running(f, kStampRestFrame);
  }
  if (get(f, Key::add) == kStampsDone && b->get_frame() >= kStampRestFrame) {
    set_state(f, Key::behave, Behave::walk);
    set(f, Key::add, 0);
    // 1 is the resting value of `usurper` outside a stagger: the stagger lowers it to 0 and
    // back_to_walk restores it. Only values above 1 make the root start a stagger.
    for_blockers(f, [](GameFrame&, FrameObject& npc) { value(npc, N::usurper) = 1; });
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::idle) = 1;
  }
}

// Called after the walk step, so the step that reaches the limit has already left the walking
// state and makes no sound or shake. The caller must have checked that a body exists.
void blocker_footstep(GameFrame& f) {
  if (!state_is(f, Key::behave3, WalkStop::walking)) return;
  shake_view(f, 5);
  const double x = body(f)->exact_x;
  sound77(f, sound_id::thump, 1.15, x, -1);
  sound77(f, sound_id::clink, 0.75, x, -5);
}

// The speed is 200 px/s, or 200 + 150 = 350 px/s from half health. A direction other than 1 or -1
// leaves the NPC where it is.
void blocker_walk_step(GameFrame& f) {
  const bool fast = state_is(f, Key::phase, BlockerPhase::half_health);
  for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
    if (value(npc, N::type) != fortress_box::blocker) return;
    const double dir = value(npc, N::direction);
    if (dir == 1) {
      double x = npc.exact_x + dt() * kBlockerWalkSpeed + (fast ? dt() * kPhaseWalkBonus : 0);
      // Clamping before set_x keeps the NPC from ever standing past the limit: from 1727 a step of
      // 3.3 px gives 1730.3, which becomes 1728 and stops the walk.
      if (x >= kRightLimit) {
        x = kRightLimit;
        set_state(f, Key::behave3, WalkStop::at_limit);
      }
      npc.set_x(x);
    }
    if (dir == -1) {
      double x = npc.exact_x - dt() * kBlockerWalkSpeed - (fast ? dt() * kPhaseWalkBonus : 0);
      if (x <= kLeftLimit) {
        x = kLeftLimit;
        set_state(f, Key::behave3, WalkStop::at_limit);
      }
      npc.set_x(x);
    }
  });
}

// The walk pauses while the volley clock "behave2" runs and while the NPC is at y 490 or lower on
// the screen.
void run_blocker_walk(GameFrame& f) {
  FrameObject* n = blocker_npc(f);
  Sprite* b = body(f);
  if (n == nullptr || b == nullptr || get(f, Key::behave2) != 0 || n->exact_y >= kWalkFloor) return;  // the clock, not a state
  add(f, Key::add, frame_units());
  if (!b->animation_is("Walk") && state_is(f, Key::behave3, WalkStop::walking)) bodies_show(f, "Walk");
  if (!b->animation_is("Default") && state_is(f, Key::behave3, WalkStop::at_limit)) bodies_show(f, "Default");
  // From half health the clock gains 30 more per second, so whatever waits on "add" during the
  // walk comes sooner.
  if (state_is(f, Key::phase, BlockerPhase::half_health)) add(f, Key::add, dt() * 30);
  // The blocker moves only on frames 3 to 6, which ties the motion to the stride. The test reads
  // whichever animation is showing, so a blocker stopped at a limit tries again when "Default"
  // reaches these frames.
  if (b->get_frame() >= kStepFromFrame && b->get_frame() <= kStepToFrame) {
    // Set before the step so that the step can overrule it: still heading into the limit, the
    // blocker is marked as stopped again; turned round, it stays walking and "Walk" shows on the
    // next pass.
    set_state(f, Key::behave3, WalkStop::walking);
    blocker_walk_step(f);
  }
  if (b->get_frame() == kStepToFrame && f.state<Area07State>().walk_footstep.starts_run(f.frame_counter)) blocker_footstep(f);
}

// A seized blocker comes through here on every pass, which keeps putting "add" back to 0, so the
// stagger's timeline can't advance until the seizure ends.
void start_blocker_stagger(GameFrame& f) {
  // The comparison relies on the numbering of Behave: shots, spin and bomb are 6 to 8 and
  // everything else is below them. A new behaviour's number decides whether it counts as an attack
  // here.
  if (get(f, Key::behave) >= as_number(Behave::shots)) set(f, Key::attack, kAfterStagger);
  change_behave(f, Behave::stagger);
  set(f, Key::attack2, 0);
}

void start_blocker_turn(GameFrame& f) {
  bodies_show(f, "Turn");
  sound77(f, sound_id::swing, 0.75, body(f)->exact_x, 2);
  for_each_instance(f, type_id::BlockerBossBody, [](FrameObject& b) { sprite_of(b).set_animation_speed(kTurnAnimationSpeed); });
}

void back_to_walk(GameFrame& f) {
  change_behave(f, Behave::walk);
  for_blockers(f, [](GameFrame&, FrameObject& npc) { value(npc, N::usurper) = 1; });
}

// Two timelines share "add". The daze runs from 0 to 170, about 150 ticks since two windows each
// skip ten; the turn runs from 285 to 420, about 125 ticks with one skip. Both end in
// back_to_walk.
void run_blocker_stagger(GameFrame& f) {
  FrameObject* n = blocker_npc(f);
  Sprite* b = body(f);
  if (n == nullptr || b == nullptr) return;
  for_blockers(f, [](GameFrame&, FrameObject& npc) {
    if (value(npc, N::usurper) == 1) value(npc, N::usurper) = 0;
  });
  // A "blockerturn" still at 50 or more is how a stagger caused by facing away is told from a
  // seizure. These choices must come before the clock is advanced, as they apply only while "add"
  // is exactly 0.
  if (get(f, Key::add) == 0 && get(f, Key::blockerturn) >= kTurnTicks && value(*n, N::direction) != facing_sign(f)) {
    set(f, Key::add, kTurnStart);
    set(f, Key::blockerturn, 0);
    start_blocker_turn(f);
  }
  // From half health a stagger goes straight to the turn's timeline, so "Confused" isn't shown and
  // the daze is skipped.
  if (get(f, Key::add) == 0 && state_is(f, Key::phase, BlockerPhase::half_health)) {
    set(f, Key::add, kTurnStart);
    start_blocker_turn(f);
  }
  if (get(f, Key::add) == 0) bodies_show(f, "Confused");
  add(f, Key::add, frame_units());
  const double ticks = frame_units();
  // Adding ten carries the clock out of its own window, so the effect appears once: reaching 30
  // makes it 40.
  if (clock_step_due(get(f, Key::add), ticks, kMarkFrom, kMarkTo)) {
    add(f, Key::add, kTenTicks);
    spawn_effect_call(f, "Collisions", b->exact_x, b->exact_y - b->get_height(), property_text({"#Type,3,AnimFrame,26"}),
                      {type_id::NPC});
  }
  const double a = get(f, Key::add);
  // This window isn't skipped over like the others; the memo keeps the turn from restarting on
  // each pass between 115 and 125.
  if (a >= kDazeTurnFrom && a < kDazeTurnTo && f.state<Area07State>().stagger_turn.starts_run(f.frame_counter)) {
    bodies_show(f, "Turn");
    sound77(f, sound_id::swing, 0.75, b->exact_x, 2);
  }
  if (clock_step_due(get(f, Key::add), ticks, kJumpFrom, kJumpTo)) add(f, Key::add, kTenTicks);
  if (get(f, Key::add) >= kDazeEndFrom && get(f, Key::add) < kDazeEndTo) back_to_walk(f);
  if (clock_step_due(get(f, Key::add), ticks, kStampFrom, kStampTo)) {
    add(f, Key::add, kTenTicks);
    bodies_show(f, "Thump");
  }
  if (get(f, Key::add) >= kTurnEnd) back_to_walk(f);
  // The direction is reversed at the middle of the turn, on either timeline. Switching to
  // "Default" at once matters: another pass on frame 6 of "Turn" would reverse it again.
  if (b->animation_is("Turn") && b->get_frame() == kTurnFlipFrame) {
    for_blockers(f, [](GameFrame&, FrameObject& npc) { value(npc, N::direction) = -value(npc, N::direction); });
    bodies_show(f, "Default");
  }
  // Only "Confused" can change to "Hurt", so the hurt animation isn't restarted while `vulnerable`
  // stays at -10 or below.
  if (b->animation_is("Confused") && value(*n, N::vulnerable) <= kBlockerHurtFrom) bodies_show(f, "Hurt");
}

// Stagger triggers count until the defeat begins.
bool may_stagger(GameFrame& f) { return !state_is(f, Key::behave, Behave::defeat); }

// The clocks advance before the group runs, so a lobbed bomb whose `variable` is 179 reaches 180
// and bursts in that same pass. The group isn't called without a bomb of its kind. The second
// clock differs by kind because the lobbed bomb keeps its flight stage in `variable2`.
void run_bomb_kind(GameFrame& f, double kind, alt::ValueSlot second_clock, void (*group)(GameFrame&), bool angle_to_dir) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::Effects), [kind](FrameObject& e) { return value(e, alt::Effects::type) == kind; }) == 0) {
    return;
  }
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    value(e, alt::Effects::variable) += frame_units();
    value(e, second_clock) += frame_units();
    if (angle_to_dir) sprite_of(e).set_angle(static_cast<float>(value(e, alt::Effects::movedir)));
  });
  group(f);
}

void entrance_step(GameFrame& f) {
  for_blockers(f, [](GameFrame&, FrameObject& npc) { value(npc, N::usurperlive) = 1; });
  run_blocker_entrance(f);
}

// Writing "attack" on every pass means the walk resumes with 20 there, whatever the behaviours did
// to it earlier in the pass.
void stagger_step(GameFrame& f) {
  set(f, Key::attack, kAfterStagger);
  run_blocker_stagger(f);
}

void defeat_step(GameFrame& f) {
  add(f, Key::add, frame_units());
  for_each_instance(f, type_id::BlockerBossBody, [](FrameObject& body_now) {
    sprite_of(body_now).set_collision_type(collision_type::box);
  });
  run_blocker_defeat(f);
}

using BlockerStep = void (*)(GameFrame&);
// Shots, spin and bomb have no row: the root runs them through run_blocker_behaviours and never
// asks this table for them.
constexpr StateStep<Behave, BlockerStep> kBlockerSteps[] = {
    {Behave::entrance, entrance_step},
    {Behave::walk, run_blocker_walk},
    {Behave::stagger, stagger_step},
    {Behave::defeat, defeat_step},
};

// The step of `s` while the blocker is in it. Each state's step has its own point in the pass
// (the entrance before the thump's shake, the walk after it, the stagger after the behaviours and
// the bombs, the defeat after its start), so a state the pass moves on to runs its step at its
// own point of the same pass.
void run_step_if_in(GameFrame& f, Behave s) {
  if (state_is(f, Key::behave, s)) run_state_step(kBlockerSteps, s, f);
}

}  // namespace

// Removing "behave" makes the root set up its keys again on its next pass. The memos live in the
// area state, not among the scene variables, so they are cleared separately, even when the scene
// has no variables.
void reset_blocker_boss_fight(GameFrame& f) {
  if (Hashtable* s = f.scene_variables()) {
    for (int k = 0; k < static_cast<int>(Key::count); ++k) s->remove(key_entry(static_cast<Key>(k)).name.view());
  }
  Area07State& area = f.state<Area07State>();
  for (PassMemo* memo : {&area.thump_shake, &area.entrance_thump, &area.walk_footstep, &area.stagger_turn, &area.shot_mark,
                         &area.shot_release, &area.spin_start, &area.throw_start, &area.throw_aim, &area.bomb_landed}) {
    *memo = PassMemo{};
  }
  area.entrance_smoke = EverySecondsMemo{0};
  area.spin_sound = EverySecondsMemo{0};
}

// A missing NPC skips only the parts that need one. The bombs, the shield, the defeat and the
// health bar still run, so bombs in the air finish and a defeat can go on after its NPC is gone.
void run_blocker_boss_group(GameFrame& f) {
  Area07State& area = f.state<Area07State>();
  if (!has(f, Key::behave)) init_blocker_boss_keys(f);
  FrameObject* n = blocker_npc(f);
  if (n != nullptr) run_step_if_in(f, Behave::entrance);
  Sprite* b = body(f);
  if (b != nullptr && b->animation_is("Thump") && b->get_frame() == kThumpShakeFrame &&
      area.thump_shake.starts_run(f.frame_counter)) {
    shake_view(f, 8);
    sound77(f, sound_id::crash, 0.7, b->exact_x, 0);
  }
  if (n != nullptr) run_step_if_in(f, Behave::walk);
  if (may_stagger(f) && count_where(f, type_id::NPC, SelectionStart::select_all,
                                    [](FrameObject& npc) { return value(npc, N::usurper) > 1; }) > 0) {
    start_blocker_stagger(f);
  }
  insert(f, Key::blockerturn, 0);
  if (n != nullptr && b != nullptr) {
    // The clock restarts as soon as the blocker faces the protagonist, so only an unbroken 50
    // ticks of facing away count. It isn't cleared when the stagger starts, because
    // run_blocker_stagger reads it later in this pass to choose the turn.
    if (value(*n, N::direction) == facing_sign(f)) {
      set(f, Key::blockerturn, 0);
    } else if (!state_is(f, Key::behave, Behave::stagger) && may_stagger(f)) {
      add(f, Key::blockerturn, frame_units());
      if (get(f, Key::blockerturn) >= kTurnTicks) start_blocker_stagger(f);
    }
  }
  if (n != nullptr) with_blocker_npcs(f, run_blocker_behaviours);
  run_bomb_kind(f, kRocketKind, alt::Effects::variable2, run_rocket_handbomb, true);
  run_bomb_kind(f, kLobbedKind, alt::Effects::variable3, run_lobbed_handbomb, false);
  if (n != nullptr) run_step_if_in(f, Behave::stagger);
  if (n != nullptr) {
    with_blocker_npcs(f, snap_blocker_to_ground);
    with_blocker_npcs(f, clamp_blocker_and_set_weakness);
    with_blocker_npcs(f, place_blocker_body);
  }
  place_blocker_shield(f);
  if (n != nullptr) {
    with_blocker_npcs(f, check_blocker_trap_hit);
  }
  // During a stagger this check waits, so a blocker brought to half health while dazed finishes
  // the daze before its phase changes. Nothing here sets the phase back.
  if (count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& npc) { return value(npc, N::health) <= value(npc, N::maxhealth) / 2; }) > 0 &&
      !state_is(f, Key::behave, Behave::stagger)) {
    set_state(f, Key::phase, BlockerPhase::half_health);
  }
  // Health stays at 0 or below afterwards, so without the behaviour test the defeat would start
  // over on each pass.
  if (n != nullptr && value(*n, N::health) <= 0 && global_number(f, global_value::hit_stop_timer) <= 0 &&
      !state_is(f, Key::behave, Behave::defeat)) {
    with_blocker_npcs(f, start_blocker_defeat);
  }
  // Placed after the start above, so the defeat's first step runs in the pass that begins it.
  run_step_if_in(f, Behave::defeat);
  if (!state_is(f, Key::behave, Behave::defeat)) push_protagonist_from_blocker(f);
  update_blocker_health_bar(f);
}
