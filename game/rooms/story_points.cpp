// Story points: a preset writes the story flags of one moment of the story.
//
// Least body: no preset is written. The full behaviour comes with the story point presets of the
// rooms subsystem, which replace this body in place.

#include "game/rooms/rooms.h"

void apply_story_point(GameFrame&) {}
