// Hanging from a wrench point: the grab, the hang below the wrench stuck in the point (a pendulum
// marker), the ways out (a drop, a jump, a swing off sideways), the rail start with an upgraded
// wrench, and the one placement of the body that the hang and the rail ride share, with its
// collisions (sockets powered with the overdrive, a crash into a wall).

#include "game/kit/spawners.h"
#include "game/objects/factories.h"
#include "game/player/tool_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace CS = alt::ControlState;
namespace WP = alt::Gadget::WrenchPoint;
namespace WM = alt::HudPiece::WrenchMarker;

// What a press in the grab asks for.
constexpr double kDrop = 1;
constexpr double kJumpOff = 2;
// What release_from_rail_on_jump found.
constexpr double kJumpOffRail = 1;
constexpr double kJumpOffPoint = 2;

// "Wrench Hang": attached past frame 6, released past frame 20.
constexpr int kReleaseAfterFrame = 20;
constexpr int kSwingOffFrame = 6;  // "Swing Wrench" resumes here for a swing off a point
constexpr double kGrabBelow = 118;     // the box below the point in the first update of the hang
constexpr double kHangBelow = 96;      // and from then on
constexpr double kSwingBelow = 112;
constexpr double kSwingBehind = 80;
constexpr double kReleaseAbove = 128;  // the release flash at the grab, above the box's feet
constexpr double kStartAmplitude = 60;  // degrees of the pendulum at the grab
constexpr double kRestAmplitude = 8;
constexpr double kAmplitudeDecay = 36;  // degrees per second
constexpr double kSocketJolt = 90;
constexpr double kArmLength = 48;      // from the wrench head to the sprite
constexpr double kSpriteBack = 6;
constexpr double kNearPoint = 16;      // a point or a rail start counts as at the wrench head
constexpr float kHangTravelSpeed = 13;
constexpr double kMarkerTurnRate = 15;
// The marker's frame in "Menu" by the wrench's upgrade level.
constexpr int kMarkerFrame = 31;
constexpr int kMarkerFrameLevel2 = 32;
constexpr int kMarkerFrameLevel3 = 35;
constexpr int kGlowFrame = 121;  // the travel glow of a rail ride

constexpr SoundCue kRelease{sound_id::leap, 1, -2};

bool near_wrench_head(const FrameObject& o, double head_x, double head_y) {
  return distance(o.exact_x, o.exact_y, head_x, head_y) < kNearPoint;
}

bool is_marker(const FrameObject& h) { return value(h, alt::HudPiece::kind) == hud_piece_kind::wrench_marker; }

FrameObject* first_point_with_mark(GameFrame& f) {
  return first_where(f, type_id::Gadget, [](const FrameObject& g) { return is_wrench_point(g) && value(g, WP::hooked) > 0; });
}

void show_wrench_marker_frame(GameFrame& f, Sprite& marker, double head_x, double head_y) {
  const double level = wrench_level(f);
  if (level == 2) marker.force_frame(kMarkerFrameLevel2);
  if (level == 3) marker.force_frame(kMarkerFrameLevel3);
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has_cached(HT_SLOT(), story_flag::electrifying) && overdrive_full(f)) {
    spawn_wrench_shock(f, head_x, head_y);
  }
}

void power_electric_sockets(GameFrame& f) {
  Sprite& box = movement_box(f);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::red_block || !box.overlaps(g)) return;
    value(g, alt::Gadget::RedBlock::break_now) = 1;
    value(g, alt::Gadget::RedBlock::by_player) = 1;
    value(box, M::move4) = kSocketJolt;
    remove_linked_obstacle_boxes(f, g);
  });
}

void crash_into_wall_on_rail(GameFrame& f, double back_x, double back_y) {
  Sprite& box = movement_box(f);
  const Sprite& t = tavik(f);
  value(box, M::x) = back_x;
  value(box, M::y) = back_y;
  place_box_at_values(box);
  {
    SelectionGuard every_solid(f, group_id::Solids, SelectionStart::select_all);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    unlock_player(f);
  }
  const double head_x = value(t, T::swingx), head_y = value(t, T::swingy);
  spawn_wrench_release(f, head_x, head_y, {group_id::Solids});
  play_sound_call(f, kRelease.id, kRelease.frequency, box.exact_x, kRelease.volume, {group_id::Solids});
}

