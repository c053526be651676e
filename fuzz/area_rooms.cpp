#include "fuzz/area_rooms.h"

#include <cstdlib>
#include <sstream>

#include "fuzz/game_fuzz_support.h"
#include "game/areas/area01/area01.h"
#include "game/areas/area01/sniper_duel.h"
#include "game/areas/area03/area03.h"
#include "game/areas/area04/area04.h"
#include "game/areas/area05/area05.h"
#include "game/areas/area06/area06.h"
#include "game/areas/area07/area07.h"
#include "game/areas/area08/area08.h"
#include "game/areas/area09/area09.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/areas/extra/extra.h"
#include "game/common/boss_health_bar.h"
#include "game/objects/alterable_names.h"
#include "game/objects/level_group_flags.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"

namespace {

bool gas_boss(GameFrame& f) { return gas_boss_on(f); }
bool sword_boss(GameFrame& f) { return f.state<Area09State>().sword_boss; }
bool fire_boss(GameFrame& f) { return f.state<Area09State>().fire_boss; }
bool blade_machine(GameFrame& f) { return level_flag_on(f, level_flag::blade_machine); }
bool pull_encounter(GameFrame& f) { return f.state<Area04State>().pull_encounter; }
bool timeline_fight(GameFrame& f) { return f.state<Area01State>().timeline_fight; }
// The square's boss lies built and switched on from the night's arrival; its fight begins with
// the bar, at the end of the introduction.
bool arena_boss(GameFrame& f) { return f.state<Area01State>().arena_boss && boss_bar_shown(f); }
bool shock_machine(GameFrame& f) { return f.state<Area03State>().shock_boss; }
bool glasses_fight(GameFrame& f) { return f.state<Area03State>().glasses_scene; }
bool final_boss(GameFrame& f) { return level_flag_on(f, level_flag::final_boss); }
// The burrowing boss's group runs from the arrival on; the fight begins with the bar, as the boss
// bursts out of the sand.
bool burrowing_boss(GameFrame& f) { return level_flag_on(f, level_flag::burrowing_boss) && boss_bar_shown(f); }
// The blocker's group runs from its build on the arrival; its fight begins with the bar, as it
// notices the protagonist.
bool blocker_fight(GameFrame& f) { return blocker_boss_on(f) && boss_bar_shown(f); }
bool summoner(GameFrame& f) { return f.state<ExtraSectionState>().summoner_boss; }
bool mass_attack(GameFrame& f) { return f.state<ExtraSectionState>().mass_attack_boss; }

// Boss rooms first, then the rooms of gadgets and scenes.
constexpr AreaRoom kRooms[] = {
    // Left of x 1830 on its floor plays the arrival, which starts the fight.
    {"veldraneb", "26+", 17, 1500, 0, "", "the gas boss", gas_boss},
    {"veldraneb", "31+", 15, 0, 0, "", "the sword boss", sword_boss},  // the arrival's scene starts it
    {"veldraneb", "17+", 16, 700, 0, "", "the fire fighter", fire_boss},  // past x 672 he drops in
    // Short of its arena the flag trigger asks for the beast.
    {"veldraneb", "5+", 11, 1500, 0, "", "the beast", beast_boss_on},
    {"wood", "37+", 11, 1800, 0, "", "the clearing machine", blade_machine},  // walking left past x 1870
    // The creature's set-up waits for the cave's story (start point 19's); after the walk-in its
    // opening scene, which cannot be skipped, hands the fight over 560 ticks on, some 760 passes
    // after the arrival: its inputs are the dearest of the list.
    {"wood", "24+", 10, 0, 0, "cavestory=1", "the pull arena's creature", pull_encounter, 880},
    {"blocky", "5+", 5, 0, 0, "", "the bridge's timeline fight", timeline_fight},
    // The night's attack (start point 1's); past x 896 the introduction wakes the boss.
    {"blocky", "12+", 13, 1000, 0, "village17=11", "the village square's arena boss", arena_boss},
    // As the boss rush brings the machine (its course writes "vesh" 14): the rush charges the drums
    // that a player charges by a long round of the tile and the bolt, and the fight starts at once.
    {"vesh", "29+", 19, 0, 0, "bossrush=1 vesh=14", "the shock machine", shock_machine},
    // The white scene's story value starts the scene whose keys begin the fight.
    {"vesh", "14+", 17, 2250, 0, "vesh=24", "the glasses fight", glasses_fight},
    {"descent", "10+", 10, 0, 0, "", "the final boss", final_boss},
    // Past x 672 its arrival plays; skipped, the boss bursts out some 120 passes in.
    {"desert", "23+", 15, 700, 0, "", "the burrowing boss", burrowing_boss, 240},
    // The flag trigger inside the arena (x 2400 to 2528) arms it and brings the watchman.
    {"tower", "2+", 7, 2460, 0, "", "the watchman's first duel", watchman_duel_on},
    {"tower", "19+", 10, 2150, 0, "", "the watchman's second duel", watchman_duel_on},  // past x 2124
    // The boss is built only with the battery of room 21 in place, which room 5 hands over.
    {"mountain", "19+", 9, 0, 0, "9+battery+mountain+21+=1", "the cave boss", mountain_boss_on},
    {"mountain", "42+", 11, 0, 0, "-omega_controller=1", "the boat chase", boat_ride_on},
    // Past x 3648 the meeting starts; the creature comes some 120 passes in.
    {"city", "15+", 10, 3700, 0, "", "the city creature", creature_fight_on, 240},
    // Its intro plays at once and walks the protagonist in; the fight begins some 190 passes in.
    {"strait", "6+", 13, 0, 0, "", "the summoner", summoner, 300},
    // Left of the pit, within 780 px of the blocker, with the arrival's scene played (its walk to
    // the gate would cross the pit): the blocker notices him and comes in.
    {"veldrane", "33+", 10, 1440, 0, "-veldraneboss_2=1", "the blocker", blocker_fight},
    {"house", "27+", 27, 0, 0, "", "the mass-attack fighters", mass_attack},
    // The meeting comes once the villager is out (start point 15's), past x 1248.
    {"house", "6+", 5, 1300, 0, "sumira_out=4", "the sniper duel", sniper_duel_on},
    // The launch room's scene sends the protagonist on to room 20+ once he passes x 570: the seed
    // stays short of it, among the room's records and handlers.
    {"veldraneb", "19+", 12, 0, 0, "", nullptr, nullptr},
    {"house", "56+", 1, 0, 0, "", nullptr, nullptr},  // boxes, wheels, red blocks, a hatch, a blow-block door
    {"house", "36+", 1, 0, 0, "", nullptr, nullptr},  // pulleys, a polarity bar, a tesla coil, lifts, an elevator
    {"house", "33+", 1, 0, 0, "", nullptr, nullptr},  // a chest, a cog and its gate, hard rocks, ambient gadgets
};

// Passes in the doorway before the protagonist is moved.
constexpr int kSettle = 4;

// The room's story pairs written into the story flags.
void write_story(level_test::LevelFixture& level, const AreaRoom& room) {
  std::istringstream pairs(room.story);
  for (std::string pair; pairs >> pair;) {
    const size_t equals = pair.find('=');
    const std::string key = pair.substr(0, equals);
    const double value = std::atof(pair.c_str() + equals + 1);
    level.story().set_double_if_absent(key, value);
    level.story().set_double(key, value);
  }
}

}  // namespace

