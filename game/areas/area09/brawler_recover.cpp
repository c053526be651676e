// The brawler's recovery at half health: in the first fight he slams the floor, stays down while
// a healing aura brings him back to full health, and gets up; in the second fight the same move
// carries the hurt phase, the seeds and the vomiting.

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace brawler;

// The clock: the first fight goes from 20 to 190, slams at 200 (to 300), raises the aura at 315
// (to 330, held while he heals), 800 once healed (600 to vomit), up from 820.
enum class RecoverStep : int {
  skip = 20, slam_wait = 190, slam = 200, slammed = 300, aura = 315, healing = 330, vomit = 600, healed = 800, rise = 820
};
constexpr double at(RecoverStep s) { return static_cast<double>(s); }
// Health regained per second: 90, and 200 more in the second fight.
constexpr double kHealRate = 90, kSecondFightHealRate = 200;
constexpr int kRecoverDebris = 5;
// Compared every pass of the recovery: built once, as a name longer than a short string holds.
const std::string kGlassPunch = "Fury Punch Glass";

void recover_slam_impact(GameFrame& f) {
  value(*first_of(f, type_id::Scroll), alt::Scroll::shakevel) = 15;
  shake_view(f, 15);
  const FrameObject& b = boss(f);
  const double bx = b.exact_x, by = b.exact_y;
  play_sound_call(f, sound_id::boom, 0.9, bx, -2, {type_id::NPC});
  spawn_effect_call(f, "Sprites", bx, by, property_text({"AnimFrame,12,#Life,0,#Death,2"}), {type_id::NPC});
  spawn_random_call(f, "Back", bx, by, property_text({"#Value2,2,#Grey,1,#Value5,400"}), {type_id::NPC});
  for (int i = 0; i < kRecoverDebris; ++i) spawn_slam_debris(f, {type_id::NPC});
}

void recover_slam(GameFrame& f) {
  if (get(f, Key::move2) >= at(RecoverStep::slam) && get(f, Key::move2) < at(RecoverStep::slammed)) {
    set(f, Key::move2, at(RecoverStep::slammed));
    each_body(f, [](Sprite& s) {
      s.set_animation("Fury Slam");
      s.force_frame(8);
      s.resume_animation();
    });
    recover_slam_impact(f);
  }
  if (!second_fight(f) && get(f, Key::move2) >= 110 && get(f, Key::move2) < at(RecoverStep::rise)) hold_pose(f, 11);
}

void finish_heal(GameFrame& f) {
  const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
  if (!second_fight(f) || seeds < needed + 2) set(f, Key::move2, at(RecoverStep::healed));
  if (second_fight(f) && seeds >= needed + 2) {
    set(f, Key::move2, at(RecoverStep::vomit));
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
  return !r.is_destroyed() && value(r, alt::Randoms::type) == random_type::generator && value(r, alt::Randoms::value2) == 16;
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
  if (clock() >= at(RecoverStep::skip) && clock() < 50 && !second_fight(f)) set(f, Key::move2, at(RecoverStep::slam_wait));
  if (second_fight(f)) recover_hurt_start(f);
  if (second_fight(f) && get(f, Key::seeds) >= get(f, Key::seeds2)) recover_run_to_centre(f);
  if (!second_fight(f)) recover_slam(f);
  if (clock() < at(RecoverStep::healed)) {
    each_body(f, [](Sprite& s) {
      if (!s.animation_is(kGlassPunch) || s.get_frame() < 9) return;
      s.force_frame(6);
      s.resume_animation();
    });
  }
  if (clock() >= at(RecoverStep::aura) && clock() < at(RecoverStep::healing)) {
    set(f, Key::move2, at(RecoverStep::healing));
    spawn_random_call(f, "Sprites", boss(f).exact_x, boss(f).exact_y, property_text({"#Value2,16,#Value3,800"}), {type_id::NPC});
  }
  if (clock() >= at(RecoverStep::healing) && clock() < at(RecoverStep::vomit)) {
    set(f, Key::move2, at(RecoverStep::healing));
    each_boss(f, [](FrameObject& n) { value(n, N::health) += dt() * kHealRate; });
    recover_heal(f);
  }
  {
    SelectionGuard guard(f, type_id::N_Black2, SelectionStart::select_all);
    if (keep_selected(f.instances(type_id::N_Black2), [](FrameObject& b) { return sprite_of(b).animation_is("Fury Vomit"); }) > 0)
      vomit_step(f);
  }
  if (clock() >= at(RecoverStep::rise)) finish_recover(f);
  if (second_fight(f)) try_grab_brawler(f);
}

}  // namespace brawler
