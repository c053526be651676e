/*
 * Turns the state of the running frame into a single line of named fields. The line opens with the
 * frame index, takes a Level section or a title section when that frame is current and has what
 * the section reads, and closes with the ids of the texts on screen. Each section starts with its
 * own space, so a section can be left out without disturbing the rest. The logging function only
 * puts the pass number in front and a newline behind.
 */
#include "game/frames/script_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "game/title/title_keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// Without a story table the text is empty, not a placeholder word as in the two helpers below.
std::string story_text(GameFrame& frame, const char* key) {
  Hashtable* story = frame.story_flags();
  return story != nullptr ? story->get_string(key) : std::string();
}

// The health the boss bar shows (its fill's value), or "none" while no bar is up.
std::string boss_bar_health(GameFrame& frame) {
  const FrameObject* fill = boss_bar_fill(frame);
  return fill == nullptr ? "none" : number_to_string(value(*fill, alt::HudPiece::BossBar::health));
}

// The dialogue text ids of the lines, labels and boxes on screen, in rising order, or "-" when
// none shows: a test can look each up in the dialogue file. A menu element is the box behind the
// glyphs that show its text (the element itself draws nothing).
std::string shown_text_ids(GameFrame& frame) {
  std::vector<int> ids;
  for_each_instance(frame, type_id::MenuElement, [&](FrameObject& element) {
    const double id = value(element, alt::MenuElement::text_id);
    if (id > 0) ids.push_back(trunc_i32(id));
  });
  // Sorting has to come first, since unique drops only neighbouring duplicates: 7, 3, 7 becomes 3,
  // 7, 7 and then "3,7".
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::string out;
  for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
  return out.empty() ? "-" : out;
}

}  // namespace

std::string report_fields(GameFrame& frame) {
  std::string line = "frame " + std::to_string(frame.current_frame_index);
  if (frame.current_frame_index == kLevelFrameIndex && !frame.instances(type_id::Mother).empty()) {
    // Only Mother is checked above. The location, the view anchor and the PlayerArm read further
    // down must exist whenever a Mother does, because their pointers are dereferenced directly.
    const FrameObject& location = *first_of(frame, type_id::LocationObject);
    const FrameObject& box = *first_of(frame, type_id::Mother);
    const FrameObject& anchor = *first_of(frame, type_id::ViewAnchor);
    Hashtable* scene = frame.scene_variables();
    double enemy_health = 0;
    int enemies = 0;
    std::string npcs, facings;
    for_each_instance(frame, type_id::NPC, [&](FrameObject& npc) {
      ++enemies;
      // Filled in the same walk as npcs, so the n-th facing belongs to the n-th entry there.
      facings += (facings.empty() ? "" : ",") + number_to_string(value(npc, alt::NPC::direction));
      enemy_health += value(npc, alt::NPC::health);
      // One entry is type:health@x:y with the fraction of the position cut off: type 4 with health
      // 30 at 120.7, 88.2 gives "4:30@120:88".
      npcs += (npcs.empty() ? "" : ",") + number_to_string(value(npc, alt::NPC::type)) + ":" +
              number_to_string(value(npc, alt::NPC::health)) + "@" + std::to_string(static_cast<long>(npc.exact_x)) + ":" +
              std::to_string(static_cast<long>(npc.exact_y));
    });
    // "view" is the box's place relative to the anchor: a box at 300,560 with the anchor at
    // 100,400 reads "view 200,160".
    line += " room " + text(location, alt::LocationObject::area) + " " + text(location, alt::LocationObject::room) +
            " at " + number_to_string(box.exact_x) + "," + number_to_string(box.exact_y) +
            " view " + number_to_string(box.exact_x - anchor.exact_x) + "," + number_to_string(box.exact_y - anchor.exact_y) +
            " move1 " + number_to_string(value(box, alt::Mother::move1)) +
            " movestate " + number_to_string(value(box, alt::Mother::movestate)) +
            " water " + number_to_string(value(box, alt::Mother::water)) +
            " character " + number_to_string(value(box, alt::Mother::character)) +
            " cutscene " + number_to_string(value(box, alt::Mother::cutscene)) +
            " health " + number_to_string(value(anchor, alt::ViewAnchor::health)) +
            " tools " + story_text(frame, "tools") + " bullets " + story_text(frame, "bullets") + " bullet " +
            number_to_string(value(*first_of(frame, type_id::PlayerArm), alt::PlayerArm::bullet_type)) +
            " newpause " + number_to_string(scene != nullptr ? scene->get_number("newpause") : 0) +
            " enemies " + std::to_string(enemies) + " enemy_health " +
            number_to_string(enemy_health) + " boss_bar " + boss_bar_health(frame) +
            " npcs " + (npcs.empty() ? "-" : npcs) + " facings " + (facings.empty() ? "-" : facings);
  }
  // A missing variable table drops this whole section, while the Level section stays and reports
  // newpause as 0.
  if (frame.current_frame_index == kStartFrameIndex && frame.scene_variables() != nullptr) {
    // The title's menu: its family, page and cursor row, and how many letters of text show.
    Hashtable& scene = *frame.scene_variables();
    int letters = 0;
    // Hidden pieces still exist as instances, so visibility is counted, not the length of the
    // list.
    for_each_instance(frame, type_id::TextBoxPiece, [&](FrameObject& glyph) { letters += glyph.is_visible() ? 1 : 0; });
    line += " menu " + number_to_string(scene.get_number("menu")) + " page " + number_to_string(get(frame, TitleKey::menu2)) +
            " row " + number_to_string(get(frame, TitleKey::selection)) + " letters " + std::to_string(letters);
  }
  // Outside both conditions, so a frame with neither section still reports, for example "frame 3
  // texts -".
  return line + " texts " + shown_text_ids(frame);
}

void log_report(GameFrame& frame, long pass) {
  log_write_string("Input script: pass " + std::to_string(pass) + " " + report_fields(frame) + "\n");
}
