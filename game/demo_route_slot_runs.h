#pragma once
// A route run from a saved slot: the slot written into the run folder's data/, continued from the
// title with the same random draws in every run, then the route's own keys. The stops' pictures
// are kept in the build folder (demo-route/), and a missing one or one of a single flat colour
// fails the test.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/demo_route_support.h"
#include "tools/content/text_forms.h"

namespace demo_route {

// Whether a PNG holds more than one colour.
inline bool has_several_colours(const std::filesystem::path& png) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (pixels == nullptr) return false;
  bool several = false;
  const auto* p = reinterpret_cast<const uint32_t*>(pixels);
  for (long i = 1; i < static_cast<long>(w) * h && !several; ++i) several = p[i] != p[0];
  stbi_image_free(pixels);
  return several;
}

// The report of a route's stop; an empty one when the log has none.
inline Report at_stop(const std::map<long, Report>& reports, const RouteScript& route, const std::string& name) {
  const auto found = reports.find(route.pass_of(name));
  return found == reports.end() ? Report() : found->second;
}

// A game saved in the cave boss's room "mountain" "19+" as a player comes to it: the walk past x 300
// of "5+" has put the battery of room 21 in place (the story flag the boss needs), and the arm gun,
// which the route hands over long before the mountain, is chosen with its standard shot.
inline std::string cave_boss_slot() {
  return "folder=\"mountain\nfile=\"19+\nposition=\"1000,560\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\ngun_used=1\n"
         "9+battery+mountain+21+=1\nlastsaveslot=1\n";
}

class SlotRoute : public game_binary::GameBinary {
 protected:
  // Plays `route` on a game continued from `slot`; the log comes back, the stops' pictures stay.
  std::string play(const std::string& slot, const RouteScript& route) {
    EXPECT_TRUE(hashtable_from_key_text(slot).write((folder() / "data" / "save1").string()));
    return play_script(continue_slot1_title_keys() + std::to_string(kContinuedPlayFrom) + " seed 7\n" + route.text(), route);
  }

  // Plays the input script `script`, which ends with `route`; the log comes back, the stops' pictures stay.
  std::string play_script(const std::string& script, const RouteScript& route) {
    namespace fs = std::filesystem;
    std::ofstream(folder() / "route.txt") << script;
    std::string out;
    const std::string quit = std::to_string(route.now() + 10);
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" + quit, out,
                       kRouteTimeLimit),
              0);
    const fs::path pictures = test_paths::build_folder() / "demo-route";
    fs::create_directories(pictures);
    for (const auto& [name, pass] : route.stops()) {
      const fs::path png = folder() / (name + ".png");
      EXPECT_TRUE(fs::exists(png) && has_several_colours(png)) << name << " is missing or one flat colour";
      if (fs::exists(png)) fs::copy_file(png, pictures / (name + ".png"), fs::copy_options::overwrite_existing);
    }
    return out;
  }
};

}  // namespace demo_route
