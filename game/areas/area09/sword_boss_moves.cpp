// The sword boss's attacks on one clock ("me-move2", faster as he weakens): the knife throw (a
// spinning knife from four strikes on, now and then), the shooting burst and the low throw, each
// warned above his head, wound up, held, released and ended at 350; the punch, which throws the
// protagonist up and glides him back to the arena's left; the counter punch that answers every
// hit; and the stance he takes when an attack's animation ends.

#include <algorithm>

#include "game/areas/area09/sword_boss.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "runtime/scene/number_text.h"

namespace {

using namespace sword_boss;
namespace M = alt::Mother;

// The clock: the wind-up held until 50, then 200; the release from 240 to 300; the end at 350.
constexpr double kWindUpEnd = 50, kAim = 200, kRelease = 240, kReleased = 300, kOver = 350;
// A throw's or the shooting's look: its animation, its warning flash and its held frame.
struct Attack {
  // run_sword_boss_moves runs the entry whose move is current, and run_attack compares it again to
  // tell the shooting from the throws.
  Move move;
  // The hold applies only while this animation is showing. check_sword_boss_attack_end repeats the
  // names as literals, so a renamed animation must change there too, or no stance follows the
  // attack.
  const char* animation;
  const char* flash;
  // While the clock is below 200, this frame and later ones are forced back to it.
  int hold;
};
constexpr Attack kAttacks[] = {
    {Move::to_throw, "Throw", "AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.7,Height*,0.7,#Resize,-2000", 6},
    {Move::shoot, "Shoot", "AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.2,Height*,0.2,#Resize,2000,Filter,16763223", 3},
    {Move::throw_low, "Throw Low", "AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.5,Height*,0.5,Filter,255", 6},
};
// Measured from one sprite height above his position, because run_attack subtracts the sprite's
// height first.
constexpr double kFlashAbove = 84, kMarkAbove = 64;
// One past the frame 6 at which both throws are held, so the release carries the motion on.
constexpr int kReleaseFrame = 7;
constexpr double kKnifeLeft = 24, kKnifeHigh = 66, kKnifeLow = 12, kKnifeSpeed = 800;
constexpr double kSpinFromStrikes = 4;
// The shooting: a shot every 7 units, the gun's frames 4 to 6 repeated.
constexpr double kShotEvery = 7, kGunOut = 110, kGunHigh = 84;
// The gun is cut back to frame 6 while it fires, so frame 7 is first shown when the clock reaches
// 300.
constexpr int kShotFrame = 4, kGunHeld = 6, kGunDone = 7;
// The punch: held at frame 3 until 200, the blow from 210, the glide to 336 left of the centre.
constexpr double kPunchBlow = 210, kPunchHitStop = 10, kPunchShake = 20, kThrownUp = -350, kGlideTo = 336;
constexpr int kPunchHold = 3, kPunchBlowFrame = 4, kCrouchFrame = 2;
constexpr double kAfterPunchPause = 20;
// The attacks' last frames: the end of a throw or the shooting, of the punch.
enum class AttackEnd : int { none = 0, attack = 1, punch = 2 };

// One pass's share of the clock, in sixtieths of a second times his speed. At 60 passes a second,
// speed 1 adds 1 and speed 2 adds 2, so the timeline takes the same time at other pass rates.
double clock_step(GameFrame& f) { return get(f, Key::speed) * 60 * dt(); }
const SavedLists kBoss = {type_id::NPC};

void show_frame_resumed(GameFrame& f, int frame) {
  each_gorwin(f, [&](Sprite& g) {
    g.force_frame(frame);
    g.resume_animation();
  });
}

// The knife leaves to the left whatever his direction is, unlike the shots, which take their side
// from N::direction.
void throw_knife(GameFrame& f, double y_above, bool spinning) {
  const FrameObject& n = boss(f);
  Sprite& knife = new_sprite(f, type_id::Effects, trunc_i32(n.exact_x - kKnifeLeft), trunc_i32(n.exact_y - y_above), level_layer::sprites);
  knife.set_visible(false);
  value(knife, alt::Effects::type) = effect_kind::thrown_knife;
  value(knife, alt::Effects::movespeed) = kKnifeSpeed;
  value(knife, alt::Effects::movedir) = kHalfTurn;
  knife.set_width(static_cast<float>(-knife.get_width()));
  if (spinning) value(knife, alt::Effects::variable2) = 1;
}

void fire_sword_boss_shot(GameFrame& f) {
  const FrameObject& n = boss(f);
  // For the shooting, move3 counts the time to the next shot. Taking 7 off instead of setting a
  // value keeps the remainder, so the average pace holds when the passes don't land on a whole
  // unit.
  if (get(f, Key::move3) >= 0) {
    add(f, Key::move3, -kShotEvery);
    play_channel_sound_call(f, sound_id::rocket_blast, 1.2, n.exact_x, 0, sound_channel::from_number(49), kBoss);
    const double x = n.exact_x + value(n, N::direction) * kGunOut, y = n.exact_y - kGunHigh;
    spawn_effect_call(f, "Sprites", x, y, property_text({"#Type,32,#MoveDir,180,#MoveSpeed,1800,AnimFrame,74,Angle,180,Back"}), kBoss);
    const int speed = 50 + random_int(51);
    const int dir = random_int(45) - 22;
    spawn_effect_call(f, "Sprites", x, y,
                      property_text({"Animation,Explosion 1,#MoveDir,", int_to_string(dir), ",#MoveSpeed,", int_to_string(speed)}), kBoss);
    each_gorwin(f, [](Sprite& g) {
      g.force_frame(kShotFrame);
      g.resume_animation();
      g.set_animation_speed(23);
    });
  }
  // Runs on the passes between shots too. A shot restarts the gun at frame 4, and this keeps it at
  // 6 until the next one.
  each_gorwin(f, [](Sprite& g) {
    if (g.animation_is("Shoot") && g.get_frame() >= kGunHeld) g.force_frame(kGunHeld);
  });
}

// One pass of a throw or the shooting. Key::move2 is the clock. Key::move3 depends on the move: 1
// marks a spinning knife in the high throw, while the shooting counts its shots with it.
void run_attack(GameFrame& f, const Attack& a) {
  FrameObject& n = boss(f);
  // The positive step added below takes the clock off 0 in this same pass, so the warnings and the
  // animation start once per attack.
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    const double h = sprite_of(n).get_height();
    spawn_effect_call(f, "Text", n.exact_x, n.exact_y - h - kFlashAbove, property_text({a.flash}), kBoss);
    spawn_effect_call(f, "Text", n.exact_x, n.exact_y - h - kMarkAbove, property_text({"AnimFrame,33,#Opacity,150,#SubOpacity,300"}), kBoss);
    show_on_all(f, type_id::N_Gorwin, a.animation);
    if (a.move == Move::to_throw && get(f, Key::strikes) >= kSpinFromStrikes) {
      const double draw = random_int(3);
      if (draw == 1) set(f, Key::move3, 1);
    }
  }
  add(f, Key::move2, clock_step(f));
  each_gorwin(f, [&](Sprite& g) {
    if (get(f, Key::move2) < kAim && g.animation_is(a.animation) && g.get_frame() >= a.hold) g.force_frame(a.hold);
  });
  // Skips the unused stretch from 50 to 200. It comes after the hold, so the held frame still
  // applies in the pass that jumps. A throw therefore lasts 50 + 40 + 50 = 140 units, the shooting
  // 50 + 150 = 200.
  if (get(f, Key::move2) >= kWindUpEnd && get(f, Key::move2) < kAim) set(f, Key::move2, kAim);
  const bool releasing = get(f, Key::move2) >= kRelease && get(f, Key::move2) < kReleased;
  if (a.move == Move::shoot) {
    if (releasing) {
      // Real time, not scaled by his speed: a faster boss has a shorter firing window and fewer
      // shots. From 0 at 60 passes a second, shots come on passes 1, 7, 14 and so on, 9 in the 60
      // passes at speed 1.
      add(f, Key::move3, 60 * dt());
      fire_sword_boss_shot(f);
    }
    if (get(f, Key::move2) >= kReleased) {
      // Frames from 7 on are left alone, so this forces the gun once and the animation then runs
      // on to its last frame.
      each_gorwin(f, [](Sprite& g) {
        if (!g.animation_is("Shoot") || g.get_frame() >= kGunDone) return;
        g.force_frame(kGunDone);
        g.resume_animation();
        g.set_animation_speed(12);
      });
    }
  } else if (releasing) {
    // The clock goes straight to 300 in this branch, which closes the release window after a
    // single knife.
    play_sound_call(f, sound_id::boing, 1.3, n.exact_x, 0, kBoss);
    play_sound_call(f, sound_id::gong, 0.65, n.exact_x, 0, kBoss);
    set(f, Key::move2, kReleased);
    show_frame_resumed(f, kReleaseFrame);
    const bool low = a.move == Move::throw_low;
    throw_knife(f, low ? kKnifeLow : kKnifeHigh, !low && get(f, Key::move3) == 1);
  }
  if (get(f, Key::move2) >= kOver) reset_sword_boss_moves(f);
}

