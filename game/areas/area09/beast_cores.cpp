// The beast's cores and what their loss brings: the three cores, the climbing body's box and
// death, the boss bar and the thunder; and the collapse after the third core up to the breach.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area09/beast_boss.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/number_text.h"

// The beast's three cores (pulse, orbit, weaknesses, hurt shake, death), the climbing body's box
// and death with the boss rush's end, the boss bar from the cores' or the climbing body's health,
// and the thunder.

using namespace beast;

namespace {

namespace N = alt::NPC;
namespace C = alt::Gadget::BeastCore;
namespace E = alt::Effects;

constexpr double kCoreTwo = 2, kCoreThree = 3;

// -10 counts as hurt and -25 no longer does, so the shake and the red last just while the value is
// inside that range.
bool hurt(const FrameObject& n) { return value(n, N::vulnerable) <= -10 && value(n, N::vulnerable) > -25; }

template <class Fn>
void each_core_npc(GameFrame& f, double number, Fn fn) {
  for_each_of_kind(f, type_id::NPC, N::variable, number, fn);
}

// sign is a reference to the shared scratch_counter. It flips before each use, so the first piece
// goes by -1 and the 20 split into ten each way with movedir from 50 to 149; after an even number
// of flips the counter is left at 1.
void beast_core_goop(GameFrame& f, const FrameObject& core) {
  double& sign = global_number(f, global_value::scratch_counter);
  sign = 1;
  for (int i = 0; i < 20; ++i) {
    sign = -sign;
    Sprite& g = *make_effect(f, trunc_i32(core.exact_x), trunc_i32(core.exact_y), level_layer::front);
    g.set_animation("Goop " + std::to_string(random_int(4) + 1));
    player::set_colour_keeping_alpha(g, 255, 85, 251);
    g.set_height(static_cast<float>(g.get_height() * 1.5));
    g.set_width(static_cast<float>(g.get_width() * 1.5));
    value(g, E::movedir) = (random_int(100) + 50) * sign;
    value(g, E::movespeed) = -1200;
    value(g, E::opacity) = 800;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = -random_int(750) - 300;
  }
}

void beast_core_death(GameFrame& f, FrameObject& core) {
  fight_keys::scene_keys(f).insert("me-deadcore" + number_to_string(value(core, C::number)), 0);
  core.destroy();
  global_number(f, global_value::hit_stop_timer) = 25;
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const SavedLists both = {type_id::NPC, type_id::Gadget};
  play_sound_call(f, sound_id::goop, 0.6, core.exact_x, -1, both);
  play_sound_call(f, sound_id::goop, 0.9, core.exact_x, -1, both);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -5, both);
  play_sound_call(f, sound_id::stalk_burst, 1.2, global_number(f, global_value::view_width) * 0.6 + view.exact_x, -1, both);
  static const std::string kFlash = "AnimFrame,23,Width,1280,Height,720,Opacity,40,#Death,2,#Type,16";
  static const std::string kExplosion = "#Value2,14,#Value1,16,#Value4,16,!String,Explosion 2,#Value8,800,#Value9,3600";
  spawn_effect_call(f, "Back", view.exact_x, view.exact_y, kFlash, both);
  spawn_random_call(f, "Front", core.exact_x, core.exact_y, kExplosion, both);
  beast_core_goop(f, core);
}

