// The particle of a hit: an effect of kind 1 that starts at the protagonist's chest and flies
// in a random direction, drawn behind the protagonist's sprite; red for a hit, light blue for a
// shield.

#include "game/kit/function_groups.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"

namespace {

// Where the effect is created before its "#X" and "#Y" values take it to the chest.
constexpr double kSpawnX = -200;
constexpr double kSpawnY = 0;

// The particle's property list is built in place: a hit in a busy room allocates nothing once the
// buffer is made, which the hurt group does every pass before any hit can come.
constexpr size_t kListCapacity = 128;
struct ChestParticleList {
  std::string text;
  ChestParticleList() { text.reserve(kListCapacity); }
  void reset() { text.clear(); }
};

}  // namespace

void player::prepare_chest_particle(GameFrame& f) { f.state<ChestParticleList>(); }

void spawn_hurt_particle(GameFrame& f) { player::spawn_chest_particle(f, "255"); }

void player::spawn_chest_particle(GameFrame& f, const char* filter) {
  const FrameObject& box = player::movement_box(f);
  std::string& list = f.state<ChestParticleList>().text;
  list = "#Type,1,#X,";
  list += number_to_string(box.exact_x);
  list += ",#Y,";
  list += number_to_string(box.exact_y - protagonist_body::chest_above_feet);
  list += ",#MoveDir,";
  list += int_to_string(random_int(kFullTurn));
  list += ",Behind,Tavik,Filter,";
  list += filter;
  spawn_effect_call(f, "Collisions", kSpawnX, kSpawnY, list);
}
