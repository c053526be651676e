// The watchman's third fight, on the elevator of room "18+", with two bystanders watching. The
// watchman stands at home, hops beside it and slashes a number of times, then leaps up and dives
// in a stab that shakes the floor; the bystanders duck, sidestep and are scared on the fight's
// cues. Its health is the NPC box's own (the common enemy damage takes it); as it falls the moves
// quicken. With its health gone it reels, rises in anger, dashes off and the fight ends.
//
// The room makes the box and the sprite; this fight only runs them.

#include <cmath>
#include <string_view>

#include "game/areas/area05/area05.h"
#include "game/areas/area05/watchman_duel.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_motion.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::Demo;

// "silver_behave" of the third fight.
enum class ThirdMove : int { waiting = 0, leap_stab = 1, hop_slash = 2 };
// The bystanders' cue "dodgedown".
enum class Duck : int { none = 0, duck = 1, stand = 2 };

// The clock starts below zero and the first move is chosen when it reaches 0. A hop count of n
// gives n - 1 slashes and then the leap, so the 4 here means three slashes first.
constexpr double kStartWait = -50, kFirstHops = 4;
constexpr int kHopsFrom = 2, kHopsSpread = 5;
// A dash is drawn from 54 pixels above the box's y to 52 above it, while the box itself waits 500
// pixels left of the view's anchor.
constexpr double kDashRise = 54, kDashLand = 52, kParkedLeft = 500;
// The leaping stab.
constexpr double kAtHome = 1000, kHomeArrived = 985, kDashWaitUntil = 150;
// The names come in pairs, a moment from which a step may run and the value the clock jumps to
// once it has run. The jump leaves the step's window, so the step runs once per move. Each window
// must therefore be wider than the clock's largest step in one pass.
constexpr double kLeapFrom = 1000, kLeapStarted = 1010, kHoldUntil = 1140, kDiveFrom = 1110, kDiving = 1150;
constexpr double kLanded = 1250, kRiseFrom = 1290, kRisen = 1300;
constexpr double kLeapRise = -460, kDive = 1200;
constexpr float kLeapAnimation = 7, kDiveAnimation = 32, kRiseAnimation = 12;
// The hop slash.
constexpr double kHopSide = 54, kHopArrived = 130, kSlashFrom = 190, kSlashStarted = 200, kStrikeUntil = 240;
constexpr double kHeldUntil = 320, kReleaseFrom = 300, kReleased = 330;
// The bystanders.
constexpr int32_t kFirstBystander = 22, kSecondBystander = 23;
constexpr double kFarStep = 48, kNearStep = 24, kFarSpeed = 400, kNearSpeed = 360;
constexpr double kEndStep = 52, kEndSpeed = 350;
// The defeat.
constexpr double kAngerFrom = 100, kAngry = 110, kLeaveFrom = 200, kLeaving = 210, kEnd = 260;
constexpr double kSettle = 15, kSink = 300;

// Both impacts use this text, so a change here alters the leap and the hop alike.
constexpr const char* kDust = "Animation,Default2,AnimFrame,4,Width*,0.35,Height*,0.35,#Opacity,200,#SubOpacity,800,#Resize,800";

using watchman::dash;
using watchman::each_boss;
using watchman::each_silver;
using watchman::Key;
using watchman::kFlash;
using watchman::sound;
using watchman::the_boss;
using namespace fight_keys::verbs;
// One key is the clock of the wait and of both moves, so whoever changes the state must also
// restart it.
double clock(GameFrame& f) { return get(f, Key::add); }
void set_clock(GameFrame& f, double v) { set(f, Key::add, v); }

bool any_silver_past(GameFrame& f, int frame) {
  bool any = false;
  each_silver(f, [&](Sprite& s) { any = any || s.get_frame() > frame; });
  return any;
}
// Has to be called in every pass of the hold, since it only pulls back sprites that have already
// run past the limit.
void hold_past(GameFrame& f, int past, int shown) {
  each_silver(f, [&](Sprite& s) {
    if (s.get_frame() > past) s.force_frame(shown);
  });
}
// A speed of 0 means that the animation goes on at the speed it already has.
void resume(GameFrame& f, float speed) {
  each_silver(f, [&](Sprite& s) {
    s.resume_animation();
    if (speed > 0) s.set_animation_speed(speed);
  });
}

