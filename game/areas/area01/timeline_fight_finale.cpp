// The timeline fight's finale, from 2900: the flash and the locked protagonist, the blasts on the
// beaten craft, its smoke, the crash, the dying swing, the collapse, the pillars' fall, the wreck's
// landing and, at 4250, the win with its checkpoint (or the boss rush's hand-over at 3150).

#include "game/areas/area01/timeline_fight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/areas/area01/area01.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "game/world/enemies.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"
#include "runtime/scene/layer.h"

namespace timeline_fight {
namespace {

// Blasts each fighter takes, counted in its stage_value. The count goes up by one and stops here,
// so the exact comparison that ends the blasts can't be stepped over from below.
constexpr double kBlastCount = 28;

// --- the finale ---

Sprite& full_screen_flash(GameFrame& f, double opacity, double fade) {
  FrameObject& a = anchor(f);
  Sprite& flash = *make_effect(f, a.exact_x, a.exact_y, level_layer::hud);
  flash.move_to_back();
  flash.force_frame(23);
  flash.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  flash.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(flash, alt::Effects::opacity) = opacity;
  value(flash, alt::Effects::type) = effect_kind::front_effect;
  value(flash, alt::Effects::subopacity) = fade;
  return flash;
}

void fight_finale_setup(GameFrame& f) {
  fight_settle_pillars(f);
  for_each_fighter(f, [](FrameObject& c) {
    // Keeps each fighter within 288 of x = 640 before the blasts start: one at 1000 is put at 928,
    // one at 300 at 352.
    if (c.exact_x > 928) c.set_x(928);
    if (c.exact_x < 352) c.set_x(352);
  });
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) {
    // Boxes with a column above -99 stay for now; the 4070 step of timeline_fight_ending removes
    // every ObstacleBox that is left.
    if (value(b, BoxPillar::column) <= kFloorBoxLowest) b.destroy();
  });
}

// The clock itself makes the loop. Each blast waits for 3036 and puts the clock back to 3030, so
// blasts come 6 clock units apart until a fighter has had 28; only then does the clock go on to
// 3150. stage_value is the blast counter here and becomes the swing's amplitude after the crash.
void fight_finale_blasts(GameFrame& f) {
  FrameObject* blasting = nullptr;
  if (timeline(f) >= 3036) {
    for_each_fighter(f, [&](FrameObject& c) {
      // Counting stops at the limit, and only the first fighter still counting gets the explosion,
      // though all of them count.
      if (value(c, Fighter::stage_value) >= kBlastCount) return;
      value(c, Fighter::stage_value) += 1;
      if (blasting == nullptr) blasting = &c;
    });
  }
  if (blasting != nullptr) {
    timeline(f) = 3030;
    // The two draws less 40 spread the blast around the fighter's position instead of to one side
    // of it.
    const double dy = random_int(81), dx = random_int(81);
    const double bx = blasting->exact_x - 40 + dx, by = blasting->exact_y - 40 + dy;
    Sprite& blast = *make_effect(f, bx, by, level_layer::sprites);
    blast.set_animation("Explosion 2");
    value(blast, alt::Effects::movespeed) = 300 + random_int(301);
    // The angle from the blast to the fighter, less half a turn, sends the blast outwards. A blast
    // level with the fighter and to its right gives 180 - 180 = 0, so it flies on to the right.
    value(blast, alt::Effects::movedir) =
        std::atan2(blasting->get_y() - blast.get_y(), blasting->get_x() - blast.get_x()) * kDegreesPerRadian - kHalfTurn;
    for_each_fighter(f, [](FrameObject& c) {
      // A fighter on its 28th blast still takes the pose; only a count beyond that is left out.
      if (value(c, Fighter::stage_value) > kBlastCount) return;
      sprite_of(c).set_animation("Bulge");
      sprite_of(c).force_frame(3);
    });
    shake_view(f, 7);
    play_fixed_sound(f);
  }
  FrameObject* done = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (done == nullptr && value(c, Fighter::stage_value) == kBlastCount) done = &c;
  });
  if (done == nullptr) return;
  // Takes the clock out of the blasts' range. The caller tests its later steps in the same pass,
  // so the smoke and the climb begin at once.
  timeline(f) = 3150;
  pause_channel(sound_channel::locked);
  play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7, {type_id::N_Controller});
  play_sound_call(f, sound_id::explosion, 0.6, 0, -7, {type_id::N_Controller});
  Sprite& glow = *make_effect(f, done->exact_x, done->exact_y, level_layer::sprites);
  glow.force_frame(12);
  value(glow, alt::Effects::opacity) = 125;
  value(glow, alt::Effects::subopacity) = 600;
  full_screen_flash(f, 75, 300);
}

