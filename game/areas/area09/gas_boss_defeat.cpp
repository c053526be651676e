// The gas boss's defeat, about ten and a half seconds: a white flash and his "Defeat" pose, blue
// puffs streaming off him, his last line over his head, his body sinking out of sight, a shake with
// 30 quads for the protagonist, a fade to black, and at last the fight removed with "endit" left
// for the room (in the boss rush, the way back to the hub instead).

#include "game/areas/area09/gas_boss.h"
#include "runtime/scene/number_text.h"
#include "game/areas/extra/extra.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"

namespace gas_boss {

namespace {

namespace E = alt::Effects;

// The defeat clock "me-death2" in ticks: the line at 100 (jumping to 200), the sinking from 320
// to 470, the shake and quads at 500 (jumping to 650), the black cover at 760 (to 800), the end at
// 920. The puffs stream until 600.
constexpr double kLineFrom = 100, kLineTo = 200, kSinkFrom = 320, kSinkTo = 470, kDropFrom = 500, kDropTo = 650;
constexpr double kPuffsUntil = 600, kCoverFrom = 760, kCoverTo = 800, kEnd = 920;
constexpr double kSlowMotion = 80, kSinkRate = 8, kDropShake = 7;
constexpr double kPuffPeriod = 0.1, kPuffSpread = 25, kPuffAbove = 40;
constexpr int kPuffRange = 51;
constexpr double kLineLeft = 64, kLineAbove = 160;
constexpr double kParked = -64;

bool of_kind(const FrameObject& e, double kind) { return !e.is_destroyed() && value(e, E::type) == kind; }

void destroy_effects(GameFrame& f, double kind) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!of_kind(e, kind)) return;
    if (kind == effect_kind::creature_apparition) e.set_position(0, 0);
    e.destroy();
  });
}

void full_screen_cover(GameFrame& f, const char* list) {
  FrameObject* view = first_of(f, type_id::ViewAnchor);
  if (view == nullptr) return;
  spawn_effect_call(f, "HUD", view->exact_x, view->exact_y, list, {type_id::NPC});
}

void blue_puff(GameFrame& f, const Sprite& b) {
  if (!f.state<Area09State>().defeat_puff.due(f.total_time, kPuffPeriod) || get(f, Key::death2) >= kPuffsUntil) return;
  const int h = trunc_i32(b.get_height());
  const double y = b.exact_y - kPuffAbove - (h > 0 ? random_int(h) : 0);
  const double x = b.exact_x - kPuffSpread + random_int(kPuffRange);
  spawn_effect_call(f, "Collisions", x, y, property_text({"Animation,Blue Puff"}), {type_id::NPC});
}

void end_fight(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!is_bystander_box(n)) return;
    const double identity = value(n, N::variable);
    for_each_instance(f, type_id::N_Usselt, [&](FrameObject& u) {
      if (u.get_identity_value() == identity) u.destroy();
    });
    n.destroy();
  });
  f.scene_variables()->clear();
  each_body(f, [](Sprite& b) { b.destroy(); });
  if (end_fight_for_boss_rush(f, level_flag::second_fortress_boss)) return;
  f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "endit", 0);
  set_gas_boss_on(f, false);
}

}  // namespace

void begin_gas_boss_defeat(GameFrame& f) {
  reset_moves_all_selected(f);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0, {type_id::NPC});
  full_screen_cover(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,400");
  global_number(f, global_value::slow_motion_timer) = kSlowMotion;
  each_body(f, [](Sprite& b) {
    b.set_animation("Defeat");
    b.restart_animation();
    b.set_layer(level_layer::text);
  });
  for (double kind : {static_cast<double>(gas_boss_effect::hand_bomb), static_cast<double>(gas_boss_effect::emp),
                      static_cast<double>(effect_kind::vortex), static_cast<double>(effect_kind::creature_apparition),
                      static_cast<double>(effect_kind::inert_24)}) {
    destroy_effects(f, kind);
  }
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (g.is_destroyed() || value(g, alt::Gadget::kind) != gadget_kind::electric_trap) return;
    g.destroy();
    g.set_position(kParked, kParked);
  });
}

void run_gas_boss_defeat(GameFrame& f) {
  for (double kind : {static_cast<double>(effect_kind::creature_apparition),
                      static_cast<double>(gas_boss_effect::hand_bomb), static_cast<double>(gas_boss_effect::emp)}) {
    destroy_effects(f, kind);
  }
  FrameObject* first = first_of(f, type_id::N_Trastel);
  if (first != nullptr) blue_puff(f, sprite_of(*first));
  const auto d = [&f] { return get(f, Key::death2); };
  if (d() >= kLineFrom && d() < kLineTo) {
    set(f, Key::death2, kLineTo);
    if (first != nullptr) {
      Sprite& line = new_sprite(f, type_id::MenuElement, first->exact_x - kLineLeft, first->exact_y - kLineAbove,
                                level_layer::text);
      value(line, alt::MenuElement::text_id) = gas_boss_line::defeat;
    }
  }
  if (d() >= kSinkFrom && d() < kSinkTo) {
    const double sink = (d() - kSinkFrom) * dt() * kSinkRate;
    each_body(f, [&](Sprite& b) { b.set_position(b.exact_x, b.exact_y + sink); });
  }
  if (d() >= kDropFrom && d() < kPuffsUntil) {
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::shake) = kDropShake;
    play_sound_call(f, sound_id::boom, 1.25, first != nullptr ? first->exact_x : 0, 0, {type_id::NPC});
    set(f, Key::death2, kDropTo);
    const Sprite& m = sprite_of(mother(f));
    drop_quads_call(f, m.exact_x, m.exact_y - m.get_height() / 2, quad_reward::story_end, {type_id::NPC});
    each_body(f, [](Sprite& b) { b.set_visible(false); });
  }
  if (d() >= kCoverFrom && d() < kCoverTo) {
    set(f, Key::death2, kCoverTo);
    full_screen_cover(
        f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,0,Opacity,0,#Opacity,0,#SubOpacity,-100,#Cutscene,1");
  }
  if (d() >= kEnd) end_fight(f);
}

}  // namespace gas_boss
