// The island town's fight (vesh 5+) won on the game binary at the default difficulty from a new
// game's walk, played by what the screen shows (upgrade_walk.h): the villager's door 6 to the
// island, across its pool once the walker is seen walking away, the statue between the right
// bank's doors (its checkpoint), and door 14 into the town, whose fight's opening saves the
// checkpoint at its door (where Try Again puts a player the town beat). The first step off the
// door starts the kill quota (the counter shows 3); the soldiers are
// taken on first, then a shield soldier from up close (town_fight.h), and the third knockout ends
// the fight: the end scene takes him, where he stands, to the laboratory (vesh 4+), whose
// ceremony hands him the upgraded wrench (its picture held up, its caption under him); two spins
// there charge the arm, as only that wrench's do. Its door 20 leads back to the town beside the
// door to the island; out by that one and straight back in, the won fight stays won: no counter
// comes up again. Then on, as a player goes on with the upgraded wrench: nothing saves between
// the laboratory and the fights that need it, so the walk goes back across the pool to the
// villager's room and one door back to the sixth room's statue, where the statue's page saves
// its first slot. The run's whole disk is kept (keep_disk "upgrade_walk") for the runs chained
// after it, which load that slot from the title. (Start point 12 plays the same fight after its
// opening scene: island_and_fortress_fights_test.cpp.)
//
// Tried and left: the old timetable (keys at fixed passes after the generator was seeded again at
// the town's door) lost the first soldier's race on other seeds; a player who swims at once met
// the walker coming back along the right bank (it turns toward whoever it sees within 320 px) and
// was shoved into the dip below the bank, so the swim waits for the walker to walk away.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "game/routes/support/play/island_reports.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/walks/upgrade_walk.h"
#include "game/routes/support/walks/upgrade_walk_places.h"
#include "runtime/scene/hashtable.h"

namespace town_won_test {

using namespace demo_route;

class DemoRouteTownWon : public SlotRoute {};

constexpr int kSoldier = 18, kShieldSoldier = 19;
// Six blows of 30 knock a soldier out (1160 to 980), three on its back a shield soldier (1080 to
// 990): below 1000 it lies beaten.
constexpr double kKnockedOut = 1000;
// The arm's charge at which the wrench is electrified; two spins of the upgraded wrench reach it.
constexpr double kCharged = 1000;
// The laboratory's caption, and the ceremony's state.
constexpr int kUpgradeCaption = 3587;
// A town soldier's colours in the demo's looks (a figure per character, its colour by its type):
// its body and, darker, its legs; the soldier's grey, the shield soldier's green.
struct FigureColours {
  unsigned char body[3], legs[3];
};
FigureColours colours_of(int type) {
  return type == type_id::N_Soldier ? FigureColours{{90, 90, 110}, {40, 40, 49}} : FigureColours{{40, 170, 80}, {18, 76, 36}};
}

// The extent of a figure's colours inside its box in a stop's picture (the box in room pixels,
// the view's place from the report): its width and height in pixels.
std::pair<int, int> figure_extent(const std::filesystem::path& png, const Report& r, const ShownSprite& body, int type) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 3);
  if (pixels == nullptr) return {0, 0};
  const FigureColours colours = colours_of(type);
  // The view's left and top in the room: the feet's room place less their place in the view.
  const int view_left = feet_x(r) - static_cast<int>(r.view_x()), view_top = static_cast<int>(r.y() - r.view_y());
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = std::max(0, body.top - view_top); y < std::min(h, body.bottom - view_top); ++y) {
    for (int x = std::max(0, body.left - view_left); x < std::min(w, body.right - view_left); ++x) {
      const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 3;
      bool ours = false;
      for (const unsigned char* colour : {colours.body, colours.legs}) {
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - colour[c]) <= 8;
        ours = ours || near;
      }
      if (!ours) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  stbi_image_free(pixels);
  return right < 0 ? std::pair{0, 0} : std::pair{right - left + 1, bottom - top + 1};
}

