// The scene actor driver. Story characters (the Actors group) are moved and animated in scenes
// through Demo objects, invisible boxes that scripts and rooms create and edit: each Demo drives
// the one actor whose identity its "uid" holds. It walks it to targets, patrols it between two
// bounds, lets it fall and land, keeps it on the ground, turns it to the player, shakes it, plays
// and loops its animations, reports a frame to the scripts through a scene key, carries the
// trigger zones attached to it and at last removes it.

#include "game/cutscenes/cutscene_keys.h"
#include "game/world/world.h"

#include <cmath>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/common/room_exits.h"
#include "game/objects/object_types.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace D = alt::Demo;

// A "uid" that asks to be linked to the nearest visible actor.
constexpr double kLinkNearest = -1.0;
// The Demo's box is this share of its actor's width.
constexpr double kBoxWidthShare = 0.4;
// Actors are drawn at twice their image size times the Demo's "width"/"height" (0.5 is the image's
// own size).
constexpr double kActorScale = 2.0;
// Grounding looks this many pixels down for the ground, then up out of it.
constexpr int kGroundReach = 8;
// A landing Demo is this high while it tests, and climbs out of the ground this far at most.
constexpr float kLandingHeight = 16.0f;
constexpr int kLandingClimb = 65;
// "stopped": a horizontal move arrived (or a landing), a vertical move arrived.
constexpr double kStoppedHorizontal = 1.0;
constexpr double kStoppedVertical = 2.0;
// "patrolrange" patrol phases: walking, attending the player, pausing at an end (1 up to 200,
// turning at 50).
constexpr double kWalking = 0.0;
constexpr double kAttending = -1.0;
constexpr double kPauseStart = 1.0;
constexpr double kPauseTurn = 50.0;
constexpr double kPauseLimit = 200.0;
// The field of a trigger zone's record that names the patrolling Demo the zone follows.
constexpr int kZoneActorField = 6;



template <class Fn>
void for_each_demo(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::Demo, fn);
}

FrameObject* actor_with_identity(GameFrame& f, double identity) {
  FrameObject* found = nullptr;
  for_each_instance(f, group_id::Actors, [&](FrameObject& a) {
    if (found == nullptr && a.get_identity_value() == identity) found = &a;
  });
  return found;
}

void link_to_nearest_actor(GameFrame& f, FrameObject& demo) {
  FrameObject* nearest = nullptr;
  double best = 0.0;
  for_each_instance(f, group_id::Actors, [&](FrameObject& a) {
    if (a.color.a != kOpaque) return;
    const double dx = a.exact_x - demo.exact_x;
    const double dy = a.exact_y - demo.exact_y;
    const double d = dx * dx + dy * dy;
    if (nearest == nullptr || d < best) {
      nearest = &a;
      best = d;
    }
  });
  if (nearest != nullptr) value(demo, D::uid) = nearest->get_identity_value();
}

bool overlaps_ground(GameFrame& f, const FrameObject& demo, bool with_platforms) {
  if (!overlaps_no_solid(f, demo)) return true;
  if (!with_platforms) return false;
  bool hit = false;
  for_each_instance(f, type_id::Platform, [&](FrameObject& p) { hit = hit || demo.overlaps(p); });
  return hit;
}

// The Demo's box as wide as a share of its actor and reaching up to the actor's top.
void fit_box_to_actor(FrameObject& demo, FrameObject& actor) {
  sprite_of(demo).set_width(static_cast<float>(kBoxWidthShare * actor.FrameObject::get_width()));
  sprite_of(demo).set_height(static_cast<float>(demo.exact_y - actor.get_box_edge(BoxEdge::top)));
}

void animate(FrameObject& demo, Sprite& actor) {
  double& nextanim = value(demo, D::nextanim);
  const std::string& animation = text(demo, D::animation);
  std::string& animwas = text(demo, D::animwas);
  // A loop between two frames.
  if (nextanim == 1.0 && actor.get_frame() > value(demo, D::animend)) {
    actor.force_frame(trunc_i32(value(demo, D::animstart)));
    actor.resume_animation();
  }
  if (double& frame = value(demo, D::forceframe2); frame != 0.0 && animation == animwas) {
    actor.force_frame(trunc_i32(frame));
    frame = 0.0;
  }
  if (nextanim == 0.0 && animation != animwas) {
    actor.set_animation(animation);
    actor.restart_animation();
    if (double& frame = value(demo, D::forceframe); frame > 0.0) {
      actor.force_frame(trunc_i32(frame));
      actor.resume_animation();
      frame = 0.0;
    }
    if (value(demo, D::animstart) > 0.0) {
      nextanim = 1.0;
      animwas = animation;
    }
    if (value(demo, D::frametriggerdone) == 0.0) value(demo, D::frametrigger) = 0.0;
  }
  if (nextanim == 0.0) animwas = animation;
  if (double& speed = value(demo, D::animspeed); speed != 0.0) {
    actor.set_animation_speed(static_cast<float>(speed));
    speed = 0.0;
  }
}

