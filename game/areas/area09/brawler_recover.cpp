// The brawler's recovery at half health and what the second fight adds to it: the hurt phase,
// the run to the glass, the grab, the grabbed move with its seeds, and the seed sticks on him.

#include <cmath>
#include <string>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

// The brawler's recovery at half health: in the first fight he slams the floor, stays down while
// a healing aura brings him back to full health, and gets up; in the second fight the same move
// carries the hurt phase, the seeds and the vomiting.

namespace {

using namespace brawler;

// The clock: the first fight goes from 20 to 190, slams at 200 (to 300), raises the aura at 315
// (to 330, held while he heals), 800 once healed (600 to vomit), up from 820.
enum class RecoverStep : int {
  skip = 20, slam_wait = 190, slam = 200, slammed = 300, aura = 315, healing = 330, vomit = 600, healed = 800, rise = 820
};
// Health regained per second: 90, and 200 more in the second fight.
constexpr double kHealRate = 90, kSecondFightHealRate = 200;
constexpr int kRecoverDebris = 5;
// Compared every pass of the recovery: built once, as a name longer than a short string holds.
const std::string kGlassPunch = "Fury Punch Glass";

void recover_slam_impact(GameFrame& f) {
  set_shake_speed(f, 15);
  shake_view(f, 15);
  const FrameObject& b = boss(f);
  const double bx = b.exact_x, by = b.exact_y;
  play_sound_call(f, sound_id::boom, 0.9, bx, -2, {type_id::NPC});
  spawn_effect_call(f, "Sprites", bx, by, property_text({"AnimFrame,12,#Life,0,#Death,2"}), {type_id::NPC});
  spawn_random_call(f, "Back", bx, by, property_text({"#Value2,2,#Grey,1,#Value5,400"}), {type_id::NPC});
  for (int i = 0; i < kRecoverDebris; ++i) spawn_slam_debris(f, {type_id::NPC});
}

void recover_slam(GameFrame& f) {
  if (get(f, Key::move2) >= as_number(RecoverStep::slam) && get(f, Key::move2) < as_number(RecoverStep::slammed)) {
    set(f, Key::move2, as_number(RecoverStep::slammed));
    each_body(f, [](Sprite& s) {
      s.set_animation("Fury Slam");
      s.force_frame(8);
      s.resume_animation();
    });
    recover_slam_impact(f);
  }
  if (!second_fight(f) && get(f, Key::move2) >= 110 && get(f, Key::move2) < as_number(RecoverStep::rise)) hold_pose(f, 11);
}

void finish_heal(GameFrame& f) {
  const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
  if (!second_fight(f) || seeds < needed + 2) set(f, Key::move2, as_number(RecoverStep::healed));
  if (second_fight(f) && seeds >= needed + 2) {
    set(f, Key::move2, as_number(RecoverStep::vomit));
    each_body(f, [](Sprite& s) { show_from_start(s, "Fury Vomit"); });
  }
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (is_heal_aura(r)) r.destroy();
  });
}

void recover_heal(GameFrame& f) {
  if (second_fight(f)) each_boss(f, [](FrameObject& n) { value(n, N::health) += dt() * kSecondFightHealRate; });
  int full = 0;
  each_boss(f, [&](FrameObject& n) {
    if (value(n, N::health) < value(n, N::maxhealth)) return;
    value(n, N::health) = value(n, N::maxhealth);
    ++full;
  });
  if (full > 0) finish_heal(f);
}

// The second fight's endings clear "me-noseed" after the reset.
void end_seeded(GameFrame& f) {
  end_move(f, 20);
  set(f, Key::noseed, 0);
}

void vomit_step(GameFrame& f) {
  if (body_shows(f, "Fury Vomit", 6) && f.state<Area09State>().vomit_sound.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::splash, 2, 0, -2, {type_id::NPC, type_id::N_Black2});
    play_sound_call(f, sound_id::splat, 0.55, 0, -1, {type_id::NPC, type_id::N_Black2});
  }
  bool done = false;
  each_body(f, [&](Sprite& s) { done = done || (s.animation_is("Fury Vomit") && s.get_frame() > 18); });
  if (!done) return;
  end_seeded(f);
  if (!has(f, Key::seedfull)) insert(f, Key::seedfull, 0);
}