void test_rail_collisions(GameFrame& f, double back_x, double back_y) {
  if (overdrive_full(f)) power_electric_sockets(f);
  if (overlaps_solid(f, movement_box(f))) crash_into_wall_on_rail(f, back_x, back_y);
}

// The marker swings like a pendulum while hanging, or leans along the rail with the overdrive.
// Returns the first marker's angle.
double swing_wrench_marker(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  const bool overdrive_ride = overdrive_full(f) && count_where(f, type_id::Gadget, SelectionStart::select_all, is_active_rail) > 0;
  if (!overdrive_ride) {
    const double target = value(box, M::move4) * sin_deg(value(box, M::move3));
    for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
      if (is_marker(h)) value(h, WM::target_angle) = target;
    });
    play_unless_showing(t, "Hang Travel");
    const double horizontal = hold_horizontal(f);
    if (horizontal != 0) {
      value(box, M::direction) = sign(horizontal);
      value(t, T::shooting) = 0;
    }
  }
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (!is_rail(g)) return;
    Sprite& rail = sprite_of(g);
    rail.set_height(2.0f * static_cast<float>(rail.image_height()));
  });
  if (overdrive_ride) show_overdrive_rail_pose(f);
  double first_angle = 0;
  bool first = true;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (!is_marker(h)) return;
    double& angle = value(h, WM::angle);
    const double target = value(h, WM::target_angle);
    angle = rotate_towards(angle, target, angle_between(angle, target) * dt() * kMarkerTurnRate);
    h.set_angle(static_cast<float>(angle));
    if (first) first_angle = angle;
    first = false;
  });
  return first_angle;
}

}  // namespace

void release_wrench_grab(GameFrame& f) {
  Sprite& box = movement_box(f);
  const Sprite& t = tavik(f);
  FrameObject& controls = control_state(f);
  double asked = 0;
  if (pressed_now(value(controls, CS::Play::hold_attack))) asked = kDrop;
  if (pressed_now(value(controls, CS::Play::hold_jump))) asked = kJumpOff;
  if (pressed_now(value(controls, CS::hold_vertical))) asked = kDrop;
  if (pressed_now(value(controls, CS::Play::hold_shoot))) asked = kDrop;
  if (t.get_frame() <= kReleaseAfterFrame || asked < 1) return;
  spawn_wrench_release(f, box.exact_x, box.exact_y - kReleaseAbove);
  f.params.count = 0;
  unlock_player(f);
  play_cue(f, kRelease, box.exact_x);
  value(box, M::move1) = value(box, M::move2) = value(box, M::move3) = 0;
  value(box, M::multiy) = 1;
  value(box, M::freepos) = 0;
  if (asked == kJumpOff) value(box, M::speed2) = -600;
}

void attach_to_wrench_point(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  if (FrameObject* point = first_point_with_mark(f)) {
    const double head_x = point->exact_x, head_y = point->exact_y;
    value(t, T::swingx) = head_x;
    value(t, T::swingy) = head_y;
    v(M::move1) = special_state::wrench_hang;
    v(M::move2) = 0;
    play_animation(t, "Hang Travel");
    t.set_animation_speed(kHangTravelSpeed);
    place_at(box, head_x, head_y + kGrabBelow);
    v(M::x) = box.exact_x;
    v(M::y) = box.exact_y;
    v(M::freepos) = 1;
    v(M::move3) = 0;
    v(M::move4) = kStartAmplitude;
    v(M::move5) = v(M::direction);
    Sprite* marker = create_object_as<Sprite>(type_id::HudPiece, trunc_i32(head_x), trunc_i32(head_y));
    f.create_object(marker, level_layer::sprites);
    value(*marker, alt::HudPiece::kind) = hud_piece_kind::wrench_marker;
    marker->set_animation("Menu");
    marker->force_frame(kMarkerFrame);
    marker->move_behind(t);
    v(M::move7) = 1;
    show_wrench_marker_frame(f, *marker, head_x, head_y);
  }
  // The rail start, tested whether or not a point was found.
  if (wrench_level(f) < 2) return;
  const double head_x = value(t, T::swingx), head_y = value(t, T::swingy);
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) { return is_rail(g) && distance(g.exact_x, g.exact_y, head_x, head_y) <= kNearPoint; },
      [&](InstanceList&) {
        f.params.count = 0;
        impact_wave_effect(f);
      });
}

