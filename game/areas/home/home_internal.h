#pragma once
// What the home rooms' files share among themselves (not for other subsystems).

#include <limits>
#include <string>

#include "game/areas/home/home_rooms.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace home {

// Any text id, for place_speaker_boxes.
inline constexpr double kAnyText = -std::numeric_limits<double>::infinity();
// The text boxes (MenuElements) of one speaker whose text id is `from_text` or more follow their
// character: the i-th box the i-th instance of `character` (cycling; the type's default object
// when it has none), centred on it, moved by (dx, dy), as offsets from the ViewAnchor.
inline void place_speaker_boxes(GameFrame& f, double speaker, double from_text, int character, double dx, double dy) {
  namespace B = alt::MenuElement;
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [&](FrameObject& b) { return value(b, B::speaker) == speaker && value(b, B::text_id) >= from_text; },
      [&](FrameObject& b, int i) {
        const FrameObject& who = *partner(f, character, i);
        value(b, B::offset_x) = who.exact_x - static_cast<float>(value(b, B::width)) * 0.5f + dx - anchor.exact_x;
        value(b, B::offset_y) = who.exact_y + dy - anchor.exact_y;
      });
}

// The street's ("2+") story steps, run by its room group in their places.
void run_klemmet_arrival(GameFrame& f, Hashtable& story);
void settle_klemmet(GameFrame& f, Hashtable& story);
void klemmet_on_room_start(GameFrame& f, Hashtable& story);
void village_item_step(GameFrame& f, Hashtable& story);
void village_story_steps(GameFrame& f, Hashtable& story);

// The brawler's footsteps at frames 1 and 4 of his run, once per run of passes, for the selected
// running N_Black2 (rooms "18+" and "19+").
void play_brawler_footsteps(GameFrame& f, InstanceList& running);
// Room "19+" after the brawler's fall, while "blackbodydead" exists (fallen_brawler_room.cpp).
void run_fallen_brawler_events(GameFrame& f);

// A boss room's scene in the boss rush: once its clock is past 1 tick and below `before`, while the
// protagonist is in the scene, the scene jumps to its end ("cutscene" 99999, "cutscene_skip"
// 99998) and its text stops ("stoptext" 1).
void skip_scene_in_boss_rush(GameFrame& f, double before);

}  // namespace home
