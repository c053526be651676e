// Ladders: Effects of kind 39 placed in the rooms. Up held in front of one grabs it; down pressed
// on its top climbs down into it. On the ladder (special state 39) the protagonist climbs up in
// pulls, slides down fast, climbs faster while the attack control is held, jumps off, drops off
// the bottom, and climbs over the top with a short animation that ends crouching on it. Each
// ladder carries a thin invisible platform on its top so that it can be stood on.

#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace E = alt::Effects;
namespace C = alt::ControlState;

// A ladder's centre line is 32 pixels right of its x; the box grabs it within 36 of that line.
constexpr double kLadderCentre = 32;
constexpr double kGrabReach = 36;
// A ladder whose top is above this gets no platform (it reaches out of the room).
constexpr double kLowestPlatformTop = 32;
constexpr float kPlatformWidth = 64;
// Climbing down from the top starts with the feet this far below it; a box less than this far
// below the top climbs over it.
constexpr double kEntryDepth = 96;
constexpr double kDescentProbe = 64;
// Speeds: climbing 300 px/s (600 fast), sliding down 600 (300 by the climb, 300 more by the slide).
constexpr double kClimbSpeed = 300;
constexpr double kFastClimbExtra = 300;
constexpr double kSlideExtra = 300;
constexpr double kFastClimbTime = 5;
constexpr float kClimbAnimationSpeed = 16;
constexpr float kFastClimbAnimationSpeed = 30;
// After a room change the climb waits this long.
constexpr double kRoomEntryDelay = -5;
// The climb moves in pulls: at rest on frames 1 and 5; at rest on the ladder frames 3 to 6 show 5.
constexpr int kPullFrameA = 1, kPullFrameB = 5;
constexpr int kRestFrom = 3, kRestTo = 6;
constexpr int kEntryEndFrame = 8;
constexpr int kStepSoundFrameA = 8, kStepSoundFrameB = 4;
constexpr SoundCue kStepSoundA{sound_id::grab, 1.8, -8};
constexpr SoundCue kStepSoundB{sound_id::grab, 1.6, -8};
constexpr SoundCue kSlideSound{sound_id::slide, 1.2, -3};
constexpr SoundCue kEntrySound{sound_id::climb, 1.4, 0};
constexpr SoundCue kClimbOverSound{sound_id::climb, 1.1, 0};
constexpr SoundCue kCrouchOnTopSound{sound_id::landing, 1.25, 0};
constexpr SoundCue kJumpOffSound{sound_id::jump, 1.5, 0};
constexpr double kJumpOffSpeed = -750;
// The slide's dust: two puffs every 4 units, drifting up and apart.
constexpr double kDustEvery = 4;
constexpr double kDustSpeed = 250;
constexpr uint8_t kDustAlpha = 127;
constexpr double kDustShrink = -50;
constexpr double kDustLeft = -105, kDustRight = -75;
// The push-out at the ends of the ladder, one pixel at a time.
constexpr int kPushOutSteps = 32;
// The box drops off the bottom when more than this below it.
constexpr double kBottomSlack = 2;
// The climb-over: the box rises at 200 px/s for at most 20 units, "Ladder Top" ends at frame 11.
constexpr double kClimbOverRise = 200;
constexpr double kClimbOverLength = 20;
constexpr float kClimbOverAnimationSpeed = 17;
constexpr int kClimbOverEndFrame = 11;
constexpr int kCrouchedFrame = 4;

struct LadderState {
  PassMemo step_a, step_b;            // the climb's step sounds at frames 8 and 4
  PassMemo fast_step_a, fast_step_b;  // and the fast climb's
};

bool is_ladder(const FrameObject& e) { return value(e, E::type) == effect_kind::ladder; }

double centre_x(FrameObject& ladder) { return (ladder.get_box_edge(BoxEdge::left) + ladder.get_box_edge(BoxEdge::right)) * 0.5; }

double vertical(GameFrame& f) { return hold_vertical(f); }

// The ladders the protagonist is on.
template <class Fn>
void for_each_ladder_in_use(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_ladder(e) && value(e, E::variable8) == 1) fn(e);
  });
}

void mark_selected_ladders(GameFrame& f) {
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& l) { value(l, E::variable8) = 1; });
}

