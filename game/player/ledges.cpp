// Ledges: while falling past the top of a wall the protagonist catches the edge with its hands,
// hangs, and then climbs up, hops up, lets go, or turns away from the wall and jumps off it. The
// movement box is the probe: it is moved and resized, tested against the Solids, and put back.
// A hang from a hangable ObstacleBox follows the box as it moves.
//
// Geometry: the box's x is its centre and y its feet line; standing it is 32 wide and 96 high, and
// a change of height keeps the feet where they are. While hanging, `direction` points at the wall.

#include "game/kit/function_groups.h"
#include "game/objects/level_layers.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// No grab with a floor this near below the feet.
constexpr double kFloorClearance = 48;
// The probe ahead of the head: at the fall speed cap it is this high, shorter when slower (the
// faster the fall, the further a ledge may have passed in one update), and never lower than the
// least probe. It stands just ahead of the box, its feet at the top of the head.
constexpr double kProbeAtMaxFall = 50;
constexpr double kLeastProbe = 4;
constexpr double kProbeAhead = 17;
constexpr double kHeadAboveFeet = kStandHeight;
// No grab with the head this near the top of the view (the view anchor is its top left corner).
constexpr double kViewTopClearance = 100;
// The wall's top is looked for pixel by pixel, at most this far.
constexpr int kEdgeSearchSteps = 61;
// The hands reach this far over the top: it must be free for a grab.
constexpr double kGrabReach = 16;
// After a grab no new grab starts for this long (1/60 s).
constexpr double kHangless = 10;
// The box is pulled flush against the wall, at most this far.
constexpr int kSnapSteps = 17;
// The hand probe: 16 high, 3 pixels into the wall, its feet 70 above the protagonist's.
constexpr float kHandProbeHeight = 16;
constexpr double kHandProbeAhead = 3;
constexpr double kHandProbeUp = 70;
// Letting go drops the feet a little: pressed down, or the ledge gone.
constexpr double kLetGoDrop = 8;
constexpr double kLedgeGoneDrop = 4;
// The pose probe: below the feet, towards the wall; a wall there is hung on, else an overhang.
constexpr double kPoseProbeAhead = 8;
constexpr double kPoseProbeDown = 40;
// The climb probe: where the protagonist would crouch on top, 48 high.
constexpr double kClimbProbeUp = 96;
constexpr double kClimbProbeAhead = 32;
// A finished climb puts the crouching protagonist this far in and up.
constexpr double kClimbIn = 48;
constexpr double kClimbUp = 95;
// A platform gadget that a finished climb lands on drops it at this speed.
constexpr double kClimbPlatformSpeed = 500;
// A hop up where there is no room to climb, in pixels per second (upwards).
constexpr double kHopSpeed = -550;
// "Ledge Turn" is held at this frame while the protagonist looks away from the wall, and plays on
// from the next when it turns back.
constexpr int kTurnHoldFrame = 4;
constexpr int kTurnBackFrame = 5;
// The top edge of the box must stay this far below the view's top edge bar.
constexpr double kViewEdgeMargin = 16;
// The climb request of the hanging protagonist (in scratch_index).
constexpr double kClimbOnUp = 1;
constexpr double kClimbOnJump = 2;

constexpr SoundCue kGrabSound{sound_id::grab, 1.25, -4};
constexpr SoundCue kClimbSound{sound_id::climb, 1.5, 0};
constexpr SoundCue kHopSound{sound_id::jump, 1.5, 0};
constexpr SoundCue kArriveSound{sound_id::landing, 1.25, 0};

double& noledge(GameFrame& f) { return value(tavik(f), T::noledge); }
double& hold_jump(GameFrame& f) { return value(control_state(f), alt::ControlState::Play::hold_jump); }

Hashtable* scene(GameFrame& f) { return f.scene_variables(); }