void finish_recover(GameFrame& f) {
  if (!second_fight(f)) {
    finish_slam_pose(f);
    return;
  }
  const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
  if (seeds < needed) {
    release_pose(f, 10);
    if (body_shows(f, nullptr, 12)) end_seeded(f);
    return;
  }
  each_body(f, [](Sprite& s) {
    if (s.get_frame() >= 9) return;
    s.force_frame(9);
    s.resume_animation();
  });
  if (!body_shows(f, nullptr, 10)) return;
  end_seeded(f);
  if (!has(f, Key::seedfull) && seeds >= needed + 2) insert(f, Key::seedfull, 0);
}

}  // namespace

namespace brawler {

bool is_heal_aura(const FrameObject& r) {
  return value(r, alt::Randoms::type) == random_type::generator && value(r, alt::Randoms::value2) == 16;
}

void brawler_move_recover(GameFrame& f) {
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    set_weaknesses(f, kShieldedWeaknesses);
    each_boss(f, [&](FrameObject& n) {
      value(n, N::moving) = 0;
      if (!second_fight(f)) value(n, N::speed) = 0;
    });
  }
  add(f, Key::move2, dt() * 60);
  const auto clock = [&] { return get(f, Key::move2); };
  if (clock() >= as_number(RecoverStep::skip) && clock() < 50 && !second_fight(f)) set(f, Key::move2, as_number(RecoverStep::slam_wait));
  if (second_fight(f)) recover_hurt_start(f);
  if (second_fight(f) && get(f, Key::seeds) >= get(f, Key::seeds2)) recover_run_to_centre(f);
  if (!second_fight(f)) recover_slam(f);
  if (clock() < as_number(RecoverStep::healed)) {
    each_body(f, [](Sprite& s) {
      if (!s.animation_is(kGlassPunch) || s.get_frame() < 9) return;
      s.force_frame(6);
      s.resume_animation();
    });
  }
  if (clock() >= as_number(RecoverStep::aura) && clock() < as_number(RecoverStep::healing)) {
    set(f, Key::move2, as_number(RecoverStep::healing));
    spawn_random_call(f, "Sprites", boss(f).exact_x, boss(f).exact_y, property_text({"#Value2,16,#Value3,800"}), {type_id::NPC});
  }
  if (clock() >= as_number(RecoverStep::healing) && clock() < as_number(RecoverStep::vomit)) {
    set(f, Key::move2, as_number(RecoverStep::healing));
    each_boss(f, [](FrameObject& n) { value(n, N::health) += dt() * kHealRate; });
    recover_heal(f);
  }
  {
    SelectionGuard guard(f, type_id::N_Black2, SelectionStart::select_all);
    if (keep_selected(f.instances(type_id::N_Black2), [](FrameObject& b) { return sprite_of(b).animation_is("Fury Vomit"); }) > 0)
      vomit_step(f);
  }
  if (clock() >= as_number(RecoverStep::rise)) finish_recover(f);
  if (second_fight(f)) try_grab_brawler(f);
}

}  // namespace brawler

// The brawler's recovery in the second fight: he is hurt and knocked back, stays down while the
// protagonist can grab him, runs to the arena's centre and punches the glass once he carries
// "me-seeds2" seeds, and then heals (above).

