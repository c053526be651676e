// The section boss of the first fortress: a large brawler whose visible character (N_Black2)
// follows a hidden logic box (an NPC of `type` 5002). This file holds the fight's root group: the
// short intro, the start of the fight, the behaviour timers that alternate a chase with one of
// three special attacks, the grabs at two thirds and one third of its health, the dispatch of the
// behaviour mode, the character on its box, the camera's slide point and the health bar; and, at
// its end, the defeat and the death group; and the boss's two ways of moving: the leap along a
// curve from one point of the arena to another (the leap-and-throw, the end of a grab and the
// debug key start it), and the chase on foot that ends in a punch once the protagonist is near.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace black {

namespace N = alt::NPC;

// Runs the boss fight from state kept in two places: scene variables named by this table hold the
// mode, clocks and leap, while the hidden box holds health, position, direction and speed. In a
// pass of run_section7_boss_group the timers choose a mode, update_modes lets that mode move the
// box, and only then do the character, the camera and the health bar copy from it, so they show
// the same pass. The defeat check comes last. Once it has left the death key,
// run_section7_boss_death_group moves the character itself, because a box without health no longer
// holds it.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::start, "black_start"},
    {Key::stage, "black_stage"},
    {Key::behave, "black_behave"},
    {Key::behave2, "black_behave2"},
    {Key::behave3, "black_behave3"},
    {Key::dontbehave, "black_dontbehave"},
    {Key::mode, "black_mode"},
    {Key::count, "black_count"},
    {Key::runthing, "black_runthing"},
    {Key::grabs, "black_grabs"},
    {Key::go, "black_go"},
    {Key::gos, "black_gos"},
    {Key::lerp, "black_lerp"},
    {Key::wasx, "black_wasx"},
    {Key::wasy, "black_wasy"},
    {Key::gox, "black_gox"},
    {Key::goy, "black_goy"},
    {Key::cocky, "black_cocky"},
    {Key::enemies, "black_enemies"},
    {Key::death, "black_death"},
    {Key::bezierx, "bezierx"},
    {Key::beziery, "beziery"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

// Narrows the NPC selection to the boss's boxes while fn runs, and skips fn when there are none.
// Functions such as chase_step and place_on_curve count on being called this way, as they loop
// over whatever is selected.
int with_boss_npcs(GameFrame& f, void (*fn)(GameFrame&)) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const int count =
      keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::type) == fortress_box::section_boss; });
  if (count > 0) fn(f);
  return count;
}

// Tests the type again, so other NPCs are left alone even if the caller's selection is wider than
// the boss's boxes.
void each_selected_boss(GameFrame& f, void (*fn)(GameFrame&, FrameObject&)) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::type) == fortress_box::section_boss) fn(f, n);
  });
}

double body_x(GameFrame& f) {
  FrameObject* b = first_present(f, type_id::N_Black2);
  return b == nullptr ? 0 : b->exact_x;
}

// Restarts the animation on each call, so it belongs at a change of state and not in code that
// repeats on every pass.
void bodies_show(GameFrame& f, const char* animation) {
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { show_from_start(sprite_of(b), animation); });
}

}  // namespace black

