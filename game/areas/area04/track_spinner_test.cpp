/*
 * Places a spinner and its waypoints on a small stage, runs the game pass by pass and checks the
 * position, speed and targets of the spinner's body. The fixture's constructor builds the track,
 * then runs one pass, so the tests start with the body already made. The expected numbers come
 * from the comma-separated data string together with the 100-pixel spacing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area04/area04_test_support.h"

namespace track_spinner_test {

using area04_test::Forest;
namespace N = alt::NPC;
namespace S = alt::ForestEnemyBodyC;
namespace W = alt::Gadget::Waypoint;

// A spinner on track 5, whose waypoints lie 100 pixels apart along a line, the last `reverse`
// marked for turning back.
struct Spinner : Forest {
  Spinner(const std::string& data, int waypoints, int marked = -1) {
    // The default mark of -1 equals no index, so no waypoint is marked.
    for (int i = 0; i < waypoints; ++i) {
      Sprite* w = gadget(gadget_kind::waypoint, 100 + 100 * i, 300);
      value(*w, W::path_id) = 5;
      value(*w, W::index) = i;
      value(*w, W::reverse) = i == marked ? 1 : 0;
    }
    // A waypoint of path 6 must not be counted among those of path 5.
    Sprite* other_track = gadget(gadget_kind::waypoint, 900, 900);
    value(*other_track, W::path_id) = 6;
    n = npc(npc_kind::track_spinner, 120, 320);
    text(*n, N::data) = data;
    pass();
    b = body(type_id::ForestEnemyBodyC);
  }
  // The targets it heads for, each time it takes a new one.
  std::vector<int> targets(int passes) {
    std::vector<int> seen;
    for (int i = 0; i < passes; ++i) {
      pass();
      const int t = static_cast<int>(value(*b, S::target_index));
      // Repeats in a row are dropped, so a target held for ten passes gives one entry.
      if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    return seen;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(TrackSpinner, SnapsOntoTheFirstWaypointAndRunsTheTrackInOrder) {
  Spinner s("0,5,600,90,0,60000", 3);
  s.pass();
  EXPECT_EQ(s.value(*s.b, S::waypoint_count), 3) << "only its own track's";
  // At 600 pixels a second and 60 passes a second, one step is 10 pixels, so x is 110.
  EXPECT_NEAR(s.value(*s.n, N::x), 100 + 600 / 60.0, 1e-6) << "snapped onto waypoint 0, then one step on";
  EXPECT_EQ(s.value(*s.b, S::top_speed), 600);
  // Index 3 has no waypoint: it is passed over on the next pass, and the track wraps to 0.
  const std::vector<int> expected = {1, 2, 3, 0, 1};
  std::vector<int> seen = s.targets(120);
  // Extra targets are cut off, while a list that is too short still fails the comparison.
  seen.resize(std::min<size_t>(seen.size(), expected.size()));
  EXPECT_EQ(seen, expected);
}

TEST(TrackSpinner, TurnsBackAtAMarkedWaypointOnlyWithItsSwitchOn) {
  {
    Spinner s("0,5,600,90,1,60000", 4, 2);
    // It turns at 2, runs down to 0, wraps to the empty index 4, comes down to 2 and turns again.
    const std::vector<int> expected = {1, 2, 1, 0, 4, 3, 2, 3};
    std::vector<int> seen = s.targets(240);
    seen.resize(std::min<size_t>(seen.size(), expected.size()));
    EXPECT_EQ(seen, expected);
  }
  {
    Spinner s("0,5,600,90,0,60000", 4, 2);
    const std::vector<int> expected = {1, 2, 3, 4, 0};
    std::vector<int> seen = s.targets(240);
    seen.resize(std::min<size_t>(seen.size(), expected.size()));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s.value(*s.b, S::target_spin_rate), 90) << "it spins on the same way";
  }
}

TEST(TrackSpinner, MissingTokensLeaveItOnItsFirstWaypoint) {
  Spinner s("0,5,600", 3);
  s.pass(60);
  EXPECT_EQ(s.value(*s.n, N::x), 100);
  EXPECT_EQ(s.value(*s.b, S::speed), 0);
}

TEST(TrackSpinner, HurtsByTouchUnlessStompableAndNeverRumblesAboveMinus15Decibels) {
  Spinner s("0,5,0,900,0,0", 1);
  s.n->set_collision_type(collision_type::box);
  s.value(*s.n, N::hurtful) = 1;
  // The one waypoint is at (100, 300), so the protagonist stands 20 pixels below where the spinner
  // snaps.
  s.mother->set_position(100, 320);
  s.pass();
  EXPECT_EQ(s.contact_boxes(), 1);
  EXPECT_LE(s.value(*s.b, S::rumble_volume), -15);
  s.value(*s.n, N::stompable) = 2;
  s.pass();
  EXPECT_EQ(s.contact_boxes(), 1);
}

}  // namespace
