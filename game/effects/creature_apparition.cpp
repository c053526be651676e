// The creature apparition ("Druvix"): it shows up in a blue flash and a spray of sparks, hovers
// bobbing while leaving fading afterimages of its own frame and vanishes after 500 ticks. Within
// 40 pixels of the protagonist it catches the protagonist (its state is reset and locked, the
// movement box goes into the shocked state) and vanishes at once.

#include <string>

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/common/player_hold.h"
#include "game/objects/move_states.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
using flourish::layer_of;

// In degrees, so a full bob takes 1.2 seconds, or 72 ticks of 5 degrees.
constexpr double kBobPerSecond = 300;
constexpr double kBobHeight = 9;
constexpr double kLifetime = 500;
// Its age once it has caught the protagonist: far past its lifetime, so it goes in the same update.
constexpr double kCaught = 1000;
// The edge counts: a protagonist exactly 40 pixels away is caught, one at 41 is not.
constexpr double kCatchReach = 40;
// How long the caught protagonist stays in the shocked state.
constexpr double kShockedTime = 250;
constexpr double kAppearFrequency = 1.1;
constexpr double kVanishFrequency = 1.8;
constexpr double kAfterimageTicks = 8;
constexpr int kAfterimageSpeedRange = 100;
// Added to a draw from 0 to 99, so the afterimages move at 50 to 149.
constexpr int kAfterimageSlowest = 50;
constexpr int kAfterimageXSpread = 9;
constexpr double kAfterimageXHalf = 4;
constexpr int kAfterimageYSpread = 15;
// The draw of 0 to 14 is taken off this, so an afterimage starts between 10 pixels above the
// creature and 4 below it.
constexpr double kAfterimageYDrop = 4;
constexpr int kSparks = 6;
// Half the range is subtracted after the draw, giving directions from -400 to 399.
constexpr int kSparkDirections = 800;
constexpr int kSparkGravityRange = 1000;
constexpr int kSparkGravity = -500;

// The head must end in "#MoveDir,", because the drawn direction is appended right behind it as
// that property's value. Gravity is drawn before direction and lies between -1499 and -500.
void spark_spray(GameFrame& f, const Sprite& creature, const char* head) {
  for (int i = 0; i < kSparks; ++i) {
    const int gravity = kSparkGravity - random_int(kSparkGravityRange);
    const int direction = random_int(kSparkDirections) - kSparkDirections / 2;
    spawn_effect_call(f, "Collisions", creature.exact_x, creature.exact_y,
                      std::string(head) + int_to_string(direction) + ",#Gravity," + int_to_string(gravity),
                      {type_id::Effects});
  }
}

void creature_appear_sparks(GameFrame& f, const Sprite& creature) {
  spark_spray(f, creature, "AnimFrame,76,Width*,0.5,Height*,0.5,#Resize,-100,#MoveSpeed,-2000,#MoveDir,");
}

// Differs from the appearance in two numbers: the sparks shrink and fly twice as fast.
void creature_vanish_sparks(GameFrame& f, const Sprite& creature) {
  spark_spray(f, creature, "AnimFrame,76,Width*,0.5,Height*,0.5,#Resize,-200,#MoveSpeed,-4000,#MoveDir,");
}

void creature_appear(GameFrame& f, Sprite& creature) {
  play_sound_call(f, sound_id::apparition, kAppearFrequency, creature.exact_x, 0, {type_id::Effects});
  spawn_effect_call(f, "Collisions", creature.exact_x, creature.exact_y,
                    "AnimFrame,7,#Resize,-800,#Opacity,120,#SubOpacity,500,Filter,16696846", {type_id::Effects});
  spawn_effect_call(f, "Collisions", creature.exact_x, creature.exact_y, "Animation,Blue Puff", {type_id::Effects});
  // Moves the creature from "new" (0) to "shown" (1). The caller tests for 1 right afterwards, so
  // the bobbing starts in the same pass, and this function does not run again.
  value(creature, E::variable3) += 1;
  // The line the bob swings around, taken from where the creature was placed.
  value(creature, E::variable5) = creature.exact_y;
  creature_appear_sparks(f, creature);
}

// Lowers the timer by 8 before spawning. From 0 the first pass reaches 1 and fires, leaving -7, so
// the next image comes in the eighth pass and then every eight.
void creature_afterimage(GameFrame& f, Sprite& creature) {
  value(creature, E::variable4) -= kAfterimageTicks;
  const int speed = kAfterimageSlowest + random_int(kAfterimageSpeedRange);
  const int dy = random_int(kAfterimageYSpread);
  const int dx = random_int(kAfterimageXSpread);
  spawn_effect_call(f, "Back", creature.exact_x - kAfterimageXHalf + dx, creature.exact_y + kAfterimageYDrop - dy,
                    property_text({"Animation,Druvix,AnimFrame,", int_to_string(creature.get_frame()),
                                   ",#Opacity,200,#SubOpacity,600,Filter,16680462,#MoveDir,-90,#MoveSpeed,",
                                   int_to_string(speed)}),
                    {type_id::Effects});
}

// Does not destroy the creature itself. It lifts the age to 1000, and the lifetime test that
// follows in the caller ends it with the usual puff, sound and sparks.
void creature_catch(GameFrame& f, Sprite& creature) {
  value(creature, E::variable) = kCaught;
  call_group(f, zero_player_state, {type_id::Effects});
  call_group(f, lock_player, {type_id::Effects});
  // The reset and the lock have run by now, so the shocked state and its time written here are
  // what remains.
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::move1) = special_state::shocked;
  value(mother, alt::Mother::move3) = kShockedTime;
}

}  // namespace

// variable is the age, variable4 the afterimage timer, variable6 the bob's angle and variable3 the
// stage. The catch must come after the bob, to measure from this pass's position, and before the
// lifetime test, which acts on the age it sets.
void creature_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& creature = sprite_of(object);
  value(creature, E::variable) += frame_units();
  value(creature, E::variable4) += frame_units();
  // A reference, so adding and wrapping below change the stored angle itself.
  double& bob = value(creature, E::variable6);
  bob += kBobPerSecond * dt();
  if (bob >= kFullTurn) bob -= kFullTurn;
  if (value(creature, E::variable3) == 0) creature_appear(f, creature);
  // Worked out from the stored line, so a change of y made elsewhere is undone in the next pass,
  // while a change of x stays.
  if (value(creature, E::variable3) == 1) creature.set_y(value(creature, E::variable5) + kBobHeight * sin_deg(bob));
  if (value(creature, E::variable4) >= 0) creature_afterimage(f, creature);
  if (protagonist_within(f, creature.exact_x, creature.exact_y, kCatchReach)) creature_catch(f, creature);
  if (value(creature, E::variable) >= kLifetime) {
    spawn_effect_call(f, layer_of(creature), creature.exact_x, creature.exact_y, "Animation,Blue Puff",
                      {type_id::Effects});
    play_sound_call(f, sound_id::apparition, kVanishFrequency, creature.exact_x, 0, {type_id::Effects});
    creature.destroy();
    // Still reads the position of the destroyed creature, so the sparks start where it vanished.
    creature_vanish_sparks(f, creature);
  }
}
