// The creature's defeat once the rider is beaten: the protagonist held, the companions gone, the
// scene actors turned to the rider; then a timeline on "mo_behave2" (ticks): the shaking, exploding
// collapse, and either the boss rush's next room or a second flash and the end cutscene.

#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/areas/extra/extra.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;

// Tick marks on "mo_behave2": blasts from 150 up to 330, the flash between 330 and 340, the end
// from 410. The flash moves the clock to 340 itself, so these must stay in ascending order.
constexpr double kCollapseStart = 150, kFlashTick = 330, kQuietTick = 340, kEndTick = 410;


// `k` is the actor's place among those with the same id and picks both its rider and its sprite. A
// rider at 900 and an actor at 700 give direction 1. The animation fields are reset so that the
// actor starts over from "Default".
void turn_actor_to_rider(GameFrame& f, FrameObject& actor, int k, int sprite_type) {
  value(actor, D::direction) = sign(partner(f, type_id::N_Mother, k)->exact_x - actor.exact_x);
  value(actor, D::uid) = partner(f, sprite_type, k)->get_identity_value();
  text(actor, D::animwas) = "0";
  text(actor, D::animation) = "Default";
  value(actor, D::nextanim) = 0;
  value(actor, D::animstart) = 0;
}

void defeat_explosions(GameFrame& f, Area08State& area, Hashtable& s) {
  const double mx = s.get_number_cached(HT_SLOT(), "mo_mainx"), my = s.get_number_cached(HT_SLOT(), "mo_mainy");
  static const std::string kSmallBlast = "Animation,Explosion 2,#MoveSpeed,200,#MoveDir,-90";
  static const std::string kLargeBlast = "Animation,Explosion 3,#MoveSpeed,200,#MoveDir,-90";
  const auto blast = [&](const std::string& list) {
    // The draws are separate statements because the order of evaluation inside a call's arguments
    // is not fixed. The blasts spread about 180 pixels to each side of the main point and 120
    // above and below it.
    const int d1 = random_int(240);
    const int d2 = random_int(360);
    spawn_effect_call(f, "back", mx + 180 - d2, my + 120 - d1, list);
  };
  // Three independent timers, so one pass may fire several, one or none of them.
  if (area.defeat_small_blasts.due(f.total_time, 0.05)) blast(kSmallBlast);
  if (area.defeat_large_blasts.due(f.total_time, 0.1)) blast(kLargeBlast);
  if (area.defeat_rumble.due(f.total_time, 0.18)) {
    // Varies the pitch factor from 0.7 up to about 1.1; a draw of 200 gives 0.9.
    const float frequency = static_cast<float>(700 + random_int(401)) / 1000.0f;
    // The channel-sound call numbers its channel from 1.
    play_channel_sound_call(f, sound_id::explosion, frequency, 0, -6, sound_channel::from_number(47));
  }
}

void defeat_cleanup(GameFrame& f) {
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& actor) {
    // `k` moves on only for actors with id 10, so the first of them gets the first rider.
    if (value(actor, D::id) == 10) value(actor, D::uid) = partner(f, type_id::N_Mother, k++)->get_identity_value();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).animation_is("Seltrine Spout")) e.destroy();
  });
}

}  // namespace

void creature_defeated_setup(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.set_visible(false);
  });
  // The count is zeroed ahead of each of the two calls, so neither works with a count left by an
  // earlier one.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    const double kind = value(n, alt::NPC::type);
    // An inclusive range, so it depends on the order of the npc_kind values: a kind numbered
    // between the two ends is removed as well.
    if (kind >= npc_kind::shotgun_companion && kind <= npc_kind::bomb_ally) n.destroy();
  });
  // One counter for each id, since each kind of actor is paired with its own list of sprites.
  int pimbrel = 0, yeska = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& actor) {
    const double id = value(actor, D::id);
    if (id == 13) turn_actor_to_rider(f, actor, pimbrel++, type_id::N_Pimbrel);
    if (id == 14) turn_actor_to_rider(f, actor, yeska++, type_id::N_Yeska);
    if (id == 15) {
      text(actor, D::animwas) = "0";
      text(actor, D::animation) = "Sit";
      value(actor, D::nextanim) = 0;
      value(actor, D::animstart) = 4;
      // Start, end and forced frame are all 4, which holds the sitting pose on a single frame.
      value(actor, D::animend) = 4;
      value(actor, D::forceframe) = 4;
    }
  });
}

void run_creature_defeat(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  Hashtable& s = *scene;
  Area08State& area = f.state<Area08State>();
  // Read afresh at each test because the flash step changes the clock partway through the pass.
  const auto clock = [&] { return s.get_number_cached(HT_SLOT(), "mo_behave2"); };
  if (clock() >= kCollapseStart && clock() < kFlashTick) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::shake) = 5;
    value(scroll, alt::Scroll::shakevel) = 8;
    defeat_explosions(f, area, s);
  }
  // Asked on each pass from the flash tick on. When it returns true the fight is already over, so
  // nothing below may run.
  if (clock() >= kFlashTick && end_fight_for_boss_rush(f, area.creature_fight, false)) return;
  if (!story_has(f, HT_SLOT(), "bossrush") && clock() >= kFlashTick && clock() < kQuietTick) {
    // Pushes the clock out of the flash window, so the flash, its sounds and the cleanup happen
    // once even if several passes fall between 330 and 340.
    s.set_int_cached(HT_SLOT(), "mo_behave2", static_cast<int>(kQuietTick));
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y,
                      "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,300,#SubOpacity,100");
    play_sound_call(f, sound_id::boom, 0.5, 0, -2);
    play_sound_call(f, sound_id::explosion, 0.5, 0, -2);
    defeat_cleanup(f);
  }
  if (clock() >= kEndTick) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
    // Clearing the scene variables drops the defeat clock too, so this step is not met again with
    // a clock still past 410.
    s.clear();
    start_cutscene_call_flag(f, 2, 0);
    area.creature_fight = false;
  }
}
