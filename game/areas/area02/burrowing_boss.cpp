// The burrowing boss of the desert, Tazoruk: a head, a hole and eight body pieces out of the sand,
// steered by one N_Controller, with a hit box NPC whose health is the second of its two pools.
// This file holds the fight's root group (run by the section root while the boss's group flag,
// level_flag::burrowing_boss, is set), the one-time set-up, the stretched limbs, the health bar,
// the arena's camera limits, the hit box's contact and placement, and the resets the fight's
// scenes call, and, at its end, the rig. The stages are in burrowing_stages.cpp, the hole's modes
// in burrowing_hole.cpp.

#include <algorithm>
#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using namespace burrowing;

namespace {

bool boss_group_runs(GameFrame& f) { return section_group_runs(f, desert_section_on(f), level_flag::burrowing_boss); }

// Every value slot from one named slot to another, both included.
void zero_values(FrameObject& o, alt::ValueSlot from, alt::ValueSlot to) {
  for (int32_t slot = from.index; slot <= to.index; ++slot) value(o, alt::ValueSlot(slot)) = 0;  // run-time slot
}

// The boss pieces' motion values and angle back to rest.
void rest_part(FrameObject& o) {
  zero_values(o, alt::BossPart::offset_x, alt::BossPart::value13);
  sprite_of(o).set_angle(0);
  value(o, alt::BossPart::value15) = 0;
}

}  // namespace

void section2_reset_points(GameFrame& f) {
  if (boss_group_runs(f)) reset_all_boss_parts(f);
}
void section2_clear_boss_values(GameFrame& f) {
  if (boss_group_runs(f)) clear_controller_values(f);
}
void section2_turn_points(GameFrame& f) {
  if (boss_group_runs(f)) reset_first_boss_parts(f);
}

void reset_all_boss_parts(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, rest_part);
  for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::BossPart::part_id) != 2 && value(o, alt::BossPart::part_id) != 3; },
      rest_part);
}

void clear_controller_values(GameFrame& f) {
  for_each_instance(f, type_id::N_Controller, [](FrameObject& o) { zero_values(o, alt::N_Controller::value30, alt::N_Controller::value33); });
}

void reset_first_boss_parts(GameFrame& f) {
  const int found = for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::BossPart::part_id) >= 1 && value(o, alt::BossPart::part_id) <= 2; },
      [](FrameObject& o) {
        zero_values(o, alt::BossPart::offset_x, alt::BossPart::value15);
        sprite_of(o).set_angle(0);
      });
  if (found > 0) for_each_instance(f, type_id::N_Controller, [](FrameObject& o) { value(o, alt::N_Controller::value37) = 0; });
}

namespace burrowing {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::tazoruk_hp, "tazoruk_hp", fight_keys::Table::story},
    {Key::tazoruk_hp2, "tazoruk_hp2", fight_keys::Table::story},
    {Key::tazoruk_hurt, "tazoruk_hurt", fight_keys::Table::story},
    {Key::shooting1, "shooting1", fight_keys::Table::story},
    {Key::shooting2, "shooting2", fight_keys::Table::story},
    {Key::ally_mode, "101mode", fight_keys::Table::story},
    {Key::ally_weapon, "101weapon", fight_keys::Table::story},
    {Key::ally_attacking, "101attacking", fight_keys::Table::story},
    {Key::ally_targeting, "101targeting", fight_keys::Table::story},
    {Key::ally_effect, "101effect", fight_keys::Table::story},
    {Key::pimbrelbombtip, "pimbrelbombtip"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
FrameObject* first_piece(GameFrame& f, int number) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && is_piece(p, number)) found = &p;
  });
  return found;
}

void reset_and_clear(GameFrame& f) {
  SelectionGuard all(f, {type_id::N_Controller, type_id::BossPart}, SelectionStart::select_all);
  section2_reset_points(f);
  section2_clear_boss_values(f);
}
void resets(GameFrame& f) {
  reset_and_clear(f);
  SelectionGuard all(f, {type_id::N_Controller, type_id::BossPart}, SelectionStart::select_all);
  section2_turn_points(f);
}
void resets_turning_first(GameFrame& f) {
  SelectionGuard all(f, {type_id::N_Controller, type_id::BossPart}, SelectionStart::select_all);
  section2_reset_points(f);
  section2_turn_points(f);
  section2_clear_boss_values(f);
}