namespace {

using namespace black;
namespace N = alt::NPC;

constexpr double kCurveTopY = 400, kLandSpeed = 400;
constexpr double kAfterimageEvery = 0.05, kRunDustEvery = 0.07, kRunStepsEvery = 0.2;
constexpr double kRunDecelerate = 2000, kRunSpeed = 620, kPunchReach = 128, kStopReach = 96;
constexpr float kRunAnimationSpeed = 15;
constexpr int kLandRunOnFrame = 4;

FrameObject* first_npc(GameFrame& f) { return first_present(f, type_id::NPC); }

void purple_puff(GameFrame& f) {
  const int speed = 50 + random_int(150);
  // The spread runs from -45 towards -135, evenly around -90, and the place varies by about 8 px
  // to either side of the NPC.
  const int direction = -45 - random_int(90);
  const int dy = random_int(7);
  const int dx = random_int(17);
  FrameObject* n = first_npc(f);
  if (n == nullptr) return;
  spawn_effect_call(f, "Sprites", n->exact_x - 8 + dx, n->exact_y - dy,
                    property_text({"Animation,Purple Puff,Back,#AnimDestroy,1,#MoveDir,", number_to_string(direction),
                                   ",#MoveSpeed,", number_to_string(speed)}));
}

void leap_puffs(GameFrame& f) {
  for (int i = 0; i < 5; ++i) purple_puff(f);
}

void land_boss(GameFrame& f, FrameObject& n) {
  // The speed is taken from the leap's direction before that direction is turned to the
  // protagonist. A leap to the right lands with speed 400 even if he is now on the left, so the
  // boss slides on while facing him. Swapping these lines would send the slide towards him.
  value(n, N::speed) = value(n, N::direction) * kLandSpeed;
  value(n, N::enabled) = 1;
  value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
  value(n, N::x) = get(f, Key::gox);
  value(n, N::y) = get(f, Key::goy);
  // Puts back what the leap took away: usurper was set to 0 when it began, and enabled, restored
  // above, at each point of the curve.
  value(n, N::usurper) = 1;
  bodies_show(f, "Land");
}

void leap_land(GameFrame& f) {
  with_boss_npcs(f, [](GameFrame& g) { each_selected_boss(g, land_boss); });
  leap_puffs(f);
}

void place_on_curve(GameFrame& f) {
  const double wasx = get(f, Key::wasx), gox = get(f, Key::gox);
  // The middle control point lies halfway between start and goal at y 400. It pulls the curve
  // without being on it: from (1200, 600) to (1600, 600), a lerp of 0.5 gives (1400, 500). The
  // result is read back from the bezierx and beziery keys, so it has to be used before another
  // curve is computed.
  compute_bezier_point_call(f, get(f, Key::lerp), wasx, get(f, Key::wasy), static_cast<float>(gox + wasx) * 0.5, kCurveTopY,
                            gox, get(f, Key::goy), {type_id::NPC});
  each_selected_boss(f, [](GameFrame& g, FrameObject& n) {
    value(n, N::enabled) = 0;
    value(n, N::x) = get(g, Key::bezierx);
    value(n, N::y) = get(g, Key::beziery);
  });
}

void afterimage(GameFrame& f) {
  FrameObject* n = first_npc(f);
  if (n == nullptr) return;
  const int dy = random_int(12);
  const int dx = random_int(33);
  spawn_effect_call(f, "Sprites", n->exact_x - 16 + dx, n->exact_y - dy,
                    property_text({"Animation,Default2,AnimFrame,97,Back,#SubOpacity,200,Width*,",
                                   number_to_string(value(*n, N::direction))}));
}

void run_moving(GameFrame& f) {
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    // A character already running is left alone. Without this test the animation would go back to
    // its first frame on every pass of the chase.
    if (s.animation_is("Leap Run")) return;
    show_from_start(s, "Leap Run");
    s.set_animation_speed(kRunAnimationSpeed);
  });
  Area07State& area = f.state<Area07State>();
  bool grounded = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { grounded = grounded || value(n, N::air) == air_state::grounded; });
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  // The dust clock is asked only when a selected box is on the ground, whereas the step sounds
  // below have no such condition.
  if (grounded && n != nullptr && area.run_dust.due(f.total_time, kRunDustEvery)) {
    const int speed = 50 + random_int(150);
    const int dy = random_int(12);
    const int dx = random_int(33);
    spawn_effect_call(f, "Sprites", n->exact_x - 16 + dx, n->exact_y - dy,
                      property_text({"Animation,Purple Puff,Back,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,", number_to_string(speed)}),
                      {type_id::NPC});
  }
  if (area.run_steps.due(f.total_time, kRunStepsEvery)) {
    play_channel_sound_call(f, sound_id::slide, 2, body_x(f), -5, sound_channel::from_number(58), {type_id::NPC});
    play_sound_call(f, sound_id::thump, 1.4, body_x(f), -5, {type_id::NPC});
  }
}

void run_stop(GameFrame& f) {
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    // Limited to a character in "Leap Run", so a boss standing still does not begin to land. It
    // enters "Land" at frame 4, and update_modes returns it to "Default" when that animation ends.
    if (sprite_of(b).animation_is("Leap Run")) show_at_frame(sprite_of(b), "Land", kLandRunOnFrame, true);
  });
}


