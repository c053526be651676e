// The gas boss seizes a bystander: on an outer floor at about the protagonist's height, a
// bystander standing right at his spot may be grabbed (a flash, a ring of sparks, and the boss
// shows himself if he was invisible). He then holds it in front of him as a shield, facing the
// protagonist and backing away in short pushes, until his hold time runs out or he is hit.

#include "game/areas/area09/gas_boss.h"
#include "runtime/scene/number_text.h"
#include "game/player/movement_box.h"

namespace gas_boss {

namespace {

namespace U = alt::N_Usselt;

// The grab: the protagonist within 128 pixels up or down, a bystander within 32 of the boss's x.
constexpr double kGrabHeight = 128, kGrabReach = 32;
constexpr double kGrabCoolDown = -100;
constexpr double kSparksAbove = 48;
constexpr int kGrabSparks = 6;
constexpr double kFirstSpark = 30, kSparkStep = 90;
constexpr int kThrowFrame = 2;
// The hold: the grab pose holds from frame 6; the hold time starts below 100 and ends at 500; a
// push runs from 30 to 50 of every 50 ticks, 75 pixels a second.
constexpr int kPoseFrame = 6;
constexpr int kHoldStartRange = 100;
constexpr double kHoldEnd = 500, kPushFrom = 30, kPushCycle = 50, kPushSpeed = 75;
constexpr double kHeldGone = 1100, kHoldTimedOut = 1001;

bool takeable(const FrameObject& u, double x, double y) {
  const Sprite& s = static_cast<const Sprite&>(u);
  return !u.is_destroyed() && u.exact_x >= x - kGrabReach && u.exact_x <= x + kGrabReach && u.exact_y == y &&
         !s.animation_is("Knock Flip") && !s.animation_is("Stills");
}

void grab(GameFrame& f, FrameObject& bystander) {
  set(f, Key::nearby, kGrabCoolDown);
  reset_moves_all_selected(f);
  set_behaviour(f, Behaviour::holding);
  set(f, Key::behave2, 0);
  value(bystander, U::state) = bystander_state::held;
  value(bystander, U::timer) = 0;
  const FrameObject& n = boss(f);
  const double x = n.exact_x, y = n.exact_y;
  spawn_effect_call(f, "Back", x, y - kSparksAbove, property_text({"AnimFrame,12,#Opacity,200,#SubOpacity,800,Back"}),
                    {type_id::NPC});
  const double protagonist_x = mother(f).exact_x;
  each_boss(f, [&](FrameObject& b) { value(b, N::direction) = sign(protagonist_x - b.exact_x); });
  each_body(f, [](Sprite& b) {
    b.set_animation("Throw");
    b.force_frame(kThrowFrame);
    b.restart_animation();
  });
  double& direction = global_number(f, global_value::scratch_counter);
  direction = kFirstSpark;
  for (int k = 0; k < kGrabSparks; ++k) {
    spawn_effect_call(
        f, "Collisions", x, y - kSparksAbove,
        property_text({"AnimFrame,5,Angle,800,#MoveSpeed,1200,#Resize,-800,#MoveDir,", number_to_string(direction)}),
        {type_id::NPC});
    direction += kSparkStep;
  }
  if (get(f, Key::invisible) == 1) transformation_puff(f, true);
}

void let_go(GameFrame& f) {
  reset_moves_all_selected(f);
  play_sound_call(f, sound_id::crawl_step, 0.7, boss(f).exact_x, 4, {type_id::NPC});
  set_behaviour(f, Behaviour::ground);
  set(f, Key::behave2, 0);
}

void push_back(GameFrame& f) {
  const double protagonist_x = mother(f).exact_x;
  each_boss(f, [&](FrameObject& n) {
    n.set_position(n.exact_x - kPushSpeed * value(n, N::direction) * dt(), n.exact_y);
    value(n, N::direction) = sign(protagonist_x - n.exact_x);
  });
  each_boss(f, [&](FrameObject& n) {
    if (!player::overlaps_solid(f, n)) value(n, N::x) = n.exact_x;
  });
  each_boss(f, [](FrameObject& n) { n.set_position(round_half_up(value(n, N::x)), n.exact_y); });
}

}  // namespace

void gas_boss_grab_roll(GameFrame& f) {
  if (get(f, Key::nearby) < 0) return;
  set(f, Key::nearby, random_int(5));
  if (get(f, Key::phase) == 1) set(f, Key::nearby, random_int(10));
  const double protagonist_y = mother(f).exact_y;
  FrameObject* near = nullptr;
  each_boss(f, [&](FrameObject& n) {
    if (near == nullptr && value(n, N::onscreen) == 1 && std::abs(protagonist_y - n.exact_y) <= kGrabHeight) near = &n;
  });
  const double floor = get(f, Key::floor);
  if (near == nullptr || get(f, Key::nearby) != 1 || get(f, Key::bezier) != 0 || floor == 2 || floor == 3) return;
  const double x = near->exact_x, y = near->exact_y;
  with_kept(
      f, type_id::N_Usselt, SelectionStart::select_all, [&](FrameObject& u) { return takeable(u, x, y); },
      [&](InstanceList& bystanders) {
        if (FrameObject* chosen = select_random_one(bystanders)) grab(f, *chosen);
      });
}

void gas_boss_holding(GameFrame& f) {
  if (get(f, Key::move1) == 0) {
    set(f, Key::move1, random_int(kHoldStartRange));
    const double x = boss(f).exact_x;
    play_sound_call(f, sound_id::crawl_step, 0.7, x, 4, {type_id::NPC});
    play_sound_call(f, sound_id::seize, 1.5, x, -4, {type_id::NPC});
    each_boss(f, [](FrameObject& n) { value(n, N::moving) = 0; });
  }
  each_body(f, [](Sprite& b) {
    if (b.get_frame() > kPoseFrame - 1) b.force_frame(kPoseFrame);
  });
  add(f, Key::move1, frame_units());
  add(f, Key::move2, frame_units());
  set(f, Key::totalgone, kHeldGone);
  if (get(f, Key::move2) >= kPushFrom && get(f, Key::move2) < kPushCycle) push_back(f);
  if (get(f, Key::move2) >= kPushCycle) add(f, Key::move2, -kPushCycle);
  if (get(f, Key::move1) >= kHoldEnd) {
    let_go(f);
    set(f, Key::totalgone, kHoldTimedOut);
    show_on_bodies(f, "Default");
  }
  if (any_boss(f, [](FrameObject& n) { return value(n, N::hitby) != 0; })) {
    let_go(f);
    show_on_bodies(f, "Default");
  }
}

}  // namespace gas_boss
