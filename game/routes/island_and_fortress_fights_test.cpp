// The fights of the storm fortress, the final battle and the island town on the game binary, each
// from a save slot at its room's entrance, continued from the title: the README's walk in starts
// the fight, the README's keys take the boss's health down (and win the town's fight), and the room
// is loaded once for the whole run.

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"
#include "tools/content/text_forms.h"

namespace island_and_fortress_fights_test {

using namespace demo_route;
namespace fs = std::filesystem;

// A slot of a saved game in the given room, the protagonist at `position` ("x,y") with the wrench
// and the arm gun, as the demo route's first rooms give them.
std::string slot_in(const std::string& area, const std::string& room, const std::string& position) {
  return "folder=\"" + area + "\nfile=\"" + room + "\nposition=\"" + position +
         "\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\ngotawrench=1\ngun_used=1\ndifficulty=0\nlastsaveslot=1\n";
}

// The title's keys that continue slot 1 (the logos and intro skipped, Load Game, the slot and
// the difficulty taken with Return), then the room's keys, counted from the Level's first pass.
class LevelScript {
 public:
  LevelScript() { out_ << continue_slot1_title_keys(); }
  // The same, with the random generator started again from `seed` before the Level, so that the
  // enemies' random choices are the same in every run of the same keys.
  explicit LevelScript(int seed) { out_ << continue_slot1_keys(seed); }
  LevelScript& hold(int key, long from, long to) {
    out_ << "level:" << from << " down " << key << "\nlevel:" << to << " up " << key << "\n";
    return *this;
  }
  // A wrench swing every `every` passes from `from` to `to`.
  LevelScript& swings(long from, long to, long every) {
    for (long pass = from; pass < to; pass += every) hold(kWrench, pass, pass + 3);
    return *this;
  }
  LevelScript& report(long pass) {
    out_ << "level:" << pass << " report\n";
    return *this;
  }
  LevelScript& capture(long pass, const std::string& name) {
    out_ << "level:" << pass << " report\nlevel:" << pass << " capture " << name << ".png\n";
    return *this;
  }
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

// A captured picture's pixels, red, green, blue and alpha.
std::vector<uint8_t> pixels_of(const fs::path& png) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &width, &height, &channels, 4);
  if (pixels == nullptr) return {};
  std::vector<uint8_t> out(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return out;
}

bool has_several_colours(const std::vector<uint8_t>& rgba) {
  for (size_t i = 4; i + 3 < rgba.size(); i += 4) {
    if (!std::equal(rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + 4, rgba.begin())) return true;
  }
  return false;
}

// The pixels in the yellow of the placeholder content's weak points (the red hostile shapes and the
// blue sky have none of it).
int weak_point_pixels(const std::vector<uint8_t>& rgba) {
  int n = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 200 && rgba[i + 1] > 160 && rgba[i + 2] < 110;
  return n;
}

class DemoRouteIsland : public SlotRoute {
 protected:
  using SlotRoute::play;
  // Plays the slot with the script; the reports in pass order, the log in `out`.
  std::vector<Report> play(const std::string& slot, const LevelScript& script, long passes, std::string& out) {
    EXPECT_TRUE(hashtable_from_key_text(slot).write((folder() / "data" / "save1").string()));
    std::ofstream(folder() / "fight.txt") << script.text();
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=fight.txt QUORVANE_QUIT_AFTER_PASSES=" +
                           std::to_string(passes),
                       out, kRouteTimeLimit),
              0)
        << out;
    std::vector<Report> in_order;
    for (const auto& [pass, report] : reports(out)) in_order.push_back(report);
    return in_order;
  }
  // The stop's picture, kept in the build folder beside the route's; a flat colour fails.
  std::vector<uint8_t> expect_picture(const std::string& name) {
    const fs::path png = folder() / (name + ".png");
    EXPECT_TRUE(fs::exists(png)) << name;
    if (!fs::exists(png)) return {};
    const fs::path pictures = test_paths::build_folder() / "demo-route";
    fs::create_directories(pictures);
    fs::copy_file(png, pictures / (name + ".png"), fs::copy_options::overwrite_existing);
    std::vector<uint8_t> rgba = pixels_of(png);
    EXPECT_TRUE(has_several_colours(rgba)) << name << " is a single flat colour";
    return rgba;
  }
};