// The go key tells how far a leap has come: 1 is asked for, 2 is under way, 0 is none. Whoever
// starts a leap leaves 1 with the start and goal points, and the opening block below then runs
// once.
void leap_step(GameFrame& f) {
  if (get(f, Key::go) == 1) {
    // Faces from start to goal: 1200 to 1600 gives 1. A leap straight up gives 0, which
    // body_facing_and_hurt later turns into 1.
    const double direction = sign(get(f, Key::gox) - get(f, Key::wasx));
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) { value(n, N::direction) = direction; });
    set(f, Key::go, 2);
    bodies_show(f, "Leap");
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, N::usurper) = 0; });
    play_sound_call(f, sound_id::finale, 1.5, body_x(f), 0);
    play_sound_call(f, sound_id::gong, 0.5, body_x(f), 4);
    leap_puffs(f);
  }
  // A step can pass the end, for example from 0.99 to 1.007. Cutting it back to 1 places the box
  // exactly on the goal and lets the equality test below recognise the landing.
  if (get(f, Key::lerp) >= 1) set(f, Key::lerp, 1);
  with_boss_npcs(f, place_on_curve);
  if (get(f, Key::lerp) == 1) {
    set(f, Key::lerp, 0);
    set(f, Key::go, 0);
    play_sound_call(f, sound_id::heavy_stomp, 2, body_x(f), -2);
    leap_land(f);
  }
  if (f.state<Area07State>().leap_afterimage.due(f.total_time, kAfterimageEvery)) afterimage(f);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    // The leap changes the stored x and y, and the object is then moved to them, rounded as in
    // body_follow, so box and character stand on the same pixel.
    n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  });
}

// Needs the selection made by with_boss_npcs. Each pass first assumes that the box moves, then the
// two distances may take that back, and what is left decides between running and stopping.
void chase_step(GameFrame& f) {
  const double mx = protagonist(f).exact_x;
  each_selected_boss(f, [](GameFrame& g, FrameObject& n) {
    value(n, N::direction) = sign(protagonist(g).exact_x - n.exact_x);
    value(n, N::decelerate) = kRunDecelerate;
    value(n, N::maxspeed) = kRunSpeed;
  });
  // Reaching the protagonist: within the punch's reach the chase ends in a punch, within the
  // stopping reach the boss only stops.
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { value(n, N::moving) = 1; });
  // With runthing at 1 the run ends early, in a punch: with him at x 1000 a boss at 1128 punches
  // and one at 1129 runs on. Without it the boss comes as near as 96 px.
  if (get(f, Key::runthing) == 1) {
    bool near = false;
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { near = near || std::abs(n.exact_x - mx) <= kPunchReach; });
    if (near) {
      for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
        if (std::abs(n.exact_x - mx) <= kPunchReach) value(n, N::moving) = 0;
      });
      // The mode changes during this pass, and update_modes calls mode_dispatch after the chase,
      // so the attack code already sees the punch with its count at 0.
      set_state(f, Key::mode, Mode::punch);
      set(f, Key::count, 0);
    }
  }
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::moving) == 1 && std::abs(n.exact_x - mx) <= kStopReach) value(n, N::moving) = 0;
  });
  bool moving = false, stopped = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::moving) == 1) {
      // Direction times top speed: -1 and 620 give -620. The speed of a box that has stopped is
      // not written here.
      value(n, N::speed) = value(n, N::direction) * value(n, N::maxspeed);
      moving = true;
    }
  });
  if (moving) run_moving(f);
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { stopped = stopped || value(n, N::moving) == 0; });
  if (stopped) run_stop(f);
}

}  // namespace

namespace {

using namespace black;
namespace N = alt::NPC;

constexpr double kIntroTicks = 40;
constexpr double kGrabCheckTicks = 100, kSpecialTicks = 120;
constexpr double kTwoThirds = 0.66, kOneThird = 0.33;
constexpr double kSlideRise = 80, kSlideLeft = 1168, kSlideRight = 1392, kSlideTop = 360, kSlideBottom = 664;
constexpr double kSlideReach = 540;
constexpr int kHurtShake = 3;
// What the enemies the goop drops bring into the fight leave when they die.
constexpr double kDroppedEnemyDrop = 45;

// Any one of three things rules the grabs out: challenge level 2, a challenge flag other than 0,
// or the boss rush. The special attacks do not ask this.
bool grabs_allowed(GameFrame& f) {
  return global_number(f, global_value::challenge_level) != 2 && global_number(f, global_value::challenge_flag) == 0 &&
         !story_has(f, HT_SLOT(), story_flag::bossrush);
}

void opening_grab(GameFrame& f) {
  if (!grabs_allowed(f)) return;
  set_state(f, Key::mode, Mode::grab);
  set(f, Key::count, 0);
}

// Whether a boss box's health has fallen to the next grab's share.
bool grab_health_due(GameFrame& f) {
  // The share is taken of the box's own maximum: with 1000 the first grab is due at 660 or less
  // and the second at 330 or less. The grabs key picks which limit applies, so a single heavy blow
  // below both still leaves the second grab for a later turn, and after two neither applies.
  const auto below = [&](double share) {
    return count_where(f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) {
             return value(n, N::type) == fortress_box::section_boss && value(n, N::health) <= value(n, N::maxhealth) * share;
           }) > 0;
  };
  return (get(f, Key::grabs) == 0 && below(kTwoThirds)) || (get(f, Key::grabs) == 1 && below(kOneThird));
}