// The frame trigger: the scene key "demo_<id>_<frametriggerid>" is made the first time the actor
// shows the frame, and offered again each time the frame comes back.
void report_frame(GameFrame& f, FrameObject& demo, const Sprite& actor) {
  double& done = value(demo, D::frametriggerdone);
  if (done < 0.0) done = 0.0;
  if (actor.get_frame() != value(demo, D::frametrigger)) {
    done = 0.0;
    return;
  }
  if (done != 0.0) return;
  if (Hashtable* scene = f.scene_variables()) {
    std::string key = "demo_";
    key += number_to_string(value(demo, D::id));
    key += '_';
    key += number_to_string(value(demo, D::frametriggerid));
    scene->set_int_if_absent(key, 0);
  }
  done = 1.0;
}

// One axis of a walk to a target: a step of speed x dt towards it, or the target itself once the
// step reaches it (a step that lands exactly on the target is the arrival, so the move ends and
// says so). A zero speed never arrives.
void move_axis(FrameObject& demo, alt::ValueSlot target_slot, alt::ValueSlot speed_slot, bool horizontal,
               double stopped) {
  double& target = value(demo, target_slot);
  const double at = horizontal ? demo.exact_x : demo.exact_y;
  if (target == at) return;
  const double step = sign(target - at) * value(demo, speed_slot) * dt();
  const double remaining = std::fabs(target - at);
  if (step == 0.0 || remaining > std::fabs(step)) {
    horizontal ? demo.set_x(at + step) : demo.set_y(at + step);
    return;
  }
  horizontal ? demo.set_x(target) : demo.set_y(target);
  target = 0.0;
  value(demo, speed_slot) = 0.0;
  value(demo, D::stopped) = stopped;
}

template <class Fn>
void for_each_zone(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::TriggerZone, fn);
}

// Zones whose actor id is the Demo's.
template <class Fn>
void for_each_attached_zone(GameFrame& f, FrameObject& demo, Fn fn) {
  const double id = value(demo, D::id);
  for_each_zone(f, [&](FrameObject& z) {
    if (value(z, alt::TriggerZone::actor_id) == id) fn(z);
  });
}

void start_walking_animation(FrameObject& demo, const char* name) {
  std::string& animation = text(demo, D::animation);
  if (animation == name) return;
  animation = name;
  value(demo, D::nextanim) = 0.0;
}

void patrol(GameFrame& f, FrameObject& demo) {
  double& phase = value(demo, D::variable);
  double& direction = value(demo, D::direction);
  FrameObject& box = *first_of(f, type_id::Mother);
  if (phase == kWalking) {
    demo.set_x(demo.exact_x + dt() * value(demo, D::patrolspeed) * direction);
    value(demo, D::staygrounded) = 1.0;
    start_walking_animation(demo, "Walk");
    const std::string& bounds = text(demo, D::patrol);
    const int right = string_to_int(get_token_default(bounds, 1));
    const int left = string_to_int(get_token_default(bounds, 2));
    const bool past_right = direction > 0.0 && demo.exact_x > right;
    const bool past_left = direction < 0.0 && demo.exact_x < left;
    if (past_right || past_left) {
      demo.set_x(past_right ? right : left);
      phase = kPauseStart;
      text(demo, D::animation) = "Default";
      value(demo, D::nextanim) = 0.0;
    }
  }
  if (phase == kAttending) {
    if (text(demo, D::animation) != "Default") {
      direction = sign(box.exact_x - demo.exact_x);
      text(demo, D::animation) = "Default";
      value(demo, D::nextanim) = 0.0;
    }
    if (value(box, alt::Mother::move1) != special_state::read_sign) phase = kWalking;
  }
  if (phase >= kWalking && phase <= kPauseStart) {
    const double id = value(demo, D::id);
    for_each_zone(f, [&](FrameObject& z) {
      if (value(z, alt::TriggerZone::kind) != trigger_zone_kind::sign) return;
      const std::string field = get_token_default(text(z, alt::TriggerZone::record), kZoneActorField);
      if (!field.empty() && parse_double(field) == id) z.set_position(demo.exact_x, demo.exact_y);
    });
  }
  if (phase >= kPauseStart && phase < kPauseLimit) {
    phase += frame_units();
    if (phase >= kPauseTurn) {
      direction = -direction;
      phase = kWalking;
    }
  }
}

void keep_on_ground(GameFrame& f, FrameObject& demo) {
  for (int i = 0; i < kGroundReach; ++i) {
    if (!overlaps_ground(f, demo, false)) demo.set_y(demo.exact_y + 1);
  }
  for (int i = 0; i < kGroundReach; ++i) {
    if (overlaps_ground(f, demo, false)) demo.set_y(demo.exact_y - 1);
  }
}

