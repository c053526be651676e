// The player's expertise: 0 for a player who wants the game's help bubbles, above 0 for one who
// has said they know the game.
//
// Least body: read from the story flags' saved "expertise" (absent: 0). The full behaviour comes
// with the save record of the rooms subsystem, which gives the expertise a global value of its own
// and replaces this body in place.

#include "game/frames/game_frame.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"

double player_expertise(GameFrame& f) {
  Hashtable* story = f.story_flags();
  return story != nullptr ? story->get_number_cached(HT_SLOT(), "expertise") : 0;
}
