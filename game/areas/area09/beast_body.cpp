// The beast's body phase: its animation (the twitches, the breathing and the eight states of
// "anim") and its attacks ("me-move1", one step each) with the barrier at the arena's right.

#include <string>

#include "game/areas/area09/beast_boss.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

// The body phase's animation: the twitches, the breathing, and the state that "anim" names, each
// state one step (idle, rise, double slam, shake, lunge, tremble, smash, shudder). The states only
// write the parts' offsets, targets and easing; the skeleton places the parts later in the pass.

using namespace beast;

namespace {

// The clock of the current animation state. States also write it directly to jump to a later
// stage, so its value is a stage marker and not always elapsed time.
void count_ticks(GameFrame& f) { add(f, Key::anim_add, frame_units()); }

// For the jointed parts. The body and the hand are posed through target_angle instead.
void set_angle_offset(FrameObject& p, double a) { value(p, P::angle_offset) = a; }

// The entry test every state shares: true once when "anim" has changed to this state.
bool entering(GameFrame& f) {
  // "anim_new" holds the last state entered. Since the next step stores the new one, a second call
  // in the same pass returns false, so a state may ask only once. Setting "anim_new" to -1 forces
  // a fresh entry, as the double slam does.
  if (get(f, Key::anim_new) == get(f, Key::anim)) return false;
  set(f, Key::anim_new, get(f, Key::anim));
  return true;
}

// Called by states that stand after idle in the step table, so idle makes its entry on the next
// pass, from the pose that was reset here.
void end_state(GameFrame& f) {
  reset_pose(f);
  set_state(f, Key::anim, BeastAnim::idle);
}

void all_easing(GameFrame& f, double position, double angle) {
  each_selected_part(f, [&](FrameObject& p) { easing(p, position, angle); });
}

// Draws 3, 4 or 5, anew at each call, so parts that share a movement don't all ease at the same
// rate.
double draw_3_to_5() { return random_int(3) + 3; }

// The entry of the states that start from a reset pose with every part's easing at 0.
bool entering_still(GameFrame& f) {
  if (!entering(f)) return false;
  reset_pose(f);
  // Comes after the reset so that 0 is the easing that remains. States then raise it for the parts
  // they want to ease.
  all_easing(f, 0, 0);
  return true;
}

// The carriers jitter between -20 and -10 degrees, part 10 between 10 and 20, drawn per part.
void jitter_carriers(GameFrame& f) {
  each_kind(f, beast_part_kind::carrier, [](FrameObject& p) {
    value(p, P::angle_ease) = 0;
    set_angle_offset(p, random_int(11) - 20);
  });
  each_part(f, 10, [](FrameObject& p) {
    value(p, P::angle_ease) = 0;
    set_angle_offset(p, 20 - random_int(11));
  });
}

// --- the twitch and the breath ---

void beast_twitch(GameFrame& f) {
  // The countdown is lowered by run_beast_body_anim, and only while the state is idle or below, so
  // twitches pause during the other states.
  if (get(f, Key::anim_twitch) > 0) return;
  // Added and not assigned, so any overshoot carries over: at -0.5 a draw of 14 gives 13.5 until
  // the next twitch.
  add(f, Key::anim_twitch, random_int(10) + 10);
  // The part that twitches: a token of the twitch's own list, drawn from 1 to 4. The list is read
  // from here rather than from the shared scratch list, which other groups turn into a number in
  // between, so that a pass writes no text and allocates nothing.
  static const std::string kTwitchParts = "13,15,6,10";
  const double index = string_to_int(get_token_default(kTwitchParts, random_int(4) + 1));
  // The twitch is a whole number from -4 to 4, so 0, no visible twitch, is one of nine outcomes.
  each_part(f, index, [&](FrameObject& p) { value(p, P::twitch) = random_int(9) - 4; });
  each_part(f, index, [&](FrameObject& p) {
    if (value(p, P::kind) == beast_part_kind::carrier) value(p, P::twitch) = random_int(9) - 4;
  });
}

// Sizes start from the image and not from the sprite's current size, so the swelling can't build
// up from pass to pass. An image 100 wide with wx at 3 becomes 203.
void breathe(Sprite& s, double wx, double hx) {
  s.set_width(static_cast<float>(2.0 * s.image_width() + wx));
  s.set_height(static_cast<float>(2.0 * s.image_height() + hx));
}

void beast_goop_breath(GameFrame& f) {
  // Takes off one turn and keeps the remainder, so the breath doesn't jump when the angle wraps.
  if (get(f, Key::anim_goop) >= kFullTurn) add(f, Key::anim_goop, -kFullTurn);
  const double g = get(f, Key::anim_goop);
  // Width and height are a quarter turn apart, so the part squashes and stretches instead of just
  // growing. The body trails part 5 by another quarter turn, and part 7 trails the body by one
  // more.
  each_part(f, 5, [&](FrameObject& p) { breathe(sprite_of(p), 3 * sin_deg(g), 3 * sin_deg(g - 90)); });
  each_part(f, beast_part::body, [&](FrameObject& p) { breathe(sprite_of(p), 3 * sin_deg(g - 90), 3 * sin_deg(g - 180)); });
  // Part 7 keeps its size unforced by the breath during the core-loss phase.
  if (!state_is(f, Key::behave1, BeastPhase::core_loss)) {
    each_part(f, 7, [&](FrameObject& p) { breathe(sprite_of(p), 5 * sin_deg(g - 180), 5 * sin_deg(g - 270)); });
  }
}

// --- state 1: idle sway ---

void beast_anim_idle(GameFrame& f) {
  // Only the easing is set on entry; the angles are written on each pass below.
  if (entering(f)) {
    each_part(f, beast_part::body, [](FrameObject& p) { value(p, P::angle_ease) = 3.5; });
    each_selected_part(f, [](FrameObject& p) {
      const double id = part_id(p);
      // The range without 12 leaves parts 11 and 13.
      if (id >= 11 && id <= 13 && id != 12) easing(p, 2, 2);
    });
    each_part(f, 10, [](FrameObject& p) { value(p, P::angle_ease) = 0; });
  }
  sway(f, 380);
  // Read once after the sway and shared by all parts, so their fixed phase differences hold within
  // a pass.
  const double s = get(f, Key::anim_sine);
  each_part(f, beast_part::body, [&](FrameObject& p) { value(p, P::target_angle) = 5 * sin_deg(s); });
  each_part(f, beast_part::shoulder, [&](FrameObject& p) { set_angle_offset(p, 3 * sin_deg(s + 270)); });
  each_part(f, 9, [&](FrameObject& p) { set_angle_offset(p, 2 * sin_deg(s - 90)); });
  each_part(f, 8, [&](FrameObject& p) { set_angle_offset(p, 2 * sin_deg(s - 115)); });
  // Six times the rate of the others, which makes a quick quiver on top of the slow sway.
  each_part(f, 10, [&](FrameObject& p) { set_angle_offset(p, 2 * sin_deg(6 * s)); });
  each_part(f, 12, [&](FrameObject& p) { set_angle_offset(p, 2 * sin_deg(s - 90)); });
  each_part(f, 3, [&](FrameObject& p) { set_angle_offset(p, 2 * sin_deg(s - 90)); });
}

// --- state 2: rise ---

void beast_anim_rise(GameFrame& f) {
  // The body starts tipped to -145 and swings upright during the first 25 ticks, while the
  // shoulder, the carriers and the hand close in on their resting places.
  if (entering(f)) {
    sound(f, sound_id::gong, 0.4, 0, -4);
    reset_pose(f);
    all_easing(f, 0, 0);
    each_part(f, beast_part::body, [](FrameObject& p) { value(p, P::target_angle) = -145; });
  }
  count_ticks(f);
  sway(f, 330);
  // Easing stays at 0 for the first 5 ticks, then goes to 12 for the parts that are not written
  // directly here.
  if (anim_add(f) >= 5) {
    each_selected_part(f, [](FrameObject& p) {
      const double id = part_id(p);
      if (id != beast_part::body && id != beast_part::hand && value(p, P::kind) != beast_part_kind::hung_on_13) {
        easing(p, 12, 12);
      }
    });
  }
  const double body_y = get(f, Key::body_y);
  // Progress of the swing, from 0 to 1 over 25 ticks. At tick 10 it is 0.4: the body's angle is
  // -87 and its height is 60 below rest.
  const double fr = anim_add(f) / 25;
  if (anim_add(f) < 25) {
    each_part(f, beast_part::body, [&](FrameObject& p) {
      value(p, P::target_angle) = 145 * fr - 145;
      value(p, P::target_y) = (body_y + 100) + (body_y - (body_y + 100)) * fr;
    });
  } else if (anim_add(f) < 35 && first_part(f, beast_part::body) != nullptr) {
    // The landing, whatever the frame rate: the clock jumps to 35 so that the exact tests below hold.
    each_part(f, beast_part::body, [&](FrameObject& p) {
      value(p, P::target_y) = body_y;
      value(p, P::target_angle) = 0;
    });
    set(f, Key::anim_add, 35);
    // Inside the landing branch, which the jump to 35 closes behind it, so the shake, the sounds
    // and the slow motion happen once.
    shake_view(f, 35, 30);
    sound(f, sound_id::crash, 0.6, 0, -4);
    sound(f, sound_id::big_explosion, 0.6, 0, -6);
    sound(f, sound_id::heavy_slam, 0.6, 0, -4);
    global_number(f, global_value::slow_motion_timer) = 40;
  }
  // Read again after the possible jump. The tests for exactly 35 are true in the landing pass
  // because the value was assigned, not counted; the next tick moves past it.
  const double a = anim_add(f);
  each_part(f, beast_part::shoulder, [&](FrameObject& p) {
    if (a < 25) set_angle_offset(p, 110 - 110 * fr);
    if (a == 35) set_angle_offset(p, 0);
  });
  each_kind(f, beast_part_kind::carrier, [&](FrameObject& p) {
    if (a < 25) set_angle_offset(p, 80 * fr - 80);
    if (a == 35) set_angle_offset(p, 0);
  });
  const double hx = get(f, Key::hand_x), hy = get(f, Key::hand_y);
  // The hand comes from 500 to the left and 600 below. At tick 10 it is still 300 left and 360
  // below its rest.
  each_part(f, beast_part::hand, [&](FrameObject& p) {
    if (a < 25) {
      value(p, P::target_x) = (hx - 500) + 500 * fr;
      value(p, P::target_y) = (hy + 600) - 600 * fr;
    }
    if (a == 35) {
      value(p, P::target_x) = hx;
      value(p, P::target_y) = hy;
    }
  });
  if (a == 35) each_part(f, 10, [](FrameObject& p) { easing(p, 4, 4); });
  // Does the work of end_state itself, because it also clears the state clock and the sine, so
  // that idle starts its sway from zero.
  if (a >= 60) {
    set(f, Key::anim_add, 0);
    set_state(f, Key::anim, BeastAnim::idle);
    set(f, Key::anim_sine, 0);
    reset_pose(f);
  }
}

// --- state 3: double slam ---

void beast_double_slam_start(GameFrame& f) {
  // "anim_val" is 0 for the first slam and 1 for the second. The second wind-up keeps the pose the
  // first slam left.
  if (get(f, Key::anim_val) == 0) reset_pose(f);
  all_easing(f, 0, 0);
  each_kind(f, beast_part_kind::carrier, [](FrameObject& p) {
    easing(p, 8, 5);
    set_angle_offset(p, -45);
    // Turns the sprite itself as well as its offset, so the carriers begin the wind-up at 90
    // whatever their angle was.
    sprite_of(p).set_angle(90);
  });
  each_part(f, beast_part::hand, [](FrameObject& p) {
    value(p, P::angle_ease) = 2;
    value(p, P::target_angle) = 5;
  });
  each_part(f, beast_part::shoulder, [](FrameObject& p) {
    value(p, P::angle_ease) = 2;
    set_angle_offset(p, 6);
  });
  each_part(f, beast_part::body, [](FrameObject& p) {
    value(p, P::angle_ease) = 9;
    // The wind-up angle, and the starting value of the swing that begins at tick 25.
    value(p, P::target_angle) = -45;
  });
  each_part(f, 8, [](FrameObject& p) { value(p, P::angle_ease) = draw_3_to_5(); });
  each_part(f, 4, [](FrameObject& p) { value(p, P::angle_ease) = draw_3_to_5(); });
  each_part(f, 9, [](FrameObject& p) {
    value(p, P::angle_ease) = draw_3_to_5();
    set_angle_offset(p, 30);
  });
  each_part(f, 5, [](FrameObject& p) { value(p, P::angle_ease) = 7; });
}

void beast_double_slam_impact(GameFrame& f) {
  // Taken before "anim_val" is raised at the end, so that the whole function treats this impact as
  // the same slam.
  const bool second = get(f, Key::anim_val) == 1;
  FrameObject& mother = *first_of(f, type_id::Mother);
  // Only the second slam knocks the protagonist down, and jumping avoids it. Cutscenes and the
  // core-loss phase are excluded.
  if (second && value(mother, alt::Mother::air) == air_state::grounded && value(mother, alt::Mother::cutscene) != 1 &&
      get(f, Key::behave1) < as_number(BeastPhase::core_loss)) {
    knock_down(f, beast_knock::slam);
  }
  each_part(f, beast_part::shoulder, [](FrameObject& p) {
    value(p, P::angle_ease) = 0;
    set_angle_offset(p, 0);
    sprite_of(p).set_angle(0);
  });
  each_part(f, beast_part::hand, [](FrameObject& p) { sprite_of(p).set_angle(0); });
  each_kind(f, beast_part_kind::carrier, [](FrameObject& p) { set_angle_offset(p, 0); });
  for (int id : {8, 9}) each_part(f, id, [](FrameObject& p) { sprite_of(p).set_angle(45); });
  if (second) {
    each_part(f, beast_part::body, [](FrameObject& p) {
      value(p, P::angle_ease) = 6;
      value(p, P::target_angle) = -10;
    });
  }
  // Sets up the repeat: the clock at 0 and "anim_new" at -1 make entering true on the next pass,
  // and the raised "anim_val" keeps it to one repeat.
  if (get(f, Key::anim_val) == 0) {
    // The second slam enters the state again on the next pass, without a pose reset.
    set(f, Key::anim_add, 0);
    set(f, Key::anim_new, -1);
    add(f, Key::anim_val, 1);
  }
}

void beast_anim_double_slam(GameFrame& f) {
  if (entering(f)) beast_double_slam_start(f);
  count_ticks(f);
  sway(f, 330);
  // Wind-up until 25, then the swing, whose length is set by the lerp; the jump to 100 ends this
  // window.
  if (anim_add(f) >= 25 && anim_add(f) < 100) {
    add(f, Key::anim_lerp, dt() * 10);
    // The general easing is cleared first and parts 8, 4 and 9 get their own afterwards. Part 5
    // and the hand keep what the wind-up gave them.
    each_selected_part(f, [](FrameObject& p) {
      const double id = part_id(p);
      if (id == 5 || id == beast_part::hand) return;
      easing(p, 0, 0);
      if (id == 8 || id == 4 || id == 9) value(p, P::angle_ease) = 8;
    });
    each_part(f, beast_part::hand, [](FrameObject& p) { value(p, P::target_angle) = -5; });
    each_part(f, beast_part::shoulder, [](FrameObject& p) {
      value(p, P::angle_ease) = 12;
      set_angle_offset(p, 0);
    });
    const bool slam = clamp_lerp(f);
    const double l = get(f, Key::anim_lerp);
    // Swings from -45 to 10; halfway the angle is -17.5. The lerp is read after it has been
    // clamped, so the swing can't overshoot.
    each_part(f, beast_part::body, [&](FrameObject& p) { value(p, P::target_angle) = 55 * l - 45; });
    if (slam) {
      set(f, Key::anim_lerp, 0);
      set(f, Key::anim_add, 100);
      shake_view(f, 20, 20);
      sound(f, sound_id::crash, 0.6, 0, -4);
      sound(f, sound_id::heavy_slam, 0.6, 0, -4);
      sound(f, sound_id::big_explosion, 0.7, 0, -6);
      // Has to come after the clock was set to 100. On the first slam the impact puts it back to
      // 0, and the other order would overwrite that and lose the second slam.
      beast_double_slam_impact(f);
    }
  }
  // Reached only after the second slam, about 20 ticks past its impact.
  if (anim_add(f) >= 120) end_state(f);
}

// --- state 4: shake ---

void beast_anim_shake(GameFrame& f) {
  // The beast rears back until 35, shakes until 110, then settles. The goop spray attack reads the
  // same clock to time its spray.
  if (entering_still(f)) {
    each_kind(f, beast_part_kind::carrier, [](FrameObject& p) {
      value(p, P::angle_ease) = 5;
      set_angle_offset(p, -20);
    });
    each_part(f, beast_part::shoulder, [](FrameObject& p) {
      value(p, P::angle_ease) = 3;
      set_angle_offset(p, 40);
    });
    each_part(f, beast_part::body, [](FrameObject& p) {
      value(p, P::angle_ease) = 7;
      value(p, P::target_angle) = -55;
    });
    each_part(f, 8, [](FrameObject& p) {
      value(p, P::angle_ease) = draw_3_to_5();
      set_angle_offset(p, 35);
    });
    each_part(f, 4, [](FrameObject& p) { value(p, P::angle_ease) = draw_3_to_5(); });
    each_part(f, 9, [](FrameObject& p) {
      value(p, P::angle_ease) = draw_3_to_5();
      set_angle_offset(p, 50);
    });
  }
  count_ticks(f);
  sway(f, 330);
  double a = anim_add(f);
  // The lower and upper bounds are the ones move_goop_spray uses; changing them here alone would
  // separate the spray from the shaking.
  if (a >= 35 && a < 110) {
    shake_view(f, 20, 10);
    // The rumble once per run of the state, in its first pass of the window's start.
    if (a < 45 && f.state<Area09State>().rumble.starts_run(f.frame_counter)) {
      sound(f, sound_id::shake, 1, 0, -2);
    }
    jitter_carriers(f);
  }
  // The clock is read again before each stage because the stage above may have jumped it. At 112
  // it goes to 120 and then to 160 in one pass, so both settling steps run together and the state
  // ends 25 ticks later.
  a = anim_add(f);
  if (a >= 110 && a < 120) {
    set(f, Key::anim_add, 120);
    each_kind(f, beast_part_kind::carrier, [](FrameObject& p) {
      value(p, P::angle_ease) = 2;
      set_angle_offset(p, 0);
    });
    each_part(f, 10, [](FrameObject& p) {
      value(p, P::angle_ease) = 2;
      set_angle_offset(p, 0);
    });
  }
  a = anim_add(f);
  if (a >= 120 && a < 160) {
    set(f, Key::anim_add, 160);
    each_part(f, beast_part::body, [](FrameObject& p) {
      value(p, P::angle_ease) = 4;
      value(p, P::target_angle) = 0;
    });
    for (int id : {8, 9}) {
      each_part(f, id, [](FrameObject& p) {
        value(p, P::angle_ease) = 4;
        set_angle_offset(p, 0);
      });
    }
    each_part(f, beast_part::shoulder, [](FrameObject& p) { value(p, P::angle_ease) = 4; });
  }
  if (anim_add(f) >= 185) end_state(f);
}

// --- state 5: lunge ---

constexpr int kLungeParts[] = {8, 4, 9, 5};

// Draws back until 100, throws the body forward, trembles in the stretched pose until 230 and
// returns by 260. The near swipe hurts between 100 and 230.
void beast_anim_lunge(GameFrame& f) {
  const double bx = get(f, Key::body_x), by = get(f, Key::body_y);
  if (entering_still(f)) {
    each_kind(f, beast_part_kind::carrier, [](FrameObject& p) {
      value(p, P::angle_ease) = 2;
      set_angle_offset(p, -10);
    });
    each_part(f, beast_part::shoulder, [](FrameObject& p) {
      value(p, P::angle_ease) = 2.5;
      set_angle_offset(p, 20);
    });
    each_part(f, beast_part::body, [&](FrameObject& p) {
      easing(p, 3, 3);
      value(p, P::target_x) = bx + 64;
      value(p, P::target_y) = by - 32;
      value(p, P::target_angle) = 5;
    });
    // Paired by index with kLungeParts: part 8 gets 30, part 4 gets 60, and parts 9 and 5 get 40
    // each.
    constexpr double kOffsets[] = {30, 60, 40, 40};
    for (size_t i = 0; i < 4; ++i) {
      each_part(f, kLungeParts[i], [&](FrameObject& p) {
        value(p, P::pos_ease) = draw_3_to_5();
        value(p, P::offset_x) = kOffsets[i];
      });
    }
  }
  count_ticks(f);
  sway(f, 330);
  double a = anim_add(f);
  if (a >= 25 && a < 100) {
    jitter_carriers(f);
  }
  if (a >= 100 && a < 200) {
    // The lerp is 0 only on the first pass of the thrust, since the step below raises it. That
    // keeps the shake and the two sounds from repeating.
    if (get(f, Key::anim_lerp) == 0) {
      shake_view(f, 15, 20);
      const double x = first_of(f, type_id::ViewAnchor)->exact_x + 800;
      sound(f, sound_id::lunge_crack, 0.75, x, 0);
      sound(f, sound_id::lunge_rush, 0.95, x, 0);
    }
    add(f, Key::anim_lerp, dt() * 10);
    // Repeated on each pass of the thrust, then raised again for the carriers below, so the order
    // of these writes matters.
    all_easing(f, 0, 0);
    const bool struck = clamp_lerp(f);
    const double l = get(f, Key::anim_lerp);
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      // The kind is tested first because the core's own values have a meaning only on a core. The
      // limit is tested before the step, so the push can end slightly beyond -350.
      if (value(g, alt::Gadget::kind) == beast_gadget::core && value(g, alt::Gadget::BeastCore::number) == 2 &&
          value(g, alt::Gadget::BeastCore::push) > -350) {
        value(g, alt::Gadget::BeastCore::push) -= dt() * 1100;
      }
    });
    each_kind(f, beast_part_kind::carrier, [](FrameObject& p) {
      value(p, P::angle_ease) = 6;
      set_angle_offset(p, 10);
    });
    // The shoulder goes from 20 to -15 over the thrust.
    each_part(f, beast_part::shoulder, [&](FrameObject& p) { set_angle_offset(p, 20 - 35 * l); });
    constexpr double kReach[] = {-80, -100, -30, -60};
    for (size_t i = 0; i < 4; ++i) {
      each_part(f, kLungeParts[i], [&](FrameObject& p) { value(p, P::offset_x) = kReach[i] * l; });
    }
    // From 60 right of rest to 300 left of it; halfway it is 120 left.
    each_part(f, beast_part::body, [&](FrameObject& p) { value(p, P::target_x) = (bx + 60) - 360 * l; });
    // The jump to 200 closes the thrust window. Clearing the lerp as well is harmless for the
    // start test, because that test lies inside the window.
    if (struck) {
      set(f, Key::anim_lerp, 0);
      set(f, Key::anim_add, 200);
    }
  }
  // Read again so that the pass in which the thrust ends already trembles.
  a = anim_add(f);
  if (a >= 100 && a < 230) {
    each_part(f, beast_part::body, [](FrameObject& p) { value(p, P::target_angle) = random_int(5) - 2; });
    for (int id : {15, 8, 4, 9, 5}) each_part(f, id, [](FrameObject& p) { set_angle_offset(p, random_int(7) - 3); });
  }
  if (a >= 230) {
    each_selected_part(f, [](FrameObject& p) {
      easing(p, 12, 12);
      set_angle_offset(p, 0);
    });
    // Follows the loop over the selected parts because that loop has just given part 10 an easing
    // of 12.
    each_part(f, 10, [](FrameObject& p) { easing(p, 0, 0); });
    each_part(f, beast_part::body, [&](FrameObject& p) {
      value(p, P::target_x) = bx;
      value(p, P::target_y) = by;
    });
  }
  if (a >= 260) end_state(f);
}

