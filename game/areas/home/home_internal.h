#pragma once
// What the home rooms' files share among themselves (not for other subsystems).

#include <limits>
#include <string>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace home {

inline FrameObject& location(GameFrame& f) { return *first_of(f, type_id::LocationObject); }
inline const std::string& area_key(GameFrame& f) { return text(location(f), alt::LocationObject::area); }
inline const std::string& room_key(GameFrame& f) { return text(location(f), alt::LocationObject::room); }
inline bool room_is(GameFrame& f, std::string_view room) { return room_key(f) == room; }
inline bool room_starts(GameFrame& f) { return global_number(f, global_value::level_started) == 0.0; }

// A room-change request: the row in string 11, and value 0 := 0 makes the story-flag events load it.
inline void request_room_change(GameFrame& f, const std::string& row) {
  FrameObject& loc = location(f);
  text(loc, alt::LocationObject::room_change_request) = row;
  value(loc, alt::LocationObject::room_change_trigger) = 0;
}

// A room-change request that waits for the transition page: only the row in string 11. The page's
// cover (opened by "newpause" 99) writes value 0 := 0 once the view is covered, so the room
// changes behind the closed blades instead of on the next pass.
inline void request_room_behind_cover(GameFrame& f, const std::string& row) {
  text(location(f), alt::LocationObject::room_change_request) = row;
}

// The colour's red, green and blue; the object's alpha stays.
inline void tint_keeping_alpha(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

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
