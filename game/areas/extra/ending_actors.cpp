// The ending scenes 4 to 7 and 11: the last scene (actor 1 walks up to actor 2 and both stand in
// the "Marry" pose; it starts the credits' end), the two poses of actor 4, the machine's bolt that
// throws four actors aside, the three actors and the bubbles, and the darkened view.
//
// A step that waits for an actor, or that only a one-second window moves on, would hold the
// credits for good without that actor or after a long frame: the last scene goes on by itself after
// 20 s of its clock without its walker coming to rest, and the steps that move a scene to its
// second stage act once their clock has reached the window's start, actor or not, with a log line
// naming what is missing.

#include "game/areas/extra/credits.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/ending_scenes.h"
#include "game/common/event_helpers.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/platform/log.h"
#include "runtime/scene/frame_object.h"
#include "runtime/scene/sprite.h"

using ending_keys::Key;

namespace {

using ending::each_actor;
using ending::first_update;
using ending::in_window;
using ending::SceneStage;
using ending::skip_second;

// Compared with end_time1, which also covers the 4 s before actor 1 gets its target in
// part4_walk_up, so the walk itself has about 16 s to finish.
constexpr double kWaitSeconds = 20;

// The callback does nothing: the count each_actor returns is the answer. Callers ask before they
// skip a second, so without the actor the clock runs on undisturbed and only the act is left out.
bool present(GameFrame& f, int id) {
  return each_actor(f, id, [](FrameObject&) {}) > 0;
}

// Writes the log line and nothing else; the caller changes the stage itself. Call it in the update
// that leaves the stage, as part7_first_stage does, or the line repeats on each update.
void missing(int part, int id) {
  log_write_string("Ending scene " + std::to_string(part) + ": no Demo actor " + std::to_string(id) +
                   " in the credits room; the scene goes on without it\n");
}

// --- scene 4: the last scene ---

constexpr int kGroom = 1, kBride = 2;

void part4_setup(GameFrame& f) {
  ending::frame_scene(f, 4480, 360, 0);
  each_actor(f, kGroom, [](FrameObject& d) {
    ending::place_actor(d, "Walk", 4432, 560);
    value(d, alt::Demo::animspeed) = 8;
    value(d, alt::Demo::animstart) = 0;
  });
  each_actor(f, kBride, [](FrameObject& d) {
    ending::place_actor(d, "Marry", 4604, 560);
    value(d, alt::Demo::animstart) = 0;
  });
}

// From 4 s on the target is written again on each update, and only then is the actor's stopped
// value looked at. A resting actor gets "Turn" with animstart and animend both 4, a range of a
// single frame.
void part4_walk_up(GameFrame& f) {
  if (get(f, Key::end_time1) < 4) return;
  each_actor(f, kGroom, [](FrameObject& d) {
    value(d, alt::Demo::movex) = 4550;
    value(d, alt::Demo::speedx) = 90;
  });
  bool turned = false;
  each_actor(f, kGroom, [&](FrameObject& d) {
    if (value(d, alt::Demo::stopped) <= 0) return;
    text(d, alt::Demo::animation) = "Turn";
    value(d, alt::Demo::animspeed) = 8;
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 4;
    value(d, alt::Demo::animend) = 4;
    turned = true;
  });
  // Two ways out of the stage. An actor at rest when the clock reads 6 moves the scene on in that
  // update, without a log line; one that never rests holds it until 20, then the line is written
  // and the stage changes without the "Turn" pose.
  if (!turned && get(f, Key::end_time1) < kWaitSeconds) return;
  if (!turned) {
    log_write_string("Ending scene 4: Demo actor 1 did not come to rest; the scene goes on\n");
  }
  ending::go_to_stage(f, SceneStage::second);
}

// Actor 2 already stands in "Marry" from the setup. When actor 1 takes the same animation, actor 2
// is moved 640 to the left, from 4604 to 3964. The move is relative, so a second pass through the
// window would shift it again; skip_second prevents that.
void part4_marry(GameFrame& f) {
  if (in_window(f, 3, 4)) {
    skip_second(f);
    each_actor(f, kGroom, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Marry";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
    });
    each_actor(f, kBride, [](FrameObject& d) { d.set_position(d.exact_x - 640, d.exact_y); });
  }
  // Raising end_time2 takes the scene out of its second stage, so this block runs once although
  // the clock stays above 11.6. Without it credit_end would be inserted and the music call
  // repeated on each later update.
  if (get(f, Key::end_time1) >= 11.6) {
    add(f, Key::end_time2, 1);
    insert(f, Key::credit_end, 0);
    change_music_call(f, 0, 1, 0.5, 0);
  }
}

