// The cracks of the cave room "23+" after the ride: debris and dark flakes rain down the view with
// a rumble, and a chain of crack sprites grows down its middle. Each crack widens into view, slides
// down, asks for its successor once it has travelled 256 pixels and goes after 512; the scene moves
// them all through "cracks2".

#include <algorithm>

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The scene key "cracks".
enum class CrackRequest : int {
  none = 0,
  next = 1,  // make the next crack
};

constexpr double kDebrisPeriod = 0.1, kFlakePeriod = 0.14, kRumblePeriod = 0.16;
constexpr double kFallDirection = 90, kFallSpeed = 4000, kFallDeath = 25;
constexpr int kFallingDebrisFrame = 3, kFlakeFrame = 29;
constexpr double kSpawnY = -64;
constexpr double kGrowthPerSecond = 25, kSlidePerSecond = 4000;
constexpr double kSuccessorAt = 256, kGoneAt = 512;

bool is_crack(const FrameObject& o) { return value(o, alt::Effects::type) == cave_kind::crack; }

// Width 2.0 to 4.0 times the current one, the height after it in the picture's proportions.
void random_scale(Sprite& s) {
  const float w = static_cast<float>(s.get_width()) * static_cast<float>(20 + random_int(21)) / 10.0f;
  s.set_width(w);
  if (s.image_width() != 0) s.set_height(static_cast<float>(s.image_height()) * (w / static_cast<float>(s.image_width())));
}

Sprite& falling_piece(GameFrame& f, double x, const char* animation, int frame) {
  Sprite& s = *make_effect(f, x, kSpawnY, level_layer::front);
  s.set_animation(animation);
  s.force_frame(frame);
  value(s, alt::Effects::movedir) = kFallDirection;
  value(s, alt::Effects::movespeed) = kFallSpeed;
  value(s, alt::Effects::death) = kFallDeath;
  return s;
}

void chain_room_23_cracks(GameFrame& f, Hashtable& scene) {
  bool asked = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& c) {
    if (!is_crack(c) || value(c, alt::Effects::variable6) < kSuccessorAt || value(c, alt::Effects::variable4) != 0) return;
    value(c, alt::Effects::variable4) = 1;
    asked = true;
  });
  if (asked) scene.set_int_cached(HT_SLOT(), "cracks", static_cast<int>(CrackRequest::next));
  for_each_instance(f, type_id::Effects, [&](FrameObject& c) {
    if (is_crack(c) && value(c, alt::Effects::variable6) >= kGoneAt) c.destroy();
  });
}

// Grows and slides the cracks; returns where the next crack starts (0 with no crack left).
double grow_room_23_cracks(GameFrame& f, Hashtable& scene) {
  const double offset = scene.get_number_cached(HT_SLOT(), "cracks2");
  const double vw = global_number(f, global_value::view_width), vh = global_number(f, global_value::view_height);
  for_each_instance(f, type_id::Effects, [&](FrameObject& c) {
    if (!is_crack(c)) return;
    Sprite& s = sprite_of(c);
    double& growth = value(c, alt::Effects::variable2);
    growth = std::clamp(growth + dt() * kGrowthPerSecond, 0.0, 1.0);
    const double side = s.image_height() * 2 * growth;
    s.set_width(static_cast<float>(side * value(c, alt::Effects::variable)));
    s.set_height(static_cast<float>(side));
    s.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(static_cast<float>(growth * 100) / 100 * kOpaque), 0, kOpaque));
    c.set_y(offset + value(c, alt::Effects::variable6) + vh);
    value(c, alt::Effects::variable6) += dt() * kSlidePerSecond;
  });
  chain_room_23_cracks(f, scene);
  // The next crack starts where the one farthest from the view's bottom centre is now.
  double farthest = -1;
  double start = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& c) {
    if (!is_crack(c)) return;
    const double dx = c.exact_x - vw * 0.5, dy = c.exact_y - vh;
    const double d2 = dx * dx + dy * dy;
    if (d2 <= farthest) return;
    farthest = d2;
    start = value(c, alt::Effects::variable6);
  });
  return start;
}

}  // namespace

void run_room_23_cracks(GameFrame& f, Hashtable& scene) {
  HomeStoryRoomsState& st = f.state<HomeStoryRoomsState>();
  const double vw = global_number(f, global_value::view_width);
  if (st.crack_debris.due(f.total_time, kDebrisPeriod)) {
    random_scale(falling_piece(f, random_int(trunc_i32(vw)), "End Cracks", kFallingDebrisFrame));
  }
  if (st.crack_flakes.due(f.total_time, kFlakePeriod)) {
    const int m = random_int(256);
    const int side = random_int(2) == 0 ? -1 : 1;
    Sprite& flake = falling_piece(f, vw * 0.5 + side * (256 + m), "Default3", kFlakeFrame);
    home::tint_keeping_alpha(flake, 75, 75, 75);
    random_scale(flake);
  }
  if (st.crack_rumble.due(f.total_time, kRumblePeriod) && !scene.has_cached(HT_SLOT(), "stopnoise")) {
    play_channel_sound_call(f, sound_id::crumble, (50.0 + random_int(31)) / 100, 0, -12, sound_channel::shot);
  }
  const double start = grow_room_23_cracks(f, scene);
  if (scene.get_number_cached(HT_SLOT(), "cracks") != static_cast<int>(CrackRequest::next)) return;
  scene.set_int_cached(HT_SLOT(), "cracks", static_cast<int>(CrackRequest::none));
  Sprite& c = *make_effect(f, vw * 0.5, start, level_layer::front);
  value(c, alt::Effects::type) = cave_kind::crack;
  c.set_animation("End Cracks");
  c.force_frame(1 + random_int(2));
  c.set_width(0);
  c.color.a = 0;
  value(c, alt::Effects::variable) = random_int(2) == 0 ? -1 : 1;
  value(c, alt::Effects::variable6) = start - 2 * c.image_height();
}