void add_ladder_top_platform(GameFrame& f, FrameObject& ladder) {
  Sprite* platform = create_object_as<Sprite>(type_id::Platform, trunc_i32(ladder.exact_x), trunc_i32(ladder.exact_y));
  value(ladder, E::variable6) = 1;
  if (platform == nullptr) return;
  f.create_object(platform, level_layer::collisions);
  platform->set_width(kPlatformWidth);
  platform->set_visible(false);
}

void try_grab_ladder(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  FrameObject& controls = control_state(f);
  double refused = 0;
  if (overlaps_any(f, type_id::Gadget, box,
                   [](const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::elevator; }) ||
      v(M::move1) == special_state::elevator_ride || scene_has(f, HT_SLOT(), "checklift")) {
    refused = 1;
  }
  const double up = vertical(f);
  const double state = v(M::move1);
  if (refused == 0 && value(controls, C::Play::hold_jump) != hold_mark::consumed && up > hold_mark::ladder_up_used &&
      up < 0 && state != special_state::lift && state != special_state::carry && state != special_state::throw_enemy) {
    call_group(f, zero_player_state, {type_id::Effects});
    call_group(f, lock_player, {type_id::Effects});
    v(M::move1) = special_state::ladder;
    for (alt::ValueSlot slot : {M::speed, M::speed2, M::air, M::multiy}) v(slot) = 0;
    Sprite& t = tavik(f);
    t.set_animation("Ladder");
    t.force_frame(1);
    box.set_x(centre_x(*first_selected(f.instances(type_id::Effects))));
    v(M::x) = box.exact_x;
    mark_selected_ladders(f);
    value(controls, C::hold_vertical) = hold_mark::ladder_up_used;
  }
  // A protagonist placed on a ladder by a room change keeps that ladder.
  if (global_number(f, global_value::level_started) == 0 && v(M::move1) == special_state::ladder) {
    mark_selected_ladders(f);
  }
}

void start_ladder_descent(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  if (overlaps_any(f, type_id::ObstacleBox, box, [](const FrameObject&) { return true; }) || overlaps_solid(f, box) ||
      v(M::stop) != 0 || v(M::move1) != special_state::normal) {
    return;
  }
  play_sound_call(f, kEntrySound.id, kEntrySound.frequency, box.exact_x, kEntrySound.volume, {type_id::Effects});
  call_group(f, zero_player_state, {type_id::Effects});
  call_group(f, lock_player, {type_id::Effects});
  v(M::move1) = special_state::ladder;
  v(M::move4) = 1;
  for (alt::ValueSlot slot : {M::speed, M::speed2, M::air, M::multiy}) v(slot) = 0;
  play_animation(tavik(f), "Ladder Top 2");
  FrameObject& ladder = *first_selected(f.instances(type_id::Effects));
  place_at(box, centre_x(ladder), ladder.exact_y + kEntryDepth);
  v(M::x) = box.exact_x;
  v(M::y) = box.exact_y;
  mark_selected_ladders(f);
  FrameObject& controls = control_state(f);
  value(controls, C::hold_vertical) = hold_mark::consumed;
  value(controls, C::Play::hold_interact) = hold_mark::consumed;
}

void test_ladder_descent(GameFrame& f) {
  Sprite& box = movement_box(f);
  shift_frame_y(box, kDescentProbe);
  const double down = vertical(f);
  const double interact = value(control_state(f), C::Play::hold_interact);
  const bool pressed = (down > 0 && down < hold_mark::consumed) || (interact > 0 && interact < hold_mark::consumed);
  if (pressed) start_ladder_descent(f);
  shift_frame_y(box, -kDescentProbe);
}

void spawn_ladder_slide_dust(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& clock = value(box, M::move5);
  if (clock < kDustEvery) return;
  clock -= kDustEvery;
  for (double direction : {kDustRight, kDustLeft}) {
    Sprite* dust = create_object_as<Sprite>(type_id::Effects, trunc_i32(box.exact_x), trunc_i32(box.exact_y));
    if (dust == nullptr) continue;
    f.create_object(dust, level_layer::sprites);
    dust->set_animation("Smoke 1");
    value(*dust, E::movespeed) = kDustSpeed;
    dust->color.a = kDustAlpha;
    value(*dust, E::resize) = kDustShrink;
    dust->move_behind(tavik(f));
    value(*dust, E::movedir) = direction;
  }
}