// --- scene 5: the two poses ---

constexpr int kStander = 3, kPoser = 4;

// One timed act for actor 4, due while the scene's clock is between from and to. The act is a
// plain function pointer, so a lambda in the table cannot capture anything; what it needs must
// come from the actor it is given.
struct Pose {
  double from, to;
  void (*act)(FrameObject&);
};

void pose_ending(FrameObject& d) {
  text(d, alt::Demo::animation) = "Prennet Ending";
  value(d, alt::Demo::nextanim) = 0;
  value(d, alt::Demo::animstart) = 4;
  value(d, alt::Demo::animend) = 10;
}
void pose_ending2(FrameObject& d) {
  text(d, alt::Demo::animation) = "Prennet Ending 2";
  value(d, alt::Demo::nextanim) = 2;
  value(d, alt::Demo::animstart) = 0;
}

// The windows are in time order and do not overlap. Neither pose function touches the direction,
// so the -1 set at 10 s lasts through the pose at 13 s until the last entry sets 1 again at 15 s.
constexpr Pose kPoses[] = {
    {2, 3, pose_ending},
    {6.5, 7.5, pose_ending2},
    {10, 11,
     [](FrameObject& d) {
       pose_ending(d);
       value(d, alt::Demo::direction) = -1;
     }},
    {13, 14, pose_ending2},
    {15, 16, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; }},
};

void part5_setup(GameFrame& f) {
  ending::frame_scene(f, 5760, 360, 1);
  each_actor(f, kStander, [](FrameObject& d) {
    ending::start_actor_animation(d, "Default");
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::animstart) = 0;
  });
  each_actor(f, kPoser, [](FrameObject& d) {
    ending::start_actor_animation(d, "Prennet Ending 2");
    value(d, alt::Demo::animstart) = 0;
  });
  ending::place_sun_band(f, 7, 5760, 0);
}

// Each entry that acts pushes the clock past its own window, so the 23 s at which
// ending_part5_events closes the scene are clock seconds, and less real time passes when actor 4
// is there than when it is not.
void part5_poses(GameFrame& f) {
  for (const Pose& p : kPoses) {
    if (!in_window(f, p.from, p.to) || !present(f, kPoser)) continue;
    skip_second(f);
    each_actor(f, kPoser, p.act);
  }
}

// --- scene 6: the machine's bolt ---

constexpr int kFirstThrown = 5, kLastThrown = 8;

// Setup resets the actors by the range kFirstThrown to kLastThrown, while the throw and the
// celebration go by this table. The two must name the same ids, or an actor is thrown without
// having been reset.
struct Thrown {
  int id;
  double movex, speedx, frame;
  double celebrate_speed;  // 0: keeps its speed
};
constexpr Thrown kThrown[] = {{5, 7184, 500, 2, 0}, {6, 7280, 350, 1, 12}, {7, 7456, 370, 2, 11}, {8, 7536, 470, 1, 14}};

// Forced frame, start and end are all the same number, so the animation has a single frame to show
// and the actor keeps still until the bolt switches it to "Stills".
void sit(FrameObject& d, const char* animation, int direction, int frame) {
  text(d, alt::Demo::animation) = animation;
  value(d, alt::Demo::direction) = direction;
  value(d, alt::Demo::nextanim) = 0;
  value(d, alt::Demo::forceframe) = frame;
  value(d, alt::Demo::animstart) = frame;
  value(d, alt::Demo::animend) = frame;
}

void part6_setup(GameFrame& f) {
  ending::frame_scene(f, 7040, 360, 1);
  for (int id = kFirstThrown; id <= kLastThrown; ++id) {
    each_actor(f, id, [](FrameObject& d) {
      text(d, alt::Demo::animwas).clear();
      value(d, alt::Demo::movex) = 0;
      value(d, alt::Demo::speedx) = 0;
    });
  }
  each_actor(f, 5, [](FrameObject& d) {
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
  });
  each_actor(f, 6, [](FrameObject& d) { sit(d, "Sit", 1, 4); });
  each_actor(f, 7, [](FrameObject& d) { sit(d, "Sit", -1, 4); });
  each_actor(f, 8, [](FrameObject& d) { sit(d, "Gas Walk", -1, 3); });
  for (int type : {type_id::TrainBackdropD, type_id::TrainBackdropB, type_id::TrainBackdropA}) ending::show_all(f, type, true);
  FrameObject& location = *first_of(f, type_id::LocationObject);
  value(location, alt::LocationObject::area_row) = 7;
  text(location, alt::LocationObject::scenery) = "0,1376";
  for_each_instance(f, type_id::CreditsBackdrop, [](FrameObject& o) {
    o.set_position(7040, -200);
    ending::set_rgb(o, 124, 49, 168);
  });
  // No pointer to the machine is kept. The scene_prop mark is how part6_bolt finds it again in a
  // later update, so the mark has to stay on it. It waits on frame 1, stopped, until the bolt
  // forces frame 2 and resumes it.
  Sprite* machine = make_effect(f, 7360, 512, level_layer::sprites);
  machine->set_animation("Elec Machine");
  machine->force_frame(1);
  machine->stop_animation();
  value(*machine, alt::Effects::cutscene) = effect_mark::scene_prop;
  machine->move_to_back();
}

