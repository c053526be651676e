// The city's story rooms through the room dispatcher: the gates' arrival and carrier, the shard
// courier's timeline, the war-night sky and its satellite, room 29 and the smoke emitter; the
// father's placeholder scene through the engine.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area08/area08_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/steam.h"
#include "runtime/platform/steam_api.h"
#include "tools/content/scene_file_writer.h"

namespace city_story_rooms_test {

namespace N = alt::NPC;
namespace Dm = alt::Demo;

struct Room : area08_test::City {
  explicit Room(const char* room, double started = 1, double frame_time = 1.0 / 60.0)
      : City(area08_test::recording(frame_time)) {
    location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    text(*location, alt::LocationObject::area) = "city";
    text(*location, alt::LocationObject::room) = room;
    global(global_value::level_started) = started;
    scroll = place(type_id::Scroll, 0, 0);
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
  }
  void rooms(int n = 1) {
    for (int i = 0; i < n; ++i) {
      call(run_section8_room_events);
      commit();
      global(global_value::level_started) = 1;
    }
  }
  Sprite* actor(double x, double y, double id = 1) {
    Sprite* d = place(type_id::Demo, x, y);
    value(*d, Dm::id) = id;
    return d;
  }
  std::vector<FrameObject*> live(int type) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : all(type)) {
      if (!o->is_destroyed()) out.push_back(o);
    }
    return out;
  }
  std::vector<FrameObject*> carriers() {
    std::vector<FrameObject*> out;
    for (FrameObject* n : live(type_id::NPC)) {
      if (value(*n, N::type) == city_npc_kind::gate_carrier) out.push_back(n);
    }
    return out;
  }
  int played(sound_id::SoundId sound) {
    int n = 0;
    for (const level_test::PlayedSound& p : sounds()) n += p.sound == sound ? 1 : 0;
    return n;
  }
  const std::string& request() { return text(*location, alt::LocationObject::room_change_request); }
  Sprite* location = nullptr;
  Sprite* scroll = nullptr;
};

// --- the gates ---

struct Gates : Room {
  explicit Gates(double started = 0) : Room("3+", started) {
    SteamStandIn& steam = steam_stand_in();
    steam = SteamStandIn{};
    steam.client_running = true;
    steam.app_id = 1;
    init_steam();
    tavik = static_cast<Sprite*>(&first(type_id::Tavik));
  }
  ~Gates() {
    steam_stand_in() = SteamStandIn{};
    init_steam();
  }
  Sprite* tavik = nullptr;
};

// The first entry plays the gates scene and grants the achievement once; every entry turns a walk
// into a run, sets the reader up and puts a carrier under him.
TEST(CityGates, TheFirstArrivalGrantsTheAchievementOnce) {
  Gates g;
  Sprite* reader = g.actor(400, 600);
  for (int visit = 0; visit < 2; ++visit) {
    g.tavik->set_animation("Walk");
    g.global(global_value::level_started) = 0;
    g.rooms();
    EXPECT_TRUE(g.tavik->animation_is("Running")) << visit;
    EXPECT_EQ(g.text(*reader, Dm::animation), "Read");
    EXPECT_EQ(g.value(*reader, Dm::animstart), 4);
    EXPECT_EQ(g.carriers().size(), visit + 1u);
  }
  EXPECT_EQ(g.story().get_number("-duvaltorrem"), 1);
  EXPECT_EQ(steam_stand_in().achievements.count("DUVALT_ORREM"), 1u);
  EXPECT_EQ(steam_stand_in().stats_stores, 1);
  FrameObject* carrier = g.carriers()[0];
  EXPECT_EQ(g.value(*carrier, N::usurper), 1);
  EXPECT_EQ(g.value(*carrier, N::width), 64);
  EXPECT_EQ(reader->exact_x, carrier->exact_x - 16);
}

