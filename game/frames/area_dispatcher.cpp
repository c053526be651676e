// The area dispatcher: the enemy kinds of every area, the eleven area-section flags, and the
// groups of the active sections. A section is active when an enemy of one of its kinds exists
// anywhere in the room or when the location belongs to it, so several can run in one pass.

#include <array>
#include <string_view>
#include <utility>

#include "game/areas/area01/area01.h"
#include "game/areas/area02/area02.h"
#include "game/areas/area03/area03.h"
#include "game/areas/area04/area04.h"
#include "game/areas/area05/area05.h"
#include "game/areas/area06/area06.h"
#include "game/areas/area07/area07.h"
#include "game/areas/area08/area08.h"
#include "game/areas/area09/area09.h"
#include "game/areas/area10/area10.h"
#include "game/areas/extra/extra.h"
#include "game/kit/event_kit.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"

namespace {

// A location that belongs to a section: the area key and, where given, the room key.
struct Place {
  std::string_view area;
  std::string_view room;  // empty: any room of the area
};

// A section's rule and group. Kind tests run on NPC `type`: low..high without `excluded`, and the
// one extra kind (section 4's timed shooter); a value of 0 means none.
struct Section {
  LiteralKey key;
  double low, high, excluded, extra_kind;
  std::array<Place, 3> places;
  const char* group_name;
  void (*group)(GameFrame&);
};

constexpr double kNone = 0;

constexpr std::array<Section, kAreaSectionCount> kSections = {{
    {"sh_dunmarrow", 1, 6, kNone, kNone, {{{"blocky", ""}, {"house", "6+"}}}, "run_section1_events",
     run_section1_events},
    {"sh_wasteland", 7, 10, npc_kind::thrown_explosive, kNone, {{{"desert", ""}, {"house", "5+"}}},
     "run_section2_events", run_section2_events},
    {"sh_calvostra", 12, 19, npc_kind::key_body, kNone, {{{"vesh", ""}}}, "run_section3_events",
     run_section3_events},
    {"sh_yorrendal", 20, 24, kNone, npc_kind::timed_shooter, {{{"wood", ""}}}, "run_section4_events",
     run_section4_events},
    {"sh_tower", 25, 27, kNone, kNone, {{{"tower", ""}}}, "run_section5_events", run_section5_events},
    {"sh_mountain", 28, 30, kNone, kNone, {{{"mountain", ""}}}, "run_section6_events", run_section6_events},
    {"sh_veldrane", 32, 35, kNone, kNone, {{{"veldrane", ""}}}, "run_section7_events", run_section7_events},
    {"sh_lomburvin", 36, 37, kNone, kNone, {{{"city", ""}}}, "run_section8_events", run_section8_events},
    {"sh_veldraneb", 38, 39, kNone, kNone, {{{"house", "18+"}, {"house", "19+"}, {"veldraneb", ""}}},
     "run_section9_events", run_section9_events},
    {"sh_finale", 40, 43, kNone, kNone, {{{"midway", ""}, {"descent", ""}, {"house", "22+"}}},
     "run_section10_events", run_section10_events},
    // The extra section has no enemy kinds; its groups are run apart (run_extra_section).
    {"sh_extra", kNone, kNone, kNone, kNone, {{{"strait", "6+"}, {"house", "27+"}, {"house", "50+"}}}, "", nullptr},
}};

constexpr int kExtraSection = kAreaSectionCount - 1;

bool has_kind(GameFrame& f, const Section& s) {
  if (s.low == kNone) return false;
  // Three filters in a row on the dispatcher's selection, as the event tests them.
  const bool ranged = count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) {
                        const double kind = value(n, alt::NPC::type);
                        return kind >= s.low && (s.excluded == kNone || kind != s.excluded) && kind <= s.high;
                      }) > 0;
  if (ranged || s.extra_kind == kNone) return ranged;
  return count_where(f, type_id::NPC, SelectionStart::keep,
                     [&](FrameObject& n) { return value(n, alt::NPC::type) == s.extra_kind; }) > 0;
}

bool at_place(const Section& s, const std::string& area, const std::string& room) {
  for (const Place& p : s.places) {
    if (p.area.empty()) continue;
    if (area == p.area && (p.room.empty() || room == p.room)) return true;
  }
  return false;
}

// One section's key: 0, then 1 when a kind test or a location test holds. A template per section
// gives each key its own cache slots.
template <int N>
void update_area_flag(GameFrame& f, Hashtable& scene, const std::string& area, const std::string& room) {
  const Section& s = kSections[N];
  scene.set_int_cached(HT_SLOT(), s.key, 0);
  if (has_kind(f, s) || at_place(s, area, room)) scene.set_int_cached(HT_SLOT(), s.key, 1);
}

template <int N>
void run_if_active(GameFrame& f, Hashtable& scene) {
  const Section& s = kSections[N];
  if (scene.get_number_cached(HT_SLOT(), s.key) != 1) return;
  trace_world(f, s.group_name);
  s.group(f);
}

template <int... N>
void update_all(GameFrame& f, Hashtable& scene, const std::string& area, const std::string& room,
                std::integer_sequence<int, N...>) {
  (update_area_flag<N>(f, scene, area, room), ...);
}

template <int... N>
void run_all(GameFrame& f, Hashtable& scene, std::integer_sequence<int, N...>) {
  (run_if_active<N>(f, scene), ...);
}

void traced(GameFrame& f, const char* name, void (*group)(GameFrame&)) {
  trace_world(f, name);
  group(f);
}

void run_extra_section(GameFrame& f) {
  run_extra_groups(f, {summoner_boss_events, "summoner_boss_events", mass_attack_boss_events, "mass_attack_boss_events"});
}

}  // namespace

const char* area_section_key(int section) {
  if (section < 1 || section > kAreaSectionCount) return "";
  return kSections[static_cast<size_t>(section - 1)].key.view().data();
}

void update_area_section_flags(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string& area = text(location, alt::LocationObject::area);
  const std::string& room = text(location, alt::LocationObject::room);
  update_all(f, *scene, area, room, std::make_integer_sequence<int, kAreaSectionCount>{});
}

void run_area_sections(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::thrown_explosive; },
      [&](InstanceList&) { traced(f, "npc_thrown_explosive_events", npc_thrown_explosive_events); });
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::skull_bomb; },
      [&](InstanceList&) { traced(f, "npc_skull_bomb_events", npc_skull_bomb_events); });
  remove_orphaned_skull_bodies(f);
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) {
        const double kind = value(n, alt::NPC::type);
        return kind >= npc_kind::shotgun_companion && kind <= npc_kind::sword_ally;
      },
      [&](FrameObject& n, int i) {
        f.loop_index = i + 1;
        trace_world(f, "npc_ally_events");
        npc_ally_events(f, n);
      });

  update_area_section_flags(f);
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  run_all(f, *scene, std::make_integer_sequence<int, kExtraSection>{});
  if (scene->get_number_cached(HT_SLOT(), "sh_extra") == 1) run_extra_section(f);
}

bool section_group_runs(GameFrame& f, bool section_key_on, level_flag::LevelGroupFlag group) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) && section_key_on &&
         level_flag_on(f, group);
}
