/*
 * Checks the room events in a bare Level whose LocationObject holds the area and room texts that
 * decide what runs. Room writes those texts, sets level_started to 0 so that a call counts as the
 * room's first update, and collects the names of the groups that ran; started() moves past that
 * first update. The cases seed the story and scene tables or place a few objects, make a call and
 * read the results back. They go from the dispatcher to the village rooms, the shared room
 * operations, the banner quest and the boss rush.
 */
#include "game/areas/home/home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/extra/extra.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/array_object.h"
#include "tools/content/content_file_writer.h"

namespace room_event_dispatcher_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// A bare Level in a room of an area, on the room's first update unless the test says otherwise.
struct Room {
  LevelFixture level{LevelStart::bare};
  // Its initializer places the object through level, so level has to be declared before it.
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  std::vector<std::string> groups;

  Room(const std::string& area, const std::string& room) {
    go(area, room);
    level.global(global_value::level_started) = 0;
    // The state keeps a pointer to this Room's own list, so a Room must stay where it was built: a
    // copy's level would still write to the first one's list, or hold a dangling pointer once that
    // is gone.
    level.f.state<HomeRoomsState>().area_group_trace = &groups;
  }
  void go(const std::string& area, const std::string& room) {
    level.text(*location, alt::LocationObject::area) = area;
    level.text(*location, alt::LocationObject::room) = room;
  }
  // Ends the first update, so that later calls skip what a room does only on entry.
  void started() { level.global(global_value::level_started) = 1; }
};

// The key is compared whole: "House" and "house " run nothing, and "veldrane" and "veldraneb" each
// run their own group although one begins with the other.
TEST(RoomEvents, EachAreaKeyRunsItsOwnGroupExactly) {
  const struct {
    const char* area;
    std::vector<std::string> groups;
  } cases[] = {
      {"blocky", {"run_section1_room_events"}},
      {"house", {"run_home_room_events"}},
      {"veldrane", {"run_section7_room_events"}},
      {"veldraneb", {"run_section9_room_events"}},
      {"midway", {"run_section10_station_room_events"}},
      {"descent", {"run_section10_descent_room_events"}},
      {"strait", {"run_strait_room_events"}},
      {"House", {}},
      {"house ", {}},
      {"nowhere", {}},
  };
  for (const auto& c : cases) {
    Room r(c.area, "26+");
    r.level.call(run_world_events);
    EXPECT_EQ(r.groups, c.groups) << c.area;
  }
}

TEST(RoomEvents, TheGroupByteGatesTheDispatcherButNotTheDemo) {
  Room r("house", "26+");
  r.level.f.state<HomeRoomsState>().room_events_on = false;
  // Stage 6 on a first update would insert "sannivet_done" if the after steps ran, so its absence
  // below shows that the closed gate skips them along with the area groups.
  r.level.story().set_double_if_absent("sannivet_banner", 6);
  r.level.call(run_world_events);
  EXPECT_TRUE(r.groups.empty());
  EXPECT_FALSE(r.level.story().has("sannivet_done"));
}

TEST(RoomEvents, AfterStepsRunInEveryAreaAndTheQuestEndsOnce) {
  // No row has the area "nowhere", so whatever changes here comes from the after steps alone.
  Room r("nowhere", "1+");
  Hashtable& story = r.level.story();
  story.set_double_if_absent("sannivet_banner", 6);
  story.set_double_if_absent("-midway", 1);
  FrameObject& tavik = *r.level.place(type_id::Tavik, 0, 0);
  r.level.value(tavik, alt::Tavik::idle) = 0;
  r.level.call(run_world_events);
  EXPECT_EQ(story.get_number("sannivet_done"), 1);
  EXPECT_EQ(story.get_number("-obrenn_path"), 1);
  EXPECT_EQ(r.level.value(tavik, alt::Tavik::idle), 10);
  r.level.value(tavik, alt::Tavik::idle) = 3;
  story.set_double("-obrenn_path", 0);
  // started() is not called in between, so this is a first update again and the quest-end test is
  // reached a second time. "sannivet_done" is now present and stops it, and an idle of 3 is not
  // zero and so is left alone.
  r.level.call(run_world_events);
  EXPECT_EQ(story.get_number("-obrenn_path"), 0);  // inserted once only
  EXPECT_EQ(r.level.value(tavik, alt::Tavik::idle), 3);
}