// With the sequence past its start no carrier is made.
TEST(CityGates, NoCarrierOnceTheSequenceHasRun) {
  Gates g;
  g.story().set_double_if_absent("-duvaltorrem2", 2);
  g.actor(400, 600);
  g.rooms();
  EXPECT_TRUE(g.carriers().empty());
}

// A freed carrier hops and the fallers tumble; the landing plays once, only while the sequence
// runs: shake, its sounds, stars over the carrier and the second scene. Two readers ride one
// carrier.
TEST(CityGates, TheCarrierHopsAndLandsOnce) {
  Gates g;
  Sprite* first = g.actor(400, 600);
  g.rooms();
  Sprite* second = g.actor(0, 0);
  Sprite* faller = g.place(type_id::N_Huxol, 100, 100);
  Sprite* bubble = g.place(type_id::MenuElement, 0, 0, level_layer::text);
  g.value(*bubble, alt::MenuElement::element_id) = 3;
  FrameObject* carrier = g.carriers()[0];
  g.value(*carrier, N::air) = air_state::grounded;
  g.value(*carrier, N::maxfall) = 1000;
  g.rooms(2);
  EXPECT_EQ(g.value(*g.scroll, alt::Scroll::shake), 0);  // no landing before the sequence
  EXPECT_EQ(second->exact_x, first->exact_x);
  g.value(*carrier, N::usurper) = 2;
  g.story().set_double_if_absent("-duvaltorrem2", 1);
  g.rooms();
  EXPECT_EQ(g.value(*carrier, N::enabled), 1);
  EXPECT_DOUBLE_EQ(g.value(*carrier, N::speed2), -150);
  EXPECT_TRUE(faller->animation_is("Fall"));
  EXPECT_EQ(faller->get_frame(), 2);
  EXPECT_EQ(g.value(*bubble, alt::MenuElement::advance), 1);
  EXPECT_EQ(g.story().get_number("-duvaltorrem2"), 2);
  EXPECT_EQ(g.value(*g.scroll, alt::Scroll::shake), 10);
  EXPECT_EQ(g.played(sound_id::crumble), 1);
  EXPECT_EQ(g.played(sound_id::dizzy), 1);
  g.rooms(3);
  EXPECT_EQ(g.played(sound_id::crumble), 1);
}

// The scene's "exited" leaves for "4+"; the bubble shows once the bird has landed; the scene's
// cover, faded out, puts the protagonist at the gate; the sky's first band slides away.
TEST(CityGates, TheScenesKeysAndTheSky) {
  Gates g(1);
  g.actor(400, 600);
  g.story().set_double_if_absent("-duvaltorrem2", 2);
  Sprite* band = g.place(type_id::SkyBand, 1000, 0);
  g.value(*band, alt::SkyBand::band) = 1;
  g.gadget(gadget_kind::bird, 0, 0);
  Sprite* cover = g.place(type_id::Effects, 0, 0);
  g.value(*cover, alt::Effects::cutscene) = city_effect_mark::gates_scene;
  g.scene().set_double_if_absent("exited", 1);
  g.rooms();
  EXPECT_EQ(g.story().get_number("-duvaltorrem2"), 3);
  EXPECT_FALSE(g.scene().has("exited"));
  EXPECT_EQ(g.request(), "1,city,4+,1,1,1");
  EXPECT_EQ(band->exact_x, 1000 - 570);
  EXPECT_EQ(g.mother->exact_x, 946);
  EXPECT_EQ(g.value(*cover, alt::Effects::subopacity), 100);
  EXPECT_EQ(g.live(type_id::MenuElement).size(), 0u);  // the bird has not landed
  g.value(*g.all(type_id::Gadget)[0], alt::Gadget::value16) = 1;
  g.rooms(2);
  ASSERT_EQ(g.live(type_id::MenuElement).size(), 1u);
  EXPECT_EQ(g.value(*g.live(type_id::MenuElement)[0], alt::MenuElement::text_id), city_text::gates_bubble);
}

// --- the shard courier ---