void pick_special_mode(GameFrame& f) {
  static constexpr Mode kSpecials[] = {Mode::leap_throw, Mode::anger, Mode::shoot};
  const double pick = get(f, Key::behave3);
  for (int i = 0; i < 3; ++i) {
    // The drawn number is the index: 0 leaps and throws, 1 is anger, 2 shoots. A number outside
    // that range would leave the mode as it was.
    if (pick != i) continue;
    set_state(f, Key::mode, kSpecials[i]);
    set(f, Key::count, 0);
  }
}

// Acts only between modes, when the turn is counting and the mode is free. If the clock stands at
// 110, a grab that is due is taken, and otherwise the boss chases again; from 120 on a special
// attack follows. A grab changes both turn and mode, so the second test fails in the same pass.
void choose_behaviour(GameFrame& f) {
  const bool grab_due =
      state_is(f, Key::behave, BehaviourTurn::counting) && state_is(f, Key::mode, Mode::free) &&
      get(f, Key::behave2) >= kGrabCheckTicks && grab_health_due(f);
  if (grabs_allowed(f) && grab_due) {
    add(f, Key::grabs, 1);
    set_state(f, Key::mode, Mode::grab);
    set(f, Key::count, 0);
    set_state(f, Key::behave, BehaviourTurn::acting);
    set(f, Key::behave2, 0);  // the turn clock, not a state
  }
  if (state_is(f, Key::behave, BehaviourTurn::counting) && state_is(f, Key::mode, Mode::free) &&
      get(f, Key::behave2) >= kSpecialTicks) {
    set_state(f, Key::behave, BehaviourTurn::acting);
    set(f, Key::behave2, 0);  // the turn clock, not a state
    set(f, Key::behave3, random_int(3));
    pick_special_mode(f);
  }
}

// Alternates two turns. While counting, a free boss is sent into a chase and the clock grows; once
// choose_behaviour starts an attack the turn is acting, and it returns to counting when the mode
// is free again. While the cocky key exists, no chase starts, the clock stands still and the turn
// does not come back to counting.
void behaviour_timers(GameFrame& f) {
  const bool cocky = has(f, Key::cocky);
  if (state_is(f, Key::stage, FightStage::fighting)) {
    // Must come before the chase is started below: that step takes the free mode at once, and
    // choose_behaviour would then never find it free during a counting turn.
    choose_behaviour(f);
  }
  if (!cocky && state_is(f, Key::behave, BehaviourTurn::counting) && state_is(f, Key::mode, Mode::free) &&
      get(f, Key::dontbehave) <= 0) {
    set_state(f, Key::mode, Mode::chase);
    set(f, Key::runthing, 1);
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, N::usurper) = 1; });
  }
  // Counts down by a whole step and may end a little below 0, which is why the tests on it use 0
  // or less.
  if (get(f, Key::dontbehave) > 0) add(f, Key::dontbehave, -frame_units());
  if (!cocky && state_is(f, Key::behave, BehaviourTurn::acting) && get(f, Key::dontbehave) <= 0 &&
      state_is(f, Key::mode, Mode::free)) {
    // The chase test has already been passed in this pass, so the chase itself starts on the next
    // one, although the clock below may begin to count now.
    set_state(f, Key::behave, BehaviourTurn::counting);
  }
  if (!cocky && state_is(f, Key::behave, BehaviourTurn::counting) && get(f, Key::dontbehave) <= 0) {
    add(f, Key::behave2, frame_units());
  }
}