void fall(GameFrame& f, FrameObject& demo, FrameObject& actor) {
  double& fallspeed = value(demo, D::fallspeed);
  fallspeed += value(demo, D::gravity) * dt();
  demo.set_y(demo.exact_y + fallspeed * dt());
  if (fallspeed <= 0.0) return;
  sprite_of(demo).set_height(kLandingHeight);
  if (overlaps_ground(f, demo, true)) {
    for (int i = 0; i < kLandingClimb; ++i) {
      demo.set_y(demo.exact_y - 1);
      if (!overlaps_ground(f, demo, true)) {
        value(demo, D::gravity) = 0.0;
        value(demo, D::stopped) = kStoppedHorizontal;
        break;
      }
    }
  }
  sprite_of(demo).set_height(static_cast<float>(demo.exact_y - actor.get_box_edge(BoxEdge::top)));
}

void place_actor(FrameObject& demo, Sprite& actor) {
  const double shake = value(demo, D::shake);
  const int spread = trunc_i32(2.0 * shake);
  const int dy = random_int(spread);
  const int dx = random_int(spread);
  actor.set_position(round_half_up(demo.exact_x) - shake + dx, round_half_up(demo.exact_y) - shake + dy);
  const double facing = value(demo, D::direction);
  actor.set_width(static_cast<float>(actor.image_width() * kActorScale * value(demo, D::width) * facing));
  actor.set_height(static_cast<float>(actor.image_height() * kActorScale * value(demo, D::height)));
}

void drive(GameFrame& f, FrameObject& demo, FrameObject& actor_object) {
  Sprite& actor = sprite_of(actor_object);
  fit_box_to_actor(demo, actor_object);
  animate(demo, actor);
  if (value(demo, D::frametrigger) != 0.0) report_frame(f, demo, actor);
  if (double& relative = value(demo, D::movex2); relative != 0.0) {
    value(demo, D::movex) = demo.exact_x + relative;
    relative = 0.0;
  }
  move_axis(demo, D::movex, D::speedx, true, kStoppedHorizontal);
  move_axis(demo, D::movey, D::speedy, false, kStoppedVertical);
  if (value(demo, D::patrolrange) != 0.0 && value(demo, D::movex) == 0.0) {
    value(demo, D::staygrounded) = 0.0;
    patrol(f, demo);
  }
  if (value(demo, D::staygrounded) == 1.0) keep_on_ground(f, demo);
  if (value(demo, D::stopped) == kStoppedHorizontal) value(demo, D::staygrounded) = 0.0;
  if (value(demo, D::gravity) != 0.0) fall(f, demo, actor_object);
  if (double& movetime = value(demo, D::movetime); value(demo, D::stopped) != 0.0 && movetime != 0.0) {
    // The scene waiting on this move goes on from the time the move names.
    set(f, CutsceneKey::cutscene, movetime);
    movetime = 0.0;
    value(demo, D::stopped) = 0.0;
  }
  place_actor(demo, actor);
  for_each_attached_zone(f, demo, [&](FrameObject& z) { z.set_position(demo.exact_x, demo.exact_y); });
  if (double& shaketime = value(demo, D::shaketime); shaketime > 0.0) {
    shaketime -= frame_units();
    if (shaketime <= 0.0) value(demo, D::shake) = 0.0;
  }
  if (value(demo, D::destroy) == 1.0) {
    actor.destroy();
    demo.destroy();
    for_each_attached_zone(f, demo, [](FrameObject& z) { z.destroy(); });
  }
}

}  // namespace

void run_scene_actor_group(GameFrame& f) {
  FrameObject& box = *first_of(f, type_id::Mother);
  const bool box_in_cutscene = value(box, alt::Mother::cutscene) == 1.0;
  for_each_demo(f, [](FrameObject& d) { value(d, D::stopped) = 0.0; });
  if (!box_in_cutscene) {
    for_each_demo(f, [&](FrameObject& d) {
      if (value(d, D::eyesfollow) == 1.0) value(d, D::direction) = sign(box.exact_x - d.exact_x);
    });
  }
  for_each_demo(f, [](FrameObject& d) {
    if (value(d, D::direction) == 0.0) value(d, D::direction) = 1.0;
  });
  for_each_demo(f, [&](FrameObject& d) {
    if (value(d, D::uid) == kLinkNearest) link_to_nearest_actor(f, d);
  });
  for_each_demo(f, [](FrameObject& d) {
    if (value(d, D::skip) != 1.0) return;
    value(d, D::skip) = 0.0;
    value(d, D::movex) = 0.0;
    value(d, D::speedx) = 0.0;
    value(d, D::staygrounded) = 0.0;
  });
  for_each_demo(f, [&](FrameObject& d) {
    if (FrameObject* actor = actor_with_identity(f, value(d, D::uid))) drive(f, d, *actor);
  });
}
