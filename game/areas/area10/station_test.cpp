#include <gtest/gtest.h>

#include <string>

#include "game/areas/area10/station_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/game_manager.h"

namespace station_test {

using area10_test::StationStage;
namespace D = alt::Demo;
namespace Mo = alt::Mother;

int bubbles_with(StationStage& s, double id) {
  int n = 0;
  for (FrameObject* b : s.all(type_id::MenuElement)) n += value(*b, alt::MenuElement::text_id) == id ? 1 : 0;
  return n;
}

// --- room "7+": the meeting ---

// The meeting script's keys in order: the worm lands (rise on), leaves (worm x on, ten segments at
// one point), whines (the countdown half a second later, the bubble at 1.5 s) and is skipped (rise
// off, parts gone, the decompression and the crack; the whine starts again).
TEST(StationRoom7, TheMeetingScriptLandsLeavesWhinesAndCracksTheMoon) {
  StationStage s("7+");
  s.global(global_value::level_started) = 0;
  s.tick();
  EXPECT_EQ(s.story().get_number("-midway3"), 1);
  s.set_key("landin", 1);
  s.tick();
  EXPECT_TRUE(s.flag(level_flag::final_boss_rise));
  EXPECT_FALSE(s.scene().has("landin"));
  s.set_key("leaving", 1);
  s.tick();
  EXPECT_TRUE(s.flag(level_flag::worm_x));
  EXPECT_EQ(s.gadgets_of(gadget_kind::worm_segment), 10);
  for (FrameObject* g : s.all(type_id::Gadget)) EXPECT_EQ(g->exact_x, 1630);
  s.set_key("whine", 0);
  s.tick(run_section10_station_room_events, 29);
  EXPECT_FALSE(s.scene().has("moontime"));
  s.tick(run_section10_station_room_events, 2);
  EXPECT_TRUE(s.scene().has("moontime"));
  s.tick(run_section10_station_room_events, 56);
  EXPECT_EQ(bubbles_with(s, 3377), 0);
  s.tick(run_section10_station_room_events, 4);
  EXPECT_EQ(bubbles_with(s, 3377), 1);
  EXPECT_FALSE(s.scene().has("whine"));
  s.place(type_id::BossPart, 0, 0);
  s.set_key("skiphim", 1);
  s.tick();
  EXPECT_FALSE(s.flag(level_flag::final_boss_rise));
  EXPECT_EQ(s.standing(type_id::BossPart), 0);
  EXPECT_TRUE(s.scene().has("decompression"));
  EXPECT_TRUE(s.scene().has("whine"));
  EXPECT_EQ(s.story().get_number("mooncrack"), 1);
  EXPECT_EQ(s.story().get_number("-mooncrack"), 1);
}

// Re-entering after the meeting starts nothing; a text of the meeting's range shakes the view and
// plays its sound in the update it shows.
TEST(StationRoom7, AReturnStartsNothingAndTheMeetingsTextsShake) {
  StationStage s("7+");
  s.story().set_double_if_absent("-midway3", 2);
  s.global(global_value::level_started) = 0;
  s.global(global_value::last_text_id) = 3367;
  s.tick();
  EXPECT_EQ(s.story().get_number("-midway3"), 2);
  EXPECT_EQ(s.sounds_of(sound_id::hurt), 0);
  s.global(global_value::last_text_id) = 3368;
  s.tick();
  EXPECT_EQ(s.value(*first_of(s.f, type_id::Scroll), alt::Scroll::shake), 5);
  EXPECT_EQ(s.sounds_of(sound_id::hurt), 1);
}

// --- room "2+" ---

// The walk cutscene runs once from x 2080; after the meeting the two door kinds are rewritten.
TEST(StationRoom2, TheWalkRunsOnceAndTheDoorsChangeAfterTheMeeting) {
  StationStage s("2+");
  Sprite* gate = s.gadget(gadget_kind::trilight_gate, 100, 100);
  Sprite* lamp = s.gadget(gadget_kind::trilight_lamp, 100, 100);
  s.mother->set_position(2079, 500);
  s.tick();
  EXPECT_FALSE(s.story().has("-midway2"));
  s.mother->set_position(2080, 500);
  s.tick();
  EXPECT_EQ(s.story().get_number("-midway2"), 1);
  EXPECT_EQ(s.value(*s.mother, Mo::move1), special_state::walk_to_place);
  EXPECT_EQ(s.value(*s.mother, Mo::move3), 2290);
  EXPECT_EQ(s.value(*gate, alt::Gadget::value16), 0);
  s.story().set_double_if_absent("-midway3", 1);
  s.tick();
  EXPECT_EQ(s.value(*gate, alt::Gadget::value16), 352);
  EXPECT_EQ(s.value(*lamp, alt::Gadget::value16), 1);
}

// --- Pimbrel ---

// The door walk: the actor joins when the protagonist comes within 128 pixels, runs to the first of
// two doors, waits once his walk has stopped, and runs off past the room's end once the protagonist
// is 212 pixels past him; the room remembers it.
TEST(StationPimbrel, TheDoorWalkRunsToTheFirstDoorWaitsAndRunsOff) {
  StationStage s("1+");
  s.value(*s.location, alt::LocationObject::room_width_screens) = 2;
  s.gadget(gadget_kind::trilight_gate, 900, 500);
  s.gadget(gadget_kind::trilight_gate, 1500, 500);
  Sprite* a = s.actor(600, 500);
  s.global(global_value::level_started) = 0;
  s.mother->set_position(400, 500);
  s.tick();
  EXPECT_EQ(s.key("pimbreldoors1"), 0);
  s.mother->set_position(473, 500);
  s.tick();
  EXPECT_EQ(s.key("pimbreldoors1"), 1);
  EXPECT_EQ(s.value(*a, D::movex), 900 + 128);
  EXPECT_EQ(s.value(*a, D::speedx), 450);
  EXPECT_EQ(s.text(*a, D::animation), "Run");
  s.value(*a, D::stopped) = 1;
  s.tick();
  EXPECT_EQ(s.key("pimbreldoors1"), 2);
  EXPECT_EQ(s.text(*a, D::animation), "Default");
  s.mother->set_position(812, 500);
  s.tick();
  EXPECT_EQ(s.key("pimbreldoors1"), 2);
  s.mother->set_position(813, 500);
  s.tick();
  EXPECT_FALSE(s.scene().has("pimbreldoors1"));
  EXPECT_EQ(s.story().get_number("-midway_door_1+"), 1);
  EXPECT_EQ(s.value(*a, D::movex), 2 * 1280 + 96);
  EXPECT_EQ(s.value(*a, D::speedx), 600);
}

// The carried record "x,y,direction,room" puts the actor back in its own room only, and only when
// his x differs.
TEST(StationPimbrel, TheRecordPutsTheActorBackInItsOwnRoom) {
  struct Case {
    const char* room;
    double x, y, direction;
    double want_x, want_y, want_direction;
  };
  const Case cases[] = {
      {"4+", 200, 300, 1, 1000, 600, -1},
      {"5+", 200, 300, 1, 200, 300, 1},
      {"4+", 1000, 300, 1, 1000, 300, 1},
  };
  for (const Case& c : cases) {
    StationStage s(c.room);
    s.story().set_string_if_absent("carry_pimbrel", "1000,600,-1,4+");
    Sprite* a = s.actor(c.x, c.y);
    s.value(*a, D::direction) = c.direction;
    s.call([&] {
      with_kept(s.f, type_id::Demo, SelectionStart::select_all, is_pimbrel_actor, [&](InstanceList&) { restore_carried_pimbrel(s.f); });
    });
    EXPECT_EQ(a->exact_x, c.want_x) << c.room << " " << c.x;
    EXPECT_EQ(a->exact_y, c.want_y) << c.room << " " << c.x;
    EXPECT_EQ(s.value(*a, D::direction), c.want_direction) << c.room << " " << c.x;
  }
}

// Carried, the companion hides and the actor rides on the protagonist; put down, the record takes
// the protagonist's place, not the actor's, and the actor lies down.
TEST(StationPimbrel, CarryingHidesHimAndPuttingDownRecordsTheProtagonistsPlace) {
  StationStage s("4+");
  s.story().set_string_if_absent("carry_pimbrel", "1000,600,-1,5+");
  Sprite* a = s.actor(1000, 600);
  Sprite* sprite = s.place(type_id::N_Pimbrel, 1000, 600);
  s.mother->set_position(700, 560);
  s.value(*s.mother, Mo::direction) = -1;
  s.value(*s.mother, Mo::move1) = special_state::carry_ally;
  auto carry = [&] {
    s.call([&] {
      with_kept(s.f, type_id::Demo, SelectionStart::select_all, is_pimbrel_actor, [&](InstanceList&) { run_pimbrel_carry(s.f); });
    });
  };
  carry();
  EXPECT_FALSE(sprite->is_visible());
  EXPECT_EQ(a->exact_x, 700);
  s.mother->set_position(750, 561);
  s.value(*s.mother, Mo::move1) = special_state::normal;
  carry();
  EXPECT_TRUE(sprite->is_visible());
  EXPECT_EQ(s.story().get_string("carry_pimbrel"), "750,561,-1,4+");
  EXPECT_EQ(s.text(*a, D::animation), "Shot");
  EXPECT_EQ(s.value(*a, D::forceframe), 4);
}

// A sad bubble asked for with a fractional id shows the whole id; the request goes.
TEST(StationPimbrel, ASadBubbleTakesTheWholeId) {
  StationStage s("1+");
  s.story().set_double_if_absent("pimbrelsad", 3380.7);
  s.tick();
  EXPECT_EQ(bubbles_with(s, 3380), 1);
  EXPECT_FALSE(s.story().has("pimbrelsad"));
}

// His own bubbles (ids from 3377) that follow a speaker 1 are held 200 pixels over him, centred;
// a dialogue line of his with a lower id is left where the dialogue put it.
TEST(StationPimbrel, HisBubblesFollowHimAndHisDialogueLinesDoNot) {
  namespace M = alt::MenuElement;
  StationStage s("1+");
  s.view->set_position(100, 50);
  s.place(type_id::N_Pimbrel, 500, 600, level_layer::sprites);
  Sprite* bubble = s.place(type_id::MenuElement, 0, -300, level_layer::text);
  Sprite* line = s.place(type_id::MenuElement, 0, -300, level_layer::text);
  for (Sprite* b : {bubble, line}) {
    s.value(*b, M::speaker) = 1;
    s.value(*b, M::width) = 80;
    s.value(*b, M::offset_x) = 7;
    s.value(*b, M::offset_y) = 9;
  }
  s.value(*bubble, M::text_id) = 3377;
  s.value(*line, M::text_id) = 3376;
  s.tick();
  EXPECT_EQ(s.value(*bubble, M::offset_x), 500 - 40 - 100);
  EXPECT_EQ(s.value(*bubble, M::offset_y), 600 - 200 - 50);
  EXPECT_EQ(s.value(*line, M::offset_x), 7);
  EXPECT_EQ(s.value(*line, M::offset_y), 9);
}

// --- the decompression and the moon's time ---

struct DecompressionStage : StationStage {
  explicit DecompressionStage(const char* room = "4+") : StationStage(room) {
    set_key("decompression", 0);
    value(*view, alt::ViewAnchor::health) = 100;
  }
  double health() { return value(*view, alt::ViewAnchor::health); }
};

// The first update in a room blows the wind and turns the protagonist windy once; later ones only
// keep the idle pose; outside room "3+" the pick-up triggers leave the view.
TEST(StationDecompression, TheWindStartsOnceAndTheTriggersLeaveTheView) {
  for (const char* room : {"4+", "3+"}) {
    DecompressionStage s(room);
    Sprite* seat = s.zone(trigger_zone_kind::carry_spot, 900, 600, 64, 64);
    s.tick();
    EXPECT_EQ(s.text(*s.view, alt::ViewAnchor::song_request), "wind,8,1,0,1");
    EXPECT_TRUE(sprite_of(*first_of(s.f, type_id::Tavik)).animation_is("Windy"));
    sprite_of(*first_of(s.f, type_id::Tavik)).set_animation("Stand");
    s.tick();
    EXPECT_FALSE(sprite_of(*first_of(s.f, type_id::Tavik)).animation_is("Windy"));
    EXPECT_EQ(s.value(*first_of(s.f, type_id::Tavik), alt::Tavik::idle), 2);
    EXPECT_EQ(seat->exact_x, std::string(room) == "3+" ? 900 : -128) << room;
  }
}

// Debris streams only while "decompression" is 0.
TEST(StationDecompression, DebrisStreamsOnlyWhileTheKeyIsZero) {
  for (double key : {0.0, 1.0}) {
    DecompressionStage s;
    s.set_key("decompression", key);
    s.tick(run_section10_station_room_events, 10);
    EXPECT_EQ(s.standing(type_id::Effects) > 0, key == 0) << key;
  }
}

// The moon's end: the alarm comes once, while the clock is still 0, and then repeats on channel
// 46; the clock stands still in a cutscene; from 100 on the health is set to 0 in every update.
TEST(StationDecompression, TheMoonsEndAlarmsOnceAndHoldsTheHealthAtZero) {
  DecompressionStage s;
  s.set_key("moontimeend", 0);
  s.tick();
  EXPECT_EQ(s.sounds_of(sound_id::explosion), 1);  // the alarm; its repeats every 0.15 s
  EXPECT_EQ(s.global(global_value::slow_motion_timer), 30);
  EXPECT_NEAR(s.key("moontimeend"), 1, 1e-6);
  s.value(*s.mother, Mo::cutscene) = 1;
  s.tick(run_section10_station_room_events, 5);
  EXPECT_NEAR(s.key("moontimeend"), 1, 1e-6);
  s.value(*s.mother, Mo::cutscene) = 0;
  s.set_key("moontimeend", 98.5);
  s.tick();
  EXPECT_EQ(s.health(), 100);
  s.tick();
  EXPECT_EQ(s.health(), 0);
  s.value(*s.view, alt::ViewAnchor::health) = 40;
  s.tick(run_section10_station_room_events, 3);
  EXPECT_EQ(s.health(), 0);
  int on46 = 0, on47 = 0;
  for (const auto& played : s.sounds()) {
    if (played.sound != sound_id::explosion) continue;
    const int channel = played.channel + 1;  // numbered from 1, as the sound groups take it
    on46 += channel == 46 ? 1 : 0;
    on47 += channel == 47 ? 1 : 0;
  }
  EXPECT_GT(on46, 0);
  EXPECT_EQ(on47, 0);
}

// The clock runs in real time: a quarter as fast per game second at time scale 4, and at normal
// speed while the time scale is 0.
TEST(StationDecompression, TheMoonsClockRunsInRealTime) {
  struct Case {
    float scale;
    double step;
  };
  for (const Case& c : {Case{4, 1.0}, Case{0, 1.0}, Case{1, 1.0}}) {
    DecompressionStage s;
    s.set_key("moontimeend", 10);
    game_manager().time_scale = c.scale;
    game_manager().frame_time = (c.scale == 0 ? 1 : c.scale) / 60.0;
    s.tick();
    game_manager().frame_time = 1.0 / 60;
    game_manager().time_scale = 1;
    EXPECT_NEAR(s.key("moontimeend"), 10 + c.step, 1e-5) << c.scale;
  }
}

// --- room "3+": arrival and escape ---

// The first arrival rewrites the earlier areas' flags and starts the walk from 1990; a return with
// "-midway" at 1 starts nothing.
TEST(StationRoom3, TheFirstArrivalSetsTheStoryAndTheWalkFollows) {
  StationStage s("3+");
  s.story().set_double_if_absent("stackslots", 6);
  s.story().set_double_if_absent("no_west_train", 1);
  s.story().set_double_if_absent("stackactive", 0);
  s.story().set_double_if_absent("objective", 1);
  s.mother->set_position(100, 500);
  s.global(global_value::level_started) = 0;
  s.tick();
  EXPECT_EQ(s.story().get_number("-midway"), 1);
  EXPECT_EQ(s.story().get_number("stackactive"), 6);
  EXPECT_FALSE(s.story().has("no_west_train"));
  EXPECT_EQ(s.story().get_number("objective"), 3308);
  EXPECT_EQ(s.value(*first_of(s.f, type_id::Tavik), alt::Tavik::idle), 10);
  s.mother->set_position(1990, 500);
  s.tick();
  EXPECT_EQ(s.story().get_number("-midway"), 2);
  EXPECT_EQ(s.story().get_number("-midwayyy"), 1);
  EXPECT_EQ(s.value(*s.mother, Mo::move3), 2080);
}

// Red at 1859, green from 1860, in the same update.
TEST(StationRoom3, TintedEffectsTurnGreenFrom1860) {
  StationStage s("3+");
  s.story().set_double_if_absent("-midway", 2);
  Sprite* near = s.place(type_id::Effects, 1859, 100);
  Sprite* far = s.place(type_id::Effects, 1860, 100);
  for (Sprite* e : {near, far}) {
    e->set_animation("Default2");
    e->force_frame(60);
  }
  s.tick();
  EXPECT_EQ(near->color.r, 255);
  EXPECT_EQ(near->color.g, 0);
  EXPECT_EQ(far->color.r, 0);
  EXPECT_EQ(far->color.g, 255);
}

// Boarding takes a fresh press (down or interact, below 500) while standing still exactly on the
// seat's bottom edge within its width.
TEST(StationRoom3, BoardingNeedsAFreshPressOnTheSeat) {
  struct Case {
    double down, interact, x, y, air;
    bool boards;
  };
  const Case cases[] = {
      {0, 0, 932, 664, 0, false},   {1, 0, 932, 664, 0, true},    {0, 499, 900, 664, 0, true},
      {500, 0, 932, 664, 0, false}, {1, 0, 932, 663, 0, false},   {1, 0, 932, 664, 1, false},
      {1, 0, 964, 664, 0, true},    {1, 0, 965, 664, 0, false},
  };
  for (const Case& c : cases) {
    StationStage s("3+");
    s.story().set_double_if_absent("-midway", 2);
    s.story().set_double_if_absent("mooncrack", 1);
    s.set_flag(level_flag::worm_x, true);
    s.zone(trigger_zone_kind::carry_spot, 900, 600, 64, 64);
    FrameObject& controls = *first_of(s.f, type_id::ControlState);
    s.value(controls, alt::ControlState::hold_vertical) = c.down;
    s.value(controls, alt::ControlState::hold_button_200) = c.interact;
    s.mother->set_position(c.x, c.y);
    s.value(*s.mother, Mo::air) = c.air;
    s.tick();
    EXPECT_EQ(!s.flag(level_flag::worm_x), c.boards) << c.down << " " << c.interact << " " << c.x << " " << c.y;
    EXPECT_EQ(s.value(*s.mother, Mo::speed2) == -300, c.boards);
  }
}

// The escape's door clock: at 0 the door, glow and shuttle appear; from 50 the room sinks and the
// wind stops; at 86 the shake and sounds come once over the ten units; "goroom" goes home.
TEST(StationRoom3, TheDoorClockLaunchesTheShuttleAndGoesHome) {
  StationStage s("3+");
  s.story().set_double_if_absent("-midway", 2);
  s.story().set_double_if_absent("mooncrack", 1);
  Sprite* hatch = s.place(type_id::RoomProp, 1500, 400);
  hatch->set_animation("10");
  hatch->force_frame(89);
  s.story().set_double_if_absent("objective", 1);
  s.set_key("decompression", 1);
  s.set_key("door", 0);
  s.tick(run_station_room3);
  EXPECT_EQ(s.gadgets_of(gadget_kind::shuttle_door), 1);
  ASSERT_EQ(s.gadgets_of(gadget_kind::escape_shuttle), 1);
  s.tick(run_station_room3, 50);
  EXPECT_FALSE(s.scene().has("decompression"));
  s.tick(run_station_room3, 40);
  EXPECT_EQ(s.sounds_of(sound_id::egg_crack), 1);
  EXPECT_EQ(s.sounds_of(sound_id::blast), 1);
  EXPECT_EQ(s.text(*s.view, alt::ViewAnchor::song_request), "");
  s.set_key("goroom", 1);
  s.tick(run_station_room3);
  EXPECT_EQ(s.text(*s.location, alt::LocationObject::room_change_request), "1,house,21+,1,0,1");
  EXPECT_EQ(s.story().get_number("objective"), 3396);
  EXPECT_EQ(s.story().get_number("space_homeward"), 1);
  EXPECT_FALSE(s.scene().has("door"));
}

// --- the passing worm ---

// Nothing moves before a segment exists; then the tail (size 0.3) is gone after 4 seconds and the
// three segments of size 1 (the head's two neighbours are clamped to 1) after about 13.3; the
// head's speed settles at 10 after about 4.9 seconds.
TEST(PassingWorm, SegmentsShrinkFromTheTailAndTheHeadSlows) {
  StationStage s("7+");
  s.set_flag(level_flag::worm_x, true);
  s.root();
  EXPECT_FALSE(s.scene().has("wormx"));
  for (int i = 0; i < 10; ++i) s.gadget(gadget_kind::worm_segment, 1630, 100);
  s.root();  // pass 1: the set-up
  EXPECT_EQ(s.key("wormx2"), 195 - 38.0 / 60);
  s.root(236);  // 3.95 s
  EXPECT_EQ(s.gadgets_of(gadget_kind::worm_segment), 10);
  s.root(6);  // 4.05 s
  EXPECT_EQ(s.gadgets_of(gadget_kind::worm_segment), 9);
  EXPECT_GT(s.key("wormx2"), 10);
  s.root(60);  // 5.05 s
  EXPECT_EQ(s.key("wormx2"), 10);
  s.root(489);  // 13.2 s
  EXPECT_EQ(s.gadgets_of(gadget_kind::worm_segment), 3);
  s.root(12);  // 13.4 s
  EXPECT_EQ(s.gadgets_of(gadget_kind::worm_segment), 0);
}

}  // namespace
