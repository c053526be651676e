// The final battle room's own effects: the "digital" nightmare (its flash, static, backdrops and
// run of sounds, stopped by "digino"), the fuel tubes attached and torn loose, the grown effects
// flying off, the way out on "goroom", and the room's developer keys.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <SDL_keycode.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/final_rider.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_battle_effects_test {

namespace E = alt::Effects;
namespace NB = alt::NightmareBackdrop;

// The shared stage of these tests: the final battle with its fight already on, a known
// "basefx_vol" and one view anchor, so that a test adds just the objects and keys it checks.
struct EffectsStage : area10_test::FinaleStage {
  EffectsStage() : FinaleStage(true, seeded()) {
    fight();
    set_key("basefx_vol", 5);
    place(type_id::ViewAnchor, 640, 200);
  }
  // Static because the constructor calls it for the base's argument, before the base exists. The
  // fixed seed makes the random draws repeatable, and the sound log is what the sound test reads.
  static level_test::FixtureOptions seeded() {
    level_test::FixtureOptions options;
    options.seed = 99;
    options.record_sounds = true;
    return options;
  }
  // One pass is 1/60 of a second: the clock moves first, then the effects run, then the commit
  // settles what they created or destroyed. So effects(30) plays half a second.
  void effects(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += 1.0 / 60;
      call(run_final_battle_effects);
      commit();
    }
  }
  // Starts the nightmare by putting its four clocks at 0. A key that already stands keeps its
  // value, rate included, so call this once on a fresh stage.
  void start_digital(double rate) {
    for (const char* k : {"digital", "digital2", "digital3", "digisounds"}) scene().set_int_if_absent(k, 0);
    scene().set_double_if_absent("digitalrate", rate);
  }
  FrameObject* backdrop(double number) {
    FrameObject* b = place(type_id::NightmareBackdrop, 0, 0);
    value(*b, NB::number) = number;
    return b;
  }
};

TEST(FinalBattleEffects, TheNightmareFlashesShowsABackdropAndStopsOnDigino) {
  EffectsStage s;
  FrameObject* backdrops[] = {s.backdrop(0), s.backdrop(1)};
  s.start_digital(20);
  s.effects();
  std::vector<Sprite*> flashes;
  for (FrameObject* e : s.all(type_id::Effects)) {
    // Other front effects may stand beside the flash, so it is told apart by its width of 1280,
    // within half a pixel.
    if (s.value(*e, E::type) == effect_kind::front_effect && std::abs(static_cast<Sprite*>(e)->get_width() - 1280) < 0.5) flashes.push_back(static_cast<Sprite*>(e));
  }
  ASSERT_EQ(flashes.size(), 1u);
  const double strength = s.value(*flashes[0], E::opacity);
  EXPECT_GE(strength, 20);
  EXPECT_LE(strength, 90);
  // Opacity is a percentage and alpha runs to 255, truncated: 20 gives 51, and 90 gives 229 from
  // 229.5. The step through float must stay, since it can round a product just under a whole
  // number up to it.
  EXPECT_EQ(flashes[0]->color.a, static_cast<int>(static_cast<float>(strength / 100 * 255)));
  int shown = 0;
  for (FrameObject* b : backdrops) {
    // A timer at or below 0 marks the backdrop that was not chosen; exactly one of the two may be
    // running.
    const double left = s.value(*b, NB::timer);
    if (left <= 0) continue;
    ++shown;
    EXPECT_TRUE(b->is_visible());
    EXPECT_LE(left, 5 + 50 - 1);  // 5 + random(50) at a rate of 20, one pass already shown
  }
  EXPECT_EQ(shown, 1);
  // The key's presence is the signal, so 0 is enough. One pass must clear the nightmare's keys,
  // "digino" among them, and destroy both backdrops.
  s.scene().set_int_if_absent("digino", 0);
  s.effects();
  for (const char* k : {"digino", "digital", "digital2", "digital3", "digitalrate", "digisounds"}) EXPECT_FALSE(s.scene().has(k)) << k;
  for (FrameObject* b : backdrops) EXPECT_TRUE(b->is_destroyed());
}

TEST(FinalBattleEffects, EachNightmareSoundPlaysOnceAsItsClockPasses) {
  EffectsStage s;
  s.start_digital(0);
  const size_t before = s.sounds().size();
  // 300 passes are five seconds of "digisounds", the one clock left to run on. The other three are
  // pushed back after each pass.
  for (int i = 0; i < 300; ++i) {
    s.effects();
    s.set_key("digital", -100);  // no flashes, static or backdrops: only the sounds
    s.set_key("digital2", -100);
    s.set_key("digital3", -100);
  }
  std::vector<int> played;
  for (size_t i = before; i < s.sounds().size(); ++i) {
    if (s.sounds()[i].channel == sound_channel::enemy_hit) played.push_back(s.sounds()[i].sound);
  }
  // Order and count both matter. The repeated warning, dash and energy sounds belong to separate
  // moments of the clock, so "once" is meant per moment, not per sound.
  const std::vector<int> want = {120, sound_id::energy_start, sound_id::warning, sound_id::dash_start, sound_id::warning, sound_id::dash_start,
                                 sound_id::energy_start};
  EXPECT_EQ(played, want);
}

