// The first and third ending scenes: the opening, and the walk and the kiss.

#include <algorithm>

#include "game/areas/extra/credits.h"
#include "game/areas/extra/ending_scenes.h"
#include "game/areas/extra/endings.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/platform/log.h"
#include "runtime/scene/sprite.h"

// The first ending scene, the opening: four seconds of black behind the letterbox, then four camera
// stations down the credits room, six seconds each, then black again while the title card shows and
// fades; at twelve seconds of that last step the second scene takes over in the same update. A step
// change takes its length off the clock, so a long frame's excess carries into the next step.

using ending_keys::Key;

namespace {


// "end_time2" while the opening runs.
enum class OpeningStep : int { black = 0, first_station, second_station, third_station, last_station, title_card };

// What changes when the opening leaves the step in from. The camera height, area row, sky and
// backdrop belong to the station being entered, not to the one named in from.
struct Station {
  OpeningStep from;
  double camera_y;
  int area_row;
  const char* sky;
  Color backdrop;  // white keeps the colour the backdrop has
};

constexpr double kCameraX = 640, kBlackSeconds = 4, kStationSeconds = 6, kCardSeconds = 12;
// The card times count from the start of the title step, not of the scene: shown at 4, fading from
// 8, gone at 10, which leaves two seconds of black before the step ends at 12.
constexpr double kCardShownAt = 4, kCardFadeFrom = 8, kCardGoneAt = 10, kBottomBarY = 656, kCloudBandY = 170;
constexpr int kSunBand = 1, kSunsetBand = 87, kCloudBand = 88, kSunFrame = 5;
constexpr Color kKeep{255, 255, 255, 255};

const FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// The length is that of the step being left, not of the one being entered. Leaving the black at
// 4.02 s with a length of 4 starts the first station at 0.02 s.
void set_step(GameFrame& f, OpeningStep step, double length) {
  set_state(f, Key::end_time2, step);
  add(f, Key::end_time1, -length);
}

void set_sky(GameFrame& f, int area_row, const char* sky) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  value(location, alt::LocationObject::area_row) = area_row;
  text(location, alt::LocationObject::scenery) = sky;
}

// Takes a plain function pointer, so the function cannot capture the view's position. The last
// station, which needs that position, goes through the SkyBand instances itself.
void each_band(GameFrame& f, int band, void (*fn)(FrameObject&)) {
  for_each_of_kind(f, type_id::SkyBand, alt::SkyBand::band, band, fn);
}

void spawn_black(GameFrame& f, double x, double y, const char* list) { spawn_effect_call(f, "Top", x, y, list); }

// The first station: the fade in on the top of the room.
void open_on_the_room(GameFrame& f) {
  set_step(f, OpeningStep::first_station, kBlackSeconds);
  ending::hold_camera(f, kCameraX, 360);
  set_sky(f, 1, "0,656");
  spawn_black(f, anchor(f).exact_x, anchor(f).exact_y,
              "AnimFrame,23,Filter,0,Width,1280,Height,720,#Cutscene,87,#Type,16,#SubOpacity,100");
  ending::each_tagged_effect(f, effect_mark::letterbox_panel, [](FrameObject& e) { e.set_visible(false); });
}

// The second to fourth stations: the camera and the backdrop go down one screen.
void next_station(GameFrame& f, const Station& s) {
  // The next step is the number of the old one plus one, so the stations in OpeningStep must stay
  // consecutive. Changing the step first also makes the caller's test fail from then on, and the
  // relative moves below happen once per station.
  set_step(f, static_cast<OpeningStep>(static_cast<int>(s.from) + 1), kStationSeconds);
  ending::hold_camera(f, kCameraX, s.camera_y);
  set_sky(f, s.area_row, s.sky);
  if (s.from == OpeningStep::first_station) {
    ending::show_all(f, type_id::FirstAreaBackdropA, false);
  }
  for_each_instance(f, type_id::CreditsBackdrop, [&](FrameObject& o) {
    // Relative to where the backdrop stands, so each change adds up: after three it is 1920
    // further left and 2160 further down. The 2160 matches the camera, which goes from 360 to 2520
    // in steps of 720.
    o.set_position(o.exact_x - 640, o.exact_y + 720);
    if (s.backdrop != kKeep) ending::set_rgb(o, s.backdrop.r, s.backdrop.g, s.backdrop.b);
  });
  if (s.from == OpeningStep::first_station) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (sprite_of(e).animation_is("Leaf")) e.destroy();
    });
    each_band(f, kSunBand, [](FrameObject& o) { sprite_of(o).force_frame(kSunFrame); });
  }
  if (s.from == OpeningStep::third_station) {
    // The snow layer is hidden on each update of the opening black and shown only here, for the
    // last station; black_again hides it once more. The sun band goes out of view at the same
    // change.
    ending::show_all(f, type_id::TrainBackdropD, false);
    for_each_instance(f, type_id::SnowLayerA, [](FrameObject& o) {
      o.set_visible(true);
      o.move_to_front();
    });
    each_band(f, kSunBand, [](FrameObject& o) { o.set_visible(false); });
  }
}