// Let go of the ledge, the feet `drop` pixels lower.
void let_go(GameFrame& f, double drop) {
  Sprite& box = movement_box(f);
  value(box, M::movestate) = movestate::normal;
  value(box, M::multiy) = 1;
  value(box, M::stop) = 0;
  value(box, M::anilock) = 0;
  noledge(f) = ledge_hold::released;
  value(box, M::y) += drop;
  value(box, M::move1) = special_state::normal;
}

// Moves the box by (direction x ahead, dy).
void shift_box(Sprite& box, double ahead, double dy) {
  shift_frame_x(box, value(box, M::direction) * ahead);
  shift_frame_y(box, dy);
}

void count_down_hangless(GameFrame& f) {
  Hashtable* s = scene(f);
  if (s == nullptr || !s->has_cached(HT_SLOT(), "hangless")) return;
  s->sub_double_cached(HT_SLOT(), "hangless", frame_units());
  if (s->get_number_cached(HT_SLOT(), "hangless") <= 0) s->remove("hangless");
}

bool hangless(GameFrame& f) {
  Hashtable* s = scene(f);
  return s != nullptr && s->has_cached(HT_SLOT(), "hangless");
}

// block_ledge_grab
void block_ledge_grab(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  double& hold = value(t, T::noledge);
  const double move1 = value(box, M::move1);
  if (move1 == special_state::carry) hold = ledge_hold::no_grab;
  if (value(t, T::dropledge) > 0) hold = ledge_hold::no_grab;
  if (move1 > 0) hold = ledge_hold::no_grab;
  if (move1 == special_state::wall_slide) hold = ledge_hold::released;  // even over a running dropledge
  if (value(box, M::stayroom) != 0) return;
  // Near the top edge of the view. Without the edge bar there is no edge to be near.
  if (f.instances(type_id::ViewEdgeTop).empty()) return;
  const FrameObject& edge = *first_of(f, type_id::ViewEdgeTop);
  if (box.get_box_edge(BoxEdge::top) - edge.get_box_edge(BoxEdge::bottom) < kViewEdgeMargin) hold = ledge_hold::no_grab;
}

// The grab itself, with the hands over a free top.
void grab_ledge(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (Hashtable* s = scene(f)) s->set_double_if_absent_cached(HT_SLOT(), "hangless", kHangless);
  value(box, M::movestate) = movestate::ledge_hang;
  value(box, M::move1) = special_state::ledge_hang;
  value(box, M::stop) = 1;
  value(box, M::anilock) = 1;
  value(box, M::multiy) = 0;
  value(box, M::speed) = 0;
  value(box, M::speed2) = 0;
  noledge(f) = ledge_hold::grabbed;
  value(tavik(f), T::shooting) = 0;
}

// find_ledge_edge, with the probe raised over the wall: back into the wall, then up pixel by
// pixel to the wall's top surface.
void find_ledge_edge(GameFrame& f, double probe_height) {
  Sprite& box = movement_box(f);
  const double kept_y = value(box, M::y);
  shift_frame_y(box, round_half_up(probe_height));
  for (int i = 0; i < kEdgeSearchSteps; ++i) {  // ledge_edge_step
    shift_frame_y(box, -1);
    if (overlaps_solid(f, box)) continue;
    value(box, M::y) = box.exact_y + kHeadAboveFeet;
    shift_box(box, kGrabReach, 0);
    if (!overlaps_solid(f, box)) {
      grab_ledge(f);
    } else {  // a step under a ceiling: nothing to hold on to
      value(box, M::y) = kept_y;
      set_frame_y(box, value(box, M::y));
    }
    shift_box(box, -kGrabReach, 0);
    return;
  }
}

// probe_ledge_ahead, with the box made the probe.
void probe_ledge_ahead(GameFrame& f, double probe_height) {
  Sprite& box = movement_box(f);
  const double view_top = first_of(f, type_id::ViewAnchor)->exact_y;
  if (box.exact_y >= view_top + kViewTopClearance && overlaps_solid(f, box)) {  // a wall ahead of the head
    shift_frame_y(box, -round_half_up(probe_height));
    if (!overlaps_solid(f, box)) find_ledge_edge(f, probe_height);  // probe_ledge_top: open space above
    if (noledge(f) == ledge_hold::released) shift_frame_y(box, probe_height);
  }
  shift_box(box, -kProbeAhead, kHeadAboveFeet);
  set_sprite_height(box, kStandHeight);
}

