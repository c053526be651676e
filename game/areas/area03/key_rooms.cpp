// Rooms "15+" and "18+" (two of the island's keys: a checkpoint, the key's flag and the room's
// story scene the first time he reaches its spot; room 15 also catches a fall and drifts a
// parallax layer late in the story) and "30+" (the agents' arrival scene, then the way to the
// boss room on "endut").

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace M = alt::Mother;

constexpr double kFallLeft = 2128, kFallRight = 2512, kFallBelow = 2000, kFallTo = 960;
constexpr double kKey3Left = 2146, kKey3Right = 2294, kKey3Top = 1274, kKey3Bottom = 1614, kKey3WalkTo = 2274;
constexpr double kKey2Right = 5644, kKey2Above = 428, kKey2WalkTo = 5664;
constexpr double kLateStory = 30, kDriftFrom = 680, kDriftFaster = 720, kDriftRate = 100;
constexpr double kAgentsStory = 17, kArrivalBelow = 720, kArrivalWalkTo = 330;

double vesh(GameFrame& f) { return story_number(f, HT_SLOT(), "vesh"); }

void checkpoint_outside_challenges(GameFrame& f) {
  if (global_number(f, global_value::challenge_level) != 0) return;
  save_game_call(f, -1);
}

// The key's scene: the flag, then the room's story scene with the walk to the key.
void key_scene(GameFrame& f, double walk_to) {
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 1;
  FrameObject& m = protagonist(f);
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = walk_to;
  value(m, M::cutscene) = 1;
  set_level_flag(f, level_flag::npc_scenes, true);
}

}  // namespace

void section3_room15_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (m.exact_x > kFallLeft && m.exact_x < kFallRight && m.exact_y > kFallBelow) {
    value(m, M::x) = kFallTo;
    m.set_x(kFallTo);
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    scroll.set_x(m.exact_x);
    value(scroll, alt::Scroll::x) = m.exact_x;
    value(scroll, alt::Scroll::gox) = m.exact_x;
    value(scroll, alt::Scroll::forcex) = m.exact_x;
  }
  Hashtable& story = *f.story_flags();
  if (!story.has_cached(HT_SLOT(), "veshkey3") && m.exact_x > kKey3Left && m.exact_x < kKey3Right &&
      m.exact_y > kKey3Top && m.exact_y < kKey3Bottom) {
    checkpoint_outside_challenges(f);
    story.set_double_if_absent_cached(HT_SLOT(), "veshkey3", 1);
    key_scene(f, kKey3WalkTo);
  }
  const double clock = get(f, CutsceneKey::cutscene);
  if (vesh(f) == kLateStory && clock >= kDriftFrom) {
    double& parallax = value(*first_of(f, type_id::Scroll), alt::Scroll::xparallax);
    parallax -= dt() * kDriftRate;
    if (clock >= kDriftFaster) parallax -= dt() * kDriftRate;
  }
}

void section3_room18_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  Hashtable& story = *f.story_flags();
  if (story.has_cached(HT_SLOT(), "veshkey2") || m.exact_x <= kKey2Right || m.exact_y >= kKey2Above) return;
  checkpoint_outside_challenges(f);
  rebuild_map_icons_call(f, "vesh+46+31+2");
  story.set_double_if_absent_cached(HT_SLOT(), "veshkey2", 1);
  key_scene(f, kKey2WalkTo);
}

void section3_room30_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (global_number(f, global_value::level_started) == 0 && vesh(f) < kAgentsStory) {
    load_cutscene_scripts_call(f, "veshagents");
  }
  FrameObject& m = protagonist(f);
  // The arrival waits for the world to run, so that the raised story value never stands without
  // its cutscene.
  if (vesh(f) < kAgentsStory && m.exact_y > kArrivalBelow && level_flag_on(f, level_flag::world)) {
    save_game_call(f, -1);
    value(m, M::move1) = special_state::walk_to_place;
    value(m, M::move3) = kArrivalWalkTo;
    story.set_double_cached(HT_SLOT(), "vesh", kAgentsStory);
    story.set_string_cached(HT_SLOT(), story_flag::party, "");
    const int impress = random_int(3);
    story.set_double_if_absent_cached(HT_SLOT(), "vesh_yeska_impress", impress);
    story.set_double_if_absent_cached(HT_SLOT(), "-trivialdoor", 1);
    start_cutscene_call(f, 1);
  }
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "endut")) {
    scene.remove("endut");
    FrameObject& location = *first_of(f, type_id::LocationObject);
    value(location, alt::LocationObject::room_change_trigger) = 0;
    text(location, alt::LocationObject::room_change_request) = "99,vesh,29+,1,1";
  }
}