namespace {

using namespace brawler;

// The clock of the second fight's recovery: hurt from 1 (to 30), down until 180, then the run to
// the glass (held at 200 while it runs) or straight on to the heal at 310.
enum class HurtStep : int { hurt = 30, down_ends = 180, run = 200, run_held = 210, hurt_held = 300, heal = 310, rise = 820 };
// "me-move6": running to the centre, punching, then the clock after the hit up to the heal.
enum class GlassStep : int { running = 0, punching = 1, hit = 2, done = 40 };
// The grab is open between the hurt's hold and the heal's end.
constexpr double kGrabFrom = 30, kGrabUntil = 800;
constexpr double kKnockBack = 600, kRunSpeed = 700, kPunchReach = 50;
// The grab's zone record: its tenth token is the reach beyond the zone's half width.
constexpr int kReachToken = 10;

bool in(double clock, double from, double to) { return clock >= from && clock < to; }

void recover_skip_to_heal(GameFrame& f) {
  const double c = get(f, Key::move2);
  if (in(c, as_number(HurtStep::down_ends), as_number(HurtStep::run))) set(f, Key::move2, as_number(HurtStep::heal));
  if (in(get(f, Key::move2), as_number(HurtStep::hurt), as_number(HurtStep::rise))) hold_pose(f, kHurtDownFrame);
}

void glass_line(GameFrame& f, int line) {
  add(f, Key::texts, 1);
  Sprite& m = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(m, alt::MenuElement::text_id) = line;
}

void glass_punch_hit(GameFrame& f) {
  const double centre = get(f, Key::center);
  const double by = boss(f).exact_y;
  if (get(f, Key::glass) >= 1) {
    add(f, Key::glass, 1);
    const SavedLists saved = {type_id::NPC, type_id::N_Black2};
    play_sound_call(f, sound_id::heavy_stomp, 1.3, 0, -5, saved);
    spawn_random_call(f, "Front", centre, by - 48, property_text({"#Value2,21,#Value4,2,#Value5,1"}), saved);
    shake_view(f, 8);
  }
  if (get(f, Key::glass) == 0) {
    add(f, Key::glass, 1);
    Sprite& panel = new_sprite(f, type_id::Gadget, trunc_i32(centre), trunc_i32(by), level_layer::back);
    value(panel, alt::Gadget::kind) = brawler_gadget::glass_panel;
    panel.set_animation("Seltrine Breach");
    for_each_instance(f, type_id::MapBackdrop, [](FrameObject& b) { b.move_to_front(); });
  }
  // One line per glass punch, at exactly 3, 4 and 5 seeds.
  const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
  for (int k = 0; k < 3; ++k) {
    if (get(f, Key::texts) == k && seeds == needed + k) glass_line(f, brawler_line::first_glass + k);
  }
}

void start_glass_punch(GameFrame& f) {
  const double centre = get(f, Key::center);
  int kept = 0;
  each_boss(f, [&](FrameObject& n) {
    if (std::abs(n.exact_x - centre) > kPunchReach) return;
    ++kept;
    value(n, N::x) = centre - value(n, N::direction) * kPunchReach;
  });
  if (kept == 0) return;
  set(f, Key::move6, as_number(GlassStep::punching));
  each_body(f, [](Sprite& s) {
    show_from_start(s, "Fury Punch Glass");
    s.set_animation_speed(9);
  });
}

void run_to_glass(GameFrame& f) {
  if (get(f, Key::move6) == as_number(GlassStep::running)) {
    each_boss(f, [](FrameObject& n) { value(n, N::x) += dt() * kRunSpeed * value(n, N::direction); });
    start_glass_punch(f);
  }
  bool landed = false;
  each_body(f, [&](Sprite& s) { landed = landed || s.get_frame() > 3; });
  if (get(f, Key::move6) == as_number(GlassStep::punching) && landed) {
    set(f, Key::move6, as_number(GlassStep::hit));
    glass_punch_hit(f);
  }
  if (get(f, Key::move6) >= as_number(GlassStep::hit)) add(f, Key::move6, dt() * 60);
  if (get(f, Key::move6) >= as_number(GlassStep::done)) {
    set(f, Key::move2, as_number(HurtStep::heal));
    set(f, Key::move6, as_number(GlassStep::running));
  }
}

// The first kind-18 zone level with the protagonist; null when none is.
FrameObject* grab_zone_at(GameFrame& f, double y) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    if (found == nullptr && value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot && z.exact_y == y) found = &z;
  });
  return found;
}

bool beside_zone(FrameObject& z, double x) {
  const float c = static_cast<float>(z.get_box_edge(BoxEdge::left) + z.get_box_edge(BoxEdge::right)) * 0.5f;
  const float w = static_cast<float>(sprite_of(z).get_width()) * 0.5f;
  const float t = static_cast<float>(string_to_int(get_token_default(text(z, alt::TriggerZone::record), kReachToken)));
  return static_cast<double>(c - (t + w)) <= x && x <= static_cast<double>(c + t + w);
}

}  // namespace

