// Padlocks (Gadget kind 9): down (or the interact control) pressed within 10 ticks, while a key
// is held and the protagonist's head is within 48 pixels of the lock, spends a key, bursts the
// lock in sparks and debris, remembers the lock as open in the story flags and frees the gadgets
// it locked (kinds 0 and 13 whose x x y equals the lock's).
//
// A lock is named by the product of its exact position, y x x, the same id the room placement
// reads back (game/rooms/progress_keys.h).

#include <cmath>

#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "game/rooms/progress_keys.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace G = alt::Gadget;

// The press window: a hold below 10 ticks; after an opening the holds are pushed far past it.
constexpr double kPressWindow = 10;
constexpr double kHoldSpent = 6000;
// The lock is in reach of the head, 48 pixels above the feet.
constexpr double kHeadAboveFeet = 48, kLockReach = 48;
constexpr SoundCue kClick{sound_id::clink, 0.5, 0};
constexpr SoundCue kBurst{sound_id::thump, 1.5, -4};
// The flash: frame 12, 125 % opaque, fading at 500 a second.
constexpr int kFlashFrame = 12;
constexpr double kFlashOpacity = 125, kLockFlashFade = 500;
constexpr double kHitStop = 8;
// Sparks: frame 8, shrinking and spinning, a random direction and speed.
constexpr int kSparks = 3;
constexpr int kSparkFrame = 8;
constexpr double kSparkResize = -275, kSparkSpin = 600;
constexpr float kSparkShrink = 1.4f;
constexpr double kSparkSpeed = 200;
constexpr int kSparkSpeedSpread = 301;
constexpr int kDirections = 360;
// Debris: five pieces of kind 1 made off-screen, flying from the lock's middle.
constexpr int kDebris = 5;
constexpr double kDebrisParked = -200;

bool in_window(double hold) { return hold > 0 && hold < kPressWindow; }

bool padlock_press(GameFrame& f) {
  const FrameObject& c = control_state(f);
  return in_window(value(c, alt::ControlState::hold_vertical)) ||
         in_window(value(c, alt::ControlState::Play::hold_interact));
}

double& keys_held(GameFrame& f) { return value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::keys_held); }

void spawn_padlock_spark(GameFrame& f, const Sprite& lock) {
  Sprite* spark = make_effect(f, lock.exact_x, lock.exact_y - lock.get_height() / 2, level_layer::sprites);
  value(*spark, alt::Effects::resize) = kSparkResize;
  value(*spark, alt::Effects::angle) = kSparkSpin;
  spark->force_frame(kSparkFrame);
  spark->set_width(static_cast<float>(spark->get_width()) / kSparkShrink);
  spark->set_height(static_cast<float>(spark->get_height()) / kSparkShrink);
  value(*spark, alt::Effects::movedir) = random_int(kDirections);
  value(*spark, alt::Effects::movespeed) = kSparkSpeed + random_int(kSparkSpeedSpread);
  spark->move_behind(tavik(f));
}

// On the selected gadgets: the kind-0 then the kind-13 gadgets of lock `id` are freed. Runs only
// while the gameplay list, the supergroup and the movement core run.
void unlock_lock_targets(GameFrame& f, double id) {
  if (!level_flag_on(f, level_flag::gameplay_group_list) || !level_flag_on(f, level_flag::world) ||
      !level_flag_on(f, level_flag::player_move)) {
    return;
  }
  auto of_lock = [id](double kind) {
    return [id, kind](FrameObject& g) {
      return value(g, G::kind) == kind && progress_record_product(g.exact_x, g.exact_y) == id;
    };
  };
  for_each_where(f, type_id::Gadget, SelectionStart::keep, of_lock(gadget_kind::pulley),
                 [](FrameObject& g) { value(g, G::WrenchPoint::turnable) = 0; });
  for_each_where(f, type_id::Gadget, SelectionStart::keep, of_lock(gadget_kind::door_opener),
                 [](FrameObject& g) { value(g, G::DoorOpener::padlocked) = 0; });
}

void burst_padlock(GameFrame& f, Sprite& lock) {
  for (int i = 0; i < kSparks; ++i) spawn_padlock_spark(f, lock);
  for (int i = 0; i < kDebris; ++i) {
    Sprite* piece = make_effect(f, kDebrisParked, kDebrisParked, level_layer::collisions);
    value(*piece, alt::Effects::type) = effect_kind::streak;
    value(*piece, alt::Effects::x) = lock.exact_x;
    value(*piece, alt::Effects::y) = lock.exact_y - lock.get_height() / 2;
    value(*piece, alt::Effects::movedir) = random_int(kDirections);
    piece->move_behind(tavik(f));
  }
  const double id = progress_record_product(lock.exact_x, lock.exact_y);
  lock.destroy();
  f.params.count = 0;
  SelectionGuard all(f, type_id::Gadget, SelectionStart::select_all);
  unlock_lock_targets(f, id);
}

void open_padlock(GameFrame& f, Sprite& lock) {
  const Sprite& t = tavik(f);
  if (keys_held(f) <= 0 || std::hypot(t.exact_x - lock.exact_x, t.exact_y - kHeadAboveFeet - lock.exact_y) > kLockReach) return;
  play_cue(f, kClick, lock.exact_x, {type_id::Gadget});
  play_cue(f, kBurst, lock.exact_x, {type_id::Gadget});
  FrameObject& c = control_state(f);
  value(c, alt::ControlState::hold_vertical) = kHoldSpent;
  value(c, alt::ControlState::Play::hold_interact) = kHoldSpent;
  if (Hashtable* story = f.story_flags()) {
    const FrameObject& location = *first_of(f, type_id::LocationObject);
    story->set_double_if_absent(progress_key::lock(text(location, alt::LocationObject::area),
                                                   text(location, alt::LocationObject::room),
                                                   progress_record_id(lock.exact_x, lock.exact_y)),
                                0);
  }
  keys_held(f) -= 1;
  Sprite* flash = make_effect(f, lock.exact_x, lock.exact_y, level_layer::sprites);
  flash->force_frame(kFlashFrame);
  value(*flash, alt::Effects::opacity) = kFlashOpacity;
  value(*flash, alt::Effects::subopacity) = kLockFlashFade;
  flash->move_behind(tavik(f));
  global_number(f, global_value::hit_stop_timer) = kHitStop;
  burst_padlock(f, lock);
}

}  // namespace

void run_padlock_group(GameFrame& f) {
  if (!padlock_press(f) || keys_held(f) <= 0 || !free_to_interact(movement_box(f))) return;
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) { return value(g, G::kind) == gadget_kind::padlock; },
      [&](FrameObject& g) { open_padlock(f, sprite_of(g)); });
}
