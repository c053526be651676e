// The collapse after the beast's third core: a red flash, the protagonist held between the new
// walls, the body's box and the hazards cleared, the double slam, the shake and the held lunge
// while goop sprays from the body, then the heart's swell, the sag of the whole beast and at 840
// ticks the breach: every part falls away, the heart shows the wound and the climbing body is
// asked for as the phase moves to 10.

#include "game/areas/area09/beast_boss.h"

#include <cmath>

#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/player/protagonist_states.h"

using namespace beast;

namespace {

namespace E = alt::Effects;
namespace N = alt::NPC;
namespace O = alt::ObstacleBox;

// The stations of the collapse in ticks of "me-behave2": each move's window and where it jumps.
struct CollapseStep {
  // The window includes from and excludes below. Each jump lands at or past its own below, so a
  // window that has fired is left behind at once and starts its move a single time.
  double from, below, jump;
  BeastAnim anim;
  bool reset;
};
// With the jumps the clock runs 0 to 100, 220 to 300, 400 to 500 and then on from 600, so the
// skipped stretches cost no time and 600 comes after 280 ticks.
constexpr CollapseStep kSteps[] = {
    {100, 200, 220, BeastAnim::double_slam, false},
    {300, 400, 400, BeastAnim::shake, true},
    {500, 600, 600, BeastAnim::lunge, true},
};
constexpr double kSwellFrom = 600, kSagFrom = 640, kBreachAt = 840;
// Where the protagonist is held while the beast collapses.
constexpr double kHoldLeft = 1504, kHoldRight = 1952;

double clock(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "me-behave2"); }

const std::string& full_view_flash() {
  static const std::string kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,200,#SubOpacity,200,Filter,255,Back";
  return kFlash;
}

// The wall with id 66 in group 433 is brought to the view's right edge, 64 pixels in. The ledge
// spans 1472 to 1984, and the hold limits 1504 and 1952 keep 32 clear of each end.
void beast_core_loss_walls(GameFrame& f) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
    if (w.is_destroyed() || value(w, O::wall_id) != 66 || value(w, O::group_id) != 433) return;
    value(w, O::home_x) = view.exact_x + global_number(f, global_value::view_width) - 64;
    value(w, O::home_y) = view.exact_y;
    sprite_of(w).set_height(752);
  });
  Sprite& ledge = new_sprite(f, type_id::ObstacleBox, 1472, 576, level_layer::collisions);
  value(ledge, O::wall_id) = 888;
  ledge.set_width(512);
  ledge.set_height(128);
  Sprite& floor = new_sprite(f, type_id::ObstacleBox, 1216, 752, level_layer::collisions);
  value(floor, O::wall_id) = 66;
  floor.set_width(1280);
  floor.set_height(64);
  value(floor, O::home_x) = floor.exact_x;
  value(floor, O::home_y) = floor.exact_y;
}

void beast_core_loss_start(GameFrame& f) {
  // The ledge and the floor are new objects, so a second run would add a second pair; the clock
  // must still be 0 here, before beast_core_loss adds this pass's ticks.
  if (clock(keys(f)) == 0) beast_core_loss_walls(f);
  player::reset_and_lock_player(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::anilock) = 0;
  value(mother, alt::Mother::direction) = 1;
  if (value(mother, alt::Mother::x) < kHoldLeft) hold_protagonist_x(mother, kHoldLeft);
  if (value(mother, alt::Mother::x) >= kHoldRight) hold_protagonist_x(mother, kHoldRight);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (n.is_destroyed() || value(n, N::type) != npc_kind::walker_enemy) return;
    value(n, N::drop) = 0;
    value(n, N::health) = 0;
    value(n, N::deathpause) = 0;
  });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) == beast_box::body) n.destroy();
  });
  for (double kind : {double{beast_effect::pillar}, double{effect_kind::swaying_drop}, double{effect_kind::hatching_egg_bomb}}) {
    for_each_instance(f, type_id::Effects, [kind](FrameObject& e) {
      if (value(e, E::type) == kind) e.destroy();
    });
  }
}

