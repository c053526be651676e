// The fights of the storm fortress and the final battle on the game binary, each from a save slot
// at its room's entrance, continued from the title: the README's walk in starts the fight, the
// README's keys take the boss's health down, and the room is loaded once for the whole run.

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

#include "game/demo_route_support.h"
#include "tools/content/text_forms.h"

namespace {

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

class DemoRouteIsland : public game_binary::GameBinary {
 protected:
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
  const std::vector<Report> at = play(slot_in("veldraneb", "17+", "300,560"), script, 1200, out);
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
  const std::vector<Report> at = play(slot_in("veldraneb", "26+", "2300,1068"), script, 1200, out);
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

// The town "vesh" 5+, continued by its door: its floor lies under both screens, so the two
// soldiers and the two shield soldiers stand on it across the room (none falls out of it past
// x 1280), and wrench swings at the soldiers as they close in knock both out (below 1000 health)
// in one load of the room. The shield soldiers turn their shields to the protagonist and take
// blows only from behind.
TEST_F(DemoRouteIsland, TheTownsSoldiersStandOnItsFloorAndTheWrenchKnocksBothOut) {
  constexpr int kSoldier = 18, kShieldSoldier = 19;
  constexpr double kTownFloorTop = 560, kKnockedOut = 1000;
  LevelScript script(7);
  script.hold(kRight, 30, 80).swings(90, 1400, 10).report(100).capture(1300, "town_soldiers");
  std::string out;
  const std::vector<Report> at = play(slot_in("vesh", "5+", "300,560"), script, 1700, out);
  ASSERT_EQ(at.size(), 2u) << out;
  const std::vector<Npc> standing = npcs_of(at[0]);
  ASSERT_EQ(standing.size(), 4u) << at[0].line();
  for (const Npc& n : standing) EXPECT_EQ(n.y, kTownFloorTop) << "on the floor: " << at[0].line();
  EXPECT_GT(standing.back().x, 2000) << "the last shield soldier stands at the room's far end: " << at[0].line();
  int knocked_out = 0;
  for (const Npc& n : npcs_of(at[1])) {
    if (n.kind == kSoldier) knocked_out += n.health < kKnockedOut;
    if (n.kind == kShieldSoldier) EXPECT_GT(n.health, kKnockedOut) << "not from the front: " << at[1].line();
  }
  EXPECT_EQ(knocked_out, 2) << at[1].line();
  EXPECT_EQ(at[1].room(), "vesh 5+");
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"vesh 5+"});
  expect_picture("town_soldiers");
}

}  // namespace
