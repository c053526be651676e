// The silver creature's energy ball: it stands, charges a pulsing ball between two growing rings
// while slashing madly, and throws it. The protagonist can parry the ball back; the creature hits
// a returned ball back again, 1.2 times faster each time, and after five exchanges the ball that
// reaches it sets its box's health to 999, which stuns it. A ball that touches the protagonist
// hurts.

#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace E = alt::Effects;

// The ball's own values: `variable` its scale (eases from 0.2 towards 1.5), `variable2` the pulse
// (1, 0.8 or 0.6), `variable3` the pulse clock (ticks, wraps every 6), `variable4` 1 once thrown,
// `variable5` the red puffs' clock (one every 3 ticks), `variable6` the exchanges so far,
// `variable7` 1 while flying back at the creature, `variable9` the ticks before it can be parried.

// The attack's clock: the charge at 50, the jump from 130 to 200, the burst at 200, the throw at
// 230, held at 300 while a ball exists, over at 320. The ball hurts from 180.
constexpr double kChargeAt = 50, kChargeDone = 60, kJumpFrom = 130, kJumpTo = 200, kBurstDone = 210;
// Each step is a window that closes itself: the charge is due in [50, 60) and sets the clock to
// 60, so it happens once. The burst and the throw do the same with 210 and 240. A window, unlike a
// test for exactly 50, also catches a clock that grows by fractions of a tick.
constexpr double kThrowAt = 230, kThrowDone = 240, kHeldAt = 300, kAttackOver = 320, kHurtsFrom = 180;
// The stand frame must differ from both swipe frames, because the swipe test looks at the frame
// number alone and not at the animation.
constexpr int kStandFrame = 6, kSwipeFrame1 = 2, kSwipeFrame2 = 4;
// The ball 80 pixels ahead of the body, 56 above its feet (the rings 48); the burst at 56.
constexpr double kAhead = 80, kBallRise = 56, kRingRise = 48;
// The charge's spawn list repeats the wait of 10 and the starting scale of 0.2 as text, so a
// change to the wait here has to be made there too.
constexpr double kBallSpeed = 1000, kReturnSpeedUp = 1.2, kParryWait = 10, kLife = 5, kDeath = 160;
constexpr double kTopScale = 1.5, kRingGrowth = 2.5, kTouchReach = 50, kTouchDamage = 20;
constexpr double kPuffEvery = 3, kPuffSpread = 40;
constexpr int kPuffRange = 80;
// Parries and returns both count. Parry 1, return 2, parry 3, return 4, parry 5: the third parry's
// ball finds the count at 5 and stuns. By then two returns have raised the speed from 1000 to 1200
// to 1440.
constexpr int kExchangesToStun = 5;
// The stun takes health above 200 and up to 1000, so this value has to stay inside that range.
constexpr double kHitReach = 48, kStunHealth = 999;
constexpr double kSwipeDrop = 32, kSwipeBehind = 32, kSwipeTurn = 900;

bool is_ball(const FrameObject& e) { return value(e, E::type) == silver_effect_kind::energy_ball; }
bool is_ring(const FrameObject& e) { return value(e, E::type) == silver_effect_kind::ball_ring; }

// The restart makes the animation begin again even if it is already the current one, as when a
// return sets "Eye Slashaway" soon after the throw did.
void set_all_silver(GameFrame& f, const char* animation) {
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& s) {
    sprite_of(s).set_animation(animation);
    sprite_of(s).restart_animation();
  });
}

// The drawn size follows the width; the height keeps the image's proportions.
void size_by_width(Sprite& s, double width) {
  s.set_width(static_cast<float>(width));
  // An image without width would divide by zero, so the height is then left alone. Otherwise an
  // image of 100 by 50 set to width 40 gets height 20.
  const int w = s.image_width();
  if (w > 0) s.set_height(static_cast<float>(s.image_height() * (s.get_width() / w)));
}

void silver_energy_ball_charge(GameFrame& f) {
  silver_attack_marker(f);
  const FrameObject& b = silver_body(f);
  play_sound_call(f, sound_id::wind_up, 0.4, b.exact_x, -5);
  // With the body at 1500 and direction -1 the ball starts at 1420.
  const double x = b.exact_x + value(b, alt::Demo::direction) * kAhead;
  const double y = b.exact_y;
  // The types in these lists are the ones is_ball and is_ring look for: -57 makes the ball, -56
  // the two rings, the second turned by 180. Changing a number on one side only would leave the
  // effect without its updates.
  spawn_effect_call(f, "Front", x, y - kBallRise,
                    "AnimFrame,12,#Angle,1000,#Type,-57,Width*,0.2,Height*,0.2,#Variable,0.2,#Variable9,10");
  spawn_effect_call(f, "Front", x, y - kRingRise, "Animation,Default2,AnimFrame,32,#Angle,1000,#Type,-56,Width*,0.2,Height*,0.2");
  spawn_effect_call(f, "Front", x, y - kRingRise,
                    "Animation,Default2,AnimFrame,32,#Angle,1000,#Type,-56,Angle,180,Width*,0.2,Height*,0.2");
}