// A spawn point of the goop on the body: d1 drawn before d2.
Sprite& goop_at(GameFrame& f, const FrameObject& body) {
  // Two statements fix the order of the draws, which C++ leaves open for the arguments of one
  // call. The point falls from 175 left to 174 right of the body and from 0 to 299 above it.
  const int d1 = random_int(300);
  const int d2 = random_int(350);
  return *make_effect(f, trunc_i32(body.exact_x - 175 + d2), trunc_i32(body.exact_y - d1), level_layer::front);
}

void beast_goop_spray(GameFrame& f, const FrameObject& body) {
  Area09State& a = f.state<Area09State>();
  // The three timers keep their state in Area09State between passes and fire on their own, every
  // 0.05, 0.15 and 0.2 seconds, so one pass may make none, one or several pieces.
  if (a.collapse_spark.due(f.total_time, 0.05)) {
    Sprite& g = goop_at(f, body);
    g.set_animation("Default2");
    g.force_frame(63);
    value(g, E::movedir) = random_int(800) - 400;
    value(g, E::movespeed) = -3500;
    value(g, E::resize) = -50;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = -random_int(850) - 400;
  }
  if (a.collapse_goop.due(f.total_time, 0.15)) {
    Sprite& g = goop_at(f, body);
    g.set_animation("Goop " + std::to_string(random_int(4) + 1));
    value(g, E::movedir) = random_int(800) - 400;
    value(g, E::movespeed) = -1500;
    value(g, E::opacity) = 600;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = -random_int(650) - 400;
  }
  if (a.collapse_blast.due(f.total_time, 0.2)) {
    Sprite& g = goop_at(f, body);
    g.set_animation("Goop Blast");
    g.set_angle(static_cast<float>(random_int(90) - 45));
    g.set_width(static_cast<float>(g.get_width() * 1.5));
    g.set_height(static_cast<float>(g.get_height() * 1.5));
    value(g, E::animdestroy) = 1;
    const SavedLists effects = {type_id::Effects};
    play_channel_sound_call(f, sound_id::splat, (random_int(20) + 50) / 100.0, 0, -4, beast_sound::collapse_splat,
                            effects);
    play_channel_sound_call(f, sound_id::clank, (random_int(20) + 70) / 100.0, 0, -8, beast_sound::collapse_clank,
                            effects);
  }
}

// The sag gathers pace with the clock: the body's target_y grows by 64 a second at 640 ticks and
// by 84 at 840, the hand's by half as much again. Carriers turn against the other parts, and the
// heart and part 15 are left out of the others' turn.
void beast_collapse(GameFrame& f) {
  const double t = clock(keys(f));
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    const double id = part_id(p);
    const bool carrier = value(p, P::kind) == beast_part_kind::carrier;
    if (id != beast_part::heart && id != 15 && !carrier) value(p, P::angle_offset2) -= dt() * 6;
    if (carrier) value(p, P::angle_offset2) += dt() * 8;
    if (id == beast_part::body) value(p, P::target_y) += t * 0.1 * dt();
    if (id == beast_part::hand) value(p, P::target_y) += t * 0.15 * dt();
  });
}

void beast_breach(GameFrame& f) {
  // Two loops take all the offset_x draws before the first target_y draw, so merging them would
  // change which random number each part gets.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (part_id(p) != beast_part::heart) value(p, P::offset_x) = random_int(400) - 200;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (part_id(p) != beast_part::heart) value(p, P::target_y) = random_int(100);
  });
  Sprite* heart = as_sprite(any_part(f, beast_part::heart));
  // Without a heart the other parts still scatter, but no wound is made and the two keys keep what
  // the swell left in them.
  if (heart == nullptr) return;
  Hashtable& k = keys(f);
  heart->move_to_front();
  heart->force_frame(1);
  heart->set_width(static_cast<float>(2.0 * heart->image_width()));
  heart->set_height(static_cast<float>(2.0 * heart->image_height()));
  k.set_double_cached(HT_SLOT(), "me-move2", heart->exact_x - 60);
  k.set_double_cached(HT_SLOT(), "me-move3", heart->exact_y + 60);
  static const std::string kWound = "AnimFrame,12,#Opacity,120,#SubOpacity,500";
  spawn_effect_call(f, "Collisions", k.get_number_cached(HT_SLOT(), "me-move2"),
                    k.get_number_cached(HT_SLOT(), "me-move3"), kWound, {type_id::BossPart});
}