std::span<const AreaRoom> area_rooms() { return kRooms; }

const AreaRoom* find_area_room(std::string_view area, std::string_view room) {
  for (const AreaRoom& r : kRooms) {
    if (area == r.area && room == r.room) return &r;
  }
  return nullptr;
}

std::string arrival_request(const AreaRoom& room) {
  return std::to_string(room.door) + "," + room.area + "," + room.room + ",1,1";
}

const AreaRoom& gas_boss_room() { return kRooms[0]; }

void enter_area_room(level_test::LevelFixture& level, const AreaRoom& room, bool to_fight_line) {
  write_story(level, room);
  change_room(level, arrival_request(room));
  level.run(kSettle);  // the door's own triggers touched, as on a real arrival
  const FrameObject& protagonist = level.first(type_id::Mother);
  if (to_fight_line && room.seed_x != 0) {
    place_protagonist(level, room.seed_x, room.seed_y != 0 ? room.seed_y : protagonist.exact_y);
  }
}

void use_game_hot_spots() { static const area_test::GameHotSpots hot_spots; }

void place_protagonist(level_test::LevelFixture& level, double x, double y) {
  // The movement code goes on from the exact position it keeps in its own values.
  FrameObject& protagonist = level.first(type_id::Mother);
  level.value(protagonist, alt::Mother::x) = x;
  level.value(protagonist, alt::Mother::y) = y;
  protagonist.set_position(x, y);
  // The view comes along, as it does to a saved position: left behind at the door, it would have
  // the room's exits see him outside it and take him out of the room.
  FrameObject& view = level.first(type_id::Scroll);
  view.set_position(x, y);
  for (alt::ValueSlot slot : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex, alt::Scroll::slidex}) level.value(view, slot) = x;
  for (alt::ValueSlot slot : {alt::Scroll::y, alt::Scroll::goy, alt::Scroll::forcey, alt::Scroll::slidey}) level.value(view, slot) = y;
}

AreaRoomEnd area_room_end(level_test::LevelFixture& level, const AreaRoom& room) {
  AreaRoomEnd end;
  FrameObject& location = level.first(type_id::LocationObject);
  end.area = level.text(location, alt::LocationObject::area);
  end.room = level.text(location, alt::LocationObject::room);
  end.own_room = end.area == room.area && end.room == room.room;
  end.fight_on = room.fight_on != nullptr && room.fight_on(level.f);
  const FrameObject* fill = boss_bar_fill(level.f);
  end.boss_bar = fill == nullptr ? "none" : number_to_string(value(*fill, alt::HudPiece::BossBar::health));
  return end;
}

bool kept_its_fight(const AreaRoom& room, const AreaRoomEnd& end) {
  return end.own_room && (room.fight == nullptr || end.fight_on);
}

std::string describe(const AreaRoom& room, const AreaRoomEnd& end) {
  std::string text = std::string(room.area) + " " + room.room + " ends in " + end.area + " " + end.room + ", ";
  text += room.fight == nullptr ? std::string("no fight") : std::string(room.fight) + (end.fight_on ? " on" : " off");
  return text + ", boss bar " + end.boss_bar + (kept_its_fight(room, end) ? ": kept" : ": LOST");
}