double enemy_health(const Report& r) { return std::atof(r.field("enemy_health").c_str()); }

// The NPCs of a report ("npcs 18:1160@900:560,19:1080@1300:560"): kind, health and place.
struct Npc {
  int kind;
  double health, x, y;
};
std::vector<Npc> npcs_of(const Report& r) {
  std::vector<Npc> out;
  std::istringstream in(r.field("npcs"));
  std::string one;
  while (std::getline(in, one, ',')) {
    Npc n{};
    char colon = 0, at = 0, colon2 = 0;
    std::istringstream fields(one);
    if (fields >> n.kind >> colon >> n.health >> at >> n.x >> colon2 >> n.y) out.push_back(n);
  }
  return out;
}

// The fire fighter's room "veldraneb" "17+": he is built with 4000 health as the room starts, and
// walking right past x 672 plays his arrival, which drops him in; swings of the wrench once he is
// down from his dive cost him health.
TEST_F(DemoRouteIsland, TheFireFighterArrivesAndTheWrenchHurtsHimInOneLoadOfHisRoom) {
  LevelScript script;
  // A jump on the way takes the edge of the platform at x 832 where its wall box stands proud of the
  // floor (its picture anchored at its middle).
  script.report(30).hold(kRight, 40, 110).hold(kJump, 60, 72).report(200).hold(kRight, 420, 900).swings(430, 900, 12).capture(600, "fire_fight");
  script.report(900);
  std::string out;
  const std::vector<Report> at = play(slot_in("veldraneb", "17+", "700,560"), script, 1200, out);
  ASSERT_EQ(at.size(), 4u) << out;
  EXPECT_EQ(at[0].room(), "veldraneb 17+");
  EXPECT_EQ(at[1].field("enemies"), "1");
  EXPECT_EQ(enemy_health(at[1]), 4000) << at[1].line();
  EXPECT_LT(enemy_health(at[3]), 4000) << "the wrench hurts him: " << at[3].line();
  EXPECT_EQ(at[3].room(), "veldraneb 17+");
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"veldraneb 17+"});
  expect_picture("fire_fight");
}

// The gas boss's room "veldraneb" "26+": walking left past x 1830 walls the room and starts the
// fight with its four bystanders about, each with the hit box the fight gives it. (Where the wrench
// reaches him depends on his draws among his four floors; the run checks the fight, not a hit.)
TEST_F(DemoRouteIsland, TheGasBossFightStartsAmongHisFourBystandersInOneLoadOfHisRoom) {
  LevelScript script;
  script.report(30).hold(kLeft, 40, 200).report(400);
  script.hold(kLeft, 580, 640).swings(600, 900, 15).capture(900, "gas_fight");
  std::string out;
  const std::vector<Report> at = play(slot_in("veldraneb", "26+", "1850,1100"), script, 1200, out);
  ASSERT_EQ(at.size(), 3u) << out;
  EXPECT_EQ(at[0].room(), "veldraneb 26+");
  EXPECT_EQ(at[0].field("enemies"), "0");
  EXPECT_EQ(out.find("No match found: N_"), std::string::npos) << "every bystander is made";
  EXPECT_EQ(at[1].field("enemies"), "5") << "the boss and his four bystanders: " << at[1].line();
  EXPECT_EQ(enemy_health(at[1]), 5 * 1100) << "his 1100 and each bystander's hit box's";
  EXPECT_EQ(at[2].room(), "veldraneb 26+");
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"veldraneb 26+"});
  expect_picture("gas_fight");
}