void start_sword_boss_counter(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // Key::hit is left as it was, so the counter is tried again on the next pass for as long as it
  // still reads Counter::hit.
  if (value(m, M::move1) == special_state::carry_ally) return;
  start_punch(f);
  set_state(f, Key::hit, Counter::punching);
}

// One pass of the glide. move4 holds the x where the blow struck and move3 runs from 1 to 2 as
// progress. With the centre at 1920 the goal is 1584: from 2204, progress 1.5 gives 2204 - 310 =
// 1894.
void knock_protagonist_back(GameFrame& f) {
  FrameObject& m = protagonist(f);
  bool landed = false;
  each_ally(f, [&](Sprite& a) {
    // The blow sets air to rising earlier in its pass, so the crouch waits until he is back on the
    // ground. An ally already crouching is skipped, which keeps the stomp from repeating.
    if (a.animation_is("Sword Crouch") || value(m, M::air) != air_state::grounded) return;
    a.set_animation("Sword Crouch");
    a.force_frame(kCrouchFrame);
    a.resume_animation();
    landed = true;
  });
  if (landed) play_sound_call(f, sound_id::heavy_stomp, 2, m.exact_x, 0, {type_id::NPC, type_id::N_Harrik3});
  // Capped before x is worked out, so he stops exactly at the goal and the caller's test for 2 can
  // match.
  if (get(f, Key::move3) > 2) set(f, Key::move3, 2);
  const double from = get(f, Key::move4);
  value(m, M::x) = ((get(f, Key::center) - kGlideTo) - from) * (get(f, Key::move3) - 1) + from;
}