Sprite& sand_puff(GameFrame& f, double x, double y, int kind) {
  Sprite& puff = *make_random(f, trunc_i32(x), trunc_i32(y), level_layer::sprites);
  value(puff, alt::Randoms::type) = random_type::generator;
  value(puff, alt::Randoms::Generator::kind) = kind;
  puff.color = Color{254, 237, 186, puff.color.a};
  return puff;
}

Sprite& sand_column(GameFrame& f, double x, double y, double size, double life) {
  Sprite& puff = sand_puff(f, x, y, generator_kind::smoke_column);
  value(puff, alt::Randoms::Generator::SmokeColumn::size) = size;
  value(puff, alt::Randoms::Generator::SmokeColumn::life) = life;
  return puff;
}

void tint_all_pieces(GameFrame& f, uint8_t r, uint8_t g, uint8_t b) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) { p.color = Color{r, g, b, p.color.a}; });
}

double arena_centre(GameFrame& f) {
  FrameObject* scroll = first_of(f, type_id::Scroll);
  return scroll != nullptr ? (value(*scroll, alt::Scroll::left) + value(*scroll, alt::Scroll::right)) / 2 : 0;
}

Sprite& view_flash(GameFrame& f) {
  namespace E = alt::Effects;
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  Sprite& flash = *make_effect(f, anchor != nullptr ? anchor->exact_x : 0, anchor != nullptr ? anchor->exact_y : 0, level_layer::hud);
  flash.force_frame(effect_frame::screen_overlay);
  value(flash, E::subopacity) = 800;
  flash.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  flash.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(flash, E::type) = effect_kind::front_effect;
  return flash;
}

double box_middle_x(const FrameObject& o) {
  return static_cast<float>(static_cast<float>(o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) / 2.0f);
}


namespace {
constexpr double kSandLine = 616;  // the sand a skull bomb lands on
constexpr double kLandPitchLow = 900, kLandPitchSpread = 251;
constexpr double kDustDivisor = 1.7;
}  // namespace

void burrowing_skull_bomb_landing(GameFrame& f, FrameObject& b) {
  namespace X = alt::ExplosiveBody;
  if (value(b, X::value25) != 0) return;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  InstanceList& npcs = f.instances(type_id::NPC);
  if (keep_selected(npcs, [&](FrameObject& n) { return value(n, alt::NPC::id) == value(b, X::npc_id) && value(n, alt::NPC::variable) == 0; }) == 0) return;
  if (keep_selected(npcs, [](FrameObject& n) { return n.exact_y > kSandLine; }) == 0) return;
  Sprite& s = sprite_of(b);
  s.set_layer(level_layer::sprites);
  value(b, X::value25) = 1;
  s.force_frame(1);
  s.set_angle(static_cast<float>(round_half_up(s.get_angle())));
  value(b, X::aim_x) = 0;
  s.set_animation("Skullbomb2");
  const double pitch = static_cast<float>((kLandPitchLow + random_int(trunc_i32(kLandPitchSpread))) / 1000.0);
  play_sound_call(f, sound_id::clink, pitch, b.exact_x, -3, {type_id::ExplosiveBody, type_id::NPC});
  for_each_selected(npcs, [](FrameObject& n) {
    n.set_y(kSandLine);
    value(n, alt::NPC::y) = n.exact_y;
  });
  value(sand_puff(f, b.exact_x, b.exact_y, generator_kind::dust_puffs), alt::Randoms::value5) = kDustDivisor;
  destroy_linked_effects_kind20(f, b);
}

}  // namespace burrowing

// --- the fight ---

