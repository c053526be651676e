// The mass-attack fighters (house "27+", through door 27 of the jumps room) won on the game binary
// with a player's keys, from a slot at the arena's door, in the default difficulty: the wrench (Z)
// on whichever fighter is near, steps left and right (arrows) and jumps (X) out of their swings.
// What a player sees: the shared bar shows, falls 60 a hit while both fighters are beaten, and at
// its end the protagonist stands at the arena's centre while they leap apart and drop off its
// edges; then the walls at the sides of the held view are gone and he walks out past them. All in
// one load of the room.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace mass_fighters_won_test {

using namespace demo_route;

class DemoRouteMass2 : public SlotRoute {};

// A saved game standing at the arena's door (x 1400), with the wrench.
constexpr const char* kArenaDoorSlot =
    "folder=\"house\nfile=\"27+\nposition=\"1400,592\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n";

// The winning keys, found by a search over seeded runs of the game binary: "<pass><d|u><key>",
// a key going down or up at that pass of the run (Z wrench, X jump, L and R the arrows), in the
// order the script gives them.
constexpr const char* kWinningKeys =
    "395dZ 398uZ 410dZ 413uZ 428dR 451uR 433dZ 436uZ 448dZ 451uZ 455dL 460uL 472dX 483uX 460dZ 463uZ 470dZ "
    "473uZ 480dZ 483uZ 485dZ 488uZ 500dZ 503uZ 515dR 526uR 528dX 530uX 523dZ 526uZ 538dZ 541uZ 545dZ 548uZ "
    "560dZ 563uZ 575dZ 578uZ 590dZ 593uZ 605dR 621uR 619dZ 622uZ 647dL 660uL 659dX 661uX 648dZ 651uZ 665dZ "
    "668uZ 680dZ 683uZ 695dZ 698uZ 710dZ 713uZ 725dZ 728uZ 740dZ 743uZ 755dZ 758uZ 770dZ 773uZ 789dL 799uL "
    "796dZ 799uZ 811dZ 814uZ 815dZ 818uZ 830dZ 833uZ 858dR 868uR 865dX 874uX 855dZ 858uZ 870dZ 873uZ 884dR "
    "901uR 907dR 930uR 913dX 921uX 911dZ 914uZ 921dZ 924uZ 931dZ 934uZ 935dZ 938uZ 950dZ 953uZ 965dZ 968uZ "
    "980dZ 983uZ 998dL 1016uL 1025dZ 1028uZ 1040dZ 1043uZ 1064dR 1079uR 1085dZ 1088uZ 1100dZ 1103uZ 1115dZ "
    "1118uZ 1130dZ 1133uZ 1145dZ 1148uZ 1160dZ 1163uZ 1187dR 1193uR 1178dZ 1181uZ 1193dZ 1196uZ 1205dZ "
    "1208uZ 1220dZ 1223uZ 1235dZ 1238uZ 1250dZ 1253uZ 1265dR 1290uR 1305dR 1317uR 1306dZ 1309uZ 1318dZ "
    "1321uZ 1330dR 1333uR 1339dX 1347uX 1330dZ 1333uZ 1342dZ 1345uZ 1355dZ 1358uZ 1370dZ 1373uZ 1385dZ "
    "1388uZ 1400dZ 1403uZ 1415dZ 1418uZ 1430dZ 1433uZ 1458dR 1466uR 1452dX 1468uX 1447dZ 1450uZ 1455dZ "
    "1458uZ 1463dZ 1466uZ 1471dZ 1474uZ 1486dL 1496uL 1477dX 1488uX 1505dZ 1508uZ 1520dZ 1523uZ 1535dZ "
    "1538uZ 1550dZ 1553uZ 1565dZ 1568uZ 1580dZ 1583uZ ";

std::string key_lines(const std::string& keys) {
  std::istringstream in(keys);
  std::ostringstream out;
  const std::map<char, int> codes = {{'Z', kWrench}, {'X', kJump}, {'L', SDLK_LEFT}, {'R', SDLK_RIGHT}};
  for (std::string k; in >> k;) {
    const size_t at = k.find_first_of("du");
    out << k.substr(0, at) << (k[at] == 'd' ? " down " : " up ") << codes.at(k[at + 1]) << "\n";
  }
  return out.str();
}

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// The health of each fighter's box in a report ("npcs -2001:3750@1280:592,-2002:...").
std::vector<double> box_health(const Report& r) {
  std::vector<double> out;
  std::istringstream in(r.field("npcs"));
  for (std::string one; std::getline(in, one, ',');) {
    const size_t colon = one.find(':');
    if (colon != std::string::npos) out.push_back(std::atof(one.c_str() + colon + 1));
  }
  return out;
}

// The fight opens with the bar full; the wrench takes 60 off it a hit, and the fighters' hits cost
// the protagonist some health, never all of it. At an empty bar both boxes stand at the floor of
// the shared pool, the protagonist is placed at the arena's centre and the fighters' outro plays;
// when it is over the fighters are gone, and so are the walls: he walks left out of the arena.
TEST_F(DemoRouteMass2, TheWrenchBeatsBothFightersAndTheArenasWallsGo) {
  RouteScript r;
  r.wait(kContinuedPlayFrom - 1).stop("mass2_entrance");
  r.lines(key_lines(kWinningKeys));
  r.until(400).stop("mass2_fight");
  for (; r.now() < 1580; r.wait(20)) r.lines(std::to_string(r.now()) + " report\n");
  r.until(1600).stop("mass2_won");
  r.until(2560).stop("mass2_outro_over");
  r.hold(SDLK_LEFT, 200).stop("mass2_walked_out").state();
  const std::string out = play(kArenaDoorSlot, r);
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
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"house 27+"}) << "the room loaded again";
}

}  // namespace