void breach_now(GameFrame& f) {
  Hashtable& k = keys(f);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  static const std::string kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,#SubOpacity,50,Back";
  spawn_effect_call(f, "HUD", view.exact_x, view.exact_y, kFlash);
  // A request already waiting is left as it is, so asking twice before it is served still builds
  // one body.
  k.set_int_if_absent_cached(HT_SLOT(), "brainslug", 0);
  // Phase and clock change together. With the clock at 0 and the phase unchanged, beast_core_loss
  // would take the next pass for its first and set the collapse up again.
  k.set_int_cached(HT_SLOT(), "me-behave1", static_cast<int>(BeastPhase::transition));
  k.set_int_cached(HT_SLOT(), "me-behave2", 0);
  global_number(f, global_value::slow_motion_timer) = 80;
  play_sound_call(f, sound_id::crash, 0.6, 0, -4);
  play_sound_call(f, sound_id::big_explosion, 0.55, 0, -8);
  play_sound_call(f, sound_id::goop, 0.7, 0, -4);
  play_sound_call(f, sound_id::goop, 0.5, 0, -4);
  // The offsets are cleared here first, because beast_breach then writes its random offset_x and
  // target_y into the same fields; the other way round the scatter would be lost.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    value(p, P::phase_group) = beast_phase_group::detached;
    value(p, P::offset_y) = 0;
    value(p, P::offset_x) = 0;
    value(p, P::target_y) = 0;
  });
  beast_breach(f);
}

void beast_core_loss_swell(GameFrame& f) {
  Hashtable& k = keys(f);
  const double add = k.get_number_cached(HT_SLOT(), "anim_add");
  // Pinning the count at 50 whenever it is between 25 and 100 holds the lunge partway for as long
  // as the swell lasts.
  if (add >= 25 && add < 100) k.set_int_cached(HT_SLOT(), "anim_add", 50);
  if (Sprite* heart = as_sprite(any_part(f, beast_part::heart)); heart != nullptr) {
    // The pulse's reach grows by 8 pixels a second and its angle by 4000 degrees, about 11 turns.
    // Counted from 0, it is up to 32 pixels at the breach, 240 ticks or 4 seconds in.
    const double pulse = k.get_number_cached(HT_SLOT(), "me-move1") * 8 * sin_deg(k.get_number_cached(HT_SLOT(), "me-move2"));
    heart->set_width(static_cast<float>(2.0 * heart->image_width() + pulse));
    heart->set_height(static_cast<float>(2.0 * heart->image_height() + pulse));
  }
  // The breach comes last, since it sets the clock back to 0 and clears the target_y that the sag
  // has just moved.
  if (clock(k) >= kSagFrom) beast_collapse(f);
  if (clock(k) >= kBreachAt) breach_now(f);
}

}  // namespace

void beast_core_loss(GameFrame& f) {
  Hashtable& k = keys(f);
  if (clock(k) == 0) {
    const FrameObject& view = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "HUD", view.exact_x, view.exact_y, full_view_flash());
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { easing(p, 0, 0); });
    beast_core_loss_start(f);
  }
  // The ticks are added after the setup, so the clock is above 0 from here on and the setup is not
  // repeated.
  k.add_double_cached(HT_SLOT(), "me-behave2", frame_units());
  for (const CollapseStep& s : kSteps) {
    if (clock(k) < s.from || clock(k) >= s.below) continue;
    k.set_double_cached(HT_SLOT(), "me-behave2", s.jump);
    if (s.reset) reset_pose(f);
    k.set_int_cached(HT_SLOT(), "anim", static_cast<int>(s.anim));
  }
  if (const FrameObject* body = any_part(f, beast_part::body); body != nullptr) beast_goop_spray(f, *body);
  if (clock(k) >= kSwellFrom) {
    k.add_double_cached(HT_SLOT(), "me-move1", dt());
    k.add_double_cached(HT_SLOT(), "me-move2", dt() * 4000);
    beast_core_loss_swell(f);
  }
}