TEST(RoomEvents, SummonSparklesOnlyInACutsceneAndOnTheirOwnClock) {
  Room r("nowhere", "1+");
  // Past the first update, the banner entry and quest steps stay out of the way, and the effects
  // counted below can be put down to the summon step.
  r.started();
  Sprite* summoner = r.level.place(type_id::N_Pimbrel, 300, 400);
  const uint16_t handle = static_cast<uint16_t>(placeholder_images().front().handle);
  // Four frames share one placeholder image. Frames, direction and table are static because the
  // sprite is given pointers to them, not the data itself.
  static std::vector<AnimationFrame> frames(4, AnimationFrame{handle, 1.0f});
  static const AnimationDirection direction{1.0f, 0.0f, 0, 0, 4, frames.data()};
  static const Animation table[] = {{"Summon", 1, &direction}};
  summoner->set_animation_table(table, 1);
  summoner->set_animation("Summon");
  FrameObject& mother = *r.level.place(type_id::Mother, 0, 0);
  // The dispatcher is called directly, without the room_events_on gate of run_world_events.
  r.level.call(run_room_events);
  EXPECT_TRUE(r.level.created(type_id::Effects).empty());  // outside a cutscene
  r.level.value(mother, alt::Mother::cutscene) = 1;
  // More than one period of 0.111 s on the clock, so the first sparkle is due at once. The time
  // then stays at 0.2, which is why the next call adds none.
  r.level.f.total_time = 0.2;
  r.level.call(run_room_events);
  ASSERT_EQ(r.level.created(type_id::Effects).size(), 1u);
  r.level.call(run_room_events);
  EXPECT_EQ(r.level.created(type_id::Effects).size(), 1u);  // the 0.111 s period
}

// --- the village ---

TEST(VillageRooms, RoomOneByItsFirstTokenAndTheRowsOfEveryRoom) {
  // "1+" and "1+2" both have "1" as their first token; "10+" merely begins with the same digit and
  // must not be taken for room one.
  for (const char* room : {"1+", "1+2", "10+"}) {
    Room r("house", room);
    // Zeroed first, so that the 640 expected for room one can only come from the call.
    r.level.value(r.level.first(type_id::Scroll), alt::Scroll::forcex) = 0;
    r.level.scene().set_double_if_absent("darkening", 1);
    r.level.scene().set_double_if_absent("makedark2", 7);
    r.level.set_flag(level_flag::credits, true);
    r.level.call(run_home_room_events);
    EXPECT_EQ(r.level.value(r.level.first(type_id::Scroll), alt::Scroll::forcex), std::string(room) == "10+" ? 0 : 640)
        << room;
    EXPECT_FALSE(r.level.scene().has("darkening"));
    EXPECT_EQ(r.level.scene().get_number("makedark2"), 7);  // an existing value stays
    EXPECT_FALSE(r.level.flag(level_flag::credits));       // the first update of every room
  }
}

TEST(VillageRooms, TheCreditsRoomSetsItsFlagAgainAndBuildsOncePerVisit) {
  Room r("house", "25+");
  // Seeded with 0 to show that the credits room overwrites the value; an insert-if-absent would
  // leave the 0.
  r.level.story().set_double_if_absent("night", 0);
  r.level.call(run_home_room_events);
  // The first update of any village room clears this flag, so finding it set shows that the
  // credits room raises it after the clearing.
  EXPECT_TRUE(r.level.flag(level_flag::credits));
  EXPECT_EQ(r.level.story().get_number("night"), 1);
  // The objects created by the call are counted only after a commit.
  r.level.commit();
  EXPECT_EQ(r.level.all(type_id::CreditsBackdrop).size(), 1u);
  // The same room on a later update: the number of effects must not grow, or the credits would be
  // built anew each time.
  r.started();
  const size_t effects = r.level.all(type_id::Effects).size();
  r.level.call(run_home_room_events);
  r.level.commit();
  EXPECT_EQ(r.level.all(type_id::Effects).size(), effects);
}

