/*
 * The calls share one process-wide record. A test or the installation fills in the machine's side,
 * init works out from it whether Steam counts as present, and the other calls check that result
 * before they count, store or return anything. Changing client_running or app_id therefore has no
 * effect until init runs again.
 */
#include "runtime/platform/steam_api.h"

#include <cstdlib>
#include <string>

#include "runtime/platform/files.h"

namespace {

// The application id file holds the id in decimal, as the Steam client's own tools write it.
uint32_t read_app_id_setting() {
  FileHandle file("steam_appid.txt", "r");
  if (!file.is_open()) return 0;
  char text[32] = {};
  const size_t n = file.read(text, sizeof(text) - 1);
  text[n] = '\0';
  char* end = nullptr;
  const unsigned long id = std::strtoul(text, &end, 10);
  // Text without digits leaves end at the start of the buffer, and an id above 32 bits is refused
  // rather than cut down; both give 0, which init treats as no id. Whatever follows the digits is
  // ignored, so "12\n" gives 12.
  return end != text && id <= UINT32_MAX ? static_cast<uint32_t>(id) : 0;
}

}  // namespace

SteamStandIn& steam_stand_in() {
  static SteamStandIn stand_in;
  return stand_in;
}

namespace steam_api {

bool init() {
  SteamStandIn& s = steam_stand_in();
  // An id already set wins over the file, and one read here is kept for later calls.
  if (s.app_id == 0) s.app_id = read_app_id_setting();
  s.initialised = s.client_running && s.app_id != 0;
  return s.initialised;
}

void run_callbacks() {
  SteamStandIn& s = steam_stand_in();
  if (s.initialised) ++s.callback_runs;
}

bool reset_all_stats(bool achievements_too) {
  SteamStandIn& s = steam_stand_in();
  if (!s.initialised || s.fail_stats_reset) return false;
  ++s.stats_resets;
  if (achievements_too) s.achievements.clear();
  return true;
}

bool request_current_stats() {
  SteamStandIn& s = steam_stand_in();
  if (!s.initialised || s.fail_stats_request) return false;
  ++s.stats_requests;
  return true;
}

bool set_achievement(const char* name) {
  SteamStandIn& s = steam_stand_in();
  if (!s.initialised || name == nullptr || *name == '\0') return false;
  s.achievements.insert(name);
  return true;
}

bool store_stats() {
  SteamStandIn& s = steam_stand_in();
  if (!s.initialised) return false;
  ++s.stats_stores;
  return true;
}

const char* achievement_display_name(const char* name) {
  const SteamStandIn& s = steam_stand_in();
  if (!s.initialised || name == nullptr) return "";
  const auto found = s.achievement_names.find(name);
  return found != s.achievement_names.end() ? found->second.c_str() : "";
}

const char* current_game_language() {
  const SteamStandIn& s = steam_stand_in();
  return s.initialised ? s.language.c_str() : "";
}

}  // namespace steam_api
