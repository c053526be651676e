// Room "20+"'s gunfire: while the script key "white3" counts up, White aims at the protagonist and
// fires six shots (the first at 100 ticks, then every 95); a bullet that falls to y 1392 splashes
// twice; after the sixth shot the room's second cutscene starts. The aim is kept in the shared
// scratch angle: a shot without an aiming White takes whatever it holds then.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace E = alt::Effects;
namespace D = alt::Demo;

constexpr double kFirstShot = 100, kShotEvery = 95, kShots = 6, kMuzzleReach = 50, kMuzzleAbove = 70, kAimAbove = 48;
constexpr double kShotShake = 5, kSplashY = 1392, kGoneY = 1662, kStoryOn = 24, kAimingActor = 2;

const std::string kSmoke = "Behind,N_White,#Value2,15,#Value1,8,#Value8,900,!String,Smoke 1,#Grey,24";
const std::string kMuzzleFlash = "AnimFrame,1,#Opacity,200,#SubOpacity,3000";

void room20_aim_start_event(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, D::id) != kAimingActor) return;
    text(d, D::animation) = "Aim";
    value(d, D::nextanim) = 0;
    value(d, D::animstart) = 0;
    value(d, D::direction) = 1;
  });
}

// The list is put together in the area's shared buffer; assign clears what an earlier shot or
// splash left there. With an aim of 45 it ends "#MoveDir,45,#Damager,10,#Type,-33".
void room20_fire_bullet_event(GameFrame& f, double x, double y, double aim) {
  std::string& list = f.state<Area03State>().built_list;
  list.assign("AnimFrame,23,Width,4,Height,4,#MoveSpeed,1200,#MoveDir,");
  list += number_to_string(aim);
  list += ",#Damager,10,#Type,-33";
  spawn_effect_call(f, "Front", x, y, list);
}

// Sets the bullet's splashed mark, so later passes do not splash it again. The two spawns take
// over the bullet's direction and speed and differ in #Value5 and #Value7; the list is rebuilt for
// the second, since both use the one buffer.
void room20_bullet_splash_event(GameFrame& f, FrameObject& bullet) {
  play_sound_call(f, sound_id::small_burst, 1.8, bullet.exact_x, -5, {type_id::Effects});
  value(bullet, alt::Effects::SceneBullet::splashed) = 1;
  std::string& list = f.state<Area03State>().built_list;
  for (const char* tail : {",#Value5,512,#Value7,79,#Value10,1,#Directional,900,#Value8,100,#Value9,-90,#Value11,8",
                           ",#Value5,640,#Value7,80,#Value10,1,#Directional,900,#Value8,100,#Value9,-90,#Value11,8"}) {
    list.assign("#Type,5,#Value2,1,#Value6,1,#Value3,");
    list += number_to_string(value(bullet, E::movedir));
    list += ",#Value4,";
    list += number_to_string(value(bullet, E::movespeed));
    list += tail;
    spawn_random_call(f, "Sprites", bullet.exact_x, bullet.exact_y, list, {type_id::Effects});
  }
}

// The tests for leaving the scene come before the splash, so a bullet that jumps from above 1392
// to 1662 or lower in one step is destroyed without one. A bullet going from 1380 to 1400 splashes
// at 1400, the place it has reached.
void room20_bullet_events(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& b) {
    if (value(b, E::type) != isle_effect::scene_bullet) return;
    if (b.exact_x < 0) {
      b.destroy();
      return;
    }
    if (b.exact_y >= kGoneY) {
      b.set_visible(false);
      b.destroy();
      return;
    }
    if (value(b, alt::Effects::SceneBullet::splashed) == 0 && b.exact_y >= kSplashY) room20_bullet_splash_event(f, b);
  });
}

}  // namespace

void room20_gunfire_events(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  // A reference, so the angle worked out below is written straight to the shared global.
  double& aim_angle = global_number(f, global_value::scratch_counter);
  // Set-up runs while "white3" is exactly 0. The count then rises, and a shot takes 95 from a
  // value of at least 100, which leaves at least 5, so firing does not bring it back to 0.
  if (scene.get_number_cached(HT_SLOT(), "white3") == 0) {
    f.story_flags()->set_double_cached(HT_SLOT(), "vesh", kStoryOn);
    scene.set_double_if_absent_cached(HT_SLOT(), "slowdrown", 0);
    scene.set_double_if_absent_cached(HT_SLOT(), "white4", 0);
    room20_aim_start_event(f);
  }
  scene.add_double_cached(HT_SLOT(), "white3", frame_units());
  FrameObject& m = protagonist(f);
  Sprite* aiming = nullptr;
  for_each_instance(f, type_id::N_White, [&](FrameObject& w) {
    if (aiming == nullptr && sprite_of(w).animation_is("Aim")) aiming = &sprite_of(w);
  });
  // The first aiming White gives the angle, and the others that aim are turned to the same one.
  // With White at (100, 300) and the protagonist at (300, 500) both differences are 200 and the
  // angle is 45, down to the right.
  if (aiming != nullptr) {
    const double dx = std::trunc(m.exact_x) - std::trunc(aiming->exact_x);
    const double dy = std::trunc(m.exact_y - kAimAbove) - std::trunc(aiming->exact_y - kAimAbove);
    aim_angle = std::atan2(dy, dx) * kDegreesPerRadian;
    for_each_instance(f, type_id::N_White, [&](FrameObject& w) {
      if (sprite_of(w).animation_is("Aim")) sprite_of(w).set_direction(static_cast<float>(aim_angle));
    });
  }
  if (scene.get_number_cached(HT_SLOT(), "white3") >= kFirstShot && scene.get_number_cached(HT_SLOT(), "white4") < kShots) {
    const FrameObject& gun = *first_of(f, type_id::N_White);
    const double aim = aim_angle;
    // The muzzle lies 50 along the aim and 70 above the gun's own position: a gun at (400, 1000)
    // aiming at 0 degrees fires from (450, 930).
    const double x = gun.exact_x + kMuzzleReach * cos_deg(aim);
    const double y = gun.exact_y + kMuzzleReach * sin_deg(aim) - kMuzzleAbove;
    spawn_random_call(f, "Front", x, y, kSmoke);
    spawn_effect_call(f, "Front", x, y, kMuzzleFlash);
    play_sound_call(f, sound_id::blast, 2, gun.exact_x, -10);
    shake_view(f, kShotShake);
    // Subtracting instead of resetting keeps the overshoot: a shot at 102 leaves 7, so a late pass
    // does not stretch the interval.
    scene.add_double_cached(HT_SLOT(), "white3", -kShotEvery);
    scene.add_double_cached(HT_SLOT(), "white4", 1);
    room20_fire_bullet_event(f, x, y, aim);
  }
  room20_bullet_events(f);
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (value(r, alt::Randoms::type) == random_type::generator && value(r, alt::Randoms::value2) == generator_kind::trail &&
        value(r, alt::Randoms::water) == 1 && r.exact_y >= kGoneY) {
      r.destroy();
    }
  });
  // The count reaches 6 in the pass of the sixth shot. Raising it to 7 makes this test fail from
  // then on, so the cutscene starts once, and 7 still blocks further shots.
  if (scene.get_number_cached(HT_SLOT(), "white4") == kShots) {
    scene.add_double_cached(HT_SLOT(), "white4", 1);
    start_cutscene_call(f, 2);
    value(m, alt::Mother::cutscene) = -1;
  }
}
