#pragma once
// Placeholder pictures for demo content: each shows its own handle number in a tinted frame, so
// whoever runs the game without the real content can tell which image is on screen.

#include <cstdint>

#include "tools/content/pack_writer.h"

inline constexpr int kDefaultPlaceholderSize = 48;

// An opaque image of the given size (each side at least 1, at most 1024) with the handle's
// number drawn as large as fits, hotspot in the middle.
PackImage placeholder_image(int handle, int width = kDefaultPlaceholderSize, int height = kDefaultPlaceholderSize);
