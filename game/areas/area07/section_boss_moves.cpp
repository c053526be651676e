// The section boss's two ways of moving: the leap along a curve from one point of the arena to
// another (the leap-and-throw, the end of a grab and the debug key start it), and the chase on
// foot that ends in a punch once the protagonist is near.

#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace black;
namespace N = alt::NPC;

// Steps the boss's box each pass in one of two ways, with scene keys and the selected NPCs as
// shared state. A leap reads its start, goal and progress from the keys, places the box on a curve
// and, at the end, hands it back to normal movement through the landing code. The chase sets
// direction and speed anew each pass, then picks the running or stopping look from the moving
// flag. Two-stage leaps rely on the go key: 1 starts, 2 is in flight, 0 is finished.
constexpr double kCurveTopY = 400, kLandSpeed = 400;
constexpr double kAfterimageEvery = 0.05, kRunDustEvery = 0.07, kRunStepsEvery = 0.2;
constexpr double kRunDecelerate = 2000, kRunSpeed = 620, kPunchReach = 128, kStopReach = 96;
constexpr float kRunAnimationSpeed = 15;
constexpr int kLandRunOnFrame = 4;

FrameObject* first_npc(GameFrame& f) { return first_present(f, type_id::NPC); }

void purple_puff(GameFrame& f) {
  // The four draws come before the null check, so the random generator advances equally with or
  // without an NPC. The speed is 50 to 199 and the direction -45 to -134.
  const int speed = 50 + random_int(150);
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
  // The speed must be set before the direction is turned: a leap from x 1000 to 1712 slides on at
  // +400 even when the boss then faces left with -1.
  value(n, N::speed) = value(n, N::direction) * kLandSpeed;
  value(n, N::enabled) = 1;
  value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
  value(n, N::x) = get(f, Key::gox);
  value(n, N::y) = get(f, Key::goy);
  value(n, N::usurper) = 1;
  bodies_show(f, "Land");
}

void leap_land(GameFrame& f) {
  with_boss_npcs(f, [](GameFrame& g) { each_selected_boss(g, land_boss); });
  leap_puffs(f);
}

// The middle control point lies halfway in x at height 400, but the curve is only pulled towards
// it. From (1000, 638) to (1712, 600) the control point is (1356, 400), and at lerp 0.5 the box is
// at (1356, 509.5).
void place_on_curve(GameFrame& f) {
  const double wasx = get(f, Key::wasx), gox = get(f, Key::gox);
  compute_bezier_point_call(f, get(f, Key::lerp), wasx, get(f, Key::wasy), static_cast<float>(gox + wasx) * 0.5, kCurveTopY,
                            gox, get(f, Key::goy), {type_id::NPC});
  each_selected_boss(f, [](GameFrame& g, FrameObject& n) {
    // The box stays disabled for the whole flight; land_boss enables it again.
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
    // Leaving a running animation alone keeps it from restarting at its first frame on every pass.
    if (s.animation_is("Leap Run")) return;
    show_from_start(s, "Leap Run");
    s.set_animation_speed(kRunAnimationSpeed);
  });
  Area07State& area = f.state<Area07State>();
  bool grounded = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { grounded = grounded || value(n, N::air) == air_state::grounded; });
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  // Dust needs a grounded box, while the step sounds below depend on their timer alone.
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
    // The switch to "Land" happens once: on later stopped passes the animation is no longer "Leap
    // Run".
    if (sprite_of(b).animation_is("Leap Run")) show_at_frame(sprite_of(b), "Land", kLandRunOnFrame, true);
  });
}

}  // namespace

namespace black {

void leap_step(GameFrame& f) {
  if (get(f, Key::go) == 1) {
    const double direction = sign(get(f, Key::gox) - get(f, Key::wasx));
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) { value(n, N::direction) = direction; });
    set(f, Key::go, 2);
    bodies_show(f, "Leap");
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, N::usurper) = 0; });
    play_sound_call(f, sound_id::finale, 1.5, body_x(f), 0);
    play_sound_call(f, sound_id::gong, 0.5, body_x(f), 4);
    leap_puffs(f);
  }
  // An overshoot such as 1.01 becomes exactly 1, so the curve ends on the goal and the equality
  // test below sees the landing.
  if (get(f, Key::lerp) >= 1) set(f, Key::lerp, 1);
  with_boss_npcs(f, place_on_curve);
  if (get(f, Key::lerp) == 1) {
    set(f, Key::lerp, 0);
    set(f, Key::go, 0);
    play_sound_call(f, sound_id::heavy_stomp, 2, body_x(f), -2);
    leap_land(f);
  }
  // This runs before the new position is applied, so the afterimage appears around the place the
  // box held in the previous pass.
  if (f.state<Area07State>().leap_afterimage.due(f.total_time, kAfterimageEvery)) afterimage(f);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  });
}

void run_mode(GameFrame& f) {
  const double mx = protagonist(f).exact_x;
  each_selected_boss(f, [](GameFrame& g, FrameObject& n) {
    value(n, N::direction) = sign(protagonist(g).exact_x - n.exact_x);
    value(n, N::decelerate) = kRunDecelerate;
    value(n, N::maxspeed) = kRunSpeed;
  });
  // Reaching the protagonist: within the punch's reach the chase ends in a punch, within the
  // stopping reach the boss only stops.
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { value(n, N::moving) = 1; });
  // Only this key lets the chase become a punch. With the protagonist at 872 and the boss at 1000,
  // the distance of 128 just counts.
  if (get(f, Key::runthing) == 1) {
    bool near = false;
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { near = near || std::abs(n.exact_x - mx) <= kPunchReach; });
    if (near) {
      for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
        if (std::abs(n.exact_x - mx) <= kPunchReach) value(n, N::moving) = 0;
      });
      set_state(f, Key::mode, Mode::punch);
      set(f, Key::count, 0);
    }
  }
  // This matters when no punch is allowed, since a punch already stops boxes at the wider 128. The
  // speed is left as it was.
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::moving) == 1 && std::abs(n.exact_x - mx) <= kStopReach) value(n, N::moving) = 0;
  });
  bool moving = false, stopped = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::moving) == 1) {
      value(n, N::speed) = value(n, N::direction) * value(n, N::maxspeed);
      moving = true;
    }
  });
  if (moving) run_moving(f);
  // Tested apart from moving, because with several boxes some may run while others have stopped.
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { stopped = stopped || value(n, N::moving) == 0; });
  if (stopped) run_stop(f);
}

}  // namespace black
