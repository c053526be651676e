// The mass-attack boss's end: once the shared pool is spent the fight is won; the defeat flashes,
// grants the achievement and freezes the protagonist at the arena's centre, the fight's missiles
// are cleared on every update, and the outro clock "cbadd" runs the fighters' leap apart, their
// landing, a line of text and their exit over the arena's edges before the fight closes. In the
// boss rush the outro stops early and sends the protagonist back to the hub.

#include <cmath>

#include "game/areas/extra/mass_fighter.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/platform/steam.h"
#include "runtime/scene/hashtable.h"

namespace mass_attack {

namespace {

namespace C = alt::N_Corner;
namespace D = alt::Demo;
namespace E = alt::Effects;
namespace M = alt::Mother;
namespace N = alt::NPC;

// The outro clock's stages ("cbadd", 60 a second from the win): where each starts, or the value
// the clock jumps to once it has run.
enum class OutroStage : int {
  // Most stages come in pairs, a start and the value jumped to. At 120 the leap fires and the
  // clock becomes 300, outside the leap's window, so it cannot fire again. The skipped numbers
  // take no time.
  defeat = 0,
  leap = 120,
  leaping = 300,
  landing = 340,
  landed = 500,
  // Two uses: a boss rush ends from here on, while an ordinary fight moves on to scene_mode.
  rush_stop = 550,
  scene_mode = 560,
  text = 700,
  text_shown = 710,
  exit = 980,
  exiting = 1000,
  end = 1120,
};


constexpr double kOutroText = 3738;      // the line the outro shows
constexpr double kLeapApart = 320, kExitReach = 256, kExitDrop = 480;
inline const char* const kAchievement = "VARNHOLT";

bool is_box(const FrameObject& n) {
  const double kind = v(n, N::type);
  return kind == npc_kind::fighter1_health_box || kind == npc_kind::fighter2_health_box;
}

bool is_effect(const FrameObject& e, int32_t kind) { return v(e, E::type) == kind; }

// The fight's objects that fly, destroyed; a wave also stops hitting (it still runs this update).
void destroy_effects(GameFrame& f, int32_t kind, bool stop_hitting) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_effect(e, kind)) return;
    e.destroy();
    if (stop_hitting) v(e, E::variable5) = 1;
  });
}

// Waves are found by type and then by animation, so an effect showing that animation goes even if
// its type is another one.
void clear_energy_waves(GameFrame& f) {
  destroy_effects(f, effect_type::energy_wave, true);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!sprite_of(e).animation_is("His Saturn")) return;
    e.destroy();
    v(e, E::variable5) = 1;
  });
}

// Runs on each update after the win, so missiles spawned late are removed too. The health boxes
// are only stopped and disabled here; remove_fighters destroys them when the fight closes.
void clear_fight_objects(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (!is_box(n)) return;
    v(n, N::moving) = 0;
    v(n, N::enabled) = 0;
  });
  destroy_effects(f, effect_type::thrown_sword, false);
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (v(r, alt::Randoms::value2) == generator_kind::fire_wave) r.destroy();
  });
  destroy_effects(f, effect_type::energy_wave, true);
  destroy_effects(f, effect_type::wave_trail, false);
  destroy_effects(f, effect_kind::falling_fireball, false);
  destroy_effects(f, effect_kind::ground_flame, false);
}

// Runs while the outro clock is exactly 0. The outro adds to the clock later in the same update,
// which keeps this to a single run as long as time advances.
void mass_attack_boss_defeated(GameFrame& f) {
  set_state(f, Key::ctogether2, Together::off);
  fighter_reset(f, 1);
  fighter_reset(f, 2);
  for_each_instance(f, type_id::N_Corner, [](FrameObject& c) {
    v(c, C::afterimage_clock) = kAfterimagesOn;
    c.color = Color{255, 255, 255, c.color.a};
  });
  // Written only when absent, so an existing value is kept; close_fight later clears the whole
  // table, this entry included.
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "donefight", 0);
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  static const std::string kFlash = "AnimFrame,23,Width,1280,Height,720,#Type,16,#Cutscene,54,Back";
  spawn_effect_call(f, "HUD", view.exact_x, view.exact_y, kFlash);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0);
  restart_music_slot_call(f, 1);
  change_music_call(f, 0, 1, 2, 0);
  zero_player_state(f);
  lock_player(f);
  FrameObject& m = protagonist(f);
  v(m, M::direction) = 1;
  // The stored position and the object itself are both moved, so the two agree when the
  // protagonist is held at the centre.
  v(m, M::x) = get(f, Key::ccenter);
  v(m, M::y) = get(f, Key::cground);
  place_at(m, v(m, M::x), v(m, M::y));
  v(m, M::anilock) = 0;
  clear_energy_waves(f);
  set_steam_achievement(kAchievement);
  show_speech_bubble_call(f, kAchievement);
}

