/*
 * Runs one weather pass over a small hand-built level and checks where each row's scenery objects
 * end up, how they are tinted and what their clocks read. The Scenery fixture fills in the anchor,
 * camera, location values and globals that the pass reads; a case then sets its story flags, adds
 * objects, calls pass() and compares the results with numbers worked out from the fixture's
 * constants. Expected random values are drawn beforehand from a copy of the seed. Two further
 * tests cover rooms that lack scenery objects and the pass as it runs inside a playing level.
 */
#include "game/scenery/area_scenery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/backdrop.h"
#include "tools/content/content_file_writer.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace area_scenery_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The pass's reference quantities: view anchor A, parallax camera C, baseline b = 1000 (so the
// baseline rounded down to whole screens is 720), a 960x540 view and a 4000x1440 room.
constexpr double kAx = 120, kAy = 240;
// Camera and anchor differ on both axes, so an expected 300, 900 shows an object sitting on the
// parallax camera and 120, 240 one sitting on the view anchor.
constexpr double kCx = 300, kCy = 900;
constexpr double kVw = 960, kVh = 540;
constexpr int kFw = 4000, kFh = 1440;

// Both axes must agree within 0.001, which leaves room for the divisions in the parallax factors.
// A null object becomes a test failure with a message instead of a crash.
testing::AssertionResult at(const FrameObject* o, double x, double y) {
  if (o == nullptr) return testing::AssertionFailure() << "no object";
  if (std::fabs(o->exact_x - x) < 1e-3 && std::fabs(o->exact_y - y) < 1e-3) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "at (" << o->exact_x << ", " << o->exact_y << "), expected (" << x << ", "
                                     << y << ")";
}

bool rgb_is(const FrameObject* o, uint8_t r, uint8_t g, uint8_t b) {
  return o->color.r == r && o->color.g == g && o->color.b == b;
}

// Builds the least a pass needs on a bare level. Helpers that change flags, area or pause state
// only have an effect if they are called before pass().
struct Scenery : LevelFixture {
  explicit Scenery(int row) : LevelFixture(LevelStart::bare) {
    f.set_size(kFw, kFh);
    place(type_id::ViewAnchor, kAx, kAy);
    FrameObject* edge = place(type_id::ViewEdgeLeft, 0, 0);
    // The camera is read from these two values, not from the object's own position, which stays at
    // 0, 0.
    value(*edge, alt::ViewEdgeLeft::view_left) = kCx;
    value(*edge, alt::ViewEdgeLeft::view_top) = kCy;
    location = place(type_id::LocationObject, 0, 0);
    value(*location, alt::LocationObject::area_row) = row;
    // The second field is the baseline b of 1000.
    text(*location, alt::LocationObject::scenery) = "7,1000";
    text(*location, alt::LocationObject::zone_fields) = "0,0";
    area("first", "1+");
    global(global_value::view_width) = kVw;
    global(global_value::view_height) = kVh;
    // With screens 720 high, the baseline 1000 holds one whole screen, which gives the rounded
    // baseline of 720.
    global(global_value::screen_height) = 720;
    // Marks the level as already running; night_first_pass() puts this back to 0 for the cases
    // that test the first pass.
    global(global_value::level_started) = 1;
    global(global_value::weather_enabled) = 1;
    // Half a second a pass keeps the clock sums short: a rate of 300 a second moves by 150. It is
    // set outside the level, so writing it here also undoes the 0 that the strait case leaves
    // behind.
    game_manager().frame_time = 0.5;
  }
  void area(const std::string& key, const std::string& room) {
    text(*location, alt::LocationObject::area) = key;
    text(*location, alt::LocationObject::room) = room;
  }
  // The night cases need both halves: the story flag, and a level that has not yet been marked as
  // started.
  void night_first_pass() {
    story().set_double_if_absent("night", 1);
    global(global_value::level_started) = 0;
  }
  void pause() { global(global_value::pause_menu_code) = 1; }
  // Any scenery object; sprite() for the sprite types.
  FrameObject* put(int type, double v0 = 0, int layer = 2) {
    // Objects start at -7, -7, so finding one still there after a pass proves that no step placed
    // it.
    FrameObject* o = place<FrameObject>(type, -7, -7, layer);
    o->alterables->values[0] = v0;  // every scenery type keeps its first named value in slot 0
    return o;
  }
  // The cast is unchecked, so the type passed in must be one whose objects really are sprites.
  Sprite* sprite(int type, double v0 = 0, int layer = 2) { return static_cast<Sprite*>(put(type, v0, layer)); }
  Sprite* band(int index) { return sprite(type_id::SkyBand, index); }
  // For the cloud kind -21 the three values are the distance right of the anchor, the distance
  // below it, and the speed.
  Sprite* effect(double kind, double v13 = 0, double v14 = 0, double v15 = 0) {
    Sprite* o = sprite(type_id::Effects);
    value(*o, alt::Effects::type) = kind;
    value(*o, alt::Effects::variable) = v13;
    value(*o, alt::Effects::variable2) = v14;
    value(*o, alt::Effects::variable3) = v15;
    return o;
  }
  // The leading :: picks the free function; a plain value would find the fixture's member of that
  // name first.
  double v(const FrameObject* o, alt::ValueSlot slot) const { return ::value(*o, slot); }
  // Calls the weather group alone, so nothing else in the level can move the objects or the camera
  // between setup and check.
  void pass() { call(weather_group); }

