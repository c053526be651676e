// The city creature's fight won on the game binary at the default difficulty, where each of the
// creature's knocks costs 8.5 health (its 10 at the default's 85 %): four seeds planted in its
// rider, the defeat, the end scene and the way on to the street, with the protagonist alive all
// the way. The run continues the slot saved in room 15 by the door with the usurper bullet chosen,
// not marked relaxed. The protagonist dodges as a player would: it keeps its distance on its side
// of the creature, walks out from under its hops and away from its tail and its walks, jumps what
// comes at it low, and when the creature vomits it stands between the open head and the body
// (the blasts fly forward from the head and never reach it there) to strike the head, then goes
// under the hanging rider and aims the usurper's beam up at it. The charge sweeps most of the
// arena and its box stands a few pixels higher than a jump, so a charge costs a knock wherever one
// stands: the run takes ten knocks in all and ends with 15 health. The fight draws random numbers,
// so the run starts the generator from a fixed seed, and the keys were found on it by playing the
// fight through.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/city_reports.h"
#include "game/routes/support/route_script.h"

namespace city_creature_won_test {

using namespace demo_route;
using namespace city_creature;

// The keys, in the order they are played: a key pressed at a pass, or let go (its code negated).
struct KeyAt {
  long pass;
  int key;
};
constexpr KeyAt kKeys[] = {
    {768, kRight}, {818, -kRight}, {818, kRight}, {838, -kRight}, {923, kRight}, {931, kJump}, {949, -kJump},
    {953, -kRight}, {1333, kRight}, {1353, -kRight}, {1373, kRight}, {1393, -kRight}, {1493, kRight},
    {1513, -kRight}, {1825, kJump}, {1825, kLeft}, {1855, -kJump}, {1855, -kLeft}, {1856, kLeft},
    {1876, -kLeft}, {1892, kJump}, {1892, kLeft}, {1922, -kJump}, {1922, -kLeft}, {1923, kLeft},
    {1943, -kLeft}, {1946, kJump}, {1976, -kJump}, {1977, kRight}, {1979, -kRight}, {2097, kLeft},
    {2098, -kLeft}, {2100, kWrench}, {2103, -kWrench}, {2114, kWrench}, {2117, -kWrench}, {2128, kWrench},
    {2131, -kWrench}, {2137, kRight}, {2138, -kRight}, {2177, kRight}, {2178, -kRight}, {2217, kRight},
    {2218, -kRight}, {2257, kLeft}, {2258, -kLeft}, {2260, kWrench}, {2263, -kWrench}, {2274, kWrench},
    {2277, -kWrench}, {2288, kWrench}, {2291, -kWrench}, {2297, kRight}, {2311, -kRight}, {2337, kRight},
    {2351, -kRight}, {2377, kLeft}, {2379, -kLeft}, {2417, kUp}, {2418, kShoot}, {2468, -kShoot}, {2482, -kUp},
    {2705, kJump}, {2705, kLeft}, {2735, -kJump}, {2735, -kLeft}, {2736, kLeft}, {2755, -kLeft},
    {2776, kRight}, {2788, -kRight}, {2816, kRight}, {2845, -kRight}, {2856, kRight}, {2880, -kRight},
    {2896, kLeft}, {2901, -kLeft}, {2936, kLeft}, {2952, -kLeft}, {3422, kLeft}, {3462, -kLeft},
    {3463, kRight}, {3502, -kRight}, {3503, kRight}, {3517, -kRight}, {3543, kLeft}, {3549, -kLeft},
    {3725, kLeft}, {3765, -kLeft}, {3806, kRight}, {3813, -kRight}, {3886, kRight}, {3898, -kRight},
    {3926, kRight}, {3963, -kRight}, {3966, kRight}, {3972, -kRight}, {4046, kRight}, {4052, -kRight},
    {4062, kLeft}, {4087, kJump}, {4102, -kLeft}, {4117, -kJump}, {4118, kLeft}, {4135, -kLeft}, {4158, kLeft},
    {4168, -kLeft}, {4198, kLeft}, {4208, -kLeft}, {4208, kRight}, {4248, -kRight}, {4289, kRight},
    {4328, -kRight}, {4329, kLeft}, {4336, -kLeft}, {4369, kRight}, {4375, -kRight}, {4409, kRight},
    {4447, -kRight}, {4449, kLeft}, {4456, -kLeft}, {4489, kRight}, {4508, -kRight}, {4529, kRight},
    {4539, -kRight}, {4569, kLeft}, {4575, -kLeft}, {4611, kRight}, {4711, -kRight}, {4712, kLeft},
    {4727, -kLeft}, {4752, kLeft}, {4766, -kLeft}, {4796, kLeft}, {4836, -kLeft}, {4837, kLeft},
    {4876, -kLeft}, {4877, kRight}, {4891, -kRight}, {4917, kRight}, {4924, -kRight}, {4961, kLeft},
    {5001, -kLeft}, {5002, kLeft}, {5013, -kLeft}, {5028, kLeft}, {5068, -kLeft}, {5069, kLeft},
    {5076, -kLeft}, {5091, kLeft}, {5131, -kLeft}, {5132, kRight}, {5171, -kRight}, {5172, kRight},
    {5175, -kRight}, {5212, kRight}, {5236, -kRight}, {5252, kRight}, {5255, -kRight}, {5304, kJump},
    {5334, -kJump}, {5335, kRight}, {5336, -kRight}, {5375, kRight}, {5376, -kRight}, {5415, kLeft},
    {5416, -kLeft}, {5418, kWrench}, {5421, -kWrench}, {5432, kWrench}, {5435, -kWrench}, {5446, kWrench},
    {5449, -kWrench}, {5455, kRight}, {5456, -kRight}, {5495, kRight}, {5496, -kRight}, {5535, kRight},
    {5536, -kRight}, {5575, kLeft}, {5576, -kLeft}, {5578, kWrench}, {5581, -kWrench}, {5592, kWrench},
    {5595, -kWrench}, {5606, kWrench}, {5609, -kWrench}, {5615, kRight}, {5628, -kRight}, {5655, kRight},
    {5668, -kRight}, {5695, kLeft}, {5696, -kLeft}, {5735, kUp}, {5736, kShoot}, {5786, -kShoot}, {5800, -kUp},
    {6011, kLeft}, {6051, -kLeft}, {6052, kLeft}, {6057, -kLeft}, {6092, kRight}, {6099, -kRight},
    {6132, kRight}, {6159, -kRight}, {6172, kRight}, {6197, -kRight}, {6212, kLeft}, {6218, -kLeft},
    {6240, kLeft}, {6280, -kLeft}, {6281, kLeft}, {6291, -kLeft}, {6321, kRight}, {6329, -kRight},
    {6361, kRight}, {6367, -kRight}, {6401, kRight}, {6440, -kRight}, {6441, kRight}, {6473, -kRight},
    {6481, kRight}, {6497, -kRight}, {6497, kLeft}, {6537, -kLeft}, {6538, kRight}, {6577, -kRight},
    {6578, kRight}, {6593, -kRight}, {6618, kLeft}, {6624, -kLeft}, {6888, kLeft}, {6928, -kLeft},
    {6929, kLeft}, {6954, kJump}, {6969, -kLeft}, {6984, -kJump}, {6985, kRight}, {7024, -kRight},
    {7025, kRight}, {7064, -kRight}, {7065, kRight}, {7092, -kRight}, {7105, kLeft}, {7115, -kLeft},
    {7227, kLeft}, {7267, -kLeft}, {7268, kLeft}, {7281, -kLeft}, {7308, kLeft}, {7341, -kLeft}, {7468, kLeft},
    {7473, -kLeft}, {7508, kLeft}, {7515, -kLeft}, {7548, kRight}, {7574, -kRight}, {7588, kRight},
    {7619, -kRight}, {7644, kLeft}, {7744, -kLeft}, {7745, kRight}, {7761, -kRight}, {7785, kRight},
    {7824, -kRight}, {7825, kLeft}, {7853, -kLeft}, {7913, kRight}, {7953, -kRight}, {7954, kLeft},
    {7956, -kLeft}, {7956, kJump}, {7956, kRight}, {7986, -kJump}, {7986, -kRight}, {7987, kRight},
    {8012, -kRight}, {8027, kLeft}, {8035, -kLeft}, {8073, kJump}, {8073, kRight}, {8103, -kJump},
    {8103, -kRight}, {8104, kRight}, {8137, -kRight}, {8144, kRight}, {8158, -kRight}, {8184, kLeft},
    {8218, -kLeft}, {8218, kJump}, {8218, kRight}, {8248, -kJump}, {8248, -kRight}, {8249, kLeft},
    {8281, -kLeft}, {8289, kLeft}, {8291, -kLeft}, {8329, kLeft}, {8330, -kLeft}, {8369, kLeft},
    {8370, -kLeft}, {8409, kRight}, {8410, -kRight}, {8412, kWrench}, {8415, -kWrench}, {8426, kWrench},
    {8429, -kWrench}, {8440, kWrench}, {8443, -kWrench}, {8449, kLeft}, {8450, -kLeft}, {8489, kLeft},
    {8490, -kLeft}, {8529, kRight}, {8530, -kRight}, {8532, kWrench}, {8535, -kWrench}, {8546, kWrench},
    {8549, -kWrench}, {8560, kWrench}, {8563, -kWrench}, {8569, kLeft}, {8587, -kLeft}, {8609, kLeft},
    {8627, -kLeft}, {8649, kRight}, {8654, -kRight}, {8689, kUp}, {8690, kShoot}, {8740, -kShoot},
    {8754, -kUp}, {8945, kRight}, {8985, -kRight}, {9026, kRight}, {9041, -kRight}, {9132, kJump},
    {9132, kRight}, {9162, -kJump}, {9162, -kRight}, {9163, kRight}, {9196, -kRight}, {9661, kRight},
    {9701, -kRight}, {9702, kLeft}, {9717, -kLeft}, {9742, kRight}, {9749, -kRight}, {9822, kLeft},
    {9835, -kLeft}, {9862, kLeft}, {9896, -kLeft}, {9902, kRight}, {9908, -kRight}, {9920, kRight},
    {9960, -kRight}, {10001, kRight}, {10007, -kRight}, {10039, kJump}, {10039, kRight}, {10069, -kJump},
    {10069, -kRight}, {10070, kLeft}, {10088, -kLeft}, {10110, kLeft}, {10149, -kLeft}, {10150, kLeft},
    {10184, -kLeft}, {10190, kLeft}, {10208, -kLeft}, {10230, kRight}, {10236, -kRight}, {10246, kRight},
    {10346, -kRight}, {10347, kLeft}, {10357, -kLeft}, {10357, kJump}, {10357, kRight}, {10387, -kJump},
    {10387, -kRight}, {10388, kLeft}, {10405, -kLeft}, {10428, kLeft}, {10453, -kLeft}, {10468, kRight},
    {10507, -kRight}, {10566, kRight}, {10606, -kRight}, {10607, kLeft}, {10621, -kLeft}, {10621, kJump},
    {10621, kRight}, {10651, -kJump}, {10651, -kRight}, {10652, kLeft}, {10662, -kLeft}, {10662, kJump},
    {10692, -kJump}, {10773, kLeft}, {10791, -kLeft}, {10973, kLeft}, {10979, -kLeft}, {11013, kLeft},
    {11051, -kLeft}, {11053, kLeft}, {11083, -kLeft}, {11093, kLeft}, {11117, -kLeft}, {11133, kRight},
    {11139, -kRight}, {11151, kRight}, {11251, -kRight}, {11252, kLeft}, {11262, -kLeft}, {11262, kJump},
    {11262, kRight}, {11292, -kJump}, {11292, -kRight}, {11293, kLeft}, {11311, -kLeft}, {11333, kLeft},
    {11361, -kLeft}, {11373, kRight}, {11412, -kRight}, {11453, kRight}, {11493, -kRight}, {11494, kLeft},
    {11512, -kLeft}, {11534, kLeft}, {11552, -kLeft}, {11694, kLeft}, {11705, -kLeft}, {11734, kLeft},
    {11770, -kLeft}, {11774, kLeft}, {11803, -kLeft}, {11814, kLeft}, {11853, -kLeft}, {11854, kLeft},
    {11874, -kLeft}, {11874, kJump}, {11874, kRight}, {11904, -kJump}, {11904, -kRight}, {11905, kLeft},
    {11937, -kLeft}, {11969, kJump}, {11999, -kJump}, {12000, kLeft}, {12002, -kLeft}, {12040, kLeft},
    {12041, -kLeft}, {12080, kLeft}, {12081, -kLeft}, {12120, kLeft}, {12121, -kLeft}, {12160, kRight},
    {12161, -kRight}, {12163, kWrench}, {12166, -kWrench}, {12177, kWrench}, {12180, -kWrench},
    {12191, kWrench}, {12194, -kWrench}, {12200, kRight}, {12201, -kRight}, {12203, kWrench},
    {12206, -kWrench}, {12217, kWrench}, {12220, -kWrench}, {12231, kWrench}, {12234, -kWrench},
    {12240, kRight}, {12241, -kRight}, {12243, kWrench}, {12246, -kWrench}, {12257, kWrench},
    {12260, -kWrench}, {12271, kWrench}, {12274, -kWrench}, {12280, kLeft}, {12298, -kLeft}, {12320, kLeft},
    {12328, -kLeft}, {12360, kRight}, {12362, -kRight}, {12400, kRight}, {12402, -kRight}, {12440, kUp},
    {12441, kShoot}, {12491, -kShoot}, {12505, -kUp},
};

// A knock at the default difficulty: 85 % of the creature's 10.
constexpr double kKnock = 8.5;

class DemoRouteCity2 : public CreatureRun {};

// Four vomits, four open heads brought down, four riders caught and punched, the defeat and its
// end scene, at the default difficulty: the knocks taken cost 8.5 each and leave the protagonist
// alive, in room 15 until the end scene leads on to the street.
//
// The route table's row, at length. At the default difficulty each knock costs 8.5 of the
// protagonist's 100 health, and nothing in the fight gives any back to a scripted run, so it
// dodges: some 480 px from the creature on its side of it and off the walls, out from under its
// hops, away from its tail and its walks, and a jump (X) over what comes at it low. When the
// creature vomits it stands between the open head and the body, about 184 px short of the
// creature's middle. A run won it so in about three and a half minutes.
TEST_F(DemoRouteCity2, TheCreatureFallsAtTheDefaultDifficulty) {
  RouteScript r;
  r.until(420).stop("fight");
  std::ostringstream keys;
  for (const KeyAt& k : kKeys) keys << k.pass << (k.key > 0 ? " down " : " up ") << std::abs(k.key) << "\n";
  r.lines(keys.str());
  r.until(12800).stop("beaten");
  r.until(13250).stop("end_scene");
  r.until(13500).stop("street");
  const std::string log = play(r, fight_trace(420, r.now()), "city2_");
  const std::map<long, Report> seen = reports(log);

  const Report fight = at_stop(seen, r, "fight");
  ASSERT_EQ(fight.room(), "city 15+") << log;
  EXPECT_EQ(fight.field("health"), "100");
  EXPECT_EQ(dumped_value(log, 0, "story flags", "relaxed"), "0") << "the default difficulty, not the relaxed mode";

  // Every knock costs 8.5, none ends the protagonist, and room 15 never loads again (as it would
  // after a death) until the street.
  double before = 100, lowest = 100;
  int knocks = 0;
  for (const auto& [pass, report] : seen) {
    if (pass < r.pass_of("fight") || pass > r.pass_of("beaten")) continue;
    const double health = std::atof(report.field("health").c_str());
    if (health < before) {
      ++knocks;
      EXPECT_NEAR(before - health, kKnock, 1e-6) << report.line();
    }
    lowest = std::min(lowest, health);
    before = health;
  }
  EXPECT_GT(knocks, 0) << "the creature's knocks cost health here";
  EXPECT_GT(lowest, 0);
  const std::vector<std::string> rooms = room_loads(log);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "city 15+"), 1) << testing::PrintToString(rooms);

  expect_creature_beaten(log, seen, r);
}

}  // namespace
