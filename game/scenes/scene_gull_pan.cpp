// The gull pan of blocky room 2+: a new game's first scene. Nobody is on stage; the camera pans
// down the cliff in three stages while gulls fly across, a picture shows, the screen goes black
// and the game moves to the protagonist's house.

#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/player/player.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"

// Effects of the room's own that the scene sweeps away each update (their `cutscene` mark).
namespace gull_pan_mark {
inline constexpr int32_t swept = 45;
}  // namespace gull_pan_mark

namespace {

// The scene's steps, by the tick where each begins.
enum class GullPanStep : int {
  black_lifts = 15,      // the room's black cover fades out
  slow_pan = 90,         // the camera starts down slowly
  pan = 100,             // then faster, to y 1012
  picture = 140,         // the picture shows
  last_pan = 700,        // the last stretch, to y 1152
  panned = 800,          // the camera stands at the foot of the cliff
  fade_to_black = 840,   // the black overlay comes
  fade_ramp = 845,       // and fades in
  song_cleared = 880,    // the song request is emptied
  leave = 900,           // the request of the house room
  done = 905,
};

constexpr double kPinnedY = 384;
constexpr double kPanStop = 1012;
constexpr double kLastStop = 1152;
constexpr double kGullsStartAt = 260;  // ticks of the second clock
constexpr double kGullEvery = 10;
constexpr int kGulls = 5;
const char* const kSong = "birds,-3,1,1";
const char* const kNextRoom = "99,house,1+,1,0";

void leave_for_the_house(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  value(a, alt::ViewAnchor::scene_timer2) = 0;
  value(a, alt::ViewAnchor::scene_counter) = 0;
  scenes::request_room(f, kNextRoom);
}

void gull(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  Sprite& g = *make_effect(f, global_number(f, global_value::view_width) * 0.5 + a.exact_x + 704, a.exact_y + 610,
                           level_layer::far);
  g.set_width(static_cast<float>(-g.get_width()));
  g.set_animation("Gull");
  value(g, alt::Effects::movedir) = 190 + random_int(13);
  value(g, alt::Effects::movespeed) = 250 + random_int(126);
}

void picture(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  Sprite& p = *make_effect(f, global_number(f, global_value::view_width) * 0.5 + a.exact_x - 352, a.exact_y + 345,
                           level_layer::hud);
  value(p, alt::Effects::resize) = -300;
  value(p, alt::Effects::angle) = 600;
  p.force_frame(8);
  p.set_width(static_cast<float>(p.get_width() / 2.5));
  p.set_height(static_cast<float>(p.get_height() / 2.5));
}

// Pans the camera down at `speed` pixels a second; at `stop` it stands and the clock jumps on.
void pan(GameFrame& f, double speed, double stop, GullPanStep next) {
  FrameObject& camera = *first_of(f, type_id::Scroll);
  if (camera.exact_y >= stop) return;
  camera.set_y(camera.exact_y + speed * dt());
  if (camera.exact_y >= stop) {
    camera.set_y(stop);
    scenes::jump_clock(f, as_number(next));
  }
}

void destroy_effects_where(GameFrame& f, bool (*doomed)(FrameObject&)) {
  for_each_where(f, type_id::Effects, SelectionStart::select_all, doomed, [](FrameObject& o) { o.destroy(); });
}

void blocky_room2_steps(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  scenes::protagonist_sprite(f).set_visible(false);
  value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type) = 1;
  value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
  change_music_call(f, 0, 1, 0, 0);
  lock_bgm(f);
  destroy_effects_where(f, [](FrameObject& o) { return value(o, alt::Effects::cutscene) == gull_pan_mark::swept; });
  if (scenes::clock(f) == 0) {
    show_skip_prompt(f);
    scenes::start_clock(f);
    text(a, alt::ViewAnchor::newsong) = kSong;
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) { g.set_visible(false); });
    if (Hashtable* scene = f.scene_variables()) scene->clear();
  }
  if (scenes::clock(f) < as_number(GullPanStep::slow_pan)) first_of(f, type_id::Scroll)->set_y(kPinnedY);
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::first_time_fade; },
      [&](FrameObject& o) {
        o.set_position(a.exact_x, a.exact_y);
        o.move_to_front();
      });
  if (scenes::in_window(f, as_number(GullPanStep::black_lifts), as_number(GullPanStep::black_lifts) + 5)) {
    scenes::fade_out_black_overlays(f, 125);
  }
  destroy_effects_where(f, [](FrameObject& o) {
    Sprite* s = as_sprite(&o);
    return s != nullptr && s->animation_is("Leaf");
  });
  destroy_effects_where(f, [](FrameObject& o) {
    Sprite* s = as_sprite(&o);
    return s != nullptr && s->animation_is("Firefly");
  });
  if (value(a, alt::ViewAnchor::scene_timer2) >= kGullsStartAt && value(a, alt::ViewAnchor::scene_counter) < kGulls) {
    value(a, alt::ViewAnchor::scene_timer2) = kGullsStartAt - kGullEvery;
    value(a, alt::ViewAnchor::scene_counter) += 1;
    gull(f);
  }
  if (scenes::in_window(f, as_number(GullPanStep::slow_pan), as_number(GullPanStep::pan))) {
    FrameObject& camera = *first_of(f, type_id::Scroll);
    camera.set_y(camera.exact_y + 50 * dt());
  }
  if (scenes::in_window(f, as_number(GullPanStep::pan), as_number(GullPanStep::last_pan))) pan(f, 100, kPanStop, GullPanStep::last_pan);
  if (scenes::one_shot(f, as_number(GullPanStep::picture))) picture(f);
  if (scenes::in_window(f, as_number(GullPanStep::last_pan), as_number(GullPanStep::panned))) pan(f, 30, kLastStop, GullPanStep::panned);
  if (scenes::one_shot(f, as_number(GullPanStep::fade_to_black))) scenes::black_overlay(f, 0);
  scenes::size_black_overlays(f, 1024, 768, as_number(GullPanStep::fade_ramp), 2);
  if (scenes::window_reached(f, as_number(GullPanStep::song_cleared))) text(a, alt::ViewAnchor::newsong).clear();
  if (scenes::one_shot(f, as_number(GullPanStep::leave))) {
    scenes::jump_clock(f, as_number(GullPanStep::done));
    leave_for_the_house(f);
  }
  if (scenes::clock(f) > 0) {
    scenes::advance_clock(f, false);
    value(a, alt::ViewAnchor::scene_timer2) += frame_units();
  }
}

}  // namespace

void blocky_room2_scene(GameFrame& f) {
  if (scenes::skip_confirmed(f)) {
    scenes::jump_clock(f, as_number(GullPanStep::done));
    leave_for_the_house(f);
  }
  if (scenes::clock(f) < as_number(GullPanStep::done)) blocky_room2_steps(f);
}