void sword_boss_punch(GameFrame& f) {
  const FrameObject& n = boss(f);
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    show_on_all(f, type_id::N_Gorwin, "Punch");
    set(f, Key::lessbirds, 0);
  }
  // The clock stops at 300 once the blow has struck. From there the glide decides when the punch
  // ends.
  if (get(f, Key::move2) != kReleased) add(f, Key::move2, clock_step(f));
  each_gorwin(f, [&](Sprite& g) {
    if (get(f, Key::move2) < kAim && g.animation_is("Punch") && g.get_frame() >= kPunchHold) g.force_frame(kPunchHold);
  });
  // A wind-up of 20 units, then 10 more from 200 to the blow: about half a second at speed 1.
  if (get(f, Key::move2) >= 20 && get(f, Key::move2) < kAim) {
    set(f, Key::move2, kAim);
    set(f, Key::talk, -1);
  }
  FrameObject& m = protagonist(f);
  // Nothing here checks his distance, so the blow strikes wherever the protagonist stands. Setting
  // the clock to 300 makes it strike once, and his x is saved before the glide begins to overwrite
  // it.
  if (get(f, Key::move2) >= kPunchBlow && get(f, Key::move2) < kReleased) {
    set(f, Key::move2, kReleased);
    set(f, Key::move3, 1);
    set(f, Key::move4, value(m, M::x));
    global_number(f, global_value::hit_stop_timer) = kPunchHitStop;
    play_sound_call(f, sound_id::crumble, 1.3, n.exact_x, -4, kBoss);
    play_sound_call(f, sound_id::thump, 0.75, n.exact_x, 0, kBoss);
    show_frame_resumed(f, kPunchBlowFrame);
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kPunchShake;
    each_ally(f, [](Sprite& a) { a.set_animation("Jump"); });
    value(m, M::lockjump) = 1;
    value(m, M::air) = air_state::rising;
    value(m, M::speed2) = kThrownUp;
    spawn_random_call(f, "Front", m.exact_x + 8, m.exact_y - 48, property_text({"#Value2,2,#Grey,1,#Value5,200"}), kBoss);
    spawn_effect_call(f, "Front", m.exact_x + 8, m.exact_y - 48, property_text({"AnimFrame,5,#Life,1,#Death,1,Angle,45"}), kBoss);
  }
  if (get(f, Key::move3) >= 1) {
    // The glide starts at 1.3 a second and slows as it advances. The 0.3 keeps it moving near the
    // end; without it the progress would only creep towards 2. It takes about 1.5 seconds,
    // whatever his speed.
    add(f, Key::move3, (1 - (get(f, Key::move3) - 1) + 0.3) * dt());
    knock_protagonist_back(f);
  }
  if (get(f, Key::move3) == 2) {
    show_on_all(f, type_id::N_Harrik3, "Sword Stand");
    set(f, Key::behave2, kAfterPunchPause);
    set(f, Key::talk, 0);
    {
      SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
      f.params.count = 0;
      unlock_player(f);
    }
    reset_sword_boss_moves(f);
  }
}