// One puff per 4 units of smoke_timer. The rest is carried over, so 5.5 gives a puff and leaves
// 1.5. A pass takes off 4 at most once, and when several fighters are due, all of them pay but
// only the first one smokes.
void fight_finale_smoke(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::smoke_timer) < 4) return;
    value(c, Fighter::smoke_timer) -= 4;
    if (first == nullptr) first = &c;
  });
  if (first != nullptr) smoke_from(f, *first, "Explosion 1");
}

// Waits until a falling fighter is below y = 620, then starts the swing by moving the clock to
// 3280.
void fight_finale_crash_events(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (c.exact_y > 620 && first == nullptr) first = &c;
  });
  if (first == nullptr) return;
  // The clamp comes before the readings below: with the first fighter at 620 the hump's top is
  // 640, the pillars' resting height, and the exact test for 620 further down finds the fighters
  // that landed.
  for_each_fighter(f, [](FrameObject& c) {
    if (c.exact_y > 620) c.set_y(620);
  });
  jump(f, 3280);
  FrameObject& a = anchor(f);
  // The swing's angle starts from zero, so its sine is near zero too and the first swing leaves
  // from the resting height without a leap.
  value(a, Clock::ending_counter) = 0;
  value(a, Clock::hump_top_y) = first->exact_y + 20;
  value(a, Clock::hump_x) = view_middle(f);
  shake_view(f, 25, 20);
  play_sound_call(f, sound_id::boing, 0.6, 0, -2, {type_id::N_Controller});
  play_sound_call(f, sound_id::explosion, 0.6, 0, -7, {type_id::N_Controller});
  play_sound_call(f, sound_id::boom, 0.5, view_middle(f), -7, {type_id::N_Controller});
  Sprite& hero = protagonist_sprite(f);
  hero.set_animation("Balance");
  hero.restart_animation();
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::last_cell) = -8;
  for_each_fighter(f, [](FrameObject& c) {
    // The starting amplitude of the swing; it shrinks in fight_finale_sway_events.
    if (c.exact_y == 620) value(c, Fighter::stage_value) = 320;
  });
  pillars_follow(f);
}

// A dying swing: y is 640 plus stage_value times the sine of ending_counter. The caller adds 200
// degrees per unit of dt and the amplitude loses 100, so from 320 it lasts 3.2 units. At 0.45 the
// angle is 90, the amplitude 275 and y is 915, the lowest point of the first swing.
void fight_finale_sway_events(GameFrame& f) {
  FrameObject& a = anchor(f);
  // Taking off one turn, instead of setting zero, keeps the phase: 363 becomes 3.
  if (value(a, Clock::ending_counter) >= kFullTurn) value(a, Clock::ending_counter) -= kFullTurn;
  bool slow = false;
  // One fighter with an amplitude under 64 is enough to slow the protagonist's animation.
  for_each_fighter(f, [&](FrameObject& c) { slow = slow || value(c, Fighter::stage_value) < 64; });
  if (slow) protagonist_sprite(f).set_animation_speed(7);
  with_kept(
      f, type_id::N_Controller, SelectionStart::select_all,
      [](FrameObject& c) { return value(c, Fighter::stage_value) > 0; },
      [&](InstanceList& swaying) {
        for_each_selected(swaying, [](FrameObject& c) { value(c, Fighter::stage_value) -= 100 * dt(); });
        // Read before the fighters move below, so the hump's top goes by the height from the
        // previous pass.
        value(a, Clock::hump_top_y) = first_selected(swaying)->exact_y + 20;
        const double s = sin_deg(value(a, Clock::ending_counter));  // fight_finale_sway_position
        for_each_selected(swaying, [&](FrameObject& c) { c.set_y(kRestY + value(c, Fighter::stage_value) * s); });
      });
  if (one_shot(f, 3540, 3545)) {
    Sprite& hero = protagonist_sprite(f);
    hero.set_animation("Scared");
    hero.force_frame(7);
    FrameObject& box = protagonist(f);
    const double fx = first_fighter_x(f);
    // Faces the first fighter: 1 to the right, -1 to the left, 0 when both have the same x.
    value(box, alt::Mother::direction) = fx > box.exact_x ? 1 : (fx < box.exact_x ? -1 : 0);
  }
  if (timeline(f) >= 3590) {
    // Leaves the swing's range early, skipping from 3590 to 4000; the next step waits for 4070.
    jump(f, 4000);
    for_each_fighter(f, [](FrameObject& c) {
      sprite_of(c).set_animation("Shifty");
      sprite_of(c).restart_animation();
    });
  }
}