struct Courier : Room {
  explicit Courier(double started = 1, double frame_time = 1.0 / 60.0) : Room("26+", started, frame_time) {
    runner = actor(2000, 600);
  }
  double clock() { return story().get_number("-shard_guy"); }
  Sprite* runner = nullptr;
};

// At 60 frames a second: the run in, the trip when the courier stops (shake, sound, five shards),
// the run-off at the first update from 175 and the end at 500.
TEST(CityCourier, TheTimelinePlaysOnceStarted) {
  Courier c;
  c.story().set_double_if_absent("-shard_guy", 1);
  c.rooms();
  EXPECT_EQ(c.clock(), 10);
  EXPECT_EQ(c.value(*c.runner, Dm::movex), 2360);
  c.rooms(20);
  c.value(*c.runner, Dm::stopped) = 1;
  const size_t effects = c.all(type_id::Effects).size();
  c.rooms();
  EXPECT_EQ(c.clock(), 100);
  EXPECT_EQ(c.text(*c.runner, Dm::animation), "Shard Trip");
  EXPECT_EQ(c.value(*c.scroll, alt::Scroll::shake), 4);
  EXPECT_EQ(c.all(type_id::Effects).size() - effects, 5u);
  int passes = 0;
  while (c.clock() < 200 && passes < 200) {
    c.rooms();
    ++passes;
  }
  EXPECT_EQ(passes, 75);
  EXPECT_EQ(c.text(*c.runner, Dm::animation), "Shard Run");
  EXPECT_EQ(c.value(*c.runner, Dm::staygrounded), 1);
  c.runner->set_position(100, 800);
  c.rooms(300);
  EXPECT_EQ(c.value(*c.runner, Dm::destroy), 1);
  EXPECT_GE(c.clock(), 500);
  const double done = c.clock();
  c.rooms(5);
  EXPECT_EQ(c.clock(), done);
}

// Entering the room marks the set piece done, whether it was started before, cut short or never
// started: it plays only when started while the protagonist is in the room. Without the courier
// the clock waits.
TEST(CityCourier, EntryMarksTheRunDone) {
  for (double key : {1.0, 150.0, 500.0}) {
    Courier c(0);
    c.story().set_double_if_absent("-shard_guy", key);
    c.rooms();
    EXPECT_EQ(c.clock(), 500) << key;
    EXPECT_EQ(c.value(*c.runner, Dm::movex), 0) << key;
  }
  Courier c;
  c.runner->destroy();
  c.f.flush_destroyed();  // gone at the end of an earlier pass
  c.story().set_double_if_absent("-shard_guy", 1);
  c.rooms(5);
  EXPECT_EQ(c.clock(), 1);
}

// A courier that has not stopped by tick 100 never trips: the run-off starts at 175 without it. A
// long frame that carries the clock over 175..189 skips the run-off, and the clock runs on to 500.
TEST(CityCourier, NoStopNoTripAndALongFrameSkipsTheRunOff) {
  Courier c;
  c.story().set_double_if_absent("-shard_guy", 1);
  c.rooms(91);
  EXPECT_NEAR(c.clock(), 100, 1e-6);
  c.value(*c.runner, Dm::stopped) = 1;
  int passes = 0;
  while (c.clock() < 200 && passes < 200) {
    c.rooms();
    EXPECT_NE(c.text(*c.runner, Dm::animation), "Shard Trip");
    ++passes;
  }
  EXPECT_LE(passes, 76) << "the run-off at 175";
  EXPECT_EQ(c.clock(), 200);
  EXPECT_EQ(c.text(*c.runner, Dm::animation), "Shard Run");
  Courier jump(1, 25.0 / 60.0);
  jump.story().set_double_if_absent("-shard_guy", 170);
  jump.rooms();
  EXPECT_NEAR(jump.clock(), 195, 1e-6);
  EXPECT_NE(jump.text(*jump.runner, Dm::animation), "Shard Run");
  jump.rooms(20);
  EXPECT_GE(jump.clock(), 500);
  EXPECT_NE(jump.text(*jump.runner, Dm::animation), "Shard Run");
}