void black_again(GameFrame& f) {
  // Takes off the six seconds of the last station. The letterbox panels, hidden since the first
  // station began, come back here and stay in view while the title card runs.
  set_step(f, OpeningStep::title_card, kStationSeconds);
  ending::show_all(f, type_id::SnowLayerA, false);
  ending::show_all(f, type_id::CreditsBackdrop, false);
  spawn_black(f, 0, 0, "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,90");
  ending::each_tagged_effect(f, effect_mark::letterbox_panel, [](FrameObject& e) { e.set_visible(true); });
}

// Runs on each update of the last step, so the card keeps its place relative to the view. Half its
// width is added and half its height taken off: a card of 400 by 100 is put at 840, 310 from the
// view's corner. Once destroyed at 10 s it is no longer found, and the step goes on without it.
void title_card(GameFrame& f) {
  const double t = get(f, Key::end_time1);
  const double vx = anchor(f).exact_x, vy = anchor(f).exact_y;
  for_each_instance(f, type_id::TitleWidget, [&](FrameObject& o) {
    if (value(o, alt::TitleWidget::role) != hud_piece_kind::credits_card) return;
    Sprite& card = sprite_of(o);
    card.set_position(vx + 640 + card.get_width() / 2, vy + 360 - card.get_height() / 2);
    if (t >= kCardShownAt) card.set_visible(true);
    if (t >= kCardFadeFrom) {
      // Full at 8 s and zero at 10 s: at 9 s the fade has taken 50 of 100, leaving 127.5, cut to
      // 127. An update that lands after 10 s gives a negative number, which the clamp holds at 0
      // before it is narrowed to a byte.
      const float alpha = (100.0f - static_cast<float>((t - kCardFadeFrom) * 100) * 0.5f) / 100.0f * 255.0f;
      card.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
    }
    if (t >= kCardGoneAt) card.destroy();
  });
}

void to_the_second_scene(GameFrame& f) {
  set(f, Key::end_part, 2);
  // The clock is set to zero here rather than reduced, so an excess over twelve seconds is dropped
  // and the second scene starts from 0. A zero in end_time2 also means the black step, but the
  // test for that step stands earlier in ending_part1_events and has already passed in this
  // update.
  for (const Key k : {Key::end_time2, Key::end_time1, Key::end_var}) set(f, k, 0);
  spawn_black(f, anchor(f).exact_x, anchor(f).exact_y,
              "AnimFrame,23,Filter,0,Width,1280,Height,720,#Cutscene,87,#Type,16,#SubOpacity,40");
  hide_ending_overlays(f);
}

bool at(GameFrame& f, OpeningStep step) { return get(f, Key::end_time2) == static_cast<int>(step); }

}  // namespace