// Returns the first Demo with this id, or null when there is none; callers must test for it.
FrameObject* body_of(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (found == nullptr && v(d, D::id) == id) found = &d;
  });
  return found;
}

// Fighter `id`'s N_Corners show its flip from the start, on `layer` when one is given.
void outro_flip(GameFrame& f, double id, int layer) {
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id) return;
    show_from_start(sprite_of(c), fighter_animation(c, "Flip").c_str());
    // A negative layer leaves the fighter on the layer he is on, as the leap does.
    if (layer >= 0) c.set_layer(layer);
  });
}

void arc_with_demos(GameFrame& f, double id, double speed, double sx, double sy, double ex, double ey, double cy) {
  arc_call(f, id, speed, sx, sy, ex, ey, 0, cy, 1, {type_id::Demo});
}

// Both fighters leap from the centre, where the protagonist was placed, and land facing inward.
// With the centre at 1000, fighter 1 faces right and lands at 680, fighter 2 faces left and lands
// at 1320.
void outro_fighters_leap(GameFrame& f) {
  const double centre = get(f, Key::ccenter), floor = get(f, Key::cground);
  for (double id : {1.0, 2.0}) {
    FrameObject* body = body_of(f, id);
    if (body == nullptr) continue;
    v(*body, D::direction) = id == 1 ? 1 : -1;
    v(*body, D::shake) = 0;
    arc_with_demos(f, id, 0.6, centre, floor, centre - v(*body, D::direction) * kLeapApart, floor, floor - 600);
    outro_flip(f, id, -1);
  }
  if (FrameObject* bystander = body_of(f, 3)) {
    text(*bystander, D::animation) = "Scared";
    v(*bystander, D::nextanim) = 0;
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (v(e, E::cutscene) == effect_mark::mass_defeat_flash) v(e, E::subopacity) = 100;
  });
  // Comes after the arcs are set up and starts them a fifth of the way in. It also replaces any
  // progress of 1 left from an earlier arc, which outro_fighters_land would take for a landing.
  for_each_instance(f, type_id::N_Corner, [](FrameObject& c) { v(c, C::arc_progress) = 0.2; });
}

// Polled while the clock is between 340 and 500. The first finished arc moves the clock to 500, so
// the impact plays once; if none finishes in time the clock reaches 500 by itself and the outro
// goes on without it.
void outro_fighters_land(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { any = any || v(c, C::arc_progress) == 1; });
  if (!any) return;
  set(f, Key::cbadd, as_number(OutroStage::landed));
  shake_view(f, 10);
  play_sound_call(f, sound_id::crumble, 1.25, 0, -2, {type_id::N_Corner});
  play_sound_call(f, sound_id::thump, 1.2, 0, -2, {type_id::N_Corner});
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    // A fighter still in the air keeps his flip and afterimages, and gets no dust below.
    if (v(c, C::arc_progress) != 1) return;
    show_from_start(sprite_of(c), fighter_animation(c, "Thud").c_str());
    v(c, C::afterimage_clock) = 0;
  });
  static const std::string kDust = "#Value2,3";
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::arc_progress) == 1) spawn_random_call(f, "Back", c.exact_x, c.exact_y, kDust, {type_id::N_Corner});
  });
}

void outro_fighters_exit(GameFrame& f) {
  const double floor = get(f, Key::cground);
  for (double id : {1.0, 2.0}) {
    FrameObject* body = body_of(f, id);
    if (body == nullptr) continue;
    const double side = id == 1 ? -1 : 1;
    // From where he stands, each fighter leaps 256 outward and ends 480 below the floor: fighter 1
    // from 680 to 424, fighter 2 from 1320 to 1576. The front layer keeps him drawn over the
    // scenery as he drops.
    arc_with_demos(f, id, 1.2, body->exact_x, floor, body->exact_x + side * kExitReach, floor + kExitDrop, floor - 100);
    outro_flip(f, id, level_layer::front);
  }
}

// The fighters' bodies go with every other Demo of id 2 or less; the bystander (id 3) stays. Then
// the two health boxes.
void remove_fighters(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (v(d, D::id) <= 2) v(d, D::destroy) = 1;
  });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (v(n, N::type) == npc_kind::fighter1_health_box) n.destroy();
  });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (v(n, N::type) == npc_kind::fighter2_health_box) n.destroy();
  });
}