namespace brawler {

void recover_hurt_start(GameFrame& f) {
  if (in(get(f, Key::move2), 1, as_number(HurtStep::hurt))) {
    set(f, Key::move2, as_number(HurtStep::hurt));
    each_body(f, [](Sprite& s) { show_from_start(s, "Fury Hurt"); });
    const FrameObject& view = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Back", view.exact_x, view.exact_y,
                      property_text({"AnimFrame,23,Width,1280,Height,720,Opacity,55,#Opacity,55,#SubOpacity,2500,#Type,16"}),
                      {type_id::NPC});
    play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -5, {type_id::NPC});
    global_number(f, global_value::slow_motion_timer) = 20;
    each_boss(f, [](FrameObject& n) { value(n, N::speed) = value(n, N::direction) * -kKnockBack; });
    restore_bolt_gadgets(f);
  }
  if (in(get(f, Key::move2), as_number(HurtStep::hurt), as_number(HurtStep::hurt_held))) {
    each_body(f, [](Sprite& s) {
      if (s.animation_is("Fury Hurt") && s.get_frame() > kHurtDownFrame) s.force_frame(kHurtDownFrame);
    });
  }
  if (get(f, Key::seeds) < get(f, Key::seeds2)) recover_skip_to_heal(f);
}

void recover_run_to_centre(GameFrame& f) {
  if (in(get(f, Key::move2), as_number(HurtStep::down_ends), as_number(HurtStep::run))) {
    set(f, Key::move2, as_number(HurtStep::run));
    each_body(f, [](Sprite& s) {
      show_from_start(s, "Fury Run");
      s.set_animation_speed(14);
    });
    face_x(f, get(f, Key::center));
  }
  if (in(get(f, Key::move2), as_number(HurtStep::run), as_number(HurtStep::run_held))) {
    set(f, Key::move2, as_number(HurtStep::run));
    run_to_glass(f);
  }
}

void try_grab_brawler(GameFrame& f) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  const double down = value(controls, alt::ControlState::hold_vertical);
  const double interact = value(controls, alt::ControlState::Play::hold_interact);
  double& pressed = global_number(f, global_value::scratch_hit);
  pressed = 0;
  if (down == dt() * 60 || (interact > 0 && interact < 10)) pressed = 1;
  if (has(f, Key::seedfull) || pressed != 1 || !in(get(f, Key::move2), kGrabFrom, kGrabUntil)) return;
  FrameObject& m = protagonist(f);
  FrameObject* zone = grab_zone_at(f, m.exact_y);
  if (zone == nullptr || !beside_zone(*zone, m.exact_x)) return;
  f.params.count = 0;
  for (void (*step)(GameFrame&) : {zero_player_state, lock_player, reset_brawler_moves}) {
    SelectionGuard guard(f, {type_id::NPC, type_id::TriggerZone}, SelectionStart::select_all);
    step(f);
  }
  value(controls, alt::ControlState::Play::hold_interact) = 10;
  set_move(f, Move::grabbed);
  value(m, alt::Mother::direction) = sign(boss(f).exact_x - m.exact_x);
}

}  // namespace brawler

// The grabbed brawler (second fight only): the protagonist, held in place, punches him; the punch
// plants a seed and knocks him away; with 3 to 5 seeds a second, heavier hit follows and sticks
// appear on him; then he goes back to his recovery, at the heal or at the run to the glass.

namespace {

using namespace brawler;
namespace E = alt::Effects;

// The clock: the punch lands at 200; the second hit at 260 (to 270, on to the hand-over at 340),
// otherwise the hand-over at 300; back to the recovery from 450, at its heal (310) or its run to
// the glass (180).
enum class GrabStep : int { hit = 200, second_hit = 260, second_hit_done = 270, plain_end = 300, second_end = 340, hand_over = 450 };
constexpr double kBackToHeal = 310, kBackToRun = 180;
constexpr int kPunchHitFrame = 5, kPunchDoneFrame = 9;
constexpr double kPunchKnock = 800, kSecondKnock = 100;

Sprite& tavik(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }

void clear_grab_leftovers(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::rocket) e.destroy();
  });
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (is_heal_aura(r)) r.destroy();
  });
}

