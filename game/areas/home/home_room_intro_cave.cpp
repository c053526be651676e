// The village room "29+", the intro cave: it plays the scene "introcave", holds the scene's
// overlay at a quarter opacity, throws electric sparks while the scene asks for them, shakes the
// props of animation "5" and leaves for the first area when the scene is over.

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/files.h"
#include "runtime/platform/log.h"

namespace {

constexpr const char* kIntroScene = "introcave";

// Effects kinds of this room only.
namespace room_effect {
constexpr int32_t scene_overlay = 20994;  // the scene's own overlay; its fade stops at a quarter opacity
}  // namespace room_effect

// The scene key "electrico" is the spark phase; from this value on the room ends it.
constexpr double kSparksEnd = 200;
constexpr double kOverlayHeld = 25;
constexpr double kSparkPeriod = 0.1;
constexpr int kSparkTop = 310, kSparkBand = 200, kSparkSpan = 1280;
constexpr int kShakeTop = 334, kShakeRange = 5;
constexpr int kShakingFirst = 58, kShakingLast = 59;

void start_scene(GameFrame& f) {
  if (!home::room_starts(f)) return;
  if (!file_exists(app_path() + "data\\scene\\" + kIntroScene)) {
    log_write_string("Intro cave: the scene file \"introcave\" is missing; the room plays no scene\n");
    return;
  }
  load_cutscene_scripts_call(f, kIntroScene);
  start_cutscene_call_flag(f, 1, 0);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
}

void hold_overlay(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& o) {
        return value(o, alt::Effects::type) == room_effect::scene_overlay && value(o, alt::Effects::subopacity) != 0 &&
               value(o, alt::Effects::opacity) >= kOverlayHeld;
      },
      [](FrameObject& o) { value(o, alt::Effects::subopacity) = 0; });
}

void spark(GameFrame& f) {
  const int ry = random_int(kSparkBand);
  const int rx = random_int(kSparkSpan);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite* s = make_effect(f, trunc_i32(anchor.exact_x + rx), kSparkTop + ry, level_layer::back);
  value(*s, alt::Effects::type) = effect_kind::mote_chain;
  value(*s, alt::Effects::variable) = 3;
  s->set_animation("Default2");
  value(*s, alt::Effects::variable2) = 1;
  s->force_frame(trunc_i32(value(*s, alt::Effects::variable2)) + random_int(3));
  s->set_angle(static_cast<float>(random_int(kFullTurn)));
  value(*s, alt::Effects::variable3) = random_int(2);
}

void sparks(GameFrame& f) {
  // The period runs on every update; a spark comes only in the periods the scene asks for them.
  if (!f.state<HomeRoomsState>().intro_sparks.due(f.total_time, kSparkPeriod)) return;
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "electrico")) return;
  spark(f);
  if (scene->get_number_cached(HT_SLOT(), "electrico") >= kSparksEnd) scene->remove("electrico");
}

void shake_props(GameFrame& f) {
  if (!scene_has(f, HT_SLOT(), "shakeo")) return;
  const std::string shaking = "5";
  for_each_where(
      f, type_id::RoomProp, SelectionStart::select_all,
      [&](FrameObject& o) {
        Sprite* p = as_sprite(&o);
        return p != nullptr && p->get_frame() >= kShakingFirst && p->get_frame() <= kShakingLast && p->animation_is(shaking);
      },
      [](FrameObject& o) { o.set_y(kShakeTop + random_int(kShakeRange)); });
}

}  // namespace

void home_room_29_events(GameFrame& f) {
  start_scene(f);
  hold_overlay(f);
  sparks(f);
  shake_props(f);
  if (scene_has(f, HT_SLOT(), "goroom")) {
    f.scene_variables()->remove("goroom");
    home::request_room_change(f, "99,blocky,2+,1,1");
  }
}