// Marks each ball as thrown, which also stops the update from keeping it in front of the body, and
// gives it its flight. One flash is spawned, at the first ball, and none if no ball is left.
void silver_energy_ball_launch(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_ball, [&](FrameObject& ball, int i) {
    if (first == nullptr) first = &ball;
    value(ball, E::variable4) = 1;
    value(ball, E::movespeed) = kBallSpeed;
    value(ball, E::variable9) = kParryWait;
    value(ball, E::life) = kLife;
    value(ball, E::death) = kDeath;
    // Direction 1 gives 90 - 90 = 0, to the right; direction -1 gives 90 + 90 = 180, to the left.
    value(ball, E::movedir) = kQuarterTurn - value(*partner(f, type_id::Demo, i), alt::Demo::direction) * kQuarterTurn;
  });
  if (first == nullptr) return;
  spawn_effect_call(f, "Sprites", first->exact_x, first->exact_y,
                    "AnimFrame,7,Width*,0.4,Height*,0.4,#Opacity,200,#SubOpacity,600,Filter,16621823,#Resize,800",
                    {type_id::Effects});
}

void silver_energy_ball_clear_rings(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_ring(e)) e.destroy();
  });
}

// The protagonist's parry: his wrench's spin or swing on the ball turns it around.
void silver_energy_ball_parried(GameFrame& f, FrameObject& ball) {
  if (!touches_wrench_hit_box(f, ball)) return;
  value(ball, E::variable7) = 1;
  value(ball, E::variable9) = kParryWait;
  value(ball, E::variable6) += 1;
  value(ball, E::life) = kLife;
  parry_call(f, ball.exact_x, ball.exact_y, {type_id::Effects, type_id::Randoms});
  // The angle is not wrapped: a ball thrown at 0 flies back at -180 and, once returned, out again
  // at -360.
  value(ball, E::movedir) -= kHalfTurn;
  play_sound_call(f, sound_id::crumble, 0.6, ball.exact_x, -5, {type_id::Effects, type_id::Randoms});
}

// The creature hits the ball back, faster.
void silver_energy_ball_returned(GameFrame& f, FrameObject& ball, const FrameObject& body) {
  // The fresh wait below keeps the same swing from parrying the ball again at once. The clock goes
  // back to 240, just past the throw's window, so the attack goes on without a second throw.
  value(ball, E::variable7) = 0;
  value(ball, E::variable9) = kParryWait;
  value(ball, E::life) = kLife;
  value(ball, E::variable6) += 1;
  set(f, Key::silveradd, kThrowDone);
  parry_call_t87_3(f, ball.exact_x, ball.exact_y);
  value(ball, E::movedir) -= kHalfTurn;
  value(ball, E::movespeed) *= kReturnSpeedUp;
  set_all_silver(f, "Eye Slashaway");
  play_sound_call(f, sound_id::gong, 1, body.exact_x, -6, {type_id::Effects, type_id::Demo});
  play_sound_call(f, sound_id::crumble, 0.6, ball.exact_x, -5, {type_id::Effects, type_id::Demo});
}

void silver_energy_ball_hits_creature(GameFrame& f, const FrameObject& ball, const FrameObject& body) {
  // The overlap alone is not enough for the last hit: the ball flies on until it is within 48
  // pixels sideways of the body's position. Height is not compared here.
  if (std::fabs(ball.exact_x - body.exact_x) > kHitReach) return;
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    // The health is set, not reduced, so the stun follows whatever the box had left.
    if (value(n, alt::NPC::type) == mountain_boss_box::silver) value(n, alt::NPC::health) = kStunHealth;
  });
}

void silver_energy_ball_return_check(GameFrame& f, FrameObject& ball) {
  with_kept(f, type_id::Demo, SelectionStart::select_all, [&](FrameObject& d) { return d.overlaps(ball); },
            [&](InstanceList& bodies) {
              const FrameObject& body = *first_selected(bodies);
              if (value(ball, E::variable6) < kExchangesToStun) {
                silver_energy_ball_returned(f, ball, body);
              } else {
                silver_energy_ball_hits_creature(f, ball, body);
              }
            });
}

