// The brawler's jump and fire: he crouches, leaps high across the arena's centre line, turns at
// the top and fires one shot down into the arena, then falls ever faster back to the height he
// left from. He cannot be hurt while in the air.

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"

namespace {

using namespace brawler;

// The clock: the crouch at 20 (to 100), the take-off at 110 (200 while in the air), the top of the
// leap (350, falling), the landing (600).
enum class JumpStep : int { crouch = 20, crouched = 100, take_off = 110, airborne = 200, falling = 350, landed = 600 };
constexpr double at(JumpStep s) { return static_cast<double>(s); }
// The leap's speed, how far beyond the centre line it lands, and how far below the view's top.
constexpr double kLeapSpeed = 1.5, kBeyondCentre = 500, kBelowViewTop = 160;
// The fall gains this many pixels per second in each second (8 per tick of the clock).
constexpr double kFallGain = 8;

void crouch(GameFrame& f) {
  const FrameObject& b = boss(f);
  spawn_random_call(f, "Back", b.exact_x, b.exact_y, property_text({"#Value2,3"}), {type_id::NPC});
  spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                    property_text({"AnimFrame,7,Width,120,Height,120,#Resize,500,#SubOpacity,100,Filter,10025880"}),
                    {type_id::NPC});
  set(f, Key::move2, at(JumpStep::crouched));
  face_x(f, get(f, Key::center));
}

void take_off(GameFrame& f) {
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Jump"); });
  set(f, Key::move2, at(JumpStep::airborne));
  play_sound_call(f, sound_id::gong, 0.55, 0, -4, {type_id::NPC});
  const FrameObject& b = boss(f);
  const double d = value(b, N::direction);
  start_brawler_bezier(f, 1, kLeapSpeed, b.exact_x, b.exact_y, get(f, Key::center) + d * kBeyondCentre,
                       first_of(f, type_id::ViewAnchor)->exact_y + kBelowViewTop, 0, 0);
  set_weaknesses(f, kShieldedWeaknesses);
}

void jump_shot(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { value(n, N::direction) = -value(n, N::direction); });
  set(f, Key::move4, kQuarterTurn - value(boss(f), N::direction) * 62);
  shake_view(f, 8);
  fire_gun(f, get(f, Key::move4), -2, "#Type,73,#Variable8,1,Invisible,#MoveSpeed,800,#MoveDir,",
           "Animation,Smoke 2,#MoveSpeed,500,Width*,1.5,Height*,1.5,#MoveDir,");
  each_body(f, [](Sprite& s) {
    s.set_animation("Fury Fire");
    s.force_frame(4);
    s.resume_animation();
  });
}

// The landing comes on the first pass the boss's box is back at or below the height he left.
void jump_land(GameFrame& f) {
  const double ground = get(f, Key::move5);
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  if (keep_selected(f.instances(type_id::NPC), [&](FrameObject& n) { return n.exact_y >= ground; }) == 0) return;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    value(n, N::y) = ground;
    place_at(n, n.exact_x, ground);
  });
  play_sound_call(f, sound_id::thump, 0.75, boss(f).exact_x, -2, {type_id::NPC});
  set(f, Key::move2, at(JumpStep::landed));
  spawn_random_call(f, "Front", boss(f).exact_x, boss(f).exact_y, property_text({"#Value2,3"}), {type_id::NPC});
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Land"); });
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { text(n, N::weaknesses) = kNormalWeaknesses; });
}

}  // namespace

namespace brawler {

void brawler_move_jump(GameFrame& f) {
  const auto clock = [&] { return get(f, Key::move2); };
  if (clock() == 0) {
    set(f, Key::move5, boss(f).exact_y);
    each_boss(f, [](FrameObject& n) { value(n, N::enabled) = 0; });
  }
  add(f, Key::move2, dt() * 60);
  if (clock() >= at(JumpStep::crouch) && clock() < 50) crouch(f);
  if (clock() >= at(JumpStep::take_off) && clock() < at(JumpStep::airborne)) take_off(f);
  if (clock() >= at(JumpStep::airborne) && clock() < at(JumpStep::falling) && get(f, Key::lerp) == 1) {
    set(f, Key::move2, at(JumpStep::falling));
    jump_shot(f);
  }
  if (clock() >= at(JumpStep::falling) && clock() < at(JumpStep::landed)) {
    const double gain = (clock() - at(JumpStep::falling)) * kFallGain * dt();
    each_boss(f, [&](FrameObject& n) { value(n, N::y) += gain; });
    jump_land(f);
  }
  if (clock() >= at(JumpStep::landed) && body_shows(f, nullptr, 6)) end_move(f, 40);
}

}  // namespace brawler
