#pragma once
// Demo content: a complete content folder the game starts from when the real content is absent
// (scripts/run makes one). Every piece of content the game reads has its placeholder here.

#include <string>
#include <vector>

#include "tools/content/content_file_writer.h"
#include "tools/content/pack_writer.h"

// The pack's images: a placeholder per handle of `images` (the placeholder content file's) at the
// size it draws it at, the rest at the default size. Compressed on all cores.
void add_demo_images(PackWriter& pack, const std::vector<PlaceholderImage>& images);

// Writes `folder`/Assets.dat and the files under `folder`/data. False (with a message on standard
// error) when anything could not be written.
bool write_demo_content(const std::string& folder);