// The final battle's room "descent" "10+", continued at its floor: the boss rises with its 2400
// health on the damage receiver, which sits on the hit point of its head (the yellow target among
// the red parts); jumping under it with Up held and firing the arm gun wears it down.
TEST_F(DemoRouteIsland, TheFinalBossRisesShowsItsWeakPointAndShotsFromBelowHurtIt) {
  LevelScript script;
  script.report(1150).hold(kLeft, 1200, 1300).hold(kUp, 1310, 2400);
  for (long pass = 1320; pass < 2400; pass += 40) {
    script.hold(kJump, pass, pass + 20);
    for (long shot : {5, 12, 19, 26}) script.hold(kShoot, pass + shot, pass + shot + 2);
  }
  script.capture(1500, "final_boss").report(2400);
  std::string out;
  const std::vector<Report> at = play(slot_in("descent", "10+", "1700,1296"), script, 2700, out);
  ASSERT_EQ(at.size(), 3u) << out;
  EXPECT_EQ(at[0].room(), "descent 10+");
  EXPECT_GE(std::atoi(at[0].field("enemies").c_str()), 1) << "the damage receiver: " << at[0].line();
  EXPECT_GE(enemy_health(at[0]), 2400) << "the receiver's 2400, and a slime's few when one has landed";
  EXPECT_LT(enemy_health(at[2]), 2400) << at[2].line();
  EXPECT_EQ(at[2].room(), "descent 10+");
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"descent 10+"});
  EXPECT_GT(weak_point_pixels(expect_picture("final_boss")), 200) << "the hit point is drawn in its own colour";
}

// The town fight's keys, as a player plays it: from each step's pass to the next one's, a walk of
// so many passes, a turn and swings, swings while walking into a shield soldier (the wrench lands
// past its middle, on its back), or a jump over a soldier with a turn back and swings.
enum class TownMove { walk, turn_and_swing, swing_walking, jump_over };
struct TownStep {
  long from;
  TownMove move;
  int toward;
  long passes;
};
// The keys were found on the route's seed, so the same soldiers meet them in every run; by this
// pass the third knockout has ended the fight. The soldiers' bullets knock the protagonist about,
// and where each knock lands depends on the pass a bullet's hit box first reaches him: the last
// jump over to the third soldier came with the bullet's own (smaller) picture.
constexpr long kTownWon = 1971;
constexpr TownStep kTownFight[] = {
    {371, TownMove::turn_and_swing, kRight, 0}, {451, TownMove::walk, kLeft, 9},
    {531, TownMove::turn_and_swing, kRight, 0}, {611, TownMove::walk, kRight, 40},
    {691, TownMove::jump_over, kRight, 0},      {771, TownMove::jump_over, kRight, 0},
    {851, TownMove::walk, kLeft, 14},           {931, TownMove::walk, kLeft, 18},
    {1011, TownMove::walk, kLeft, 14},          {1091, TownMove::jump_over, kLeft, 0},
    {1171, TownMove::jump_over, kRight, 0},     {1251, TownMove::turn_and_swing, kLeft, 0},
    {1331, TownMove::jump_over, kLeft, 0},      {1411, TownMove::swing_walking, kRight, 0},
    {1471, TownMove::walk, kRight, 14},         {1531, TownMove::swing_walking, kRight, 0},
    {1591, TownMove::swing_walking, kRight, 0}, {1651, TownMove::swing_walking, kRight, 0},
    {1711, TownMove::jump_over, kRight, 0},
};

// Swings, one every 12 passes, until a swing would run past `until`.
void town_swings(RouteScript& r, long until) {
  while (r.now() < until - 12) r.hold(kWrench, 3).wait(9);
}

void play_town_step(RouteScript& r, const TownStep& step, long until) {
  const int away = step.toward == kRight ? kLeft : kRight;
  switch (step.move) {
    case TownMove::walk:
      r.hold(step.toward, step.passes);
      break;
    case TownMove::turn_and_swing:
      r.hold(step.toward, 1);
      town_swings(r, until);
      break;
    case TownMove::swing_walking:
      r.down(step.toward);
      town_swings(r, until);
      r.up(step.toward);
      break;
    case TownMove::jump_over:
      r.down(step.toward).wait(2).down(kJump).wait(14).up(kJump).wait(12).up(step.toward).wait(1).hold(away, 1);
      town_swings(r, until);
      break;
  }
  r.until(until);
}