void ending_part1_events(GameFrame& f) {
  const double vx = anchor(f).exact_x, vy = anchor(f).exact_y;
  // The letterbox pieces are placed again on each update, before the steps, so they follow the
  // view's corner as the camera moves from station to station. The bottom bar sits 656 below that
  // corner.
  ending::each_tagged_effect(f, effect_mark::letterbox_panel, [&](FrameObject& e) { e.set_position(vx, vy); });
  ending::each_tagged_effect(f, effect_mark::letterbox_top, [&](FrameObject& e) { e.set_position(vx, vy); });
  ending::each_tagged_effect(f, effect_mark::letterbox_bottom, [&](FrameObject& e) { e.set_position(vx, vy + kBottomBarY); });

  static constexpr Station kStations[] = {
      {OpeningStep::first_station, 1080, 4, "0,1376", kKeep},
      {OpeningStep::second_station, 1800, 7, "0,2196", Color{124, 49, 168, 255}},
      {OpeningStep::third_station, 2520, 11, "0,2716", Color{54, 110, 103, 255}},
  };
  if (at(f, OpeningStep::black)) {
    ending::show_all(f, type_id::SnowLayerA, false);
    if (get(f, Key::end_time1) >= kBlackSeconds) open_on_the_room(f);
  }
  // Table order is step order, which lets one long frame pass several stations: a clock of 12.5 in
  // the first leaves 6.5 for the second, which is also over six, and the third begins at 0.5. Both
  // backdrop moves are then made in the same update.
  for (const Station& s : kStations) {
    if (at(f, s.from) && get(f, Key::end_time1) >= kStationSeconds) next_station(f, s);
  }
  if (at(f, OpeningStep::last_station)) {
    const double half = global_number(f, global_value::view_width) * 0.5;
    // Both bands are tied to the view on each update of the last station. With a view 1280 wide
    // the cloud band stands 640 right of the corner and 170 below it.
    for_each_instance(f, type_id::SkyBand, [&](FrameObject& o) {
      if (value(o, alt::SkyBand::band) == kSunsetBand) o.set_position(vx, vy);
      if (value(o, alt::SkyBand::band) == kCloudBand) o.set_position(vx + half, vy + kCloudBandY);
    });
    if (get(f, Key::end_time1) >= kStationSeconds) black_again(f);
  }
  if (at(f, OpeningStep::title_card)) {
    title_card(f);
    if (get(f, Key::end_time1) >= kCardSeconds) to_the_second_scene(f);
  }
  // Added last, so the tests above see the clock as the previous update left it. Once
  // to_the_second_scene has set end_part to 2 the time is not added, and the next scene's clock
  // stays at 0.
  if (get(f, Key::end_part) == 1) add(f, Key::end_time1, dt());
}

// Ending scene 3, the walk and the kiss: actor 1 walks up while actor 2 sits, actor 2 stands and
// turns, both walk towards each other, actor 1 kisses while actor 2 is moved away, and the scene
// ends 13 s into its last step. A step that waits for an actor to come to rest goes on by itself
// after 20 s of its clock (a missing or never-stopping actor would hold the credits), with a log
// line; an acting window moves the clock past itself, so each acts once.

namespace {

using ending::each_actor;
using ending::skip_second;

// "end_time2" of the scene.
enum class WalkStep : int { walk_up = 0, stand_up = 1, meet = 2, kiss = 3 };

constexpr int kWalker = 1, kSitter = 2;
constexpr double kWaitSeconds = 20;

bool at(GameFrame& f, WalkStep s) { return get(f, Key::end_time2) == static_cast<int>(s); }
bool in(GameFrame& f, double from, double to) { return ending::in_window(f, from, to); }
// WalkStep shares its number with the common scene stage: the value handed over here is the one
// at() reads back from end_time2. The enumerators must therefore keep their explicit values.
void go_to(GameFrame& f, WalkStep s) { ending::go_to_stage(f, static_cast<ending::SceneStage>(s)); }

void at_rest(FrameObject& d) {
  text(d, alt::Demo::animation) = "Default";
  value(d, alt::Demo::animspeed) = 8;
  value(d, alt::Demo::nextanim) = 0;
}

// The first actor `id` that came to rest, or null.
FrameObject* stopped_actor(GameFrame& f, int id) {
  // A null result covers two cases, no actor with this id and one that is still moving. Callers
  // treat them alike and let the clock decide how long to wait.
  FrameObject* found = nullptr;
  each_actor(f, id, [&](FrameObject& d) {
    if (found == nullptr && value(d, alt::Demo::stopped) > 0) found = &d;
  });
  return found;
}

// Writes its log line on each call once 20 s are reached, so a caller must leave the step in the
// same update when this returns true, as walk_up and meet do.
bool waited_too_long(GameFrame& f, int id) {
  if (get(f, Key::end_time1) < kWaitSeconds) return false;
  log_write_string("Ending scene 3: Demo actor " + std::to_string(id) + " did not come to rest; the scene goes on\n");
  return true;
}

void setup(GameFrame& f) {
  ending::hold_camera(f, 3200, 360);
  set(f, Key::credit_seeds1, 1);
  each_actor(f, kWalker, [](FrameObject& d) {
    ending::place_actor(d, "Walk", 3152, 480);
    value(d, alt::Demo::animspeed) = 8;
    value(d, alt::Demo::animstart) = 0;
  });
  // Frame 5 is forced and is also both ends of the range, so actor 2 sits still until stand_up
  // changes its animation.
  each_actor(f, kSitter, [](FrameObject& d) {
    ending::place_actor(d, "Sit", 3568, 480);
    value(d, alt::Demo::forceframe) = 5;
    value(d, alt::Demo::animstart) = 5;
    value(d, alt::Demo::animend) = 5;
  });
  ending::place_sun_band(f, 5, 3040, 0);
}

void walk_up(GameFrame& f) {
  if (get(f, Key::end_time1) < 4) return;
  each_actor(f, kWalker, [](FrameObject& d) {
    value(d, alt::Demo::movex) = 3312;
    value(d, alt::Demo::speedx) = 90;
  });
  FrameObject* d = stopped_actor(f, kWalker);
  // The timeout is asked only when no actor has come to rest, so an arrival after 20 s is still
  // taken as an arrival and logs nothing.
  if (d == nullptr && !waited_too_long(f, kWalker)) return;
  if (d != nullptr) {
    at_rest(*d);
    value(*d, alt::Demo::animstart) = 0;
  }
  go_to(f, WalkStep::stand_up);
}

// Standing up needs the window and actor 2, but the step ends at 4 s on the clock alone. The log
// line appears once, because the step changes right after it.
void stand_up(GameFrame& f) {
  const bool sitter = each_actor(f, kSitter, [](FrameObject&) {}) > 0;
  if (sitter && in(f, 2, 3)) {
    skip_second(f);
    each_actor(f, kSitter, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Stand";
      value(d, alt::Demo::nextanim) = 2;
      value(d, alt::Demo::animstart) = 4;
      value(d, alt::Demo::animend) = 4;
    });
  }
  if (get(f, Key::end_time1) < 4) return;
  each_actor(f, kSitter, [](FrameObject& d) { value(d, alt::Demo::direction) = -1; });
  if (!sitter) log_write_string("Ending scene 3: no Demo actor 2 in the credits room\n");
  go_to(f, WalkStep::meet);
}

