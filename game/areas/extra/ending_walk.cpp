// Ending scene 3, the walk and the kiss: actor 1 walks up while actor 2 sits, actor 2 stands and
// turns, both walk towards each other, actor 1 kisses while actor 2 is moved away, and the scene
// ends 13 s into its last step. A step that waits for an actor to come to rest goes on by itself
// after 20 s of its clock (a missing or never-stopping actor would hold the credits), with a log
// line; an acting window moves the clock past itself, so each acts once.

#include "game/areas/extra/credits.h"
#include "game/areas/extra/ending_scenes.h"
#include "runtime/platform/log.h"
#include "runtime/scene/sprite.h"

namespace {

using ending::each_actor;
using ending::key;
using ending::scene;
using ending::skip_second;

// "end_time2" of the scene.
enum class WalkStep : int { walk_up = 0, stand_up = 1, meet = 2, kiss = 3 };

constexpr int kWalker = 1, kSitter = 2;
constexpr double kWaitSeconds = 20;

bool at(GameFrame& f, WalkStep s) { return key(f, "end_time2") == static_cast<int>(s); }
bool in(GameFrame& f, double from, double to) { return ending::in_window(f, from, to); }
void go_to(GameFrame& f, WalkStep s) { ending::go_to_stage(f, static_cast<ending::SceneStage>(s)); }

void at_rest(FrameObject& d) {
  text(d, alt::Demo::animation) = "Default";
  value(d, alt::Demo::animspeed) = 8;
  value(d, alt::Demo::nextanim) = 0;
}

// The first actor `id` that came to rest, or null.
FrameObject* stopped_actor(GameFrame& f, int id) {
  FrameObject* found = nullptr;
  each_actor(f, id, [&](FrameObject& d) {
    if (found == nullptr && value(d, alt::Demo::stopped) > 0) found = &d;
  });
  return found;
}

bool waited_too_long(GameFrame& f, int id) {
  if (key(f, "end_time1") < kWaitSeconds) return false;
  log_write_string("Ending scene 3: Demo actor " + std::to_string(id) + " did not come to rest; the scene goes on\n");
  return true;
}

void setup(GameFrame& f) {
  ending::hold_camera(f, 3200, 360);
  scene(f).set_int_cached(HT_SLOT(), "credit_seeds1", 1);
  each_actor(f, kWalker, [](FrameObject& d) {
    ending::place_actor(d, "Walk", 3152, 480);
    value(d, alt::Demo::animspeed) = 8;
    value(d, alt::Demo::animstart) = 0;
  });
  each_actor(f, kSitter, [](FrameObject& d) {
    ending::place_actor(d, "Sit", 3568, 480);
    value(d, alt::Demo::forceframe) = 5;
    value(d, alt::Demo::animstart) = 5;
    value(d, alt::Demo::animend) = 5;
  });
  ending::place_sun_band(f, 5, 3040, 0);
}

void walk_up(GameFrame& f) {
  if (key(f, "end_time1") < 4) return;
  each_actor(f, kWalker, [](FrameObject& d) {
    value(d, alt::Demo::movex) = 3312;
    value(d, alt::Demo::speedx) = 90;
  });
  FrameObject* d = stopped_actor(f, kWalker);
  if (d == nullptr && !waited_too_long(f, kWalker)) return;
  if (d != nullptr) {
    at_rest(*d);
    value(*d, alt::Demo::animstart) = 0;
  }
  go_to(f, WalkStep::stand_up);
}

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
  if (key(f, "end_time1") < 4) return;
  each_actor(f, kSitter, [](FrameObject& d) { value(d, alt::Demo::direction) = -1; });
  if (!sitter) log_write_string("Ending scene 3: no Demo actor 2 in the credits room\n");
  go_to(f, WalkStep::meet);
}

void meet(GameFrame& f) {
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
    if (FrameObject* d = stopped_actor(f, kSitter)) {
      scene(f).set_int_cached(HT_SLOT(), "end_time1", 10);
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
  if (waited_too_long(f, kWalker)) go_to(f, WalkStep::kiss);
}

void kiss(GameFrame& f) {
  if (in(f, 1, 2) && each_actor(f, kSitter, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; }) > 0) skip_second(f);
  if (in(f, 4, 5)) {
    skip_second(f);
    each_actor(f, kWalker, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Kiss";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
    });
    each_actor(f, kSitter, [](FrameObject& d) { d.set_position(d.exact_x - 640, d.exact_y); });
  }
  if (key(f, "end_time1") >= 13) ending::end_scene(f);
}

}  // namespace

void ending_part3_events(GameFrame& f) {
  if (ending::first_update(f)) setup(f);
  if (at(f, WalkStep::walk_up)) walk_up(f);
  if (at(f, WalkStep::stand_up)) stand_up(f);
  if (at(f, WalkStep::meet)) meet(f);
  if (at(f, WalkStep::kiss)) kiss(f);
  ending::tick(f, 3);
}