namespace {

namespace N = alt::NPC;

// The arena: the camera's range and the line the arena's gates are drawn to.
constexpr double kArenaInset = 384, kArenaEdge = 1664;
constexpr double kNearLeft = 864, kNearRight = 1184;
constexpr double kGateLine = 448, kGateRate = 20;
// The companion's weapon is ready once it has counted to this, and then shows as full.
constexpr double kWeaponReady = 30, kWeaponFull = 100;
// The hit box: raised while it tests its contact, and where it stands in front of the head.
constexpr double kContactLift = 100, kHitBoxAhead = 32, kHitBoxAheadLate = 72, kHitBoxBelow = 178;
constexpr double kLateOpen = 325, kLateClose = 580;
constexpr double kTouchAbove = 48;  // the touch lands this far above his feet
// The set-up's places and sizes.
constexpr double kBodyX = 1024, kBodyY = 384, kHoleX = 1350, kHoleY = 508;
constexpr double kHitBoxWidth = 110, kHitBoxHeight = 312;
// The health bar: each point of the first pool is worth this much of the bar.
constexpr double kFirstPoolPoint = 110, kFirstPoolPoints = 3, kBarCap = 30000;
// The limbs reach this far past the point they are stretched to.
constexpr double kLimbOverreach = 24;



bool is_hit_box(const FrameObject& n) { return value(n, N::type) == npc_kind::burrowing_hit_box; }

void arena_camera_limits(GameFrame& f) {
  FrameObject* scroll = first_of(f, type_id::Scroll);
  if (scroll == nullptr) return;
  const double boost = global_number(f, global_value::boost_level);
  const double view_width = global_number(f, global_value::view_width);
  if (boost == 0) {
    value(*scroll, alt::Scroll::left) = static_cast<float>(view_width * 0.5 + kArenaInset);
    value(*scroll, alt::Scroll::right) = static_cast<float>(kArenaEdge - view_width * 0.5);
    value(*scroll, alt::Scroll::skiproom) = 1;
  } else if (boost == 1) {
    value(*scroll, alt::Scroll::left) = kNearLeft;
    value(*scroll, alt::Scroll::right) = kNearRight;
    value(*scroll, alt::Scroll::skiproom) = 1;
  }
}

void count_companion_weapon(GameFrame& f) {
  if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::type) == npc_kind::waiting_ally; }) == 0) return;
  if (get(f, Key::ally_weapon) >= kWeaponFull) return;
  add(f, Key::ally_weapon, frame_units());
  if (get(f, Key::ally_weapon) >= kWeaponReady) set(f, Key::ally_weapon, kWeaponFull);
}

void draw_gates_down(GameFrame& f) {
  FrameObject* box = first_of(f, type_id::Mother);
  if (box != nullptr && value(*box, alt::Mother::cutscene) == 1) return;
  const double step = dt() * kGateRate;
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; },
                 [&](FrameObject& g) {
                   g.set_y(round_half_up(g.exact_y + (kGateLine - g.exact_y) * step));
                   value(g, alt::Gadget::value5) = g.exact_y;
                   value(g, alt::Gadget::value9) = g.exact_y;
                 });
}

// A hit box for the protagonist where he stands, while the raised boss box overlaps him.
void hit_box_contact(GameFrame& f, InstanceList& boxes) {
  SelectionGuard guard(f, type_id::Mother, SelectionStart::select_all);
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr) return;
  for_each_selected(boxes, [&](FrameObject& b) {
    if (!b.overlaps(*box)) return;
    Sprite* hit = make_random(f, trunc_i32(box->exact_x), trunc_i32(box->exact_y - kTouchAbove), level_layer::collisions);
    hit->set_width(kDesertTouchBox);
    hit->set_height(kDesertTouchBox);
    value(*hit, alt::Randoms::HitBox::damage) = kDesertTouchDamage;
    value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
  });
}