// --- state 6: tremble ---

void beast_anim_tremble(GameFrame& f) {
  // Doesn't clear the easing on entry, since the trembling stage writes 0 on each pass anyway.
  if (entering(f)) reset_pose(f);
  count_ticks(f);
  sway(f, 330);
  const double a = anim_add(f);
  if (a >= 1 && a < 200) {
    // The lerp is used only as a timer here: two units of dt() fill it, whatever the state clock
    // says.
    add(f, Key::anim_lerp, dt() * 0.5);
    all_easing(f, 0, 0);
    const bool done = clamp_lerp(f);
    each_kind(f, beast_part_kind::carrier, [](FrameObject& p) { set_angle_offset(p, random_int(5) - 2); });
    for (int id : {15, 8, 4, 9, 5}) each_part(f, id, [](FrameObject& p) { set_angle_offset(p, random_int(5) - 2); });
    each_part(f, beast_part::body, [](FrameObject& p) { value(p, P::target_angle) = random_int(3) - 1; });
    // Jumps to the settling stage. While move_pillar_rise holds the clock at 100, it sends the
    // state back and the trembling goes on with a fresh lerp.
    if (done) {
      set(f, Key::anim_lerp, 0);
      set(f, Key::anim_add, 200);
    }
  }
  // Starts in the same pass as the jump and eases everything back for 20 ticks before idle.
  if (anim_add(f) >= 200) {
    each_selected_part(f, [](FrameObject& p) {
      easing(p, 8, 8);
      set_angle_offset(p, 0);
    });
    each_part(f, beast_part::body, [&](FrameObject& p) {
      value(p, P::target_x) = get(f, Key::body_x);
      value(p, P::target_y) = get(f, Key::body_y);
    });
  }
  if (anim_add(f) >= 220) end_state(f);
}

