#pragma once
// Trigger zones: invisible rectangles the room placement puts down that fire once when the
// protagonist's origin walks in. A text trigger (kind 42) hands its parameters to a new
// `MenuElement` for the text display and records in the story flags that it fired; a flag
// trigger (kind 43) writes its number under its own story-flag key. Both are destroyed when they
// fire. Their handlers are declared with the other kinds' in kind_handlers.h.

#include <string>

// The story-flag key that records a fired text trigger: "text_trigger+" x "+" y "+" area "+"
// room, x and y as the game writes numbers (the room key ends with its own "+"), for example
// "text_trigger+1344+2048+tower+22+". The room placement builds the same key to leave a fired
// trigger out, so both use this.
std::string text_trigger_fired_key(double x, double y, const std::string& area, const std::string& room);