void await_grab_punch(GameFrame& f) {
  hold_pose(f, kHurtDownFrame);
  if (tavik(f).get_frame() == kPunchHitFrame) set(f, Key::move2, as_number(GrabStep::hit));
}

void grab_punch_hit(GameFrame& f) {
  add(f, Key::seeds, 1);
  set(f, Key::noseed, 1);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Back", view.exact_x, view.exact_y,
                    property_text({"AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,Filter,255,#SubOpacity,100,#Type,16"}),
                    {type_id::NPC});
  const FrameObject& b = boss(f);
  const double bx = b.exact_x, by = b.exact_y;
  spawn_random_call(f, "Front", bx, by - 40, property_text({"#Value2,21,#Value4,2,#Value5,1"}), {type_id::NPC});
  play_sound_call(f, sound_id::heavy_hit, 0.7, 0, -5, {type_id::NPC});
  play_sound_call(f, sound_id::crumble, 0.8, bx, -7, {type_id::NPC});
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Hurt"); });
  global_number(f, global_value::slow_motion_timer) = 40;
  const double facing = value(protagonist(f), alt::Mother::direction);
  each_boss(f, [&](FrameObject& n) {
    value(n, N::direction) = -facing;
    value(n, N::speed) = value(n, N::direction) * -kPunchKnock;
  });
}

// A stick hung on the brawler (placed by the sticks' own step), just behind his first body.
Sprite& new_stick(GameFrame& f, int frame, double dx, double dy, double swing, double decay, double angle) {
  Sprite& s = *make_effect(f, 0, 0, level_layer::sprites);
  value(s, E::type) = beast_effect::brawler_stick;
  value(s, E::variable) = dx;
  value(s, E::variable2) = dy;
  value(s, E::variable4) = angle;
  value(s, E::variable8) = swing;
  value(s, E::variable9) = decay;
  s.set_animation("Default3");
  s.force_frame(frame);
  s.move_behind(*first_of(f, type_id::N_Black2));
  return s;
}

bool is_stick(const FrameObject& e) { return value(e, E::type) == beast_effect::brawler_stick; }

// Stage 1 at the threshold (one stick), stage 2 one seed on (two more), stage 3 two on (the
// sticks still at frame 5 show frame 4).
void add_boss_sticks(GameFrame& f) {
  const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
  if (get(f, Key::sticks) == 0 && seeds == needed) {
    add(f, Key::sticks, 1);
    new_stick(f, 5, 0, 0, 1, 0.5, 0);
  }
  if (get(f, Key::sticks) == 2 && seeds == needed + 2) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (is_stick(e) && sprite_of(e).get_frame() == 5) sprite_of(e).force_frame(4);
    });
    add(f, Key::sticks, 1);
  }
  if (get(f, Key::sticks) == 1 && seeds == needed + 1) {
    add(f, Key::sticks, 1);
    new_stick(f, 6, 6, -6, 1, 0.2, 20);
    new_stick(f, 6, -2, 6, 1, 0.3, -100);
  }
}

void second_grab_hit(GameFrame& f) {
  const double c = get(f, Key::move2);
  if (c >= as_number(GrabStep::second_hit) && c < as_number(GrabStep::second_hit_done)) {
    each_boss(f, [](FrameObject& n) { value(n, N::speed) = value(n, N::direction) * kSecondKnock; });
    set(f, Key::move2, as_number(GrabStep::second_hit_done));
    each_body(f, [](Sprite& s) { show_from_start(s, "Fury Hurt"); });
    global_number(f, global_value::hit_stop_timer) = 10;
    const FrameObject& b = boss(f);
    const double bx = b.exact_x, by = b.exact_y;
    play_sound_call(f, sound_id::goop, 1.35, bx, 0, {type_id::NPC});
    play_sound_call(f, sound_id::target_crack, 0.6, bx, -3, {type_id::NPC});
    spawn_effect_call(f, "Back", bx, by - 40, property_text({"AnimFrame,12,#Death,2,Filter,255"}), {type_id::NPC});
    spawn_random_call(f, "Back", bx, by - 40, property_text({"#Value2,21,#Value4,1,#Value5,1"}), {type_id::NPC});
    add_boss_sticks(f);
  }
  if (get(f, Key::move2) >= as_number(GrabStep::second_end)) set(f, Key::move2, as_number(GrabStep::hand_over));
}

