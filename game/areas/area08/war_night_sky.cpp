// The war-night sky of the city's rows 15 to 17, once the meeting of "16+" has begun: two streams
// of far gunfire, larger flashes and full-view thunder on the far layer, and once per game a
// satellite that crosses the sky. Its offset from the sky band, StoryFlags "him_city", is saved:
// it starts at 660 on the first visit of "27+" and falls by 8 a second while above 340, the only
// time the satellite shows. The flash countdowns are scene keys, gone with the visit.

#include "game/areas/area08/area08.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

// Each pass first moves the satellite on by its saved offset, then advances four countdowns held
// as scene keys and spawns whatever has come due. The offset is the satellite's whole state: its
// object is made again on each entry and placed from the offset relative to a sky band. The
// countdowns rise towards a threshold and are set back to a random lower value when they fire. The
// satellite's part needs only the story flags, so it goes on even when there are no scene
// variables.
constexpr int kSatelliteStart = 660;
// From 660 down to 340 at 8 a second is 320 / 8 = 40 seconds of running sky, spread over as many
// visits as it takes.
constexpr double kSatelliteGone = 340, kSatelliteDrift = 8;
constexpr double kSatelliteY = 248;
constexpr double kSatelliteFade = 100;
// The row whose sky shows no satellite and whose flashes stand higher.
constexpr double kHighRow = 17;
// Rates are units a second. Gunfire is due at 0, flashes and thunder at 50.
constexpr double kGunfireRate = 40, kFlashRate = 60, kFlashDue = 50;

double area_row(GameFrame& f) { return value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row); }

void create_satellite(GameFrame& f, double offset) {
  const FrameObject& band = *first_of(f, type_id::SkyBand);
  Sprite* s = make_effect(f, trunc_i32(offset + band.exact_x), kSatelliteY, level_layer::far);
  if (s == nullptr) return;
  // This mark is how later passes find the satellite among the other effects.
  value(*s, alt::Effects::type) = city_effect_kind::satellite;
  s->set_animation("Satellite");
}

bool satellite(const FrameObject& e) {
  return value(e, alt::Effects::type) == city_effect_kind::satellite;
}

void satellite_pass(GameFrame& f, Hashtable& story) {
  // On the entering pass the satellite is made anew at its saved offset, except in row 17, where
  // the offset still falls unseen.
  if (global_number(f, global_value::level_started) == 0 && area_row(f) != kHighRow) {
    create_satellite(f, story.get_number_cached(HT_SLOT(), "him_city"));
  }
  const double offset = story.get_number_cached(HT_SLOT(), "him_city");
  InstanceList& bands = f.instances(type_id::SkyBand);
  int k = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!satellite(e)) return;
    // Satellites are dealt out to the bands in turn: with two bands, the third satellite (k = 2)
    // goes back to band 0. `k` counts satellites only, not the other effects passed over.
    FrameObject& band = bands.empty() ? *bands.first() : *bands.instance(k % bands.size());
    ++k;
    // The position is worked out afresh from the band, so the satellite follows a band that moves.
    e.set_x(offset + band.exact_x);
    if (!bands.empty()) e.move_in_front(band);
  });
  // The fade is set in the one pass that takes the offset to 340 or below. At 340.1 a step of 8 /
  // 60 gives about 339.97 and the fade is set here; from the next pass the caller's "above 340"
  // test no longer lets this run.
  if (offset > kSatelliteGone) return;
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (satellite(e)) value(e, alt::Effects::subopacity) = kSatelliteFade;
  });
}

struct View {
  double x, y, w, h;
};

// The anchor's position is used as the view's top left corner: the spawners add to it to go right
// and down.
View view(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  return {anchor.exact_x, anchor.exact_y, global_number(f, global_value::view_width),
          global_number(f, global_value::view_height)};
}

void spawn_gunfire(GameFrame& f, int opacity, int frame, double x, double y) {
  spawn_effect_call(f, "Far", x, y,
                    property_text({"Animation,Default2,AnimFrame,", number_to_string(frame), ",Opacity,0,#Opacity,",
                                   number_to_string(opacity), ",#SubOpacity,2000"}));
}

void spawn_far_gunfire(GameFrame& f, const View& v) {
  const int opacity = 100 + random_int(81);
  const int frame = 114 + random_int(2);
  const float half = static_cast<float>(v.w * 0.5);
  // In the high row the same draw lands 260 higher: a draw of 100 gives 400 below the view's top
  // in the other rows and 140 in row 17.
  const double y = area_row(f) != kHighRow ? v.y + 300 + random_int(420) : v.y + 40 + random_int(220);
  // This stream keeps to the right half of the view; the other one uses its full width.
  const double x = v.x + half + random_int(trunc_i32(half));
  spawn_gunfire(f, opacity, frame, x, y);
}