// --- state 7: smash ---

void beast_anim_smash(GameFrame& f) {
  // Raises the body, swings it down, rests in the low pose and lifts it again. The stages begin at
  // 1, 100, 200 and 260.
  const double bx = get(f, Key::body_x), by = get(f, Key::body_y);
  if (entering_still(f)) {
    each_selected_part(f, [](FrameObject& p) {
      const double id = part_id(p);
      if (id != 15 && id != 10 && id != beast_part::body && value(p, P::kind) != beast_part_kind::carrier) {
        value(p, P::angle_ease) = 12;
      }
    });
  }
  count_ticks(f);
  sway(f, 330);
  if (anim_add(f) >= 1 && anim_add(f) < 100) {
    add(f, Key::anim_lerp, dt() * 0.85);
    const bool raised = clamp_lerp(f);
    const double l = get(f, Key::anim_lerp);
    each_part(f, beast_part::body, [&](FrameObject& p) { value(p, P::target_angle) = -12 * l; });
    each_kind(f, beast_part_kind::carrier, [&](FrameObject& p) { set_angle_offset(p, 15 * l); });
    each_part(f, beast_part::shoulder, [](FrameObject& p) { set_angle_offset(p, 3 - random_int(7)); });
    // The swing stage below starts in this same pass, with the lerp back at 0, so there is no
    // pause at the top.
    if (raised) {
      set(f, Key::anim_lerp, 0);
      set(f, Key::anim_add, 100);
    }
  }
  if (anim_add(f) >= 100 && anim_add(f) < 200) {
    add(f, Key::anim_lerp, dt() * 6);
    // The swing covers many passes, and the run marker keeps the gong to its first one.
    if (f.state<Area09State>().smash_sound.starts_run(f.frame_counter)) sound(f, sound_id::gong, 0.75, 0, -4);
    for (int id : {8, 9}) each_part(f, id, [](FrameObject& p) { set_angle_offset(p, 90); });
    each_part(f, beast_part::hand, [&](FrameObject& p) {
      value(p, P::target_x) = get(f, Key::hand_x) - 600;
      value(p, P::target_y) = get(f, Key::hand_y) - 280;
      value(p, P::target_angle) = -35;
      easing(p, 6, 8);
    });
    each_part(f, beast_part::shoulder, [](FrameObject& p) {
      set_angle_offset(p, 60);
      value(p, P::angle_ease) = 9;
    });
    const bool smashed = clamp_lerp(f);
    const double l = get(f, Key::anim_lerp);
    each_part(f, beast_part::body, [&](FrameObject& p) {
      // Continues from the -12 of the raise and ends at -110; halfway it is -61. The carriers
      // likewise go on from 15, down to -40.
      value(p, P::target_angle) = -12 - 98 * l;
      value(p, P::pos_ease) = 9;
      value(p, P::target_x) = bx - 170 * l;
      value(p, P::target_y) = by + 40 * l;
    });
    each_kind(f, beast_part_kind::carrier, [&](FrameObject& p) { set_angle_offset(p, 15 - 55 * l); });
    each_part(f, 10, [&](FrameObject& p) { set_angle_offset(p, 40 * l); });
    each_part(f, 5, [](FrameObject& p) {
      value(p, P::offset_x) = -100;
      value(p, P::offset_y) = -100;
      value(p, P::pos_ease) = 8;
    });
    each_part(f, 4, [](FrameObject& p) {
      value(p, P::offset_x) = -200;
      value(p, P::offset_y) = -200;
      value(p, P::pos_ease) = 8;
    });
    if (smashed) {
      set(f, Key::anim_lerp, 0);
      set(f, Key::anim_add, 200);
      insert(f, Key::boom, 0);
      shake_view(f, 40, 40);
      sound(f, sound_id::crash, 0.6, 0, -4);
      sound(f, sound_id::rocket_bounce, 0.6, 0, -4);
      sound(f, sound_id::big_explosion, 0.5, 0, -6);
      sound(f, sound_id::smash, 0.8, 0, -4);
      FrameObject& mother = *first_of(f, type_id::Mother);
      // The knock-down needs the protagonist on the ground at the moment of impact, so a
      // well-timed jump avoids it.
      if (value(mother, alt::Mother::air) == air_state::grounded && value(mother, alt::Mother::cutscene) != 1) {
        knock_down(f, beast_knock::smash);
      }
      // Replaces the swing's last target of -110, written earlier in this pass, so the body
      // rebounds to -80 and rests there.
      each_part(f, beast_part::body, [](FrameObject& p) {
        value(p, P::target_angle) = -80;
        value(p, P::angle_ease) = 4;
      });
      each_selected_part(f, [](FrameObject& p) {
        // Also overrides this pass's swing values: the carriers' -40 and part 10's 40 both return
        // to 0.
        if (value(p, P::kind) == beast_part_kind::carrier || part_id(p) == 10) {
          set_angle_offset(p, 0);
          value(p, P::angle_ease) = 4;
        }
      });
    }
  }
  // The rest on the ground, with small tremors in the shoulder and the hand. The far swipe hurts
  // in exactly this span.
  if (anim_add(f) >= 200 && anim_add(f) < 260) {
    each_part(f, beast_part::shoulder, [](FrameObject& p) { set_angle_offset(p, 3 - random_int(7)); });
    each_part(f, beast_part::hand, [](FrameObject& p) {
      value(p, P::target_angle) = -32 - random_int(7);
      value(p, P::angle_ease) = 0;
    });
  }
  if (anim_add(f) >= 260 && anim_add(f) < 320) {
    each_part(f, beast_part::body, [&](FrameObject& p) {
      easing(p, 9, 0);
      // Lifts the body from -80 at 180 per unit of dt(), so it takes about 0.44 of a unit to reach
      // 0.
      value(p, P::target_angle) += dt() * 180;
      value(p, P::target_x) = bx;
      value(p, P::target_y) = by;
      // Stops at 0 and jumps to 320, so the shake is felt once. Without a body the clock counts
      // its way to 320.
      if (value(p, P::target_angle) >= 0) {
        value(p, P::target_angle) = 0;
        set(f, Key::anim_add, 320);
        shake_view(f, 20);
      }
    });
    each_selected_part(f, [](FrameObject& p) {
      const double id = part_id(p);
      // Parts 8 and 9 are left for the slower easing of 2 below, and the body has had its own
      // above.
      if (id == beast_part::body || id == 8 || id == 9) return;
      easing(p, 9, 9);
      set_angle_offset(p, 0);
    });
    for (int id : {8, 9}) {
      each_part(f, id, [](FrameObject& p) {
        set_angle_offset(p, 0);
        value(p, P::angle_ease) = 2;
      });
    }
    for (int id : {4, 5}) {
      each_part(f, id, [](FrameObject& p) {
        value(p, P::offset_x) = 0;
        value(p, P::offset_y) = 0;
      });
    }
    // Together with the two steps after it, this overrides what the loop over the selected parts
    // wrote: the hand returns more slowly, part 10 loses its easing and the shoulder is held at
    // 40.
    each_part(f, beast_part::hand, [&](FrameObject& p) {
      value(p, P::target_x) = get(f, Key::hand_x);
      value(p, P::target_y) = get(f, Key::hand_y);
      value(p, P::pos_ease) = 3;
    });
    each_part(f, 10, [](FrameObject& p) { easing(p, 0, 0); });
    each_part(f, beast_part::shoulder, [](FrameObject& p) {
      set_angle_offset(p, 40);
      value(p, P::angle_ease) = 5;
    });
  }
  if (anim_add(f) >= 340) end_state(f);
}