void release_from_rail_on_jump(GameFrame& f) {
  Sprite& box = movement_box(f);
  const Sprite& t = tavik(f);
  FrameObject& controls = control_state(f);
  double release = 0;
  const bool jump = pressed_now(value(controls, CS::Play::hold_jump));
  if (jump && value(box, M::move7) == 0) release = kJumpOffRail;
  if (jump && hold_horizontal(f) == 0 && value(box, M::move7) == 1) release = kJumpOffPoint;
  if (release < 1) return;
  const double kind = release;
  release_player(f);
  spawn_wrench_release(f, value(t, T::swingx), value(t, T::swingy));
  play_sound_call(f, sound_id::leap, 1, box.exact_x, -3);
  value(controls, CS::Play::hold_jump) = kPressConsumed;
  value(box, M::speed2) = kind == kJumpOffRail ? -700 : -600;
  if (hold_vertical(f) > 0) value(box, M::speed2) = 0;
}

void swing_from_wrench_point(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  FrameObject& controls = control_state(f);
  const double head_x = value(t, T::swingx), head_y = value(t, T::swingy);
  const double horizontal = hold_horizontal(f);
  if (value(box, M::move1) != special_state::wrench_hang || value(box, M::move7) != 1 || horizontal == 0 ||
      !pressed_now(value(controls, CS::Play::hold_jump))) {
    return;
  }
  FrameObject* point = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_wrench_point(g) || !near_wrench_head(g, head_x, head_y)) return;
    value(g, WP::hooked) = 1;
    if (point == nullptr) point = &g;
  });
  if (point == nullptr) return;
  t.set_animation("Swing Wrench");
  t.force_frame(kSwingOffFrame);
  t.resume_animation();
  value(controls, CS::Play::hold_jump) = kPressConsumed;
  value(box, M::x) = point->exact_x;
  value(box, M::y) = point->exact_y + kSwingBelow;
  place_at(t, value(box, M::x) - value(box, M::direction) * kSwingBehind, point->exact_y + kSpriteBelow);
  play_sound_call(f, sound_id::swing, 1.2, box.exact_x, 0, {type_id::Gadget});
  value(box, M::direction) = sign(horizontal);
  value(box, M::move1) = special_state::wrench_swing;
  for (alt::ValueSlot slot : {M::move2, M::move3, M::move4, M::move5, M::move6, M::move7}) value(box, slot) = 0;
  value(t, T::hanger) = 2;
}

void remove_wrench_marker(GameFrame& f) {
  for_each_instance(f, type_id::HudPiece, [](FrameObject& h) {
    if (is_marker(h)) h.destroy();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).get_frame() == kGlowFrame) e.destroy();
  });
}

void place_body_on_rail(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  // 1. The pendulum's phase and its dying amplitude.
  while (v(M::move3) >= 360) v(M::move3) -= 360;
  while (v(M::move3) <= -360) v(M::move3) += 360;
  if (v(M::move4) > kRestAmplitude) v(M::move4) = std::max(kRestAmplitude, v(M::move4) - dt() * kAmplitudeDecay);
  // 2. The marker at the wrench head.
  const double head_x = value(t, T::swingx), head_y = value(t, T::swingy);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (is_marker(h)) h.set_position(head_x, head_y);
  });
  const double marker_angle = swing_wrench_marker(f);
  // 3-5. The box below the head, the sprite on the wrench's arm.
  const double back_x = v(M::x), back_y = v(M::y);
  v(M::x) = head_x;
  v(M::y) = head_y + kHangBelow;
  const double a = marker_angle + 90;
  place_at(t, head_x + kArmLength * cos_deg(a) - v(M::direction) * kSpriteBack, head_y + kHangBelow + kArmLength * sin_deg(a));
  place_box_at_values(box);
  test_rail_collisions(f, back_x, back_y);
}