TEST(FinalBattleEffects, FuelTubesDripWhileAttachedAndFlyOffWhenTornLoose) {
  EffectsStage s;
  Sprite* tube = s.place(type_id::Effects, 1020, 696, level_layer::back);
  s.value(*tube, E::type) = effect_kind::fuel_tube;
  // The side, which also sets the place: the room stands a tube at 1280 - side * 260, so side 1 is
  // at 1020.
  s.value(*tube, E::variable2) = 1;
  const size_t effects = s.all(type_id::Effects).size();
  s.effects();
  EXPECT_EQ(s.value(*tube, E::variable3), 1);
  EXPECT_EQ(s.value(*tube, E::x), 1020);
  EXPECT_GT(s.all(type_id::Effects).size(), effects);  // a drip
  // 1 is attached, as the first pass left it; 2 tears the tube loose.
  s.value(*tube, E::variable3) = 2;
  s.effects(30);
  // 30 passes are 0.5 seconds, so at 450 a second leftwards and 150 upwards the tube goes from
  // (1020, 696) to about (795, 621).
  EXPECT_NEAR(tube->exact_x, 1020 - 450 * 0.5, 1);  // to the left, the tube of side 1
  EXPECT_NEAR(tube->exact_y, 696 - 150 * 0.5, 1);
  s.effects(70);
  EXPECT_TRUE(tube->is_destroyed());
}

TEST(FinalBattleEffects, GrownEffectsFlyOffAndGoroomLeavesTheArea) {
  EffectsStage s;
  // Places an effect marked for growing, its height a multiple of its image's. The frame is forced
  // first, so that the height is measured on the frame in use.
  auto grown = [&s](double y, float height_factor) {
    Sprite* e = s.place(type_id::Effects, 500, y, level_layer::sprites);
    e->force_frame(27);
    e->set_height(static_cast<float>(e->image_height()) * height_factor);
    s.value(*e, E::cutscene) = 3;
    return e;
  };
  // Three cases for one pass: at its image's height the effect grows but stays at 400, at twenty
  // times that height it has begun to rise, and above the top edge, at -10, it is removed.
  Sprite* small = grown(400, 1);
  Sprite* tall = grown(400, 20);
  Sprite* gone = grown(-10, 1);
  s.effects();
  EXPECT_EQ(small->exact_y, 400);
  EXPECT_LT(tall->exact_y, 400);
  EXPECT_TRUE(gone->is_destroyed());
  EXPECT_GT(small->get_height(), small->image_height());
  s.set_flag(level_flag::final_boss, true);
  s.scene().set_int_if_absent("goroom", 0);
  s.effects();
  EXPECT_FALSE(s.scene().has("goroom"));
  EXPECT_FALSE(s.scene().has("wfloor"));
  EXPECT_FALSE(s.flag(level_flag::final_boss));
  EXPECT_EQ(s.text(*s.location, alt::LocationObject::room_change_request), "99,house,22+,1,0,1");
}

TEST(FinalBattleEffects, DeveloperKeysEndTheFightOrBringTheRider) {
  {
    EffectsStage s;
    Sprite* receiver = s.npc(npc_kind::final_boss_receiver, 1000, 1000);
    Sprite* rider = s.npc(npc_kind::final_rider, 1200, 1000);
    s.value(*receiver, alt::NPC::health) = 50;
    s.value(*rider, alt::NPC::health) = 50;
    s.key_down(SDLK_b);
    // Called directly, so the room's own conditions, debug mode on and left shift up, play no part
    // here.
    s.call(apply_final_battle_debug_keys);
    s.key_up(SDLK_b);
    EXPECT_EQ(s.value(*receiver, alt::NPC::health), 0);
    EXPECT_EQ(s.value(*rider, alt::NPC::health), 0);
    EXPECT_FALSE(receiver->is_destroyed());  // their own groups end them
  }
  // A new stage, as the first fight's boss and rider would spoil the count of riders below.
  EffectsStage s;
  s.key_down(SDLK_l);
  s.key_down(SDLK_k);
  s.call(apply_final_battle_debug_keys);
  s.key_up(SDLK_l);
  s.key_up(SDLK_k);
  // The call alone leaves new objects uncommitted; the rider is counted after this.
  s.commit();
  EXPECT_TRUE(s.flag(level_flag::final_rider));
  EXPECT_EQ(s.key("wanim"), static_cast<int>(FinalBossState::last_rise));
  EXPECT_TRUE(s.scene().has("cockact1"));
  int riders = 0;
  for (FrameObject* n : s.all(type_id::NPC)) riders += s.value(*n, alt::NPC::type) == npc_kind::final_rider ? 1 : 0;
  EXPECT_EQ(riders, 1);
}

}  // namespace