// Two moments in a row. The window at 4 s makes the flash, starts the machine and spawns the bolt
// at the first marked prop, if there is one. Its skip leaves the clock just past 5, so the actors
// are thrown about a tenth of a second later, when 5.1 is reached.
void part6_bolt(GameFrame& f) {
  if (in_window(f, 4, 5)) {
    skip_second(f);
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Front", anchor.exact_x + 640, anchor.exact_y, "AnimFrame,23,Width,640,Height,720,Opacity,80,#Death,2");
    FrameObject* first = nullptr;
    ending::each_tagged_effect(f, effect_mark::scene_prop, [&](FrameObject& m) {
      sprite_of(m).force_frame(2);
      sprite_of(m).resume_animation();
      if (first == nullptr) first = &m;
    });
    if (first != nullptr) {
      spawn_effect_call(f, "Back", first->exact_x, first->exact_y, "Animation,His Bolt,Angle,-90,#AnimDestroy,1,AnimSpeed,9",
                        {type_id::Effects});
    }
  }
  // Reached by the clock rather than only inside its window, so a long frame still moves the scene on.
  if (get(f, Key::end_time1) < 5.1) return;
  ending::go_to_stage(f, SceneStage::second);
  for (const Thrown& t : kThrown) {
    each_actor(f, t.id, [&](FrameObject& d) {
      ending::start_actor_animation(d, "Stills");
      value(d, alt::Demo::movex) = t.movex;
      value(d, alt::Demo::speedx) = t.speedx;
      value(d, alt::Demo::forceframe2) = t.frame;
    });
  }
}

// The speeds come from the table: actors 6, 7 and 8 get 12, 11 and 14, while actor 5 has 0 there
// and is left with the speed it had. The end at 12 s needs no actor.
void part6_celebrate(GameFrame& f) {
  if (in_window(f, 2, 3)) {
    skip_second(f);
    for (const Thrown& t : kThrown) {
      each_actor(f, t.id, [&](FrameObject& d) {
        text(d, alt::Demo::animation) = "Celebrate";
        value(d, alt::Demo::nextanim) = 0;
        value(d, alt::Demo::animstart) = 0;
        if (t.celebrate_speed > 0) value(d, alt::Demo::animspeed) = t.celebrate_speed;
      });
    }
  }
  if (get(f, Key::end_time1) >= 12) ending::end_scene(f);
}

// --- scene 7: the three actors and the bubbles ---

constexpr int kDancer = 10, kSinger = 11, kDreamer = 12;

void ending_pose(FrameObject& d, int frame, int start) {
  ending::start_actor_animation(d, "Ending");
  value(d, alt::Demo::forceframe) = frame;
  value(d, alt::Demo::animstart) = start;
}

void part7_setup(GameFrame& f) {
  ending::frame_scene(f, 8320, 360, 1);
  for_each_instance(f, type_id::N_Trastel, [](FrameObject& o) { o.flags |= kFlagShaderOff; });
  each_actor(f, kDancer, [](FrameObject& d) {
    ending::start_actor_animation(d, "Ending");
    value(d, alt::Demo::direction) = -1;
    value(d, alt::Demo::animspeed) = 13;
    value(d, alt::Demo::animstart) = 1;
    value(d, alt::Demo::animend) = 2;
  });
  for (int id : {kSinger, kDreamer}) {
    each_actor(f, id, [](FrameObject& d) {
      ending::start_actor_animation(d, "Default");
      value(d, alt::Demo::direction) = -1;
      value(d, alt::Demo::animstart) = 0;
    });
  }
  // The N_Ash instances are hidden only if actor 12 is in the room; otherwise they are left as
  // they were.
  if (present(f, kDreamer)) ending::show_all(f, type_id::N_Ash, false);
  if (ending::place_sun_band(f, 7, 7880, 0)) value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row) = 7;
}