TEST(VillageRooms, RoomEightPlaysItsSceneOnceAndLeavesOnTheScenesKey) {
  // Only stage 3 moves on, to 5. Stage 0 is too early, and 5 is what the scene leaves behind, so a
  // second visit does not play it again.
  for (double stage : {0.0, 3.0, 5.0}) {
    Room r("house", "8+");
    r.level.story().set_double_if_absent("blacktower2", stage);
    r.level.call(run_home_room_events);
    EXPECT_EQ(r.level.story().get_number("blacktower2"), stage == 3.0 ? 5.0 : stage);
  }
  Room r("house", "8+");
  // The key's presence is what counts, as its value is 0. The call removes it while writing the
  // room change request, so one key gives one request.
  r.level.scene().set_double_if_absent("hello_readers", 0);
  r.level.call(run_home_room_events);
  EXPECT_FALSE(r.level.scene().has("hello_readers"));
  EXPECT_EQ(r.level.text(*r.location, alt::LocationObject::room_change_request), "99,mountain,1+,1,1");
  EXPECT_EQ(r.level.value(*r.location, alt::LocationObject::room_change_trigger), 0);
}

TEST(VillageRooms, DarkeningTintsAndRemovesTheStraitPieces) {
  Room r("house", "26+");
  FrameObject* b0 = r.level.place(type_id::StraitBackdropB, 0, 0, 1);
  FrameObject* b1 = r.level.place(type_id::StraitBackdropB, 0, 0, 1);
  // The placement picks the tint: this piece ends with red at 107, the one left as placed at 85.
  r.level.value(*b1, alt::StraitBackdropB::placement) = 1;
  Sprite* tinted = r.level.place(type_id::StraitSprite, 0, 0, 1);
  Sprite* gone = r.level.place(type_id::StraitSprite, 0, 0, 1);
  level_test::give_long_animation(*gone, 6);
  // Frame 4 is what marks this sprite for removal; the animation of six frames is there so that
  // the frame exists. The other sprite is only tinted.
  gone->force_frame(4);
  // An alpha other than the usual one shows that the tint writes the colour and keeps the alpha.
  b1->color.a = 90;
  r.level.call(home_darkening_events);
  EXPECT_EQ(b0->color.r, 85);
  EXPECT_EQ(b1->color.r, 107);
  EXPECT_EQ(b1->color.a, 90);
  EXPECT_EQ(tinted->color.g, 95);
  EXPECT_FALSE(tinted->is_destroyed());
  EXPECT_TRUE(gone->is_destroyed());
}

// --- shared room operations ---

TEST(SharedRoomOperations, TriggerRowsGoToTheZonesOfThePairedActors) {
  Room r("house", "2+");
  // The shared operations do nothing while this flag is off, so the cases that expect a change
  // open it first.
  r.level.set_flag(level_flag::function_groups_active, true);
  FrameObject* actor = r.level.place(type_id::Demo, 0, 0);
  r.level.value(*actor, alt::Demo::id) = 447;
  FrameObject* mine = r.level.place(type_id::TriggerZone, 0, 0, 6);
  FrameObject* other = r.level.place(type_id::TriggerZone, 0, 0, 6);
  // The pairing goes by number: this zone's actor_id equals the id of the placed Demo, while no
  // actor has the other zone's 12.
  r.level.value(*mine, alt::TriggerZone::actor_id) = 447;
  r.level.value(*other, alt::TriggerZone::actor_id) = 12;
  r.level.text(*other, alt::TriggerZone::record) = "old";
  r.level.call([&] { set_actor_trigger_string_call(r.level.f, "5,1681,0,0,Adrovna,447,2"); });
  EXPECT_EQ(r.level.text(*mine, alt::TriggerZone::record), "5,1681,0,0,Adrovna,447,2");
  EXPECT_EQ(r.level.text(*other, alt::TriggerZone::record), "old");

  r.level.text(*mine, alt::TriggerZone::record) = "5,1,0,0,A,447,2";
  r.level.call(match_location_tokens);
  EXPECT_TRUE(mine->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());

  r.level.set_flag(level_flag::function_groups_active, false);
  r.level.call([&] { set_actor_trigger_string_call(r.level.f, "x"); });
  EXPECT_EQ(r.level.text(*other, alt::TriggerZone::record), "old");
}

