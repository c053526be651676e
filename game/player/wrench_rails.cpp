// Rail travel on the wrench: with an upgraded wrench a hang at a point where a rail starts becomes
// a ride along the rail (faster, sparking and leaning with the overdrive); at a rail's end the ride
// turns onto a rail that starts there (carrying the overshoot over), stops at a wrench point there,
// or drops the protagonist. The group also runs the hang's steps in their order.

#include <algorithm>

#include "game/kit/fight_tools.h"
#include "game/player/tool_steps.h"
#include "runtime/platform/channels.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace E = alt::Effects;
namespace WP = alt::Gadget::WrenchPoint;
namespace PB = alt::Gadget::PolarityBar;

constexpr double kRideSpeed = 400;
constexpr double kRideAcceleration = 550;
constexpr double kRideBraking = 1000;      // back to the ride speed once the overdrive ends
constexpr double kOverdriveRideSpeed = 1300;
constexpr double kOverdriveRideLeast = 750;
constexpr double kOverdriveAcceleration = 2000;
constexpr double kNearEnd = 16;            // a rail or point this close to a rail's end continues it
constexpr double kBuzzPeriod = 0.21;
constexpr double kOverdriveBuzzPeriod = 0.14;
constexpr double kSparklePeriod = 0.1;
constexpr double kSparkPeriod = 0.1;
constexpr double kAfterimagePeriod = 0.08;
constexpr double kGlowPhaseRate = 1080;    // degrees per second
constexpr double kGlowBehind = 12;
constexpr double kPendulumRate = 600;      // degrees per second
constexpr double kSwingBehind = 82;        // the box behind a point during a swing
constexpr double kPointBelow = 112;
constexpr double kSpriteBehind = 80;
constexpr int kGlowFrame = 121;
constexpr int kSparkFrame = 18;
constexpr int kHangFrame = 7;              // "Wrench Hang" resumes here at a point at a rail's end
constexpr int kAttachAfterFrame = 6;
constexpr int kRidePose = 10;              // "Stills" with the overdrive
constexpr int kRidePoseUp = 9;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kBlueSpark{2, 195, 253};
constexpr Rgb kRedSpark{254, 66, 14};

double rail_angle(FrameObject& rail) { return sprite_of(rail).get_angle(); }
double rail_length(FrameObject& rail) { return sprite_of(rail).get_width(); }

FrameObject* first_active_rail(GameFrame& f) { return first_where(f, type_id::Gadget, is_active_rail); }

void update_rail_speed(GameFrame& f) {
  double& speed = value(movement_box(f), M::move6);
  const bool overdrive = overdrive_full(f);
  if (speed < kRideSpeed) speed = std::min(kRideSpeed, speed + dt() * kRideAcceleration);
  if (speed > kRideSpeed && !overdrive) speed = std::max(kRideSpeed, speed - dt() * kRideBraking);
  if (overdrive && speed < kOverdriveRideSpeed) {
    speed = std::clamp(speed + dt() * kOverdriveAcceleration, kOverdriveRideLeast, kOverdriveRideSpeed);
  }
}

void tint_rail_spark(GameFrame& f, Sprite& spark) {
  if (overdrive_full(f)) {
    value(spark, E::movespeed) = 400;
    value(spark, E::resize) = -250;
    spark.set_height(static_cast<float>(spark.get_height() * 2));
  }
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_active_rail(g)) return;
    const Rgb* c = sprite_of(g).animation_is("Blue Bar") ? &kBlueSpark : (sprite_of(g).animation_is("Red Bar") ? &kRedSpark : nullptr);
    if (c == nullptr) return;
    spark.color.r = c->r;
    spark.color.g = c->g;
    spark.color.b = c->b;
  });
}

// Whether the head passed the end of an active rail, and the end point of the first one passed.
struct RailEnd {
  bool passed = false;
  double x = 0;
  double y = 0;
};

// The head slides along the first active rail; the rails whose end it passed let go of it.
RailEnd move_along_rail(GameFrame& f) {
  Sprite& t = tavik(f);
  RailEnd end;
  FrameObject* rail = first_active_rail(f);
  if (rail == nullptr) return end;
  const double a = rail_angle(*rail);
  const double speed = value(movement_box(f), M::move6);
  value(t, T::swingx) += speed * cos_deg(a) * dt();
  value(t, T::swingy) += speed * sin_deg(a) * dt();
  const double head_x = value(t, T::swingx), head_y = value(t, T::swingy);
  bool first = true;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_active_rail(g) || distance(g.exact_x, g.exact_y, head_x, head_y) <= rail_length(g)) return;
    end.passed = true;
    if (first) {
      const double ga = rail_angle(g);
      end.x = g.exact_x + rail_length(g) * cos_deg(ga);
      end.y = g.exact_y + rail_length(g) * sin_deg(ga);
      first = false;
    }
    value(g, PB::impact_hit) = 0;
  });
  return end;
}

