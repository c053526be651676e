// The fire boss's hits, the start of his death and the body sync: a hit of damage type 6 knocks
// him down, a health of 0 or less starts the death (music, the last leap's keys, the final scene),
// and while he lives his box follows its target values and his body follows his box, with the
// hurt shake and red tint and the shakes of the grab and the shock.

#include <cmath>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/player/protagonist_states.h"
#include "runtime/platform/channels.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace G = alt::Gadget;

constexpr double kKnockDownHit = 6;
constexpr int kDeathCry = 78;
constexpr double kArenaFloorY = 576;

// The knock-down is refused while he burns, while move 1 runs or once fellover is set. The caller
// has already zeroed hitby by then, so a refused hit is dropped rather than kept for later.
void fire_boss_knockdown_on_hit(GameFrame& f) {
  if (get(f, Key::ignited) >= 1 || get(f, Key::move1) == 1 || get(f, Key::fellover) != 0) return;
  reset_boss_moves(f);
  set_move(f, Move::knock_down);
}

// Keeps the markers whose value10 differs from the protagonist's direction and takes the x of the
// first one left, so both direction and the markers' places must be set beforehand. With direction
// 1 (left of the centre), a marker with value10 -1 qualifies, which the caller has put at center -
// 448. If none is left, his x stays as it was.
void fire_boss_place_protagonist(GameFrame&, InstanceList& markers, FrameObject& mother) {
  const double facing = value(mother, alt::Mother::direction);
  keep_selected(markers, [&](FrameObject& g) { return value(g, G::value10) != facing; });
  if (FrameObject* first = first_selected(markers)) value(mother, alt::Mother::x) = first->exact_x;
}

void fire_boss_death_setup(GameFrame& f) {
  reset_boss_moves(f);
  // He stops burning and the floor stops moving as he dies: neither has a place in the death.
  set(f, Key::ignited, static_cast<int>(Burning::normal));
  set(f, Key::el_move, 0);
  set(f, Key::el_move2, 0);
  pause_channel(fire_boss_sound::floor_channel);
  play_sound_call(f, static_cast<sound_id::SoundId>(kDeathCry), 0.8, 0, -5, kBossLists);
  set(f, Key::trail, 1);
  // Needs a selected NPC, which the caller's selection of boxes with health 0 or less supplies.
  // The leap's peak lies halfway between start and centre: from x 1500 with the centre at 1000,
  // peakx is 1250.
  FrameObject& boss = *first_selected(f.instances(type_id::NPC));
  set(f, Key::wasx, boss.exact_x);
  set(f, Key::wasy, boss.exact_y);
  set(f, Key::gox, get(f, Key::center));
  set(f, Key::goy, 624);
  set(f, Key::peakx, (get(f, Key::gox) + get(f, Key::wasx)) * 0.5);
  set(f, Key::peaky, -100);
  const double center = get(f, Key::center);
  each_body(f, [](Sprite& b) { b.set_animation("Shot"); });
  // The sign mirrors the sprite by side: positive width right of the centre, negative left of it.
  // This comes after the switch to Shot, so image_width is read with that animation set.
  for_each_selected(f.instances(type_id::N_Bluvanek), [&](FrameObject& o) {
    Sprite& b = static_cast<Sprite&>(o);
    b.set_width(static_cast<float>(2.0 * b.image_width() * sign(b.exact_x - center)));
  });
  each_body(f, [](Sprite& b) { b.flags |= kFlagShaderOff; });
  each_body(f, [](Sprite& b) {
    b.force_frame(1);
    b.stop_animation();
  });
  each_body(f, [](Sprite& b) { b.set_animation_speed(6); });
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "HUD", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,400", kBossLists);
  }
  {
    // The lock runs with every NPC and body selected; the guard's scope ends right after it, so
    // the later steps get the earlier selection back.
    f.params.count = 0;
    SelectionGuard all(f, {type_id::NPC, type_id::N_Bluvanek}, SelectionStart::select_all);
    player::reset_and_lock_player(f);
  }
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    Sprite& s = static_cast<Sprite&>(y);
    s.set_animation("Shotgun Idle");
    s.restart_animation();
  });
  // Without a protagonist the setup ends here, so the slow motion and the marker placement are
  // skipped as well.
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  value(*mother, alt::Mother::cutscene) = 1;
  value(*mother, alt::Mother::y) = kArenaFloorY;
  // Turns him towards the centre: at x 1100 with the centre at 1000 this gives -1. It must come
  // before the marker step, which picks by this direction.
  value(*mother, alt::Mother::direction) = sign(center - mother->exact_x);
  if (!story_has(f, HT_SLOT(), "bossrush")) global_number(f, global_value::slow_motion_timer) = 200;
  // The markers are moved first, because the protagonist then copies the exact_x of one of them.
  with_kept(f, type_id::Gadget, SelectionStart::select_all,
            [](FrameObject& g) { return !g.is_destroyed() && value(g, G::kind) == gadget_kind::carrier_box; },
            [&](InstanceList& markers) {
              for_each_selected(markers, [&](FrameObject& g) { g.set_x(value(g, G::value10) * 448 + center); });
              for_each_selected(markers, [](FrameObject& g) { g.set_y(kArenaFloorY); });
              fire_boss_place_protagonist(f, markers, *mother);
            });
}