TEST(SharedRoomOperations, WithoutAnyActorNoZoneMatches) {
  Room r("house", "2+");
  r.level.set_flag(level_flag::function_groups_active, true);
  // The actor_id is left as placed and no Demo exists. Neither operation may take the missing
  // actor for a match, so the zone keeps its record and survives.
  FrameObject* zone = r.level.place(type_id::TriggerZone, 0, 0, 6);
  r.level.text(*zone, alt::TriggerZone::record) = "5,1,0,0,A,0,2";
  r.level.call([&] { set_actor_trigger_string_call(r.level.f, "new"); });
  r.level.call(match_location_tokens);
  EXPECT_EQ(r.level.text(*zone, alt::TriggerZone::record), "5,1,0,0,A,0,2");
  EXPECT_FALSE(zone->is_destroyed());
}

TEST(SharedRoomOperations, InventoryRowsOfOneKind) {
  Room r("house", "2+");
  r.level.set_flag(level_flag::function_groups_active, true);
  Array* table = r.level.place(type_id::InventoryTable, 0, 0, 10);
  table->resize(6, 3, 1);
  // Column 5 is the one compared with the kind. Rows 1 and 3 of the three hold 4 and row 2 does
  // not, so the count is 2, while scratch_counter ends at 3, the number of rows.
  table->set_double2(5, 1, 4);
  table->set_double2(5, 3, 4);
  r.level.call([&] { count_inventory_rows_call(r.level.f, 4); });
  EXPECT_EQ(r.level.value(r.level.first(type_id::ControlState), alt::ControlState::inventory_row_count), 2);
  EXPECT_EQ(r.level.global(global_value::scratch_counter), 3);
  // With no rows left the count must go back to 0; the 2 from the call before may not linger.
  table->resize(6, 0, 1);
  r.level.call([&] { count_inventory_rows_call(r.level.f, 4); });
  EXPECT_EQ(r.level.value(r.level.first(type_id::ControlState), alt::ControlState::inventory_row_count), 0);
}

// Every token is written back with its ",", the empty one after a trailing comma too: each
// rebuild of a list that ends with "," adds one more.
TEST(SharedRoomOperations, MapIconsLoseTheTokenAndKeepEveryOtherTokenWithItsComma) {
  Room r("house", "2+");
  r.level.set_flag(level_flag::function_groups_active, true);
  Hashtable& story = r.level.story();
  story.set_string_if_absent("map_icons", "blocky+51+38+2,wood+1+2+3");
  // Two tokens are read: the first equals the argument and is dropped, the second is written back
  // with a comma after it, which the list did not have at its end before.
  r.level.call([&] { rebuild_map_icons_call(r.level.f, "blocky+51+38+2"); });
  EXPECT_EQ(story.get_string("map_icons"), "wood+1+2+3,");
  r.level.call([&] { rebuild_map_icons_call(r.level.f, "absent"); });
  EXPECT_EQ(story.get_string("map_icons"), "wood+1+2+3,,");
  r.level.call([&] { rebuild_map_icons_call(r.level.f, "absent"); });
  EXPECT_EQ(story.get_string("map_icons"), "wood+1+2+3,,,");
  // With the gate closed even a token that is in the list stays, and no comma is added.
  r.level.set_flag(level_flag::function_groups_active, false);
  r.level.call([&] { rebuild_map_icons_call(r.level.f, "wood+1+2+3"); });
  EXPECT_EQ(story.get_string("map_icons"), "wood+1+2+3,,,");
}

