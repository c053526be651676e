// The cell rooms of the fortress: entering "38+" while the fortress's story stage is below 13 puts
// the protagonist in a cell (its scene starts and the escape is pending), and dust drifts through
// its background; "37+" plays the escape until he has climbed to y 512, and answers its scene's
// keys for a text box's follow-up and for roadblock 315.

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"

namespace {

// The two rooms are linked by the story key "sandsundsond": room 38 adds it when it puts him in
// the cell, and room 37 takes it away once the escape scene starts. Each one-time step is guarded
// by a change it makes itself, a raised stage or a removed key, so calling these functions on
// every pass is harmless. Room 38 also keeps two dust timers in the area's state, which outlive
// the single call.
constexpr double kCellStage = 13, kEscapeLine = 512, kEscapeWalkTo = 448;
constexpr double kSeedsText = 2277, kSeedsFollowUp = 2278;
constexpr double kDustTop = 176, kDustHeight = 384, kDustLeft = 192, kDustWidth = 896;
constexpr double kDustEvery = 0.2, kDustEvery2 = 0.23;

void run_cell_escape_scene(GameFrame& f, Hashtable& story) {
  if (global_number(f, global_value::level_started) == 0) load_cutscene_scripts_call(f, "veldrane_cell2");
  FrameObject& m = protagonist(f);
  // The line itself counts as reached, so y 512 passes and 512.5 does not. On a ladder the scene
  // waits, because the walk below is written to the same move1 that holds the ladder state and
  // would replace it in mid-climb.
  if (m.exact_y > kEscapeLine || value(m, alt::Mother::move1) == special_state::ladder) return;
  // Taking the key away ends the escape: room 37 no longer calls this function, so the party, map
  // and walk values are written once.
  story.remove("sandsundsond");
  story.set_string_cached(HT_SLOT(), story_flag::party, "2");
  story.set_string_cached(HT_SLOT(), "map_icons", "veldrane+61+50+2");
  if (Hashtable* s = f.scene_variables()) s->set_double_if_absent_cached(HT_SLOT(), "map_updated", 0);
  story.set_double_if_absent_cached(HT_SLOT(), "-pimbrelsand", 1);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = kEscapeWalkTo;
  start_cutscene_call_flag(f, 1, 0);
}

}  // namespace

void run_fortress_room_38(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has_cached(HT_SLOT(), "-theveldrane") &&
      story->get_number_cached(HT_SLOT(), "-theveldrane") < kCellStage) {
    // Raising the stage to 13 closes the condition above: a stage of 12 passes once, and on the
    // next pass 13 < 13 fails. A story without the stage key never gets in.
    story->set_double_cached(HT_SLOT(), "-theveldrane", kCellStage);
    story->set_double_if_absent_cached(HT_SLOT(), "sandsundsond", 1);
    // The stage and the pending escape are recorded whatever level_started is; only the scripts,
    // the scene and the emptied party depend on it being 0.
    if (global_number(f, global_value::level_started) == 0) {
      load_cutscene_scripts_call(f, "veldrane_cell");
      start_cutscene_call_flag(f, 1, 0);
      story->set_string_cached(HT_SLOT(), story_flag::party, "");
    }
  }
  // Dust stops while a pause page is open, but the stage change above has already been handled by
  // then.
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  CellMemos& memo = f.state<Area07State>().cell;
  if (memo.dust.due(f.total_time, kDustEvery)) spawn_room_dust(f, kDustLeft, kDustTop, kDustWidth, kDustHeight);
  // A second timer with a slightly longer interval keeps the specks from falling into one steady
  // beat: 0.2 and 0.23 meet again only at 4.6.
  if (memo.dust2.due(f.total_time, kDustEvery2)) spawn_room_dust(f, kDustLeft, kDustTop, kDustWidth, kDustHeight);
}

void run_fortress_room_37(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (story->has_cached(HT_SLOT(), "sandsundsond")) run_cell_escape_scene(f, *story);
  if (story->has_cached(HT_SLOT(), "towerprisonseeds")) {
    for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
      // The key stays in the story, so this is repeated on each pass and also catches a text box
      // that opens later. Only the box showing 2277 is led on to 2278.
      if (value(e, alt::MenuElement::text_id) == kSeedsText) value(e, alt::MenuElement::next_text_id) = kSeedsFollowUp;
    });
  }
  // The key is removed as it is read, so one request writes the interaction once.
  if (take_scene_key(f, "doooor")) {
    if (FrameObject* t = first_present(f, type_id::Tavik)) text(*t, alt::Tavik::interact) = "315,roadblock";
  }
}
