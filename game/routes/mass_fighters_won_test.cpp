// The mass-attack fighters (house "27+", through door 27 of the jumps room) won on the game binary
// with a player's keys, from a new game in the default difficulty: the wrench taken in the start
// room, the jumps room walked over its tall wall to door 27 (x 1075), and Down there; he arrives
// at the arena's door (x 1400) with the wrench and his full health, as a player does. Then the
// wrench (Z) on whichever fighter is near, steps left and right (arrows) and jumps (X) out of
// their swings. What a player sees: the shared bar slides in as their scene ends and the fight
// opens, falls 60 a hit while both fighters are beaten, and at its end the protagonist stands at
// the arena's centre while they leap apart and drop off its edges; then the walls at the sides of
// the held view are gone and he walks out past them. All in one load of the room.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"

namespace mass_fighters_won_test {

using namespace demo_route;

class DemoRouteMassFightersWon : public SlotRoute {};

// Down at door 27, where the random generator starts again (seed_again): the fight's draws are
// the same in every run, and the keys below count from that pass.
constexpr long kDoor = kAtDoorPastTheWall;
// Counted from that Down: the scene lets the fight open, its bar made, 142 passes on; the last
// blow empties the bar 2560 passes on.
constexpr long kFightOpen = 143, kBarEmptied = 2560;

// The winning keys, found by a search over seeded runs of the game binary from this start:
// "<pass><d|u><key>", a key going down or up that many passes after the Down at the door (Z
// wrench, X jump, L and R the arrows), in the order the script gives them.
constexpr const char* kWinningKeys =
    "148dZ 151uZ 163dZ 166uZ 181dR 186dZ 189uZ 198dX 198dZ 201uZ 207uX 213dZ 216uZ 228dZ 231uZ 243dZ 246uZ 259dR "
    "267dZ 270uR 270uZ 272dX 274uX 282dZ 285uZ 289dZ 292uZ 304dZ 307uZ 322dZ 325uZ 337dZ 340uZ 352dR 366dZ 368uR "
    "369uZ 378dR 379uR 381dZ 384uZ 396dZ 399uZ 411dZ 414uZ 426dZ 429uZ 438dR 493uR 495dZ 498uZ 498dR 540uR 542dZ "
    "545uZ 557dZ 560uZ 558dL 571uL 573dZ 576uZ 588dZ 591uZ 603dZ 606uZ 618dL 618dZ 621uZ 633dZ 636uL 636uZ 647dL "
    "648dZ 651uZ 661uL 663dZ 665dL 666uZ 673uL 680uZ 686uR 687dZ 690uZ 691dZ 694uZ 706dZ 709uZ 721dZ 724uZ 736dZ "
    "739uZ 754dL 772uL 781dZ 784uZ 796dZ 798dR 798dZ 801uZ 805uR 813dZ 816dR 816uZ 821uR 828dR 828dZ 831uZ 835uR "
    "843dR 843dZ 846uZ 849uR 852dR 864uR 865dZ 868uZ 880dZ 883uZ 895dZ 898uZ 910dZ 913uZ 918dR 918dZ 921uZ 925uR "
    "933dZ 934dR 936uZ 943uR 948dZ 951uZ 963dZ 966uZ 973dR 990uR 982dZ 985uZ 997dZ 1000uZ 1012dR 1037uR 1038dR "
    "1058uR 1060dZ 1063uZ 1075dZ 1078uZ 1090dZ 1093uZ 1099dZ 1102uZ 1114dZ 1117uZ 1129dZ 1132uZ 1144dZ 1147uZ 1159dZ "
    "1162uZ 1174dZ 1177uZ 1191dZ 1194uZ 1196dX 1199dZ 1202dR 1202uZ 1207dZ 1210uR 1210uZ 1212uX 1215dZ 1219dZ 1222uR "
    "1222uZ 1224uX 1227dZ 1230uZ 1233dX 1242dL 1244uX 1252uL 1261dZ 1264uZ 1276dZ 1285dZ 1338dR 1338dZ 1341uZ 1346uR "
    "1353dZ 1356uZ 1361dL 1368dZ 1371uZ 1379uL 1383dZ 1386uZ 1398dL 1404uL 1406dZ 1409uZ 1421dZ 1424uZ 1436dZ 1439uZ "
    "1451dZ 1454uZ 1458dL 1477uL 1479dZ 1482uZ 1494dZ 1497uZ 1509dZ 1512uZ 1518dL 1561uL 1563dZ 1566uZ 1578dL 1595uL "
    "1597dZ 1600uZ 1612dZ 1615uZ 1627dZ 1630uZ 1638dL 1661uL 1663dZ 1666uZ 1678dZ 1681uZ 1693dZ 1696uZ 1698dX 1698dZ "
    "1701uZ 1706uX 1713dZ 1716uZ 1726dL 1728dZ 1731uZ 1733uL 1743dZ 1746dX 1746uZ 1757uX 1758dZ 1761uZ 1773dZ 1776uZ "
    "1788dZ 1791uZ 1799dL 1803dZ 1806uZ 1816uL 1818dL 1820uL 1822dZ 1825uZ 1837dZ 1840uZ 1852dZ 1855uZ 1867dZ 1870uZ "
    "1878dL 1913uL 1915dZ 1918uZ 1930dZ 1933uZ 1938dL 1986uL 1988dZ 1991uZ 1998dZ 2001uZ 2013dZ 2016uZ 2028dZ 2030dL "
    "2031uZ 2039uL 2043dZ 2046uZ 2047dL 2064uL 2058dL 2058dZ 2061uZ 2066uL 2069dR 2073dZ 2076uR 2076uZ 2088dZ 2091uZ "
    "2103dX 2103dZ 2106uZ 2116uX 2118dZ 2121uZ 2127dL 2133dZ 2136uZ 2148dZ 2148uL 2151uZ 2158dX 2163dZ 2166uZ 2169uX "
    "2178dZ 2181uZ 2193dZ 2196uZ 2208dZ 2211uZ 2223dZ 2226uZ 2238dL 2238dZ 2241uZ 2253dZ 2256uL 2256uZ 2268dZ 2271dX "
    "2271uZ 2280uX 2283dZ 2284dX 2286uZ 2299uX 2298dZ 2301uZ 2313dL 2313dZ 2316uZ 2328dZ 2331uZ 2332uL 2338dL 2343dZ "
    "2346uZ 2348uL 2358dR 2363uR 2365dZ 2368uZ 2380dZ 2383uZ 2395dZ 2398uZ 2410dZ 2413uZ 2418dZ 2421uZ 2433dZ 2436uZ "
    "2448dZ 2451uZ 2463dZ 2466uZ 2478dZ 2481uZ 2485dR 2493dZ 2496uZ 2497uR 2500dL 2508dZ 2511uZ 2521uL 2523dZ 2526uZ "
    "2530dX 2537uX 2538dR 2546uR 2548dZ 2551uZ 2563dZ 2566uZ 2578dZ 2581uZ 2593dZ 2596uZ ";

std::string key_lines(const std::string& keys, long from) {
  std::istringstream in(keys);
  std::ostringstream out;
  const std::map<char, int> codes = {{'Z', kWrench}, {'X', kJump}, {'L', SDLK_LEFT}, {'R', SDLK_RIGHT}};
  for (std::string k; in >> k;) {
    const size_t at = k.find_first_of("du");
    out << from + std::atol(k.substr(0, at).c_str()) << (k[at] == 'd' ? " down " : " up ") << codes.at(k[at + 1]) << "\n";
  }
  return out.str();
}

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// The health of each fighter's box in a report ("npcs -2001:3750@1280:592,-2002:...").
std::vector<double> box_health(const Report& r) {
  std::vector<double> out;
  for (const ReportedNpc& n : npcs_in(r)) out.push_back(n.health);
  return out;
}

// The fight opens with the bar full; the wrench takes 60 off it a hit, and the fighters' hits cost
// the protagonist some health, never all of it. At an empty bar both boxes stand at the floor of
// the shared pool, the protagonist is placed at the arena's centre and the fighters' outro plays;
// when it is over the fighters are gone, and so are the walls: he walks left out of the arena.
TEST_F(DemoRouteMassFightersWon, TheWrenchBeatsBothFightersAndTheArenasWallsGo) {
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kMassArena);
  seed_again(r.until(kDoor)).tap(kDown).wait(kThroughADoor - 40).stop("mass2_entrance");
  r.lines(key_lines(kWinningKeys, kDoor));
  r.until(kDoor + kFightOpen).stop("mass2_fight");
  for (; r.now() < kDoor + kBarEmptied; r.wait(20)) r.at(r.now(), "report");
  r.until(kDoor + kBarEmptied + 20).stop("mass2_won");
  r.until(kDoor + kBarEmptied + 980).stop("mass2_outro_over");
  r.hold(SDLK_LEFT, 200).stop("mass2_walked_out").state();
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const Report entrance = at_stop(at, r, "mass2_entrance"), fight = at_stop(at, r, "mass2_fight"),
               won = at_stop(at, r, "mass2_won"), over = at_stop(at, r, "mass2_outro_over"),
               walked = at_stop(at, r, "mass2_walked_out");
  ASSERT_EQ(entrance.room(), "house 27+") << entrance.line() << "\n" << out;
  ASSERT_TRUE(walked.found()) << out;
  EXPECT_EQ(fight.field("boss_bar"), "2750") << fight.line();
  EXPECT_EQ(fight.field("enemies"), "2") << fight.line();
  double bar = 2750;
  for (const auto& [pass, report] : at) {
    if (pass < r.pass_of("mass2_fight") || pass > r.pass_of("mass2_won")) continue;
    EXPECT_GT(number(report, "health"), 0) << report.line();
    const double shown = number(report, "boss_bar");
    EXPECT_LE(shown, bar) << report.line();
    if (shown > 0) {
      EXPECT_EQ(static_cast<long>(bar - shown) % 60, 0) << "60 a hit: " << report.line();
    }
    bar = shown;
  }
  EXPECT_EQ(won.field("boss_bar"), "0") << won.line();
  const std::vector<double> boxes = box_health(won);
  ASSERT_EQ(boxes.size(), 2u) << won.line();
  for (double h : boxes) EXPECT_LE(h, 1000) << "both fighters beaten: " << won.line();
  EXPECT_EQ(won.field("at"), "1600,592") << "at the arena's centre: " << won.line();
  EXPECT_EQ(over.field("enemies"), "0") << "the fighters dropped off the edges: " << over.line();
  EXPECT_EQ(over.field("boss_bar"), "none") << over.line();
  EXPECT_LT(x_of(walked), 960) << "a wall still stands at the held view's left side: " << walked.line();
  EXPECT_NE(out.find(" beat_varnie=1"), std::string::npos) << "the win is not in the story flags";
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 27+"})) << "a room loaded again";
}

}  // namespace