// The share of health left, in single precision; a box without a maximum counts as spent, so its
// moves run at their quickest instead of at a pace no one can read.
double health_ratio(GameFrame& f) {
  // The zero check also keeps the division below from running with a maximum of 0.
  FrameObject& b = the_boss(f);
  const double most = value(b, N::maxhealth);
  if (most == 0) return 0;
  return static_cast<double>(static_cast<float>(value(b, N::health)) / static_cast<float>(most));
}
// Clock units for this pass: 60 a second at full health, rising with the square of the health
// lost. With extra at 120 and half the health left it is 60 + 120 * 0.25 = 90 a second, and 180
// with none left.
double quickened(double extra, double r) { return (60 + extra * (1 - r) * (1 - r)) * dt(); }

// The sprite ready to strike: "Stab" held at frame 4, the box parked off the view while it dashes.
void dash_to(GameFrame& f, double to_x, bool enabled) {
  // Starts the dash and returns at once; the caller has to watch dash_arrived in later passes and
  // then call land_from_dash to bring the box back.
  FrameObject& b = the_boss(f);
  each_silver(f, [](Sprite& s) {
    show_from_start(s, "Stab");
    s.force_frame(4);
  });
  dash(f, b.exact_x, b.exact_y - kDashRise, to_x, b.exact_y - kDashLand, true);
  const double parked = first_of(f, type_id::ViewAnchor)->exact_x - kParkedLeft;
  each_boss(f, [&](FrameObject& o) {
    value(o, N::x) = parked;
    value(o, N::enabled) = enabled ? 1 : 0;
  });
}
// The presence of the key is the signal; its value is the x of arrival.
bool dash_arrived(GameFrame& f) { return has(f, MotionKey::dash_donex); }
// Takes only x from the dash. The height comes from the floor line stored at set-up, because the
// dash's path runs above it. Without enable the box keeps the setting that dash_to gave it.
void land_from_dash(GameFrame& f, bool enable) {
  const double x = get(f, MotionKey::dash_donex), y = get(f, Key::y);
  each_boss(f, [&](FrameObject& o) {
    value(o, N::x) = x;
    value(o, N::y) = y;
    if (enable) value(o, N::enabled) = 1;
  });
}

// Writes the keys that the rest of the fight reads. The box's place at this moment becomes home
// and the floor line for the whole fight, so this must run before the first move shifts the box.
void watchman_third_duel_setup(GameFrame& f) {
  FrameObject& b = the_boss(f);
  insert(f, Key::behave, as_number(ThirdMove::waiting));
  insert(f, Key::add, kStartWait);
  insert(f, Key::x, b.exact_x);
  insert(f, Key::y, b.exact_y);
  insert(f, Key::dodgedown, as_number(Duck::none));
  insert(f, Key::dodgeside, 0);
  insert(f, Key::scarings, 0);
  insert(f, Key::hop, kFirstHops);
  insert(f, Key::death, 0);
  each_boss(f, [](FrameObject& o) { text(o, N::weakmulti) = "0,0,0,25,0,0,0,0,0,0"; });
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
}

// The two checks are meant to run one after the other: the second sees the count the first has
// just lowered. Going from 2 to 1 leaves the slash chosen, while going from 1 to 0 replaces it
// with the leap and draws a new count.
void watchman_third_choice(GameFrame& f) {
  if (get(f, Key::hop) > 0) {
    set_state(f, Key::behave, ThirdMove::hop_slash);
    set_clock(f, 0);
    set(f, Key::hop, get(f, Key::hop) - 1);
  }
  if (get(f, Key::hop) == 0) {
    set_state(f, Key::behave, ThirdMove::leap_stab);
    set_clock(f, 0);
    set(f, Key::hop, kHopsFrom + random_int(kHopsSpread));
  }
}

// Called once per leap, in the pass that finds the box on the floor. The two sprays differ only in
// Value3, 0 and 180.
void watchman_leap_impact(GameFrame& f) {
  FrameObject& b = the_boss(f);
  const double x = b.exact_x, y = b.exact_y;
  sound(f, sound_id::boing, 0.65, x, -2);
  sound(f, sound_id::crash, 0.45, x, 5);
  sound(f, sound_id::ignition, 0.8, x, -6);
  spawn_random_call(f, "Front", x, y + 54, "#Value2,1,#Value3,0,#Value4,300,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35",
                    {type_id::NPC});
  spawn_random_call(f, "Front", x, y + 54,
                    "#Value2,1,#Value3,180,#Value4,300,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35", {type_id::NPC});
  spawn_effect_call(f, "Front", x, y + 54, kDust, {type_id::NPC});
  spawn_hitbox_call(f, "Front", x, y + 47, "Width,128,Height,94,HitPlayer,Damage,14", {type_id::NPC});
  shake_view(f, 40, 25);
}

