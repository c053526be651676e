// Scratch: not for the repository. Sweeps extreme numbers through rooms under the sanitizers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/cutscenes/cutscenes.h"
#include "runtime/platform/control_bindings.h"
#include "game/rooms/room_test_support.h"
#include "runtime/scene/array_object.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/text_forms.h"

namespace {

using namespace room_test;

// The values put in place of a number. SWEEP_EXTREMES replaces the built-in list with
// comma-separated texts, so a run can be narrowed to one value; an empty piece between commas is
// kept as an empty text.
std::vector<std::string> extremes() {
  if (const char* e = std::getenv("SWEEP_EXTREMES")) {
    std::vector<std::string> out;
    std::string s(e);
    size_t start = 0;
    for (;;) {
      size_t c = s.find(',', start);
      out.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
      if (c == std::string::npos) break;
      start = c + 1;
    }
    return out;
  }
  // Both ends of the 32-bit range, magnitudes beyond it (1e12), half range (2^30 = 1073741824),
  // and nan and inf, which have no integer value. They stay texts because they are pasted into
  // records.
  return {"2147483647", "-2147483648", "1e12", "-1e12", "nan", "inf", "1073741824", "-1073741824", "99999999", "-99999999"};
}
// Filled once during static initialization, so the variable must be in the environment before the
// process starts.
const std::vector<std::string> kExtremes = extremes();

// A room or scene as editable text. A text cell carries one leading double quote and no closing
// one; a cell without it is a number.
struct Grid {
  std::vector<std::vector<std::string>> rows;  // text-form cells
  std::string text() const {
    std::string out;
    for (const auto& r : rows) {
      for (size_t i = 0; i < r.size(); ++i) out += (i ? "\t" : "") + r[i];
      out += "\n";
    }
    return out;
  }
};

// Reads a written array file back into text form. Standard output is captured around the load and
// dropped; the capture ends before returning, so callers can print.
Grid grid_of(const std::string& path) {
  Array a{0, 0, 0};
  testing::internal::CaptureStdout();
  a.load(path);
  testing::internal::GetCapturedStdout();
  Grid g;
  // Array cells count from 1, the rows and cells of Grid from 0.
  for (int y = 1; y <= a.size_y(); ++y) {
    std::vector<std::string> row;
    for (int x = 1; x <= a.size_x(); ++x) {
      const Value& v = a.get2(x, y);
      if (v.is_text()) row.push_back("\"" + v.as_string());
      else {
        char b[64];
        // 17 significant digits bring a double back unchanged when the text is parsed again.
        std::snprintf(b, sizeof b, "%.17g", v.as_number());
        row.push_back(b);
      }
    }
    g.rows.push_back(row);
  }
  return g;
}

// True only when strtod consumes the whole text: "-1" passes, while "30+" stops at the plus and
// "house" at its first letter, so room names are left alone.
bool is_number_text(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// Keeps empty fields, so joining with commas restores the text: "4,5,6," gives four fields, the
// last one empty.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t c = s.find(',', start);
    out.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
    if (c == std::string::npos) break;
    start = c + 1;
  }
  return out;
}

// Case number shared by the three play functions. It depends on which tests run, their order and
// the number of extremes, so a reported number is found again only with the same filter and list.
int g_counter = 0;

// Plays one room text: loads it, runs it, then requests the same room again and runs on. A failed
// ASSERT leaves only this function, and the sweep goes on to the next case.
void play(const std::string& label, const std::string& text) {
  const int start = std::getenv("SWEEP_START") ? std::atoi(std::getenv("SWEEP_START")) : 0;
  const int end = std::getenv("SWEEP_END") ? std::atoi(std::getenv("SWEEP_END")) : 1 << 30;
  // Counted before the range check, so skipped cases keep their numbers. SWEEP_START=100 with
  // SWEEP_END=102 plays 100 and 101.
  const int n = g_counter++;
  if (n < start || n >= end) return;
  // Printed before the stage is built: if a sanitizer stops the process, the last such line names
  // the case.
  std::fprintf(stderr, "SWEEP %d %s\n", n, label.c_str());
  RoomStage level;
  ASSERT_TRUE(write_demo_levels("."));
  const std::string name = "sw" + std::to_string(n);
  ASSERT_TRUE(array_from_grid_text(text).write("./data/lvl/house/" + name + ".lvl"));
  level.text(level.location(), alt::LocationObject::room) = name;
  level.load();
  level.run(30);
  level.request("99,house," + name + ",1,1");
  level.run(30);
}

// Counterpart of play for cutscene scripts. It reads SWEEP_START only, so its cases run on to the
// end of the sweep.
void play_scene_text(const std::string& label, const std::string& text) {
  const int start = std::getenv("SWEEP_START") ? std::atoi(std::getenv("SWEEP_START")) : 0;
  const int n = g_counter++;
  if (n < start) return;
  std::fprintf(stderr, "SWEEP %d %s\n", n, label.c_str());
  RoomStage level;
  ASSERT_TRUE(write_demo_levels("."));
  const std::string name = "sc" + std::to_string(n);
  ASSERT_TRUE(array_from_grid_text(text).write_into("./data/scene", name));
  level.load();
  level.call([&] {
    // The scripts of this case are loaded first, since the next call starts a cutscene by number.
    load_cutscene_scripts_call(level.f, name);
    start_cutscene_call(level.f, 1);
  });
  level.run(260);
}