// Gives control back and undoes what the defeat set up. The victory flag goes into the story
// flags, which the clearing of the scene variables does not touch.
void close_fight(GameFrame& f) {
  FrameObject& m = protagonist(f);
  v(m, M::direction) = 1;
  v(m, M::cutscene) = 0;
  // Half the sprite's height is taken off y to put the drop at the protagonist's middle.
  drop_quads_call(f, m.exact_x, static_cast<float>(m.exact_y - sprite_of(m).get_height() / 2), 30);
  f.story_flags()->set_double_if_absent("beat_varnie", 1);
  f.scene_variables()->clear();
  unlock_player(f);
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  v(view, alt::ViewAnchor::camera_mode) = camera_control::follow;
  v(view, alt::ViewAnchor::health) = 100;
  set_fight_on(f, false);
  remove_fighters(f);
}

// Runs from clock 500 on. Each stage moves the clock past its own start as it fires, and the key
// is read again before the later tests because an earlier one may have changed it.
void outro_sequence(GameFrame& f) {
  const double clock = get(f, Key::cbadd), step = frame_units();
  // Until the exit begins, frames past 3 are forced back to 4, which holds the fighters in their
  // landed pose; from 1000 on the exit flip plays freely.
  if (clock < as_number(OutroStage::exiting)) {
    for_each_instance(f, type_id::N_Corner, [](FrameObject& c) {
      if (sprite_of(c).get_frame() > 3) sprite_of(c).force_frame(4);
    });
  }
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
  if (rush && clock >= as_number(OutroStage::rush_stop)) {
    ExtraSectionState& extra = f.state<ExtraSectionState>();
    // Tried on each update from 550 until it reports success, and only then is the fight switched
    // off. The return keeps the text, the exit and close_fight out of a boss rush.
    if (end_fight_for_boss_rush(f, extra.mass_attack_boss, true)) set_fight_on(f, false);
    return;
  }
  if (!rush && clock_step_due(clock, step, as_number(OutroStage::rush_stop), as_number(OutroStage::scene_mode))) {
    set(f, Key::cbadd, as_number(OutroStage::scene_mode));
    v(protagonist(f), M::cutscene) = 1;
  }
  if (clock_step_due(get(f, Key::cbadd), step, as_number(OutroStage::text), as_number(OutroStage::text_shown))) {
    set(f, Key::cbadd, as_number(OutroStage::text_shown));
    Sprite& line = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    v(line, alt::MenuElement::text_id) = kOutroText;
    v(protagonist(f), M::direction) = -1;
  }
  if (clock_step_due(get(f, Key::cbadd), step, as_number(OutroStage::exit), as_number(OutroStage::exiting))) {
    set(f, Key::cbadd, as_number(OutroStage::exiting));
    outro_fighters_exit(f);
  }
  // 120 units after the exit starts, two seconds at 60 a second, which gives the fighters time to
  // drop out before their bodies are removed.
  if (get(f, Key::cbadd) >= as_number(OutroStage::end)) close_fight(f);
}

// The first tests use a wide window, not an exact value, so a long frame that steps over 120 or
// 340 still triggers its stage.
void mass_attack_boss_outro(GameFrame& f) {
  add(f, Key::cbadd, frame_units());
  const double clock = get(f, Key::cbadd);
  if (clock >= as_number(OutroStage::leap) && clock < as_number(OutroStage::leaping)) {
    set(f, Key::cbadd, as_number(OutroStage::leaping));
    global_number(f, global_value::slow_motion_timer) = 100;
    outro_fighters_leap(f);
  }
  // Read again because the leap may just have set the clock to 300; at least 40 more units then
  // pass before a landing is looked for.
  const double now = get(f, Key::cbadd);
  if (now >= as_number(OutroStage::landing) && now < as_number(OutroStage::landed)) outro_fighters_land(f);
  // A landing that sets the clock to 500 enters the sequence in the same update.
  if (get(f, Key::cbadd) >= as_number(OutroStage::landed)) outro_sequence(f);
}

}  // namespace

// A health box destroyed earlier in the pass still counts: skipped, a box taken down and removed in
// one pass would leave the fight unwon for good.
void mass_attack_boss_end_check(GameFrame& f) {
  // Once won, the phase is no longer worked out from the boxes, so the outro keeps running
  // whatever becomes of them.
  if (!state_is(f, Key::cbehave, Phase::won)) {
    bool spent = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      // Fighter 1's box alone decides the win, since the pool is shared.
      spent = spent || (v(n, N::type) == npc_kind::fighter1_health_box && v(n, N::health) <= kHealthFloor);
    });
    if (spent) set_state(f, Key::cbehave, Phase::won);
  }
  if (!state_is(f, Key::cbehave, Phase::won)) return;
  // The order matters: the defeat needs the clock still at 0, and the outro, which advances it,
  // comes last.
  if (get(f, Key::cbadd) == as_number(OutroStage::defeat)) mass_attack_boss_defeated(f);
  clear_fight_objects(f);
  mass_attack_boss_outro(f);
}

}  // namespace mass_attack