// Runs the whole move from one clock: get home if needed, leap from 1000, dive from 1110, land at
// 1250, rise from 1290. The steps stand in clock order, so one that moves the clock on can let a
// later one run in the same pass.
void watchman_leap_stab(GameFrame& f) {
  const double home = get(f, Key::x);
  if (clock(f) == 0) {
    bool at_home = false;
    bool away = false;
    each_boss(f, [&](FrameObject& o) {
      at_home = at_home || o.exact_x == home;
      away = away || o.exact_x != home;
    });
    // Already at home, the clock skips to 1000 and the leap starts in this pass. The dash below is
    // then passed over, because the clock is no longer 0. After a slash the box stands 54 pixels
    // off and has to dash.
    if (at_home) set_clock(f, kAtHome);
    if (clock(f) == 0 && away) dash_to(f, home, true);
  }
  // An arrival counts only while the clock is below 150. It sets 985, which leaves 15 units on the
  // ground before the leap.
  if (clock(f) < kDashWaitUntil && dash_arrived(f)) {
    land_from_dash(f, true);
    set_clock(f, kHomeArrived);
  }
  FrameObject& b = the_boss(f);
  if (clock(f) >= kLeapFrom && clock(f) < kLeapStarted) {
    each_silver(f, [](Sprite& s) {
      show_from_start(s, "Stab");
      s.set_animation_speed(kLeapAnimation);
    });
    each_boss(f, [](FrameObject& o) {
      value(o, N::speed2) = kLeapRise;
      value(o, N::enabled) = 1;
    });
    set_state(f, Key::dodgedown, Duck::duck);
    sound(f, sound_id::gong, 0.4, b.exact_x, 4);
    set_clock(f, kLeapStarted);
  }
  // Keeps the raised pose through the rise. The dive sets the clock to 1150, past this limit, so
  // the frames can run on from the next pass.
  if (clock(f) < kHoldUntil) hold_past(f, 4, 4);
  set_clock(f, clock(f) + quickened(60, health_ratio(f)));
  // Before the dive a downward speed is cut to 0, so the box hangs at the top of its leap instead
  // of falling early. Upward speed, which is negative, is left alone.
  if (clock(f) < kDiving) {
    each_boss(f, [](FrameObject& o) {
      if (value(o, N::speed2) > 0) value(o, N::speed2) = 0;
    });
  }
  // The leap began at 1010, so the dive follows 100 units later: about 1.7 seconds at full health,
  // about half that when health is nearly gone.
  if (clock(f) >= kDiveFrom && clock(f) < kDiving) {
    resume(f, kDiveAnimation);
    each_boss(f, [](FrameObject& o) { value(o, N::speed2) = kDive; });
    sound(f, sound_id::gong, 1.4, b.exact_x, 4);
    set_clock(f, kDiving);
  }
  // The landing is read from the box's position and not from the clock. Setting 1250 ends the
  // window, so the impact and its hit box come once.
  if (clock(f) >= kDiving && clock(f) < kLanded) {
    const double floor = get(f, Key::y);
    bool landed = false;
    each_boss(f, [&](FrameObject& o) { landed = landed || o.exact_y >= floor; });
    if (landed) {
      each_silver(f, [](Sprite& s) { s.force_frame(8); });
      set_clock(f, kLanded);
      watchman_leap_impact(f);
    }
  }
  // Lets the held landing frame play on and tells the bystanders to stand up again.
  if (clock(f) >= kRiseFrom && clock(f) < kRisen) {
    resume(f, kRiseAnimation);
    set_clock(f, kRisen);
    set_state(f, Key::dodgedown, Duck::stand);
  }
  // The move ends with the animation, not at a clock value. The clock goes back to 0, so the wait
  // chooses the next move in the following pass without another pause.
  if (clock(f) >= kRiseFrom && any_silver_past(f, 9)) {
    each_silver(f, [](Sprite& s) {
      if (s.get_frame() > 9) show_from_start(s, "Default");
    });
    set_state(f, Key::behave, ThirdMove::waiting);
    set_clock(f, 0);
  }
}

