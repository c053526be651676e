// Room "18+" of the tower: the elevator on which the third fight against the watchman is fought,
// two guards who march when a scene tells them to, and the later scene of Yeska and Tulvo. The
// room's scenes drive it through scene keys ("silfver", "silverstart", "boogey", "badink",
// "leaved"); at the duel's start it makes the watchman's box where the watchman's sprite stands.

#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/area05/watchman_duel.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/boss_motion.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;
namespace N = alt::NPC;

constexpr double kRideBefore = 576, kElevatorRoomEnd = 1280;
constexpr int32_t kLeftGuard = 22, kRightGuard = 23, kWatchmanActor = 24;
constexpr double kMarchDone = 2, kMarchTimeout = 100, kWalkTo = 448;
constexpr double kBarrierId = 611, kBarrierHeight = 26, kBarrierDrop = 38, kBarrierAbove = 10;

// An elevator the scene holds keeps its kind negated until the scene lets it go.
bool working_lift(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::elevator && g.exact_x < kElevatorRoomEnd; }

void elevator_ride_start(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::move1) != special_state::elevator_ride) {
    scenes::checkpoint(f);
    story_table(f).remove("trigger_silver3");
    start_cutscene_call_flag(f, 1, 0);
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (working_lift(g)) value(g, alt::Gadget::kind) = -gadget_kind::elevator;
    });
  }
  FrameObject* lift = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (lift == nullptr && working_lift(g)) lift = &g;
  });
  if (lift == nullptr) return;
  const double middle = (lift->get_box_edge(BoxEdge::left) + lift->get_box_edge(BoxEdge::right)) * 0.5;
  value(m, alt::Mother::x) = middle;
  m.set_position(round_half_up(middle), m.exact_y);
}

void start_third_fight(GameFrame& f) {
  scene_table(f).remove("silverstart");
  story_table(f).set_double("watchman_battle", as_number(WatchmanFight::third));
  set_watchman_duel(f, true);
  start_cutscene_call_flag(f, 2, 1, {type_id::Demo});
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, D::id) == kWatchmanActor) d.destroy();
  });
  FrameObject& silver = *first_of(f, type_id::N_Silver);
  Sprite& box = new_sprite(f, type_id::NPC, silver.exact_x, silver.exact_y, level_layer::collisions);
  value(box, N::type) = tower::watchman_box;
  value(box, N::enabled) = 0;
  value(box, N::gravity) = 800;
  value(box, N::width) = 80;
  value(box, N::height) = 96;
  value(box, N::seeme) = 0;
  value(box, N::drop) = 0;
  value(box, N::deathstyle) = 2;
  value(box, N::health) = 900;
  value(box, N::maxhealth) = 900;
  value(box, N::vulnerable) = 1;
  value(box, N::x) = box.exact_x;
  value(box, N::y) = box.exact_y;
  text(box, N::weaknesses) = "1,1,1,1,1,1,-1,1,1,1";
  const double top = protagonist(f).exact_y - kBarrierAbove;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& o) {
    if (value(o, alt::ObstacleBox::wall_id) != kBarrierId || o.exact_y >= top) return;
    sprite_of(o).set_height(static_cast<float>(kBarrierHeight));
    o.set_position(o.exact_x, o.exact_y + kBarrierDrop);
  });
}

void guards_face_inward(FrameObject& d) {
  if (value(d, D::id) == kLeftGuard) value(d, D::direction) = 1;
  if (value(d, D::id) == kRightGuard) value(d, D::direction) = -1;
}

void guard_march(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (fight_keys::get(f, watchman::Key::boogey) < kMarchDone) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (value(d, D::stopped) != 1) return;
      fight_keys::add(f, watchman::Key::boogey, 1);
      text(d, D::animation) = "Default";
      value(d, D::nextanim) = 0;
      guards_face_inward(d);
    });
    if (s.get_number("makesuretomove") >= kMarchTimeout) {
      fight_keys::set(f, watchman::Key::boogey, kMarchDone);
      for_each_instance(f, type_id::Demo, [](FrameObject& d) {
        text(d, D::animation) = "Default";
        value(d, D::nextanim) = 0;
        value(d, D::movex) = 0;
        value(d, D::speedx) = 0;
        guards_face_inward(d);
      });
    }
  }
  // Both guards stopping in one pass takes the count past 2: the march is over all the same.
  if (fight_keys::get(f, watchman::Key::boogey) >= kMarchDone) {
    fight_keys::remove(f, watchman::Key::boogey);
    s.remove("makesuretomove");
    FrameObject& m = protagonist(f);
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = kWalkTo;
    start_cutscene_call_flag(f, 3, 0);
    restart_music_slot_call(f, 1);
  }
}

}  // namespace

void elevator_guard_room_events(GameFrame& f) {
  const bool armed = story_table(f).has("trigger_silver3");
  if (global_number(f, global_value::level_started) == 0 && armed) {
    load_cutscene_scripts_call3(f, "silver_elevator", "silver_elevator_guards", "silver_elevator2");
  }
  const double x = protagonist(f).exact_x;
  if (story_table(f).has("trigger_silver3") && x < kRideBefore) elevator_ride_start(f);
  if (story_table(f).has("trigger_silver3") && x >= kRideBefore) {
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, D::destroy) = 1; });
  }
  const GameTable s = scene_table(f);
  if (s.has("silfver")) {
    s.remove("silfver");
    numbers_call(f, set_boss_dash_path, {}, {446, -126, 448, 152, 0}, 5);
  }
  if (s.has("silverstart")) {
    bool actor = false;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) { actor = actor || value(d, D::id) == kWatchmanActor; });
    if (actor) start_third_fight(f);
  }
  if (fight_keys::has(f, watchman::Key::boogey)) {
    // The march's clock is made when missing: the third fight's end clears the scene keys and
    // makes only the count, and an add to an absent key does nothing, so the time-out would never
    // come and guards that never stop would hold the room for good.
    s.set_double_if_absent("makesuretomove", 0);
    s.add_double("makesuretomove", frame_units());
    guard_march(f);
  }
  if (s.has("badink")) {
    s.remove("badink");
    FrameObject& m = protagonist(f);
    drop_quads_call(f, m.exact_x, m.exact_y - 0.5 * sprite_of(m).get_height(), tower::arena_pickups);
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) == -gadget_kind::elevator) value(g, alt::Gadget::kind) = gadget_kind::elevator;
    });
  }
  const double black = story_table(f).get_number("blacktower2");
  if (black > 0 && black < 4) {
    load_cutscene_scripts_call(f, "tower_yeskatulvo");
    start_cutscene_call_flag(f, 1, 0);
    story_table(f).set_double("blacktower2", 4);
    store_params_in_array_call(f, 8, 1, 1, 1, 39, 384, 320, "tower", "5+", 50, 54);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, D::id) >= kLeftGuard && value(d, D::id) <= kWatchmanActor) value(d, D::destroy) = 1;
    });
  }
  tower_leave_request(f);
}
