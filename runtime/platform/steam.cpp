#include "runtime/platform/steam.h"

#include <cctype>
#include <cstdlib>

#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/steam_api.h"

namespace {

// Steam is per process: it is brought up once at start-up and never shut down explicitly.
bool g_steam_initialised = false;

}  // namespace

int init_steam() {
  g_steam_initialised = steam_api::init();
  if (!g_steam_initialised) {
    log_write_cstring("Could not initialize Steam API");
    log_write_char('\n');
    return 0;
  }
  log_write_cstring("Initialized Steam API");
  log_write_char('\n');

  // Lets testers earn the achievements again from scratch.
  if (std::getenv("MULVEX_DEBUG_ACHIEVEMENTS") != nullptr && !steam_api::reset_all_stats(true)) {
    log_write_cstring("Could not reset stats");
    log_write_char('\n');
  }
  if (!steam_api::request_current_stats()) {
    log_write_cstring("Could not request Steam stats");
    log_write_char('\n');
  }

  std::string language = steam_api::current_game_language();
  if (language.empty()) language = "english";
  // The language selection compares names such as "German" exactly.
  language[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(language[0])));
  platform_set_language(language);
  log_write_cstring("Detected Steam language: ");
  log_write_string(language);
  log_write_char('\n');
  return 0;
}

bool steam_initialised() { return g_steam_initialised; }

void steam_run_callbacks() {
  if (g_steam_initialised) steam_api::run_callbacks();
}

std::string steam_achievement_name(const std::string& name) {
  if (!g_steam_initialised) return {};
  return steam_api::achievement_display_name(name.c_str());
}

void set_steam_achievement(const std::string& name) {
  if (!g_steam_initialised) return;
  steam_api::set_achievement(name.c_str());
  steam_api::store_stats();
}