// The probe height grows with the fall speed, in single precision; a probe lower than the least
// is made that high. A fall speed cap of 0 gives nothing to scale by: the least probe is used.
double grab_probe_height(const Sprite& box) {
  const double maxfall = value(box, M::maxfall);
  if (maxfall == 0) return kLeastProbe;
  const double h = static_cast<float>(static_cast<float>(kProbeAtMaxFall) * static_cast<float>(value(box, M::speed2)) /
                                      static_cast<float>(maxfall));
  return h >= kLeastProbe ? h : kLeastProbe;
}

// snap_to_ledge_wall
void snap_to_ledge_wall(GameFrame& f) {
  if (noledge(f) != ledge_hold::grabbed) return;
  Sprite& box = movement_box(f);
  for (int i = 0; i < kSnapSteps; ++i) {  // ledge_wall_step
    shift_box(box, 1, 0);
    if (overlaps_solid(f, box)) {
      shift_box(box, -1, 0);
      value(box, M::x) = box.exact_x;
    }
  }
}

// hang_from_obstacle_box: the hands on the near top corner of a hangable box.
void hang_from_obstacle_box(GameFrame& f, const FrameObject& obstacle) {
  Sprite& box = movement_box(f);
  if (noledge(f) == ledge_hold::released) noledge(f) = ledge_hold::grabbed;
  const double half = static_cast<float>(box.get_width()) / 2.0f;
  if (value(box, M::direction) == 1) box.set_x(obstacle.get_box_edge(BoxEdge::left) - half);
  if (value(box, M::direction) == -1) box.set_x(obstacle.get_box_edge(BoxEdge::right) + half + 1);
  if (overlaps_solid(f, box)) {  // drop_from_obstacle_box: pushed into a wall
    let_go(f, kLedgeGoneDrop);
    set_frame_y(box, value(box, M::y));
  } else {
    value(box, M::y) = box.exact_y;
    value(box, M::x) = box.exact_x;
  }
}

// check_ledge_still_there, with the box made the hand probe.
void check_ledge_still_there(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (!overlaps_solid(f, box)) let_go(f, kLedgeGoneDrop);

  // The hangable boxes under the hands, chosen before any of them moves the probe.
  for_each_where(
      f, type_id::ObstacleBox, SelectionStart::select_all,
      [&](FrameObject& o) { return value(o, alt::ObstacleBox::hangable) == 1 && box.overlaps(o); },
      [&](FrameObject& o) {
        set_sprite_height(box, kStandHeight);
        box.set_y(o.get_box_edge(BoxEdge::top) + kHeadAboveFeet);
        hang_from_obstacle_box(f, o);
      });
  shift_box(box, -kHandProbeAhead, kHandProbeUp);
  set_sprite_height(box, kStandHeight);
}

// choose_hang_pose, with the box moved below the feet towards the wall.
void choose_hang_pose(GameFrame& f) {
  if (noledge(f) != ledge_hold::grabbed) return;
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  if (overlaps_solid(f, box)) {
    play_cue(f, kGrabSound, box.exact_x, {group_id::Solids});
    play_animation(t, "Ledge Grab");
    noledge(f) = ledge_hold::on_wall;
  } else {
    play_cue(f, kGrabSound, box.exact_x);
    play_animation(t, "Ledge Swing");
    noledge(f) = ledge_hold::overhang;
  }
}

// ledge_jump_away: looking away from the wall, and leaping off it while jump is held.
void ledge_jump_away(GameFrame& f) {
  Sprite& t = tavik(f);
  play_unless_showing(t, "Ledge Turn");
  if (t.get_frame() >= kTurnHoldFrame) t.force_frame(kTurnHoldFrame);
  if (hold_jump(f) > 0) leap_off_wall(f);
}

