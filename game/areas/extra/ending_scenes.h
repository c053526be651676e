#pragma once
// What the ending scenes share (ending_scenes.cpp, ending_early_scenes.cpp and the others): the
// scene keys, the camera they hold, the colours they give and the poses of their actors.

#include <cstdint>

#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

// The ending's and the credits' scene keys, named as written: a scene's clock "end_time1", its
// stage "end_time2" (`ending::SceneStage`) and spare "end_var", the scene playing "end_part"; the
// credits' roll "credit_roll", "credit_speed", "credit_place", "credit_end" and its seeds
// "credit_seeds1" .. "credit_seeds3", "credit_roll_x", "credit_create"; "music_credits", "scene_num", "scene_transition",
// "sdjhfsiudfhsuid" as the scenes' data write them; the story flag Obrenn's meeting.
namespace ending_keys {
enum class Key : int {
  credit_create, credit_end, credit_place, credit_roll, credit_roll_x, credit_seeds1, credit_seeds2, credit_seeds3,
  credit_speed, end_part, end_time1, end_time2, end_var, music_credits, scene_num, scene_transition, sdjhfsiudfhsuid,
  obrenn_fight,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using fight_keys::add;
using fight_keys::get;
using fight_keys::has;
using fight_keys::insert;
using fight_keys::remove;
using fight_keys::set;
using fight_keys::set_state;
using fight_keys::state_is;
}  // namespace ending_keys

namespace ending {

// Replaces red, green and blue and keeps the alpha.
inline void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }

inline void show_all(GameFrame& f, int type, bool shown) {
  for_each_instance(f, type, [shown](FrameObject& o) { o.set_visible(shown); });
}

// The Scroll holds the camera at (x, y).
void hold_camera(GameFrame& f, double x, double y);

// "end_time2" of a scene: its stage.
enum class SceneStage : int { playing = 0, second = 1, done = 2 };
// A scene's first update: its clock and stage both 0.
bool first_update(GameFrame& f);
bool playing(GameFrame& f);
bool at_stage(GameFrame& f, SceneStage stage);
// from <= "end_time1" < to.
bool in_window(GameFrame& f, double from, double to);
// The scene goes on to `stage` with its clock at 0.
void go_to_stage(GameFrame& f, SceneStage stage);
// A step that acted moves the clock a second on, out of its window.
void skip_second(GameFrame& f);
// A scene ends: "end_time2" raised and the fade to the next asked for.
void end_scene(GameFrame& f);
// The scene's clock runs on while "end_part" still names the scene.
void tick(GameFrame& f, int part, double by = dt());
// The camera held at (x, y); the seeds on (1) or off (0).
void frame_scene(GameFrame& f, double camera_x, double camera_y, int seeds);
// Every Effects whose `cutscene` tag is `tag`.
template <class Fn>
void each_tagged_effect(GameFrame& f, int32_t tag, Fn fn) {
  for_each_of_kind(f, type_id::Effects, alt::Effects::cutscene, tag, fn);
}
// Every Demo actor whose `id` is `id`; the count of them.
template <class Fn>
int each_actor(GameFrame& f, int id, Fn fn) {
  int n = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != id) return;
    ++n;
    fn(d);
  });
  return n;
}
// An actor starts an animation afresh: `animwas` emptied, `animation` and `nextanim` 0.
void start_actor_animation(FrameObject& d, const char* animation);
// An actor stands still at (x, y), facing right, and starts `animation` afresh.
void place_actor(FrameObject& d, const char* animation, double x, double y);
// The sun band (SkyBand 1) shows `frame`, is shown and moved to (x, y); false without one.
bool place_sun_band(GameFrame& f, int frame, double x, double y);

}  // namespace ending