// Every number of a room, each extreme in turn.
void sweep_grid(const std::string& label, const Grid& base, void (*play)(const std::string&, const std::string&));
void sweep_room(const std::string& label, const Grid& base) { sweep_grid(label, base, ::play); }
// The parameter hides the free function play, so the calls below go to the player passed in;
// sweep_room names ::play to pick the room one.
void sweep_grid(const std::string& label, const Grid& base, void (*play)(const std::string&, const std::string&)) {
  for (size_t y = 0; y < base.rows.size(); ++y) {
    for (size_t x = 0; x < base.rows[y].size(); ++x) {
      const std::string cell = base.rows[y][x];
      if (is_number_text(cell)) {
        for (const std::string& e : kExtremes) {
          // A fresh copy for every value, so a case differs from the base in a single number.
          Grid g = base;
          g.rows[y][x] = e;
          play(label + " row " + std::to_string(y + 1) + " col " + std::to_string(x + 1) + " = " + e, g.text());
        }
      } else if (!cell.empty() && cell[0] == '"') {
        // The quote is cut off before splitting, or the first field would not parse as a number.
        // "99,house,30+,1,1" has numbers in fields 1, 4 and 5, giving 30 cases with the ten
        // built-in values.
        std::vector<std::string> fields = split(cell.substr(1));
        for (size_t k = 0; k < fields.size(); ++k) {
          if (!is_number_text(fields[k])) continue;
          for (const std::string& e : kExtremes) {
            std::vector<std::string> f = fields;
            f[k] = e;
            std::string joined;
            for (size_t i = 0; i < f.size(); ++i) joined += (i ? "," : "") + f[i];
            Grid g = base;
            g.rows[y][x] = "\"" + joined;
            play(label + " row " + std::to_string(y + 1) + " col " + std::to_string(x + 1) + " field " +
                     std::to_string(k + 1) + " = " + e,
                 g.text());
          }
        }
      }
    }
  }
}

TEST(SweepScratch, DemoScene) {
  TempFolder folder("qv_sweep_scene");
  ASSERT_TRUE(demo_scene().write(folder.path().string(), "introcave"));
  sweep_grid("introcave", grid_of(folder.file("data/scene/introcave")), play_scene_text);
}

TEST(SweepScratch, DemoRooms) {
  TempFolder folder("qv_sweep");
  ASSERT_TRUE(write_demo_levels(folder.path().string()));
  for (const char* room : {"29+", "30+", "31+"}) {
    sweep_room(room, grid_of(folder.file(std::string("data/lvl/house/") + room + ".lvl")));
  }
}

// One record of each code, every number of it at an extreme at once.
TEST(SweepScratch, EveryCode) {
  // Opening shared by most cases below. It ends with a line feed, so the record under test becomes
  // the last row.
  const std::string head = "7\t1\t1\t1\t1\t\"1+,\t5\n0\n640\t640\t1680\t160\t0\t100\t16777215\t1\t\"a\t1\tCollisions\t\"\t\"\n300\t560\t32\t32\t0\t100\t16777215\t1\t\"\t3\tSprites\t\"1\t\"\n";
  for (const std::string& e : kExtremes) {
    const std::string many = e + "," + e + "," + e + "," + e + "," + e + "," + e + "," + e + "," + e + "," + e + "," + e;
    // One extreme makes 206 cases here, 82 in the next loop, 36 for zones and 2 at the end: 326,
    // or 3260 for the built-in list.
    for (int code = 2; code <= 104; ++code) {
      play("named " + std::to_string(code) + " fields " + e,
           head + "900\t400\t64\t64\t30\t100\t16777215\t" + std::to_string(code) + "\t\"1\t3\tSprites\t\"" + many + "\t\"\n");
      play("named " + std::to_string(code) + " columns " + e,
           head + e + "\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t" + std::to_string(code) + "\t\"1\t3\tSprites\t\"1,2,3,4,5,6\t\"\n");
    }
    for (int code = 2; code <= 42; ++code) {
      play("enemy " + std::to_string(code) + " fields " + e,
           head + "900\t400\t64\t64\t30\t100\t16777215\t" + std::to_string(code) + "\t\"\t2\tSprites\t\"" + many + "\t\"\n");
      play("enemy " + std::to_string(code) + " columns " + e,
           head + e + "\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t" + std::to_string(code) + "\t\"\t2\tSprites\t\"1,2,3,4,5,6\t\"\n");
    }
    // The kind stays intact as the first field, because apply_trigger_zone chooses its branch by
    // it; the extremes start at field 2.
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 10, 11, 13, 14, 15, 16, 17, 18, 19, 300, 400}) {
      play("zone " + std::to_string(kind) + " fields " + e,
           head + "900\t400\t64\t64\t0\t100\t16777215\t1\t\"\t3\tSprites\t\"" + std::to_string(kind) + "," + many + "\t\"\n");
      // Here the text is ordinary and the first four columns are extreme. The name stands in
      // fields 2 and 5, the latter being where a character's name is read; field 10 is "9", too
      // short to replace the "Default" animation.
      play("zone " + std::to_string(kind) + " columns " + e,
           head + e + "\t" + e + "\t" + e + "\t" + e + "\t0\t100\t16777215\t1\t\"\t3\tSprites\t\"" + std::to_string(kind) + ",Gandel,1,2,Gandel,5,6,7,8,9\t\"\n");
    }
    play("door columns " + e,
         head + e + "\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t100\t16777215\t\"1\t\"2\t3\tSprites\t\"99,house,30+,1,1\t\"\n");
    // The opening is written out again because the extremes go inside its own first row.
    play("header " + e,
         "7\t" + e + "\t" + e + "\t" + e + "\t" + e + "\t\"1+,\t" + e + "\n0\n640\t640\t1680\t160\t0\t100\t16777215\t1\t\"a\t1\tCollisions\t\"\t\"\n300\t560\t32\t32\t0\t100\t16777215\t1\t\"\t3\tSprites\t\"1\t\"\n");
  }
}

}  // namespace

