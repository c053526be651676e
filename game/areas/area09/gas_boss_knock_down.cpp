// The gas boss caught by a blow-block: a boss on the ground who touches a moving blow-block shows
// himself at once, is held on the block while it moves, and when it stops is thrown back, loses
// 35 % of his health and sees stars; later he turns invisible and jumps to the next floor.

#include <cmath>

#include "game/areas/area09/gas_boss.h"
#include "runtime/scene/number_text.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"

namespace gas_boss {

namespace {

namespace G = alt::Gadget;
namespace B = alt::Gadget::BlowBlock;
namespace E = alt::Effects;

// "me-move2" of the knock-down: held on the block, then a tick counter from the throw.
enum class KnockStep : int { held = 0, thrown = 1 };

constexpr double kKnockSparkFirst = 30, kKnockSparkStep = 60, kHitStop = 8;
constexpr int kKnockSparks = 6;
constexpr int kKnockedFrame = 2, kLyingFrame = 1;
// Pinned 46 pixels behind the block's centre; thrown back at 650 pixels a second for 35 % of his
// maximum health, the stars 24 above his head.
constexpr double kBehindBlock = 46, kThrowSpeed = -650, kThrowDamage = 0.35, kStarsOverHead = 24;
// The ticks from the throw: the turning-invisible puff at 250 (the counter jumps to 350), the
// jump to the next floor at 380.
constexpr double kPuffFrom = 250, kPuffTo = 350, kJumpAt = 380;

bool moving_blow_block(const FrameObject& g) {
  return !g.is_destroyed() && value(g, G::kind) == gadget_kind::blow_block && value(g, B::speed) != 0;
}

double height_of(FrameObject& n) { return sprite_of(n).get_height(); }

void catch_boss(GameFrame& f, FrameObject& n, const FrameObject& block) {
  {
    SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
    SelectionGuard gadgets(f, type_id::Gadget, SelectionStart::select_all);
    gas_boss_reset_moves(f);
  }
  set_behaviour(f, Behaviour::knocked_down);
  set(f, Key::behave2, 0);
  set(f, Key::move1, value(block, G::id));
  set(f, Key::invisible, 0);
  set(f, Key::opacity, kFullOpacity);
  set(f, Key::opacity2, kFullOpacity);
  const double x = n.exact_x, y = n.exact_y - height_of(n) / 2;
  play_sound_call(f, sound_id::crumble, 0.82, x, -4, {type_id::NPC});
  play_sound_call(f, sound_id::boing, 0.55, x, -6, {type_id::NPC});
  double& direction = global_number(f, global_value::scratch_counter);
  spawn_effect_call(
      f, "Text", x, y,
      property_text({"AnimFrame,5,Angle,800,#MoveSpeed,1600,#Resize,-400,#MoveDir,", number_to_string(direction)}),
      {type_id::NPC});
  direction = kKnockSparkFirst;
  global_number(f, global_value::hit_stop_timer) = kHitStop;
  value(n, N::enabled) = 0;
  value(n, N::moving) = 0;
  value(n, N::speed) = 0;
  each_body(f, [](Sprite& b) {
    b.set_animation("Knocked");
    b.force_frame(kKnockedFrame);
    b.resume_animation();
  });
  for (int k = 0; k < kKnockSparks; ++k) {
    spawn_effect_call(
        f, "Text", x, y,
        property_text({"AnimFrame,8,Width*,0.4,Height*,0.4,Angle,800,#MoveSpeed,1600,#Resize,-400,Back,#MoveDir,",
                       number_to_string(direction)}),
        {type_id::NPC});
    direction += kKnockSparkStep;
  }
}

void throw_boss(GameFrame& f, FrameObject& n) {
  set(f, Key::move2, static_cast<int>(KnockStep::thrown));
  value(n, N::enabled) = 1;
  value(n, N::health) -= kThrowDamage * value(n, N::maxhealth);
  value(n, N::speed) = value(n, N::direction) * kThrowSpeed;
  Sprite* stars = make_effect(f, n.exact_x, n.exact_y - height_of(n) - kStarsOverHead, level_layer::front);
  if (stars != nullptr) {
    value(*stars, E::type) = effect_kind::npc_attached_mark;
    value(*stars, E::movedir) = value(n, N::id);
    value(*stars, E::variable2) = value(n, N::id);
    stars->set_animation("Stars");
  }
  play_sound_call(f, sound_id::dizzy, 2, n.exact_x, -3, {type_id::NPC});
}

// Held on the block while it moves (pinned behind its centre, facing against its push), thrown
// when it stops.
void hold_on_block(GameFrame& f) {
  FrameObject* block = nullptr;
  FrameObject* pushing = nullptr;
  bool stopped = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (g.is_destroyed() || value(g, G::id) != get(f, Key::move1)) return;
    if (block == nullptr) block = &g;
    if (value(g, B::speed) != 0 && pushing == nullptr) pushing = &g;
    stopped = stopped || value(g, B::speed) == 0;
  });
  if (block == nullptr || get(f, Key::move2) != static_cast<int>(KnockStep::held)) return;
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  if (n == nullptr) return;
  if (pushing != nullptr) {
    value(*n, N::direction) = -sign(value(*pushing, B::speed) * cos_deg(value(*pushing, B::direction)));
  }
  const float middle =
      static_cast<float>(block->get_box_edge(BoxEdge::left) + block->get_box_edge(BoxEdge::right)) / 2.0f;
  value(*n, N::x) = static_cast<double>(middle) - value(*n, N::direction) * kBehindBlock;
  value(*n, N::y) = block->get_box_edge(BoxEdge::bottom);
  n->set_position(round_half_up(value(*n, N::x)), round_half_up(value(*n, N::y)));
  if (stopped) throw_boss(f, *n);
}

}  // namespace

void gas_boss_knock_down_test(GameFrame& f) {
  if (get(f, Key::bezier) != 0) return;
  each_boss(f, [&](FrameObject& n) {
    if (behaviour_is(f, Behaviour::knocked_down)) return;
    FrameObject* block = nullptr;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (block == nullptr && moving_blow_block(g) && n.overlaps(g)) block = &g;
    });
    if (block != nullptr) catch_boss(f, n, *block);
  });
}

void gas_boss_knocked_down(GameFrame& f) {
  hold_on_block(f);
  if (get(f, Key::move2) >= static_cast<int>(KnockStep::thrown)) {
    add(f, Key::move2, frame_units());
    each_body(f, [](Sprite& b) { b.force_frame(kLyingFrame); });
  }
  if (get(f, Key::move2) >= kPuffFrom && get(f, Key::move2) < kPuffTo) {
    set(f, Key::move2, kPuffTo);
    transformation_puff(f, false);
    const double id = value(boss(f), N::id);
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, E::type) == effect_kind::npc_attached_mark && value(e, E::variable2) == id) e.destroy();
    });
  }
  if (get(f, Key::move2) < kJumpAt) return;
  jump_to_next_floor(f);
}

}  // namespace gas_boss
