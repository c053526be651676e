// The village room "2+": least form of its room events. The room's first story scene starts when
// the protagonist, free to move, walks on past x 2010 while the story flag "sumira" is 2; the
// scene's walk takes him on to x 2036 and the scene holds him from there (game/scenes). The
// room's other events (its further scenes' starts) come with the room, which replaces this body
// in place.

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/frames/player_hold.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"

namespace {

constexpr double kSceneOneFromX = 2010, kSceneOneWalkTo = 2036;
constexpr double kSumiraBefore = 2, kSumiraAfter = 3;

}  // namespace

void home_room_2_events(GameFrame& f) {
  FrameObject& box = *first_of(f, type_id::Mother);
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->get_number_cached(HT_SLOT(), "sumira") != kSumiraBefore) return;
  if (value(box, alt::Mother::x) < kSceneOneFromX || value(box, alt::Mother::stop) != 0) return;
  story->set_int_cached(HT_SLOT(), "sumira", kSumiraAfter);
  value(box, alt::Mother::move1) = special_state::walk_to_place;
  value(box, alt::Mother::move3) = kSceneOneWalkTo;
  value(box, alt::Mother::cutscene) = 1;
  f.params.count = 0;
  lock_player(f);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 1;
  set_level_flag(f, level_flag::npc_scenes, true);
}