// Everything is shifted by the facing, so it lands in front of the boss: facing left, the dust is
// at x - 20 and the hit box at x - 32, half its own width.
void watchman_hop_impact(GameFrame& f) {
  FrameObject& b = the_boss(f);
  const double x = b.exact_x, y = b.exact_y, dir = value(b, N::direction);
  sound(f, sound_id::boing, 0.95, x, -2);
  sound(f, sound_id::crash, 0.65, x, 5);
  sound(f, sound_id::ignition, 1, x, -6);
  spawn_random_call(f, "Front", x + dir * 20, y + 54,
                    "#Value2,1,#Value3,90,#Value4,550,#Value5,240,#Value8,100,#Value9,-90,#Value11,0.35",
                    {type_id::NPC, type_id::N_Silver});
  spawn_effect_call(f, "Front", x + dir * 20, y + 54, kDust, {type_id::NPC, type_id::N_Silver});
  spawn_hitbox_call(f, "Front", x + dir * 32, y + 94, "Width,64,Height,188,HitPlayer,Damage,14",
                    {type_id::NPC, type_id::N_Silver});
  shake_view(f, 10, 15);
}

// Dashes to the other side of home, pauses, slashes towards home and holds the pose. Unlike the
// leap it moves the clock on before looking for the arrival.
void watchman_hop_slash(GameFrame& f) {
  if (clock(f) == 0) {
    const double home = get(f, Key::x);
    const double x = the_boss(f).exact_x;
    double side = 0;
    // Away from home the side follows from the position, and at home it is drawn, with a 0 turned
    // into -1. Left of home gives -1 and the target home + 54, so slashes in a row change sides
    // while the boss keeps facing home.
    if (x == home) side = random_int(2);
    if (x < home) side = -1;
    if (x > home) side = 1;
    if (side == 0) side = -1;
    dash_to(f, home - side * kHopSide, false);
    each_boss(f, [&](FrameObject& o) { value(o, N::direction) = side; });
    set(f, Key::dodgeside, side);
  }
  set_clock(f, clock(f) + quickened(120, health_ratio(f)));
  // The slash follows 60 units after the arrival: one second at full health, a third of a second
  // with none left.
  if (clock(f) < kHopArrived && dash_arrived(f)) {
    land_from_dash(f, false);
    set_clock(f, kHopArrived);
  }
  if (clock(f) >= kSlashFrom && clock(f) < kSlashStarted) {
    resume(f, 0);
    set_clock(f, kSlashStarted);
    sound(f, sound_id::gong, 1.5, the_boss(f).exact_x, 4);
  }
  // The strike waits for the first frame after 5, then moves the clock to 240, so later passes on
  // the same frames make no second hit box.
  if (clock(f) >= kSlashStarted && clock(f) < kStrikeUntil && any_silver_past(f, 5)) {
    set_clock(f, kStrikeUntil);
    set(f, Key::scarings, 1);
    watchman_hop_impact(f);
  }
  if (clock(f) < kHeldUntil) hold_past(f, 7, 8);
  // Releasing sets the clock to 330, beyond the hold's limit of 320, so the hold above no longer
  // pulls the frames back from the next pass on.
  if (clock(f) >= kReleaseFrom && clock(f) < kReleased) {
    resume(f, 0);
    set_clock(f, kReleased);
  }
  if (clock(f) >= kReleased && any_silver_past(f, 9)) {
    each_silver(f, [](Sprite& s) {
      if (s.get_frame() > 9) show_from_start(s, "Default");
    });
    set_state(f, Key::behave, ThirdMove::waiting);
    set_clock(f, 0);
  }
}

// Other Demo objects must not react to the fight, so each use of the list goes through this check
// on the two ids.
bool bystander(const FrameObject& d) { return value(d, D::id) >= kFirstBystander && value(d, D::id) <= kSecondBystander; }