// --- the war-night sky ---

struct Sky : Room {
  explicit Sky(const char* room, double row, double started = 1) : Room(room, started) {
    value(*location, alt::LocationObject::area_row) = row;
    story().set_double_if_absent("-orrunfeld", 1);
    band = place(type_id::SkyBand, 100, 0, level_layer::far);
  }
  std::vector<FrameObject*> satellites() {
    std::vector<FrameObject*> out;
    for (FrameObject* e : live(type_id::Effects)) {
      if (value(*e, alt::Effects::type) == city_effect_kind::satellite) out.push_back(e);
    }
    return out;
  }
  Sprite* band = nullptr;
};

// The first visit of "27+" makes the satellite 660 right of the band at y 248; it moves left at 8
// a second from the next update and fades out when it crosses 340.
TEST(CityWarSky, TheSatelliteCrossesOnce) {
  Sky s("27+", 16);
  s.rooms();
  ASSERT_EQ(s.satellites().size(), 1u);
  FrameObject* sat = s.satellites()[0];
  EXPECT_EQ(sat->exact_x, 760);
  EXPECT_EQ(sat->exact_y, 248);
  EXPECT_EQ(s.story().get_number("him_city"), 660);
  s.rooms();
  EXPECT_DOUBLE_EQ(s.story().get_number("him_city"), 660 - 8.0 / 60);
  EXPECT_DOUBLE_EQ(sat->exact_x, 100 + 660 - 8.0 / 60);
  s.story().set_double("him_city", 340.1);
  s.rooms();
  EXPECT_EQ(s.value(*sat, alt::Effects::subopacity), 100);
  const double left = s.story().get_number("him_city");
  s.rooms(10);
  EXPECT_EQ(s.story().get_number("him_city"), left);
}

// Entering row 17 makes no satellite though the offset keeps falling; row 15 makes it at the
// offset it has reached. An open pause menu freezes the sky.
TEST(CityWarSky, Row17HidesTheSatelliteAndAPauseFreezesIt) {
  for (double row : {17.0, 15.0}) {
    Sky s("20+", row, 0);
    s.story().set_double_if_absent("him_city", 500);
    s.rooms();
    EXPECT_EQ(s.satellites().size(), row == 17 ? 0u : 1u) << row;
    EXPECT_LT(s.story().get_number("him_city"), 500);
  }
  Sky s("20+", 16);
  s.story().set_double_if_absent("him_city", 500);
  s.global(global_value::pause_menu_code) = pause_page::tweaks;
  s.rooms(5);
  EXPECT_EQ(s.story().get_number("him_city"), 500);
  EXPECT_FALSE(s.scene().has("bgunfire"));
}

// The four countdowns start at 0; gunfire, flashes and thunder fall on the far layer.
TEST(CityWarSky, TheFlashesFallOnTheFarLayer) {
  Sky s("20+", 16);
  s.rooms();
  for (const char* key : {"bgunfire", "bgunfire2", "bflash", "bthunder"}) EXPECT_TRUE(s.scene().has(key)) << key;
  s.rooms(240);
  int far = 0, full_view = 0;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (e->layer->index == level_layer::far) ++far;
    if (s.value(*e, alt::Effects::type) == effect_kind::front_effect) ++full_view;
  }
  EXPECT_GT(far, 40);  // two gunfire streams of at least 5 a second for 4 seconds
  EXPECT_GE(full_view, 1);
}

// --- room 29 and the smoke ---

struct Father : Room {
  explicit Father(double started = 1) : Room("29+", started) {
    chrome = place(type_id::N_Chrome, 700, 500);
    anchor = &first(type_id::ViewAnchor);
  }
  int effects() { return static_cast<int>(all(type_id::Effects).size()); }
  Sprite* chrome = nullptr;
  FrameObject* anchor = nullptr;
};

