// The mountain's first rooms and their two small story threads. "blacktower2" steps from 5 to 10
// as the protagonist arrives (room "1+": the arrival scene), passes the room whose moving lights
// reveal and hide its props (room "2+") and goes on (room "3+"). "redeyes1" drives a pair of red
// eyes in the dark: they appear and sink in room "4+", appear again and slide away left in room
// "7+". Room "1+" also seats the scene's actors when the scene asks with "dunmo".

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

// "blacktower2": arrived, arrival scene done, the three light steps of room "2+", done.
namespace arrival {
constexpr double arrived = 5, scene_done = 6, lights_seen = 7, props_lifted = 8, lights_back = 9, done = 10;
}  // namespace arrival

// Room "2+": the camera's x below which the thread ends at once, and the lit stretch of the room.
constexpr double kLightsFromX = 3072, kRoomStartX = 928, kLitRightX = 2944, kPropLift = 720;
constexpr int kPropFrame = 7;
// The seated scene: 96 pixels below the view's middle, on frame 4 of "Sit".
constexpr double kSeatDrop = 96, kSitFrame = 4;
// The red eyes: where they appear in rooms "4+" and "7+"; sinking from tick 50 to 300, sliding
// from 400 to 600; 5 pixels a second per tick past the start.
constexpr double kSinkFrom = 50, kSinkUntil = 300, kRoom7InsertUntil = 350, kSlideFrom = 400, kSlideUntil = 600;
constexpr double kEyeRate = 5;


bool is_light(const FrameObject& e) {
  return value(e, alt::Effects::type) == effect_kind::halo && value(e, alt::Effects::movedir) == -1;
}
bool frame7_prop(FrameObject& p) { return sprite_of(p).animation_is("a") && sprite_of(p).get_frame() == kPropFrame; }

void lift_props(GameFrame& f, double by, bool only_frame7) {
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (!only_frame7 || frame7_prop(p)) p.set_y(p.exact_y + by);
  });
}

double scroll_x(GameFrame& f) { return first_of(f, type_id::Scroll)->exact_x; }

void seat_dunmo_scene(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const float half_w = static_cast<float>(global_number(f, global_value::view_width)) * 0.5F;
  const float half_h = static_cast<float>(global_number(f, global_value::view_height)) * 0.5F;
  const double x = half_w + anchor.exact_x, y = half_h + anchor.exact_y + kSeatDrop;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    d.set_position(x, y);
    text(d, alt::Demo::animation) = "Sit";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = kSitFrame;
    value(d, alt::Demo::animend) = kSitFrame;
    value(d, alt::Demo::forceframe) = kSitFrame;
  });
  for_each_instance(f, type_id::N_Dunmo, [](FrameObject& o) { o.set_layer(level_layer::text); });
  spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y,
                    "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,0,#SubOpacity,60");
}

void run_room_2_light_steps(GameFrame& f) {
  const GameTable s = story_table(f);
  const bool light = count_where(f, type_id::Effects, SelectionStart::select_all, is_light) > 0;
  if (s.get_number_cached(HT_SLOT(), "blacktower2") == arrival::lights_seen && !light) {
    s.set_double_cached(HT_SLOT(), "blacktower2", arrival::props_lifted);
    lift_props(f, -kPropLift, false);
    lift_props(f, kPropLift, true);  // the frame-7 props stay down
  }
  if (light && s.get_number_cached(HT_SLOT(), "blacktower2") == arrival::props_lifted) {
    s.set_double_cached(HT_SLOT(), "blacktower2", arrival::lights_back);
  }
  if (s.get_number_cached(HT_SLOT(), "blacktower2") == arrival::lights_back && !light) {
    s.set_double_cached(HT_SLOT(), "blacktower2", arrival::done);
    const double x = scroll_x(f);
    if (x > kRoomStartX && x < kLitRightX) lift_props(f, kPropLift, false);
    lift_props(f, -kPropLift, true);
  }
}

