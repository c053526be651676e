// The fights of the storm fortress, the final battle and the island town on the game binary, each
// from the start point of its room, as a player chooses it on the developer page (its difficulty
// page taken on the normal row): the fire fighter's from point 53 (the companion played), the gas
// boss's from 55, the final battle's first entry from 67 and the town's from 12. The README's
// walk in starts the fight, the README's keys take the boss's health down (and win the town's
// fight), and the room is loaded once for the whole run.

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

#include "game/routes/support/play/island_reports.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/town_fight.h"

namespace island_and_fortress_fights_test {

using namespace demo_route;
namespace fs = std::filesystem;

// A start point's keys (the title, the developer page, the point's row and its difficulty page),
// then the room's keys, counted from the Level's first pass.
class LevelScript {
 public:
  explicit LevelScript(int point) {
    RouteScript r;
    start_at_point(r, point);
    out_ << r.text();
    level_from_ = r.now() - kPointArrival;
  }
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
  // The run's pass by which the Level has played `passes`.
  long through(long passes) const { return level_from_ + passes; }

 private:
  std::ostringstream out_;
  long level_from_ = 0;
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
  // Plays the script for `passes` of the Level; the reports from the Level's first pass on, in pass
  // order (the title's and the developer page's are left out), the log in `out`.
  std::vector<Report> play(const LevelScript& script, long passes, std::string& out) {
    std::ofstream(folder() / "fight.txt") << script.text();
    EXPECT_EQ(run_game(script_run("fight.txt", script.through(passes)),
                       out, kRouteTimeLimit),
              0)
        << out;
    std::vector<Report> in_order;
    for (const auto& [pass, report] : reports(out)) {
      if (report.field("frame") == "1") in_order.push_back(report);
    }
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

// The fire fighter's room "veldraneb" "17+" from start point 53, the companion played: he is built
// with 4000 health as the room starts, and the point's place inside his arena (past x 672) plays
// his arrival, which drops him in; her wrench swings (Z) once he is down from his dive cost him
// health.
TEST_F(DemoRouteIsland, TheFireFighterArrivesAndTheWrenchHurtsHimInOneLoadOfHisRoom) {
  LevelScript script(53);
  script.report(30).report(200).hold(kRight, 420, 900).swings(430, 900, 12).capture(600, "fire_fight");
  script.report(900);
  std::string out;
  const std::vector<Report> at = play(script, 1200, out);
  ASSERT_EQ(at.size(), 4u) << out;
  EXPECT_EQ(at[0].room(), "veldraneb 17+");
  EXPECT_EQ(at[0].field("character"), "1") << "the companion is played: " << at[0].line();
  EXPECT_GT(feet_x(at[0]), 672) << "inside his arena: " << at[0].line();
  EXPECT_EQ(at[1].field("enemies"), "1");
  EXPECT_EQ(enemy_health(at[1]), 4000) << at[1].line();
  EXPECT_LT(enemy_health(at[3]), 4000) << "the wrench hurts him: " << at[3].line();
  EXPECT_EQ(at[3].room(), "veldraneb 17+");
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"veldraneb 17+"});
  expect_picture("fire_fight");
}

// The gas boss's room "veldraneb" "26+" from start point 55 (on its ledge, x 1850): walking left past x 1830 walls the room and starts the
// fight with its four bystanders about, each with the hit box the fight gives it. (Where the wrench
// reaches him depends on his draws among his four floors; the run checks the fight, not a hit.)
TEST_F(DemoRouteIsland, TheGasBossFightStartsAmongHisFourBystandersInOneLoadOfHisRoom) {
  LevelScript script(55);
  script.report(30).hold(kLeft, 40, 200).report(400);
  script.hold(kLeft, 580, 640).swings(600, 900, 15).capture(900, "gas_fight");
  std::string out;
  const std::vector<Report> at = play(script, 1200, out);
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

// The final battle's room "descent" "10+" from start point 67, its first entry: the boss rises with its 2400
// health on the damage receiver, which sits on the hit point of its head (the yellow target among
// the red parts); jumping under it with Up held and firing the arm gun wears it down.
TEST_F(DemoRouteIsland, TheFinalBossRisesShowsItsWeakPointAndShotsFromBelowHurtIt) {
  LevelScript script(67);
  script.report(1150).hold(kLeft, 1200, 1300).hold(kUp, 1310, 2400);
  for (long pass = 1320; pass < 2400; pass += 40) {
    script.hold(kJump, pass, pass + 20);
    for (long shot : {5, 12, 19, 26}) script.hold(kShoot, pass + shot, pass + shot + 2);
  }
  script.capture(1500, "final_boss").report(2400);
  std::string out;
  const std::vector<Report> at = play(script, 2700, out);
  ASSERT_EQ(at.size(), 3u) << out;
  EXPECT_EQ(at[0].room(), "descent 10+");
  EXPECT_GE(std::atoi(at[0].field("enemies").c_str()), 1) << "the damage receiver: " << at[0].line();
  EXPECT_GE(enemy_health(at[0]), 2400) << "the receiver's 2400, and a slime's few when one has landed";
  EXPECT_LT(enemy_health(at[2]), 2400) << at[2].line();
  EXPECT_EQ(at[2].room(), "descent 10+");
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"descent 10+"});
  EXPECT_GT(weak_point_pixels(expect_picture("final_boss")), 200) << "the hit point is drawn in its own colour";
}