namespace {
// Prints the base rooms, so that a row and column in a label can be looked up. It plays nothing
// and leaves the case numbers unchanged.
TEST(SweepScratch, DumpDemo) {
  TempFolder folder("qv_sweep_dump");
  ASSERT_TRUE(write_demo_levels(folder.path().string()));
  for (const char* room : {"29+", "30+", "31+"}) {
    std::printf("=== %s\n%s", room, grid_of(folder.file(std::string("data/lvl/house/") + room + ".lvl")).text().c_str());
  }
}
}  // namespace

namespace {
// Writes the save, then sets the restart slot before load(), so the load runs with the slot
// already chosen. The held directions afterwards make the loaded state move.
void play_save_text(const std::string& label, const std::string& text) {
  const int start = std::getenv("SWEEP_START") ? std::atoi(std::getenv("SWEEP_START")) : 0;
  const int n = g_counter++;
  if (n < start) return;
  std::fprintf(stderr, "SWEEP %d %s\n", n, label.c_str());
  RoomStage level;
  ASSERT_TRUE(write_demo_levels("."));
  ASSERT_TRUE(hashtable_from_key_text(text).write("./data/save1"));
  level.global(global_value::restart_slot) = 1;
  level.load();
  level.run(40);
  level.run(20, control_bit::right);
  level.run(20, control_bit::left);
}

// Sweeps the numeric fields of a save, one at a time: 34 of them, so 340 cases with the built-in
// list. Names and "1+2" do not parse as numbers and stay as they are.
TEST(SweepScratch, Save) {
  const std::vector<std::pair<std::string, std::string>> base = {
      {"folder", "house"}, {"file", "30+"}, {"position", "\"500,400"}, {"facing", "-1"}, {"defense", "7"},
      {"status", "\"1,2,3,4,5,6,7"}, {"deaths", "9"}, {"expertise", "2"}, {"gunpower", "3"}, {"quads", "4"},
      {"idle", "1"}, {"gun_used", "1"}, {"keys", "2"}, {"minimap", "1"}, {"mapx", "2"}, {"mapy", "1"},
      {"cooldown", "3"}, {"collectsize", "\"3,1+2,,5+6"}, {"collection", "\"1,0,1"}, {"powerups", "\"1,2,3"},
      {"tweak_own_3", "2"}, {"tweak_equip_3", "1"}, {"tweak_sales_1", "\"4,5,6,"}, {"globalobjectsz1", "\"a\\\\b,,"}};
  auto text_of = [](const std::vector<std::pair<std::string, std::string>>& kv) {
    std::string out;
    for (const auto& [k, v] : kv) out += k + "=" + v + "\n";
    return out;
  };
  for (size_t i = 0; i < base.size(); ++i) {
    const std::string v = base[i].second;
    std::vector<std::string> fields = split(v[0] == '"' ? v.substr(1) : v);
    for (size_t k = 0; k < fields.size(); ++k) {
      if (!is_number_text(fields[k])) continue;
      for (const std::string& e : kExtremes) {
        std::vector<std::string> f = fields;
        f[k] = e;
        std::string joined;
        for (size_t j = 0; j < f.size(); ++j) joined += (j ? "," : "") + f[j];
        auto kv = base;
        // The quote returns when the value had one or holds several fields; a lone number such as
        // facing stays unquoted.
        kv[i].second = (v[0] == '"' || f.size() > 1 ? "\"" : "") + joined;
        play_save_text(base[i].first + " field " + std::to_string(k + 1) + " = " + e, text_of(kv));
      }
    }
  }
}
}  // namespace