// Entering sets the objective (a key the story has made) and plays the father's scene; lines
// 2883..2885 shake the view.
TEST(CityRoom29, EntryAndTheShakingLines) {
  Father r(0);
  r.story().set_double_if_absent("yeskawaits", 1);
  r.story().set_double_if_absent("objective", 0);
  r.rooms();
  EXPECT_EQ(r.story().get_number("objective"), city_text::father_objective);
  EXPECT_FALSE(r.story().has("yeskawaits"));
  EXPECT_EQ(r.value(*r.anchor, alt::ViewAnchor::health), 100);
  for (double line : {2882, 2883, 2884, 2885, 2886}) {
    Father s;
    s.global(global_value::last_text_id) = line;
    s.rooms();
    const bool shakes = line >= 2883 && line <= 2885;
    EXPECT_EQ(s.value(*s.scroll, alt::Scroll::shake), shakes ? 5 : 0) << line;
    EXPECT_EQ(s.played(sound_id::hurt), shakes ? 1 : 0) << line;
  }
}

// The line stays 160 left of and 190 above the actor; his melt drops clothes on every update on
// frame 27.
TEST(CityRoom29, TheLineFollowsTheActorWhoDropsHisClothes) {
  Father r;
  r.anchor->set_position(200, 100);
  Sprite* line = r.place(type_id::MenuElement, 0, 0, level_layer::text);
  r.value(*line, alt::MenuElement::text_id) = city_text::father_line;
  r.chrome->set_animation("Melt");
  r.chrome->force_frame(27);
  const int before = r.effects();
  r.rooms(3);
  EXPECT_EQ(r.value(*line, alt::MenuElement::offset_x), 700 - 160 - 200);
  EXPECT_EQ(r.value(*line, alt::MenuElement::offset_y), 500 - 190 - 100);
  EXPECT_EQ(r.effects() - before, 3);
}

// "smokin" at -40 gives the first puff 40 ticks later, at 0 in the same update; "smokin2" gives a
// tinted and a purple puff every 4 ticks; "smokin3" stops it.
TEST(CitySmoke, ThePuffClock) {
  struct Case {
    double start;
    bool fast;
    int passes, effects;
  };
  for (const Case& c : {Case{-40, false, 40, 1}, Case{-40, false, 39, 0}, Case{0, false, 1, 1}, Case{0, false, 16, 3},
                        Case{0, true, 16, 10}}) {
    Father r;
    r.scene().set_double_if_absent("smokin", c.start);
    if (c.fast) r.scene().set_double_if_absent("smokin2", 1);
    r.rooms(c.passes);
    EXPECT_EQ(r.effects(), c.effects) << c.start << " " << c.passes;
  }
  Father r;
  r.scene().set_double_if_absent("smokin", 0);
  r.scene().set_double_if_absent("smokin3", 1);
  r.rooms(10);
  EXPECT_EQ(r.effects(), 0);
}

// The burst spawns its 40 pieces before the room change is asked, with "smokin3" set too.
TEST(CitySmoke, TheBurstComesBeforeTheRoomChange) {
  Father r;
  for (const char* key : {"smokin3", "smokin4", "goroom"}) r.scene().set_double_if_absent(key, 1);
  r.rooms();
  EXPECT_EQ(r.effects(), 40);
  EXPECT_FALSE(r.scene().has("smokin4"));
  EXPECT_EQ(r.request(), "1,city,16+,1,1,1");
  r.rooms();
  EXPECT_EQ(r.effects(), 40);
}

// The father's placeholder scene writes the smoke's keys and the room change.
TEST(CityRoom29, TheFathersSceneWritesItsCues) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene father = cutscene_test::placeholder_named("city_father");
  ASSERT_EQ(father.name, "city_father");
  cutscene_test::start(level, placeholder_scene_file(father), cutscene_test::scene_name());
  cutscene_test::run(level, 200);
  EXPECT_TRUE(level.scene().has("smokin"));
  EXPECT_TRUE(level.scene().has("goroom"));
}

}  // namespace