// Needs an actor 12 in the room, since its position and direction are read without a check; both
// callers test present first. The type energy_burst is the one ending_part7_events hands to
// mirror_effects_on_ash.
void make_bubble(GameFrame& f, int side) {
  FrameObject* dreamer = nullptr;
  each_actor(f, kDreamer, [&](FrameObject& d) {
    if (dreamer == nullptr) dreamer = &d;
  });
  Sprite* bubble = make_effect(f, dreamer->exact_x, dreamer->exact_y - 50, level_layer::front);
  bubble->set_animation("Default2");
  value(*bubble, alt::Effects::type) = effect_kind::energy_burst;
  value(*bubble, alt::Effects::variable3) = side;
  bubble->force_frame(81);
  bubble->stop_animation();
  // The direction is the sign of the width: with the -1 that part7_setup gives actor 12, a width
  // of 64 becomes -64.
  bubble->set_width(static_cast<float>(bubble->get_width() * value(*dreamer, alt::Demo::direction)));
}

// The pose at 3 s needs its window and the actor; the change of stage at 5.5 s needs only the
// clock. A long frame that jumps over the window therefore costs the pose but not the rest of the
// scene.
void part7_first_stage(GameFrame& f) {
  if (in_window(f, 3, 4) && present(f, kDancer)) {
    skip_second(f);
    each_actor(f, kDancer, [](FrameObject& d) {
      ending_pose(d, 3, 4);
      value(d, alt::Demo::animend) = 5;
    });
  }
  if (get(f, Key::end_time1) < 5.5) return;
  if (!present(f, kDancer)) missing(7, kDancer);
  ending::go_to_stage(f, SceneStage::second);
  each_actor(f, kDancer, [](FrameObject& d) { ending_pose(d, 6, 0); });
}

// Skipping the second is what limits each window to one bubble: otherwise each update inside it
// would create another. The presence test also guards make_bubble, which cannot work without actor
// 12.
void part7_second_stage(GameFrame& f) {
  if (in_window(f, 2.5, 3.5) && present(f, kDreamer)) {
    skip_second(f);
    make_bubble(f, -1);
  }
  if (in_window(f, 6, 7)) {
    each_actor(f, kSinger, [](FrameObject& d) {
      ending::start_actor_animation(d, "Ending");
      value(d, alt::Demo::animstart) = 0;
    });
  }
  if (in_window(f, 8, 9) && present(f, kDreamer)) {
    skip_second(f);
    make_bubble(f, 1);
  }
}

}  // namespace

// Unlike the other scenes here this one never calls end_scene; part4_marry closes it by inserting
// credit_end. The walk-up is tested first, so a change to the second stage is seen by the next
// test in the same update.
void ending_part4_events(GameFrame& f) {
  if (first_update(f)) part4_setup(f);
  if (ending::playing(f)) part4_walk_up(f);
  if (ending::at_stage(f, SceneStage::second)) part4_marry(f);
  ending::tick(f, kClosingScene);
}

void ending_part5_events(GameFrame& f) {
  if (first_update(f)) part5_setup(f);
  if (ending::playing(f)) {
    part5_poses(f);
    if (get(f, Key::end_time1) >= 23) ending::end_scene(f);
  }
  ending::tick(f, 5);
}

void ending_part6_events(GameFrame& f) {
  if (first_update(f)) part6_setup(f);
  if (ending::playing(f)) part6_bolt(f);
  if (ending::at_stage(f, SceneStage::second)) part6_celebrate(f);
  ending::tick(f, 6);
}

// The mirror call stands before the stages, so a bubble made in this update is first met by it in
// the next one.
void ending_part7_events(GameFrame& f) {
  if (first_update(f)) part7_setup(f);
  mirror_effects_on_ash(f, effect_kind::energy_burst);
  if (ending::playing(f)) part7_first_stage(f);
  if (ending::at_stage(f, SceneStage::second)) {
    part7_second_stage(f);
    if (get(f, Key::end_time1) >= 13) ending::end_scene(f);
  }
  ending::tick(f, 7);
}

// No actor takes part, so the clock alone ends the scene. The story flag is written just once, on
// the first update.
void ending_part11_events(GameFrame& f) {
  if (first_update(f)) {
    ending::frame_scene(f, 5760, 1208, 0);
    f.story_flags()->set_int_cached(HT_SLOT(), story_flag::subtractive, 20);
  }
  if (ending::playing(f) && get(f, Key::end_time1) >= 12) ending::end_scene(f);
  ending::tick(f, 11);
}