// In the second form the box stands farther ahead and only while its window is open.
void late_hit_box_window(GameFrame& f, InstanceList& boxes, InstanceList& heads) {
  with_kept(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) { return state_is(value(c, C::stage), BurrowingStage::second_form); },
            [&](InstanceList& controllers) {
              for_each_selected(boxes, [&](FrameObject& b, int k) {
                FrameObject& h = *heads.paired(k);
                b.set_position(value(*controllers.paired(k), C::facing) * kHitBoxAheadLate + h.exact_x, h.exact_y + kHitBoxBelow);
              });
              for_each_selected(boxes, [](FrameObject& b) { value(b, N::drop) = 0; });
              const auto park = [&](InstanceList&) { for_each_selected(boxes, [](FrameObject& b) { b.set_position(kParkedX, kParkedX); }); };
              with_kept(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) { return value(c, C::stage_timer) < kLateOpen; }, park);
              with_kept(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) { return value(c, C::stage_timer) >= kLateClose; }, park);
            });
}

void place_hit_box(GameFrame& f) {
  SelectionGuard guard(f, {type_id::N_Controller, type_id::NPC, type_id::BossPart}, SelectionStart::select_all);
  InstanceList& controllers = f.instances(type_id::N_Controller);
  InstanceList& boxes = f.instances(type_id::NPC);
  InstanceList& heads = f.instances(type_id::BossPart);
  const int c = keep_selected(controllers, [](FrameObject& o) { return !state_is(value(o, C::stage), BurrowingStage::stunned); });
  const int b = keep_selected(boxes, is_hit_box);
  const int h = keep_selected(heads, [](FrameObject& p) { return is_piece(p, piece::head); });
  if (c == 0 || b == 0 || h == 0) return;
  for_each_selected(boxes, [&](FrameObject& box, int k) {
    FrameObject& head = *heads.paired(k);
    box.set_position(head.exact_x + kHitBoxAhead * value(*controllers.paired(k), C::facing), head.exact_y + kHitBoxBelow);
  });
  late_hit_box_window(f, boxes, heads);
}

// Each piece drawn at twice its image, mirrored while the boss faces left.
void size_pieces(GameFrame& f) {
  SelectionGuard guard(f, type_id::N_Controller, SelectionStart::select_all);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p, int k) {
    FrameObject* c = controller_for(f, k);
    if (c == nullptr) return;
    Sprite& s = sprite_of(p);
    s.set_width(static_cast<float>(2.0 * s.image_width() * value(*c, C::facing)));
  });
}

Sprite& boss_piece(GameFrame& f, double x, double y, const char* animation, int frame, int number) {
  Sprite& p = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
  p.set_animation(animation);
  if (frame > 0) p.force_frame(frame);
  p.set_visible(false);
  value(p, P::piece) = number;
  return p;
}

struct BodyPiece {
  int frame;
  int number;
};
constexpr BodyPiece kBackPieces[] = {{6, 1}, {2, 4}, {4, 6}, {2, 8}};
constexpr BodyPiece kFrontPieces[] = {{1, 3}, {5, 2}, {1, 7}, {3, 5}};

void start_keys(GameFrame& f) {
  insert(f, Key::shooting1, -1);
  insert(f, Key::shooting2, -75);
  insert(f, Key::tazoruk_hp, kFirstPoolPoints);
  insert(f, Key::tazoruk_hp2, 850);
  insert(f, Key::ally_mode, as_number(BombAllyMode::follow));
  insert(f, Key::ally_weapon, 0);
  insert(f, Key::ally_attacking, 0);
  insert(f, Key::ally_targeting, 0);
  insert(f, Key::ally_effect, 0);
}

void start_fight(GameFrame& f) {
  with_kept(f, type_id::N_Controller, SelectionStart::select_all, [](FrameObject& c) { return value(c, C::setup_done) == 0; },
            [&](InstanceList& controllers) {
              for_each_selected(controllers, [](FrameObject& c) {
                value(c, C::setup_done) = 1;
                value(c, C::step_side) = 1;
              });
              start_keys(f);
              burrowing_boss_setup(f);
            });
}

void update_health_bar(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            is_boss_bar_piece,
            [&](InstanceList&) { burrowing_boss_health_bar(f); });
}

}  // namespace