void mode_dispatch(GameFrame& f) {
  run_attack_mode(f);
  // The mode is read after run_attack_mode, so a grab begun there would be handled in the same
  // pass.
  if (state_is(f, Key::mode, Mode::grab)) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) { value(e, alt::Effects::damager) = 0; });
    run_grab_mode(f);
  }
  run_special_mode(f);
  // The cocky and enemies keys are switch and clock in one: being present turns their step on, and
  // the value is advanced just before that step reads it.
  if (has(f, Key::cocky)) {
    add(f, Key::cocky, frame_units());
    taunt_walk(f);
  }
  if (has(f, Key::enemies)) {
    add(f, Key::enemies, frame_units());
    enemy_drops(f);
  }
}

void update_modes(GameFrame& f) {
  if (get(f, Key::go) > 0) {
    // A leap rate of 0 would leave the boss hanging at its start for good: it leaps at the
    // default rate of one leap a second instead.
    const double rate = get(f, Key::gos) == 0 ? 1 : get(f, Key::gos);
    // The leap lasts 1 / rate seconds: at a rate of 2, lerp goes from 0 to 1 in half a second.
    add(f, Key::lerp, rate * dt());
    leap_step(f);
  }
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    // The chase goes before the dispatch, so a mode it sets is acted on without losing a pass.
    if (state_is(f, Key::mode, Mode::chase)) with_boss_npcs(f, chase_step);
    with_boss_npcs(f, mode_dispatch);
    // Read after the dispatch, which may have moved the count. At count 1 of a grab the dropped
    // enemies lose their health, so they are out of the way of it.
    const bool grab_lunge = state_is(f, Key::mode, Mode::grab) && get(f, Key::count) == 1;
    const auto dropped = [](FrameObject& n) { return value(n, N::type) == npc_kind::first_area_enemy; };
    SelectionGuard enemies(f, type_id::NPC, SelectionStart::select_all);
    if (keep_selected(f.instances(type_id::NPC), dropped) > 0) {
      for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
        if (grab_lunge) value(n, N::health) = 0;
        value(n, N::drop) = kDroppedEnemyDrop;
      });
      drop_enemy_limits(f);
    }
  }
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    // Ends "Land" for both of its uses, the landing of a leap and the stop after a run.
    if (s.animation_is("Land") && s.get_frame() == s.get_frame_count()) show_from_start(s, "Default");
  });
}

void body_facing_and_hurt(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  for_each_selected(npcs, [](FrameObject& n) {
    // A direction of 0, left when boss and protagonist share an x, would give the character a
    // width of 0 below and make it vanish.
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  });
  int k = 0;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    FrameObject* owner = partner(f, type_id::NPC, k++);
    Sprite& s = sprite_of(b);
    // Draws at twice the image's width, mirrored by the sign: an image 100 wide with direction -1
    // gives -200. make_defeat_actor later reads the facing back from this sign.
    s.set_width(static_cast<float>(2 * s.image_width() * value(*owner, N::direction)));
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (!npc_hurt(n)) return;
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
      // The shake starts from the place body_follow has just set, so it does not add up from pass
      // to pass. The red is likewise undone on the next pass, before this runs.
      jitter_body(b, b.exact_x, b.exact_y, kHurtShake);
      Sprite& s = sprite_of(b);
      s.color = Color{kOpaque, 0, 0, s.color.a};
    });
  });
}

void body_follow(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const int count = keep_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    // A box without health lets go of the character. If it did not, this would pull the body back
    // up while the death group makes it fall.
    return value(n, N::health) > 0 && value(n, N::type) == fortress_box::section_boss;
  });
  if (count == 0) return;
  int k = 0;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    FrameObject* owner = partner(f, type_id::NPC, k++);
    b.set_position(round_half_up(value(*owner, N::x)), round_half_up(value(*owner, N::y)));
  });
  body_facing_and_hurt(f);
}

void camera_slide(GameFrame& f) {
  FrameObject* b = first_present(f, type_id::N_Black2);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  FrameObject& m = protagonist(f);
  const double bx = b == nullptr ? 0 : b->exact_x, by = b == nullptr ? 0 : b->exact_y;
  double& slidex = value(scroll, alt::Scroll::slidex);
  double& slidey = value(scroll, alt::Scroll::slidey);
  // The target is the middle between boss and protagonist, both taken 80 px higher for y: heights
  // 600 and 500 give (520 + 420) / 2 = 470.
  slidex = static_cast<double>(static_cast<float>(bx + m.exact_x)) * 0.5;
  slidey = static_cast<double>(static_cast<float>(m.exact_y - kSlideRise + by - kSlideRise)) * 0.5;
  slidex = std::clamp(slidex, kSlideLeft, kSlideRight);
  // Comes after the limits so that it can overrule them. With him at x 600 and the view at 1168,
  // 568 px apart, the target becomes 600 + 540 = 1140, below the usual least value of 1168, and
  // the view moves towards him.
  if (std::abs(scroll.exact_x - m.exact_x) >= kSlideReach) slidex = m.exact_x - sign(m.exact_x - scroll.exact_x) * kSlideReach;
  slidey = std::clamp(slidey, kSlideTop, kSlideBottom);
}

