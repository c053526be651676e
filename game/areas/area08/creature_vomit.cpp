// The creature's vomit (animation state 7), the one moment its head is open: it quivers, shakes
// its head, opens its mouth (the head sprite shows and with it the head box), spits four blasts
// from the head box, each with a recoil, a shake, a flash, an explosion and a sound, then closes
// its mouth. On the challenge level the blasts come faster.

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;

constexpr int kShotCount = 4;
// How far the clock is turned back after a blast. From 200 it falls to 130, or to 150 on the
// challenge level, and the next blast waits until it has climbed to 200 again.
constexpr double kShotStep = 70, kChallengeShotStep = 50;
constexpr double kRecoil = 100;
constexpr int kMouthOpenFrame = 14, kMouthClosedFrame = 5;
constexpr int64_t kSparkEvery = 200;

// Both ends of the range are included, so a call such as chest to head relies on the numeric order
// of the creature_part kinds. Only selected parts are visited.
template <class Fn>
void each_of(GameFrame& f, int32_t kind_from, int32_t kind_to, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) >= kind_from && value(p, B::kind) <= kind_to) fn(p);
  });
}

void show_head_sprite(GameFrame& f, bool visible) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == creature_effect::head_sprite) e.set_visible(visible);
  });
}

// Swings main body, chest and head sideways on one angle, with widths of 8, 16 and 32, so the head
// moves furthest: at 180 degrees the offsets are -8, -16 and -32.
void pose_vomit_shake(GameFrame& f, Hashtable& s) {
  // Cuts the shake short at 130. animate_vomit reads the clock again afterwards, so the mouth pose
  // starts in the same pass and overrides the offsets set here.
  if (s.get_number_cached(HT_SLOT(), "mo_animvar1") >= 130) s.set_int_cached(HT_SLOT(), "mo_animvar1", 150);
  // The angle is advanced here only once it has reached 180, and then by 1250 degrees a second,
  // about three and a half turns.
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") >= 180) s.add_double_cached(HT_SLOT(), "mo_animvar2", 1250 * dt());
  const double psi = s.get_number_cached(HT_SLOT(), "mo_animvar2");
  each_of(f, creature_part::main_body, creature_part::main_body, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 8 * cos_deg(psi);
  });
  each_of(f, creature_part::chest, creature_part::chest, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 16 * cos_deg(psi);
    value(p, B::offset_y) = 8 * sin_deg(psi);
  });
  each_of(f, creature_part::head, creature_part::head, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 32 * cos_deg(psi);
    value(p, B::offset_y) = 16 * sin_deg(psi);
    value(p, B::angle_offset) = 6 * sin_deg(psi - 90);
  });
}

// Has two phases. From 150 to 154 the head is tilted by 70; from 155 the tilt goes back to 0, the
// open frame is forced and the head sprite appears.
void pose_vomit_open(GameFrame& f, Hashtable& s) {
  s.set_int_cached(HT_SLOT(), "mo_animvar2", 0);
  each_of(f, creature_part::main_body, creature_part::main_body, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 0;
  });
  each_of(f, creature_part::chest, creature_part::chest, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 16;
    value(p, B::offset_y) = 0;
  });
  const bool open = s.get_number_cached(HT_SLOT(), "mo_animvar1") >= 155;
  each_of(f, creature_part::head, creature_part::head, [&](FrameObject& p) {
    value(p, B::angle_offset) = 0;
    value(p, B::turn_rate) = 10;
    value(p, B::offset_x) = 16;
    value(p, B::offset_y) = 0;
    if (!open) value(p, B::angle_offset) = 70;
    if (open) sprite_of(p).force_frame(kMouthOpenFrame);
  });
  if (open) show_head_sprite(f, true);
}