void burrowing_boss_events(GameFrame& f) {
  arena_camera_limits(f);
  count_companion_weapon(f);
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, piece::hole); },
                 [](FrameObject& p) { p.set_visible(false); });
  draw_gates_down(f);
  for_each_where(f, type_id::N_Controller, SelectionStart::select_all, [](FrameObject& c) { return value(c, C::mode_timer) < 0; },
                 [](FrameObject& c) { value(c, C::mode_timer) = 0; });
  with_kept(f, type_id::N_Controller, SelectionStart::select_all, [](FrameObject& c) { return value(c, C::mode) > as_number(HoleMode::off); },
            [&](InstanceList&) { burrowing_boss_subsequence(f); });
  for_each_where(f, type_id::N_Controller, SelectionStart::select_all, [](FrameObject& c) { return state_is(value(c, C::stage), BurrowingStage::idle); },
                 [](FrameObject& c) { value(c, C::stage_timer) = 0; });
  with_kept(f, type_id::N_Controller, SelectionStart::select_all, [](FrameObject& c) { return value(c, C::stage) > as_number(BurrowingStage::idle); },
            [&](InstanceList&) { burrowing_boss_steps(f); });
  with_kept(f, type_id::N_Controller, SelectionStart::select_all, [](FrameObject& c) { return value(c, C::stage) < as_number(BurrowingStage::defeat); },
            [&](InstanceList&) { burrowing_companion_events(f); });
  with_kept(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& b) { return is_hit_box(b) && value(b, N::hurtful) != -1; },
            [&](InstanceList& boxes) {
              for_each_selected(boxes, [](FrameObject& b) { b.set_y(b.exact_y - kContactLift); });
              hit_box_contact(f, boxes);
            });
  size_pieces(f);
  burrowing_body_motion(f);
  place_hit_box(f);
  burrowing_ground_line(f);
  // The limbs: the first piece of each pair is pointed at, the second stretched to it.
  for (const auto& [to, from] : {std::pair{2, 3}, std::pair{1, 4}, std::pair{5, 7}, std::pair{6, 8}}) {
    set_param(f, 1, to);
    set_param(f, 2, from);
    f.params.count = 2;
    section2_stretch_limb(f);
  }
  for_each_where(f, type_id::ExplosiveBody, SelectionStart::select_all,
                 [](FrameObject& b) { return value(b, alt::ExplosiveBody::value29) == 1 && value(b, alt::ExplosiveBody::value21) == 0; },
                 [&](FrameObject& b) { burrowing_skull_bomb_landing(f, b); });
  start_fight(f);
  update_health_bar(f);
}

void burrowing_boss_setup(GameFrame& f) {
  if (global_number(f, global_value::demo_mode) == 1) set(f, Key::tazoruk_hp2, 600);
  if (global_number(f, global_value::challenge_level) >= 1) set(f, Key::tazoruk_hp2, 1200);
  // A second controller or a repeated start finds the boss already built.
  if (first_piece(f, piece::head) == nullptr) {
    for (const BodyPiece& b : kBackPieces) boss_piece(f, kBodyX, kBodyY, "Tazoruk", b.frame, b.number).move_to_back();
    boss_piece(f, kHoleX, kHoleY, "Tazoruk Hole", 0, piece::hole);
    Sprite& head = boss_piece(f, kHoleX, kHoleY, "Tazoruk Head", 0, piece::head);
    for_each_selected(f.instances(type_id::N_Controller), [&](FrameObject& c) { value(c, C::base_y) = head.exact_y; });
    for (const BodyPiece& b : kFrontPieces) boss_piece(f, kBodyX, kBodyY, "Tazoruk", b.frame, b.number);
  }
  if (count_where(f, type_id::NPC, SelectionStart::select_all, is_hit_box) > 0) return;
  Sprite& box = new_sprite(f, type_id::NPC, 0, 0, level_layer::front);
  box.set_width(kHitBoxWidth);
  box.set_height(kHitBoxHeight);
  value(box, N::type) = npc_kind::burrowing_hit_box;
  text(box, N::weaknesses) = "0,0,0,0,0,0,0";
  text(box, N::weakmulti) = "0.1,0,0,0.1,0,0,0";
  value(box, N::invincible) = 1;
  value(box, N::width) = box.get_width();
  value(box, N::height) = box.get_height();
  value(box, N::health) = get(f, Key::tazoruk_hp2);
  value(box, N::maxhealth) = value(box, N::health);
}

