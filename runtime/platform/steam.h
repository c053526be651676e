#pragma once
// Steam stats and achievements. When Steam is present the game reports achievements to it and
// takes the game language from it; without Steam everything here quietly does nothing and the
// game runs with the default language.

#include <string>

// Start-up, called by main before the game manager starts. Logs whether Steam came up, requests
// the user's stats and stores the language Steam reports (first letter upper-cased, "German")
// as the platform language. Always returns 0: the game runs with or without Steam.
int init_steam();

bool steam_initialised();

// The Steam callback pump; the achievements object runs it once per pass.
void steam_run_callbacks();

// Grants an achievement by its id and stores the stats. Nothing (and no log line) without Steam.
void set_steam_achievement(const std::string& name);
// The achievement's display name as Steam shows it; "" without Steam or for an unknown id.
std::string steam_achievement_name(const std::string& name);
