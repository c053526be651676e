// Shields and hurt, the first group of the protagonist's update: health kept within bounds, the
// hazards of the room and the hit boxes of enemies that touch the movement box, the pending hit
// turned into damage (taking_a_hit.cpp) and the hurt state (hurt_state.cpp), then the
// invincibility after a hit with its blink and the hurt flash, and the low-health effect.
//
// A hit arrives as Mother `hurt` (its damage). Room hazards add `scratch_offset`, the saved
// "defense", to their damage: more defence hurts more. The game counts it that way, and so do we.

#include "game/common/player_hold.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// At this health or less, with no invincibility running, the low-health effects pulse slowly.
constexpr double kLowHealth = 25;
constexpr float kLowHealthPulseSpeed = 8;
// Health regained per second at the top challenge level while the scene grants it.
constexpr double kRegenPerSecond = 3;
// The challenge level at which any unshielded hit empties the health.
constexpr double kOneHitChallenge = 2;
// The hurt tests use the standing box: a taller pose is cut down to this for them.
constexpr float kHurtBoxHeight = 96;
constexpr float kHurtBoxWidth = 32;
// A room hazard's damage before the defence is added.
constexpr double kHazardPropDamage = 20;
// At this invincibility or below every hit is dropped (interactions hold the protagonist there).
constexpr double kIgnoreHits = -10;
// The flash counter's rest value, and the length of one grey or white step of the flash.
constexpr double kNoFlash = -10;
constexpr double kFlashStep = 3;
// The blink toggles the opacity at this period.
constexpr double kBlinkPeriod = 0.016;
constexpr uint8_t kFlashGrey = 127;
constexpr uint8_t kUntinted = 255;
// A shock hazard holds the protagonist in the shock state this long.
constexpr double kShockLength = 250;

// The three blinks' repeat timers, on the frame's running time, from 0.
struct HurtBlinkTimers {
  EverySecondsMemo character[3] = {{0}, {0}, {0}};
};

double& health(GameFrame& f) { return player_health(f); }

void set_tint(FrameObject& o, uint8_t level) { set_colour_keeping_alpha(o, level, level, level); }

// The sprites of the played character: Tavik, every N_Yeska or every N_Harrik3.
template <class Fn>
void for_each_character_sprite(GameFrame& f, double character, Fn fn) {
  if (character == player_character::protagonist) fn(tavik(f));
  if (character == player_character::shotgun_companion) for_each_instance(f, type_id::N_Yeska, fn);
  if (character == player_character::sword_ally) for_each_instance(f, type_id::N_Harrik3, fn);
}

void cancel_invincibility_in_menu(GameFrame& f) {
  FrameObject& box = movement_box(f);
  const double state = value(box, M::move1);
  if (state != special_state::read_sign && state != special_state::save_statue) return;
  value(box, M::invincible) = 0;
  tavik(f).color.a = kOpaque;
  for (int type : {int(type_id::N_Yeska), int(type_id::N_Harrik3)}) {
    for_each_instance(f, type, [](FrameObject& o) { o.color.a = kOpaque; });
  }
}

// Steps 5 to 7: every hazard touching the box sets the pending hit; the last one decides.
void test_hazards(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto vulnerable = [&box] { return value(box, M::invincible) > kIgnoreHits && value(box, M::invincible) <= 0; };
  if (vulnerable() && overlaps_room_prop(f, box, "a", 7)) {
    value(box, M::hurt) = global_number(f, global_value::scratch_offset) + kHazardPropDamage;
  }
  if (vulnerable()) {
    for_each_where(
        f, type_id::Gadget, SelectionStart::select_all,
        [&](FrameObject& g) {
          return value(g, alt::Gadget::kind) == gadget_kind::electric_trap && value(g, alt::Gadget::Hazard::live) == 0 &&
                 box.overlaps(g);
        },
        [&](FrameObject& g) { hurt_by_hazard_gadget(f, g); });
  }
  if (vulnerable()) {
    for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
      if (value(r, alt::Randoms::type) == random_type::hitbox && value(r, alt::Randoms::HitBox::target) >= hit_target::everyone &&
          box.overlaps(r)) {
        value(box, M::hurt) = value(r, alt::Randoms::HitBox::damage);
      }
    });
  }
}

// The hazard tests see the standing box: a taller pose is cut down for them and given back.
void test_hazards_on_standing_box(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& kept_height = global_number(f, global_value::scratch_counter);
  double& kept_width = global_number(f, global_value::scratch_angle);
  kept_height = 0;
  if (sprite_height(box) > kHurtBoxHeight) {
    kept_height = sprite_height(box);
    kept_width = box.get_width();
    box.set_height(kHurtBoxHeight);
    box.set_width(kHurtBoxWidth);
  }
  test_hazards(f);
  if (kept_height > kHurtBoxHeight) {
    box.set_height(static_cast<float>(kept_height));
    box.set_width(static_cast<float>(kept_width));
  }
}

void show_players_before_start(GameFrame& f) {
  for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) { y.color.a = kOpaque; });
}