// --- state 8: shudder ---

void beast_anim_shudder(GameFrame& f) {
  // Parts 15 and 10 and the carriers stay at the easing of 0 from the entry; the rest get 15.
  if (entering_still(f)) {
    each_selected_part(f, [](FrameObject& p) {
      const double id = part_id(p);
      if (id != 15 && id != 10 && value(p, P::kind) != beast_part_kind::carrier) easing(p, 15, 15);
    });
  }
  count_ticks(f);
  sway(f, 900);
  // A timer on total_time, so the gong repeats every 0.6 at most while the state lasts.
  if (f.state<Area09State>().shudder_sound.due(f.total_time, 0.6)) {
    sound(f, sound_id::gong, 0.3, first_of(f, type_id::ViewAnchor)->exact_x + 800, -3);
  }
  if (anim_add(f) < 200) {
    const double s = get(f, Key::anim_sine);
    each_part(f, beast_part::body, [&](FrameObject& p) {
      // Circles around a point 60 left of and 20 below rest. With s at 90 the body is 100 left and
      // 40 below, with its angle at 0.
      value(p, P::target_x) = (get(f, Key::body_x) - 60) + 40 * sin_deg(s - 180);
      value(p, P::target_y) = (get(f, Key::body_y) + 20) + 20 * sin_deg(s);
      value(p, P::target_angle) = 2.5 * sin_deg(s - 90);
    });
    each_kind(f, beast_part_kind::carrier, [&](FrameObject& p) { set_angle_offset(p, 2.5 * sin_deg(s + 90)); });
  }
  if (anim_add(f) >= 200) end_state(f);
}