  // Kept so that a case can change the area, the room or the room's width after construction.
  FrameObject* location = nullptr;
};

// The function receives a fresh fixture already set to the row, and does its own setup, pass and
// checks.
struct SceneryCase {
  const char* name;
  int row;
  std::function<void(Scenery&)> run;
};

// One row per scenery row (and the pause variants): set up, one pass, check.
const std::vector<SceneryCase> kCases = {
    {"first area at night", 1,
     [](Scenery& s) {
       s.night_first_pass();
       FrameObject* far = s.put(type_id::FirstAreaBackdropB);
       FrameObject* near = s.put(type_id::FirstAreaBackdropA);
       FrameObject* hills = s.put(type_id::VillageParallax);
       FrameObject* front = s.put(type_id::FirstAreaBackdropC);
       Sprite* sky = s.band(1);
       Sprite* horizon = s.band(2);
       s.pass();
       EXPECT_TRUE(at(far, 200, 795));
       EXPECT_TRUE(at(near, 150, 990));
       EXPECT_TRUE(at(hills, 125, 1200));
       EXPECT_TRUE(at(front, 240, 720));
       // Compares the centre rather than the left edge, so the check holds for whatever width the
       // sky's image has: 480 + 300 = 780.
       EXPECT_NEAR(sky->exact_x + sky->get_width() * 0.5, kVw * 0.5 + kCx, 1e-3);
       EXPECT_EQ(sky->get_frame(), 3);
       // The horizon band overlaps the far backdrop's bottom edge by 4 pixels. The edge is read
       // after the pass, so this also requires the band to be placed after the backdrop has moved.
       EXPECT_TRUE(at(horizon, 0, far->get_box_edge(BoxEdge::bottom) - 4));
       EXPECT_EQ(horizon->get_width(), kFw);
       EXPECT_TRUE(rgb_is(far, 14, 134, 254) && rgb_is(front, 14, 134, 254));
       EXPECT_TRUE(rgb_is(horizon, 0, 48, 143));
     }},
    {"first area in rain", 2,
     [](Scenery& s) {
       FrameObject* a = s.put(type_id::FirstAreaRainBackdropA);
       FrameObject* b = s.put(type_id::FirstAreaRainBackdropB);
       s.pass();
       // These are the camera's coordinates divided by 1.5 (200, 600) and by 2.5 (120, 360).
       EXPECT_TRUE(at(a, 200, 600));
       EXPECT_TRUE(at(b, 120, 360));
     }},
    {"village at night, clouds wrapping", 3,
     [](Scenery& s) {
       s.night_first_pass();
       s.area("house", "5+");
       FrameObject* far = s.put(type_id::VillageBackdropB);
       FrameObject* near = s.put(type_id::VillageBackdropA);
       FrameObject* hills = s.put(type_id::VillageParallax);
       FrameObject* drift = s.put(type_id::VillageBackdropC);
       Sprite* sun = s.band(3);
       Sprite* ground = s.band(4);
       Sprite* cloud = s.effect(-21, 100, 50, 300);
       // Two clouds start far beyond the left side so that both wrap in the same pass; a single
       // one could not show the order of the random draws.
       Sprite* gone1 = s.effect(-21, -10000, 5, 300);
       Sprite* gone2 = s.effect(-21, -10000, 6, 300);
       // Works on a copy of the seed and must come before the pass, which then makes the same
       // draws itself. The order here, both heights and then both speeds, is the order being
       // tested.
       uint32_t seed = random_seed();
       const int h1 = random_int(seed, 720), h2 = random_int(seed, 720);
       const int v1 = 300 + random_int(seed, 200), v2 = 300 + random_int(seed, 200);
       s.pass();
       EXPECT_TRUE(at(far, 80, 380 - 320));  // the "5+" room raises the far hills
       EXPECT_TRUE(at(near, 60, 376));
       EXPECT_TRUE(at(hills, 40, 716));
       // The band's top lies 32 pixels above the bottom of the view: 240 + 540 - 32 = 748.
       EXPECT_TRUE(at(ground, kAx, kAy + kVh - 32));
       // On a night's first pass the sun band and the drifting backdrop are removed, not just
       // hidden.
       EXPECT_TRUE(sun->is_destroyed() && drift->is_destroyed());
       EXPECT_TRUE(rgb_is(ground, 51, 54, 178) && rgb_is(far, 14, 70, 254));
       // The cloud is placed from its old distance, 120 + 100 and 240 + 50, and only then drifts
       // on to 70.
       EXPECT_TRUE(at(cloud, 220, 290));
       EXPECT_DOUBLE_EQ(s.v(cloud, alt::Effects::variable), 70);  // 300 px/s x 0.5 s / 5
       EXPECT_TRUE(rgb_is(cloud, 14, 134, 254));
       // A wrapped cloud restarts one view width plus its own image width from the anchor, which
       // puts it past the right side of the view.
       EXPECT_DOUBLE_EQ(s.v(gone1, alt::Effects::variable), gone1->image_width() + kVw);
       // Every height is drawn before any speed.
       EXPECT_EQ(s.v(gone1, alt::Effects::variable2), h1);
       EXPECT_EQ(s.v(gone2, alt::Effects::variable2), h2);
       EXPECT_EQ(s.v(gone1, alt::Effects::variable3), v1);
       EXPECT_EQ(s.v(gone2, alt::Effects::variable3), v2);
     }},
    {"village while paused", 3,
     [](Scenery& s) {
       s.pause();
       FrameObject* far = s.put(type_id::VillageBackdropB);
       Sprite* ground = s.band(4);
       Sprite* cloud = s.effect(-21, 100, 50, 300);
       FrameObject* drift = s.put(type_id::VillageBackdropC, 10);
       s.pass();
       // A pause holds the parallax, the clouds and the drift clock, but the ground band still
       // follows the view anchor.
       EXPECT_TRUE(at(far, -7, -7));
       EXPECT_TRUE(at(ground, kAx, kAy + kVh - 32));
       EXPECT_TRUE(at(cloud, -7, -7));
       EXPECT_DOUBLE_EQ(s.v(cloud, alt::Effects::variable), 100);
       EXPECT_DOUBLE_EQ(s.v(drift, alt::VillageBackdropC::drift), 10);
     }},
    {"village in rain, indoors", 4,
     [](Scenery& s) {
       s.area("house", "3+");
       s.story().set_double_if_absent("rain", 1);
       FrameObject* drops = s.put(type_id::RainLayerB);
       FrameObject* mist = s.put(type_id::RainLayerA);
       s.pass();
       EXPECT_TRUE(drops->is_destroyed());
       // Half a second takes the offset from 0 to -125, a rate of 250 pixels a second. The layer
       // itself sits at half the camera's position.
       EXPECT_DOUBLE_EQ(s.v(mist, alt::RainLayerA::offset), -125);
       EXPECT_TRUE(at(mist, 150, 450));
     }},
    {"village in rain, outdoors", 4,
     [](Scenery& s) {
       // Same area key as the indoor case; only the room differs, and here the front rain layer
       // survives.
       s.area("house", "19+");
       s.story().set_double_if_absent("rain", 1);
       FrameObject* drops = s.put(type_id::RainLayerB);
       s.pass();
       EXPECT_FALSE(drops->is_destroyed());
       EXPECT_DOUBLE_EQ(s.v(drops, alt::RainLayerB::offset), -44);  // -300, wrapped once by 256
       // The drawn offset is the stored one reduced by the tile image's size. fmod keeps the sign,
       // so the result stays negative or zero.
       EXPECT_FLOAT_EQ(static_cast<TiledBackdrop*>(drops)->offset_y,
                       std::fmod(-44.0f, static_cast<float>(kPlaceholderTileSize)));
     }},
    {"heights, and the village drift in any row", 5,
     [](Scenery& s) {
       FrameObject* a = s.put(type_id::ParallaxLayerA);
       FrameObject* b = s.put(type_id::ParallaxLayerB);
       FrameObject* d = s.put(type_id::ParallaxLayerD);
       Sprite* top = s.band(2);
       Sprite* under_b = s.band(3);
       FrameObject* drift = s.put(type_id::VillageBackdropC, 63.5);
       s.pass();
       EXPECT_TRUE(at(a, 300, 1140));
       // The 100 is how far the camera's 900 lies above the baseline of 1000; dividing it by the
       // layer's factor makes distant layers move less.
       EXPECT_NEAR(b->exact_y, 1170 - 100 / 1.1, 1e-3);
       // Factor 1.6 on both axes: 300 / 1.6 = 187.5 and 2400 - 100 / 1.6 = 2337.5.
       EXPECT_TRUE(at(d, 187.5, 2337.5));
       EXPECT_TRUE(at(top, 300, 96));
       EXPECT_EQ(top->get_width(), 2 * kFw);
       // The band starts exactly at the layer's bottom edge, with no overlap, so the layer has to
       // be placed first.
       EXPECT_TRUE(at(under_b, 300, b->get_box_edge(BoxEdge::bottom)));
       // Half a second adds 15 to the drift, 63.5 to 78.5, and the object is placed with that
       // value at 134.5. Only afterwards is 64 taken off, leaving 14.5.
       EXPECT_TRUE(at(drift, kAx - 64 + 78.5, kAy));  // placed before the wrap
       EXPECT_DOUBLE_EQ(s.v(drift, alt::VillageBackdropC::drift), 14.5);
     }},
    {"low heights", 6,
     [](Scenery& s) {
       Sprite* sky = s.band(1);
       Sprite* horizon = s.band(2);
       FrameObject* c = s.put(type_id::ParallaxLayerC);
       s.pass();
       EXPECT_TRUE(at(sky, 300, 900));
       EXPECT_TRUE(at(horizon, 300, 536));
       // One room width here, against two in the heights row.
       EXPECT_EQ(horizon->get_width(), kFw);
       EXPECT_NEAR(c->exact_y, 1900 - 100 / 1.6, 1e-3);
     }},
    {"train", 7,
     [](Scenery& s) {
       FrameObject* far = s.put(type_id::TrainBackdropB);
       FrameObject* glow = s.put(type_id::TrainBackdropC);
       FrameObject* bridge = s.put(type_id::TrainBackdropA, 1);
       Sprite* under_bridge = s.band(20);
       FrameObject* haze = s.put(type_id::HazeLayer);
       s.pass();
       EXPECT_TRUE(at(far, 225, 528));
       EXPECT_TRUE(at(glow, 210, 720));
       // A quarter of 255 is 63.75, and the fraction is dropped.
       EXPECT_EQ(glow->color.a, 63);  // 25 percent
       EXPECT_TRUE(at(bridge, 195, 1009));
       EXPECT_TRUE(at(under_bridge, 300, bridge->get_box_edge(BoxEdge::bottom) - 4));
       EXPECT_TRUE(at(haze, 210, 630));
       // The sine of 12.5 degrees is about 0.216, so the opacity is 11.08 percent; of 255 that is
       // 28.3, truncated to 28.
       EXPECT_EQ(haze->color.a, 28);  // 5 sin 12.5 + 10 percent
     }},
    {"desert", 8,
     [](Scenery& s) {
       FrameObject* a = s.put(type_id::DesertBackdrop);
       FrameObject* b = s.put(type_id::DesertBackdropB);
       s.pass();
       EXPECT_TRUE(at(a, 200, 600));
       EXPECT_TRUE(at(b, 120, 360));
     }},
    {"cloud sky", 9,
     [](Scenery& s) {
       Sprite* sky = s.band(1);
       Sprite* cloud = s.effect(-21, 0, 0, 400);
       s.pass();
       EXPECT_TRUE(at(sky, 300, 900));
       EXPECT_TRUE(at(cloud, kAx, kAy));
       // The speed of 400 over half a second, divided by 5, takes 40 off the starting 0. The cloud
       // was placed before that, so it still sits on the anchor, and being slightly negative does
       // not yet make it wrap.
       EXPECT_DOUBLE_EQ(s.v(cloud, alt::Effects::variable), -40);
     }},
    {"second desert", 10,
     [](Scenery& s) {
       FrameObject* a = s.put(type_id::DesertBackdrop);
       s.pass();
       EXPECT_TRUE(at(a, 200, 600));
     }},
    {"island town", 11,
     [](Scenery& s) {
       Sprite* sky = s.band(2);
       FrameObject* isle = s.put(type_id::IsleBackdropA);
       FrameObject* near = s.put(type_id::IsleBackdropB, 1);
       s.pass();
       EXPECT_TRUE(at(sky, 600, 410));
       EXPECT_NEAR(isle->exact_y, 1100 - 100 / 1.05, 1e-3);
       EXPECT_NEAR(near->exact_x, 300 / 1.05, 1e-3);
       // Full white means untinted; the dusk row below turns the same backdrop to 192 grey.
       EXPECT_TRUE(rgb_is(isle, 255, 255, 255));
     }},
    {"island town at dusk", 12,
     [](Scenery& s) {
       FrameObject* isle = s.put(type_id::IsleBackdropA);
       FrameObject* far = s.put(type_id::IsleBackdropB, 0);
       s.pass();
       EXPECT_TRUE(rgb_is(isle, 192, 192, 192) && rgb_is(far, 192, 192, 192));
     }},
    {"island edge runs both rows' steps", 13,
     [](Scenery& s) {
       FrameObject* isle = s.put(type_id::IsleBackdropA);
       FrameObject* sea = s.put(type_id::IsleBackdropE);
       Sprite* glow = s.effect(-1949);
       s.pass();
       // The isle's x is 300 / 1.1, about 272.7, while the sea sits at half the camera and the
       // glow on the anchor.
       EXPECT_NEAR(isle->exact_x, 300 / 1.1, 1e-3);
       EXPECT_TRUE(at(sea, 150, 450));
       EXPECT_TRUE(at(glow, kAx, kAy));
     }},
    {"island coast", 14,
     [](Scenery& s) {
       FrameObject* cliffs = s.put(type_id::IsleBackdropC);
       FrameObject* mid = s.put(type_id::IsleBackdropD);
       s.pass();
       // The cliffs stand on the room's floor, so their y depends on their own height and not on
       // the camera.
       EXPECT_TRUE(at(cliffs, 100, kFh - cliffs->get_height()));
       EXPECT_TRUE(at(mid, 120, 360));
     }},
    {"dark city", 15,
     [](Scenery& s) {
       value(*s.location, alt::LocationObject::room_width_screens) = 3;  // three screens: the band slides over 1440 px
       s.place(type_id::Scroll, 1200, 0);
       s.story().set_double_if_absent("dark_city", 1);
       Sprite* sky = s.band(1);
       Sprite* light = s.effect(-45164);
       FrameObject* tint = s.put(type_id::TintOverlay, 150, 0);
       FrameObject* city = s.put(type_id::DarkCityBackdrop);
       FrameObject* haze = s.put(type_id::HazeLayer);
       // The light's flicker is random, so its draw is predicted from a copy of the seed before
       // the pass makes it.
       uint32_t seed = random_seed();
       const int flicker = std::clamp(trunc_i32((30 + random_int(seed, 15)) / 100.0 * 255), 0, 255);
       s.pass();
       EXPECT_TRUE(at(sky, 268, 900));
       // The light hangs 880 right of and 90 below the sky band, so it is right only if the band
       // has moved first.
       EXPECT_TRUE(at(light, 268 + 880, 990));
       EXPECT_EQ(light->color.a, flicker);
       EXPECT_TRUE(at(tint, 88, 208));
       // The overlay's first value of 150 ends at full opacity, and -10 in the next case ends at
       // 0, so both ends of the alpha range are held.
       EXPECT_EQ(tint->color.a, 255);
       // The overlay was put on layer 2, so the pass itself must have moved it here; the inner row
       // moves it to layer 0 instead.
       EXPECT_EQ(tint->layer, &s.f.layer(7));
       EXPECT_TRUE(at(city, 75, 114));
       EXPECT_EQ(haze->color.a, 30);
     }},
    {"inner dark city keeps its tint below", 16,
     [](Scenery& s) {
       s.story().set_double_if_absent("dark_city", 1);
       FrameObject* tint = s.put(type_id::TintOverlay, -10, 0);
       s.pass();
       EXPECT_EQ(tint->layer, &s.f.layer(0));
       EXPECT_EQ(tint->color.a, 0);
     }},
    {"high dark city", 17,
     [](Scenery& s) {
       value(*s.location, alt::LocationObject::room_width_screens) = 3;
       s.place(type_id::Scroll, 1200, 0);
       Sprite* sky = s.band(1);
       Sprite* light = s.effect(-45164, 0, -100);  // not yet lit: alpha 63, no draw
       s.pass();
       EXPECT_TRUE(at(sky, 268, 688));
       // The same 880, 90 offset from the band, then a further 48 left and 64 down: 1100, 842.
       EXPECT_TRUE(at(light, 268 + 880 - 48, 688 + 90 + 64));
       EXPECT_EQ(light->color.a, 63);
     }},
    {"strait", 18,
     [](Scenery& s) {
       // With no time passing, the phases set below reach the sine unchanged.
       game_manager().frame_time = 0;
       FrameObject* far = s.put(type_id::StraitBackdropA);
       FrameObject* clouds = s.put(type_id::StraitBackdropC);
       Sprite* sun = s.sprite(type_id::StraitSprite);
       Sprite* bright = s.sprite(type_id::StraitSprite);
       Sprite* dim = s.sprite(type_id::StraitSprite);
       Sprite* window = s.sprite(type_id::StraitSprite);
       for (Sprite* o : {sun, bright, dim, window}) level_test::give_long_animation(*o, 80);
       // All four sprites share one type, and the frame decides how each is treated: 4 is tinted
       // and centred on the view, 5 takes its opacity from its phase, 6 stays on the anchor.
       sun->force_frame(4);
       bright->force_frame(5);
       value(*bright, alt::StraitSprite::phase) = 90;
       dim->force_frame(5);
       value(*dim, alt::StraitSprite::phase) = 200;
       window->force_frame(6);
       s.pass();
       EXPECT_TRUE(at(far, 200, 940));
       EXPECT_TRUE(at(clouds, 300, 1220));
       EXPECT_TRUE(at(sun, 780, 1180));
       EXPECT_TRUE(rgb_is(sun, 254, 231, 113));
       EXPECT_TRUE(at(bright, 780, 1180));
       EXPECT_EQ(bright->color.a, 127);  // half of sin 90, of 255, truncated
       // The sine of 200 degrees is negative, about -0.34, so the opacity is held at 0 rather than
       // turning into a large byte. The spin is checked only against its lower bound.
       EXPECT_EQ(dim->color.a, 0);
       EXPECT_GE(s.v(dim, alt::StraitSprite::spin), 5);
       EXPECT_TRUE(at(window, kAx, kAy));
     }},
    {"strait while paused does nothing", 18,
     [](Scenery& s) {
       s.pause();
       FrameObject* far = s.put(type_id::StraitBackdropA);
       s.pass();
       EXPECT_TRUE(at(far, -7, -7));
     }},
    {"dark cave", 19,
     [](Scenery& s) {
       FrameObject* wall = s.put(type_id::DarkCaveBackdropB);
       FrameObject* floor = s.put(type_id::DarkCaveBackdropC, 10);
       Sprite* lamp = s.effect(-534);
       s.pass();
       EXPECT_TRUE(at(wall, kAx, kAy));
       EXPECT_TRUE(at(floor, 96, 534));
       EXPECT_TRUE(at(lamp, 880, 288));
     }},
    {"mountain", 20,
     [](Scenery& s) {
       Sprite* sky = s.band(1);
       FrameObject* peaks = s.put(type_id::StraitBackdropB, 0);
       FrameObject* haze = s.put(type_id::HazeLayer);
       s.pass();
       EXPECT_TRUE(at(sky, 300, 900));
       EXPECT_TRUE(at(peaks, 200, 1100));
       // This row removes the haze layer, which the train and dark city rows keep and fade.
       EXPECT_TRUE(haze->is_destroyed());
     }},
};