void fight_finale_collapse(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != area01_gadget::fallen_pillar) return;
    bool ours = false;
    for_each_fighter(f, [&](FrameObject& c) { ours = ours || value(g, alt::Gadget::id) == value(c, Fighter::target_id); });
    // Only the pieces that carry a fighter's target id come to the front; fight_finale_wreck_prop
    // sends them back once that fighter lands.
    if (ours) g.set_layer(level_layer::front);
  });
  FrameObject* c = first_fighter(f);
  for (int i = 0; i < 7 && c != nullptr; ++i) {
    Sprite& e = *make_effect(f, trunc_i32(c->exact_x), trunc_i32(c->exact_y), level_layer::front);
    value(e, alt::Effects::movespeed) = 200 + random_int(301);
    value(e, alt::Effects::movedir) = random_int(kFullTurn);
    e.set_animation("Explosion 2");
  }
  for_each_pillar(f, [](FrameObject& g) {
    value(g, Pillar::sway) = 0;
    value(g, Pillar::follows_apex) = 0;
    // From here on target_y is no height but the pillar's falling speed, which
    // fight_finale_pillars_fall reads and increases. A negative start throws the pillar up first:
    // -200 under a gravity of 800 climbs about 25 before it drops.
    value(g, Pillar::target_y) = random_int(401) - 200;
    g.set_layer(level_layer::sprites);
  });
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == area01_gadget::pillar_body) g.destroy();
  });
}

// Moves each pillar by its speed, then adds the gravity of its partner, the n-th pillar with the
// n-th fighter. Once a wreck lands its gravity is 0, and the pillars paired with it go on at a
// steady speed.
void fight_finale_pillars_fall(GameFrame& f) {
  const double bottom = f.height;
  int n = 0;
  for_each_pillar(f, [&](FrameObject& g) {
    g.set_layer(level_layer::front);
    g.set_y(g.exact_y + value(g, Pillar::target_y) * dt());
    FrameObject* c = partner(f, type_id::N_Controller, n++);
    value(g, Pillar::target_y) += (c != nullptr ? value(*c, Fighter::gravity) : 0) * dt();
  });
  // Removal has its own loop, after all pillars have moved and been paired, so the count that
  // pairs them is not disturbed.
  for_each_pillar(f, [&](FrameObject& g) {
    if (g.exact_y > bottom) g.destroy();
  });
}

void fight_finale_wreck_prop(GameFrame& f, FrameObject& fighter) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // Both tests are needed: other gadgets may share the id, and other fallen pillars may belong
    // to something else.
    if (value(g, alt::Gadget::id) != value(fighter, Fighter::target_id) ||
        value(g, alt::Gadget::kind) != area01_gadget::fallen_pillar) {
      return;
    }
    Sprite& s = sprite_of(g);
    s.color.r = s.color.g = s.color.b = 127;
    g.set_layer(level_layer::sprites);
    g.move_to_back();
    s.set_angle(-22);
  });
}

void fight_finale_wreck_landing(GameFrame& f) {
  for_each_fighter(f, [&](FrameObject& c) {
    // Landing sets the speed to zero, so this test also keeps the sound and the wreck's change
    // from repeating.
    if (value(c, Fighter::vertical_speed) == 0) return;
    bool hit = false;
    for_each_instance(f, group_id::Solids, [&](FrameObject& s) { hit = hit || c.overlaps(s); });
    if (!hit) return;
    value(c, Fighter::gravity) = 0;
    value(c, Fighter::vertical_speed) = 0;
    play_sound_call(f, sound_id::boing, 0.4, 0, 0, {group_id::Solids, type_id::N_Controller});
    fight_finale_wreck_prop(f, c);
  });
  Sprite& hero = protagonist_sprite(f);
  FrameObject& box = protagonist(f);
  // The animation is the latch: the 4070 step sets "Flip" and landing replaces it with "Thump", so
  // this runs once. It doesn't wait for the wreck.
  if (hero.animation_is("Flip") && value(box, alt::Mother::air) == air_state::grounded) {
    play_sound_call(f, sound_id::thump, 1.0, box.exact_x, 0);
    hero.set_animation("Thump");
    hero.restart_animation();
    hero.set_animation_speed(12);
    shake_view(f, 10, 8);
    for (int i = 0; i < 3; ++i) spawn_smoke_puff_left(f);
    for (int i = 0; i < 3; ++i) spawn_smoke_puff_right(f);
  }
}

