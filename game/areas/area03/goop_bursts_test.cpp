#include <gtest/gtest.h>

#include "game/areas/area03/area03_test_support.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/world_objects.h"

namespace goop_bursts_test {

using area03_test::Isle;
namespace E = alt::Effects;

// The splash of a burst keeps the burst's second height (y + the third number) and its fifth
// number; the short form clears the two it does not take, whatever an earlier call left there.
TEST(GoopBursts, TheShortFormClearsTheLastTwoNumbersAndTheLongFormPassesAllFive) {
  Isle t;
  set_param(t.f, 5, 9);
  t.call([&] { spawn_goop_burst_call3(t.f, 960, 128, 232); });
  EXPECT_EQ(param_count(t.f), 3);
  t.call([&] { spawn_goop_burst_call5(t.f, 1600, 128, 160, 1, 1); });
  EXPECT_EQ(param_count(t.f), 5);
  t.commit();
  std::vector<double> heights, fifths;
  for (FrameObject* e : t.all(type_id::Effects)) {
    if (t.value(*e, E::type) != effect_kind::hatching_spawner) continue;
    heights.push_back(t.value(*e, E::variable));
    fifths.push_back(t.value(*e, E::variable3));
  }
  EXPECT_EQ(heights, (std::vector<double>{360, 288}));
  EXPECT_EQ(fifths, (std::vector<double>{0, 1}));
}

}  // namespace