void health_bar_values(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::type) == fortress_box::section_boss; }) == 0) {
    return;
  }
  int k = 0;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    const double kind = value(p, alt::HudPiece::kind);
    // Kinds 7 to 10 are the ones written as a boss bar here. The counter moves on only for these,
    // so other pieces do not disturb the pairing with the boxes.
    if (kind < 7 || kind > 10) return;
    FrameObject* owner = partner(f, type_id::NPC, k++);
    value(p, alt::HudPiece::BossBar::health) = value(*owner, N::health);
    value(p, alt::HudPiece::BossBar::max_health) = value(*owner, N::maxhealth);
  });
}

}  // namespace

void run_section7_boss_group(GameFrame& f) {
  if (get(f, Key::start) < kIntroTicks) add(f, Key::start, frame_units());
  if (get(f, Key::start) >= kIntroTicks && state_is(f, Key::stage, FightStage::intro)) {
    // The key's presence is what switches behaviour_timers on. It starts as acting, so no chase
    // can begin before the mode has been free once and the turn has gone over to counting.
    insert(f, Key::behave, as_number(BehaviourTurn::acting));
    set_state(f, Key::stage, FightStage::fighting);
    opening_grab(f);
  }
  if (has(f, Key::behave)) behaviour_timers(f);
  update_modes(f);
  // The colour goes back to plain before body_follow, which paints it red again if the box is
  // hurt. In the other order the red would never be seen.
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    s.color = Color{kOpaque, kOpaque, kOpaque, s.color.a};
  });
  body_follow(f);
  camera_slide(f);
  health_bar_values(f);
  // Last, so the health lost during this pass counts, and so the drop value that update_modes gave
  // the enemies can still be taken back.
  defeat_check(f);
}

// --- the defeat ---
//
// The end of the section boss fight: once its box's health has run out the action freezes, the
// screen flashes, the music stops and the scene keys are cleared (outside the boss rush); the
// death group then drops the body to the floor, where the landing shakes the screen, turns the
// protagonist to it, starts cutscene 2 and refills his health, and an actor takes the body's place
// in its "Defeat" animation.

namespace {

using namespace black;
namespace N = alt::NPC;

constexpr double kDefeatStop = 40, kFallSpeed = 800, kLandingShake = 15;
constexpr int kSlamdunkFallFrame = 7;
constexpr double kDefeatActorId = 5;
const char* const kDefeatFlash = "AnimFrame,23,Width,1280,Height,720,Opacity,35,#Opacity,35,#Death,0.1,Filter,255";

bool dead_boss(const FrameObject& n) { return value(n, N::type) == fortress_box::section_boss && value(n, N::health) <= 0; }

void kill_dropped_enemies(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) != npc_kind::first_area_enemy) return;
    value(n, N::health) = 0;
    value(n, N::drop) = 0;
  });
}

void enter_death(GameFrame& f) {
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) {
    // The clearing must come before the death key is inserted, or it would wipe that key too and
    // the defeat would be found again on the next pass.
    if (Hashtable* s = f.scene_variables()) s->clear();
  }
  insert(f, Key::death, 0);
  for (int32_t kind : {effect_kind::falling_bomb, effect_kind::hatching_spawner, effect_kind::hover_bomb}) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, alt::Effects::type) == kind) e.destroy();
    });
  }
  // After the three kinds above, which go whatever their damager value, this removes the remaining
  // effects that could still hurt.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::damager) > 0) e.destroy();
  });
}

void defeat(GameFrame& f) {
  global_number(f, global_value::hit_stop_timer) = kDefeatStop;
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0, {type_id::NPC});
  change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  const float half_w = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  const float half_h = static_cast<float>(global_number(f, global_value::view_height)) * 0.5f;
  // The flash is placed by its corner, half a view left of and above the view's centre: a view of
  // 1280 by 720 centred on (640, 360) gives (0, 0).
  spawn_effect_call(f, "Collisions", scroll.exact_x - half_w, scroll.exact_y - half_h, property_text({kDefeatFlash}), {type_id::NPC});
  enter_death(f);
}