// run_ledge_turn: hanging with a wall below, the protagonist may look away and leap off.
void run_ledge_turn(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  if (sign(hold_horizontal(f)) == -value(box, M::direction)) {
    ledge_jump_away(f);
  } else if (t.animation_is("Ledge Turn") && t.get_frame() == kTurnHoldFrame) {
    t.force_frame(kTurnBackFrame);  // turns back; its end shows "Ledge Hang"
    t.resume_animation();
  }
}

// The hop up where the climb has no room: both release the ledge upwards.
void hop_up(GameFrame& f, bool keep_rise) {
  Sprite& box = movement_box(f);
  play_cue(f, kHopSound, box.exact_x, {group_id::Solids});
  value(box, M::movestate) = movestate::normal;
  value(box, M::move1) = special_state::normal;
  value(box, M::multiy) = 1;
  value(box, M::stop) = 0;
  value(box, M::anilock) = 0;
  noledge(f) = ledge_hold::released;
  value(box, M::speed2) = kHopSpeed;
  value(box, M::air) = air_state::rising;
  if (keep_rise) value(box, M::lockjump) = 1;
}

// try_ledge_climb, with the box made the climb probe.
void try_ledge_climb(GameFrame& f) {
  Sprite& box = movement_box(f);
  const bool room = !overlaps_solid(f, box);
  if (room) {
    play_cue(f, kClimbSound, box.exact_x);
    value(box, M::movestate) = movestate::ledge_climb;
    play_animation(tavik(f), "Ledge Climb");
  }
  if (pressed_now(-hold_vertical(f)) && !room) {
    hop_up(f, true);  // hop_up_on_up: the hop is never cut short
  } else if (pressed_now(hold_jump(f)) && !room && global_number(f, global_value::scratch_index) == kClimbOnJump) {
    hop_up(f, false);  // hop_up_on_jump: letting go of jump cuts it
  }
}

void probe_ledge_climb(GameFrame& f) {
  Sprite& box = movement_box(f);
  set_sprite_height(box, kCrouchHeight);
  shift_box(box, kClimbProbeAhead, -kClimbProbeUp);
  try_ledge_climb(f);
  shift_box(box, -kClimbProbeAhead, kClimbProbeUp);
  set_sprite_height(box, kStandHeight);
}

// finish_ledge_climb: no room on top takes the climb back; a platform gadget marked for it takes
// the protagonist instead.
void finish_ledge_climb(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double direction = value(box, M::direction);
  shift_frame_y(box, -1);
  if (overlaps_solid(f, box)) {
    value(box, M::x) -= direction * kClimbIn;
    value(box, M::y) += kClimbUp;
  }
  place_box_at_values(box);

  using alt::Gadget::ClimbPlatform::takes_climb;
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock && value(g, takes_climb) == 1; },
      [&](InstanceList& platforms) {
        value(box, M::y) = first_selected(platforms)->get_box_edge(BoxEdge::top);
        place_box_at_values(box);
        for_each_selected(platforms, [](FrameObject& g) { value(g, takes_climb) = 0; });
        value(box, M::speed2) = kClimbPlatformSpeed;
      });
}

// The climb animation has finished: the protagonist crouches on top.
void end_ledge_climb(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  const double direction = value(box, M::direction);
  value(box, M::movestate) = movestate::crouch;
  value(box, M::multiy) = 1;
  value(box, M::stop) = 0;
  value(box, M::anilock) = 0;
  set_sprite_height(box, kCrouchHeight);
  value(box, M::x) += direction * kClimbIn;
  value(box, M::y) -= kClimbUp;
  place_box_at_values(box);
  value(box, M::move1) = special_state::normal;
  noledge(f) = ledge_hold::released;
  t.set_animation("Crouch Down");
  t.force_frame(4);
  value(t, T::land) = 0;
  value(box, M::air) = air_state::grounded;
  play_cue(f, kArriveSound, box.exact_x);
  value(box, M::move4) = 0;
  finish_ledge_climb(f);
}

}  // namespace