// The fight won: the pillars gone, the player free, a checkpoint, the reward.
void fight_won(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_pillar(g)) g.destroy();
  });
  // With the clock at 0 none of the ending's steps is due any more, so the win can't repeat from
  // here.
  jump(f, 0);
  f.params.count = 0;
  // Ends the lock that the 2935 step put on the player.
  unlock_player(f);
  save_area01_checkpoint(f, "the timeline fight");
  FrameObject& a = anchor(f);
  // GCC 12 at -O2 takes the inlined copy of this one-letter text for one of up to 2^63 bytes over
  // itself (a false -Wstringop-overflow and -Wrestrict inside std::string).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
  text(a, alt::ViewAnchor::autoplay) = "x";
#pragma GCC diagnostic pop
  FrameObject& box = protagonist(f);
  value(box, alt::Mother::cutscene) = 0;
  FrameObject& location = *first_of(f, type_id::LocationObject);
  cell(location, alt::LocationObject::current_cell) = Value(1000.0);
  value(location, alt::LocationObject::last_cell) = 1001;
  drop_quads_call(f, box.exact_x, box.exact_y - sprite_of(box).get_height() * 0.5, 10);
  f.state<Area01State>().timeline_fight = false;
  // Health is refilled except when challenge_level is 1.
  if (global_number(f, global_value::challenge_level) != 1) value(a, alt::ViewAnchor::health) = kPercent;
}

}  // namespace

// Runs one pass of the finale. The clock advances first, then the steps are tested in clock order,
// so a step that moves the clock can start the next one in the same pass. Keep that order when
// adding a step.
void timeline_fight_ending(GameFrame& f) {
  advance(f);
  if (one_shot(f, 2935, 2940)) {
    full_screen_flash(f, 150, 600);
    play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7);
    play_sound_call(f, sound_id::explosion, 0.6, 0, -4);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    Sprite& hero = protagonist_sprite(f);
    hero.set_animation("Idle");
    value(hero, alt::Tavik::idle) = 0;
    fight_finale_setup(f);
  }
  if (in_range(f, 3030, 3150)) fight_finale_blasts(f);
  if (timeline(f) >= 3150) {
    // The timer is filled before fight_finale_smoke spends it, from the climb right up to the win.
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::smoke_timer) += frame_units(); });
    fight_finale_smoke(f);
  }
  if (in_range(f, 3150, 3220)) {
    for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y - 800 * dt()); });
    value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::follow;
  }
  if (timeline(f) >= 3150) {
    bool& group = f.state<Area01State>().timeline_fight;
    // There is no return after the hand-over, so the steps below are still tested in this pass.
    if (group) end_fight_for_boss_rush(f, group, false);
  }
  if (one_shot(f, 3240, 3245)) {
    // Played before the fighters are moved, so the sound comes from where the first one left, not
    // from the middle.
    play_sound_call(f, sound_id::whoosh, 1, first_fighter_x(f), -6);
    const double middle = global_number(f, global_value::screen_width) * 0.5;
    for_each_fighter(f, [&](FrameObject& c) {
      c.set_x(middle);
      c.set_y(0);
    });
  }
  if (in_range(f, 3245, 3280)) {
    // Move first, then test for the crash, so a fighter that passes 620 is put back within the
    // same pass.
    for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y + 1600 * dt()); });
    fight_finale_crash_events(f);
  }
  if (in_range(f, 3280, 4000)) {
    value(anchor(f), Clock::ending_counter) += 200 * dt();
    fight_finale_sway_events(f);
  }
  if (one_shot(f, 4070, 4075)) {
    full_screen_flash(f, 150, 600);
    play_sound_call(f, sound_id::boom, 0.5, view_middle(f), -4);
    play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7);
    play_sound_call(f, sound_id::explosion, 0.6, 0, -4);
    protagonist_sprite(f).set_animation("Flip");
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) { b.destroy(); });
    for_each_fighter(f, [](FrameObject& c) {
      // The hidden fighters stay alive: their gravity pulls the pillars down and their contact
      // with the solids marks the wreck's landing. It has to be set before
      // fight_finale_pillars_fall, which runs later in this same pass.
      value(c, Fighter::gravity) = 800;
      c.set_visible(false);
    });
    fight_finale_collapse(f);
  }
  if (timeline(f) >= 4075) fight_finale_pillars_fall(f);
  if (in_range(f, 4100, 4500)) fight_finale_wreck_landing(f);
  // Kept last because the win puts the clock back to 0. It goes by the clock alone, whether or not
  // the wreck and the protagonist have landed.
  if (timeline(f) >= kWonAt) fight_won(f);
}

}  // namespace timeline_fight
