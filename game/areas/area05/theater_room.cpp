// Room "17+" of the tower, the theater. Each visit loads the play's scene, sets a scene prop on the
// back layer and gives the audience below the stage random animation speeds; a scene's
// "tower_theater" 1 locks the player and starts the play; while a scene's "oedipus" clock runs the
// players fade in as black silhouettes for 100 ticks and then brighten to their own colours by
// tick 200; a key taken here drops its icon from the map.

#include <algorithm>
#include <cmath>

#include "game/areas/area05/area05.h"
#include "game/areas/home/home.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/object_groups.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr const char* kSceneProp = "Animation,Default2,AnimFrame,41,Back,#Type,-222,#Cutscene,45,#FixHeight,136";
constexpr double kScenePropX = 1502, kScenePropY = 700;
constexpr int kBackdropFrame = 51;
constexpr double kAudienceFromY = 1124;
constexpr int kAudienceSpeedBase = 4, kAudienceSpeedRange = 5;
// The play: the starting flag a scene writes, then the value it is replaced by.
constexpr double kPlayCalled = 1, kPlayOn = 2;
constexpr double kFadedIn = 100, kBrightened = 200, kBrightenPerTick = 2.55;

void theater_setup(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (sprite_of(p).animation_is("3") && sprite_of(p).get_frame() == kBackdropFrame) p.move_to_back();
  });
  if (f.story_flags()->has("-blacktower")) return;
  for_each_instance(f, group_id::Actors, [](FrameObject& a) {
    if (a.exact_y >= kAudienceFromY) {
      sprite_of(a).set_animation_speed(static_cast<float>(kAudienceSpeedBase + random_int(kAudienceSpeedRange)));
    }
  });
}

uint8_t tint_byte(double v) { return static_cast<uint8_t>(trunc_i32(v) & kOpaque); }

// The players' tint after their fade: black up to tick 100, brightening to white at 200.
void theater_actor_tint(GameFrame& f, Hashtable& scene) {
  const double clock = scene.get_number("oedipus");
  if (clock >= kFadedIn && clock <= kBrightened) {
    const uint8_t v = tint_byte((clock - kFadedIn) * kBrightenPerTick);
    for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& a) { a.color = Color{v, v, v, a.color.a}; });
  }
  if (clock >= kBrightened) {
    for_each_instance(f, type_id::N_HazardArmor, [](FrameObject& a) { a.color = Color{kOpaque, kOpaque, kOpaque, a.color.a}; });
    scene.remove("oedipus");
  }
}

}  // namespace

void theater_room_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  Hashtable& scene = *f.scene_variables();
  if (global_number(f, global_value::level_started) == 0) {
    load_cutscene_scripts_call(f, "tower_theater");
    spawn_effect_call(f, "Back", kScenePropX, kScenePropY, kSceneProp);
    theater_setup(f);
  }
  // The play starts only while the world's events run, so that a hit stop cannot swallow its scene.
  if (story.get_number("tower_theater") == kPlayCalled && level_flag_on(f, level_flag::world)) {
    story.set_double("tower_theater", kPlayOn);
    f.params.count = 0;
    lock_player(f);
    start_cutscene_call_flag(f, 1, 0);
  }
  if (scene.has("oedipus")) {
    scene.add_double("oedipus", frame_units());
    const double fade = std::trunc(scene.get_number("oedipus")) / kFadedIn * kOpaque;
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(trunc_i32(fade), 0, static_cast<int>(kOpaque)));
    for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& a) { a.color = Color{0, 0, 0, alpha}; });
    theater_actor_tint(f, scene);
  }
  if (story.has("towerkeys") && scene.has("keyget")) rebuild_map_icons_call(f, "tower+52+45+2");
}