// Works on the list already narrowed to the two bystanders. The cues are keys set by the moves,
// and each is cleared once answered, so a cue acts for one pass.
void watchman_bystander_reactions(GameFrame& f) {
  InstanceList& list = f.instances(type_id::Demo);
  if (get(f, Key::dodgedown) == as_number(Duck::duck)) {
    for_each_selected(list, [](FrameObject& d) {
      value(d, D::nextanim) = 0;
      value(d, D::animstart) = 4;
      value(d, D::animend) = 4;
    });
    set_state(f, Key::dodgedown, Duck::none);
    for_each_selected(list, [](FrameObject& d) {
      if (value(d, D::id) == kFirstBystander) text(d, D::animation) = "Crouch";
      if (value(d, D::id) == kSecondBystander) text(d, D::animation) = "Sit2";
    });
  }
  if (get(f, Key::dodgedown) == as_number(Duck::stand)) {
    for_each_selected(list, [](FrameObject& d) {
      text(d, D::animation) = "Default";
      value(d, D::nextanim) = 2;
      value(d, D::animstart) = 0;
    });
    set_state(f, Key::dodgedown, Duck::none);
  }
  const double side = get(f, Key::dodgeside);
  const double home = get(f, Key::x);
  // The side is the boss's facing, so both run away from it: with side 1 the boss lands at home -
  // 54, and they go to home + 48 and home + 24.
  if (side != 0) {
    for_each_selected(list, [&](FrameObject& d) {
      value(d, D::direction) = side;
      text(d, D::animation) = "Run";
      value(d, D::nextanim) = 0;
      value(d, D::animstart) = 0;
      const bool far = value(d, D::id) == kFirstBystander;
      value(d, D::movex) = home + side * (far ? kFarStep : kNearStep);
      value(d, D::speedx) = far ? kFarSpeed : kNearSpeed;
      // One who already stands on the target has nowhere to run, so the run just set is taken
      // back.
      if (d.exact_x == value(d, D::movex)) {
        value(d, D::movex) = d.exact_x;
        value(d, D::speedx) = 0;
        text(d, D::animation) = "Default";
        value(d, D::nextanim) = 0;
      }
    });
    set(f, Key::dodgeside, 0);
  }
  // A bystander who has stopped turns towards home, where the fight is.
  for_each_selected(list, [&](FrameObject& d) {
    if (value(d, D::stopped) != 1) return;
    value(d, D::direction) = sign(home - d.exact_x);
    text(d, D::animation) = "Default";
    value(d, D::nextanim) = 0;
  });
  // Comes after the check for having stopped, so the scared pose is the one that stays when both
  // apply in the same pass.
  if (get(f, Key::scarings) == 1) {
    for_each_selected(list, [](FrameObject& d) {
      text(d, D::animation) = "Scared";
      value(d, D::nextanim) = 0;
    });
    set(f, Key::scarings, 0);
  }
}

void for_each_bystander(GameFrame& f, auto fn) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (bystander(d)) fn(d);
  });
}

// Sends the bystanders to 52 pixels on either side of home, then removes the sprite and switches
// the duel off. All that needs a scene key has to come before the table is cleared.
void watchman_third_duel_end(GameFrame& f) {
  const double home = get(f, Key::x);
  for_each_bystander(f, [&](FrameObject& d) {
    value(d, D::movex) = home + (value(d, D::id) == kFirstBystander ? -kEndStep : kEndStep);
    value(d, D::speedx) = kEndSpeed;
    text(d, D::animation) = "Run";
    value(d, D::nextanim) = 0;
    value(d, D::animstart) = 0;
    value(d, D::direction) = sign(value(d, D::movex) - d.exact_x);
  });
  for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { s.destroy(); });
  scene_table(f).clear();
  // Inserted after the clearing, so this key is still there when the fight is over.
  insert(f, Key::boogey, 0);
  set_watchman_duel(f, false);
  // Only challenge level 0 fills the health up again; at other levels it stays as the fight left
  // it.
  if (global_number(f, global_value::challenge_level) == 0) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = tower::full_health;
  }
}

// The wait: its clock runs to the next move's choice.
void watchman_third_wait(GameFrame& f) {
  set_clock(f, clock(f) + frame_units());
  if (clock(f) >= 0) watchman_third_choice(f);
}

// A move chosen at the end of the wait starts in the same pass.
using MoveStep = void (*)(GameFrame&);
// The order matters: the wait stands first, so that a move it chooses is still ahead in the list.
constexpr StateStep<ThirdMove, MoveStep> kMoveSteps[] = {
    {ThirdMove::waiting, watchman_third_wait},
    {ThirdMove::leap_stab, watchman_leap_stab},
    {ThirdMove::hop_slash, watchman_hop_slash},
};

}  // namespace