void step_sounds(GameFrame& f, PassMemo& at_a, PassMemo& at_b) {
  const int frame = tavik(f).get_frame();
  const double x = movement_box(f).exact_x;
  if (frame == kStepSoundFrameA && at_a.starts_run(f.frame_counter)) play_cue(f, kStepSoundA, x);
  if (frame == kStepSoundFrameB && at_b.starts_run(f.frame_counter)) play_cue(f, kStepSoundB, x);
}

// The box's y moved by the climb, then pushed back out of a solid it ran into at an end of the
// ladder; a slide down that meets the floor leaves the ladder standing.
void step_ladder_position(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& y = value(box, M::y);
  const double v = vertical(f);
  double extra = 0;
  if (value(box, M::move6) > 0 && v <= 0) extra = kFastClimbExtra;
  y += (extra + kClimbSpeed) * dt() * sign(v);
  if (v > 0) y += kSlideExtra * dt();
  set_frame_y(box, y);
  for (int step = 0; step < kPushOutSteps; ++step) {
    if (!overlaps_solid(f, box)) continue;
    shift_frame_y(box, -sign(v));
    if (overlaps_solid(f, box)) continue;
    y = box.exact_y;
    if (v > 0) {
      call_group(f, zero_player_state, {group_id::Solids});
      call_group(f, unlock_player, {group_id::Solids});
    }
    break;
  }
}

void start_ladder_climb_over(GameFrame& f, FrameObject& ladder) {
  Sprite& box = movement_box(f);
  value(box, M::move8) = 1;
  value(box, M::move5) = ladder.get_box_edge(BoxEdge::top);
  value(box, M::y) = value(box, M::move5) + sprite_height(box);
  set_frame_y(box, value(box, M::y));
}

void update_ladder_climb_over(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  if (v(M::move8) == 1) {
    play_cue(f, kClimbOverSound, box.exact_x);
    play_animation(t, "Ladder Top");
    t.set_animation_speed(kClimbOverAnimationSpeed);
    v(M::freepos) = 1;
  }
  if (v(M::move8) < kClimbOverLength) {
    v(M::move8) += frame_units();
    if (v(M::y) > v(M::move5)) {
      v(M::y) -= kClimbOverRise * dt();
      set_frame_y(box, v(M::y));
    }
    if (v(M::move5) > v(M::y)) {
      v(M::y) = v(M::move5);
      set_frame_y(box, v(M::y));
    }
  }
  if (t.get_frame() == kClimbOverEndFrame) {
    v(M::y) = v(M::move5);
    set_frame_y(box, v(M::y));
    reset_and_unlock_player(f);
    v(M::freepos) = 0;
    v(M::movestate) = movestate::crouch;
    t.set_animation("Crouch Down");
    t.force_frame(kCrouchedFrame);
    value(t, T::land) = 0;
    play_cue(f, kCrouchOnTopSound, box.exact_x);
  }
}

void move_on_ladder(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto m = [&box](auto slot) -> double& { return value(box, slot); };
  LadderState& state = f.state<LadderState>();
  const double v = vertical(f);
  double resting = 0;

  // Up climbs on; down slides, with its sound once and dust as it goes.
  if (v < 0) t.resume_animation();
  if (v <= 0) m(M::move7) = 0;
  if (v > 0) {
    if (m(M::move7) == 0) {
      play_channel_sound_call(f, kSlideSound.id, kSlideSound.frequency, box.exact_x, kSlideSound.volume, sound_channel::locked);
      m(M::move7) = 1;
      t.stop_animation();
    }
    m(M::move5) += frame_units();
    t.stop_animation();
    spawn_ladder_slide_dust(f);
  }
  if (v < 0) {
    if (t.get_frame() == kPullFrameA || t.get_frame() == kPullFrameB) resting = 1;
    step_sounds(f, state.step_a, state.step_b);
  }
  if (m(M::move6) > 0) {
    resting = 0;
    step_sounds(f, state.fast_step_a, state.fast_step_b);
  }
  if (resting == 0) {
    step_ladder_position(f);
  }

  // Near the top the protagonist climbs over; below the bottom it drops off.
  for_each_ladder_in_use(f, [&](FrameObject& ladder) {
    if (ladder.exact_y + kEntryDepth > box.exact_y) {
      m(M::y) = ladder.exact_y + kEntryDepth;
      set_frame_y(box, m(M::y));
      start_ladder_climb_over(f, ladder);
    }
  });
  for_each_ladder_in_use(f, [&](FrameObject& ladder) {
    if (box.exact_y > ladder.get_box_edge(BoxEdge::bottom) + kBottomSlack) {
      reset_and_unlock_player(f);
    }
  });
}