// With the balls selected.
void silver_energy_ball_update(GameFrame& f) {
  if (get(f, Key::silveradd) >= kHeldAt) set(f, Key::silveradd, kHeldAt);
  InstanceList& balls = f.instances(type_id::Effects);
  for_each_selected(balls, [&](FrameObject& ball, int i) {
    // A held ball follows the body sideways only; its height stays as the charge set it.
    if (value(ball, E::variable4) != 0) return;
    const FrameObject& body = *partner(f, type_id::Demo, i);
    ball.set_x(body.exact_x + value(body, alt::Demo::direction) * kAhead);
  });
  const auto [cx, cy] = protagonist_centre(f);
  if (get(f, Key::silveradd) >= kHurtsFrom) {
    // The flag gathers all balls first, so several touching at once still make a single hurt box.
    // A ball flying back at the creature does not count.
    bool touching = false;
    for_each_selected(balls, [&, cx = cx, cy = cy](FrameObject& ball) {
      touching = touching || (value(ball, E::variable7) == 0 && std::hypot(ball.exact_x - cx, ball.exact_y - cy) <= kTouchReach);
    });
    if (touching) spawn_protagonist_hurt_box(f, kTouchDamage);
  }
  if (get(f, Key::silveradd) >= kThrowAt) {
    for_each_selected(balls, [&](FrameObject& ball) {
      // In the update of the throw the wait is still 10, so the earliest parry comes about ten
      // ticks later.
      if (value(ball, E::variable7) == 0 && value(ball, E::variable9) <= 0) silver_energy_ball_parried(f, ball);
    });
  }
  // This runs after the parry check, so a ball parried while it overlaps the body can be returned
  // in the same update. The creature's return does not look at the parry wait.
  for_each_selected(balls, [&](FrameObject& ball) {
    if (value(ball, E::variable7) == 1) silver_energy_ball_return_check(f, ball);
  });
  for_each_selected(balls, [&](FrameObject& ball) {
    // The wait runs down only while the ball has speed.
    if (value(ball, E::variable9) > 0 && value(ball, E::movespeed) > 0) value(ball, E::variable9) -= frame_units();
  });
  FrameObject* puffing = nullptr;
  for_each_selected(balls, [&](FrameObject& ball) {
    // The clock was raised before this call. At one tick an update it goes 1 (puff, down to -2),
    // -1, 0 (puff, down to -3), -2, -1, 0 (puff), and so on. Every due ball pays its 3 ticks, but
    // only the first one puffs.
    if (value(ball, E::variable5) < 0) return;
    value(ball, E::variable5) -= kPuffEvery;
    if (puffing == nullptr) puffing = &ball;
  });
  if (puffing != nullptr) {
    const int r1 = random_int(kPuffRange);
    const int r2 = random_int(kPuffRange);
    spawn_effect_call(f, "Sprites", puffing->exact_x + kPuffSpread - r2, puffing->exact_y + kPuffSpread - r1,
                      "Animation,Red Puff", {type_id::Effects});
  }
  for_each_selected(balls, [](FrameObject& ball) {
    // At one tick an update the clock reads 1, 2, 3, 4, 5, 6 and the pulse 1, 0.8, 0.8, 0.6, 0.6,
    // 0.6. The wrap comes last, so the update that reaches 6 still shows 0.6.
    double& clock = value(ball, E::variable3);
    if (clock >= 2) value(ball, E::variable2) = 0.8;
    if (clock >= 4) value(ball, E::variable2) = 0.6;
    if (clock >= 6) clock -= 6;
  });
  for_each_selected(balls, [](FrameObject& ball) {
    Sprite& s = sprite_of(ball);
    // The attack sets the size anew from the scale before each update, so the pulse does not build
    // up from one update to the next.
    size_by_width(s, s.get_width() * value(ball, E::variable2));
  });
  // The ball update leaves 1 in scratch_index for what reads it later in the pass.
  global_number(f, global_value::scratch_index) = 1;
}

void silver_madslash_swipe(GameFrame& f, double pitch, double volume, double behind, const char* list) {
  FrameObject& b = silver_body(f);
  play_sound_call(f, sound_id::gong, pitch, b.exact_x, volume, {type_id::N_Silver});
  std::string props = list;
  // The turn is appended as the last value, 900 or -900 by the facing, so the list passed in must
  // end with "#Angle,".
  props += number_to_string(value(b, alt::Demo::direction) * kSwipeTurn);
  spawn_effect_call_t17(f, "Sprites", b.exact_x - behind, b.exact_y - sprite_of(b).get_height() * 0.5 + kSwipeDrop, props);
}

bool some_silver_shows(GameFrame& f, int frame) {
  bool any = false;
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& s) { any = any || sprite_of(s).get_frame() == frame; });
  return any;
}

}  // namespace