void section2_stretch_limb(GameFrame& f) {
  if (!boss_group_runs(f)) return;
  const double to = param(f, 1);
  const double from = param(f, 2);
  FrameObject* target = first_piece(f, trunc_i32(to));
  if (target == nullptr) return;
  const double point_x = sprite_of(*target).action_point_x(0);
  const double point_y = sprite_of(*target).action_point_y(0);
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [&](FrameObject& p) { return piece_of(p) == from; },
                 [&](FrameObject& p) {
                   const double dx = trunc_i32(point_x) - trunc_i32(p.exact_x);
                   const double dy = trunc_i32(point_y) - trunc_i32(p.exact_y);
                   Sprite& s = sprite_of(p);
                   s.set_angle(static_cast<float>(round_half_up(std::atan2(dy, dx) * kDegreesPerRadian)));
                   s.set_width(static_cast<float>(round_half_up(std::hypot(dx, dy)) + kLimbOverreach));
                 });
}

void burrowing_boss_health_bar(GameFrame& f) {
  double amount = 0, maximum = 0;
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_hit_box, [&](InstanceList& boxes) {
    FrameObject& box = *first_selected(boxes);
    amount += std::clamp(value(box, N::health), 0.0, kBarCap);
    maximum += value(box, N::maxhealth);
    amount += std::clamp(get(f, Key::tazoruk_hp), 0.0, kBarCap) * kFirstPoolPoint;
    maximum += kFirstPoolPoint * kFirstPoolPoints;
  });
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& h) {
    value(h, alt::HudPiece::BossBar::health) = amount;
    value(h, alt::HudPiece::BossBar::max_health) = maximum;
  });
}

// --- the rig ---
//
// The burrowing boss's rig: the two chains of body pieces walked one segment at a time from the
// head's action points, the pieces eased toward their targets, the hole kept on the head, and the
// ground line taken once from the head and kept under the held pieces.

namespace burrowing {

namespace {

constexpr double kNoTurn = 999;      // the controller's `anchor_turn` when no running angle is added
constexpr double kEaseRate = 15;     // pieces ease by this share of the distance a second
constexpr double kHoleDrop = 24;     // the hole hangs this far below the head's action point 2
constexpr double kGroundDrop = 78;   // the ground line lies this far below the head

// One chain's walk: its first segment, the head's action point it starts from, and the angle
// and radius added to its first two segments.
struct Chain {
  int first;
  int start_point;
  double turn;
  double reach;
};
constexpr Chain kChains[] = {{piece::first_chain, 3, 30, 60}, {piece::second_chain, 4, 30, 70}};

void set_segment_params(GameFrame& f, double turn, double reach) {
  global_number(f, global_value::scratch_index) = turn;
  global_number(f, global_value::scratch_state) = reach;
}

// The chain is walked: the segment number is set once per chain and each placement moves it and
// the pivot on. Setting the number before every placement and starting each one again from one of
// the head's points would place only segments 1 and 5, four times each, and leave the other six
// pieces with no target to follow: the body would come apart. So the chain walks.
void walk_chain(GameFrame& f, const Chain& chain) {
  global_number(f, global_value::scratch_counter) = chain.first;
  // Each controller starts the chain at its head's action point, with no running angle.
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c, int k) {
    Sprite* head = as_sprite(partner(f, type_id::BossPart, k));
    if (head == nullptr) return;
    value(c, C::anchor_x) = head->action_point_x(chain.start_point);
    value(c, C::anchor_y) = head->action_point_y(chain.start_point);
    value(c, C::anchor_turn) = kNoTurn;
  });
  set_segment_params(f, chain.turn, chain.reach);
  for (int i = 0; i < 2; ++i) {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    section2_place_segment(f);
  }
  set_segment_params(f, 0, 0);
  for (int i = 0; i < 2; ++i) {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    section2_place_segment(f);
  }
}

}  // namespace

