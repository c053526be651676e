// The summoner's looks in its fight: the splash when it hits the ground after a fall, the flashing
// that marks it untouchable once the creature exists (with its life box's immunity and a trickle of
// bubbles), and the sparkles that surround it in state 1 and blink white and grey.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace E = alt::Effects;

// Sizes are pixels, periods are seconds, and the blink figures count an effect's `variable`: a
// sparkle is painted grey from 2.5 and starts its cycle again at 5.
constexpr int kSplashFrame = 3, kSplashDrops = 8, kSparkleFrame = 23;
constexpr int32_t kFlashParameter = 191;  // the recolour's blend factor of the N_Obrenn's shader
constexpr double kFlashBubbleEvery = 0.3, kSparkleFastEvery = 0.06, kSparkleSlowEvery = 0.222;
constexpr double kSparkleAbove = 96, kBlinkGrey = 2.5, kBlinkPeriod = 5;

bool in_fall(Sprite& o) { return o.animation_is("Stand Fall") || o.animation_is("Sit Fall"); }

// Two `list_number` slots are used because both texts must exist when the property list is put
// together; sharing one slot would overwrite the direction with the gravity.
void summoner_splash_drops(GameFrame& f) {
  Sprite& o = first_obrenn(f);
  for (int i = 0; i < kSplashDrops; ++i) {
    const int g = -350 - random_int(650);
    const int d = random_int(1000) - 500;
    const double x = o.exact_x - 8 + random_int(17);
    spawn_effect_call(f, "Back", x, o.exact_y - 8,
                      property_text({"AnimFrame,118,#MoveDir,", list_number(f, 0, d), ",#MoveSpeed,-1800,#Gravity,",
                                     list_number(f, 1, g), ",#Opacity,600,#SubOpacity,700,#Angle,800"}),
                      {type_id::Demo});
  }
}

// A drift of 1 sends the sparkle up (-90) and 2 sends it down at a lower speed. With another drift
// the motion values stay as `make_effect` left them.
void summoner_sparkle_motion(Sprite& sparkle, double drift) {
  if (drift == 1) {
    value(sparkle, E::movedir) = -90;
    value(sparkle, E::movespeed) = 100 + random_int(400);
  } else if (drift == 2) {
    value(sparkle, E::movedir) = 90;
    value(sparkle, E::movespeed) = 50 + random_int(100);
  }
}

}  // namespace

// Writes the text into slot `i` of the shared fight state and returns a reference, not a copy. The
// text holds only until the same slot is written again, so texts needed together must have
// different slots.
const std::string& list_number(GameFrame& f, int i, double x) {
  return number_to_string_into(x, f.state<SummonerBossState>().numbers[i]);
}

// The `zsplash` entry acts as a latch. Frame 3 of a fall can stay on screen for several updates,
// and the entry makes the later ones return before the sound and the drops. `landing` also proves
// that an N_Obrenn exists before `first_obrenn` is read.
void summoner_fall_splash(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  bool upright = false, landing = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    upright = upright || !in_fall(sprite_of(o));
    landing = landing || (in_fall(sprite_of(o)) && sprite_of(o).get_frame() == kSplashFrame);
  });
  if (upright) scene.remove("zSplash");
  if (scene.has("zsplash") || !landing) return;
  play_sound_call(f, sound_id::splash, 1.5, first_obrenn(f).exact_x, -7, {type_id::Demo});
  scene.set_double_if_absent("zsplash", 0);
  summoner_splash_drops(f);
}

// Only wraps the angle in `zflashing`, without advancing it. The factor 1 + s runs from 0 to 2, so
// the blend swings between nothing and twice `flash_scale`: at 90 degrees it is double, at 270 it
// is zero.
void summoner_flashing(GameFrame& f, FightCopy copy) {
  if (get(f, Key::zflashing) >= kFullTurn) add(f, Key::zflashing, -kFullTurn);
  const double s = sin_deg(get(f, Key::zflashing));
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    // The parameters are created on the first flash, since an object may not have any yet, and are
    // reused afterwards.
    if (o.shader_params == nullptr) o.shader_params = create_shader_parameters();
    o.shader_params->set(kFlashParameter, value(o, alt::N_Obrenn::flash_scale) * (1 + s));
  });
  // Both values are written again on each call, so a change made elsewhere lasts only until the
  // next one.
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) != npc_kind::summoner_life_box) return;
    value(n, alt::NPC::seeme) = 0;
    text(n, alt::NPC::weaknesses) = "0,0,0,0,0,0,0,0,0,0,0";
  });
  if (!f.state<SummonerBossState>().of(copy).flashing_bubbles.due(f.total_time, kFlashBubbleEvery)) return;
  if (fight_state(f) >= static_cast<double>(FightState::defeated)) return;
  FrameObject& demo = *first_selected(f.instances(type_id::Demo));
  // The offsets are drawn in separate statements to fix the order of the random draws; C++ would
  // leave that order open if they were function arguments.
  const double dy = random_int(128);
  const double dx = random_int(101);
  spawn_effect_call(f, "Sprites", demo.exact_x - 50 + dx, demo.exact_y - dy,
                    property_text({"AnimFrame,8,Height*,0.15,Width*,0.15,#Resize,-200,#Angle,400"}), {type_id::Demo});
}

void summoner_sparkles(GameFrame& f, FightCopy copy, double drift) {
  SummonerTimers& timers = f.state<SummonerBossState>().of(copy);
  // Both timers are asked on every update. Joining them with `||` would leave the slow one unasked
  // whenever the fast one is due. If both are due together, one sparkle still appears.
  bool due = false;
  if (timers.sparkles_fast.due(f.total_time, kSparkleFastEvery)) due = true;
  if (timers.sparkles_slow.due(f.total_time, kSparkleSlowEvery)) due = true;
  if (!due) return;
  FrameObject& demo = *first_selected(f.instances(type_id::Demo));
  const double r = random_int(32768);
  const double h = demo.exact_y - kSparkleAbove;
  const double x = demo.exact_x - 4 + random_int(9);
  // Spreads the sparkles between 96 px above the Demo and the top of the level. With the Demo at y
  // 596, h is 500; r = 16384 gives 500 * 0.5 = 250, so y is 250, and the largest r gives y 1.
  const double y = h - std::floor(trunc_i32(h) * r / 32768);
  Sprite* sparkle = make_effect(f, x, y, level_layer::back);
  value(*sparkle, E::type) = effect_kind::summoner_sparkle;
  sparkle->force_frame(kSparkleFrame);
  // The side is 4, 6 or 8 px, and width and height share it to keep the sparkle square.
  const float size = static_cast<float>(4 + 2 * random_int(3));
  sparkle->set_width(size);
  sparkle->set_height(size);
  value(*sparkle, E::opacity) = kFullOpacity - random_int(70);
  value(*sparkle, E::subopacity) = 200;
  summoner_sparkle_motion(*sparkle, drift);
}

// The grey test comes before the wrap, so a sparkle at 5.2 is still painted grey in this call and
// then goes on from 0.2. Subtracting the period instead of zeroing keeps the overshoot and thus
// the pace. The alpha is carried over, so fading is not disturbed.
void summoner_sparkle_blink(GameFrame& f) {
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& e) {
    if (value(e, E::variable) >= kBlinkGrey) e.color = Color{192, 192, 192, e.color.a};
    if (value(e, E::variable) >= kBlinkPeriod) value(e, E::variable) -= kBlinkPeriod;
  });
}

}  // namespace summoner