// The missing behave key marks a fight not yet set up, so the health bar and the set-up come once.
// The step runs before the bystanders, who can then answer its cues in the same pass.
void watchman_third_duel(GameFrame& f) {
  if (!has(f, Key::behave)) {
    show_boss_health_bar_call(f, 2, 0, {type_id::NPC});
    watchman_third_duel_setup(f);
  }
  run_steps_in_order(kMoveSteps, [&] { return fight_keys::state<ThirdMove>(f, Key::behave); }, f);
  with_kept(f, type_id::Demo, SelectionStart::select_all, bystander,
            [&](InstanceList&) { watchman_bystander_reactions(f); });
}

// The death key is 0 during the fight and becomes a clock once the health is gone: anger from 100,
// departure from 200, end at 260.
void watchman_third_duel_death(GameFrame& f) {
  if (get(f, Key::death) == 0) {
    // The box's type is checked as well, so another NPC without health does not end the fight.
    const int beaten = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& o) {
      return value(o, N::health) <= 0 && value(o, N::type) == tower::watchman_box;
    });
    if (beaten > 0) {
      play_sound_call(f, sound_id::heavy_hit, 0.9, 0, 0, {type_id::NPC});
      play_sound_call(f, sound_id::crumble, 0.9, 0, 0, {type_id::NPC});
      FrameObject& view = *first_of(f, type_id::ViewAnchor);
      spawn_effect_call(f, "Text", view.exact_x, view.exact_y, kFlash, {type_id::NPC});
      shake_view(f, 30);
      global_number(f, global_value::hit_stop_timer) = 25;
      each_silver(f, [](Sprite& s) { show_from_start(s, "Stumble"); });
      value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
      set(f, Key::death, 1);
      change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
      for_each_bystander(f, [](FrameObject& d) {
        text(d, D::animation) = "Default";
        value(d, D::nextanim) = 0;
        value(d, D::animstart) = 0;
      });
    }
  }
  // A defeat found above has just set the key to 1, so the clock and the slide home begin in the
  // same pass.
  if (get(f, Key::death) >= 1) {
    set(f, Key::death, get(f, Key::death) + frame_units());
    const double home_x = get(f, Key::x), floor = get(f, Key::y);
    each_silver(f, [&](Sprite& s) {
      // Each pass covers a share of the way left: at 1/60 second it is a quarter, so 40 pixels off
      // becomes 30. The extra 300 pixels a second downwards bring the sprite to the floor instead
      // of ever closer to it.
      s.set_position(s.exact_x + (home_x - s.exact_x) * kSettle * dt(),
                     s.exact_y + (floor - s.exact_y) * kSettle * dt() + kSink * dt());
      s.color.r = 255;
      s.color.g = 255;
      s.color.b = 255;
      // The added sinking would carry the sprite through the floor, so it is held at the floor
      // line.
      if (s.exact_y > floor) s.set_position(s.exact_x, floor);
    });
  }
  const double death = get(f, Key::death);
  if (death >= kAngerFrom && death < kAngry) {
    each_silver(f, [](Sprite& s) { show_from_start(s, "Anger"); });
    set(f, Key::death, kAngry);
  }
  bool roared = false;
  // True in every pass that shows frame 3, which may be several, so the sound and the shake also
  // depend on starts_run with the frame counter.
  each_silver(f, [&](Sprite& s) {
    roared = roared || (s.is_visible() && s.animation_is("Anger") && s.get_frame() == 3);
  });
  if (roared && f.state<Area05State>().anger_roar.starts_run(f.frame_counter)) {
    const double x = first_of(f, type_id::N_Silver)->exact_x;
    play_sound_call(f, sound_id::heavy_stomp, 1.4, x, 0, {type_id::N_Silver});
    play_sound_call(f, sound_id::crash, 1.4, x, -4, {type_id::N_Silver});
    shake_view(f, 8);
  }
  if (get(f, Key::death) >= kLeaveFrom && get(f, Key::death) < kLeaving) {
    set(f, Key::death, kLeaving);
    // The sprite is hidden while the dash draws the departure, from its last place almost straight
    // up to y -200. A sprite has to exist here, since first_of is used without a check.
    each_silver(f, [](Sprite& s) { s.set_visible(false); });
    FrameObject& s = *first_of(f, type_id::N_Silver);
    numbers_call(f, set_boss_dash_path, {}, {s.exact_x, s.exact_y, s.exact_x + 2, -200, 0}, 5);
  }
  // Stands last because the end clears the keys that the steps above read.
  if (get(f, Key::death) >= kEnd) watchman_third_duel_end(f);
}