TEST(SharedRoomOperations, SmokeSoundSpendsItsBudget) {
  Room r("house", "2+");
  r.level.scene().set_double_if_absent("smokin_s", 4);
  r.level.call(smoke_sound_step);
  EXPECT_EQ(r.level.scene().get_number("smokin_s"), -5);
  // The budget went from 4 to -5 in one call; a second call finds it spent and takes nothing more.
  r.level.call(smoke_sound_step);
  EXPECT_EQ(r.level.scene().get_number("smokin_s"), -5);
}

// --- banner quest and boss rush ---

TEST(BannerQuest, ARoomWithoutABannerCatchesTheStageUpAndHidesTheActor) {
  Room r("wood", "3+");
  Hashtable& story = r.level.story();
  // The stage is behind: 1 against a "sannivet_banner2" of 3. No Gadget is placed, so the entry
  // step raises it to 3, sets "sannivet_nobanner" and marks the actor for removal.
  story.set_double_if_absent("sannivet_banner", 1);
  story.set_double_if_absent("sannivet_banner2", 3);
  story.set_double_if_absent("sannivet_nobanner", 0);
  FrameObject* actor = r.level.place(type_id::Demo, 0, 0);
  r.level.value(*actor, alt::Demo::id) = 1986;
  r.level.call(run_room_events);
  EXPECT_EQ(story.get_number("sannivet_banner"), 3);
  EXPECT_EQ(story.get_number("sannivet_nobanner"), 1);
  EXPECT_EQ(r.level.value(*actor, alt::Demo::destroy), 1);
}

TEST(BannerQuest, RaisedBannersRecordTheirNumberWithTheActorThere) {
  const struct {
    // The expected "sannivet_banner2" is one more than a recorded number, so number 4 gives 5;
    // where nothing is recorded it stays at 3.
    double raised, number, next_after;
    double destroyed;
  } cases[] = {
      {2, 4, 5, 0},  // raised, numbered: recorded, the actor stays
      {2, 1, 3, 0},  // number 1 records nothing
      {0, 4, 3, 1},  // not raised: the actor hides, nothing recorded
  };
  for (const auto& c : cases) {
    Room r("wood", "3+");
    Hashtable& story = r.level.story();
    // Level with "sannivet_banner2", so there is no stage to catch up with and the banner's own
    // values decide the outcome.
    story.set_double_if_absent("sannivet_banner", 3);
    story.set_double_if_absent("sannivet_banner2", 3);
    story.set_double_if_absent("sannivet_nobanner", 0);
    FrameObject* banner = r.level.place(type_id::Gadget, 0, 0);
    r.level.value(*banner, alt::Gadget::kind) = gadget_kind::banner;
    r.level.value(*banner, alt::Gadget::Banner::raised) = c.raised;
    r.level.value(*banner, alt::Gadget::Banner::number) = c.number;
    FrameObject* actor = r.level.place(type_id::Demo, 0, 0);
    r.level.value(*actor, alt::Demo::id) = 1986;
    r.level.call(run_room_events);
    EXPECT_EQ(story.get_number("sannivet_banner2"), c.next_after) << c.raised << " " << c.number;
    EXPECT_EQ(r.level.value(*actor, alt::Demo::destroy), c.destroyed);
    EXPECT_EQ(story.get_number("sannivet_nobanner"), 0);
  }
}