void finish_grabbed(GameFrame& f) {
  if (get(f, Key::texts) == -1) {
    add(f, Key::texts, 1);
    Sprite& m = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    value(m, alt::MenuElement::text_id) = brawler_line::first_grab;
  }
  const double back_to = get(f, Key::seeds) < get(f, Key::seeds2) ? kBackToHeal : kBackToRun;
  f.params.count = 0;
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    reset_brawler_moves(f);
  }
  set_move(f, Move::recovery);
  set(f, Key::move2, back_to);
}

}  // namespace

namespace brawler {

void brawler_move_grabbed(GameFrame& f) {
  bool& landed = f.state<Area09State>().grab_punch_landed;
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    landed = false;
    each_body(f, [](Sprite& s) {
      s.set_animation("Fury Hurt");
      s.force_frame(kHurtDownFrame);
    });
    show_from_start(tavik(f), "Punch");
    clear_grab_leftovers(f);
  }
  add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) < as_number(GrabStep::hit)) await_grab_punch(f);
  // The punch lands once per grab, even if a pass without time keeps the clock on its step.
  if (get(f, Key::move2) == as_number(GrabStep::hit) && !landed) {
    landed = true;
    grab_punch_hit(f);
  }
  double window = 0;
  if (get(f, Key::move2) < as_number(GrabStep::hand_over)) {
    const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
    if (seeds >= needed && seeds <= needed + 2) window = 1;
    if (window == 1) second_grab_hit(f);
  }
  if (get(f, Key::move2) >= as_number(GrabStep::hit)) hold_pose(f, kHurtDownFrame);
  if (get(f, Key::move2) >= as_number(GrabStep::hit) && tavik(f).animation_is("Punch") && tavik(f).get_frame() == kPunchDoneFrame) {
    f.params.count = 0;
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    unlock_player(f);
  }
  if (window == 0 && get(f, Key::move2) >= as_number(GrabStep::plain_end) && get(f, Key::move2) < as_number(GrabStep::hand_over))
    set(f, Key::move2, as_number(GrabStep::hand_over));
  if (get(f, Key::move2) >= as_number(GrabStep::hand_over)) finish_grabbed(f);
}

}  // namespace brawler

// The seed sticks on the brawler (Effects of kind -822, made by his grabbed move): each hangs on
// his body with a decaying sway, grows to full size, drips goop, and comes in front of him in the
// middle of his two punches. The section root selects them and brings them behind him first.

namespace {

namespace E = alt::Effects;

// The sway: 23 degrees times the strength, the phase at 1500 degrees a second times strength and
// decay, the hanging point on a 4-pixel circle; the strength never decays below 0.2.
constexpr double kSwayDegrees = 23, kPhaseSpeed = 1500, kWobble = 4, kSwingFloor = 0.2, kGrowth = 8;
constexpr int kPunchFrom = 6, kPunchTo = 8;

double facing(const Sprite& body) {
  const double w = body.get_width();
  return w > 0 ? 1 : (w < 0 ? -1 : 0);
}

// The k-th selected stick's body: the N_Black2 at k modulo their count (the default object when
// there is none).
Sprite& body_of(GameFrame& f, int k) {
  InstanceList& bodies = f.instances(type_id::N_Black2);
  const int n = bodies.size();
  return sprite_of(n > 0 ? *bodies.instance(k % n) : *bodies.first());
}

template <class Fn>
void each_stick(GameFrame& f, Fn fn) {
  int k = 0;
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) { fn(sprite_of(e), k++); });
}