void make_defeat_actor(GameFrame& f) {
  FrameObject* b = first_present(f, type_id::N_Black2);
  if (b == nullptr) return;
  Sprite& actor = new_sprite(f, type_id::Demo, trunc_i32(b->exact_x), trunc_i32(b->exact_y), level_layer::collisions);
  value(actor, alt::Demo::uid) = b->get_identity_value();
  // Actor 5 is the one run_sandpit_aftermath waits for before it answers "scrollar" and "dizz".
  value(actor, alt::Demo::id) = kDefeatActorId;
  text(actor, alt::Demo::animation) = "Defeat";
  value(actor, alt::Demo::direction) = sprite_of(*b).get_width() < 0 ? -1 : 1;
  value(actor, alt::Demo::staygrounded) = 1;
  value(actor, alt::Demo::nextanim) = 0;
  value(actor, alt::Demo::animstart) = 1;
  value(actor, alt::Demo::animend) = 2;
}

void death_landing(GameFrame& f, FrameObject& body) {
  // Takes back the last step of the fall, the one that brought the body into the floor.
  body.set_y(body.exact_y - dt() * kFallSpeed);
  set(f, Key::death, 1);
  shake_view(f, kLandingShake);
  play_sound_call(f, sound_id::thump, 0.9, body.exact_x, 2);
  zero_player_state(f);
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  // His walk leads to the place where he already stands, so he stays there. It is ordered after
  // zero_player_state, so that the reset comes first and the order remains.
  value(m, alt::Mother::move3) = m.exact_x;
  value(m, alt::Mother::direction) = sign(body.exact_x - m.exact_x);
  start_cutscene_call_flag(f, 2, 0);
  if (FrameObject* tavik = first_present(f, type_id::Tavik)) body.move_in_front(*tavik);
  // There is no refill at challenge level 1 or in the boss rush.
  if (global_number(f, global_value::challenge_level) != 1 && !story_has(f, HT_SLOT(), story_flag::bossrush)) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = kFullHealth;
  }
  if (body.exact_y > kArenaFloorLine) body.set_y(kArenaFloorLine);
}

void death_fall(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::spark_cross && sprite_of(e).get_frame() == 1) e.destroy();
  });
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    if (overlaps_wall(f, b)) {
      death_landing(f, b);
    } else if (b.exact_y >= kArenaFloorLine) {
      // No floor under the body: it stops at the arena's floor line instead of falling for ever.
      log_write_cstring("run_section7_boss_death_group: no floor under the boss's body; it lands at the floor line\n");
      // Put one step below the line because death_landing takes one step back, which leaves the
      // body on the line itself.
      b.set_y(kArenaFloorLine + dt() * kFallSpeed);
      death_landing(f, b);
    }
  });
  // Tested after the loop, so the actor appears in the very pass of the landing. It is made once,
  // since the death group no longer gets this far when the key is 1.
  if (get(f, Key::death) == 1) make_defeat_actor(f);
}

}  // namespace

namespace black {

// The defeat comes once: in the boss rush the scene keys stay and this group keeps running beside
// the death group, and a defeat on every pass would freeze the game and flash for good.
void defeat_check(GameFrame& f) {
  bool dead = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { dead = dead || dead_boss(n); });
  if (dead && !has(f, Key::death)) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    keep_selected(f.instances(type_id::NPC), dead_boss);
    defeat(f);
  }
  // Follows the defeat in the same pass and repeats while the key exists. It sets drop to 0 over
  // the 45 that update_modes writes, so enemies that die with the boss leave nothing.
  if (has(f, Key::death)) kill_dropped_enemies(f);
}

}  // namespace black

void run_section7_boss_death_group(GameFrame& f) {
  kill_dropped_enemies(f);
  // A value of 0 means the body is still falling, and 1 that it has landed. The enemies above are
  // dealt with in both cases.
  if (get(f, Key::death) != 0) return;
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    // The body is moved before death_fall looks for a wall, and death_landing relies on that when
    // it takes one step back. At 60 passes a second a step is about 13 px.
    b.set_y(b.exact_y + dt() * kFallSpeed);
    show_at_frame(sprite_of(b), "Slamdunk", kSlamdunkFallFrame, false);
  });
  death_fall(f);
}