void meet(GameFrame& f) {
  // Both actors are sent off together, towards 3440 and 3504, so they stop 64 apart. The clock is
  // skipped once for the window and once more for each of the two that is present.
  if (in(f, 2, 3)) {
    skip_second(f);
    if (each_actor(f, kWalker, [](FrameObject&) {}) > 0) skip_second(f);
    each_actor(f, kWalker, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Walk";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animspeed) = 8;
      value(d, alt::Demo::movex) = 3440;
      value(d, alt::Demo::speedx) = 90;
      value(d, alt::Demo::animstart) = 0;
    });
    if (each_actor(f, kSitter, [](FrameObject&) {}) > 0) skip_second(f);
    each_actor(f, kSitter, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Walk";
      value(d, alt::Demo::direction) = -1;
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animspeed) = 8;
      value(d, alt::Demo::animstart) = 0;
      value(d, alt::Demo::movex) = 3504;
      value(d, alt::Demo::speedx) = 90;
    });
  }
  if (in(f, 3, 10)) {
    // Actor 2 at rest moves the clock straight to 10, which opens the next window in this same
    // update. If it never rests, the clock gets there by itself, so actor 1 is waited for in
    // either case.
    if (FrameObject* d = stopped_actor(f, kSitter)) {
      set(f, Key::end_time1, 10);
      at_rest(*d);
    }
  }
  if (in(f, 10, kWaitSeconds)) {
    if (FrameObject* d = stopped_actor(f, kWalker)) {
      go_to(f, WalkStep::kiss);
      at_rest(*d);
      return;
    }
  }
  // Reached only if the window above did not return. At 20 s that window has closed as well, so
  // the kiss step starts without waiting for actor 1 any longer.
  if (waited_too_long(f, kWalker)) go_to(f, WalkStep::kiss);
}

void kiss(GameFrame& f) {
  // The turn is made inside the condition: each_actor is called only while the window is open, and
  // its count decides whether the second is skipped. Without actor 2 the clock just runs on to the
  // kiss at 4 s.
  if (in(f, 1, 2) && each_actor(f, kSitter, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; }) > 0) skip_second(f);
  if (in(f, 4, 5)) {
    skip_second(f);
    each_actor(f, kWalker, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Kiss";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
    });
    // A relative move: from its target of 3504 actor 2 goes to 2864. The skip above keeps it from
    // being repeated while the window is open.
    each_actor(f, kSitter, [](FrameObject& d) { d.set_position(d.exact_x - 640, d.exact_y); });
  }
  if (get(f, Key::end_time1) >= 13) ending::end_scene(f);
}

}  // namespace

// The tests follow the order of the steps, so one that hands over lets the next run in the same
// update; in reverse order each change would wait for another update.
void ending_part3_events(GameFrame& f) {
  if (ending::first_update(f)) setup(f);
  if (at(f, WalkStep::walk_up)) walk_up(f);
  if (at(f, WalkStep::stand_up)) stand_up(f);
  if (at(f, WalkStep::meet)) meet(f);
  if (at(f, WalkStep::kiss)) kiss(f);
  ending::tick(f, 3);
}
