// The timed shooter (kind 31): a fixed turret that fires along one of three aims at set moments
// of a repeating period, while it is on screen, with a flash of four sparks. It stands in a solid
// block made once where it was placed, and bursts once when it first comes into view. Its body, a
// ForestEnemyBodyB, shows frame 1 at rest and frames 2 to 5 firing.
//
// The NPC's `data`: token 2 the period in ticks, token 3 the shot times in the period in rising
// order joined by "+", token 4 the shots' speed (0 or missing: 300). A period of 0 starts a new
// period on every pass, so once its first time has passed such a shooter fires on every pass.

#include <string>
#include <string_view>

#include "game/areas/area04/area04.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/world/enemies.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::ForestEnemyBodyB;

// The placement option that picks the aim: level, up at 45 degrees, straight up.
enum class Aim : int { level = 0, diagonal = 1, up = 2 };
constexpr double kAimAngles[] = {0, 315, 270};

const std::string kWeaknesses = "0,0,0,1,1,1,0,1,1,1";
const std::string kWeakMulti = "0,0,0,-0.75";
constexpr double kSize = 72, kHealth = 60, kQuads = 4, kDefaultShotSpeed = 300;
constexpr double kBlock = 54;
constexpr int kRestFrame = 1, kFireFrame = 2, kLastFireFrame = 5;
constexpr double kBurstFrom = 40, kBurstDone = 100;
constexpr double kSparkStart = 45, kSparkStep = 90;
constexpr int kSparks = 4;

// Token k (from 1) of the shot times as a number, 0 when there is none; and how many there are.
// Read on every pass, so without building strings.
int shot_time(std::string_view times, int k) {
  for (int i = 1; i < k; ++i) {
    const size_t plus = times.find('+');
    if (plus == std::string_view::npos) return 0;
    times.remove_prefix(plus + 1);
  }
  if (k < 1) return 0;
  return string_to_int(times.substr(0, times.find('+')));
}
int shot_count(std::string_view times) {
  int count = 1;
  for (char c : times) count += c == '+' ? 1 : 0;
  return count;
}

void shooter_create(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::ForestEnemyBodyB, value(n, N::x), value(n, N::y), level_layer::sprites);
  const std::string& data = text(n, N::data);
  value(body, B::period) = string_to_int(get_token_default(data, 2));
  value(body, B::next_shot_index) = 1;
  body.force_frame(kRestFrame);
  text(body, B::shot_times) = get_token_default(data, 3);
  value(body, B::projectile_speed) = string_to_int(get_token_default(data, 4));
  body.move_to_back();
  body.set_width(static_cast<float>(2.0 * body.image_width() * value(n, N::direction)));
  // The block stands where the box is before the box takes its own size.
  Sprite* block = static_cast<Sprite*>(create_object_of_type(type_id::ObstacleBox, trunc_i32(box_centre_x(n) - kBlock / 2),
                                                             trunc_i32(box_centre_y(n) - kBlock / 2)));
  f.create_object(block, level_layer::collisions);
  value(*block, alt::ObstacleBox::link_id) = value(n, N::id);
  block->set_width(static_cast<float>(kBlock));
  block->set_height(static_cast<float>(kBlock));
  Sprite& box = sprite_of(n);
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::quads) = kQuads;
  value(n, N::vulnerable) = 1;
  value(n, N::seeme) = 0;
  value(n, N::deathstyle) = 1;
  value(n, N::usurper) = 1;
  box.set_width(static_cast<float>(value(n, N::width)));
  box.set_height(static_cast<float>(value(n, N::height)));
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
  if (value(body, B::projectile_speed) == 0) value(body, B::projectile_speed) = kDefaultShotSpeed;
  const double aim = value(n, N::variable);
  for (Aim a : {Aim::level, Aim::diagonal, Aim::up}) {
    if (aim == as_number(a)) value(body, B::aim_angle) = kAimAngles[static_cast<int>(a)];
  }
}

