// The homecoming on the game binary, from start point 71 (house 23+, the cave ride) at the default
// difficulty, as a player watches it: the ride's six gadgets travel across the view, which holds
// the band where they run; the reforestation (24+) follows; its "goroom" leads to the village
// ("blocky" 3+1, the room the story holds for 3+ since the station's meeting), whose closing scene
// leads to the street (2+1), whose scene leads home (house 1+1), whose scene leads to the credits
// (25+). Every room of the way loads once, in that order, and none is missing; once the village's
// closing has played, the protagonist is drawn standing on the floor again (the ride draws him
// lower than he stands).

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/pictures.h"
#include "game/routes/support/slot_runs.h"

namespace homecoming_test {

using namespace demo_route;

class DemoRouteHomecoming : public SlotRoute {};

// The placeholder look of a gadget is a yellow mark (paler where the ride's flashes pass over it);
// the protagonist has a skin-coloured face and a blue shirt.
bool gadget_yellow(int r, int g, int b) { return r > 200 && g > 150 && b < 140 && r - b > 90; }
bool face(int r, int g, int b) { return r > 200 && g > 170 && g < 230 && b > 130 && b < 190; }
bool shirt(int r, int g, int b) { return r < 70 && g > 90 && g < 130 && b > 200; }

TEST_F(DemoRouteHomecoming, TheRidesGadgetsShowAndTheWayHomeLeadsThroughTheVillageToTheCredits) {
  // The passes from the point's arrival: the ride runs for about four and a half seconds, the
  // reforestation follows it, the closing rooms take a second or so each.
  constexpr long kRideStops[] = {40, 80, 120, 160, 200, 240};
  constexpr long kForestAt = 600, kClosingFrom = 820, kClosingTo = 1020, kCreditsAt = 1200;
  RouteScript r;
  start_at_point(r, 71);
  const long arrival = r.now();
  r.stop("arrival");
  for (size_t i = 0; i < std::size(kRideStops); ++i) r.until(arrival + kRideStops[i]).stop("ride" + std::to_string(i));
  r.until(arrival + kForestAt).stop("forest");
  // The closing rooms come and go within a second each, fading in and out: a report and a picture
  // every ten passes (not stops, some of which are black).
  std::vector<long> closing;
  for (long pass = arrival + kClosingFrom; pass < arrival + kClosingTo; pass += 10) {
    closing.push_back(pass);
    r.lines(std::to_string(pass) + " report\n" + std::to_string(pass) + " capture closing" + std::to_string(pass) + ".png\n");
  }
  r.until(arrival + kCreditsAt).stop("credits");
  const std::string out = play(r, "homecoming-");
  const std::map<long, Report> at = reports(out);

  ASSERT_EQ(at_stop(at, r, "arrival").room(), "house 23+") << out;
  // The view holds the band one view height down, where the gadgets travel, and they show in it.
  int pictures_with_gadgets = 0;
  for (size_t i = 0; i < std::size(kRideStops); ++i) {
    const std::string name = "ride" + std::to_string(i);
    const Report ride = at_stop(at, r, name);
    EXPECT_EQ(ride.room(), "house 23+") << ride.line();
    EXPECT_NEAR(ride.y() - ride.view_y(), 720, 16)
        << "the view's top: " << ride.line();
    const Picture picture(folder() / (name + ".png"));
    ASSERT_TRUE(picture.full_size()) << name;
    pictures_with_gadgets += picture.share({0, 0, kPictureWidth, kPictureHeight}, gadget_yellow) > 0.0002 ? 1 : 0;
  }
  EXPECT_GE(pictures_with_gadgets, 3) << "the travelling gadgets in view";
  EXPECT_EQ(at_stop(at, r, "forest").room(), "house 24+") << at_stop(at, r, "forest").line();

  // In a closing room after the village's scene, he is drawn standing on the floor (y 560 in the
  // view): his face and shirt above it, nothing of his shirt below.
  int standing = 0;
  for (long pass : closing) {
    const Report now = at.count(pass) != 0 ? at.at(pass) : Report();
    if (now.room() != "blocky 2+1" && now.room() != "house 1+1") continue;
    const Picture picture(folder() / ("closing" + std::to_string(pass) + ".png"));
    ASSERT_TRUE(picture.full_size()) << pass;
    const int x = static_cast<int>(now.view_x());
    EXPECT_LT(picture.share({x - 40, 565, x + 40, 720}, shirt), 0.01) << "not sunk into the ground: " << now.line();
    standing += picture.share({x - 40, 440, x + 40, 560}, face) > 0.01 && picture.share({x - 40, 440, x + 40, 560}, shirt) > 0.05;
  }
  EXPECT_GE(standing, 1) << "drawn standing in the closing rooms\n" << out;
  EXPECT_EQ(at_stop(at, r, "credits").room(), "house 25+") << at_stop(at, r, "credits").line();

  EXPECT_EQ(out.find("Room not loaded"), std::string::npos) << out;
  const std::vector<std::string> loads = room_loads(out);
  const std::vector<std::string> way = {"house 23+", "house 24+", "blocky 3+1", "blocky 2+1", "house 1+1", "house 25+"};
  auto from = std::find(loads.begin(), loads.end(), way.front());
  ASSERT_NE(from, loads.end()) << out;
  EXPECT_EQ(std::vector<std::string>(from, loads.end()), way) << "each room of the way once, in order";
}

}  // namespace homecoming_test