// The order matters: the host gives the position, the box is put on it, then the drawn core is
// shaken, the opening overrides the box's place, and death is checked last because it destroys the
// core.
void beast_core_body(GameFrame& f, Sprite& core) {
  if (value(core, C::pulse) >= kFullTurn) value(core, C::pulse) -= kFullTurn;
  const double pulse = value(core, C::pulse);
  // The image breathes six times in one turn of pulse. The height's 6 * 90 = 540 degrees shift it
  // half a cycle against the width, so the core is widest when its height is least, 8 pixels
  // either way.
  core.set_width(static_cast<float>(2.0 * core.image_width() + 8 * sin_deg(6 * pulse)));
  core.set_height(static_cast<float>(2.0 * core.image_height() + 8 * sin_deg(6 * (pulse - 90))));
  if (FrameObject* host = any_part(f, value(core, C::host_part)); host != nullptr) {
    // The host's angle is added to the orbit angle and to the pulse's wobble, so the core turns
    // with the part that carries it. push is added to x alone.
    const double a = sprite_of(*host).get_angle();
    core.set_position(value(core, C::orbit_radius) * cos_deg(value(core, C::orbit_angle) + a) + host->exact_x +
                          8 * cos_deg(pulse + a) + value(core, C::push),
                      value(core, C::orbit_radius) * sin_deg(value(core, C::orbit_angle) + a) + host->exact_y +
                          4 * sin_deg(pulse + a));
    core.set_angle(static_cast<float>(a + 2 * sin_deg(4 * pulse)));
    if (value(core, C::in_front) == 0) {
      core.move_in_front(*host);
      value(core, C::in_front) = 1;
    }
  }
  const double number = value(core, C::number);
  const double anim = get(f, Key::anim);
  if (number == kCoreThree) {
    each_core_npc(f, kCoreThree, [&](FrameObject& n) {
      text(n, N::weaknesses) = anim == as_number(BeastAnim::smash) ? "1,1,1,1,1,1,0,1,1,1,1" : "1,1,1,1,1,1,0,1,1,1,0";
    });
  }
  if (number == kCoreTwo) {
    // Core 2 shows while its push lasts and closes when it has come back, or early in a lunge.
    each_core_npc(f, kCoreTwo, [&](FrameObject& n) {
      core.set_visible(true);
      text(n, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
      value(n, N::seeme) = 1;
    });
    // The box was opened just above; this block closes it again when it has to, so the last write
    // of the pass decides. Without a box for core 2 the push stands still.
    if (count_where(f, type_id::NPC, SelectionStart::select_all,
                    [](FrameObject& n) { return value(n, N::variable) == kCoreTwo; }) > 0) {
      const bool lunging = anim == as_number(BeastAnim::lunge);
      if (!lunging) {
        // push is brought up to 0 at 100 a second and stops there, so a push of -50 is gone after
        // half a second. A lunge suspends this return.
        value(core, C::push) += dt() * 100;
        if (value(core, C::push) > 0) value(core, C::push) = 0;
      }
      // During a lunge the box is closed while anim_add is under 100, yet the core stays visible,
      // as only a push back at 0 outside a lunge hides it.
      const bool closed = (!lunging && value(core, C::push) == 0) ||
                          (lunging && get(f, Key::anim_add) < 100);
      if (!lunging && value(core, C::push) == 0) core.set_visible(false);
      if (closed) {
        each_core_npc(f, kCoreTwo, [](FrameObject& n) {
          text(n, N::weaknesses).clear();
          value(n, N::seeme) = 0;
        });
      }
    }
  }
  bool shaken = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, N::type) != beast_box::core || value(n, N::variable) != number) return;
    // The box sits half its height below the core's point. It is placed before the shake, so the
    // box stays steady while the drawn core jumps.
    n.set_position(core.exact_x, core.exact_y + static_cast<float>(sprite_of(n).get_height()) * 0.5f);
    shaken = shaken || hurt(n);
  });
  if (shaken) {
    // random_int(17) gives 0 to 16, so less 8 the shake reaches 8 pixels either way. With a host
    // present the position is worked out again in the next pass, so the shakes do not add up.
    const int dy = random_int(17);
    const int dx = random_int(17);
    core.set_position(core.exact_x - 8 + dx, core.exact_y - 8 + dy);
    player::set_colour_keeping_alpha(core, 255, 0, 0);
  }
  if (state_is(f, Key::behave1, BeastPhase::opening)) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (value(n, N::type) == beast_box::core && value(n, N::variable) == number) n.set_position(0, 0);
    });
  }
  bool dead = false;
  each_core_npc(f, number, [&](FrameObject& n) { dead = dead || value(n, N::health) <= 0; });
  if (dead) beast_core_death(f, core);
}