using AnimStep = void (*)(GameFrame&);
// Idle comes first, so a state that ends in idle leaves its entry to the next pass.
constexpr StateStep<BeastAnim, AnimStep> kAnimSteps[] = {
    {BeastAnim::idle, beast_anim_idle},     {BeastAnim::rise, beast_anim_rise},
    {BeastAnim::double_slam, beast_anim_double_slam}, {BeastAnim::shake, beast_anim_shake},
    {BeastAnim::lunge, beast_anim_lunge},   {BeastAnim::tremble, beast_anim_tremble},
    {BeastAnim::smash, beast_anim_smash},   {BeastAnim::shudder, beast_anim_shudder},
};

}  // namespace

void run_beast_body_anim(GameFrame& f) {
  // The countdown is lowered just before it is tested, so a twitch comes in the pass in which it
  // runs out.
  if (get(f, Key::anim) <= as_number(BeastAnim::idle)) {
    add(f, Key::anim_twitch, -frame_units());
    beast_twitch(f);
  }
  // One full breath for each unit of dt(), in each animation state, since it stands outside the
  // twitch's test.
  add(f, Key::anim_goop, dt() * kFullTurn);
  beast_goop_breath(f);
  // Each state in turn, "anim" (always stored whole) read again each time: a state that hands
  // over to a higher one lets it run in the same pass.
  run_steps_in_order(kAnimSteps, [&f] { return fight_keys::state<BeastAnim>(f, Key::anim); }, f);
}