// Goes by the animation shown and not by the current move, so an animation that outlasts its move
// still gets its stance.
AttackEnd check_sword_boss_attack_end(GameFrame& f) {
  AttackEnd end = AttackEnd::none;
  each_gorwin(f, [&](Sprite& g) {
    const int frame = g.get_frame();
    if ((g.animation_is("Throw") && frame == 13) || (g.animation_is("Throw Low") && frame == 11) ||
        (g.animation_is("Shoot") && frame == 9)) {
      end = AttackEnd::attack;
    }
    if (g.animation_is("Punch") && frame == 10) end = AttackEnd::punch;
  });
  return end;
}

// `choice`: the stance drawn for the attack's end.
void pick_sword_boss_stance(GameFrame& f, AttackEnd end, double choice) {
  // With one strike or none he goes idle whatever was drawn. After a punch the new draw picks
  // between two entries that are both "Idle". Otherwise a draw of 3, say, gives "Pose 2".
  int c = trunc_i32(choice);
  if (get(f, Key::strikes) <= 1) c = 0;
  if (end == AttackEnd::punch) c = random_int(2);
  // The stances by the choice: 0 and 1 idle, then the plain stand and the two poses.
  static constexpr const char* kStances[] = {"Idle", "Idle", "Default", "Pose 2", "Pose 1"};
  show_on_all(f, type_id::N_Gorwin, kStances[std::clamp(c, 0, 4)]);
}

}  // namespace

namespace sword_boss {

void run_sword_boss_moves(GameFrame& f) {
  for (const Attack& a : kAttacks) {
    if (move_is(f, a.move)) run_attack(f, a);
  }
  // Comes before the punch, so a counter started here can show its first frame in the same pass.
  if (counter_is(f, Counter::hit)) start_sword_boss_counter(f);
  if (move_is(f, Move::punch)) sword_boss_punch(f);
  const AttackEnd end = check_sword_boss_attack_end(f);
  if (end != AttackEnd::none) pick_sword_boss_stance(f, end, random_int(5));
}

}  // namespace sword_boss