void beast_body_events(GameFrame& f) {
  bool dead = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    dead = dead || (value(n, N::type) == beast_box::climber && value(n, N::health) <= 0);
  });
  if (dead) {
    insert(f, Key::dead_all, 0);
    insert(f, Key::rainy, 0);
    remove(f, Key::prevent_music);
    const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
    // Three cases: in the rush's first course the music changes and the rush is marked as ended;
    // in another course neither happens; outside the rush only the music changes.
    if (rush && global_number(f, global_value::boss_rush_state) == boss_rush_course::first) {
      change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
      insert(f, Key::bossrushend, 0);
    }
    if (!rush) change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  }
  InstanceList& parts = f.instances(type_id::BossPart);
  int hosts = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    hosts += value(p, P::phase_group) == beast_phase_group::climbing && part_id(p) == 4 ? 1 : 0;
  });
  int i = 0;
  bool hurt_now = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, N::type) != beast_box::climber) return;
    hurt_now = hurt_now || hurt(n);
    // Returning before the modulo avoids a division by zero when there is no part 4 to sit on.
    // hurt_now is taken first, so the red still shows in that case.
    if (hosts == 0) return;
    // Boxes and hosts are paired by their order, going round again when boxes outnumber hosts:
    // three boxes on two hosts take hosts 0, 1 and 0.
    int want = i++ % hosts, seen = 0;
    for (FrameObject* p : parts.selected()) {
      if (value(*p, P::phase_group) != beast_phase_group::climbing || part_id(*p) != 4) continue;
      if (seen++ == want) n.set_position(p->exact_x, p->exact_y + static_cast<float>(sprite_of(n).get_height()) * 0.5f);
    }
  });
  // One hurt box reddens the parts of every climbing body, not just its own. Part 4 is left out
  // and keeps the colour it has.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, P::phase_group) != beast_phase_group::climbing || part_id(p) == 4) return;
    if (hurt_now) {
      player::set_colour_keeping_alpha(p, 255, 0, 0);
    } else {
      player::set_colour_keeping_alpha(p, 255, 255, 255);
    }
  });
}

// The inner max keeps the upper bound from dropping under 0, since std::clamp is undefined when
// the bounds are crossed. Health of -5 counts as 0, and 900 of 800 counts as 800.
double clamped_health(const FrameObject& n) {
  return std::clamp(value(n, N::health), 0.0, std::max(value(n, N::maxhealth), 0.0));
}

}  // namespace

void beast_core_events(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& o) {
    if (value(o, alt::Gadget::kind) != beast_gadget::core) return;
    Sprite& core = sprite_of(o);
    value(core, C::pulse) += dt() * 210;
    player::set_colour_keeping_alpha(core, 255, 255, 255);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { player::set_colour_keeping_alpha(p, 255, 255, 255); });
    beast_core_body(f, core);
  });
  // This has to follow the core loop, which turns the parts white for each core; run before it,
  // the red of a hurt climber would be wiped out.
  if (count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& n) { return value(n, N::type) == beast_box::climber; }) > 0) {
    beast_body_events(f);
  }
}

void beast_health_bar(GameFrame& f) {
  double shown = 0, total = 0;
  InstanceList& pieces = f.instances(type_id::HudPiece);
  for_each_selected(pieces, [](FrameObject& p) { value(p, alt::HudPiece::BossBar::health) = 0; });
  // Below the transition phase the bar adds up the cores' boxes; from it on, the first climber box
  // alone counts. With no such box both sums stay 0.
  if (get(f, Key::behave1) < as_number(BeastPhase::transition)) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (value(n, N::type) != beast_box::core) return;
      total += value(n, N::maxhealth);
      shown += clamped_health(n);
    });
  } else {
    FrameObject* body = nullptr;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (body == nullptr && value(n, N::type) == beast_box::climber) body = &n;
    });
    if (body != nullptr) {
      shown += clamped_health(*body);
      total += value(*body, N::maxhealth);
    }
  }
  // The sums stay behind for the events that come after.
  global_number(f, global_value::scratch_counter) = shown;
  global_number(f, global_value::scratch_angle) = total;
  insert(f, Key::bossmax, total);
  // The maximum is taken from the key and not from total, so the bar follows what the key holds
  // even where this pass's sum differs.
  const double maximum = get(f, Key::bossmax);
  for_each_selected(pieces, [&](FrameObject& p) {
    value(p, alt::HudPiece::BossBar::health) = shown;
    value(p, alt::HudPiece::BossBar::max_health) = maximum;
  });
}

void beast_thunder(GameFrame& f) {
  // While the key is above 0 the thunder waits; it is given 100 to 599 anew with each bolt.
  if (get(f, Key::thundar) > 0) return;
  FrameObject* sky = nullptr;
  // Among the sprites of ring 3 the one with the lowest depth_key is chosen, the first on a tie.
  // With none found the function leaves before the key is set, so the next call tries again.
  for_each_instance(f, type_id::StraitSprite, [&](FrameObject& s) {
    if (value(s, alt::StraitSprite::ring) != 3) return;
    if (sky == nullptr || s.depth_key < sky->depth_key) sky = &s;
  });
  if (sky == nullptr) return;
  set(f, Key::thundar, 100 + random_int(500));
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const int x = 128 + random_int(trunc_i32(global_number(f, global_value::view_width) - 256));
  Sprite& bolt = *make_effect(f, x, trunc_i32(view.exact_y + 64), level_layer::far);
  bolt.set_animation("Default3");
  bolt.force_frame(11);
  float width = static_cast<float>(bolt.image_width() * 2);
  if (random_int(2) == 0) width = -width;
  bolt.set_width(width);
  value(bolt, E::opacity) = 120;
  value(bolt, E::subopacity) = 240;
  bolt.move_in_front(*sky);
  Sprite& flash = *make_effect(f, trunc_i32(view.exact_x), trunc_i32(view.exact_y), level_layer::far);
  value(flash, E::type) = beast_effect::flash;
  flash.force_frame(23);
  flash.set_width(1280);
  flash.set_height(720);
  value(flash, E::death) = 2.5;
  flash.color.a = 127;
  flash.move_in_front(*sky);
}

