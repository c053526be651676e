#pragma once
// Two small services that event code and game data use everywhere: the colour builder, and the
// look-up of an object type's id by the name that game data (property strings, level files)
// spells it with.

#include <cstdint>
#include <string_view>

#include "runtime/platform/renderer.h"

// Each component is clamped to 0..255 on its own.
Color make_color(int32_t red, int32_t green, int32_t blue, int32_t alpha);

// The id (0..268) of the object type with exactly this name, or -1 for every other string,
// including the empty name and the names of object groups. Callers must check for -1 before
// using the result as a list index.
int32_t get_object_type_id(std::string_view name);
