#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/rooms/room_loading.h"
#include "game/rooms/room_test_support.h"
#include "game/objects/alterable_names/world_objects.h"

namespace trigger_zone_records_test {

using namespace room_test;

FrameObject& zone_at(RoomStage& level, double x, double y, const std::string& zone_text) {
  FrameObject* zone = level.place(type_id::TriggerZone, x, y, 6);
  zone->set_position(x, y);
  level.text(*zone, alt::TriggerZone::record) = zone_text;
  return *zone;
}

void apply(RoomStage& level, FrameObject& zone) {
  level.call([&] { apply_trigger_zone(level.f, zone); });
  level.commit();
}

// Kind 5 brings the named character with its scene actor; the actor comes even for a name the
// table does not hold. The boss display is keyed by its own name, which no zone's name reaches.
TEST(TriggerZones, ACharacterZoneCreatesTheCharacterAndItsActor) {
  RoomStage level;
  FrameObject& zone = zone_at(level, 400.6, 500, "5,0,0,0,Yeska,3,2,100,2");
  apply(level, zone);
  EXPECT_NE(level.log().find("Dynamic create: N_Yeska"), std::string::npos);
  ASSERT_EQ(level.live(type_id::N_Yeska), 1);
  EXPECT_EQ(level.first(type_id::N_Yeska).exact_x, 400);
  FrameObject& demo = level.first(type_id::Demo);
  EXPECT_EQ(level.value(demo, alt::Demo::uid), -1);
  EXPECT_EQ(level.value(demo, alt::Demo::id), 3);
  EXPECT_EQ(level.value(demo, alt::Demo::direction), 1);
  EXPECT_EQ(level.value(demo, alt::Demo::eyesfollow), 1);
  EXPECT_EQ(level.value(demo, alt::Demo::patrolrange), 100);
  EXPECT_EQ(level.value(demo, alt::Demo::patrolspeed), 2);
  EXPECT_EQ(level.text(demo, alt::Demo::patrol), "500.6,300.6");
  EXPECT_EQ(level.text(demo, alt::Demo::animation), "Default");
  EXPECT_EQ(level.value(zone, alt::TriggerZone::actor_id), 3);
  EXPECT_EQ(level.value(zone, alt::TriggerZone::kind), trigger_zone_kind::sign);

  apply(level, zone_at(level, 10, 10, "5,0,0,0,Nobody,4,1,0,0,Wave"));
  EXPECT_NE(level.log().find("No match found: N_Nobody"), std::string::npos);
  EXPECT_EQ(level.live(type_id::Demo), 2);
  EXPECT_EQ(level.text(*level.all(type_id::Demo).back(), alt::Demo::animation), "Wave");

  // The boss display keeps its own name in the table: "N_" and its name find nothing.
  apply(level, zone_at(level, 10, 10, "5,0,0,0,Oduzereze,5,1,0,0"));
  EXPECT_NE(level.log().find("No match found: N_Oduzereze"), std::string::npos);
  EXPECT_EQ(level.live(type_id::R_Oduzereze), 0);

  apply(level, zone_at(level, 10, 10, "5,0,0,0,Y,5,1,0,0"));  // a one-letter name makes nothing
  EXPECT_EQ(level.live(type_id::Demo), 3);
}

// The zones that set story keys, one table: the keys each leaves, and whether the zone goes.
TEST(TriggerZones, WeatherLightAndMusicZonesWriteTheirKeys) {
  struct Expect {
    const char* key;
    double number;  // NaN: the key must be absent
  };
  struct Case {
    const char* zone_text;
    bool roulette;
    std::vector<Expect> keys;
    bool destroyed;
  };
  const double absent = std::nan("");
  const std::vector<Case> cases = {
      {"11,0", false, {{"rain", 1}}, true},
      {"11,3", false, {{"rain", 3}}, true},
      {"13,bridge_open", false, {{"bridge_open", 1}}, true},
      {"15,30", true, {{"subtractive", 80}, {"subtractive_goal", 80}, {"subtractive2", 30}}, true},
      {"15,90", true, {{"subtractive", 90}, {"subtractive_goal", -1}}, true},
      {"17,1", false, {{"snow", 1}, {"snowdir", -1}, {"snow2", absent}}, true},
      {"17,2", false, {{"snow", 2}, {"snow2", 0}}, true},
      {"19", false, {{"mist", 0}, {"mistx", 0}, {"mistop", 0}}, true},
      {"14", false, {}, false},
      {"99", false, {}, false},
  };
  for (const Case& c : cases) {
    RoomStage level;
    level.set_story("rain", 0);
    if (c.roulette) {
      level.set_story("roulette_mode", 1);
      level.set_story("roulette_type", 7);
    }
    FrameObject& zone = zone_at(level, 10, 10, c.zone_text);
    apply(level, zone);
    for (const Expect& e : c.keys) {
      if (std::isnan(e.number)) {
        EXPECT_FALSE(level.story().has(e.key)) << c.zone_text << " " << e.key;
      } else {
        EXPECT_EQ(level.story().get_number(e.key), e.number) << c.zone_text << " " << e.key;
      }
    }
    EXPECT_EQ(zone.is_destroyed(), c.destroyed) << c.zone_text;
  }
}

TEST(TriggerZones, AreaMusicLocationAndKeyZones) {
  RoomStage level;
  apply(level, zone_at(level, 10, 10, "300,4"));
  EXPECT_EQ(level.story().get_string("set_area_and_music"), "1,3526,31,1");  // line 8 of the area table
  apply(level, zone_at(level, 10, 10, "400,0,5,6,7"));
  EXPECT_EQ(level.story().get_string("set_music"), "400,0,5,6,7");

  apply(level, zone_at(level, 100.5, 200, "2,-30,40"));
  EXPECT_EQ(level.text(level.location(), L::scenery), "70.5,240");
  EXPECT_EQ(level.text(level.location(), L::zone_fields), "-30,40");

  level.story().set_int_if_absent("keypickup_house_29+_64_32", 0);
  FrameObject& taken = zone_at(level, 64, 32, "7");
  apply(level, taken);
  EXPECT_TRUE(taken.is_destroyed());
  FrameObject& waiting = zone_at(level, 64, 96, "7");
  apply(level, waiting);
  EXPECT_FALSE(waiting.is_destroyed());
  EXPECT_EQ(level.value(waiting, alt::TriggerZone::kind), trigger_zone_kind::key_pickup);
}

// The start point places the protagonist only on a load that is neither an edge exit nor a return.
TEST(TriggerZones, AStartPointPlacesTheProtagonistOnlyOnAPlainLoad) {
  RoomStage level;
  level.value(level.location(), L::room_change_trigger) = 0;
  FrameObject& mother = level.first(type_id::Mother);
  for (int blocker = 0; blocker < 3; ++blocker) {
    mother.set_position(1, 1);
    level.value(level.location(), L::restore_safe_position) = blocker == 1 ? 1 : 0;
    if (blocker == 2) level.set_scene("exit_dir", 1);
    apply(level, zone_at(level, 300, 400, "1"));
    EXPECT_EQ(mother.exact_x, blocker == 0 ? 300 : 1) << blocker;
  }
}

}  // namespace
