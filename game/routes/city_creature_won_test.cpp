// The city creature's fight won on the game binary at the default difficulty, where each of the
// creature's knocks costs 8.5 health (its 10 at the default's 85 %), from start point 47 (the
// city's room "15+", by its door at x 3200) with the Normal row picked on the difficulty page: a
// walk right to the usurper's zone (x 3330), whose Down hands it over and chooses it, then on right
// past x 3648, where the meeting's scene starts the fight; four seeds planted in its rider, the
// defeat, the end scene and the way on to the street, with the protagonist alive all the way. The
// protagonist dodges as a player would: it walks and jumps out of the way of the creature's hops,
// tail, walks and blasts, and when the head opens to vomit it walks in under it on the body's side
// and strikes it, then goes under the hanging rider and aims the usurper's beam up at it. The fight
// draws random numbers: the run's generator starts from the route's fixed seed and is started again
// from the seeds listed below at passes of the fight (the creature picks its attacks and moves from
// them); the keys and the seeds were found together, a stretch of the fight at a time, by playing
// seeded runs of the game binary.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/city_reports.h"
#include "game/routes/support/route_script.h"

namespace city_creature_won_test {

using namespace demo_route;
using namespace city_creature;

class DemoRouteCityCreatureWon : public CreatureRun {};

// The pass the fight's keys count from: the scene has handed back by then.
constexpr long kFightFrom = 1030;

// The keys, in the order they are played, from kFightFrom: a key pressed at a pass, or let go (its
// code negated).
struct KeyAt {
  long at;
  int key;
};
// The generator started again from a seed before a pass of the fight.
struct SeedAt {
  long at;
  int seed;
};
constexpr KeyAt kKeys[] = {
    {42, kJump}, {42, kRight}, {58, -kRight}, {72, -kJump}, {75, kJump}, {105, -kJump}, {179, kRight},
    {184, -kRight}, {216, kRight}, {234, -kRight}, {294, kJump}, {294, kLeft}, {315, -kLeft}, {324, -kJump},
    {345, kJump}, {345, kLeft}, {362, -kLeft}, {375, -kJump}, {382, kLeft}, {415, -kLeft}, {426, kJump},
    {426, kRight}, {446, -kRight}, {456, -kJump}, {472, kLeft}, {504, -kLeft}, {542, kLeft}, {556, -kLeft},
    {568, kJump}, {568, kRight}, {574, -kRight}, {598, -kJump}, {638, kLeft}, {655, -kLeft}, {678, kJump},
    {678, kLeft}, {684, -kLeft}, {708, -kJump}, {767, kLeft}, {783, -kLeft}, {799, kJump}, {799, kLeft},
    {808, -kLeft}, {829, -kJump}, {836, kRight}, {862, -kRight}, {863, kJump}, {863, kRight}, {886, -kRight},
    {893, -kJump}, {945, kJump}, {945, kLeft}, {967, -kLeft}, {975, -kJump}, {991, kRight}, {1051, -kRight},
    {1052, kLeft}, {1053, -kLeft}, {1054, kWrench}, {1057, -kWrench}, {1068, kWrench}, {1071, -kWrench}, {1082, kWrench},
    {1085, -kWrench}, {1096, kWrench}, {1099, -kWrench}, {1112, kLeft}, {1113, -kLeft}, {1114, kWrench}, {1117, -kWrench},
    {1128, kWrench}, {1131, -kWrench}, {1142, kWrench}, {1145, -kWrench}, {1207, kLeft}, {1215, -kLeft}, {1216, kLeft},
    {1217, -kLeft}, {1218, kWrench}, {1221, -kWrench}, {1232, kWrench}, {1235, -kWrench}, {1246, kWrench}, {1249, -kWrench},
    {1269, kJump}, {1269, kLeft}, {1293, -kLeft}, {1299, -kJump}, {1346, kJump}, {1346, kLeft}, {1373, -kLeft},
    {1376, -kJump}, {1379, kJump}, {1379, kLeft}, {1394, -kLeft}, {1409, -kJump}, {1423, kJump}, {1453, -kJump},
    {1461, kRight}, {1491, -kRight}, {1498, kRight}, {1516, -kRight}, {1517, kLeft}, {1518, -kLeft}, {1519, kWrench},
    {1522, -kWrench}, {1533, kWrench}, {1536, -kWrench}, {1549, kJump}, {1549, kRight}, {1573, -kRight}, {1579, -kJump},
    {1581, kRight}, {1596, -kRight}, {1606, kUp}, {1607, kShoot}, {1657, -kShoot}, {1671, -kUp}, {1673, kRight},
    {1676, -kRight}, {1686, kUp}, {1687, kShoot}, {1737, -kShoot}, {1751, -kUp}, {1753, kLeft}, {1754, -kLeft},
    {1755, kUp}, {1756, kShoot}, {1806, -kShoot}, {1820, -kUp}, {1862, kLeft}, {1885, -kLeft}, {1922, kJump},
    {1952, -kJump}, {1957, kLeft}, {1979, -kLeft}, {1988, kLeft}, {2014, -kLeft}, {2024, kJump}, {2024, kLeft},
    {2042, -kLeft}, {2054, -kJump}, {2056, kRight}, {2060, -kRight}, {2105, kJump}, {2105, kLeft}, {2123, -kLeft},
    {2135, -kJump}, {2170, kLeft}, {2188, -kLeft}, {2215, kJump}, {2215, kLeft}, {2225, -kLeft}, {2245, -kJump},
    {2254, kJump}, {2284, -kJump}, {2297, kRight}, {2303, -kRight}, {2334, kJump}, {2334, kLeft}, {2350, -kLeft},
    {2364, -kJump}, {2374, kJump}, {2374, kLeft}, {2392, -kLeft}, {2404, -kJump}, {2421, kJump}, {2451, -kJump},
    {2461, kJump}, {2461, kLeft}, {2485, -kLeft}, {2491, -kJump}, {2501, kLeft}, {2544, -kLeft}, {2547, kLeft},
    {2567, -kLeft}, {2587, kRight}, {2595, -kRight}, {2631, kLeft}, {2644, -kLeft}, {2677, kRight}, {2691, -kRight},
    {2721, kLeft}, {2740, -kLeft}, {2752, kJump}, {2752, kLeft}, {2777, -kLeft}, {2782, -kJump}, {2798, kJump},
    {2828, -kJump}, {2836, kJump}, {2836, kLeft}, {2847, -kLeft}, {2866, -kJump}, {2872, kJump}, {2872, kRight},
    {2897, -kRight}, {2902, -kJump}, {2910, kJump}, {2910, kRight}, {2917, -kRight}, {2940, -kJump}, {2960, kJump},
    {2960, kLeft}, {2968, -kLeft}, {2990, -kJump}, {3010, kRight}, {3052, -kRight}, {3061, kLeft}, {3087, -kLeft},
    {3136, kJump}, {3136, kLeft}, {3160, -kLeft}, {3166, -kJump}, {3169, kLeft}, {3191, -kLeft}, {3201, kLeft},
    {3220, -kLeft}, {3228, kJump}, {3258, -kJump}, {3265, kLeft}, {3302, -kLeft}, {3319, kJump}, {3349, -kJump},
    {3364, kLeft}, {3384, -kLeft}, {3453, kRight}, {3462, -kRight}, {3480, kLeft}, {3515, -kLeft}, {3522, kJump},
    {3552, -kJump}, {3575, kRight}, {3587, -kRight}, {3612, kJump}, {3612, kLeft}, {3622, -kLeft}, {3642, -kJump},
    {3669, kJump}, {3699, -kJump}, {3706, kJump}, {3706, kRight}, {3734, -kRight}, {3736, -kJump}, {3773, kRight},
    {3790, -kRight}, {3810, kRight}, {3829, -kRight}, {3848, kJump}, {3848, kRight}, {3868, -kRight}, {3878, -kJump},
    {3924, kLeft}, {3943, -kLeft}, {3950, kLeft}, {3984, -kLeft}, {3986, kRight}, {3988, -kRight}, {4056, kLeft},
    {4057, -kLeft}, {4086, kRight}, {4087, -kRight}, {4088, kRight}, {4089, -kRight}, {4090, kWrench}, {4093, -kWrench},
    {4104, kWrench}, {4107, -kWrench}, {4118, kWrench}, {4121, -kWrench}, {4132, kWrench}, {4135, -kWrench}, {4151, kRight},
    {4164, -kRight}, {4177, kLeft}, {4192, -kLeft}, {4193, kRight}, {4194, -kRight}, {4195, kWrench}, {4198, -kWrench},
    {4209, kWrench}, {4212, -kWrench}, {4223, kWrench}, {4226, -kWrench}, {4238, kLeft}, {4252, -kLeft}, {4253, kUp},
    {4254, kShoot}, {4304, -kShoot}, {4318, -kUp}, {4320, kLeft}, {4333, -kLeft}, {4334, kUp}, {4335, kShoot},
    {4385, -kShoot}, {4399, -kUp}, {4411, kUp}, {4412, kShoot}, {4462, -kShoot}, {4476, -kUp}, {4478, kRight},
    {4480, -kRight}, {4481, kUp}, {4482, kShoot}, {4532, -kShoot}, {4546, -kUp}, {4548, kLeft}, {4549, -kLeft},
    {4550, kUp}, {4551, kShoot}, {4601, -kShoot}, {4615, -kUp}, {4622, kUp}, {4623, kShoot}, {4673, -kShoot},
    {4687, -kUp}, {4697, kJump}, {4697, kRight}, {4726, -kRight}, {4727, -kJump}, {4739, kRight}, {4760, -kRight},
    {4817, kJump}, {4817, kRight}, {4842, -kRight}, {4847, -kJump}, {4859, kRight}, {4872, -kRight}, {4893, kRight},
    {4924, -kRight}, {4944, kRight}, {4956, -kRight}, {4970, kLeft}, {4990, -kLeft}, {4999, kLeft}, {5034, -kLeft},
    {5049, kJump}, {5049, kLeft}, {5062, -kLeft}, {5079, -kJump}, {5085, kJump}, {5115, -kJump}, {5122, kJump},
    {5122, kRight}, {5143, -kRight}, {5152, -kJump}, {5227, kLeft}, {5234, -kLeft}, {5268, kRight}, {5298, -kRight},
    {5408, kRight}, {5436, -kRight}, {5448, kJump}, {5448, kRight}, {5475, -kRight}, {5478, -kJump}, {5486, kJump},
    {5516, -kJump}, {5535, kJump}, {5535, kLeft}, {5558, -kLeft}, {5565, -kJump}, {5584, kJump}, {5614, -kJump},
    {5654, kJump}, {5654, kRight}, {5662, -kRight}, {5684, -kJump}, {5704, kJump}, {5704, kLeft}, {5709, -kLeft},
    {5734, -kJump}, {5754, kRight}, {5758, -kRight}, {5785, kJump}, {5785, kLeft}, {5811, -kLeft}, {5815, -kJump},
    {5834, kJump}, {5834, kLeft}, {5856, -kLeft}, {5864, -kJump}, {5926, kRight}, {5963, -kRight}, {5965, kJump},
    {5965, kLeft}, {5992, -kLeft}, {5995, -kJump}, {6014, kJump}, {6014, kLeft}, {6033, -kLeft}, {6044, -kJump},
    {6147, kJump}, {6147, kRight}, {6153, -kRight}, {6177, -kJump}, {6183, kRight}, {6200, -kRight}, {6210, kLeft},
    {6241, -kLeft}, {6261, kJump}, {6261, kRight}, {6282, -kRight}, {6291, -kJump}, {6300, kJump}, {6300, kLeft},
    {6320, -kLeft}, {6330, -kJump}, {6339, kLeft}, {6399, -kLeft}, {6401, kLeft}, {6408, -kLeft}, {6461, kRight},
    {6464, -kRight}, {6465, kRight}, {6466, -kRight}, {6467, kWrench}, {6470, -kWrench}, {6481, kWrench}, {6484, -kWrench},
    {6495, kWrench}, {6498, -kWrench}, {6509, kWrench}, {6512, -kWrench}, {6524, kLeft}, {6527, -kLeft}, {6528, kRight},
    {6529, -kRight}, {6530, kWrench}, {6533, -kWrench}, {6544, kWrench}, {6547, -kWrench}, {6609, kLeft}, {6619, -kLeft},
    {6629, kUp}, {6630, kShoot}, {6680, -kShoot}, {6694, -kUp}, {6696, kLeft}, {6699, -kLeft}, {6700, kUp},
    {6701, kShoot}, {6751, -kShoot}, {6765, -kUp}, {6767, kRight}, {6769, -kRight}, {6774, kUp}, {6775, kShoot},
    {6825, -kShoot}, {6839, -kUp}, {6842, kUp}, {6843, kShoot}, {6893, -kShoot}, {6907, -kUp}, {6909, kJump},
    {6909, kRight}, {6926, -kRight}, {6939, -kJump}, {6962, kRight}, {6971, -kRight}, {6991, kRight}, {7005, -kRight},
    {7039, kJump}, {7039, kRight}, {7068, -kRight}, {7069, -kJump}, {7144, kRight}, {7185, -kRight}, {7190, kRight},
    {7217, -kRight}, {7222, kJump}, {7222, kLeft}, {7242, -kLeft}, {7252, -kJump}, {7271, kJump}, {7271, kRight},
    {7298, -kRight}, {7301, -kJump}, {7313, kRight}, {7345, -kRight}, {7350, kRight}, {7387, -kRight}, {7441, kRight},
    {7457, -kRight}, {7517, kJump}, {7517, kRight}, {7540, -kRight}, {7547, -kJump}, {7562, kLeft}, {7593, -kLeft},
    {7613, kRight}, {7626, -kRight}, {7651, kLeft}, {7658, -kLeft}, {7694, kJump}, {7694, kLeft}, {7709, -kLeft},
    {7724, -kJump}, {7726, kJump}, {7756, -kJump}, {7810, kLeft}, {7821, -kLeft}, {7878, kJump}, {7878, kRight},
    {7900, -kRight}, {7908, -kJump}, {7910, kLeft}, {7917, -kLeft}, {7954, kLeft}, {7964, -kLeft}, {8002, kLeft},
    {8031, -kLeft}, {8057, kJump}, {8057, kLeft}, {8085, -kLeft}, {8087, -kJump}, {8112, kJump}, {8112, kLeft},
    {8122, -kLeft}, {8142, -kJump}, {8181, kLeft}, {8219, -kLeft}, {8229, kJump}, {8229, kRight}, {8243, -kRight},
    {8259, -kJump}, {8262, kLeft}, {8285, -kLeft}, {8304, kJump}, {8304, kLeft}, {8310, -kLeft}, {8334, -kJump},
    {8346, kLeft}, {8365, -kLeft}, {8385, kJump}, {8385, kLeft}, {8390, -kLeft}, {8415, -kJump}, {8437, kJump},
    {8467, -kJump}, {8475, kJump}, {8505, -kJump}, {8507, kLeft}, {8518, -kLeft}, {8551, kJump}, {8551, kRight},
    {8565, -kRight}, {8581, -kJump}, {8592, kLeft}, {8605, -kLeft}, {8632, kJump}, {8632, kLeft}, {8647, -kLeft},
    {8662, -kJump}, {8679, kJump}, {8679, kLeft}, {8702, -kLeft}, {8709, -kJump}, {8723, kJump}, {8753, -kJump},
    {8771, kJump}, {8771, kLeft}, {8792, -kLeft}, {8801, -kJump}, {8822, kJump}, {8822, kRight}, {8835, -kRight},
    {8852, -kJump}, {8909, kRight}, {8921, -kRight}, {8946, kRight}, {8953, -kRight}, {8980, kJump}, {8980, kRight},
    {8993, -kRight}, {9010, -kJump}, {9026, kJump}, {9026, kRight}, {9033, -kRight}, {9056, -kJump}, {9079, kJump},
    {9079, kRight}, {9109, -kJump}, {9109, -kRight}, {9111, kRight}, {9137, -kRight}, {9161, kJump}, {9161, kRight},
    {9190, -kRight}, {9191, -kJump}, {9206, kLeft}, {9216, -kLeft}, {9281, kLeft}, {9300, -kLeft}, {9311, kLeft},
    {9315, -kLeft}, {9341, kLeft}, {9342, -kLeft}, {9372, kRight}, {9373, -kRight}, {9374, kWrench}, {9377, -kWrench},
    {9388, kWrench}, {9391, -kWrench}, {9402, kWrench}, {9405, -kWrench}, {9416, kWrench}, {9419, -kWrench}, {9431, kLeft},
    {9433, -kLeft}, {9434, kRight}, {9435, -kRight}, {9436, kWrench}, {9439, -kWrench}, {9450, kWrench}, {9453, -kWrench},
    {9464, kWrench}, {9467, -kWrench}, {9479, kLeft}, {9492, -kLeft}, {9502, kUp}, {9503, kShoot}, {9553, -kShoot},
    {9567, -kUp}, {9569, kLeft}, {9578, -kLeft}, {9583, kUp}, {9584, kShoot}, {9634, -kShoot}, {9648, -kUp},
    {9650, kLeft}, {9654, -kLeft}, {9664, kUp}, {9665, kShoot}, {9715, -kShoot}, {9729, -kUp}, {9731, kRight},
    {9734, -kRight}, {9739, kUp}, {9740, kShoot}, {9790, -kShoot}, {9804, -kUp}, {9807, kUp}, {9808, kShoot},
    {9858, -kShoot}, {9872, -kUp}, {9879, kLeft}, {9883, -kLeft},
};
constexpr SeedAt kSeeds[] = {
    {0, 177298}, {74, 8831}, {174, 147398}, {214, 398462}, {244, 410813}, {284, 163597}, {377, 797085},
    {467, 286298}, {507, 80780}, {607, 357186}, {637, 808648}, {677, 451524}, {861, 509366}, {911, 816647},
    {1111, 752265}, {1157, 267682}, {1311, 590670}, {1341, 795510}, {1378, 615498}, {1498, 219140}, {1581, 609068},
    {1673, 15883}, {1862, 628897}, {1912, 233348}, {1954, 825237}, {1984, 306125}, {2024, 13784}, {2056, 457412},
    {2137, 811380}, {2247, 82827}, {2416, 454453}, {2456, 995510}, {2496, 972892}, {2626, 136309}, {2716, 928483},
    {2746, 607100}, {2796, 572149}, {2836, 933403}, {3058, 742477}, {3098, 560465}, {3128, 20533}, {3260, 176711},
    {3310, 804955}, {3410, 940850}, {3520, 886990}, {3660, 743080}, {3701, 343856}, {3808, 417390}, {3848, 871829},
    {3880, 357742}, {3920, 941584}, {4016, 622809}, {4056, 903443}, {4086, 747603}, {4177, 812665}, {4238, 888360},
    {4320, 414161}, {4689, 148609}, {4739, 459670}, {4779, 499353}, {4889, 209250}, {4939, 281694}, {4999, 987878},
    {5081, 865342}, {5117, 82267}, {5154, 812007}, {5224, 273015}, {5264, 334838}, {5354, 728822}, {5404, 779543},
    {5444, 610594}, {5584, 827000}, {5654, 490999}, {5754, 977408}, {5784, 104102}, {5834, 173278}, {5924, 548610},
    {6004, 540833}, {6054, 336445}, {6084, 463049}, {6249, 342251}, {6339, 143922}, {6401, 41609}, {6431, 135510},
    {6461, 428192}, {6524, 895709}, {6609, 347831}, {6767, 157250}, {6909, 336398}, {6959, 65346}, {6989, 748679},
    {7089, 480135}, {7219, 152916}, {7269, 872518}, {7309, 950243}, {7399, 332620}, {7509, 642785}, {7559, 175133},
    {7649, 182528}, {7689, 325698}, {7758, 550731}, {7950, 116634}, {8050, 444106}, {8150, 908293}, {8180, 719941},
    {8220, 241105}, {8261, 650104}, {8381, 256370}, {8469, 641175}, {8587, 198464}, {8667, 470953}, {8811, 757414},
    {8854, 124081}, {9024, 834189}, {9161, 366408}, {9201, 559460}, {9281, 482995}, {9311, 143516}, {9431, 819179},
    {9479, 38376}, {9569, 276724},
};

// A knock at the default difficulty: 85 % of the creature's 10.
constexpr double kKnock = 8.5;

// Four vomits' heads brought down, four riders caught and punched, the defeat and its end scene, at
// the default difficulty: the knocks taken cost 8.5 each and leave the protagonist alive, in room
// 15 until the end scene leads on to the street.
//
// The route table's row, at length. At the default difficulty each knock costs 8.5 of the
// protagonist's 100 health, and nothing in the fight gives any back to a scripted run, so it
// dodges: off the creature's path, out from under its hops, away from its tail and its walks, a
// jump (X) over what comes at it low. When the head opens to vomit it walks in under the head on
// the body's side, taps toward the head and swings (Z every 14 passes), then walks under the
// hanging rider and holds Up with C held 50 passes. A run won it so in about two and three quarter
// minutes with ten knocks, 15 health left.
TEST_F(DemoRouteCityCreatureWon, TheCreatureFallsAtTheDefaultDifficulty) {
  RouteScript r;
  start_at_point(r, 47);
  // The usurper's zone's ceremony is over by 800; a report just before then.
  constexpr long kUsurperChosen = 799;
  r.stop("arrived").hold(kRight, 17).wait(5).hold(kDown, 3).until(kUsurperChosen);
  r.at(kUsurperChosen, "report").until(800).hold(kRight, 50).until(kFightFrom).stop("fight");
  std::string keys;
  for (const SeedAt& s : kSeeds) keys += std::to_string(kFightFrom + s.at) + " seed " + std::to_string(s.seed) + "\n";
  for (const KeyAt& k : kKeys) {
    keys += std::to_string(kFightFrom + k.at) + (k.key > 0 ? " down " : " up ") + std::to_string(std::abs(k.key)) + "\n";
  }
  r.lines(keys);
  r.until(kFightFrom + 9970).stop("beaten");
  r.until(kFightFrom + 10420).stop("end_scene");
  r.until(kFightFrom + 10670).stop("street");
  const std::string log = play_from_point(r, fight_trace(kFightFrom, r.now(), 100), "city2_");
  const std::map<long, Report> seen = reports(log);

  EXPECT_EQ(at_stop(seen, r, "arrived").field("at"), "3200,592") << "by the room's door";
  ASSERT_EQ(seen.count(kUsurperChosen), 1u) << log;
  EXPECT_EQ(seen.at(kUsurperChosen).field("bullet"), "3") << "the zone's Down chooses the usurper";
  const Report fight = at_stop(seen, r, "fight");
  ASSERT_EQ(fight.room(), "city 15+") << log;
  EXPECT_EQ(fight.field("health"), "100");
  EXPECT_EQ(dumped_value(log, log.rfind("Game state, story flags:"), "story flags", "relaxed"), "0")
      << "the default difficulty, not the relaxed mode";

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

}  // namespace city_creature_won_test
