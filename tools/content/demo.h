#pragma once
// Demo content: a complete content folder the game starts from when the real content is absent
// (scripts/run makes one). Every piece of content the game reads has its placeholder here.

#include <string>

#include "tools/content/pack_writer.h"

// The pack's images: a placeholder per handle at the size the placeholder content file draws it
// at, the rest at the default size. Compressed on all cores.
void add_demo_images(PackWriter& pack);

// Writes `folder`/Assets.dat and the files under `folder`/data. False (with a message on standard
// error) when anything could not be written.
bool write_demo_content(const std::string& folder);
