// The placeholder scene files: one line per scene file the game names, with the cue keys its room
// or scene code waits for, in the order the real script writes them (the format of a cue is in
// scene_file_writer.h). Add a scene here when code that loads it arrives:
//
//   {"tower_yeskatulvo2", {"yeskatulvo_walk", "story:blacktower2=6"}},

#include "tools/content/scene_file_writer.h"

const std::vector<PlaceholderScene>& placeholder_scenes() {
  static const std::vector<PlaceholderScene> scenes = {
      {"warp", {"spin=720", "endut"}},
      // The sniper duel's room: the meeting fences the camera and switches the duel on; the scene
      // after the duel switches it off, opens the roadblock and empties the party.
      {"meet_alien", {"close2", "close3"}},
      {"beat_alien", {"close5", "close6", "close"}},
      // The forest (the hunter's own scene, "ashboss", is hunter_scene()): the scene after the hunt opens the doorway. Lorcanzo's find puts up the secret and opens it;
      // the tower's approach moves the platforms and, at the gate, sends the protagonist in.
      {"ashboss2", {"doorway"}},
      {"lorcanzo", {"secrets", "secrets2", "story:-theveldrane=5"}},
      {"see_tower", {"bees", "bees2"}},
      {"into_tower", {"sakbak"}},
      // The cave boss's opening: the fight's intro starts.
      {"mountain_klonderb", {"e_active=1"}},
      // The blocker's introduction in the fortress: the arena door shows.
      {"veldrane_shieldboss", {"showdoor"}},
  };
  return scenes;
}
