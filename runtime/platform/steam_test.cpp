#include "runtime/platform/steam.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "runtime/platform/platform.h"
#include "runtime/platform/steam_api.h"
#include "runtime/platform/steam_object.h"

namespace steam_test {

class SteamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    steam_stand_in() = SteamStandIn{};
    platform_set_language("");
    unsetenv("MULVEX_DEBUG_ACHIEVEMENTS");
  }
  void TearDown() override {
    steam_stand_in() = SteamStandIn{};
    init_steam();  // leaves Steam absent again for the tests that follow
    platform_set_language("");
    unsetenv("MULVEX_DEBUG_ACHIEVEMENTS");
  }
  // Only describes the machine; the game sees Steam after the next init_steam. A nonzero id keeps
  // init from looking for steam_appid.txt.
  static void steam_present(const char* language) {
    SteamStandIn& s = steam_stand_in();
    s.client_running = true;
    s.app_id = 1;
    s.language = language;
  }
  static std::string init_and_capture_log() {
    testing::internal::CaptureStdout();
    // A failed EXPECT does not leave the function, so the capture is still ended on the next line.
    EXPECT_EQ(init_steam(), 0);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(SteamTest, WithoutSteamTheGameRunsOnWithoutAchievementsOrLanguage) {
  struct Case {
    const char* what;
    bool client_running;
    uint32_t app_id;
  };
  for (const Case c : {Case{"no client", false, 1}, Case{"no application id", true, 0}}) {
    SCOPED_TRACE(c.what);
    steam_stand_in() = SteamStandIn{};
    steam_stand_in().client_running = c.client_running;
    // With id 0 init turns to steam_appid.txt, so this case relies on the working folder holding
    // no usable id.
    steam_stand_in().app_id = c.app_id;
    EXPECT_EQ(init_and_capture_log(), "Could not initialize Steam API\n");
    EXPECT_FALSE(steam_initialised());
    // A failed init returns before it touches the language, so the value from SetUp remains.
    EXPECT_EQ(platform_get_language(), "");

    testing::internal::CaptureStdout();
    set_steam_achievement("ACH_FIRST");
    steam_run_callbacks();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(steam_stand_in().achievements.empty());
    EXPECT_EQ(steam_stand_in().stats_stores, 0);
    EXPECT_EQ(steam_stand_in().callback_runs, 0);
  }
}

TEST_F(SteamTest, PresentSteamGivesTheLanguageAndStoresEveryGrantedAchievement) {
  steam_present("german");
  EXPECT_EQ(init_and_capture_log(),
            "Initialized Steam API\nDetected Steam language: German\n");
  EXPECT_TRUE(steam_initialised());
  EXPECT_EQ(platform_get_language(), "German");
  EXPECT_EQ(steam_stand_in().stats_requests, 1);
  // SetUp removed the environment variable, so start-up does not ask for a reset.
  EXPECT_EQ(steam_stand_in().stats_resets, 0);

  set_steam_achievement("ACH_FIRST");
  EXPECT_EQ(steam_stand_in().achievements, std::set<std::string>{"ACH_FIRST"});
  EXPECT_EQ(steam_stand_in().stats_stores, 1);
  // Granting it again stores again and changes nothing else.
  set_steam_achievement("ACH_FIRST");
  EXPECT_EQ(steam_stand_in().achievements.size(), 1u);
  EXPECT_EQ(steam_stand_in().stats_stores, 2);

  // The achievements object pumps Steam's callbacks once per pass.
  SteamObject* achievements = new_steam_object(0, 0, 16);
  achievements->update();
  achievements->update();
  EXPECT_EQ(steam_stand_in().callback_runs, 2);
  achievements->dealloc();
}

TEST_F(SteamTest, StartUpFailuresAreLoggedAndIgnored) {
  // An empty language makes init_steam fall back to "english", which is then stored as "English".
  steam_present("");
  steam_stand_in().achievements = {"ACH_OLD"};
  steam_stand_in().fail_stats_request = true;
  EXPECT_EQ(init_and_capture_log(),
            "Initialized Steam API\nCould not request Steam stats\nDetected Steam language: English\n");
  EXPECT_EQ(platform_get_language(), "English");
  EXPECT_EQ(steam_stand_in().achievements.size(), 1u);  // stats are only reset on request

  // The tester's reset: achievements wiped, or a logged failure.
  setenv("MULVEX_DEBUG_ACHIEVEMENTS", "1", 1);
  steam_stand_in().fail_stats_request = false;
  EXPECT_EQ(init_and_capture_log(), "Initialized Steam API\nDetected Steam language: English\n");
  EXPECT_TRUE(steam_stand_in().achievements.empty());
  // The variable is still set, so the next start-up tries the reset again; its failure is logged
  // and the language is still reported.
  steam_stand_in().fail_stats_reset = true;
  EXPECT_EQ(init_and_capture_log(),
            "Initialized Steam API\nCould not reset stats\nDetected Steam language: English\n");
}

}  // namespace