// Places the body plainly first and lets each shake overwrite that position, so the last one that
// applies wins: a grab shake during the hurt window leaves only the sideways movement.
void fire_boss_sync_body(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  InstanceList& bodies = f.instances(type_id::N_Bluvanek);
  // A direction of 0 would make the body's width 0 further down, so it becomes 1.
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  });
  // Only the box is rounded; N::x and N::y keep their fractions, so slow movement still adds up
  // between passes.
  for_each_selected(npcs, [](FrameObject& n) { n.set_x(round_half_up(value(n, N::x))); });
  for_each_selected(npcs, [](FrameObject& n) { n.set_y(round_half_up(value(n, N::y))); });
  for_each_selected(bodies, [&](FrameObject& b, int i) {
    FrameObject& n = *npcs.paired(i);
    b.set_position(n.exact_x, n.exact_y);
  });
  for_each_selected(bodies, [&](FrameObject& o, int i) {
    Sprite& b = static_cast<Sprite&>(o);
    b.set_width(static_cast<float>(b.image_width() * 2 * value(*npcs.paired(i), N::direction)));
  });
  // The hurt window includes -10 and excludes -25.
  const int hurt = count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) {
    const double v = value(n, N::vulnerable);
    return v <= -10 && v > -25;
  });
  // The guard puts the full selection back afterwards, since the grab and knock-down shakes pair
  // bodies with npcs again.
  if (hurt > 0) {
    // The hurt boxes among the selected ones are the partners here.
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    keep_selected(npcs, [](FrameObject& n) {
      const double v = value(n, N::vulnerable);
      return v <= -10 && v > -25;
    });
    // random_int(17) gives 0 to 16, so each axis shifts by -8 to 8 px around the box.
    for_each_selected(bodies, [&](FrameObject& b, int i) {
      FrameObject& n = *npcs.paired(i);
      const double dy = random_int(17);
      const double dx = random_int(17);
      b.set_position(n.exact_x - 8 + dx, n.exact_y - 8 + dy);
    });
    for_each_selected(bodies, [](FrameObject& b) { b.color = Color{255, 0, 0, b.color.a}; });
  }
  // Here move6 is the shake's remaining time in sixtieths of a second: 30 lasts about half a
  // second. Only x shakes, by up to 10 px either way.
  if (get(f, Key::move1) == static_cast<int>(Move::grab) && get(f, Key::move6) > 0) {
    for_each_selected(bodies, [&](FrameObject& b, int i) {
      FrameObject& n = *npcs.paired(i);
      b.set_position(n.exact_x - 10 + random_int(21), n.exact_y);
    });
    add(f, Key::move6, -dt() * 60);
  }
  // The largest draw, 32767, divided by 3641 floors to 8, so each axis shifts by -4 to 4 px.
  // Unlike move6 above, move4 is only read here.
  if (get(f, Key::move1) == static_cast<int>(Move::knock_down) && get(f, Key::move4) > 0) {
    for_each_selected(bodies, [&](FrameObject& b, int i) {
      FrameObject& n = *npcs.paired(i);
      const double r1 = random_int(32768);
      const double r2 = random_int(32768);
      b.set_position(n.exact_x - 4 + std::floor(r2 / 3641), n.exact_y - 4 + std::floor(r1 / 3641));
    });
  }
}

}  // namespace

// Knock-down is handled before death, so when a killing blow also knocks him down, the death setup
// resets the move just started.
void fire_boss_hits_and_death(GameFrame& f) {
  const int hit = with_kept(f, type_id::NPC, SelectionStart::keep,
                            [](FrameObject& n) { return value(n, N::hitby) == kKnockDownHit; },
                            [](InstanceList& npcs) { for_each_selected(npcs, [](FrameObject& n) { value(n, N::hitby) = 0; }); });
  if (hit > 0) fire_boss_knockdown_on_hit(f);
  // Back to white on each pass before the sync, so the red tint ends with the hurt window.
  for_each_selected(f.instances(type_id::N_Bluvanek), [](FrameObject& b) { b.color = Color{255, 255, 255, b.color.a}; });
  // Health stays at 0 or less on later passes; the death key makes the setup run only once.
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::health) <= 0; },
            [&](InstanceList&) {
              if (has(f, Key::death)) return;
              insert(f, Key::death, 0);
              insert(f, Key::death2, 0);
              insert(f, Key::death3, 0);
              change_music_call(f, 0, 1, 2, 0, kBossLists);
              fire_boss_death_setup(f);
            });
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::health) > 0; },
            [&](InstanceList&) {
              if (!has(f, Key::death)) fire_boss_sync_body(f);
            });
}

}  // namespace fire_boss
