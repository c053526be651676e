// The fire boss's burning state ("me-ignited"): normal, burning after Ignite for 700 ticks, then
// cooling for 400. The clock stands still while he grabs. Burning, his body glows orange and
// flickers, flames stream off him, touching him hurts and his damage multipliers change; cooling,
// he trails smoke.

#include <string>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/shader_parameters.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;

constexpr double kCoolingTime = 400;
constexpr double kSmokePeriod = 0.12, kFlamePeriod = 0.04;
// The flicker value ignited2 loses 6 a second, so one flicker lasts a sixth of a second.
constexpr double kFlickerRate = 6;
constexpr int32_t kGlowFactorKey = 191;  // the recolouring's "factor"
const char* const kNormalMultipliers = "0,0,1,0,0,1.5,0,0,0,0,0";
// Differs from the normal row in the sixth entry alone, -0.4 in place of 1.5.
const char* const kBurningMultipliers = "0,0,1,0,0,-0.4,0,0,0,0,0";

bool burning_is(GameFrame& f, Burning b) { return get(f, Key::ignited) == static_cast<int>(b); }
void set_burning(GameFrame& f, Burning b) { set(f, Key::ignited, static_cast<int>(b)); }

// The clock stops at or just below 0. Burning then passes to cooling with a fresh 400 ticks, about
// 6.7 s, and cooling passes to normal.
void update_fire_boss_ignite_time(GameFrame& f) {
  if (get(f, Key::ignitetime) > 0 && get(f, Key::move1) != static_cast<int>(Move::grab)) {
    add(f, Key::ignitetime, -dt() * 60);
  }
  if (burning_is(f, Burning::cooling) && get(f, Key::ignitetime) <= 0) set_burning(f, Burning::normal);
  // A wall kick, which is picked only while he is ignited, is finished burning even when the time
  // is up.
  if (burning_is(f, Burning::burning) && get(f, Key::ignitetime) <= 0 &&
      get(f, Key::move1) != static_cast<int>(Move::wall_kick)) {
    set_burning(f, Burning::cooling);
    set(f, Key::ignitetime, kCoolingTime);
    FrameObject& n = boss_box(f);
    boss_effect(f, "Sprites", n.exact_x, n.exact_y - boss_height(f) / 2,
                "Back,AnimFrame,7,Filter,905471,Width*,0.2,Height*,0.2,#Resize,900,#Opacity,500,#SubOpacity,650");
    boss_sound(f, sound_id::pillar_start, 1.55, -4);
  }
}

// Puffs rise at 40 to 79 px/s from a band that starts 40 px above his box's position and is half
// his height tall, up to 30 px to either side.
void emit_fire_boss_smoke(GameFrame& f) {
  if (!f.state<FireBossState>().smoke.due(f.total_time, kSmokePeriod)) return;
  const int speed = 40 + random_int(40);
  const int magnitude = 10 + random_int(10);
  // The factor is -1 or 1, so a magnitude of 14 gives a tilt of -14 or 14, and a tilt near 0 does
  // not occur.
  const int angle = magnitude * (2 * random_int(2) - 1);
  FrameObject& n = boss_box(f);
  const int h = trunc_i32(boss_height(f) / 2);
  const double y = n.exact_y - 40 - random_int(h);
  const double x = n.exact_x - 30 + random_int(61);
  boss_effect(f, "Back", x, y,
              property_text({"Animation,Default2,AnimFrame,107,Width*,0.25,Height*,0.25,Opacity,75,#Opacity,75,"
                             "#SubOpacity,50,Angle,",
                             number_to_string(angle), ",#Resize,-20,#MoveDir,-90,#MoveSpeed,", number_to_string(speed)}));
}

void emit_fire_boss_flames(GameFrame& f) {
  // Adding 1 instead of setting 1 keeps the overshoot: -0.03 becomes 0.97, and the flicker holds
  // its rate.
  if (get(f, Key::ignited2) <= 0) add(f, Key::ignited2, 1);
  if (f.state<FireBossState>().flames.due(f.total_time, kFlamePeriod)) {
    const int speed = 150 + random_int(150);
    FrameObject& n = boss_box(f);
    const double y = n.exact_y - random_int(trunc_i32(boss_height(f)));
    const double x = n.exact_x - 24 + random_int(49);
    boss_effect(f, "Back", x, y,
                property_text({"Animation,Explosion 1,#AnimDestroy,1,AnimSpeed,20,#MoveDir,-90,#MoveSpeed,",
                               number_to_string(speed)}));
  }
  // The glow falls from 0.9 at ignited2 = 1 to 0.25 at 0, then jumps back up.
  const double factor = (get(f, Key::ignited2) * 65 + 25) / 100;
  each_body(f, [&](Sprite& b) {
    // The parameters are created at the first burning pass of a body that has none.
    if (b.shader_params == nullptr) b.shader_params = create_shader_parameters();
    b.shader_params->set(kGlowFactorKey, factor);
  });
  // Touching him hurts: a hit box on the protagonist for every burning box he overlaps.
  SelectionGuard mothers(f, type_id::Mother, SelectionStart::select_all);
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  each_box(f, [&](FrameObject& n) {
    if (n.overlaps(*mother)) hit_protagonist(f);
  });
}

}  // namespace

// The clock runs first, so a change of state shows in the same pass.
void update_fire_boss_burning(GameFrame& f) {
  update_fire_boss_ignite_time(f);
  // Written again on every normal pass, so bodies and boxes that appear later get the normal look
  // and multipliers too. Setting ignited2 to 1 makes the next burning start at full glow.
  if (get(f, Key::ignited) <= 0) {
    each_body(f, [](Sprite& b) { b.flags |= kFlagShaderOff; });
    set(f, Key::ignited2, 1);
    each_box(f, [](FrameObject& n) { text(n, N::weakmulti) = kNormalMultipliers; });
  }
  // This branch touches neither the shader flag nor the multipliers; both stay as last written.
  if (burning_is(f, Burning::cooling)) emit_fire_boss_smoke(f);
  if (burning_is(f, Burning::burning)) {
    each_body(f, [](Sprite& b) { b.flags &= ~kFlagShaderOff; });
    // Lowered before the flames are emitted, because emit_fire_boss_flames lifts it again once it
    // reaches 0.
    add(f, Key::ignited2, -dt() * kFlickerRate);
    each_box(f, [](FrameObject& n) { text(n, N::weakmulti) = kBurningMultipliers; });
    emit_fire_boss_flames(f);
  }
}

}  // namespace fire_boss