void show_rail_junction_sparks(GameFrame& f, const FrameObject& rail) {
  const double x = movement_box(f).exact_x;
  if (!overdrive_full(f)) {
    KeptParams keep(f, 0);
    spawn_effect_call(f, "Front", rail.exact_x, rail.exact_y,
                           "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.2,Height*,0.2", {type_id::Gadget});
    play_sound_call(f, sound_id::tick, 1.8, x, -5, {type_id::Gadget});
    return;
  }
  {
    KeptParams keep(f, 0);
    spawn_effect_call(f, "Front", rail.exact_x, rail.exact_y,
                           "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.5,Height*,0.5", {type_id::Gadget});
    play_sound_call(f, sound_id::tick, 0.8, x, -5, {type_id::Gadget});
  }
  FrameObject& camera = *first_of(f, type_id::Scroll);
  shake_view(camera, 6, 10);
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has_cached(HT_SLOT(), story_flag::electrifying)) spawn_wrench_shock(f, rail.exact_x, rail.exact_y);
}

// Stops at a wrench point at the rail's end: the grab, and the next update attaches again.
// Returns whether there was a point.
bool stop_at_point(GameFrame& f, double end_x, double end_y) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  FrameObject* point = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_wrench_point(g) || distance(g.exact_x, g.exact_y, end_x, end_y) >= kNearEnd) return;
    value(g, WP::hooked) = 1;
    if (point == nullptr) point = &g;
  });
  if (point == nullptr) return false;
  pause_channel(sound_channel::locked);
  value(t, T::hanger) = 1;
  value(box, M::x) = point->exact_x;
  value(box, M::y) = point->exact_y + kPointBelow;
  value(box, M::move1) = special_state::wrench_grab;
  for (alt::ValueSlot slot : {M::move2, M::move3, M::move4, M::move5, M::move6}) value(box, slot) = 0;
  value(box, M::move7) = 1;
  set_frame_x(box, value(box, M::x));
  place_at(t, value(box, M::x) - value(box, M::direction) * kSpriteBehind, point->exact_y + kSpriteBelow);
  t.set_animation("Wrench Hang");
  t.force_frame(kHangFrame);
  t.resume_animation();
  value(t, T::hanger) = 0;
  play_sound_call(f, sound_id::tick, 1, box.exact_x, -3, {type_id::Gadget});
  spawn_wrench_bite(f, point->exact_x, point->exact_y);
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has_cached(HT_SLOT(), story_flag::electrifying) && overdrive_full(f)) {
    spawn_wrench_shock(f, point->exact_x, point->exact_y);
  }
  return true;
}

void change_rail_or_stop(GameFrame& f, const RailEnd& end) {
  Sprite& t = tavik(f);
  bool passed = true;
  const double end_x = end.x;
  const double end_y = end.y;
  // 1. A rail that starts at the end takes the ride over, with the overshoot.
  FrameObject* next = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (next == nullptr && is_rail(g) && distance(g.exact_x, g.exact_y, end_x, end_y) < kNearEnd) next = &g;
  });
  if (next != nullptr && tool_memos(f).rail_junction.starts_run(f.frame_counter)) {
    passed = false;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (is_rail(g) && distance(g.exact_x, g.exact_y, end_x, end_y) < kNearEnd) value(g, PB::impact_hit) = 1;
    });
    const double overshoot = distance(end_x, end_y, value(t, T::swingx), value(t, T::swingy));
    const double a = rail_angle(*next);
    value(t, T::swingx) = next->exact_x + overshoot * cos_deg(a);
    value(t, T::swingy) = next->exact_y + overshoot * sin_deg(a);
    show_rail_junction_sparks(f, *next);
  }
  // 2. A wrench point at the end stops the ride.
  if (passed && stop_at_point(f, end_x, end_y)) passed = false;
  // 3. Nothing there: the protagonist falls.
  if (passed) {
    f.params.count = 0;
    zero_player_state(f);
    pause_channel(sound_channel::locked);
  }
}

