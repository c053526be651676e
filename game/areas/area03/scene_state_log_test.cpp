// The debug log of the island's scene keys that no room reads.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "runtime/scene/hashtable.h"

namespace scene_state_log_test {

constexpr const char* kLine = "Scene state no room handles: ";

struct Logged : area03_test::IsleRoom {
  explicit Logged(const char* room, double debug = 1) : IsleRoom(room) {
    global(global_value::debug_mode) = debug;
    story().set_double_if_absent("vesh", 40);
  }
  // The log lines of kind kLine that one pass writes.
  std::string pass_log() {
    clear_log();
    pass();
    const std::string& out = log();
    std::string lines;
    for (size_t at = out.find(kLine); at != std::string::npos; at = out.find(kLine, at + 1)) {
      lines += out.substr(at, out.find('\n', at) - at + 1);
    }
    return lines;
  }
};

// A key the room reads is not named; one it does not read is, only in debug mode.
TEST(SceneStateLog, NamesOnlyKeysTheRoomDoesNotReadInDebugMode) {
  struct Case {
    const char* room;
    const char* key;
    double debug;
    bool logged;
  } cases[] = {
      {"13+", "white", 1, true},   {"13+", "white", 0, false},    {"13+", "white", 2, false},
      {"29+", "white4", 1, true},  {"27+", "knock", 1, false},    {"28+", "scrolling", 1, true},
      {"6", "saveit", 1, true},    {"20+", "scrolling", 1, false}, {"29+", "saveit", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + c.key + " " + std::to_string(c.debug));
    Logged t(c.room, c.debug);
    t.scene().set_double_if_absent(c.key, 0);
    // GCC 12 at -O2 takes the inlined moves of these appends for copies past the end of a short
    // string (a false -Warray-bounds or -Wstringop-overflow inside std::string).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    const std::string expected = std::string(kLine) + "\"" + c.key + "\" in room \"" + c.room + "\"\n";
#pragma GCC diagnostic pop
    EXPECT_EQ(t.pass_log(), c.logged ? expected : "");
  }
}

// A standing key is named once; after it goes and comes back it is named again.
TEST(SceneStateLog, NamesAStandingKeyOnceUntilItGoes) {
  Logged t("13+");
  t.scene().set_double_if_absent("white5", 0);
  t.scene().set_double_if_absent("knock", 0);
  EXPECT_EQ(t.pass_log(), std::string(kLine) + "\"white5\" in room \"13+\"\n" + kLine + "\"knock\" in room \"13+\"\n");
  EXPECT_EQ(t.pass_log(), "");
  t.scene().remove("white5");
  EXPECT_EQ(t.pass_log(), "");
  t.scene().set_double_if_absent("white5", 0);
  EXPECT_EQ(t.pass_log(), std::string(kLine) + "\"white5\" in room \"13+\"\n");
}

}  // namespace
