#pragma once
// The part of the Steam client interface that the game uses, and nothing more. There is no Steam
// SDK for this build, so this is our own stand-in: by default it behaves like a machine where the
// Steam client is not running (initialisation fails and the game carries on without
// achievements). Tests switch it on in-process and read back what the game reported.

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace steam_api {

// Connects to the Steam client; false when it is not running or the game has no application id.
bool init();
// Delivers pending Steam callbacks; the game calls it once per pass.
void run_callbacks();
// User stats: each returns false when Steam refuses (not initialised, or the call failed).
bool reset_all_stats(bool achievements_too);
bool request_current_stats();
bool set_achievement(const char* name);
bool store_stats();
// An achievement's display name in the user's language (Steam's "name" display attribute); ""
// when not initialised or the achievement is unknown.
const char* achievement_display_name(const char* name);
// The game language chosen in the Steam client, in Steam's lower-case form ("german"); "" when
// not initialised.
const char* current_game_language();

}  // namespace steam_api

// The stand-in's state. `client_running` and the fields before it describe the machine; the rest
// records what the game did.
struct SteamStandIn {
  bool client_running = false;
  // The game's application id: a setting of the installation, read from "steam_appid.txt" in
  // the working folder when init finds none set. Steam needs it to know which game is running.
  uint32_t app_id = 0;
  std::string language = "english";
  bool fail_stats_reset = false;
  bool fail_stats_request = false;
  // The achievements the application defines, by id, with their display names. The stand-in
  // knows the game's own achievements that the game shows by name.
  std::map<std::string, std::string> achievement_names = {{"KAVRO_DESSEL", "Every Treasure Found"},
                                                          {"SOLVAR_BRINT", "First Tweak"},
                                                          {"BARDELKIN", "Tweak Hoard"},
                                                          {"NORVEL_SKAD", "After the Storm"},
                                                          {"VARNHOLT", "Two Against One"}};

  bool initialised = false;
  int callback_runs = 0;
  int stats_resets = 0;
  int stats_requests = 0;
  int stats_stores = 0;
  std::set<std::string> achievements;
};

// The one stand-in of the process (Steam is per process).
SteamStandIn& steam_stand_in();
