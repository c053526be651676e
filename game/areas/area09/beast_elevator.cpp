// The lift's ride in the climbing fight. The platform and the view stand still: the scenery moves
// down at the lift's speed ("elevatin", px/s, from -70 up 60 a second to 150), the shaft's tiled
// walls scroll their texture and whatever has passed below the view is removed. A protagonist who
// falls below the view is hurt once and stood back on the platform 20 ticks later.

#include "game/areas/area09/beast_internal.h"

#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "runtime/scene/backdrop.h"

using namespace beast;

namespace {

namespace R = alt::Randoms;

// The lift's states by its speed; the ride stops when the group no longer runs.
enum class LiftState { waiting, accelerating, cruising };
constexpr double kTopSpeed = 150, kRamp = 60;
// The shaft's texture repeats every 256 pixels.
constexpr double kTextureRepeat = 256;
// Where a fallen protagonist stands again, and after how many ticks.
constexpr double kRecoverX = 1728, kRecoverBelowTop = 360, kRecoverTicks = 20;
constexpr double kFallDamage = 10;

LiftState ride_state(double speed) {
  if (speed < 0) return LiftState::waiting;
  return speed < kTopSpeed ? LiftState::accelerating : LiftState::cruising;
}

double lift_speed(GameFrame& f) { return keys(f).get_number_cached(HT_SLOT(), "elevatin"); }

constexpr int kShaftWalls[] = {type_id::ElevatorBackdropA, type_id::ElevatorBackdropB, type_id::ElevatorBackdropC};

void recover_fallen_player(GameFrame& f) {
  Hashtable& k = keys(f);
  if (k.get_number_cached(HT_SLOT(), "ouchiez") < kRecoverTicks) return;
  k.remove("ouchiez");
  FrameObject& mother = *first_of(f, type_id::Mother);
  mother.set_position(kRecoverX, first_of(f, type_id::ViewAnchor)->exact_y + kRecoverBelowTop);
  value(mother, alt::Mother::x) = mother.exact_x;
  value(mother, alt::Mother::y) = mother.exact_y;
  value(mother, alt::Mother::direction) = 1;
  value(mother, alt::Mother::speed2) = 1;
  zero_player_state(f);
}

void fall_check(GameFrame& f) {
  Hashtable& k = keys(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double bottom = first_of(f, type_id::ViewAnchor)->exact_y + global_number(f, global_value::view_height);
  if (mother.exact_y >= bottom + 24 && !k.has_cached(HT_SLOT(), "ouchiez")) {
    k.set_int_if_absent_cached(HT_SLOT(), "ouchiez", 0);
    value(mother, alt::Mother::invincible) = 0;
    Sprite& hit = *make_random(f, trunc_i32(mother.exact_x), trunc_i32(mother.exact_y - 0.5 * sprite_of(mother).get_height()),
                               level_layer::sprites);
    hit.set_width(8);
    hit.set_height(8);
    value(hit, R::value2) = kFallDamage;
    value(hit, R::value3) = hit_target::protagonist;
  }
  if (k.has_cached(HT_SLOT(), "ouchiez")) {
    k.add_double_cached(HT_SLOT(), "ouchiez", frame_units());
    recover_fallen_player(f);
  }
}

// Moves the objects of a type down at `rate` of the lift's speed, the test deciding which move.
template <class Pick>
void ride_down(GameFrame& f, int type, double rate, Pick pick) {
  for_each_instance(f, type, [&](FrameObject& o) {
    if (!o.is_destroyed() && pick(o)) o.set_y(o.exact_y + lift_speed(f) * dt() * rate);
  });
}
void cull_below(GameFrame& f, int type, double line) {
  for_each_instance(f, type, [&](FrameObject& o) {
    if (o.exact_y >= line) o.destroy();
  });
}

void scroll_elevator_scene(GameFrame& f) {
  for (int type : kShaftWalls) {
    for_each_instance(f, type, [](FrameObject& w) {
      double& scroll = value(w, alt::ElevatorBackdropA::texture_y);
      if (scroll <= -kTextureRepeat) scroll += kTextureRepeat;
      // The shaft's texture offset follows its scroll position on the same pass.
      auto& tiles = static_cast<TiledBackdrop&>(w);
      tiles.set_offset(tiles.offset_x, static_cast<float>(scroll));
    });
  }
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double vx = view.exact_x, vy = view.exact_y, vw = global_number(f, global_value::view_width);
  auto in_view_band = [&](const FrameObject& o) { return o.exact_x >= vx - 128 && o.exact_x < vx + vw + 128 && o.exact_y >= vy; };
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& o) {
    if (o.is_destroyed() || !in_view_band(o)) return;
    o.set_y(o.exact_y + lift_speed(f) * dt());
    if (o.exact_y >= vy + 880) o.destroy();
  });
  ride_down(f, type_id::SolidWall, 1, [](const FrameObject& o) { return o.exact_y > 360 && o.exact_y < 802; });
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (o.is_destroyed() || value(o, alt::Effects::type) != beast_effect::growth) return;
    o.set_y(o.exact_y + lift_speed(f) * dt());
    if (o.exact_y >= vy + 1100) o.destroy();
  });
  for_each_instance(f, type_id::MapBackdrop, [&](FrameObject& o) {
    if (o.is_destroyed() || o.exact_x != 1472) return;
    o.set_y(o.exact_y + lift_speed(f) * dt());
    if (o.exact_y >= vy + 800) o.destroy();
  });
  ride_down(f, type_id::StraitBackdropA, 0.1, [](const FrameObject&) { return true; });
  cull_below(f, type_id::StraitBackdropA, vy + 800);
}

}  // namespace

void run_beast_elevator(GameFrame& f) {
  fall_check(f);
  Hashtable& k = keys(f);
  if (ride_state(lift_speed(f)) != LiftState::cruising) k.add_double_cached(HT_SLOT(), "elevatin", dt() * kRamp);
  if (ride_state(lift_speed(f)) == LiftState::waiting) return;
  for (int type : kShaftWalls) {
    for_each_instance(f, type, [&](FrameObject& w) {
      value(w, alt::ElevatorBackdropA::texture_y) -= lift_speed(f) * dt();
    });
  }
  scroll_elevator_scene(f);
}
