// The ending scenes 12 to 16: the salute at the grave, the sitting pair, the drifting wreck, the
// quiet room and the first area again. Their clock runs at 0.8 of the frame time, so a clock unit
// lasts 1.25 s; a timed step that acted moves the clock a unit on, out of its window.

#include "game/areas/extra/credits.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/ending_scenes.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/sprite.h"

using ending_keys::Key;

namespace {

using ending::each_actor;
using ending::first_update;
using ending::in_window;
using ending::playing;
using ending::skip_second;

constexpr double kClockRate = 0.8;

void tick(GameFrame& f, int part) { ending::tick(f, part, kClockRate * dt()); }
void end_at(GameFrame& f, double clock) {
  if (playing(f) && get(f, Key::end_time1) >= clock) ending::end_scene(f);
}

// --- scene 12: the salute at the grave ---

constexpr int kPrayer = 34, kFirstSoldier = 30, kLastSoldier = 33;

template <class Fn>
void each_soldier(GameFrame& f, int from, int to, Fn fn) {
  for (int id = from; id <= to; ++id) each_actor(f, id, fn);
}

void animate(FrameObject& d, const char* animation, int nextanim, int speed, int start) {
  text(d, alt::Demo::animation) = animation;
  value(d, alt::Demo::nextanim) = nextanim;
  value(d, alt::Demo::animspeed) = speed;
  value(d, alt::Demo::animstart) = start;
}

void kneel(FrameObject& d) {
  animate(d, "Kneel", 0, 9, 4);
  value(d, alt::Demo::animend) = 4;
}

void part12_setup(GameFrame& f) {
  ending::frame_scene(f, 7040, 1208, 1);
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row) = 1;
  each_actor(f, kPrayer, [](FrameObject& d) {
    ending::start_actor_animation(d, "Ending Pray");
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::animspeed) = 6;
    value(d, alt::Demo::animstart) = 1;
    value(d, alt::Demo::animend) = 4;
  });
  each_soldier(f, kFirstSoldier, kLastSoldier, [](FrameObject& d) {
    ending::start_actor_animation(d, "Salute");
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::forceframe) = 6;
    value(d, alt::Demo::animspeed) = 8;
    value(d, alt::Demo::animstart) = 6;
    value(d, alt::Demo::animend) = 6;
  });
  ending::place_sun_band(f, 5, 6300, 848);
  Sprite* grave = make_effect(f, 7552, 1368, level_layer::back);
  grave->set_animation("Chrome Grave");
  value(*grave, alt::Effects::cutscene) = effect_mark::scene_prop;
}

void part12_timeline(GameFrame& f) {
  if (in_window(f, 4, 5)) set(f, Key::end_time1, 5);  // the next step in this update
  if (in_window(f, 5, 6)) {
    skip_second(f);
    each_actor(f, kPrayer, [](FrameObject& d) { animate(d, "Default", 2, 6, 0); });
  }
  if (in_window(f, 7.3, 8.3)) {
    skip_second(f);
    each_soldier(f, kFirstSoldier, kLastSoldier, [](FrameObject& d) { animate(d, "Default", 2, 8, 0); });
  }
  if (in_window(f, 9.3, 10.3)) {
    skip_second(f);
    each_actor(f, kPrayer, [](FrameObject& d) { value(d, alt::Demo::direction) = -1; });
  }
  if (in_window(f, 11, 12)) {
    skip_second(f);
    each_actor(f, kLastSoldier, kneel);
  }
  if (in_window(f, 12.5, 13.5)) {
    skip_second(f);
    each_soldier(f, kFirstSoldier, kLastSoldier - 1, kneel);
  }
  if (in_window(f, 13.9, 14.9)) {
    skip_second(f);
    each_actor(f, kPrayer, [](FrameObject& d) { animate(d, "Ending Surprise", 0, 9, 0); });
  }
}

// --- scenes 13 and 16: the first area's backdrops, held in place ---

constexpr int kPair = 35;

void hold_first_area(GameFrame& f, double sun_x, double backdrop_x) {
  ending::place_sun_band(f, 7, sun_x, 1696);
  for_each_instance(f, type_id::FirstAreaBackdropB, [&](FrameObject& o) {
    o.set_position(backdrop_x, 1996);
    o.set_visible(true);
  });
  for_each_instance(f, type_id::FirstAreaBackdropA, [&](FrameObject& o) {
    o.set_position(backdrop_x, 2096);
    o.set_visible(true);
  });
}

void part13_setup(GameFrame& f) {
  ending::frame_scene(f, 3200, 2056, 1);
  // The pair sits here only once its side story reached its third stage.
  const bool left_out = f.story_flags()->get_number("esquaval_bonifrey") < 3;
  each_actor(f, kPair, [&](FrameObject& d) {
    ending::start_actor_animation(d, "Sitting Pair");
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::animspeed) = 6;
    value(d, alt::Demo::animstart) = 1;
    value(d, alt::Demo::animend) = 2;
    if (left_out) value(d, alt::Demo::destroy) = 1;
  });
}

// --- scene 14: the drifting wreck ---

void part14_drift(GameFrame& f) {
  const double step = dt();
  for_each_instance(f, type_id::ScenerySprite, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (s.get_frame() == 26) {
      s.set_angle(static_cast<float>(s.get_angle() + 2 * step));
      o.set_position(o.exact_x - 8 * step, o.exact_y);
    }
  });
  for_each_instance(f, type_id::ScenerySprite, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (s.get_frame() != 27) return;
    o.set_visible(true);
    s.set_angle(static_cast<float>(s.get_angle() + step));
    o.set_position(o.exact_x - 4 * step, o.exact_y);
  });
  for_each_instance(f, type_id::DarkCaveBackdropB, [&](FrameObject& o) {
    double& offset = value(o, alt::DarkCaveBackdropB::texture_y);
    offset += 2 * step;
    static_cast<TiledBackdrop&>(o).set_offset(static_cast<float>(offset), 0);
  });
}

constexpr int kQuietOne = 2300;

}  // namespace

void ending_part12_events(GameFrame& f) {
  if (first_update(f)) part12_setup(f);
  if (playing(f)) part12_timeline(f);
  end_at(f, 20);
  tick(f, 12);
}

void ending_part13_events(GameFrame& f) {
  if (first_update(f)) part13_setup(f);
  hold_first_area(f, 3060, 2560);
  if (playing(f) && in_window(f, 3.5, 4.5)) {
    skip_second(f);
    each_actor(f, kPair, [](FrameObject& d) {
      animate(d, "Sitting Pair", 2, 7, 0);
      value(d, alt::Demo::forceframe) = 3;
    });
  }
  end_at(f, 14);
  tick(f, 13);
}

void ending_part14_events(GameFrame& f) {
  if (first_update(f)) ending::frame_scene(f, 8320, 1208, 0);
  part14_drift(f);
  end_at(f, 14);
  tick(f, 14);
}

void ending_part15_events(GameFrame& f) {
  if (first_update(f)) ending::frame_scene(f, 4480, 2056, 0);
  end_at(f, 10);
  // The quiet one stays away until its story is done.
  if (!f.story_flags()->has_cached(HT_SLOT(), "varrowyn_done")) {
    each_actor(f, kQuietOne, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
  }
  tick(f, 15);
}

void ending_part16_events(GameFrame& f) {
  if (first_update(f)) ending::frame_scene(f, 1920, 2056, 1);
  hold_first_area(f, 1720, 1280);
  end_at(f, 9);
  tick(f, 16);
}
