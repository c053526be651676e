/*
 * Builds a whole content folder in one call, stopping at the first step that fails. The
 * placeholder content is made once in memory; its image list drives the pictures that are drawn
 * and is what the picture checks look at. Those checks run before the pack or any data file is
 * written. A later failure leaves the files already written in place, so only a true result means
 * the folder is complete.
 */
#include "tools/content/demo.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/demo_checks.h"
#include "tools/content/demo_room_kit.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/placeholder_images.h"
#include "tools/content/placeholder_looks.h"
#include "tools/content/scene_file_writer.h"
#include "tools/content/shader_writer.h"
#include "tools/content/sound_data.h"

void add_demo_images(PackWriter& pack, const std::vector<PlaceholderImage>& images) {
  // Handles the content file names get the picture of what they show; the rest stay numbered tiles.
  std::vector<const PlaceholderImage*> shown(kPackImageCount, nullptr);
  // The table points into `images`, which must stay unchanged until the workers are joined. If a
  // handle came twice, the later entry would win.
  for (const PlaceholderImage& p : images) {
    if (p.handle < kPackImageCount) shown[p.handle] = &p;
  }
  std::vector<std::vector<uint8_t>> entries(kPackImageCount);
  // Each worker takes the next handle from this counter, so no handle is drawn twice and each slot
  // of `entries` has one writer; that is why no lock is needed.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int h = next++; h < kPackImageCount; h = next++) {
      PackImage image;
      if (const PlaceholderImage* p = shown[static_cast<size_t>(h)]) {
        image = placeholder_picture(*p);
      } else if (h == object_type_row(type_id::MenuPanel).nine_slice->image) {
        image = menu_panel_picture();
      } else {
        image = placeholder_image(h);
        for (const PackPoint& point : placeholder_action_points(image.width, image.height, image.hotspot_x, image.hotspot_y)) {
          image.points.push_back(point);
        }
      }
      entries[static_cast<size_t>(h)] = encode_image_entry(image);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1
  // thread, and 32 into 16.
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  // The pack is touched only here, after the joins, by one thread and in handle order, so thread
  // timing cannot change the order of the calls.
  for (int h = 0; h < kPackImageCount; ++h) pack.set_image_entry(h, std::move(entries[static_cast<size_t>(h)]));
}

bool write_demo_content(const std::string& folder) {
  std::error_code ec;
  // Also makes `folder` itself when absent; folders that already exist are no error.
  std::filesystem::create_directories(std::filesystem::path(folder) / "data", ec);
  if (ec) {
    std::fprintf(stderr, "Could not create %s/data: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  const PlaceholderContent content = placeholder_content_file();
  const std::vector<PlaceholderImage>& images = content.images;
  std::vector<std::string> findings = check_shot_pictures(images);
  for (std::string& finding : check_met_pictures(demo_levels(), content)) findings.push_back(std::move(finding));
  // Findings of both checks are gathered first, so one run prints them all before giving up.
  for (const std::string& finding : findings) std::fprintf(stderr, "Demo pictures: %s\n", finding.c_str());
  if (!findings.empty()) return false;
  PackWriter pack;
  add_demo_images(pack, images);
  add_demo_sounds(pack, demo_rooms::demo_area_songs());
  for (int i = 0; i < kPackShaderCount; ++i) pack.set_shader_entry(i, demo_shader_entry(i));
  if (!pack.write(folder + "/Assets.dat")) return false;
  // Further data files (tables, levels, dialogue) are added here as their writers arrive.
  if (!write_demo_scenes(folder)) return false;
  if (!write_demo_levels(folder)) return false;
  if (!write_demo_music_folder(folder)) return false;
  // The texts the demo's content names each have a line before any is written (the texts the
  // game's code names are checked against its sources by the tools tests).
  const std::vector<std::string> untold = check_demo_texts(demo_dialogue(), demo_named_texts());
  for (const std::string& finding : untold) std::fprintf(stderr, "Demo dialogue: %s\n", finding.c_str());
  if (!untold.empty()) return false;
  if (!write_demo_dialogue(folder)) return false;
  return write_placeholder_content(folder);
}