void spawn_far_flash(GameFrame& f, const View& v) {
  const int opacity = 40 - random_int(30);
  // Measured from the bottom of the view, and 460 higher in row 17. With a view 720 high and a
  // draw of 100, the flash stands at 620 below the top, or at 160 in the high row.
  const double y = area_row(f) != kHighRow ? v.y + v.h - 200 + random_int(300) : v.y + v.h - 460 - 200 + random_int(300);
  const double x = v.x + random_int(trunc_i32(v.w));
  spawn_effect_call(f, "Far", x, y,
                    property_text({"Animation,Default2,AnimFrame,59,Opacity,0,#Opacity,", number_to_string(opacity),
                                   ",#SubOpacity,500,Width*,3,Height*,3"}));
}

void war_night_flashes(GameFrame& f, Hashtable& scene) {
  const View v = view(f);
  if (scene.get_number_cached(HT_SLOT(), "bgunfire") >= 0) {
    // The countdown is set, not lowered, so time past the threshold is dropped and a long frame
    // fires one shot, not several. A draw of 2 sets -5, which takes 5 / 40 = 0.125 seconds to come
    // due.
    scene.set_int_cached(HT_SLOT(), "bgunfire", -3 - random_int(5));
    const int opacity = 100 + random_int(81);
    const int frame = 114 + random_int(2);
    const double y = v.y + 450 + random_int(270);
    const double x = v.x + random_int(trunc_i32(v.w));
    spawn_gunfire(f, opacity, frame, x, y);
  }
  if (scene.get_number_cached(HT_SLOT(), "bgunfire2") >= 0) {
    scene.set_int_cached(HT_SLOT(), "bgunfire2", -4 - random_int(5));
    spawn_far_gunfire(f, v);
  }
  if (scene.get_number_cached(HT_SLOT(), "bflash") >= kFlashDue) {
    // A draw of 5 sets 20, and the 30 left to the threshold take half a second at 60 a second.
    scene.set_int_cached(HT_SLOT(), "bflash", 25 - random_int(50));
    spawn_far_flash(f, v);
  }
  if (scene.get_number_cached(HT_SLOT(), "bthunder") >= kFlashDue) {
    // The wide draw makes thunder rarer than flashes: a draw of 100 sets -90, so the next comes
    // after 140 / 60, about 2.3 seconds.
    scene.set_int_cached(HT_SLOT(), "bthunder", 10 - random_int(210));
    const int opacity = 25 - random_int(16);
    spawn_effect_call(f, "Far", v.x, v.y,
                      property_text({"AnimFrame,23,#Type,16,Width,1280,Height,720,Opacity,", number_to_string(opacity),
                                     ",#Death,1.5"}));
  }
}

}  // namespace

void run_war_night_sky(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  // This step stands before the first-visit block on purpose of order: the pass that inserts the
  // key has already gone by here, so it makes one satellite, not two.
  if (story.has_cached(HT_SLOT(), "him_city") && story.get_number_cached(HT_SLOT(), "him_city") > kSatelliteGone) {
    story.sub_double_cached(HT_SLOT(), "him_city", dt() * kSatelliteDrift);
    satellite_pass(f, story);
  }
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  // The key stays after the crossing ends, so a later visit does not start it over.
  if (!story.has_cached(HT_SLOT(), "him_city") && text(location, alt::LocationObject::room) == "27+") {
    story.set_int_if_absent_cached(HT_SLOT(), "him_city", kSatelliteStart);
    create_satellite(f, story.get_number_cached(HT_SLOT(), "him_city"));
  }
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "bgunfire")) {
    // Starting at 0 makes both gunfire streams due in this very pass, while the first flash and
    // thunder wait 50 / 60, about 0.83 seconds.
    for (const char* key : {"bgunfire", "bgunfire2", "bflash", "bthunder"}) scene->set_int_if_absent(key, 0);
  }
  if (!scene->has_cached(HT_SLOT(), "bgunfire")) return;
  const double gunfire = dt() * kGunfireRate, flash = dt() * kFlashRate;
  scene->add_double_cached(HT_SLOT(), "bgunfire", gunfire);
  scene->add_double_cached(HT_SLOT(), "bgunfire2", gunfire);
  scene->add_double_cached(HT_SLOT(), "bflash", flash);
  scene->add_double_cached(HT_SLOT(), "bthunder", flash);
  for_each_instance(f, type_id::DarkCityBackdrop, [](FrameObject& b) { b.move_to_front(); });
  war_night_flashes(f, *scene);
}