// The collapse after the beast's third core: a red flash, the protagonist held between the new
// walls, the body's box and the hazards cleared, the double slam, the shake and the held lunge
// while goop sprays from the body, then the heart's swell, the sag of the whole beast and at 840
// ticks the breach: every part falls away, the heart shows the wound and the climbing body is
// asked for as the phase moves to 10.

using namespace beast;

namespace {

namespace E = alt::Effects;
namespace N = alt::NPC;
namespace O = alt::ObstacleBox;

// The stations of the collapse in ticks of "me-behave2": each move's window and where it jumps.
struct CollapseStep {
  // A window takes its from but not its below. Since no jump is less than its below, a fired
  // window cannot match again in a later pass.
  double from, below, jump;
  BeastAnim anim;
  bool reset;
};
constexpr CollapseStep kSteps[] = {
    {100, 200, 220, BeastAnim::double_slam, false},
    {300, 400, 400, BeastAnim::shake, true},
    {500, 600, 600, BeastAnim::lunge, true},
};
// The sag starts 40 ticks into the swell, and the breach comes 200 ticks into the sag, so both run
// on top of the swell.
constexpr double kSwellFrom = 600, kSagFrom = 640, kBreachAt = 840;
// Where the protagonist is held while the beast collapses.
constexpr double kHoldLeft = 1504, kHoldRight = 1952;

// The key is read again at each call, so a jump made in the loop of beast_core_loss already counts
// for the swell in the same pass.
double clock(GameFrame& f) { return get(f, Key::behave_clock); }

const std::string& full_view_flash() {
  static const std::string kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,200,#SubOpacity,200,Filter,255,Back";
  return kFlash;
}

void beast_core_loss_walls(GameFrame& f) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  // The existing wall is moved by its home point, to 64 pixels inside the view's right edge; the
  // ledge and the floor are made new.
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
    if (value(w, O::wall_id) != 66 || value(w, O::group_id) != 433) return;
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
  if (clock(f) == 0) beast_core_loss_walls(f);
  player::reset_and_lock_player(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::anilock) = 0;
  value(mother, alt::Mother::direction) = 1;
  if (value(mother, alt::Mother::x) < kHoldLeft) hold_protagonist_x(mother, kHoldLeft);
  if (value(mother, alt::Mother::x) >= kHoldRight) hold_protagonist_x(mother, kHoldRight);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) != npc_kind::walker_enemy) return;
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
  const int d1 = random_int(300);
  const int d2 = random_int(350);
  return *make_effect(f, trunc_i32(body.exact_x - 175 + d2), trunc_i32(body.exact_y - d1), level_layer::front);
}

void beast_goop_spray(GameFrame& f, const FrameObject& body) {
  Area09State& a = f.state<Area09State>();
  // Each timer is asked in every pass with the running total time. At 60 passes a second they give
  // about 20, 7 and 5 pieces a second.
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

void beast_collapse(GameFrame& f) {
  const double t = clock(f);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    const double id = part_id(p);
    const bool carrier = value(p, P::kind) == beast_part_kind::carrier;
    // Over the 200 ticks of the sag, 3.3 seconds, the ordinary parts turn back by 20 and the
    // carriers forward by about 27.
    if (id != beast_part::heart && id != 15 && !carrier) value(p, P::angle_offset2) -= dt() * 6;
    if (carrier) value(p, P::angle_offset2) += dt() * 8;
    // The factor t is the clock, so the body's target moves faster as the sag goes on: 64 a second
    // at 640 ticks, 84 at 840. The hand's moves half as fast again.
    if (id == beast_part::body) value(p, P::target_y) += t * 0.1 * dt();
    if (id == beast_part::hand) value(p, P::target_y) += t * 0.15 * dt();
  });
}