TEST(BannerQuest, TheHiddenActorComesBackAtItsStagesCondition) {
  // The flag is a story key present during the call, null for none. Stage 2 waits for "vesh",
  // stage 5 needs no flag, and stage 6 is released by "-midway" but not by "-mountyeska".
  const struct {
    const char* flag;
    double stage;
    double hidden_after;
  } cases[] = {{"vesh", 2, 0}, {nullptr, 2, 1}, {nullptr, 5, 0}, {"-midway", 6, 0}, {"-mountyeska", 6, 1}};
  for (const auto& c : cases) {
    Room r("nowhere", "1+");
    Hashtable& story = r.level.story();
    FrameObject* banner = r.level.place(type_id::Gadget, 0, 0);  // a banner room: no catch-up
    r.level.value(*banner, alt::Gadget::kind) = gadget_kind::banner;
    story.set_double_if_absent("sannivet_banner", c.stage);
    // Already present, so the quest end at stage 6 inserts nothing in the same call.
    story.set_double_if_absent("sannivet_done", 1);
    story.set_double_if_absent("sannivet_nobanner", 1);
    if (c.flag != nullptr) story.set_double_if_absent(c.flag, 1);
    r.level.call(run_room_events);
    EXPECT_EQ(story.get_number("sannivet_nobanner"), c.hidden_after) << c.stage;
  }
}

TEST(BossRush, TheMusicStaysOutsideItsThreeRooms) {
  const struct {
    const char* area;
    const char* room;
    bool kept;
  } cases[] = {{"house", "19+", false}, {"house", "50+", false}, {"descent", "10+", false}, {"house", "9+", true}};
  for (const auto& c : cases) {
    Room r(c.area, c.room);
    r.started();
    // Present with the value 0: being in a boss rush depends on the key, not on its number.
    r.level.story().set_double_if_absent("bossrush", 0);
    r.level.call(run_room_events);
    EXPECT_EQ(r.level.scene().has("preventmusic"), c.kept) << c.area << c.room;
  }
}

TEST(BossRush, AFightsEndHandsOverToTheHub) {
  Room r("tower", "5+");
  r.level.set_flag(level_flag::helicopter_boss, true);
  // Without "bossrush" in the story the call reports false and leaves the fight's flag set, so the
  // fight can end in its usual way.
  EXPECT_FALSE(r.level.call([&] { return end_fight_for_boss_rush(r.level.f, level_flag::helicopter_boss); }));
  EXPECT_TRUE(r.level.flag(level_flag::helicopter_boss));

  // The number counts the fights: 2 becomes 3 when this one is handed over.
  r.level.story().set_double_if_absent("bossrush", 2);
  r.level.scene().set_double_if_absent("skippo2", 1);
  r.level.scene().set_double_if_absent("waitrush", 1);
  EXPECT_TRUE(r.level.call([&] { return end_fight_for_boss_rush(r.level.f, level_flag::helicopter_boss); }));
  EXPECT_FALSE(r.level.flag(level_flag::helicopter_boss));
  EXPECT_EQ(r.level.global(global_value::hit_stop_timer), 100);
  EXPECT_EQ(r.level.story().get_number("bossrush"), 3);
  EXPECT_EQ(r.level.scene().get_number("newpause"), pause_page::room_change);
  EXPECT_TRUE(r.level.scene().has("transitype"));
  EXPECT_FALSE(r.level.scene().has("skippo2"));
  // This key outlives the hand-over unless the caller asks for its removal with the third
  // argument, as the last call does.
  EXPECT_TRUE(r.level.scene().has("waitrush"));
  EXPECT_EQ(r.level.text(*r.location, alt::LocationObject::room_change_request), "1,house,50+,1,1,1");

  // The same step also takes a plain bool, for a fight that keeps its running state outside the
  // Level flags; it is cleared in the same way.
  bool own = true;
  EXPECT_TRUE(r.level.call([&] { return end_fight_for_boss_rush(r.level.f, own, true); }));
  EXPECT_FALSE(own);
  EXPECT_FALSE(r.level.scene().has("waitrush"));
}

}  // namespace
