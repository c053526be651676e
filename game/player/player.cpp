#include "game/player/player.h"

#include "game/cutscenes/cutscenes.h"
#include "game/frames/event_kit.h"
#include "game/frames/player_hold.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace {

// The movement box's position values as the least body last saw them.
struct PlacementWatch {
  bool seen = false;
  double x = 0.0, y = 0.0;
};

// A cutscene that requested a room change goes on in the new room from the time its "room" line
// kept in the story flags: the protagonist is reset and held, the clock is set (the scene keys
// lived through the change), and the kept time is removed in every case.
void resume_cutscene_after_room(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const int clock = trunc_i32(story->get_number_cached(HT_SLOT(), "skipped_to_room"));
  if (clock != 0) {
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "cutscene", clock);
  }
  story->remove("skipped_to_room");
}

}  // namespace

// Least body: the protagonist stands where it was put. When something writes new position values
// into the movement box (the debug placement does), the box moves there, as the protagonist's
// movement would carry it. Late in its pass, as the full group does, the hit boxes age and go, a
// cutscene carried over a room change resumes and the cutscene engine runs while the scene holds
// "cutscene". The full behaviour comes with the protagonist subsystem.
void player_group(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double x = value(mother, alt::Mother::x);
  const double y = value(mother, alt::Mother::y);
  PlacementWatch& watch = f.state<PlacementWatch>();
  if (watch.seen && (x != watch.x || y != watch.y)) mother.set_position(x, y);
  watch = PlacementWatch{true, x, y};
  run_hitbox_lifetime_group(f);

  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has_cached(HT_SLOT(), "skipped_to_room") &&
      global_number(f, global_value::level_started) > 0.0) {
    resume_cutscene_after_room(f);
  }
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "cutscene")) run_cutscene_group(f);
}