// The body phase's attacks ("me-move1"), one step each: rising pillars, goop spray, roar pause,
// pillar sweep, goop rain and the near and far swipes; and the barrier at the arena's right.

using namespace beast;

namespace {

namespace E = alt::Effects;
namespace Pi = alt::Effects::BeastPillar;

double move_clock(GameFrame& f) { return get(f, Key::move_clock); }
double anim(GameFrame& f) { return get(f, Key::anim); }

// The first pass of an attack sets its animation and resets the pose; every pass counts its clock.
bool start_attack(GameFrame& f, BeastAnim a, bool set_anim = true) {
  // Depends on the clock being 0 between attacks and on the tick that follows in each attack. Some
  // attacks also use the returned value for work that belongs to the start.
  const bool first = move_clock(f) == 0;
  if (first) {
    if (set_anim) set_state(f, Key::anim, a);
    beast_anim_reset(f);
  }
  return first;
}
void tick(GameFrame& f) { add(f, Key::move_clock, frame_units()); }

const FrameObject* view(GameFrame& f) { return first_of(f, type_id::ViewAnchor); }

void goop_burst(Sprite& g) {
  g.set_animation("Goop " + std::to_string(1 + random_int(4)));
}

void spawn_pillar_goop(GameFrame& f, double x, double y) {
  for (int i = 0; i < 8; ++i) {
    const int dy = random_int(65);
    // The range centres the burst on the pillar: 0 to 192 minus 96 gives -96 to 96.
    const int dx = random_int(193);
    Sprite& g = *make_effect(f, trunc_i32(x - 96 + dx), trunc_i32(y - 32 + dy), level_layer::front);
    goop_burst(g);
    value(g, E::movedir) = -500 - random_int(500);
    value(g, E::movespeed) = -2000;
    value(g, E::opacity) = 600;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = random_int(200) - 200;
  }
}

void spawn_move_pillar(GameFrame& f) {
  // The pillar needs the body for its position and its drawing order, so nothing is spawned
  // without one.
  FrameObject* body = any_part(f, beast_part::body);
  if (body == nullptr) return;
  const double count = get(f, Key::move_count);
  // Token positions count from 1, which fits a count that was raised before this call.
  const int slot = string_to_int(get_token_default(fight_keys::text(f, Key::attack_order), trunc_i32(count)));
  Sprite& p = *make_effect(f, trunc_i32(body->exact_x), trunc_i32(body->exact_y + 100 - 130 * slot), level_layer::sprites);
  value(p, E::type) = beast_effect::pillar;
  value(p, Pi::countdown) = 50 * count + 10;
  value(p, Pi::order) = count;
  value(p, E::x) = p.exact_x;
  value(p, E::y) = p.exact_y;
  p.set_animation("Default3");
  p.force_frame(7);
  // Keeps the pillar drawn behind the body it rises from.
  p.move_behind(*body);
  sound(f, sound_id::pillar_start, 1.4, p.exact_x, -2);
  spawn_pillar_goop(f, p.exact_x, p.exact_y);
}

void move_pillar_rise(GameFrame& f) {
  if (start_attack(f, BeastAnim::tremble)) {
    global_cell_value(f, global_cell::scratch_list).set_string("1,2,3,");
    // The shuffle appends to this text, so it has to be empty before each new order.
    fight_keys::set_text(f, Key::attack_order, "");
    shuffle_me_string(f);
  }
  tick(f);
  // Before 170 the tremble is pulled back to 100, even from its settling stage; after that it may
  // finish, which the end of this attack waits for.
  if (anim_add(f) > 100 && move_clock(f) < 170) set(f, Key::anim_add, 100);
  // The step back of 20 sets the interval between pillars, and the count limits them to three.
  if (move_clock(f) >= 70 && get(f, Key::move_count) < 3) {
    add(f, Key::move_clock, -20);
    add(f, Key::move_count, 1);
    spawn_move_pillar(f);
  }
  if (move_clock(f) >= 70 && get(f, Key::move_count) >= 3) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, E::type) == beast_effect::pillar) value(e, Pi::released) = 1;
    });
  }
  // Two conditions: enough time for the released pillars, and the tremble finished, so the next
  // attack doesn't cut into it.
  if (move_clock(f) >= 240 && anim(f) != as_number(BeastAnim::tremble)) beast_move_keys_reset(f);
}