// The story keys of the first "state" dump of a log ("Game state, story flags: a=1 b=2 ...").
std::string story_flags_line(const std::string& log) {
  const size_t at = log.find("Game state, story flags:");
  return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at) + " ";
}

// The town "vesh" 5+, continued by its door: its floor lies under both screens, so the two
// soldiers and the two shield soldiers stand on it across the room (none falls out of it past
// x 1280). Walking over the two flag triggers past the door starts the kill quota of three; six
// wrench blows knock a soldier out (below 1000 health), and a shield soldier, which keeps its
// shield toward the protagonist, breaks under three that land on its back. The third knockout ends
// the fight: the quota and its switch leave the story, the end scenes play, and the beaten soldiers
// are remembered.
TEST_F(DemoRouteIsland, TheTownsSoldiersStandOnItsFloorAndBeatingThreeEndsTheFight) {
  constexpr int kSoldier = 18, kShieldSoldier = 19;
  constexpr double kTownFloorTop = 560, kKnockedOut = 1000;
  RouteScript r;
  r.until(kContinuedPlayFrom - 1).stop("town_door").hold(kRight, 50);
  for (size_t i = 0; i < std::size(kTownFight); ++i) {
    play_town_step(r, kTownFight[i], i + 1 < std::size(kTownFight) ? kTownFight[i + 1].from : kTownWon);
  }
  r.stop("town_third_knockout").until(kTownWon + 50).dump_state().stop("town_won");
  // The end scene came in mid-swing: the protagonist comes out of it free to swing again.
  r.wait(30).stop("town_after_scene").tap(kWrench).wait(2).stop("town_swings_again");
  const std::string out = play(slot_in("vesh", "5+", "300,560"), r);
  const std::map<long, Report> at = reports(out);
  const Report door = at.count(r.pass_of("town_door")) ? at.at(r.pass_of("town_door")) : Report();
  ASSERT_EQ(door.room(), "vesh 5+") << out;
  const std::vector<Npc> standing = npcs_of(door);
  ASSERT_EQ(standing.size(), 4u) << door.line();
  for (const Npc& n : standing) EXPECT_EQ(n.y, kTownFloorTop) << "on the floor: " << door.line();
  EXPECT_GT(standing.back().x, 2000) << "the last shield soldier stands at the room's far end: " << door.line();
  const Report third = at.at(r.pass_of("town_third_knockout"));
  int soldiers_out = 0, shields_broken = 0;
  for (const Npc& n : npcs_of(third)) {
    if (n.kind == kSoldier) soldiers_out += n.health < kKnockedOut;
    if (n.kind == kShieldSoldier) shields_broken += n.health < kKnockedOut;
  }
  EXPECT_EQ(soldiers_out, 2) << third.line();
  EXPECT_EQ(shields_broken, 1) << third.line();
  EXPECT_GT(std::atof(third.field("health").c_str()), 0) << "the protagonist lives through it";
  const std::string story = story_flags_line(out);
  ASSERT_FALSE(story.empty()) << out;
  EXPECT_EQ(story.find(" murderrate="), std::string::npos) << "the quota is over: " << story;
  EXPECT_EQ(story.find(" murderrate2="), std::string::npos) << story;
  EXPECT_NE(story.find(" soldier+900+640+vesh+5+="), std::string::npos) << "the first soldier is remembered: " << story;
  EXPECT_NE(story.find(" shielder+1300+640+vesh+5+="), std::string::npos) << "and the first shield soldier: " << story;
  for (const char* scene : {"veshfight2", "veshfight3"}) {
    EXPECT_NE(out.find(std::string("Load ./data\\scene\\") + scene), std::string::npos) << "the end scene " << scene;
  }
  const Report won = at.at(r.pass_of("town_won"));
  EXPECT_EQ(won.room(), "vesh 5+") << won.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"vesh 5+"});
  EXPECT_EQ(at.at(r.pass_of("town_after_scene")).field("move1"), "0") << "no swing left over";
  EXPECT_EQ(at.at(r.pass_of("town_swings_again")).field("move1"), "1") << "Z swings";
}

}  // namespace