// The clock is turned back and the body pushed before the head box is looked up, so a blast
// without a head box still counts and still recoils; it just spawns nothing and plays no sound.
void fire_vomit_blast(GameFrame& f, Hashtable& s) {
  const bool challenge = global_number(f, global_value::challenge_level) >= 1;
  s.sub_int_cached(HT_SLOT(), "mo_animvar1", challenge ? kChallengeShotStep : kShotStep);
  each_of(f, creature_part::main_body, creature_part::main_body,
          [](FrameObject& p) { p.set_x(p.exact_x - value(p, B::mirror) * kRecoil); });
  FrameObject* head = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (head == nullptr && value(n, alt::NPC::type) == creature_box::head) head = &n;
  });
  if (head == nullptr) return;
  const double hx = head->exact_x, hy = head->exact_y;
  spawn_effect_call(f, "Front", hx, hy - 28,
                    property_text({"#Type,12,#Variable2,1,#Variable4,10,#MoveDir,",
                                   number_to_string(s.get_number_cached(HT_SLOT(), "mo_maind") * 1000)}),
                    {type_id::BossPart, type_id::NPC});
  spawn_effect_call(f, "Front", hx, hy - 48, "AnimFrame,12,#SubOpacity,300,#Resize,-900", {type_id::BossPart, type_id::NPC});
  spawn_random_call(f, "Front", hx, hy - 48, "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,500",
                    {type_id::BossPart, type_id::NPC});
  play_sound_call(f, sound_id::blast, 0.75, hx, -4, {type_id::BossPart, type_id::NPC});
}

// Acts on frames whose counter divides by 200, and only while a head sprite is visible, so a
// closed mouth gives no sparks.
void vomit_sparks(GameFrame& f) {
  if (f.frame_counter % kSparkEvery != 0) return;
  FrameObject* sprite = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (sprite == nullptr && e.is_visible() && value(e, alt::Effects::type) == creature_effect::head_sprite) sprite = &e;
  });
  if (sprite == nullptr) return;
  const int32_t dy = random_int(80);
  const int32_t dx = random_int(80);
  // The middle of the sprite's box, not its position, is the centre; the spark lands within about
  // 40 of it on both axes.
  const float mid_x = static_cast<float>(sprite->get_box_edge(BoxEdge::left) + sprite->get_box_edge(BoxEdge::right)) * 0.5f;
  const float mid_y = static_cast<float>(sprite->get_box_edge(BoxEdge::top) + sprite->get_box_edge(BoxEdge::bottom)) * 0.5f;
  Sprite* spark = make_effect(f, trunc_i32(mid_x - 40 + static_cast<float>(dx)), trunc_i32(mid_y - 40 + static_cast<float>(dy)),
                              level_layer::front);
  spark->set_animation("Explosion 1");
  value(*spark, alt::Effects::animdestroy) = 1;
  value(*spark, alt::Effects::movedir) = -90;
  value(*spark, alt::Effects::movespeed) = 50 + random_int(120);
}

}  // namespace

// The shot count in "mo_animvar3" splits the state. Before the first blast the clock leads through
// shake and opening; afterwards it moves between its turned-back value and 200, and the count
// keeps those two poses from running again.
void animate_vomit(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  auto clock = [&] { return s.get_number_cached(HT_SLOT(), "mo_animvar1"); };
  auto shots = [&] { return s.get_number_cached(HT_SLOT(), "mo_animvar3"); };
  if (clock() < 150) pose_crouch_quiver(f);
  if (clock() >= 40 && clock() < 150 && shots() < 1) pose_vomit_shake(f, s);
  if (clock() >= 150 && clock() < 200 && shots() < 1) pose_vomit_open(f, s);
  // Runs before the closing code below, which sets the tilt back to 0 and hides the sprite again;
  // in the other order the mouth would never appear closed.
  if (shots() > 0) {
    each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) { value(p, B::angle_offset) = random_int(20) - 10; });
    show_head_sprite(f, true);
  }
  // Each blast turns the clock back below 200, so the tests for 220 and 240 fail in that pass.
  // Only after the fourth blast can the clock climb on to close the mouth and end the state.
  if (clock() >= 200) {
    if (shots() < kShotCount) {
      s.add_int_cached(HT_SLOT(), "mo_animvar3", 1);
      if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
        value(*scroll, alt::Scroll::shake) = 10;
        value(*scroll, alt::Scroll::shakevel) = 10;
      }
      fire_vomit_blast(f, s);
    }
    if (clock() >= 220) {
      each_of(f, creature_part::rear_body, creature_part::head, [](FrameObject& p) {
        value(p, B::ease_rate) = 15;
        value(p, B::offset_x) = 0;
        value(p, B::offset_y) = 0;
        value(p, B::angle_offset) = 0;
        if (value(p, B::kind) == creature_part::head) sprite_of(p).force_frame(kMouthClosedFrame);
      });
      show_head_sprite(f, false);
    }
    if (clock() >= 240) {
      SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
      f.params.count = 0;
      reset_creature_pose(f);
      s.set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
    }
  }
  // Comes last so that it sees whether the head sprite ended this pass shown or hidden.
  vomit_sparks(f);
}