void update_ladder_climb(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto m = [&box](auto slot) -> double& { return value(box, slot); };
  FrameObject& controls = control_state(f);
  const double s = frame_units();

  // At rest the pose holds between pulls; the attack control or the power climbs faster.
  if (m(M::move8) == 0 && vertical(f) == 0) {
    m(M::speed2) = 0;
    const int frame = t.get_frame();
    t.force_frame(frame >= kRestFrom && frame <= kRestTo ? kPullFrameB : kPullFrameA);
  }
  if (m(M::move8) == 0) {
    if (value(t, T::quadactive) > 0 || value(controls, C::Play::hold_attack) > 0) m(M::move6) = kFastClimbTime;
    if (m(M::move6) <= 0) t.set_animation_speed(kClimbAnimationSpeed);
    if (m(M::move6) > 0) {
      t.set_animation_speed(kFastClimbAnimationSpeed);
      m(M::move6) -= s;
    }
  }

  // After a room change the climb waits a moment.
  if (global_number(f, global_value::level_started) == 0) m(M::move8) = kRoomEntryDelay;
  if (m(M::move8) < 0) {
    m(M::move8) += s;
    if (m(M::move8) > 0) m(M::move8) = 0;
  }
  if (m(M::move8) == 0) {
    move_on_ladder(f);
  }
  if (m(M::move8) >= 1) update_ladder_climb_over(f);

  // The jump control jumps off.
  if (value(controls, C::Play::hold_jump) == s && m(M::move8) == 0) {
    reset_and_unlock_player(f);
    value(controls, C::hold_vertical) = hold_mark::ladder_up_used;
    m(M::speed2) = kJumpOffSpeed;
    m(M::jumped) = 1;
    value(controls, C::Play::hold_jump) = hold_mark::consumed;
    m(M::air) = air_state::rising;
    play_cue(f, kJumpOffSound, box.exact_x);
  }
}

}  // namespace

void run_ladder_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto m = [&box](auto slot) -> double& { return value(box, slot); };

  // 1. New ladders get the platform on their top.
  for_each_numbered(f, type_id::Effects, [&](FrameObject& l) {
    if (is_ladder(l) && value(l, E::variable6) == 0 && l.exact_y >= kLowestPlatformTop) add_ladder_top_platform(f, l);
  });

  // 2-3. A ladder around the box may be grabbed; one whose top the box stands on, climbed into.
  const double box_x = box.exact_x;
  const double box_y = box.exact_y;
  const double box_top = box_y - sprite_height(box);
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [&](FrameObject& l) {
        return is_ladder(l) && std::abs(l.exact_x + kLadderCentre - box_x) <= kGrabReach && l.exact_y <= box_top &&
               l.get_box_edge(BoxEdge::bottom) >= box_y;
      },
      [&](InstanceList&) {
        try_grab_ladder(f);
      });
  if (global_number(f, global_value::level_started) != 0) {
    with_kept(
        f, type_id::Effects, SelectionStart::select_all,
        [&](FrameObject& l) {
          return is_ladder(l) && std::abs(l.exact_x + kLadderCentre - box.exact_x) <= kGrabReach &&
                 l.exact_y == box.exact_y;
        },
        [&](InstanceList&) {
          test_ladder_descent(f);
        });
  }

  // 4-5. On the ladder: the climb, or the entry from the top until its pose is done.
  if (m(M::move1) == special_state::ladder) {
    if (m(M::move4) == 0) {
      update_ladder_climb(f);
    } else if (m(M::move4) == 1 && tavik(f).get_frame() >= kEntryEndFrame) {
      m(M::move4) = 0;
      tavik(f).set_animation("Ladder");
    }
  }
  if (m(M::move1) != special_state::ladder) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (is_ladder(e)) value(e, E::variable8) = 0;
    });
  }
}