// Opacity 255 and 0 alternate every 16 ms while the invincibility runs.
void blink_invincible(GameFrame& f, HurtBlinkTimers& blinks, double character) {
  const int who = std::clamp(trunc_i32(character), 0, 2);
  if (blinks.character[who].due(f.total_time, kBlinkPeriod)) {
    for_each_character_sprite(f, character, [](FrameObject& o) {
      const double a = (1 - o.color.a / 255.0) * 255;
      o.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
    });
  }
  if (value(movement_box(f), M::invincible) <= 0) {
    for_each_character_sprite(f, character, [](FrameObject& o) { o.color.a = kOpaque; });
  }
}

// Grey and white take turns every 3 ticks of the flash counter.
void flash_hurt_tint(GameFrame& f, double character) {
  const int step = trunc_i32(round_half_up(value(tavik(f), T::green) / kFlashStep));
  const uint8_t level = step % 2 == 0 ? kFlashGrey : kUntinted;
  for_each_character_sprite(f, character, [level](FrameObject& o) { set_tint(o, level); });
}

void reset_hurt_tint(GameFrame& f) {
  const double character = value(movement_box(f), M::character);
  if (character == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& o) { set_tint(o, kUntinted); });
  }
  if (character == player_character::sword_ally) {
    for_each_active_form(f, type_id::N_Harrik3, [](Sprite& o) { set_tint(o, kUntinted); });
  }
}

}  // namespace

void player::resume_low_health_effects(GameFrame& f, float speed) {
  for_each_instance(f, type_id::Effects, [speed](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::low_health) return;
    Sprite& s = sprite_of(e);
    s.resume_animation();
    s.set_animation_speed(speed);
  });
}

void regen_challenge_health(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "challenge_hp") || scene->has_cached(HT_SLOT(), "challenge_gas")) {
    return;
  }
  double& hp = health(f);
  hp += kRegenPerSecond * dt();
  if (hp >= protagonist_health::full) scene->remove("challenge_hp");
}

void hurt_by_hazard_gadget(GameFrame& f, FrameObject& gadget) {
  FrameObject& box = movement_box(f);
  const double damage = value(gadget, alt::Gadget::Hazard::damage);
  if (damage > 0) value(box, M::hurt) = global_number(f, global_value::scratch_offset) + damage;
  if (damage < 0 && value(box, M::move1) != special_state::shocked) {
    reset_and_lock_player(f);
    value(box, M::move1) = special_state::shocked;
    value(box, M::move3) = kShockLength;
  }
}

void run_shields_and_hurt_group(GameFrame& f) {
  // Taken on every pass, so the timers are made with the group's first pass rather than at the
  // first hit, in the middle of a fight.
  HurtBlinkTimers& blinks = f.state<HurtBlinkTimers>();
  prepare_chest_particle(f);
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  const double state = v(M::move1);

  // 1-3. Health regrown or held within bounds; no invincibility while reading or saving.
  if (global_number(f, global_value::challenge_level) == kOneHitChallenge && state != special_state::hurt &&
      state != special_state::dying) {
    regen_challenge_health(f);
  }
  if (health(f) > protagonist_health::full) health(f) = protagonist_health::full;
  if (v(M::invincible) > 0) cancel_invincibility_in_menu(f);

  // 4-9. The hazards touching the box.
  test_hazards_on_standing_box(f);
  remove_scene_key(f, HT_SLOT(), "hurted");
  if (global_number(f, global_value::level_started) == 0) {
    t.color.a = kOpaque;
    show_players_before_start(f);
  }

  // 10-15. Hits dropped, then the one that stays is taken.
  if (v(M::cutscene) == 1 || v(M::move1) == special_state::elevator_ride || v(M::move1) == special_state::walk_to_place) {
    v(M::hurt) = 0;
  }
  if (v(M::invincible) > 0) {
    v(M::hurt) = 0;
    v(M::invincible) -= frame_units();
    blink_invincible(f, blinks, v(M::character));
  }
  if (v(M::invincible) <= kIgnoreHits) v(M::hurt) = 0;
  if (v(M::hurt) > 0 && v(M::move1) == special_state::lift) v(M::hurt) = 0;
  if (v(M::hurt) > 0) take_hit(f);
  remove_scene_key(f, HT_SLOT(), "shieldhit");
  remove_scene_key(f, HT_SLOT(), "sparestack");

  // 17. The hurt state.
  if (v(M::move1) == special_state::hurt) {
    v(M::move5) += frame_units();
    hurt_state(f);
  }

  // 18-20. The hurt flash and its end; the low-health effect.
  double& green = value(t, T::green);
  if (green > 0) {
    green -= frame_units();
    flash_hurt_tint(f, v(M::character));
  }
  if ((v(M::invincible) > 0 && green > kNoFlash && green <= 0) || (v(M::invincible) <= 0 && green > kNoFlash)) {
    set_tint(t, kUntinted);
    green = kNoFlash;
    reset_hurt_tint(f);
  }
  if (v(M::invincible) <= 0 && health(f) <= kLowHealth) resume_low_health_effects(f, kLowHealthPulseSpeed);
}