void spray_goop_blasts(GameFrame& f, const FrameObject& carrier) {
  Area09State& a = f.state<Area09State>();
  const double x = carrier.exact_x, y = carrier.exact_y;
  // The texts are kept or built in place, so that a pass that sprays allocates nothing.
  static const std::string kBlast = "Animation,Goop Blast,#AnimDestroy,1,AnimSpeed,24";
  // Each timer is asked once per pass, and its draws are made only when it is due.
  if (a.spray_blast.due(f.total_time, 0.06)) {
    const int dy = random_int(64);
    const int dx = random_int(157);
    spawn_effect_call(f, "Sprites", x + 98 - dx, y - dy, kBlast, {type_id::BossPart});
  }
  if (a.spray_drop.due(f.total_time, 0.09)) {
    const int d = -45 - random_int(90);
    const int angle = random_int(360);
    const int dy = random_int(48);
    const int dx = random_int(157);
    spawn_effect_call(f, "Front", x + 98 - dx, y - dy,
                      property_text({"Animation,Default3,AnimFrame,9,Angle,", int_to_string(angle), ",#MoveSpeed,1300,#MoveDir,",
                                     int_to_string(d), ",#Death,20"}),
                      {type_id::BossPart});
  }
}

void spawn_falling_drops(GameFrame& f) {
  // At most one drop per 0.25 of total_time, placed above the view and from 100 to 549 to the
  // right of its position.
  if (!f.state<Area09State>().falling_drops.due(f.total_time, 0.25)) return;
  const int dy = random_int(100);
  const int dx = random_int(450);
  Sprite& d = *make_effect(f, trunc_i32(view(f)->exact_x + 100 + dx), trunc_i32(view(f)->exact_y - 48 - dy),
                           level_layer::sprites);
  value(d, E::type) = effect_kind::swaying_drop;
}

void move_goop_spray(GameFrame& f) {
  start_attack(f, BeastAnim::shake);
  tick(f);
  if (anim_add(f) >= 35 && anim_add(f) < 110) {
    // With part 13 gone there is no spray and the clock is not held, so the attack goes through
    // its later stages sooner.
    if (FrameObject* carrier = any_part(f, 13); carrier != nullptr) {
      set(f, Key::move_clock, 100);
      spray_goop_blasts(f, *carrier);
    }
  }
  if (move_clock(f) >= 120 && move_clock(f) < 220) spawn_falling_drops(f);
  // On 1 the attack passes to the roar pause, on 0 it waits until 310. A pass that steps over this
  // span makes no draw and ends the same way as 0.
  if (move_clock(f) >= 260 && move_clock(f) < 270) {
    const double coin = random_int(2);
    set(f, Key::move_clock, 270);
    if (coin == 1) {
      beast_move_keys_reset(f);
      set_state(f, Key::move_step, BeastAttack::roar_pause);
    }
  }
  if (move_clock(f) >= 310) beast_move_keys_reset(f);
}

void move_roar_pause(GameFrame& f) {
  start_attack(f, BeastAnim::double_slam);
  tick(f);
  // Ends on its own clock and doesn't ask whether the double slam has finished.
  if (move_clock(f) >= 90) beast_move_keys_reset(f);
}

void spawn_sweep_pillar(GameFrame& f) {
  const double s = get(f, Key::move_side), n = get(f, Key::move_count);
  // Neighbouring pillars stand 100 apart, and the side's sign turns the row's direction round.
  Sprite& p = *make_effect(f, trunc_i32(view(f)->exact_x + 320 - 270 * s + 100 * s * n),
                           trunc_i32(get(f, Key::ground) + 270), level_layer::sprites);
  value(p, E::type) = beast_effect::pillar;
  p.set_angle(90);
  // Countdowns of 80, 95, 110, 125 and 140 for the five pillars.
  value(p, Pi::countdown) = 15 * n + 80;
  value(p, Pi::sweep) = 1;
  value(p, Pi::released) = 1;
  value(p, E::x) = p.exact_x;
  value(p, E::y) = p.exact_y;
  p.set_animation("Default3");
  p.force_frame(7);
  sound(f, sound_id::pillar_start, 1.4, p.exact_x, -2);
  const double x = p.exact_x, top = p.get_box_edge(BoxEdge::top);
  for (int i = 0; i < 8; ++i) {
    const int dy = random_int(65);
    const int dx = random_int(65);
    Sprite& g = *make_effect(f, trunc_i32(x - 32 + dx), trunc_i32(top + dy - 200), level_layer::sprites);
    goop_burst(g);
    value(g, E::movedir) = random_int(500) - 500;
    value(g, E::movespeed) = -2000;
    value(g, E::opacity) = 600;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = -600 - random_int(250);
  }
  add(f, Key::move_count, 1);
}

void move_pillar_sweep(GameFrame& f) {
  // Passes false, so the sweep keeps whatever animation is running and only resets it.
  if (start_attack(f, BeastAnim::none, false)) {
    global_cell_value(f, global_cell::scratch_list).set_string("1,2,3,");
    set(f, Key::move_side, 2 * random_int(2) - 1);
  }
  tick(f);
  if (move_clock(f) >= 20 && get(f, Key::move_count) < 5) {
    // Ten ticks between pillars, by the same stepping back of the clock as in move_pillar_rise.
    add(f, Key::move_clock, -10);
    spawn_sweep_pillar(f);
  }
  if (move_clock(f) >= 160) beast_move_keys_reset(f);
}