void beast_breach(GameFrame& f) {
  // Draws of -200 to 199 for offset_x and 0 to 99 for target_y scatter the parts, while the heart
  // is passed over in both loops and stays the fixed point for the wound.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (part_id(p) != beast_part::heart) value(p, P::offset_x) = random_int(400) - 200;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (part_id(p) != beast_part::heart) value(p, P::target_y) = random_int(100);
  });
  Sprite* heart = as_sprite(any_part(f, beast_part::heart));
  if (heart == nullptr) return;
  heart->move_to_front();
  heart->force_frame(1);
  heart->set_width(static_cast<float>(2.0 * heart->image_width()));
  heart->set_height(static_cast<float>(2.0 * heart->image_height()));
  set(f, Key::move_clock, heart->exact_x - 60);
  set(f, Key::move_count, heart->exact_y + 60);
  static const std::string kWound = "AnimFrame,12,#Opacity,120,#SubOpacity,500";
  spawn_effect_call(f, "Collisions", get(f, Key::move_clock),
                    get(f, Key::move_count), kWound, {type_id::BossPart});
}

void breach_now(GameFrame& f) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  static const std::string kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,#SubOpacity,50,Back";
  spawn_effect_call(f, "HUD", view.exact_x, view.exact_y, kFlash);
  insert(f, Key::brainslug, 0);
  // The clock goes to 0 together with the new phase; if beast_core_loss ran again at 0 it would
  // set the whole collapse up once more.
  set_state(f, Key::behave1, BeastPhase::transition);
  set(f, Key::behave_clock, 0);
  global_number(f, global_value::slow_motion_timer) = 80;
  play_sound_call(f, sound_id::crash, 0.6, 0, -4);
  play_sound_call(f, sound_id::big_explosion, 0.55, 0, -8);
  play_sound_call(f, sound_id::goop, 0.7, 0, -4);
  play_sound_call(f, sound_id::goop, 0.5, 0, -4);
  // Clearing comes before the scatter. Done after it, this loop would wipe out the random offsets
  // of beast_breach.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    value(p, P::phase_group) = beast_phase_group::detached;
    value(p, P::offset_y) = 0;
    value(p, P::offset_x) = 0;
    value(p, P::target_y) = 0;
  });
  beast_breach(f);
}

void beast_core_loss_swell(GameFrame& f) {
  const double ticks = get(f, Key::anim_add);
  // Each pass the lunge's count is put back to 50 while it is in this range, so the move does not
  // finish during the swell.
  if (ticks >= 25 && ticks < 100) set(f, Key::anim_add, 50);
  if (Sprite* heart = as_sprite(any_part(f, beast_part::heart)); heart != nullptr) {
    // Counted from 0, the pulse reaches 8 pixels after one second of swell and up to 32 at the
    // breach after four.
    const double pulse = get(f, Key::move_step) * 8 * sin_deg(get(f, Key::move_clock));
    heart->set_width(static_cast<float>(2.0 * heart->image_width() + pulse));
    heart->set_height(static_cast<float>(2.0 * heart->image_height() + pulse));
  }
  // The sag goes first because the breach clears the target_y it writes; a sag after the breach
  // would also find the clock already back at 0.
  if (clock(f) >= kSagFrom) beast_collapse(f);
  if (clock(f) >= kBreachAt) breach_now(f);
}

}  // namespace

void beast_core_loss(GameFrame& f) {
  if (clock(f) == 0) {
    const FrameObject& view = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "HUD", view.exact_x, view.exact_y, full_view_flash());
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { easing(p, 0, 0); });
    beast_core_loss_start(f);
  }
  // Adding after the setup makes the clock positive, which is what keeps the setup to the first
  // pass.
  add(f, Key::behave_clock, frame_units());
  for (const CollapseStep& s : kSteps) {
    if (clock(f) < s.from || clock(f) >= s.below) continue;
    set(f, Key::behave_clock, s.jump);
    // The shake and the lunge start from a reset pose, the double slam from the pose the beast is
    // in. The reset comes before the new move is set.
    if (s.reset) reset_pose(f);
    set_state(f, Key::anim, s.anim);
  }
  if (const FrameObject* body = any_part(f, beast_part::body); body != nullptr) beast_goop_spray(f, *body);
  if (clock(f) >= kSwellFrom) {
    add(f, Key::move_step, dt());
    add(f, Key::move_clock, dt() * 4000);
    beast_core_loss_swell(f);
  }
}
