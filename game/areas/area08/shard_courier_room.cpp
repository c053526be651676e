// The shard courier ("26+"): a scene actor (Demo id 1) runs in, trips and scatters five shards,
// then runs off to the left and is removed below y 800. StoryFlags "-shard_guy" is both the clock
// (in ticks, jumping to 10, 100 and 200 at the steps) and the saved progress: 500 or more is done.
//
// The set piece plays only while the protagonist is in the room when it is started: entering the
// room marks it done, so a run started elsewhere or cut short by leaving never plays. A courier
// that has not stopped by tick 100 never trips, and a frame long enough to carry the clock over
// 175..189 skips the run-off.

#include "game/areas/area08/area08.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace Dm = alt::Demo;

enum class CourierStep : int { run_in = 10, trip = 100, run_off_from = 175, run_off_to = 190, run_off = 200, done = 500 };

constexpr double kRunInX = 2360, kRunInSpeed = 400;
constexpr double kTripX = 2330, kTripSpeed = 100, kTripShake = 4;
constexpr double kRunOffX = 0, kRunOffSpeed = 500;
constexpr double kGoneY = 800;
constexpr double kShardsAbove = 20;
constexpr int kShards = 5;


bool courier(const FrameObject& d) { return value(d, Dm::id) == 1; }

template <class Fn>
void each_courier(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (courier(d)) fn(d);
  });
}

void spawn_shard_debris(GameFrame& f, const FrameObject& first) {
  for (int i = 0; i < kShards; ++i) {
    const int d = -50 - random_int(150);
    const int g = -300 - random_int(500);
    const int a = 150 + random_int(300);
    spawn_effect_call(f, "Back", first.exact_x, first.exact_y - kShardsAbove,
                      property_text({"Animation,Default2,AnimFrame,113,#Angle,", number_to_string(a),
                                     ",#Opacity,500,#SubOpacity,500,#MoveSpeed,-2000,#Gravity,", number_to_string(g),
                                     ",#MoveDir,", number_to_string(d)}),
                      {type_id::Demo});
  }
}

// The trip: the couriers that have stopped slow to a stumble.
void trip(GameFrame& f, Hashtable& story) {
  FrameObject* first = nullptr;
  each_courier(f, [&](FrameObject& d) {
    if (value(d, Dm::stopped) != 1) return;
    if (first == nullptr) first = &d;
  });
  if (first == nullptr) return;
  story.set_double_cached(HT_SLOT(), "-shard_guy", as_number(CourierStep::trip));
  each_courier(f, [&](FrameObject& d) {
    if (value(d, Dm::stopped) != 1) return;
    value(d, Dm::movex) = kTripX;
    value(d, Dm::speedx) = kTripSpeed;
    text(d, Dm::animation) = "Shard Trip";
    value(d, Dm::nextanim) = 0;
  });
  shake_view(f, kTripShake);
  play_sound_call(f, sound_id::thump, 1.2, first->exact_x, 0, {type_id::Demo});
  spawn_shard_debris(f, *first);
}

void shard_courier_timeline(GameFrame& f, Hashtable& story) {
  const auto clock = [&] { return story.get_number_cached(HT_SLOT(), "-shard_guy"); };
  if (clock() < as_number(CourierStep::run_in)) {
    story.set_double_cached(HT_SLOT(), "-shard_guy", as_number(CourierStep::run_in));
    each_courier(f, [](FrameObject& d) {
      value(d, Dm::movex) = kRunInX;
      value(d, Dm::speedx) = kRunInSpeed;
    });
  }
  if (clock() < as_number(CourierStep::trip)) trip(f, story);
  if (clock() >= as_number(CourierStep::run_off_from) && clock() < as_number(CourierStep::run_off_to)) {
    story.set_double_cached(HT_SLOT(), "-shard_guy", as_number(CourierStep::run_off));
    each_courier(f, [](FrameObject& d) {
      value(d, Dm::staygrounded) = 1;
      value(d, Dm::movex) = kRunOffX;
      value(d, Dm::speedx) = kRunOffSpeed;
      text(d, Dm::animation) = "Shard Run";
      value(d, Dm::nextanim) = 0;
    });
  }
  each_courier(f, [](FrameObject& d) {
    if (d.exact_y >= kGoneY) value(d, Dm::destroy) = 1;
  });
}

}  // namespace

void run_shard_courier_room(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (global_number(f, global_value::level_started) == 0) {
    story.set_double_cached(HT_SLOT(), "-shard_guy", as_number(CourierStep::done));
  }
  if (story.get_number_cached(HT_SLOT(), "-shard_guy") >= as_number(CourierStep::done)) return;
  bool present = false;
  each_courier(f, [&](FrameObject&) { present = true; });
  if (!present) return;
  story.add_double_cached(HT_SLOT(), "-shard_guy", frame_units());
  shard_courier_timeline(f, story);
}