void spawn_rain_blob(GameFrame& f) {
  FrameObject* body = any_part(f, beast_part::body);
  // Above or at 0 a blob is due. Without a body the budget goes on growing and nothing is spent.
  if (get(f, Key::move_count) < 0 || body == nullptr) return;
  add(f, Key::move_count, -(25 + random_int(30)));
  const int dy = random_int(150);
  const int dx = random_int(97);
  Sprite& b = *make_effect(f, trunc_i32(body->exact_x - 64 + dx), trunc_i32(body->exact_y - 200 - dy), level_layer::sprites);
  value(b, E::type) = effect_kind::hatching_egg_bomb;
  value(b, E::movedir) = -150 - random_int(100);
  value(b, E::gravity) = -500 - random_int(500);
  b.move_behind(*body);
  // A pitch from 1.10 to 1.30 in steps of 0.01, so repeated blobs don't sound alike.
  const float frequency = static_cast<float>(110 + random_int(21)) / 100.0f;
  play_channel_sound_call(f, sound_id::pillar_start, frequency, b.exact_x, -3, sound_channel::enemy_hit,
                          {type_id::BossPart});
}

void move_goop_rain(GameFrame& f) {
  start_attack(f, BeastAnim::shudder);
  tick(f);
  // Blobs fall only between 30 and 200; the last 20 ticks let the shudder run out.
  if (move_clock(f) >= 30 && move_clock(f) < 200) {
    add(f, Key::move_count, frame_units());
    spawn_rain_blob(f);
  }
  if (move_clock(f) >= 220) {
    beast_move_keys_reset(f);
    set(f, Key::behave_clock, -25);
  }
}

// The swipes: a hit box on the protagonist in reach while the swing passes; the attack ends with
// its animation, or after 600 ticks when the body is missing and the animation never runs.
constexpr double kSwipeTimeout = 600;

void swipe(GameFrame& f, BeastAnim a, double reach, double from, double to) {
  FrameObject* body = any_part(f, beast_part::body);
  const double mx = first_of(f, type_id::Mother)->exact_x;
  // With a reach of 300 and the body at 1000, positions above 700 are hit, also those past the
  // body.
  if (body != nullptr && mx > body->exact_x - reach && anim_add(f) >= from && anim_add(f) < to) {
    spawn_protagonist_hurt_box(f, 10);
  }
  (void)a;
}

bool swipe_over(GameFrame& f, BeastAnim a) {
  // The usual end is the animation going back to idle; the timeout only matters when it never
  // does.
  return anim(f) != as_number(a) || move_clock(f) >= kSwipeTimeout;
}

void move_swipe_near(GameFrame& f) {
  if (start_attack(f, BeastAnim::lunge)) {
    set(f, Key::pick_weak_ones, 0);
    sound(f, sound_id::gong, 0.65, view(f)->exact_x + 800, -3);
    sound(f, sound_id::smash, 1.0, view(f)->exact_x + 0.6 * global_number(f, global_value::view_width), 0);
  }
  tick(f);
  // The window spans the thrust and the stretched tremble of the lunge.
  swipe(f, BeastAnim::lunge, 300, 100, 230);
  if (swipe_over(f, BeastAnim::lunge)) {
    beast_move_keys_reset(f);
    set(f, Key::behave_clock, -30);
  }
}

void move_swipe_far(GameFrame& f) {
  if (start_attack(f, BeastAnim::smash)) {
    set(f, Key::pick_weak_ones, 0);
    sound(f, sound_id::gong, 0.65, view(f)->exact_x + 800, -3);
  }
  tick(f);
  // Starts at 200, the value the smash jumps to on impact, so the raise and the swing don't hurt.
  swipe(f, BeastAnim::smash, 380, 200, 260);
  if (swipe_over(f, BeastAnim::smash)) beast_move_keys_reset(f);
}

using AttackStep = void (*)(GameFrame&);
// An attack can hand over within the pass only to one further down this table.
constexpr StateStep<BeastAttack, AttackStep> kAttackSteps[] = {
    {BeastAttack::pillar_rise, move_pillar_rise}, {BeastAttack::goop_spray, move_goop_spray},
    {BeastAttack::roar_pause, move_roar_pause},   {BeastAttack::pillar_sweep, move_pillar_sweep},
    {BeastAttack::goop_rain, move_goop_rain},     {BeastAttack::swipe_near, move_swipe_near},
    {BeastAttack::swipe_far, move_swipe_far},
};

}  // namespace

// Draws without replacement: each turn takes one entry from the list and rebuilds the list without
// it. The caller fills the list and empties the order beforehand.
void shuffle_me_string(GameFrame& f) {
  Value& list = global_cell_value(f, global_cell::scratch_list);
  Value& copy = global_cell_value(f, global_cell::scratch_list2);
  double& drawn = global_number(f, global_value::scratch_counter);
  double walk = 0;
  // Counted before the loop because the list shrinks by one each turn; this many turns use it up
  // exactly.
  const int entries = count_tokens_default(list.as_string()) - 1;
  for (int i = 0; i < entries; ++i) {
    const int left = count_tokens_default(list.as_string()) - 1;
    // A position from 1 to the number of entries left. It is stored in a shared number, so callers
    // can't keep their own value there.
    drawn = 1 + random_int(left);
    fight_keys::set_text(f, Key::attack_order,
                        fight_keys::text(f, Key::attack_order) + get_token_default(list.as_string(), trunc_i32(drawn)) + ",");
    // The rebuild reads from the copy, since the list itself is emptied and refilled.
    copy.set_string(list.as_string());
    list.set_string("");
    walk = 0;
    const int n = count_tokens_default(copy.as_string()) - 1;
    for (int j = 0; j < n; ++j) {
      walk += 1;
      if (walk != drawn) list.set_string(list.as_string() + get_token_default(copy.as_string(), trunc_i32(walk)) + ",");
    }
  }
}

void run_beast_moves(GameFrame& f) {
  // In the table's order, each on the attack read just before it: an attack that ends in one that
  // comes later hands over in the same pass.
  run_steps_in_order(kAttackSteps, [&f] { return fight_keys::state<BeastAttack>(f, Key::move_step); }, f);
  // Tested after the attacks, so a phase change made by one of them counts at once. The box
  // carries 5 where the swipes' carry 10.
  if (first_of(f, type_id::Mother)->exact_x > view(f)->exact_x + 610 &&
      get(f, Key::behave1) < as_number(BeastPhase::core_loss)) {
    spawn_protagonist_hurt_box(f, 5);
  }
}