// Each case gets its own fixture, so objects and flags from one row cannot reach the next; the
// trace names the case in a failure.
TEST(AreaScenery, EachRowPlacesItsObjectsFromTheCamera) {
  for (const SceneryCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Scenery s(c.row);
    c.run(s);
  }
}

// Rows 0 and 21 lie just outside the defined 1 to 20, so unknown rows are covered as well.
TEST(AreaScenery, RoomsWithoutTheirSceneryObjectsRun) {
  // No anchor, camera or location either: every row runs on empty lists and default partners.
  for (int row = 0; row <= 21; ++row) {
    LevelFixture s(LevelStart::bare);
    game_manager().frame_time = 0.5;
    // Both flags are set so that the rain and night branches also run without the objects they
    // would work on.
    s.story().set_double_if_absent("rain", 1);
    s.story().set_double_if_absent("night", 1);
    Sprite* band = s.place(type_id::SkyBand, 0, 0);
    value(*band, alt::SkyBand::band) = 2;
    s.place(type_id::StraitSprite, 0, 0);
    value(*s.place(type_id::Effects, 0, 0).object, alt::Effects::type) = effect_kind::city_haze_piece;
    FrameObject* location = s.place(type_id::LocationObject, 0, 0);
    value(*location, alt::LocationObject::area_row) = row;
    s.call(weather_group);
    if (row == 1) {
      EXPECT_TRUE(at(band, 0, -4));  // under the default partner, whose box is at 0
    }
  }
}

// Checks the wiring rather than the sums: the pass must run from the level's own step and stop
// when the weather flag is cleared.
TEST(AreaScenery, RunsEveryPassOfThePlayingLevel) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.set_flag(level_flag::gameplay_group_list, true);
  level.value(level.first(type_id::LocationObject), alt::LocationObject::area_row) = 9;  // one sky band that follows the camera
  Sprite* sky = level.place(type_id::SkyBand, -12345, -12345);
  level.value(*sky, alt::SkyBand::band) = 1;
  level.step();
  FrameObject& camera = level.first(type_id::ViewEdgeLeft);
  // The camera's values are read after the step, since the step may move the camera before the sky
  // follows it.
  EXPECT_TRUE(at(sky, level.value(camera, alt::ViewEdgeLeft::view_left), level.value(camera, alt::ViewEdgeLeft::view_top)));
  level.set_flag(level_flag::weather, false);
  // The sky is put far away again first; otherwise it would already be in the right place and the
  // check would prove nothing.
  sky->set_position(-12345, -12345);
  level.step();
  EXPECT_TRUE(at(sky, -12345, -12345));
}

}  // namespace
