/*
 * Runs the storm room "19+", the brawler's fall inside it and the following room "20+" through the
 * home area's dispatcher, one update per pass. Storm sets up a level past its entry, and Fallen
 * and Launch build on it for the fall and for the later room. Tests steer the rooms by writing
 * scene keys and story flags, then read back keys, object values, sounds and the room change
 * request. Since rooms consume or clear many keys while they run, what is written before which
 * pass decides the result. One test plays the fall's scene itself to check the order in which it
 * writes its keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/steam.h"
#include "runtime/platform/steam_api.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/scene_file_writer.h"

namespace storm_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Room "19+" of the home village, past its first update, the protagonist at (x, 576).
struct Storm {
  LevelFixture level;
  FrameObject* location;
  FrameObject* mother;
  FrameObject* view;
  // Leaves the room past its entry update. A test that needs the entry's backdrops or its
  // achievement sets level_started to 0 for one pass and then puts it back to 1.
  explicit Storm(double x, LevelStart start = LevelStart::bare, const char* room = "19+",
                 level_test::FixtureOptions options = {})
      : level(start, options) {
    location = one(type_id::LocationObject, 10);
    level.text(*location, alt::LocationObject::area) = "house";
    // The room's name is what leads the dispatcher to the code under test, so Launch reaches
    // another room by passing "20+" here.
    level.text(*location, alt::LocationObject::room) = room;
    level.global(global_value::level_started) = 1;
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::world, true);
    mother = one(type_id::Mother, 2);
    mother->set_position(x, 576);
    one(type_id::Tavik, 2)->set_position(x, 576);
    view = one(type_id::ViewAnchor, 2);
    one(type_id::Scroll, 2);
    // A total time of 1 is well beyond the goop's interval of 0.06, so the first pass with
    // "goopey" can release a particle.
    level.f.total_time = 1;
  }
  // The start's own instance, or one placed when it has none.
  FrameObject* one(int type, int layer) {
    // Reusing a live instance keeps the level to one of each of these objects whichever start was
    // chosen, so the room's lookups find the same one as the test.
    for (FrameObject* o : level.all(type)) {
      if (!o->is_destroyed()) return o;
    }
    return level.place(type, 0, 0, layer);
  }
  // Raises the frame counter before the call, since the room's sound memos compare it from one
  // update to the next. The commit then settles created and destroyed objects. The total time is
  // not advanced here.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      level.f.frame_counter += 1;
      level.call(run_home_room_events);
      level.commit();
    }
  }
  Hashtable& scene() { return level.scene(); }
  void set_key(const char* k, double v) {
    // The first call creates a missing key but leaves an existing value alone. The second then
    // makes the value v in either case.
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  std::string request() { return level.text(*location, alt::LocationObject::room_change_request); }
  std::string ambience() { return level.text(*view, alt::ViewAnchor::song_request); }
  double health() { return level.value(*view, alt::ViewAnchor::health); }
};

TEST(StormRoom, BackdropsScrollInSinglePrecisionAndDarknessFollowsMakedark) {
  Storm s(4000);
  // The backdrops are built on an entry pass only, so this test starts with one. The view height
  // is set beforehand because the overlays take their height from it.
  s.level.global(global_value::level_started) = 0;
  s.level.global(global_value::view_height) = 720;
  s.pass();
  s.level.global(global_value::level_started) = 1;
  ASSERT_EQ(s.level.all(type_id::TintOverlay).size(), 2u);
  ASSERT_EQ(s.level.all(type_id::DarkCaveBackdropA).size(), 1u);
  auto* a = static_cast<TiledBackdrop*>(s.level.all(type_id::ElevatorBackdropA).front());
  auto* b = static_cast<TiledBackdrop*>(s.level.all(type_id::ElevatorBackdropB).front());
  // Neither 0.1 nor -33.3 is exact in binary, so narrowing to float before halving gives a result
  // that differs from the plain double one.
  s.level.value(*a, alt::ElevatorBackdropA::texture_y) = 0.1;
  s.level.value(*b, alt::ElevatorBackdropA::texture_y) = -33.3;
  struct Case {
    double dark;
    bool present;
    int overlay, cave;
  };
  // The cases share one level, so the one without the key has to come first. For level 1 the pass
  // sets alpha 76 and 255 before it eases the level, which is why full darkness can be checked
  // with "makedark2" present.
  for (const Case& c : {Case{0, false, 0, 0}, Case{1, true, 76, 255}, Case{0.5, true, 38, 127}}) {
    if (c.present) s.set_key("makedark2", 0);  // holds the level where it is (at or below 0.5)
    if (c.present) s.set_key("makedark", c.dark);
    s.pass();
    for (FrameObject* o : s.level.all(type_id::TintOverlay)) EXPECT_EQ(o->color.a, c.overlay) << c.dark;
    EXPECT_EQ(s.level.all(type_id::DarkCaveBackdropA).front()->color.a, c.cave) << c.dark;
  }
  EXPECT_EQ(a->offset_y, static_cast<float>(0.1) * 0.5f);
}

TEST(StormRoom, DarknessRisesUntilOneAndEasesOnlyDownToHalf) {
  struct Case {
    double start;
    bool easing;
    double after;
  };
  // A tick moves the level by 0.3 / 60 = 0.005. From 0.999 it would pass 1 and is held there,
  // 0.505 lands on 0.5, 0.3 is under the easing floor and stays, and 0.2 rises to 0.205.
  for (const Case& c : {Case{0.999, false, 1}, Case{0.3, true, 0.3}, Case{0.505, true, 0.5}, Case{0.2, false, 0.205}}) {
    Storm s(4000);
    s.set_key("makedark", c.start);
    if (c.easing) s.set_key("makedark2", 0);
    s.pass();
    EXPECT_DOUBLE_EQ(s.scene().get_number("makedark"), c.after) << c.start;
  }
}

TEST(StormRoom, RainKeysRequestTheAmbienceAndHardRainSlantsAndStopsAtOne) {
  Storm s(4000);
  FrameObject* rain = s.level.place(type_id::RainLayerB, 0, 0);
  s.set_key("rainy", 0);
  s.pass();
  EXPECT_EQ(s.ambience(), "10,rain,4,1");
  EXPECT_FALSE(s.scene().has("rainy"));
  s.set_key("rainy", 0);
  // With both keys set in one pass the request to stop has to win, as the start is handled first
  // and then overwritten.
  s.set_key("rainy2", 0);
  s.pass();
  EXPECT_EQ(s.ambience(), "");
  // One tick adds 0.2 / 60, which would give about 1.002, so the limit of 1 applies. Full strength
  // means 45 degrees, and layer B moves 300 / 60 = 5 in the tick.
  s.set_key("hardrain", 0.999);
  s.pass();
  EXPECT_EQ(s.scene().get_number("hardrain"), 1);
  EXPECT_EQ(static_cast<TiledBackdrop*>(rain)->texture_angle, 45.0f);
  EXPECT_DOUBLE_EQ(s.level.value(*rain, alt::RainLayerB::offset), -300.0 / 60);
}

TEST(StormRoom, TheApproachSavesACheckpointAndStartsTheFirstScene) {
  // 3800 is just west of the limit at 3840, so the first pass starts the scene.
  Storm s(3800);
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 1);
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::move3), 3648);
  EXPECT_EQ(try_again_slot(s.level.f), -1);
  // 2 lies between the first scene and the second, so the brawler's part keeps running while the
  // flag's presence keeps the approach closed.
  s.level.story().set_int("mad_black3", 2);
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 2);  // once
}

// The checkpoint the approach saves is written before the sequence's flag goes in, so a game
// continued or restarted from it plays the approach's scene again, and the brawler's fight with it.
TEST(StormRoom, TheApproachsCheckpointHoldsNoSequenceFlag) {
  // The save goes to a relative path, so the temporary folder has to be in place before the level
  // is built and saves anything.
  TempWorkingFolder folder("qv_storm");
  std::filesystem::create_directories("data");
  Storm s(3800);
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 1);
  Hashtable saved(0, 0, type_id::StoryFlags);
  // The checkpoint is read back from disk into a separate table. The live story already holds the
  // flag, so it can't show what was written.
  ASSERT_TRUE(saved.load("./data/point")) << s.level.log();
  EXPECT_EQ(saved.get_string("file"), "19+");
  EXPECT_FALSE(saved.has("mad_black3"));
}

TEST(StormRoom, SecondFightStartsOnceWithItsWallsAndTheFallenBrawlerOpensTheWest) {
  // 3000 lies between the arena's walls at 2528 and 3808 and east of 1980, so neither approach nor
  // second scene interferes.
  Storm s(3000);
  s.level.story().set_int_if_absent("mad_black3", 1);
  s.set_key("secondfight", 0);
  // The second pass is the real check: the key is still present, and its value of 1 must keep two
  // more walls from being added.
  s.pass(2);
  EXPECT_EQ(s.scene().get_number("secondfight"), 1);
  EXPECT_TRUE(brawler_boss_on(s.level.f));
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::stayroom), 1);
  ASSERT_EQ(s.level.all(type_id::ObstacleBox).size(), 2u);
  s.set_key("blackbodydead", 0);
  s.pass();
  EXPECT_EQ(s.scene().get_number("blackbodydead"), 1);
  // Either key is accepted as the sign that the scene's darkening has begun.
  EXPECT_TRUE(s.scene().has("darkening") || s.scene().has("makedark2"));
  FrameObject& scroll = *s.level.all(type_id::Scroll).front();
  EXPECT_EQ(s.level.value(scroll, alt::Scroll::left), 1856);
  EXPECT_EQ(s.level.value(scroll, alt::Scroll::right), 3200);
  // "wall" takes away the west wall. The east one at 3808 has to stay, so the way opens on one
  // side only.
  s.set_key("wall", 0);
  s.pass();
  int walls = 0;
  for (FrameObject* o : s.level.all(type_id::ObstacleBox)) walls += !o->is_destroyed();
  EXPECT_EQ(walls, 1);
  for (FrameObject* o : s.level.all(type_id::ObstacleBox)) EXPECT_TRUE(o->is_destroyed() || o->exact_x == 3808);
}

TEST(StormRoom, SceneTriggersRunTheBeastTheClosingSceneAndTheWayToRoom20) {
  // 1900 is already west of 1980, so with the flag at 1 the first pass goes straight to the second
  // scene.
  Storm s(1900);
  s.level.story().set_int_if_absent("mad_black3", 1);
  s.level.value(*s.view, alt::ViewAnchor::health) = 40;
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 3);  // the second scene
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::move3), 1800);
  EXPECT_EQ(s.health(), 100);
  s.set_key("itbegins", 0);
  s.pass();
  EXPECT_TRUE(beast_boss_on(s.level.f));
  EXPECT_FALSE(s.scene().has("itbegins"));
  // Writing 4 takes the place of beating the beast. The room must answer by moving to 5 in a
  // single pass.
  s.level.story().set_int("mad_black3", 4);
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 5);
  s.set_key("goopey", 0);
  s.set_key("goroom", 0);
  // Both keys are written for one pass. The count is taken before it, so one more effect proves
  // that the goop ran before "goroom" cleared the table.
  const size_t effects = s.level.all(type_id::Effects).size();
  s.pass();
  EXPECT_EQ(s.level.all(type_id::Effects).size(), effects + 1);  // the particle before the clear
  EXPECT_FALSE(beast_boss_on(s.level.f));
  EXPECT_FALSE(s.scene().has("goopey"));
  EXPECT_EQ(s.request(), "1,house,20+,1,0,1");
}

TEST(StormRoom, HealthIsRefilledByChallengeLevel) {
  // Level 1 never refills; level 2 refills only on the way out.
  for (double challenge : {1.0, 2.0}) {
    Storm s(1900);
    s.level.global(global_value::challenge_level) = challenge;
    s.level.story().set_int_if_absent("mad_black3", 1);
    s.level.value(*s.view, alt::ViewAnchor::health) = 40;
    // The second scene and the beast's start are the two points passed before the first check.
    // Both refill at level 0 only, so health must still be 40 at levels 1 and 2.
    s.pass();
    s.set_key("itbegins", 0);
    s.pass();
    EXPECT_EQ(s.health(), 40) << challenge;
    s.set_key("goroom", 0);
    s.pass();
    EXPECT_EQ(s.health(), challenge == 2 ? 100 : 40) << challenge;
  }
}

TEST(StormRoom, BossRushSkipsTheBrawlersSceneAndHandsOnAfterTheBeast) {
  Storm s(4000);
  s.level.story().set_int_if_absent("bossrush", 3);
  s.level.story().set_int_if_absent("mad_black3", 3);
  s.level.value(*s.mother, alt::Mother::cutscene) = 1;
  // A clock of 50 is inside the skip window of 1 to 445, and "blackrush" is still missing, so the
  // scene jumps ahead.
  s.set_key("cutscene", 50);
  s.pass();
  EXPECT_EQ(s.scene().get_number("cutscene"), 99999);
  EXPECT_EQ(s.scene().get_number("stoptext"), 1);
  // The skip left the clock at 99999, outside both windows. It is set back to 150, which is above
  // the hand-on limit of 100, and "blackrush" now selects the hand-on.
  s.set_key("cutscene", 150);
  s.set_key("blackrush", 0);
  s.set_key("skippo2", 0);
  set_beast_boss_on(s.level.f, true);
  s.pass();
  EXPECT_FALSE(beast_boss_on(s.level.f));
  // The rush counter goes up from 3 to 4, which shows that the hand-on ran once.
  EXPECT_EQ(s.level.story().get_number("bossrush"), 4);
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 100);
  EXPECT_FALSE(s.scene().has("cutscene"));
  EXPECT_FALSE(s.scene().has("skippo2"));
  EXPECT_EQ(s.request(), "1,house,50+,1,1,1");
}

// Room "19+" after the brawler's fall: his body at (2000, 500), the closing scene past its set-up.
struct Fallen : Storm {
  FrameObject* brawler = nullptr;
  // The flag at 1 keeps the brawler's part running, and x 3000 keeps the second scene from
  // starting. "blackbodydead" at 1 means the set-up is done, so a test of the set-up writes 0 over
  // it.
  explicit Fallen(bool with_brawler = true, level_test::FixtureOptions options = {})
      : Storm(3000, LevelStart::bare, "19+", options) {
    level.story().set_int_if_absent("mad_black3", 1);
    if (with_brawler) brawler = level.place(type_id::N_Black2, 2000, 500);
    set_key("blackbodydead", 1);
    set_key("basefx_vol", 1);  // the scene's effects are heard
  }
  Sprite* effect(const char* animation, double x = 0, double y = 0) {
    Sprite* e = level.place(type_id::Effects, x, y);
    e->set_animation(animation);
    return e;
  }
  // In these tests id 1 is the ally's actor and id 2 the actor of the brawler's body.
  FrameObject* actor(double id, double x, double y, double direction) {
    FrameObject* d = level.place(type_id::Demo, x, y);
    level.value(*d, alt::Demo::id) = id;
    level.value(*d, alt::Demo::direction) = direction;
    return d;
  }
  // Skips destroyed instances, which may still be listed, and keeps the level's order, so a test
  // can compare counts and pick an object by position.
  std::vector<FrameObject*> live(int type, bool (*keep)(FrameObject&)) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.all(type)) {
      if (!o->is_destroyed() && keep(*o)) out.push_back(o);
    }
    return out;
  }
};

bool any_object(FrameObject&) { return true; }
bool blue_goo(FrameObject& e) { return sprite_of(e).animation_is("Blue Goo"); }
// The animation alone isn't enough to recognise a fleck. The frame sets it apart from other
// effects that use "Default2".
bool goo_fleck(FrameObject& e) { return sprite_of(e).animation_is("Default2") && sprite_of(e).get_frame() == 63; }
bool tree_picture(FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::growing_tree; }

TEST(FallenBrawler, TheFirstPassStartsTheClosingSceneOnceAndCastsTheActors) {
  Fallen s;
  // Zero asks for the set-up that the fixture had marked as done. Two passes follow, so the count
  // of two actors also proves that the ally is cast once.
  s.set_key("blackbodydead", 0);
  auto* ally = s.level.place<Sprite>(type_id::N_Pimbrel, 1900, 480);
  ally->scale_x = -1;  // facing left
  FrameObject* body = s.actor(2, 2000, 500, 0);
  FrameObject* grab = s.level.place(type_id::TriggerZone, 0, 0);
  s.level.value(*grab, alt::TriggerZone::kind) = trigger_zone_kind::carry_spot;
  // A zone of another kind is placed as well, to show that the clean-up goes by kind and does not
  // take each trigger zone.
  FrameObject* other_zone = s.level.place(type_id::TriggerZone, 0, 0);
  Sprite& b = sprite_of(*s.brawler);
  b.set_animation("Fury Hurt");
  b.force_frame(12);
  s.pass(2);
  EXPECT_EQ(s.scene().get_number("blackbodydead"), 1);
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::cutscene), 1);
  const std::vector<FrameObject*> actors = s.live(type_id::Demo, any_object);
  ASSERT_EQ(actors.size(), 2u);  // once
  // The body's actor was placed by the test, so the second in the list is the one the room made
  // for the ally.
  FrameObject& a = *actors[1];
  EXPECT_EQ(s.level.value(a, alt::Demo::id), 1);
  EXPECT_EQ(a.exact_x, 1900);
  EXPECT_EQ(s.level.value(a, alt::Demo::direction), -1);
  EXPECT_EQ(s.level.value(a, alt::Demo::uid), ally->get_identity_value());
  EXPECT_EQ(s.level.value(*body, alt::Demo::uid), s.brawler->get_identity_value());
  EXPECT_EQ(s.level.value(*body, alt::Demo::direction), 1);
  EXPECT_TRUE(grab->is_destroyed());
  EXPECT_FALSE(other_zone->is_destroyed());
  // The picture was forced to 12 and must be brought back to 10, so the body rests on that frame.
  EXPECT_EQ(b.get_frame(), 10);
}

TEST(FallenBrawler, BlackmoveIsTruncatedBeforeItMovesTheBodysActor) {
  Fallen s;
  FrameObject* body = s.actor(2, 1000, 600, -1);
  FrameObject* ally = s.actor(1, 1000, 600, -1);
  s.set_key("blackmove", 2.7);
  s.pass();
  // 2.7 is cut to 2, so the body goes 2 a second, or 2 / 60 in one pass, to the left because its
  // direction is -1. The ally's actor has the same place and direction and must not move.
  EXPECT_DOUBLE_EQ(body->exact_x, 1000 - 2.0 / 60);
  EXPECT_EQ(ally->exact_x, 1000);
}

TEST(FallenBrawler, GooDropsFallOnTheirClockWithTheIntervalFlooredAtThree) {
  struct Case {
    double interval, clock;
    size_t drops;
    double interval_after;
  };
  // The clock gains 1 a pass: still below 0 drops nothing; exactly 0 drops one.
  for (const Case& c : {Case{10, -1.5, 0, 10 - 5.0 / 60}, Case{3.5, -1.0 / 60 * 60, 1, 3}, Case{20, 3, 1, 20 - 5.0 / 60}}) {
    Fallen s;
    s.set_key("bluegoo1", c.interval);
    s.set_key("bluegoo2", c.clock);
    s.pass();
    EXPECT_EQ(s.live(type_id::Effects, blue_goo).size(), c.drops) << c.interval;
    EXPECT_DOUBLE_EQ(s.scene().get_number("bluegoo1"), c.interval_after) << c.interval;
    // A drop takes the interval and 0 or 1 more tick off the clock.
    if (c.drops > 0) { EXPECT_NEAR(s.scene().get_number("bluegoo2"), c.clock + 1 - c.interval_after - 0.5, 0.5) << c.interval; }
  }
}

TEST(FallenBrawler, ADropTravelsToItsEndAndRestsThereAfterTheGooIsGone) {
  Fallen s(true, {.record_sounds = true});
  s.set_key("bluegoo1", 10);
  s.set_key("bluegoo2", 0);
  // "bluegone" is written together with a clock that is due. One drop must still fall in this
  // pass, and after it all three keys are gone.
  s.set_key("bluegone", 0);
  s.pass();
  for (const char* k : {"bluegoo1", "bluegoo2", "bluegone"}) EXPECT_FALSE(s.scene().has(k)) << k;
  const std::vector<FrameObject*> drops = s.live(type_id::Effects, blue_goo);
  ASSERT_EQ(drops.size(), 1u);
  FrameObject& d = *drops[0];
  // The drop begins at the x it keeps in variable, up to 212 from the brawler at 2000. It ends at
  // variable3, which is much closer to him, within 20.
  EXPECT_EQ(s.level.value(d, alt::Effects::variable), d.exact_x);
  EXPECT_GE(d.exact_x, 2000 - 212);
  EXPECT_LE(d.exact_x, 2000 + 212);
  EXPECT_GE(s.level.value(d, alt::Effects::variable3), 2000 - 20);
  EXPECT_LE(s.level.value(d, alt::Effects::variable3), 2000 + 20);
  ASSERT_EQ(s.level.sounds().size(), 1u);
  EXPECT_EQ(s.level.sounds()[0].sound, sound_id::splat);
  EXPECT_EQ(s.level.sounds()[0].channel, 46);
  // Seven passes would already reach 1.05, so after nine the progress has to be held at 1 and the
  // drop has to rest exactly on its end point.
  s.pass(9);  // 0.15 of the way a pass, held at its end
  EXPECT_EQ(s.level.value(d, alt::Effects::variable5), 1);
  EXPECT_EQ(d.exact_x, s.level.value(d, alt::Effects::variable3));
  EXPECT_EQ(d.exact_y, s.level.value(d, alt::Effects::variable4));
  EXPECT_EQ(s.live(type_id::Effects, blue_goo).size(), 1u);
}

TEST(FallenBrawler, ControllersRideTheirBrawlerPulseAndBurstOnce) {
  Fallen s(true, {.record_sounds = true});
  // With two brawlers present the controllers are paired off in order: the first follows the one
  // at 2000 and the second the one at 2600.
  FrameObject* second = s.level.place(type_id::N_Black2, 2600, 520);
  const auto controller = [&](double burst, double growth) {
    Sprite* c = s.effect("Alien Controller");
    // A variable6 of -1 marks a controller as the brawler's. The one placed below without it must
    // stay at 5.
    s.level.value(*c, alt::Effects::variable6) = -1;
    s.level.value(*c, alt::Effects::variable) = 10;
    s.level.value(*c, alt::Effects::variable2) = -20;
    s.level.value(*c, alt::Effects::variable4) = growth;
    s.level.value(*c, alt::Effects::variable7) = burst;
    return c;
  };
  Sprite* fresh = controller(0, 0.5);
  Sprite* burst = controller(1, 1);
  Sprite* loose = s.effect("Alien Controller", 5, 5);  // not the brawler's
  s.pass();
  // The offsets of 10 and -20 are added to the brawler's place, so from (2000, 500) the controller
  // comes to (2010, 480).
  EXPECT_EQ(fresh->exact_x, 2010);
  EXPECT_EQ(fresh->exact_y, 480);
  EXPECT_EQ(burst->exact_x, second->exact_x + 10);
  EXPECT_EQ(loose->exact_x, 5);
  EXPECT_EQ(s.level.value(*fresh, alt::Effects::variable7), 1);
  EXPECT_EQ(s.level.value(*burst, alt::Effects::variable7), 1);
  // The pulse turns 480 degrees a second, so one tick gives 8 degrees. The width follows the sine
  // and the height runs 90 degrees ahead, so the two sides swell in turn. The whole size is scaled
  // by growth, here 0.5.
  const double phase = 480.0 / 60;
  EXPECT_EQ(s.level.value(*fresh, alt::Effects::variable3), phase);
  EXPECT_FLOAT_EQ(static_cast<float>(fresh->get_width()),
                  static_cast<float>((2.0 * fresh->image_width() + 6 * sin_deg(phase)) * 0.5));
  EXPECT_FLOAT_EQ(static_cast<float>(burst->get_height()),
                  static_cast<float>(2.0 * burst->image_height() + 6 * sin_deg(phase + 90)));
  // Growth rises by 5 / 60 in the tick, while the controller that is already at 1 stays there.
  EXPECT_DOUBLE_EQ(s.level.value(*fresh, alt::Effects::variable4), 0.5 + 5.0 / 60);
  EXPECT_EQ(s.level.value(*burst, alt::Effects::variable4), 1);
  ASSERT_EQ(s.level.sounds().size(), 1u);  // the fresh one's burst, once
  EXPECT_EQ(s.level.sounds()[0].sound, sound_id::goop);
  std::vector<FrameObject*> bursts = s.live(type_id::Effects, blue_goo);
  // Four blobs come from the fresh controller alone. The other had variable7 at 1 from the start,
  // which marks its burst as done.
  ASSERT_EQ(bursts.size(), 4u);
  for (FrameObject* g : bursts) {
    EXPECT_EQ(s.level.value(*g, alt::Effects::death), 70);
    EXPECT_EQ(g->exact_x, 2010);
  }
  s.pass();
  EXPECT_EQ(s.level.sounds().size(), 1u);
  EXPECT_EQ(s.live(type_id::Effects, blue_goo).size(), 4u);
  // The bursts fly on their own: the drops' travel leaves them where they are.
  for (FrameObject* g : bursts) EXPECT_EQ(g->exact_x, 2010);
}

TEST(FallenBrawler, TheTreeGrowsOutOfTheBodySinksWithHisActorAndEndsAt1000) {
  Fallen s;
  FrameObject* body = s.actor(2, 2000, 600, 1);
  Sprite* stick = s.effect("Default");
  s.level.value(*stick, alt::Effects::type) = beast_effect::brawler_stick;
  Sprite* goo = s.effect("Blue Goo");
  Sprite* controller = s.effect("Alien Controller");
  s.level.value(*controller, alt::Effects::variable6) = -1;
  s.level.value(*controller, alt::Effects::variable7) = 1;
  // The tree takes the next number, 8, and the trunk carries the same one, which ties the two
  // together for the later fall.
  s.level.global(global_value::next_object_id) = 7;
  s.set_key("tree", 0);
  s.pass();
  EXPECT_FALSE(s.scene().has("tree"));
  EXPECT_TRUE(stick->is_destroyed());
  EXPECT_TRUE(goo->is_destroyed());
  // Planting the tree removes the stick and the goo but leaves the controller, which goes when the
  // fall ends.
  EXPECT_FALSE(controller->is_destroyed());
  EXPECT_FALSE(s.brawler->is_visible());
  std::vector<FrameObject*> trees = s.live(type_id::Effects, tree_picture);
  ASSERT_EQ(trees.size(), 1u);
  Sprite& tree = sprite_of(*trees[0]);
  // The tree stands 120 left of the body at 2000 and 16 below its 500, and begins at half its
  // picture's width.
  EXPECT_EQ(tree.exact_x, 1880);
  EXPECT_EQ(tree.exact_y, 516);
  EXPECT_EQ(s.level.value(tree, alt::Effects::variable), 8);
  EXPECT_TRUE(tree.animation_is("Mother Tree"));
  EXPECT_FLOAT_EQ(static_cast<float>(tree.get_width()), tree.image_width() * 0.5f);
  std::vector<FrameObject*> trunks = s.live(type_id::Gadget, any_object);
  ASSERT_EQ(trunks.size(), 1u);
  FrameObject& trunk = *trunks[0];
  EXPECT_EQ(s.level.value(trunk, alt::Gadget::kind), gadget_kind::swaying_trunk);
  EXPECT_EQ(s.level.value(trunk, alt::Gadget::id), 8);
  EXPECT_EQ(s.level.value(trunk, alt::Gadget::SwayingTrunk::hides_base), 1);
  EXPECT_EQ(sprite_of(trunk).get_frame(), 62);

  s.set_key("treeee", 0);
  s.pass();
  // The speed gains 200 a second, so it is 200 / 60 after one tick. It is raised before the move,
  // so the first pass already shifts body and tree by speed / 60, and the trunk leans 0.4 degrees
  // for each pixel.
  const double speed = 200.0 / 60;
  EXPECT_DOUBLE_EQ(body->exact_y, 600 + speed / 60);
  EXPECT_DOUBLE_EQ(tree.exact_y, 516 + speed / 60);
  EXPECT_DOUBLE_EQ(s.level.value(trunk, alt::Gadget::SwayingTrunk::rest_angle), speed / 60 * 0.4);
  const std::vector<FrameObject*> flecks = s.live(type_id::Effects, goo_fleck);
  EXPECT_EQ(flecks.size(), 30u);
  EXPECT_EQ(s.live(type_id::Effects, blue_goo).size(), 30u);
  for (FrameObject* k : flecks) {
    EXPECT_EQ(s.level.value(*k, alt::Effects::movespeed), -1000);
    // Each fleck gets a sideways value of at least 200 to one side or the other, so none goes
    // straight up.
    EXPECT_GE(std::abs(s.level.value(*k, alt::Effects::movedir)), 200);
  }
  s.pass();
  EXPECT_EQ(s.live(type_id::Effects, goo_fleck).size(), 30u);  // the bursts come once per fall

  // One tick adds 200 / 60 to 999, which passes 1000 and ends the fall. The next pass then checks
  // that the body no longer sinks.
  s.set_key("treeee", 999);
  s.pass();
  EXPECT_TRUE(trees[0]->is_destroyed());
  EXPECT_TRUE(trunk.is_destroyed());
  EXPECT_TRUE(controller->is_destroyed());
  EXPECT_FALSE(s.scene().has("treeee"));  // the fall ends by itself
  const double resting = body->exact_y;
  s.pass();
  EXPECT_EQ(body->exact_y, resting);
}

TEST(FallenBrawler, ASkippedSceneClearsTheTreeTheGooAndTheController) {
  Fallen s;
  s.set_key("tree", 0);
  // The tree has to exist before the skip, or finding none afterwards would prove nothing.
  s.pass();
  Sprite* goo = s.effect("Blue Goo");
  Sprite* controller = s.effect("Alien Controller");
  s.set_key("bluegoo1", 10);
  s.set_key("skippedit", 0);
  s.pass();
  EXPECT_FALSE(s.scene().has("skippedit"));
  EXPECT_FALSE(s.scene().has("bluegoo1"));
  EXPECT_TRUE(goo->is_destroyed());
  EXPECT_TRUE(controller->is_destroyed());
  EXPECT_TRUE(s.live(type_id::Effects, tree_picture).empty());
  EXPECT_TRUE(s.live(type_id::Gadget, any_object).empty());
}

TEST(FallenBrawler, WithoutTheBrawlerNothingIsPlantedAtTheDefaultObject) {
  Fallen s(false);
  // The clock is due and the tree is asked for, so both would appear in this pass if there were a
  // brawler. Without one nothing may be created, and the log has to name the missing type.
  s.set_key("bluegoo1", 10);
  s.set_key("bluegoo2", 0);
  s.set_key("tree", 0);
  s.pass();
  EXPECT_TRUE(s.live(type_id::Effects, blue_goo).empty());
  EXPECT_TRUE(s.live(type_id::Effects, tree_picture).empty());
  EXPECT_NE(s.level.log().find("no N_Black2"), std::string::npos);
}

TEST(FallenBrawler, TextBoxesFollowTheAllyAndTheBrawler) {
  Fallen s;
  s.level.place(type_id::N_Pimbrel, 1700, 450);
  s.view->set_position(100, 50);
  const auto box = [&](double speaker) {
    FrameObject* b = s.level.place(type_id::MenuElement, 0, 0);
    s.level.value(*b, alt::MenuElement::speaker) = speaker;
    // An odd width makes half of it 50.5, which shows that the offset is not rounded.
    s.level.value(*b, alt::MenuElement::width) = 101;
    return b;
  };
  FrameObject* ally = box(1);
  FrameObject* brawler = box(2);
  s.pass();
  // A box is centred on its speaker and lifted by 160. The view's position is then subtracted, so
  // the offset is relative to the screen and not the room.
  EXPECT_EQ(s.level.value(*ally, alt::MenuElement::offset_x), 1700 - 50.5 - 100);
  EXPECT_EQ(s.level.value(*ally, alt::MenuElement::offset_y), 450 - 160 - 50);
  EXPECT_EQ(s.level.value(*brawler, alt::MenuElement::offset_x), 2000 - 50.5 - 100);
  EXPECT_EQ(s.level.value(*brawler, alt::MenuElement::offset_y), 500 - 160 - 50);
}

// The fall's placeholder scene spills the goo, plants the tree, sinks it and opens the wall, in
// that order.
TEST(FallenBrawler, TheFallsSceneWritesItsCuesInOrder) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene fall = cutscene_test::placeholder_named("darkbattle2end");
  cutscene_test::start(level, placeholder_scene_file(fall), cutscene_test::scene_name());
  std::vector<std::string> seen;
  // Ends at "wall", the scene's last cue, or after 900 ticks, so a scene that never writes it
  // fails the check below instead of running on.
  for (int i = 0; i < 900 && !level.scene().has("wall"); ++i) {
    cutscene_test::run(level);
    for (const char* k : {"bluegoo1", "tree", "treeee"}) {
      // Each key is noted when it first appears. Looking after each tick matters because a cue may
      // be consumed before the scene is over.
      if (level.scene().has(k) && std::find(seen.begin(), seen.end(), k) == seen.end()) seen.emplace_back(k);
    }
  }
  EXPECT_TRUE(level.scene().has("wall"));
  EXPECT_EQ(seen, (std::vector<std::string>{"bluegoo1", "tree", "treeee"}));
}

// Room "20+": the arrival's scene and achievement, the ally's pose by her score, the way on.
struct Launch : Storm {
  Launch() : Storm(900, LevelStart::bare, "20+") {
    // The fake Steam state is reset before it is filled, and init_steam has to come after that so
    // it starts with the running client.
    steam_stand_in() = SteamStandIn{};
    steam_stand_in().client_running = true;
    steam_stand_in().app_id = 1;
    init_steam();
    level.place(type_id::Achievements, 0, 0);
  }
  // Puts the shared Steam state back and initialises again, so a later test does not find a
  // running client or this test's achievements.
  ~Launch() {
    steam_stand_in() = SteamStandIn{};
    init_steam();
  }
};

TEST(AfterStormRoom, ArrivalGrantsTheAchievementAndTheScoreChoosesTheAllysPlace) {
  struct Case {
    std::vector<const char*> flags;  // each set to 1
    double score, x, facing;
  };
  // "transcend_pimbrel" absent counts its point; stored scores are kept.
  for (const Case& c : {Case{{"accept_pimbrel", "accept_pimbrel2", "forest_tower_choices"}, 7, 816, 1},
                        Case{{"accept_pimbrel"}, 4, 912, -1},
                        Case{{"transcend_pimbrel"}, 0, 1156, -1}}) {
    Launch l;
    for (const char* k : c.flags) l.level.story().set_int_if_absent(k, 1);
    // The achievement belongs to the arrival, so the first pass is run as an entry. The pose
    // follows in a later pass, once an actor exists.
    l.level.global(global_value::level_started) = 0;
    l.pass();
    l.level.global(global_value::level_started) = 1;
    EXPECT_EQ(steam_stand_in().achievements.count("NORVEL_SKAD"), 1u);
    EXPECT_EQ(steam_achievement_name("NORVEL_SKAD"), "After the Storm");
    EXPECT_TRUE(l.scene().has("darkening") || l.scene().has("makedark2"));
    FrameObject* ally = l.level.place(type_id::Demo, 500, 600);
    l.level.value(*ally, alt::Demo::id) = 1;
    // The actor starts facing right, so the cases that expect -1 prove that the pose writes the
    // direction.
    l.level.value(*ally, alt::Demo::direction) = 1;
    l.set_key("posepimbrel", 0);
    l.pass();
    EXPECT_EQ(l.level.story().get_number("pimbrel_score"), c.score) << c.score;
    EXPECT_EQ(ally->exact_x, c.x) << c.score;
    EXPECT_EQ(l.level.value(*ally, alt::Demo::direction), c.facing) << c.score;
    EXPECT_FALSE(l.scene().has("posepimbrel"));
  }
}

TEST(AfterStormRoom, TheLaunchRumblesAndGoroomLeadsToRoom21) {
  Launch l;
  l.set_key("launching", 0);
  l.pass();
  FrameObject& scroll = *l.level.all(type_id::Scroll).front();
  EXPECT_EQ(l.level.value(scroll, alt::Scroll::shake), 4);
  l.set_key("goroom", 0);
  // "goroom" clears the scene table, so "launching" must go with it and the rumble can't be
  // carried on by the key.
  l.pass();
  EXPECT_FALSE(l.scene().has("launching"));
  EXPECT_EQ(l.request(), "1,house,21+,1,0,1");
}

TEST(AfterStormRoom, TheAllysLaterTextBoxesStandAboveAndLeftOfHer) {
  Launch l;
  l.level.place(type_id::N_Pimbrel, 1200, 700);
  l.view->set_position(300, 100);
  std::vector<FrameObject*> boxes;
  // The two ids stand on either side of the limit: 3241 is the first line placed beside her, and
  // 3240 must keep the offset it had.
  for (double text_id : {3241.0, 3240.0}) {
    FrameObject* b = l.level.place(type_id::MenuElement, 0, 0);
    l.level.value(*b, alt::MenuElement::speaker) = 1;
    l.level.value(*b, alt::MenuElement::text_id) = text_id;
    l.level.value(*b, alt::MenuElement::width) = 60;
    boxes.push_back(b);
  }
  // Read before the pass so that the check compares with the box's real starting offset and not
  // with an assumed zero.
  const double unplaced = l.level.value(*boxes[1], alt::MenuElement::offset_x);
  l.pass();
  // Half of the width 60 centres the box, 80 more moves it left and 240 lifts it above her. The
  // view's (300, 100) is then taken off.
  EXPECT_EQ(l.level.value(*boxes[0], alt::MenuElement::offset_x), 1200 - 30 - 80 - 300);
  EXPECT_EQ(l.level.value(*boxes[0], alt::MenuElement::offset_y), 700 - 240 - 100);
  EXPECT_EQ(l.level.value(*boxes[1], alt::MenuElement::offset_x), unplaced);  // an earlier line stays put
}

}  // namespace