// The town fight as a player fights it from start point 12 (town_fight.h): from the pass the
// point's keys end, once its opening scene hands him back, he takes on the nearest soldier still
// standing, then a shield soldier from up close, by what the view shows; until the third
// knockout's end scene, then the laboratory's hand-over, and a swing once he is free. Stops:
// "town_door", "town_quota" (with the story), "town_third_knockout" (the end scene begun in the
// town, with the story), "town_won" (in the laboratory, with the story), "town_after_scene",
// "town_swings_again".
class TownAtThePoint : public LivePlayer {
 public:
  explicit TownAtThePoint(long from) : from_(from) {}
  std::map<std::string, long> dumps;
  bool done = false;
  Tries tries;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      TownFighter::look(h);
      looking_ = true;
      h.stop("town_door");
      return h.wait(100);
    }
    if (tries.on_death_screen(s, h)) return tries.out_of_tries() ? h.finish() : h.wait(10);
    if (!s.in_play()) return h.wait(2);
    if (!dumps.count("town_quota")) return dump("town_quota", s, h, 1);
    if (s.room() == "vesh 5+") {
      if (s.in_scene() && !dumps.count("town_third_knockout")) return dump("town_third_knockout", s, h, 2);
      fighter_.fight(s, h);
      return h.wait(2);
    }
    h.walk(0);
    if (in_lab_from_ < 0) {
      in_lab_from_ = s.pass();
      return h.wait(50);
    }
    if (!dumps.count("town_won")) return dump("town_won", s, h, 4);
    // Handed back after the hand-over: free, and a swing.
    if (!free_ && !handed_back_.check(s)) return h.wait(4);
    if (!free_) {
      free_ = true;
      h.stop("town_after_scene");
      return h.wait(30);
    }
    if (!swung_) {
      swung_ = true;
      h.tap(kWrench);
      return h.wait(4);
    }
    if (!done) {
      h.stop("town_swings_again");
      done = true;
      return h.wait(5);
    }
    return h.finish();
  }

 private:
  void dump(const char* name, const Screen& s, Hands& h, long then) {
    h.stop(name);
    h.report();
    h.dump_state();
    dumps[name] = s.pass();
    h.wait(then);
  }
  long from_, in_lab_from_ = -1;
  bool looking_ = false, free_ = false, swung_ = false;
  TownFighter fighter_;
  HandedBack handed_back_;
};