void run_ledge_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  double& hold = value(t, T::noledge);
  double& allowed = global_number(f, global_value::scratch_index);

  // 1-5. The grab's clocks and what blocks it.
  count_down_hangless(f);
  if (hold == ledge_hold::no_grab) hold = ledge_hold::released;
  allowed = 0;
  const double posture = v(M::movestate);
  if (posture == movestate::normal || posture == movestate::wall_slide || posture == movestate::wall_jump) allowed = 1;
  if (value(t, T::dropledge) > 0) value(t, T::dropledge) -= frame_units();
  if (hold == ledge_hold::released) block_ledge_grab(f);

  // 6. No grab with a floor just below the feet.
  if (allowed == 1 && v(M::air) == air_state::falling && hold == ledge_hold::released) {
    shift_frame_y(box, kFloorClearance);
    if (overlaps_solid(f, box)) hold = ledge_hold::no_grab;  // test_floor_below_ledge
    shift_frame_y(box, -kFloorClearance);
  }

  // 7. The grab test, ahead of the head.
  if (hold == ledge_hold::released && v(M::air) == air_state::falling && allowed == 1 && !hangless(f) && hold_vertical(f) <= 0) {
    const double probe = grab_probe_height(box);
    set_sprite_height(box, probe);
    shift_box(box, kProbeAhead, -kHeadAboveFeet);
    probe_ledge_ahead(f, probe);
  }

  // 8-10. Hanging: flush against the wall, the ledge still there, letting go on down.
  if (v(M::movestate) == movestate::ledge_hang) snap_to_ledge_wall(f);
  if (v(M::movestate) == movestate::ledge_hang || v(M::movestate) == movestate::ledge_climb) {
    set_sprite_height(box, kHandProbeHeight);
    shift_box(box, kHandProbeAhead, -kHandProbeUp);
    check_ledge_still_there(f);
  }
  if (v(M::movestate) == movestate::ledge_hang) {  // drop_from_ledge_on_press
    if (pressed_now(hold_vertical(f)) || pressed_now(value(control_state(f), alt::ControlState::Play::hold_interact))) {
      let_go(f, kLetGoDrop);
    }
  }

  // 11-12. The hanging pose, and the turn away from a wall.
  if (v(M::movestate) == movestate::ledge_hang) {
    set_frame_y(box, v(M::y));
    shift_box(box, kPoseProbeAhead, kPoseProbeDown);
    choose_hang_pose(f);
    shift_box(box, -kPoseProbeAhead, -kPoseProbeDown);
  }
  if (hold == ledge_hold::on_wall && v(M::movestate) == movestate::ledge_hang) run_ledge_turn(f);

  // 13-14. Climbing: up held, or jump pressed.
  if (hold > ledge_hold::grabbed) {
    allowed = 0;
    if (pressed_now(hold_jump(f))) allowed = kClimbOnJump;
    if (hold_vertical(f) < 0) allowed = kClimbOnUp;
  }
  if (v(M::movestate) == movestate::ledge_hang && allowed >= kClimbOnUp) probe_ledge_climb(f);

  // 15. The climb animation has finished.
  if (v(M::move4) == 1 && v(M::movestate) == movestate::ledge_climb) end_ledge_climb(f);
}

void ledge_climb_finished_event(GameFrame& f) {
  if (!level_flag_on(f, level_flag::world) || !level_flag_on(f, level_flag::player_move)) return;
  FrameObject& box = movement_box(f);
  if (value(box, M::character) == player_character::protagonist && value(box, M::liftbox) == 0 &&
      value(box, M::water) == 0 && value(box, M::movestate) == movestate::ledge_climb) {
    value(box, M::move4) = 1;
  }
}