// Insert only: eyes already there keep their places.
void insert_red_eyes(GameFrame& f, double x1, double x2, double y) {
  insert(f, Key::redeye1x, x1);
  insert(f, Key::redeye1y, y);
  insert(f, Key::redeye2x, x2);
  insert(f, Key::redeye2y, y);
}

}  // namespace

void run_mountain_room_1(GameFrame& f) {
  const GameTable s = story_table(f);
  // The arrival scene waits for a pass on which a scene can start (no hit stop, no pause).
  if (s.get_number_cached(HT_SLOT(), "blacktower2") == arrival::arrived && level_flag_on(f, level_flag::world)) {
    s.set_double_cached(HT_SLOT(), "blacktower2", arrival::scene_done);
    s.set_int_cached(HT_SLOT(), "tremors_wait", 43200);
    s.set_int_cached(HT_SLOT(), "tremors_last", 150);
    s.set_int_cached(HT_SLOT(), story_flag::objective, mountain_text::arrival_objective);
    s.set_int_cached(HT_SLOT(), story_flag::guideflies, 99);
    load_cutscene_scripts_call(f, "mountain1");
    start_cutscene_call(f, 1);
    zero_player_state(f);
    lock_player(f);
  }
  const double step = s.get_number_cached(HT_SLOT(), "blacktower2");
  if (step >= arrival::props_lifted && step < arrival::done) s.set_double_cached(HT_SLOT(), "blacktower2", arrival::done);
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "dunmo")) {
    scene.remove("dunmo");
    seat_dunmo_scene(f);
  }
}

void run_mountain_room_2(GameFrame& f) {
  const GameTable s = story_table(f);
  if (s.get_number_cached(HT_SLOT(), "blacktower2") == arrival::scene_done &&
      count_where(f, type_id::Effects, SelectionStart::select_all, is_light) > 0) {
    if (scroll_x(f) < kLightsFromX) s.set_double_cached(HT_SLOT(), "blacktower2", arrival::lights_seen);
    if (scroll_x(f) < kRoomStartX) s.set_double_cached(HT_SLOT(), "blacktower2", arrival::done);
  }
  if (s.get_number_cached(HT_SLOT(), "blacktower2") >= arrival::lights_seen) {
    run_room_2_light_steps(f);
  }
}

void run_mountain_room_3(GameFrame& f) {
  const GameTable s = story_table(f);
  if (s.get_number_cached(HT_SLOT(), "blacktower2") < arrival::done) s.set_double_cached(HT_SLOT(), "blacktower2", arrival::done);
}

void run_mountain_room_4(GameFrame& f) {
  const GameTable s = story_table(f);
  if (!s.has_cached(HT_SLOT(), "redeyes1")) {
    s.set_double_if_absent_cached(HT_SLOT(), "redeyes1", 0);
    insert_red_eyes(f, 1888, 1992, 1450);
  }
  if (s.has_cached(HT_SLOT(), "redeyes1") && s.get_number_cached(HT_SLOT(), "redeyes1") < kSinkUntil) {
    s.add_double_cached(HT_SLOT(), "redeyes1", frame_units());
    const double clock = s.get_number_cached(HT_SLOT(), "redeyes1");
    if (clock >= kSinkFrom) {
      const double by = (clock - kSinkFrom) * dt() * kEyeRate;
      add(f, Key::redeye1y, by);
      add(f, Key::redeye2y, by);
    }
  }
}

void run_mountain_room_7(GameFrame& f) {
  const GameTable s = story_table(f);
  if (!s.has_cached(HT_SLOT(), "redeyes1")) return;
  if (s.get_number_cached(HT_SLOT(), "redeyes1") < kRoom7InsertUntil) insert_red_eyes(f, 2710, 2814, 276);
  if (s.get_number_cached(HT_SLOT(), "redeyes1") < kSlideUntil) {
    s.add_double_cached(HT_SLOT(), "redeyes1", frame_units());
    const double clock = s.get_number_cached(HT_SLOT(), "redeyes1");
    if (clock >= kSlideFrom) {
      const double by = -(clock - kSlideFrom) * dt() * kEyeRate;
      add(f, Key::redeye1x, by);
      add(f, Key::redeye2x, by);
    }
  }
}