// At most one shot is due per pass; after the last time of the list, none until the next period.
void schedule(FrameObject& b) {
  const double period = value(b, B::period);
  if (value(b, B::period_timer) >= period) {
    value(b, B::period_timer) -= period;
    value(b, B::next_shot_index) = 1;
  }
  const std::string& times = text(b, B::shot_times);
  const double next = value(b, B::next_shot_index);
  const int t = shot_time(times, trunc_i32(next));
  if (value(b, B::period_timer) >= t && next <= shot_count(times)) {
    value(b, B::next_shot_index) += 1;
    value(b, B::shot_due) = 1;
  }
}

void fire(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  if (value(n, N::onscreen) == 1) {
    play_sound_call(f, sound_id::small_burst, (1100.0 + random_int(201)) / 1000.0, n.exact_x, -6, {type_id::NPC});
    double spark = kSparkStart;
    const double px = s.action_point_x(0), py = s.action_point_y(0);
    const double aim = s.get_angle() + value(b, B::aim_angle);
    const double heading = value(n, N::direction) == -1 ? kHalfTurn - aim : aim;
    if (value(n, N::direction) == 1 || value(n, N::direction) == -1) {
      const std::string dir = number_to_string(heading);
      const std::string speed = number_to_string(value(b, B::projectile_speed));
      spawn_effect_call(f, "Sprites", px, py,
                        property_text({"#Type,53,#MoveDir,", dir, ",#MoveSpeed,", speed, ",Animation,Default2,AnimFrame,58,Back"}),
                        {type_id::NPC});
    }
    for (int i = 0; i < kSparks; ++i) {
      const std::string dir = number_to_string(spark);
      spawn_effect_call(f, "Sprites", px, py,
                        property_text({"Animation,Explosion 1,#SlowDown,1200,#MoveSpeed,250,#MoveDir,", dir}),
                        {type_id::NPC});
      spark += kSparkStep;
    }
    spawn_effect_call(f, "Sprites", px, py, "Animation,Explosion 3", {type_id::NPC});
  }
  value(b, B::shot_due) = 0;
  s.force_frame(kFireFrame);
  s.resume_animation();
}

void shooter_body(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  if (s.get_frame() == kRestFrame) s.force_frame(kRestFrame);
  value(b, B::period_timer) += frame_units();
  schedule(b);
  if (value(b, B::shot_due) == 1) fire(f, n, b);
  if (s.get_frame() == kLastFireFrame) s.force_frame(kRestFrame);
  if (value(n, N::onscreen) != 1) return;
  double& burst = value(b, B::burst_timer);
  if (burst == 0) burst = 1;
  if (burst > 0 && burst < kBurstDone) burst += frame_units();
  if (burst >= kBurstFrom && burst < kBurstDone) {
    burst = kBurstDone;
    spawn_burst_effect_call(f, box_centre_x(n), box_centre_y(n), {type_id::NPC});
  }
}

void follow(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  const double rx = round_half_up(value(n, N::x)), ry = round_half_up(value(n, N::y));
  s.set_position(rx, ry);
  s.set_width(static_cast<float>(2.0 * s.image_width() * value(n, N::direction)));
  s.set_angle(static_cast<float>(sprite_of(n).get_angle()));
  tint_body(b, kOpaque, kOpaque, kOpaque);
  if (npc_hurt(n)) shake_body_red(b, rx, ry);
  if (value(n, N::vulnerable) <= kNpcDying) {
    shake_body_white(b, rx, ry);
    b.set_layer(level_layer::front);
    const double id = value(b, B::npc_id);
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& o) {
      if (value(o, alt::ObstacleBox::link_id) == id) o.destroy();
    });
    if (value(n, N::vulnerable) <= kNpcDead) {
      b.destroy();
      spawn_random_call(f, "Front", box_centre_x(n), box_centre_y(n),
                        "#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,100,#Value9,-90,#Value11,0.35",
                        {type_id::NPC});
    }
  }
  s.set_direction(static_cast<float>(value(b, B::aim_angle)));
}

}  // namespace

void forest_kind31_events(GameFrame& f) {
  start_new_npcs(f, shooter_create);
  for_each_instance(f, type_id::ForestEnemyBodyB, [&](FrameObject& b) {
    run_with_living_owner(f, b, [&](FrameObject& body, FrameObject& owner) { shooter_body(f, body, owner); });
  });
  each_body_with_owner(f, type_id::ForestEnemyBodyB, [&](FrameObject& body, FrameObject& owner) { follow(f, body, owner); });
}