// The town "vesh" 5+ from start point 12, at its door: its floor lies under both screens, so the two
// soldiers and the two shield soldiers stand on it across the room (none falls out of it past
// x 1280). The point's opening scene (the town's fight scene) starts the kill quota of three; six
// wrench blows knock a soldier out (below 1000 health), and a shield soldier, which keeps its
// shield toward the protagonist, breaks under three that land on its back. The third knockout ends
// the fight: the quota and its switch leave the story, the end scenes play (the first in the
// laboratory, which upgrades the wrench), and the beaten soldiers are remembered. Played by what
// the screen shows (TownAtThePoint), at the default difficulty, within three tries.
TEST_F(DemoRouteIsland, TheTownsSoldiersStandOnItsFloorAndBeatingThreeEndsTheFight) {
  constexpr int kSoldier = 18, kShieldSoldier = 19;
  constexpr double kTownFloorTop = 560, kKnockedOut = 1000;
  RouteScript r;
  start_at_point(r, 12);
  TownAtThePoint player(r.now());
  const LiveRun::Result run = play_live(r, player, r.now() + 6000, "town-");
  ASSERT_TRUE(player.done) << "the fight was not won by pass " << run.last_pass;
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) { return report_at_stop(at, r, run, name); };
  const Report door = stop("town_door");
  ASSERT_EQ(door.room(), "vesh 5+") << run.log;
  const std::vector<ReportedNpc> standing = npcs_in(door);
  ASSERT_EQ(standing.size(), 4u) << door.line();
  for (const ReportedNpc& n : standing) EXPECT_EQ(n.y, kTownFloorTop) << "on the floor: " << door.line();
  EXPECT_GT(standing.back().x, 2000) << "the last shield soldier stands at the room's far end: " << door.line();
  const Report third = stop("town_third_knockout");
  int soldiers_out = 0, shields_broken = 0;
  for (const ReportedNpc& n : npcs_in(third)) {
    if (n.kind == kSoldier) soldiers_out += n.health < kKnockedOut;
    if (n.kind == kShieldSoldier) shields_broken += n.health < kKnockedOut;
  }
  // Which three fall is the seed's: of two soldiers and two shield soldiers, any three.
  EXPECT_EQ(soldiers_out + shields_broken, 3) << third.line();
  EXPECT_GT(std::atof(third.field("health").c_str()), 0) << "the protagonist lives through it";
  // The opening scene's quota is the room's: three of its four soldiers; once met, it goes.
  const auto story_after = [&](const char* name, const char* key) {
    return dumped_value(run.log, run.log.find("Input script: pass " + std::to_string(player.dumps.at(name)) + " "), "story flags", key);
  };
  EXPECT_EQ(story_after("town_quota", "murderrate"), "3") << "the quota the opening scene sets";
  EXPECT_EQ(story_after("town_won", "murderrate"), "") << "the quota is over";
  EXPECT_EQ(story_after("town_won", "murderrate2"), "");
  EXPECT_NE(story_after("town_won", "soldier+900+640+vesh+5+"), "") << "the first soldier is remembered";
  // The room's first shield soldier (x 1300) is remembered too when it is the one beaten.
  const std::vector<ReportedNpc> last = npcs_in(third);
  if (last.size() == 4 && last[1].health < kKnockedOut) {
    EXPECT_NE(story_after("town_won", "shielder+1300+640+vesh+5+"), "") << "the first shield soldier is remembered";
  }
  for (const char* scene : {"veshfight2", "veshfight3"}) {
    EXPECT_NE(run.log.find(std::string("Load ./data\\scene\\") + scene), std::string::npos) << "the end scene " << scene;
  }
  // The first end scene takes him to the laboratory, where he stood in the town.
  const Report won = stop("town_won");
  EXPECT_EQ(won.room(), "vesh 4+") << won.line();
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::vector<std::string>(rooms.begin() + static_cast<long>(rooms.size()) - 2, rooms.end()),
            (std::vector<std::string>{"vesh 5+", "vesh 4+"}));
  EXPECT_EQ(story_after("town_won", "wrenchplus"), "2") << "the laboratory's upgrade";
  EXPECT_EQ(stop("town_after_scene").field("move1"), "0") << "no swing left over";
  EXPECT_EQ(stop("town_swings_again").field("move1"), "1") << "Z swings: " << stop("town_swings_again").line();
}

}  // namespace
