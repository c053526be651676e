#include "game/common/parry.h"

#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/steam.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr double kFirstSparkAngle = 30;
constexpr double kSparkStep = 60;
constexpr int kSparkCount = 6;
constexpr double kParrySparkRadius = 72;
constexpr double kParryVolume = -5;
constexpr double kQuadsDropped = 2;
// The world stops for at least this many frame units.
constexpr double kParryHitStop = 8;
// How long deflecting stays off after a parry (a key created only when absent).
constexpr double kNoDeflectTime = 20;

// Each call out overwrites the shared parameter block; the parry needs P1 and P2 afterwards.
template <class Fn>
void keeping_params(GameFrame& f, Fn call) {
  KeptParams keep(f, 2);
  call();
}

}  // namespace

void parry(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  global_number(f, global_value::scratch_counter) = param(f, 1);
  global_number(f, global_value::scratch_angle) = kFirstSparkAngle;
  parry_body(f);
}

void parry_body(GameFrame& f) {
  // The achievements object is made by the title frame; a Level started without it (tests,
  // debug starts) parries without granting anything.
  if (!f.instances(type_id::Achievements).empty()) set_steam_achievement(kParryAchievement);
  keeping_params(f, [&] { show_speech_bubble_call(f, kParryAchievement); });
  keeping_params(f, [&] {
    play_channel_sound_call(f, sound_id::parry, 1, global_number(f, global_value::scratch_counter), kParryVolume,
                            sound_channel::parry);
  });
  keeping_params(f, [&] {
    // From the middle of the protagonist: the movement box's point, half the sprite higher.
    FrameObject* box = first_of(f, type_id::Mother);
    InstanceList& sprites = f.instances(type_id::Tavik);
    auto* body = sprites.empty() ? nullptr : static_cast<Sprite*>(sprites.instance(0));
    const double half_height = body != nullptr ? body->get_height() / 2 : 0.0;
    drop_quads_call(f, box != nullptr ? box->exact_x : 0.0, (box != nullptr ? box->exact_y : 0.0) - half_height,
                    kQuadsDropped);
  });
  if (Hashtable* scene = f.scene_variables())
    scene->set_double_if_absent_cached(HT_SLOT(), "nodeflect", kNoDeflectTime);
  double& hit_stop = global_number(f, global_value::hit_stop_timer);
  if (hit_stop < kParryHitStop) hit_stop = kParryHitStop;

  using namespace alt::Effects;
  Sprite& flash = new_sprite(f, type_id::Effects, trunc_i32(param(f, 1)), trunc_i32(param(f, 2)), level_layer::back);
  flash.force_frame(7);
  flash.stop_animation();
  flash.set_width(static_cast<float>(flash.get_width() * 0.5));
  flash.set_height(static_cast<float>(flash.get_height() * 0.5));
  value(flash, resize) = 900;
  value(flash, opacity) = 300;
  value(flash, subopacity) = 1100;
  flash.color = Color{7, 241, 63, flash.color.a};
  for (int i = 0; i < kSparkCount; ++i) parry_spark(f);
}

void parry_spark(GameFrame& f) {
  using namespace alt::Effects;
  double& direction = global_number(f, global_value::scratch_angle);
  const double a = direction;
  Sprite& spark = new_sprite(f, type_id::Effects, trunc_i32(param(f, 1) + kParrySparkRadius * cos_deg(a)),
                             trunc_i32(param(f, 2) + kParrySparkRadius * sin_deg(a)), level_layer::back);
  spark.set_animation("Default2");
  spark.force_frame(57);
  value(spark, resize) = -200;
  value(spark, angle) = 300;
  value(spark, movedir) = a;
  value(spark, movespeed) = 800;
  value(spark, slowdown) = 3000;
  direction += kSparkStep;
}