void run_rail_travel_step(GameFrame& f) {
  const Sprite& box = movement_box(f);
  const Sprite& t = tavik(f);
  ToolMemos& memos = tool_memos(f);
  const bool overdrive = overdrive_full(f);
  const double head_x = value(t, T::swingx), head_y = value(t, T::swingy);
  // 1-2. The buzz.
  if (!overdrive && memos.rail_buzz.due(f.total_time, kBuzzPeriod)) {
    play_channel_sound_call(f, sound_id::rail_ride, 0.35, box.exact_x, -11, sound_channel::locked);
  }
  if (overdrive && memos.rail_buzz_overdrive.due(f.total_time, kOverdriveBuzzPeriod)) {
    play_channel_sound_call(f, sound_id::rail_ride, 0.55, box.exact_x, -9, sound_channel::locked);
    play_sound_call(f, sound_id::jump, 1.9, box.exact_x, -3);
  }
  // 3-4. Sparkles at the head, sparks off the rail.
  if (memos.rail_sparkle.due(f.total_time, kSparklePeriod)) {
    const double x = head_x - 16 + random_int(33);
    const double y = head_y - 16 + random_int(33);
    KeptParams keep(f, 0);
    spawn_effect_call(f, "Front", x, y, "AnimFrame,8,#Resize,-400,Width*,0.25,Height*,0.25,#Angle,1100");
  }
  if (first_active_rail(f) != nullptr && memos.rail_spark.due(f.total_time, kSparkPeriod)) {
    Sprite* spark = make_effect(f, head_x, head_y, level_layer::sprites);
    spark->force_frame(kSparkFrame);
    const double angle = random_int(360);
    spark->set_angle(static_cast<float>(angle));
    value(*spark, E::movedir) = angle;
    value(*spark, E::resize) = -500;
    spark->move_to_back();
    tint_rail_spark(f, *spark);
  }
  // 5-6. Along the rail; at its end, on.
  const RailEnd end = move_along_rail(f);
  if (end.passed) change_rail_or_stop(f, end);
}

void pulse_travel_glows(GameFrame& f) {
  const Sprite& t = tavik(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    Sprite& glow = sprite_of(e);
    if (glow.get_frame() != kGlowFrame) return;
    glow.set_position(value(t, T::swingx) - kGlowBehind, value(t, T::swingy));
    double& phase = value(glow, E::variable);
    phase += dt() * kGlowPhaseRate;
    const double alpha = (100.0 - random_int(20)) / 100.0 * 255.0;
    glow.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
    if (phase >= 360) phase -= 360;
    glow.set_width(static_cast<float>(2.0 * glow.image_width() + 8 * sin_deg(phase) + 8));
    glow.set_height(static_cast<float>(2.0 * glow.image_height() + 8 * sin_deg(phase + 90) + 8));
  });
}

}  // namespace

void run_wrench_rail_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };

  // 1-5. The grab attaches; the ride; the ways off.
  if (v(M::move1) == special_state::wrench_grab && t.get_frame() > kAttachAfterFrame) attach_to_wrench_point(f);
  if (v(M::move1) == special_state::wrench_hang && v(M::move7) == 0) update_rail_speed(f);
  if (v(M::move1) == special_state::wrench_hang && v(M::move7) == 0) {
    run_rail_travel_step(f);
  }
  if (v(M::move1) == special_state::wrench_hang) {
    release_from_rail_on_jump(f);
  }
  if (v(M::move1) == special_state::wrench_hang && v(M::move7) == 1) swing_from_wrench_point(f);
  // 6-7. The travel glow; the marker goes with the hang.
  pulse_travel_glows(f);
  if (v(M::move1) != special_state::wrench_hang) remove_wrench_marker(f);
  // 8. The pendulum and the body below the head.
  if (v(M::move1) == special_state::wrench_hang) {
    v(M::move3) -= dt() * kPendulumRate * v(M::move5);
    place_body_on_rail(f);
  }
  // 9. During a swing the sprite stays behind the point.
  if (v(M::move1) == special_state::wrench_swing) {
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (is_marked_point(g)) t.set_x(g.exact_x - v(M::direction) * kSwingBehind);
    });
  }
}

void show_overdrive_rail_pose(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  FrameObject* first = first_active_rail(f);
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (!is_active_rail(g)) return;
    Sprite& rail = sprite_of(g);
    rail.set_height(static_cast<float>(random_int(25) + 2.0 * rail.image_height() - 4));
  });
  if (first == nullptr) return;
  double lean = rail_angle(*first);
  t.set_animation("Stills");
  t.force_frame(kRidePose);
  // 1. Facing along the rail; going up shows the climbing pose.
  const double a = lean;
  const double speed = value(box, M::move6);
  if (speed * cos_deg(a) != 0) value(box, M::direction) = sign(speed * cos_deg(a));
  if (round_half_up(speed * sin_deg(a)) < 0) t.force_frame(kRidePoseUp);
  // 2. The wrench leans along the rail.
  if (lean < 0) lean += 360;
  if (lean >= 180) lean = 360 - lean;
  lean = (90 - lean) / 1.5;
  for_each_instance(f, type_id::HudPiece, [lean](FrameObject& h) {
    if (value(h, alt::HudPiece::kind) == hud_piece_kind::wrench_marker) {
      value(h, alt::HudPiece::WrenchMarker::target_angle) = lean;
    }
  });
  // 3. Afterimages.
  if (tool_memos(f).rail_afterimage.due(f.total_time, kAfterimagePeriod)) {
    std::string list = "Back,#Subopacity,300,Animation,Default2,AnimFrame,";
    list += number_to_string(t.get_frame() - 4);
    list += ",Width,";
    list += number_to_string(t.get_width());
    KeptParams keep(f, 0);
    spawn_effect_call(f, "Sprites", t.exact_x, t.exact_y, list, {type_id::HudPiece, type_id::Gadget});
  }
}