void place_sticks(GameFrame& f) {
  each_stick(f, [&](Sprite& s, int k) {
    Sprite& b = body_of(f, k);
    const double d = facing(b);
    const double h = static_cast<double>(static_cast<float>(b.get_height()) / 2.0f);
    const double phase = value(s, E::variable7);
    s.set_position(b.exact_x + d * value(s, E::variable) + kWobble * cos_deg(phase),
                   b.exact_y - h + value(s, E::variable2) + kWobble * sin_deg(phase));
    s.set_angle(static_cast<float>(d * (value(s, E::variable5) + value(s, E::variable4))));
    s.set_width(static_cast<float>(2 * s.image_width() * d * value(s, E::variable6)));
    s.set_height(static_cast<float>(2 * s.image_height() * value(s, E::variable6)));
    value(s, E::variable5) = sin_deg(phase) * kSwayDegrees * value(s, E::variable8);
    value(s, E::variable7) += dt() * kPhaseSpeed * value(s, E::variable8) * value(s, E::variable9);
    value(s, E::movedir) += dt() * 60;
  });
}

void wrap_stick_swing_phase(GameFrame& f) {
  each_stick(f, [](Sprite& s, int) {
    if (value(s, E::variable7) >= 360) value(s, E::variable7) -= 360;
  });
}

void floor_stick_swing(GameFrame& f) {
  each_stick(f, [](Sprite& s, int) {
    if (value(s, E::variable8) < kSwingFloor) value(s, E::variable8) = kSwingFloor;
  });
}

// The sticks still swinging above the floor decay; those that fell below it are put on it.
void decay_stick_swing(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return value(e, E::variable8) > kSwingFloor; },
      [&](InstanceList&) {
        each_stick(f, [](Sprite& s, int) { value(s, E::variable8) -= value(s, E::variable9) * dt(); });
        floor_stick_swing(f);
      });
}

void grow_sticks(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return value(e, E::variable6) < 1; },
      [&](InstanceList&) {
        each_stick(f, [](Sprite& s, int) { value(s, E::variable6) += dt() * kGrowth; });
        cap_effects_variable6(f);
      });
}

void drip_from_stick(GameFrame& f, Sprite& s) {
  if (value(s, E::movedir) < 0) return;
  value(s, E::movedir) -= 4 + random_int(6);
  const float cx = static_cast<float>(s.get_box_edge(BoxEdge::left) + s.get_box_edge(BoxEdge::right)) / 2.0f;
  const float cy = static_cast<float>(s.get_box_edge(BoxEdge::top) + s.get_box_edge(BoxEdge::bottom)) / 2.0f;
  const int g = -100 - random_int(500);
  const int d = random_int(800) - 400;
  const int a = random_int(1600) - 800;
  spawn_effect_call(f, "Back", cx, cy,
                    property_text({"Animation,Goop 2,#Angle,", int_to_string(a), ",#Resize,-80,#MoveDir,", int_to_string(d),
                                   ",#MoveSpeed,-3000,#Gravity,", int_to_string(g)}),
                    {type_id::Effects});
}

// The sticks in front of the bodies showing `animation` at frames 6 to 8.
void sticks_before_punch(GameFrame& f, const char* animation) {
  with_kept(
      f, type_id::N_Black2, SelectionStart::select_all,
      [&](FrameObject& b) {
        const Sprite& s = sprite_of(b);
        return s.animation_is(animation) && s.get_frame() >= kPunchFrom && s.get_frame() <= kPunchTo;
      },
      [&](InstanceList& punching) {
        const int n = punching.selected_count();
        each_stick(f, [&](Sprite& s, int k) { s.move_in_front(*punching.get_nth_selected(k % n)); });
      });
}

}  // namespace

void run_stick_effects(GameFrame& f) {
  place_sticks(f);
  wrap_stick_swing_phase(f);
  decay_stick_swing(f);
  grow_sticks(f);
  // The drips join the Effects list, so the sticks are walked by their place in the selection.
  InstanceList& effects = f.instances(type_id::Effects);
  const int sticks = effects.selected_count();
  for (int k = 0; k < sticks; ++k) drip_from_stick(f, sprite_of(*effects.get_nth_selected(k)));
  sticks_before_punch(f, "Fury Punch");
  sticks_before_punch(f, "Fury Punch Glass");
}