// The order matters: the timed steps come first, then the clock advances and the end is checked,
// and only then are balls, rings and swipes updated. A ball charged or thrown in this update is
// therefore already handled by the ball update below.
void silver_energy_ball_attack(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  // Read anew at each use, because the steps below move the clock and the later tests must see it.
  const auto clock = [&] { return get(f, Key::silveradd); };
  if (clock() == 0) {
    add(f, Key::silveradd, 1);
    set(f, Key::silverdrag, 1);
    silver_attack_interrupts_eye(f);
    for_each_instance(f, type_id::N_Silver, [](FrameObject& n) {
      sprite_of(n).set_animation("Eye Stand");
      sprite_of(n).force_frame(kStandFrame);
      sprite_of(n).stop_animation();
    });
    silver_attack_marker(f);
  }
  if (clock() >= kChargeAt && clock() < kChargeDone) {
    set(f, Key::silveradd, kChargeDone);
    set_all_silver(f, "Eye Madslash");
    silver_energy_ball_charge(f);
  }
  // A clock of 130 goes to 200 here, to 210 in the burst and then on by one update, so the ball
  // starts to hurt in that same update.
  if (clock() >= kJumpFrom && clock() < kBurstDone) set(f, Key::silveradd, kJumpTo);
  if (clock() >= kJumpTo && clock() < kBurstDone) {
    set(f, Key::silveradd, kBurstDone);
    const FrameObject& b = silver_body(f);
    spawn_burst_effect_call(f, b.exact_x, b.exact_y - kBallRise);
  }
  if (clock() >= kThrowAt && clock() < kThrowDone) {
    const FrameObject& b = silver_body(f);
    play_sound_call(f, sound_id::gong, 1, b.exact_x, -8);
    play_sound_call(f, sound_id::crumble, 0.6, b.exact_x, -8);
    set(f, Key::silveradd, kThrowDone);
    set_all_silver(f, "Eye Slashaway");
    shake_view(f, 10);
    silver_energy_ball_launch(f);
  }
  if (clock() > 0) add(f, Key::silveradd, frame_units());
  if (clock() >= kAttackOver) {
    // The zero in silveradd is also what lets the next attack enter its start branch.
    for (Key k : {Key::silverbehave, Key::silveradd, Key::silverdirlock, Key::random2}) set(f, k, 0);
    silver_energy_ball_clear_rings(f);
  }
  // The body runs only when there is a ball, so first_selected has one to give.
  with_kept(f, type_id::Effects, SelectionStart::select_all, is_ball, [&](InstanceList& balls) {
    for_each_selected(balls, [&](FrameObject& ball) {
      // In a sixtieth of a second a scale of 0.2 gains 1.3 / 60, about 0.022; the steps shrink as
      // it nears 1.5.
      value(ball, E::variable) += (kTopScale - value(ball, E::variable)) * dt();
      Sprite& sp = sprite_of(ball);
      sp.set_width(static_cast<float>(sp.image_width() * value(ball, E::variable)));
      sp.set_height(static_cast<float>(sp.image_height() * value(ball, E::variable)));
      value(ball, E::variable3) += frame_units();
      value(ball, E::variable5) += frame_units();
      value(ball, E::variable2) = 1;
    });
    // The place is taken before the update moves a held ball, and from the first ball only.
    const FrameObject& first = *first_selected(balls);
    area.ball_x = first.exact_x;
    area.ball_y = first.exact_y;
    silver_energy_ball_update(f);
  });
  // The rings sit on the ball's last place as this attack kept it: with the ball gone they stay.
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_ring, [&](FrameObject& ring) {
    Sprite& sp = sprite_of(ring);
    const double w = sp.get_width();
    // The width eases towards twice the image's: from 0.2 of it, a sixtieth of a second adds 1.8 /
    // 60 * 2.5 = 0.075.
    size_by_width(sp, w + (2.0 * sp.image_width() - w) * dt() * kRingGrowth);
    ring.set_position(area.ball_x, area.ball_y);
  });
  if (some_silver_shows(f, kSwipeFrame1)) {
    // An animation frame can stay up for several updates; each swipe has its own run tracker in
    // the area state, so that one showing gives one swipe.
    if (area.madslash_swipe1.starts_run(f.frame_counter)) {
      silver_madslash_swipe(f, 2.0, -10, 0,
                            "#Type,-53,Animation,Default2,AnimFrame,39,Width*,0.4,Height*,0.3,#Opacity,150,#SubOpacity,1200,"
                            "Filter,16621823,#Resize,200,Angle,-130,#Angle,");
    }
  }
  if (some_silver_shows(f, kSwipeFrame2)) {
    if (area.madslash_swipe2.starts_run(f.frame_counter)) {
      silver_madslash_swipe(f, 1.9, -12, get(f, Key::silverdir) * kSwipeBehind,
                            "#Type,-54,Animation,Default2,AnimFrame,39,Width*,0.5,Height*,0.4,#Opacity,150,#SubOpacity,1200,"
                            "Filter,16621823,#Resize,200,Angle,-140,#Angle,");
    }
  }
}