void section2_place_segment(GameFrame& f) {
  if (!section_group_runs(f, desert_section_on(f), level_flag::burrowing_boss)) return;
  double& number = global_number(f, global_value::scratch_counter);
  const double turn = global_number(f, global_value::scratch_index);
  const double reach = global_number(f, global_value::scratch_state);
  const int placed = with_kept(f, type_id::BossPart, SelectionStart::keep, [&](FrameObject& p) { return piece_of(p) == number; },
                               [&](InstanceList& segments) {
    for_each_selected(segments, [&](FrameObject& s, int k) {
      FrameObject* c = controller_for(f, k);
      if (c == nullptr) return;
      const double facing = value(*c, C::facing);
      const double a = (value(s, P::orbit_angle) + turn) * facing + kQuarterTurn;
      const double r = value(s, P::orbit_radius) + reach;
      const bool held = (piece_of(s) == 1 || piece_of(s) == 2) && value(s, P::planted) != 0;
      if (!held) value(s, P::target_x) = r * cos_deg(a) + value(*c, C::anchor_x) + value(s, P::rig_offset_x);
      value(s, P::target_y) = r * sin_deg(a) + value(*c, C::anchor_y) + value(s, P::rig_offset_y);
      const double running = value(*c, C::anchor_turn);
      const double sum = running != kNoTurn ? value(s, P::part_turn) + running + value(s, P::extra_turn)
                                            : value(s, P::extra_turn) + value(s, P::part_turn);
      sprite_of(s).set_angle(static_cast<float>(sum * facing));
    });
    // The next segment hangs from this one's joint and goes on from its angle.
    for_each_instance(f, type_id::N_Controller, [&](FrameObject& c, int k) {
      Sprite& s = sprite_of(*segments.paired(k));
      value(c, C::anchor_x) = s.action_point_x(0);
      value(c, C::anchor_y) = s.action_point_y(0);
      value(c, C::anchor_turn) = s.get_angle();
    });
  });
  if (placed > 0) number += 1;
}

void burrowing_body_motion(GameFrame& f) {
  const auto is_head = [](FrameObject& p) { return is_piece(p, piece::head); };
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_head, [&](InstanceList& heads) {
    for_each_selected(heads, [](FrameObject& h) {
      value(h, P::target_x) = h.exact_x;
      value(h, P::target_y) = h.exact_y;
    });
    for (const Chain& chain : kChains) walk_chain(f, chain);
  });
  const double ease = dt() * kEaseRate;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return !is_piece(p, piece::head); },
                 [&](FrameObject& p) {
                   p.set_position(p.exact_x + (round_half_up(value(p, P::target_x)) - p.exact_x) * ease,
                                  p.exact_y + (round_half_up(value(p, P::target_y)) - p.exact_y) * ease);
                 });
  Sprite* head = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (head == nullptr && is_piece(p, piece::head)) head = &sprite_of(p);
  });
  if (head == nullptr) return;
  const double hole_x = head->action_point_x(2);
  const double hole_y = head->action_point_y(2) + kHoleDrop;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, piece::hole); },
                 [&](FrameObject& p) { p.set_position(hole_x, hole_y); });
}

void burrowing_ground_line(GameFrame& f) {
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& p) { return is_piece(p, piece::head) && value(p, P::ground_set) == 0; },
            [&](InstanceList& heads) {
              for_each_instance(f, type_id::N_Controller,
                                [&](FrameObject& c, int k) { value(c, C::ground_y) = heads.paired(k)->exact_y + kGroundDrop; });
              for_each_selected(heads, [](FrameObject& h) { value(h, P::ground_set) = 1; });
            });
  for_each_where(f, type_id::BossPart, SelectionStart::select_all,
                 [](FrameObject& p) { return piece_of(p) >= 1 && piece_of(p) <= 2 && value(p, P::planted) == 1; },
                 [&](FrameObject& p, int k) {
                   if (FrameObject* c = controller_for(f, k)) p.set_y(value(*c, C::ground_y));
                 });
}

}  // namespace burrowing