TEST_F(DemoRouteTownWon, FromANewGamesWalkTheTownsThreeKnockoutsEndItsFightAtTheDefaultDifficulty) {
  RouteScript r;
  const long landing = to_the_islands_landing(r);
  UpgradeWalker player(landing);
  const LiveRun::Result run = play_live(r, player, kUpgradeWalkPasses, "town-walk-");
  const std::map<long, Report> at = reports(run.log);
  ASSERT_EQ(player.phase(), UpgradePhase::done) << "the walk stopped at pass " << run.last_pass << ", its phases " << player.phases_taken();
  EXPECT_LT(player.tries().deaths(), Tries::kTries);
  std::printf("The walk: %d deaths, %ld passes from the town's door to the laboratory\n", player.tries().deaths(),
              player.passes_in_town());
  const auto stop = [&](const std::string& name) { return report_at_stop(at, r, run, name); };
  const auto story_at = [&](const std::string& dump, const char* key) {
    const long pass = player.dumps().at(dump);
    return dumped_value(run.log, run.log.find("Input script: pass " + std::to_string(pass) + " "), "story flags", key);
  };

  // The island: in by the villager's door, over the pool onto the right bank, its statue's page.
  const Report island = stop("island"), bank = stop("right_bank"), statue = stop("island_statue");
  ASSERT_EQ(island.room(), "vesh 1+") << island.line();
  EXPECT_EQ(feet_x(island), kIsleArrivalX) << island.line();
  EXPECT_EQ(bank.room(), "vesh 1+") << bank.line();
  EXPECT_GE(feet_x(bank), kIsleRightBank) << "on the bank, not in the dip below it: " << bank.line();
  EXPECT_EQ(bank.y(), kIsleFloorY) << bank.line();
  EXPECT_EQ(statue.field("newpause"), "15") << "the statue's page: " << statue.line();
  EXPECT_EQ(statue.field("move1"), "19") << statue.line();

  // The town: he stands at its door with the four soldiers in the room and no quota yet.
  const Report town = stop("town");
  ASSERT_EQ(town.room(), "vesh 5+") << town.line();
  EXPECT_EQ(feet_x(town), kTownIslandDoorX) << town.line();
  EXPECT_EQ(npcs_in(town).size(), 4u) << "two soldiers and two shield soldiers: " << town.line();
  EXPECT_EQ(story_at("town", "murderrate"), "") << "no quota as he comes in";

  // The first one beaten, a soldier or a shield soldier (whichever the seed's fight puts down
  // first), counts as it flips back: the quota of three, which the first step in started, is down
  // to 2. A beaten soldier lies down where it landed (its flip's last frame, drawn lying along its
  // feet's line: wider than it is tall), where the row says so.
  ASSERT_EQ(player.dumps().count("knockout"), 1u) << "no soldier was seen beaten";
  EXPECT_EQ(story_at("knockout", "murderrate"), "2");
  EXPECT_EQ(story_at("knockout", "murderrate2"), "1");
  ASSERT_TRUE(player.lying_drawn_) << "no beaten soldier was drawn in its lying frame";
  // Where a seed's fight leaves one lying alone wholly in the view, its picture shows the body
  // lying along the floor: wider than tall (standing, a figure is far taller than wide). The
  // hits' glows can be drawn over part of it, so no more is asked of its width.
  const Report lying = stop("lying");
  if (lying.found()) {
    const auto [wide, tall] = figure_extent(folder() / "lying.png", lying, player.lying_, player.lying_type_);
    EXPECT_GT(wide, tall) << "the beaten soldier lies down (" << wide << " by " << tall << "): " << lying.line();
    EXPECT_GT(tall, 0);
  }

  // Through the fight he keeps some health; when the end scene takes him to the laboratory, three
  // of the four are out (the quota's three; a swing still under way as the quota ends can take the
  // fourth), a shield soldier among them.
  const Report& won = player.last_in_town_.record();
  int soldiers_out = 0, shields_out = 0;
  for (const ReportedNpc& n : npcs_in(won)) {
    if (n.kind == kSoldier) soldiers_out += n.health < kKnockedOut;
    if (n.kind == kShieldSoldier) shields_out += n.health < kKnockedOut;
  }
  EXPECT_GE(soldiers_out + shields_out, 3) << won.line();
  EXPECT_GE(shields_out, 1) << "a shield soldier beaten from behind: " << won.line();
  EXPECT_GT(std::atof(won.field("health").c_str()), 0) << won.line();
  EXPECT_EQ(story_at("lab", "murderrate"), "") << "the quota is over";
  EXPECT_EQ(story_at("lab", "murderrate2"), "");
  EXPECT_NE(story_at("lab", "soldier+900+640+vesh+5+"), "") << "the first soldier is remembered";
  for (const char* scene : {"veshfight2", "veshfight3"}) {
    EXPECT_NE(run.log.find(std::string("Load ./data\\scene\\") + scene), std::string::npos) << "the end scene " << scene;
  }

  // The laboratory: the ceremony holds up the upgraded wrench (the item icon's second tool, the
  // wrench with its spark) with its caption under him, and the tools list has it; then he is
  // handed back. The room's steps: the upgrade (wrenchplus 2) and the scene after it (postlab 1).
  const Report lab = stop("lab"), upgrade = stop("lab_upgrade"), free = stop("lab_free");
  ASSERT_EQ(lab.room(), "vesh 4+") << lab.line();
  EXPECT_EQ(upgrade.field("move1"), std::to_string(special_state::item_get)) << "the ceremony: " << upgrade.line();
  EXPECT_NE(("," + upgrade.field("texts") + ",").find("," + std::to_string(kUpgradeCaption) + ","), std::string::npos)
      << "its caption: " << upgrade.line();
  bool icon = false;
  for (const ShownSprite& e : player.seen().at("lab_upgrade").sprites(type_id::Effects)) {
    icon = icon || (e.animation == "Get_Tools" && e.frame == 2);
  }
  EXPECT_TRUE(icon) << "the upgraded wrench's picture held up";
  EXPECT_EQ(free.field("tools"), "1,1,0,0,") << "the upgrade among the tools: " << free.line();
  EXPECT_EQ(free.field("cutscene"), "-1") << "handed back: " << free.line();
  EXPECT_EQ(story_at("back_in", story_flag::wrenchplus), "2");
  EXPECT_EQ(story_at("back_in", "postlab"), "1");
  // Two spins charge the arm.
  const std::string arm = "Game state, instance " + std::to_string(type_id::PlayerArm) + ".0:";
  const size_t arm_at = run.log.find(arm, run.log.find("Input script: pass " + std::to_string(player.dumps().at("charged")) + " "));
  ASSERT_NE(arm_at, std::string::npos);
  const std::string arm_line = run.log.substr(arm_at, run.log.find('\n', arm_at) - arm_at) + " ";
  const std::string charge_key = " v" + std::to_string(alt::PlayerArm::overdrive.index) + "=";
  const size_t charge = arm_line.find(charge_key);
  ASSERT_NE(charge, std::string::npos) << "no charge: " << arm_line;
  EXPECT_GE(std::atof(arm_line.c_str() + charge + charge_key.size()), kCharged) << arm_line;

  // Door 20 back to the town beside its door to the island; out, straight back in: the won fight
  // stays won, no quota comes back.
  const Report lab_door = stop("lab_door"), town_again = stop("town_again"), back_in = stop("back_in");
  EXPECT_EQ(lab_door.room(), "vesh 4+") << lab_door.line();
  EXPECT_LT(std::abs(feet_x(lab_door) - kLabTownDoorX), 25) << lab_door.line();
  ASSERT_EQ(town_again.room(), "vesh 5+") << town_again.line();
  EXPECT_LT(std::abs(feet_x(town_again) - kTownLabDoorX), 25) << town_again.line();
  EXPECT_EQ(stop("island_again").room(), "vesh 1+") << stop("island_again").line();
  ASSERT_EQ(back_in.room(), "vesh 5+") << back_in.line();
  EXPECT_GT(feet_x(back_in), kTownPastTheQuotaX - 30) << back_in.line();
  EXPECT_EQ(story_at("back_in", "murderrate"), "") << "no quota again";
  EXPECT_EQ(story_at("back_in", "murderrate2"), "");

  // Across the pool to the left bank, the villager's room, the sixth room's statue: its first slot
  // holds the upgraded wrench.
  const Report left_bank = stop("left_bank"), saved = stop("saved");
  EXPECT_EQ(left_bank.room(), "vesh 1+") << left_bank.line();
  EXPECT_LT(feet_x(left_bank), kIsleLeftBank) << "out of the water: " << left_bank.line();
  EXPECT_EQ(left_bank.field("water"), "0") << left_bank.line();
  ASSERT_EQ(saved.room(), "house 34+") << saved.line();
  EXPECT_LT(std::abs(feet_x(saved) - kSixthRoomStatueX), 40) << saved.line();
  EXPECT_EQ(saved.field("newpause"), "19") << "the notice after the save: " << saved.line();
  EXPECT_EQ(saved.field("health"), "100") << "the statue makes him whole: " << saved.line();
  Hashtable slot(0, 0, 0);
  ASSERT_TRUE(slot.load((folder() / "data" / "save1").string())) << "the statue wrote its first slot";
  EXPECT_EQ(slot.get_number(story_flag::wrenchplus), 2) << "the slot holds the upgraded wrench";
  EXPECT_EQ(slot.get_string("folder"), "house");
  EXPECT_EQ(slot.get_string("file"), "34+") << "the sixth room, at its statue";
  EXPECT_EQ(slot.get_number("difficulty"), 0) << "the default difficulty";
  std::printf("The walk's disk, slot 1: %s %s at %s, wrenchplus %.0f, tools %s, vesh %.0f\n", slot.get_string("folder").c_str(),
              slot.get_string("file").c_str(), slot.get_string("position").c_str(), slot.get_number(story_flag::wrenchplus),
              slot.get_string("tools").c_str(), slot.get_number("vesh"));
  const std::vector<std::string> rooms = room_loads(run.log);
  const std::vector<std::string> way_on = {"vesh 5+", "vesh 4+", "vesh 5+", "vesh 1+", "vesh 5+", "vesh 1+", "house 40+", "house 34+"};
  ASSERT_GE(rooms.size(), way_on.size());
  EXPECT_EQ(std::vector<std::string>(rooms.end() - static_cast<long>(way_on.size()), rooms.end()), way_on);
  EXPECT_EQ(std::vector<std::string>(rooms.begin(), rooms.begin() + 4),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 1+"}));
  keep_disk(kUpgradeDisk);
}

// The island's statue keeps the pool's crossing behind a player: saved there, a walk left off the
// bank into the pool, where he sinks to its bottom and drowns, and Try Again starts him on the
// right bank at the statue (and not in the start room, the last place that saved before the
// statue stood there), before the town.
class DrownedAfterTheStatue : public LivePlayer {
 public:
  explicit DrownedAfterTheStatue(long from) : walker_(from) {}
  Tries tries;
  Screen tried_again;
  long drowned_at = -1;
  void play(const Screen& s, Hands& h) override {
    if (!saved_) {
      walker_.play(s, h);
      saved_ = walker_.phase() == UpgradePhase::to_town;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      if (drowned_at < 0) drowned_at = s.pass();
      return h.wait(5);
    }
    if (drowned_at < 0) {
      // Left off the bank into the pool, and nothing more: he sinks.
      if (s.swims()) {
        h.release_all();
      } else {
        h.hold_only({kLeft});
      }
      return h.wait(5);
    }
    if (!s.in_play()) return h.wait(2);
    if (back_at_ < 0) {
      back_at_ = s.pass();
      return h.wait(30);
    }
    tried_again = s;
    h.stop("tried_again");
    h.report();
    h.dump_state();
    dump_ = s.pass();
    return h.finish();
  }
  long dump() const { return dump_; }

 private:
  UpgradeWalker walker_;
  bool saved_ = false;
  long back_at_ = -1, dump_ = -1;
};

TEST_F(DemoRouteTownWon, TheIslandsStatueIsWhereTryAgainStartsAPlayerWhoDiesOnTheIsland) {
  RouteScript r;
  const long landing = to_the_islands_landing(r);
  DrownedAfterTheStatue player(landing);
  const LiveRun::Result run = play_live(r, player, landing + 6000, "island-statue-");
  ASSERT_GT(player.drowned_at, 0) << "he did not drown by pass " << run.last_pass;
  ASSERT_GT(player.dump(), 0) << "no Try Again";
  const Screen& again = player.tried_again;
  EXPECT_EQ(again.room(), "vesh 1+") << again.line();
  EXPECT_LT(std::abs(again.x() - kIsleStatueX), 40) << "at the statue: " << again.line();
  EXPECT_EQ(again.y(), kIsleFloorY) << again.line();
  EXPECT_EQ(dumped_value(run.log, run.log.find("Input script: pass " + std::to_string(player.dump()) + " "), "story flags", "murderrate"),
            "");
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(rooms, (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 1+", "vesh 1+"}));
}

// The town's fight saves its checkpoint on the way in: from a new game's walk across the pool
// straight to door 14 (the island's statue passed by), he stands at the town's door, among the
// soldiers' blows and shots, until he dies. Try Again starts him there, at the town's door (not
// in the start room, the last place he saved before), with the soldiers all standing, and the
// first step in starts the kill quota again: the fight is there to be fought.
class DiedInTheTown : public LivePlayer {
 public:
  explicit DiedInTheTown(long from) : walker_(from, false) {}
  Tries tries;
  Screen tried_again;
  long died_at = -1, quota_at = -1;
  void play(const Screen& s, Hands& h) override {
    if (!in_town_) {
      walker_.play(s, h);
      in_town_ = walker_.phase() == UpgradePhase::town;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      if (died_at < 0) died_at = s.pass();
      return h.wait(5);
    }
    if (died_at < 0) {
      // Standing in the fight, and nothing more.
      h.release_all();
      return h.wait(5);
    }
    if (!s.in_play() || s.y() != kIsleFloorY) return h.wait(2);
    if (back_at_ < 0) {
      back_at_ = s.pass();
      TownFighter::look(h);
      return h.wait(30);
    }
    if (!looked_again_) {
      // The soldiers' sprites come with the screens after the look asked for on the first pass back.
      looked_again_ = true;
      tried_again = s;
    }
    if (quota_at < 0 && s.x() < kTownPastTheQuotaX) {
      h.walk(kRight);
      return h.wait(2);
    }
    if (quota_at < 0) {
      h.walk(0);
      quota_at = s.pass();
      h.dump_state();
      return h.wait(5);
    }
    return h.finish();
  }

 private:
  UpgradeWalker walker_;
  bool in_town_ = false;
  long back_at_ = -1;
  bool looked_again_ = false;
};

TEST_F(DemoRouteTownWon, ADeathInTheTownTriesAgainAtItsDoorWithTheFightStillToFight) {
  RouteScript r;
  const long landing = to_the_islands_landing(r);
  DiedInTheTown player(landing);
  const LiveRun::Result run = play_live(r, player, landing + 9000, "town-death-");
  ASSERT_GT(player.died_at, 0) << "he did not die in the town by pass " << run.last_pass;
  const Screen& again = player.tried_again;
  EXPECT_EQ(again.room(), "vesh 5+") << "Try Again at the town's door: " << again.line();
  EXPECT_LT(std::abs(again.x() - kTownIslandDoorX), 40) << again.line();
  int standing = 0;
  for (int type : {type_id::N_Soldier, type_id::N_Shielder}) {
    for (const ShownSprite& one : again.sprites(type)) standing += town_soldier_stands(one);
  }
  EXPECT_GE(standing, 1) << "soldiers to fight: " << again.line();
  ASSERT_GT(player.quota_at, 0) << "no step in after Try Again; last pass " << run.last_pass;
  // The run's one state dump after the death: the one past the quota's triggers.
  const size_t dump = run.log.rfind("Game state, story flags:");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_EQ(dumped_value(run.log, dump, "story flags", "murderrate"), "3") << "the quota starts again";
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(rooms, (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 1+", "vesh 5+", "vesh 5+"}));
}

}  // namespace town_won_test
