// The burrowing boss's later stages on the stage clock `stage_timer`: stage 3, thrown up and lying
// stunned with its head out, where a bomb of the ally's on the head costs it a point of the first
// pool, and stage 4, the eruptions while the ally fights beside the protagonist.

#include <cmath>
#include <string>

#include "game/areas/area02/burrowing_boss.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace burrowing {

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace R = alt::Randoms;

// Drives two stages of the fight as steps that pick controllers by the range their `stage_timer`
// is in. Many steps write a later time back into that clock, which stops them running twice and
// skips the rest of their range; a check further down in the same update already sees the new
// time, so the order of the steps matters. `stage_aux` is shared too and changes meaning: time
// spent stunned in stage 3, an x position in stage 4. The stun leads to the second form once the
// first pool is 0, otherwise to the eruptions, which end with the boss surfacing again.
double first_pool(GameFrame& f) { return get(f, Key::tazoruk_hp); }

// Runs when a bomb strikes and again on the way to stage 4. Effects of other types stay, and
// finding no emitter is no error.
void destroy_fight_props(GameFrame& f) {
  for_each_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return value(e, E::type) == effect_kind::puff_emitter; },
                 [](FrameObject& e) { e.destroy(); });
}
void sound_unpanned(GameFrame& f, sound_id::SoundId sound, double frequency, double db) { boss_sound(f, sound, frequency, 0, db); }

// --- stage 3: stunned and struck ---

constexpr double kThrowHeight = 280, kThrowRate = 3.375, kThrowEnd = 65, kStunnedFrom = 60, kStunned = 85;
// Each time here with a "Done" partner opens a short window. The step that runs in it writes the
// Done value into the clock, so it happens once even when a long frame overshoots the start by a
// little.
constexpr double kStruck = 100, kHit = 160, kHitDone = 165, kTintBack = 190, kTintBackDone = 195;
constexpr double kSinks = 250, kSinksDone = 255, kNextStage = 285;
// These three are compared with `stage_aux`, not with `stage_timer`. From 305 to 335 is 30 units,
// the same as the `mode_timer` the dive sets, just as 255 to 285 is after a hit.
constexpr double kRecoverDive = 250, kRecoverDiveDone = 305, kRecovered = 335;
constexpr double kBombReach = 58, kAboveHead = 62, kBodyDrop = 16, kBlastDrop = 32;
constexpr double kSmokeEvery = 0.125;
constexpr double kBombTipLabel = 3606, kBombTipId = -54684, kFightLabel = 337;
constexpr double kAllyBomb = 2;  // the `variable` of a bomb the ally throws

// Called on every update from 60 on, so it guards itself: the pool must still be at 3, and the
// scene key it inserts at the end keeps a second tip from being made.
void show_bomb_tip(GameFrame& f) {
  if (first_pool(f) != 3) return;
  if (f.scene_variables() == nullptr || has(f, Key::pimbrelbombtip)) return;
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::text_id) == kFightLabel; },
                 [](FrameObject& m) { value(m, alt::MenuElement::advance) = 1; });
  // Comes after the loop above so that the fight's label is advanced in the boss rush as well;
  // there no tip is made and no key is set.
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) return;
  Sprite& tip = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(tip, alt::MenuElement::text_id) = kBombTipLabel;
  value(tip, alt::MenuElement::element_id) = kBombTipId;
  insert(f, Key::pimbrelbombtip, 0);
}

// A bomb of the ally's on the head: within 58 pixels across, from the head's top edge to 58 below.
bool bomb_on_head(const FrameObject& npc, const FrameObject& head) {
  if (value(npc, N::type) != npc_kind::thrown_explosive || value(npc, N::variable) != kAllyBomb) return false;
  // Compares the bomb's own position, not its box, with both limits included. With the head at x
  // 1000 and its top at 500, a bomb at (1058, 558) counts and one at (1000, 499) does not.
  const double top = head.get_box_edge(BoxEdge::top);
  return std::abs(npc.exact_x - head.exact_x) <= kBombReach && npc.exact_y >= top && npc.exact_y <= top + kBombReach;
}

// Holds the boss in the stun until a bomb lands or the time runs out. The caller has already let
// in only times from 85 on, so below 100 means not yet struck.
void stunned_window(GameFrame& f, InstanceList& heads) {
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kStruck; }, [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) {
      // The clock is pinned at 85 while `stage_aux` counts the stun instead. Without the pin it
      // would run to 100 by itself and pass for a strike.
      value(c, C::stage_timer) = kStunned;
      value(c, C::stage_aux) += frame_units();
    });
  });
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kStruck; }, [&](InstanceList& cs) {
    FrameObject& head = *first_selected(heads);
    // The loop does not stop at the first bomb. Two on the head in one update repeat the sounds,
    // puff and shake, but both write 100 to the clock, so the pool still loses a single point
    // later.
    for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
      if (!bomb_on_head(npc, head)) return;
      value(npc, N::deathstyle) = -2;
      boss_sound(f, sound_id::climb, 0.75, head.exact_x, 4);
      boss_sound(f, sound_id::thump, 0.7, head.exact_x, 4);
      for_each_selected(cs, [](FrameObject& c) {
        // Leaving the range below 100 also stops the stun count, so the recovery cannot overtake
        // the hit that follows at 160.
        value(c, C::stage_timer) = kStruck;
        value(c, C::mode) = 0;
        value(c, C::mode_timer) = 0;
      });
      Sprite& puff = *make_random(f, head.exact_x, head.exact_y - kAboveHead, level_layer::front);
      value(puff, R::type) = random_type::generator;
      value(puff, R::Generator::kind) = generator_kind::dust_puffs;
      value(puff, R::Generator::DustPuffs::divisor) = 0.75;
      projectile::set_rgb(puff, 254, 250, 14);
      shake_view(f, 7);
      destroy_fight_props(f);
    });
  });
}

void head_smoke(GameFrame& f, InstanceList& heads) {
  // The smoke clock lives in the state, so the eighth of a second is kept from one update to the
  // next.
  if (!every_seconds(f.state<BurrowingState>().smoke_clock, f.total_time, kSmokeEvery)) return;
  FrameObject& head = *first_selected(heads);
  Sprite& smoke = *make_effect(f, head.exact_x, head.exact_y - kAboveHead, level_layer::front);
  smoke.set_animation("Smoke 1");
  // Shifts by -8 to 8 pixels; below, the speed comes out at 300 to 499 and the direction at -110
  // to -70, 20 degrees either side of -90.
  smoke.set_x(smoke.exact_x - 8 + random_int(17));
  value(smoke, E::movespeed) = 300 + random_int(200);
  value(smoke, E::movedir) = random_int(41) - 110;
}

// Must run after the point has been taken off, because it tells the last hit by a pool of exactly
// 0.
void hit_effects(GameFrame& f) {
  insert(f, Key::tazoruk_hurt, 0);
  FrameObject* head = first_piece(f, piece::hole);
  if (first_pool(f) == 0) {
    sound_unpanned(f, sound_id::explosion, 0.5, -2);
    view_flash(f).move_to_back();
    if (head != nullptr) {
      // An NPC made with no health, so that its own death gives the burst; `drop` is set to 0 with
      // it.
      Sprite& burst = new_sprite(f, type_id::NPC, head->exact_x, head->exact_y, level_layer::front);
      value(burst, N::health) = 0;
      value(burst, N::deathstyle) = 2;
      value(burst, N::drop) = 0;
    }
  }
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, head_piece, [&](FrameObject& h) {
    Sprite& flare = *make_effect(f, h.exact_x, h.exact_y - kAboveHead, level_layer::front);
    flare.force_frame(effect_frame::flash);
    value(flare, E::subopacity) = 800;
    value(flare, E::resize) = 800;
    trail_at(f, h.exact_x, h.exact_y - kAboveHead, level_layer::sprites, 270, 800, 400);
  });
}

// The blast bursts out of the shaking body (the hit sequence's body event runs it).
void body_blast(GameFrame& f) {
  // The pieces drop before the origin is read, so the explosions start 62 pixels above the lowered
  // body.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_y(p.exact_y + kBlastDrop); });
  FrameObject* first = first_piece(f, piece::head);
  // Any piece of the boss will do as the origin when the head piece is gone; with no piece at all
  // there is no blast.
  if (first == nullptr) first = first_of(f, type_id::BossPart);
  if (first == nullptr) return;
  // The six directions are 30, 90, 150, 210, 270 and 330.
  double direction = 30;
  for (int i = 0; i < 6; ++i) {
    Sprite& blast = *make_effect(f, first->exact_x, first->exact_y - kAboveHead, level_layer::front);
    blast.set_animation("Explosion 2");
    value(blast, E::movespeed) = 1600;
    value(blast, E::movedir) = direction;
    direction += 60;
  }
}

// Runs on each update from 160 until 255. The hit itself happens once; the shaking of the body
// below repeats every time.
void hit_sequence(GameFrame& f) {
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kHitDone; }, [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) {
      value(c, C::stage_aux) = 0;
      value(c, C::stage_timer) = kHitDone;
    });
    tint_all_pieces(f, 255, 0, 0);
    shake_view(f, 30, 25);
    sound_unpanned(f, sound_id::clank, 0.6, -8);
    sound_unpanned(f, sound_id::egg_crack, 0.5, -6);
    sound_unpanned(f, sound_id::heavy_hit, 0.8, 0);
    // The point goes here, 60 units after the strike, and before `hit_effects` reads the pool.
    add(f, Key::tazoruk_hp, -1);
    hit_effects(f);
  });
  for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) {
    // A fresh angle per piece and update makes the shaking: -8 to 8 degrees when `facing` is 0,
    // 152 to 168 when it is 1.
    sprite_of(p).set_angle(static_cast<float>(random_int(17) + value(c, C::facing) * 160 - 8));
  });
  // The clock equals 165 just in the update of the hit, since it moves on afterwards, so the blast
  // comes once.
  if (count_where(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) { return value(c, C::stage_timer) == kHitDone; }) > 0) body_blast(f);
  with_controllers(f, stage_window(kTintBack, kTintBackDone), [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kTintBackDone; });
    tint_all_pieces(f, 255, 255, 255);
    // With points left the clock runs on from 195 to the dive at 250. At 0 the stage changes here,
    // and the zeroed clock keeps the later steps of stage 3 from matching.
    if (first_pool(f) != 0) return;
    for_each_selected(cs, [](FrameObject& c) {
      value(c, C::stage_aux) = 0;
      value(c, C::stage_timer) = 0;
      set_state(value(c, C::stage), BurrowingStage::second_form);
    });
  });
  with_controllers(f, stage_window(kSinks, kSinksDone), [](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) {
      value(c, C::stage_timer) = kSinksDone;
      // The dive's 30 units end as the clock gets from 255 to 285, where stage 4 takes over.
      set_state(value(c, C::mode), HoleMode::spin);
      value(c, C::mode_timer) = 30;
    });
  });
}

void to_eruptions(GameFrame& f, InstanceList& cs) {
  // Both ways out of the stun come through here. Zeroing both numbers also keeps the recovery
  // check, which follows the timer check, from matching in the same update.
  for_each_selected(cs, [](FrameObject& c) {
    set_state(value(c, C::stage), BurrowingStage::eruptions);
    value(c, C::stage_timer) = 0;
    value(c, C::stage_aux) = 0;
  });
  destroy_fight_props(f);
}

// --- stage 4: eruptions ---

constexpr double kEruptFrom = 80, kErupt = 85, kRiseEnd = 91, kRiseRate = 1300;
// The rest is far shorter than 400 to 3500 suggests: at 450 the clock jumps to 3400, leaving about
// 50 units before the jump and 100 after it.
constexpr double kBurstAt = 190, kRest = 400, kRestSkip = 450, kRestSkipTo = 3400, kSinkFrom = 3500;
constexpr double kCollapse = 3550, kCollapseDone = 3555, kReturn = 3655;
// Spreads are counts of whole pixels for `random_int`, which starts at 0: 840 less 420 gives -420
// to 419 around the arena's centre, 448 less 224 gives -224 to 223.
constexpr double kEruptSpread = 840, kCollapseSpread = 448, kVolleySpread = 513;
constexpr double kColumnFoot = 640, kColumnStart = 780, kVolleyFrom = 512;
constexpr int kColumnRest = 55, kColumnLit = 58;

bool is_column(const FrameObject& e) { return value(e, E::type) == effect_kind::burrowing_column; }

Sprite& ally_npc(GameFrame& f, double x, double y, int layer, int kind) {
  Sprite& ally = new_sprite(f, type_id::NPC, x, y, layer);
  value(ally, N::type) = kind;
  text(ally, N::weaknesses) = "";
  value(ally, N::notenemy) = 1;
  value(ally, N::enabled) = 1;
  return ally;
}

// The bomb starts at `x`, at a fixed height of 512; `target_x` travels to it as the sixth entry of
// its data text.
void skull_bomb_at(GameFrame& f, double x, double target_x) {
  Sprite& bomb = new_sprite(f, type_id::NPC, x, kVolleyFrom, level_layer::front);
  value(bomb, N::type) = npc_kind::skull_bomb;
  value(bomb, N::notenemy) = 1;
  text(bomb, N::data) = "0,8,900,270,500," + number_to_string(target_x) + ",616,0,12";
}

void column_burst(GameFrame& f, InstanceList& columns, InstanceList& cs) {
  shake_view(f, 15);
  // Jumping from 190 straight to 400 makes the burst happen once and starts the rest in the same
  // update.
  for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kRest; });
  // Knocks the column 48 pixels down from the height stored at 120; the rest then eases it back.
  for_each_selected(columns, [](FrameObject& e) { e.set_y(e.exact_y + 48); });
  FrameObject& column = *first_selected(columns);
  play_sound_call(f, sound_id::clank, 0.9, column.exact_x, -4, {type_id::BossPart, type_id::N_Controller});
  Sprite& ring = *make_random(f, column.exact_x, column.get_box_edge(BoxEdge::top) - 16, level_layer::sprites);
  value(ring, R::type) = random_type::generator;
  value(ring, R::Generator::kind) = generator_kind::spark_ring;
  value(ring, R::grey) = 1;
  const double centre = arena_centre(f);
  // Two bombs land at random, from 256 left of the centre to 256 right of it. The third, below,
  // goes to the x of the first Mother object, or to 0 if there is none.
  for (int i = 0; i < 2; ++i) skull_bomb_at(f, column.exact_x, centre - 256 + random_int(trunc_i32(kVolleySpread)));
  FrameObject* box = first_of(f, type_id::Mother);
  skull_bomb_at(f, column.exact_x, box != nullptr ? box->exact_x : 0);
}

void column_collapse(GameFrame& f, InstanceList& columns, InstanceList& cs) {
  shake_view(f, 100);
  const double centre = arena_centre(f);
  for_each_selected(cs, [&](FrameObject& c) {
    value(c, C::stage_timer) = kCollapseDone;
    // From here `stage_aux` is no longer the column's x but the place where the boss will come up,
    // read 100 units later by `ally_back_to_wait`.
    value(c, C::stage_aux) = random_int(trunc_i32(kCollapseSpread)) + centre - 224;
  });
  const double x = value(*first_selected(cs), C::stage_aux);
  boss_sound(f, sound_id::boom, 0.5, x, -4);
  value(sand_column(f, x, kColumnFoot, 2, 100), R::Generator::SmokeColumn::width) = 400;
  for_each_selected(columns, [](FrameObject& e) { e.destroy(); });
}

// Moves the column through its life: up, flicker, burst, rest, sink, collapse. The `InstanceList`
// must not be empty, as several steps take its first column.
void column_events(GameFrame& f, InstanceList& columns) {
  const double d = dt();
  with_controllers(f, stage_in(kErupt, kRiseEnd), [&](InstanceList&) {
    for_each_selected(columns, [d](FrameObject& e) { e.set_y(e.exact_y - kRiseRate * d); });
  });
  struct Flicker {
    double from, to;
    int frame;
  };
  // Every window ends by jumping the clock to its end, so each of the first three pictures lasts
  // about 3 units: 120 jumps to 125, and the next window opens at 128.
  for (const Flicker& w : {Flicker{120, 125, kColumnLit}, Flicker{128, 135, kColumnRest}, Flicker{138, 145, kColumnLit}, Flicker{148, 155, kColumnRest}}) {
    with_controllers(f, stage_window(w.from, w.to), [&](InstanceList& cs) {
      for_each_selected(cs, [&](FrameObject& c) { value(c, C::stage_timer) = w.to; });
      for_each_selected(columns, [&](FrameObject& e) { sprite_of(e).force_frame(w.frame); });
      if (w.from != 120) return;
      FrameObject& first = *first_selected(columns);
      spawn_burst_effect_call(f, first.exact_x, first.get_box_edge(BoxEdge::top));
      // Stores the height reached after the rise, before the burst pushes the column down. The
      // easing during the rest needs it as its goal.
      for_each_selected(columns, [](FrameObject& e) { value(e, E::variable) = e.exact_y; });
    });
  }
  with_controllers(f, stage_in(kBurstAt, kRest), [&](InstanceList& cs) { column_burst(f, columns, cs); });
  with_controllers(f, stage_in(kRest, kSinkFrom), [&](InstanceList&) {
    // Closes a share of the remaining gap, five times the frame's seconds: at 60 frames a second a
    // gap of 48 pixels shrinks by 4, then by a little less each time.
    for_each_selected(columns, [d](FrameObject& e) { e.set_y(e.exact_y + (value(e, E::variable) - e.exact_y) * d * 5); });
  });
  with_controllers(f, stage_window(kRestSkip, kRestSkip + 5), [](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kRestSkipTo; });
  });
  with_controllers(f, stage_from(kSinkFrom), [&](InstanceList&) {
    for_each_selected(columns, [d](FrameObject& e) { e.set_y(e.exact_y + 600 * d); });
  });
  with_controllers(f, stage_window(kCollapse, kCollapseDone), [&](InstanceList& cs) { column_collapse(f, columns, cs); });
}

// Puts the fight back to stage 1 with a waiting ally where the fighting one stood. Without a
// fighter nothing changes, not even the stage.
void ally_back_to_wait(GameFrame& f, InstanceList& cs) {
  FrameObject* fighter = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
    if (fighter == nullptr && value(npc, N::type) == npc_kind::bomb_ally) fighter = &npc;
  });
  if (fighter == nullptr) return;
  // Copied now because the fighter is destroyed before the new ally is made.
  const double x = fighter->exact_x, y = fighter->exact_y;
  set(f, Key::ally_weapon, 100);
  set(f, Key::ally_attacking, 130);
  set(f, Key::shooting2, 0);
  for_each_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& npc) { return value(npc, N::type) == npc_kind::bomb_ally; },
                 [](FrameObject& npc) { npc.destroy(); });
  for_each_selected(cs, [](FrameObject& c) {
    set_state(value(c, C::stage), BurrowingStage::surfacing);
    value(c, C::stage_timer) = -5;
  });
  for_pieces(f, any_piece, [](FrameObject& p, FrameObject& c) { p.set_x(value(c, C::stage_aux)); });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_y(1024); });
  // Read before `stage_aux` is overwritten with 1 below; the pieces were moved to the same x just
  // above.
  const double at = value(*first_selected(cs), C::stage_aux);
  Sprite& waiting = ally_npc(f, x, y, level_layer::sprites, npc_kind::waiting_ally);
  // The sign of the ally's offset from the boss: at 900 with the boss at 1000 it is -1, on the
  // other side 1, and 0 when they stand on the same x.
  value(waiting, N::direction) = (x > at) - (x < at);
  for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_aux) = 1; });
  // Stage 3 forced a fixed frame on the head, so its animation has to be set going again.
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, head_piece, [](FrameObject& h) { sprite_of(h).resume_animation(); });
}

}  // namespace

// One update of stage 3. The throw comes before the jump to 85, and the stun before the steps for
// a strike, so a bomb's effects begin in the update in which it lands.
void burrowing_stunned_step(GameFrame& f) {
  with_controllers(f, stage_from(kStunnedFrom), [&](InstanceList&) { show_bomb_tip(f); });
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) == 0; }, [&](InstanceList& cs) {
    const int boxes = for_each_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& b) { return value(b, N::type) == npc_kind::burrowing_hit_box; },
                                     [](FrameObject& b) { b.set_position(kParkedX, kParkedX); });
    // The stun count is cleared here only if a hit box was found and parked.
    if (boxes > 0) for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_aux) = 0; });
  });
  with_controllers(f, stage_in(0, kThrowEnd), [&](InstanceList&) {
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) {
      // One arc above `base_y`: 0 at time 0, 280 up near 27, back level near 53. By 60 it is about
      // 107 below, where the throw ends as the clock jumps to 85.
      p.set_y(kThrowHeight * sin_deg(kThrowRate * value(c, C::stage_timer) + kHalfTurn) + value(c, C::base_y));
    });
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, 5); }, [](FrameObject& p) { sprite_of(p).force_frame(3); });
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, 6); }, [](FrameObject& p) { sprite_of(p).force_frame(4); });
  });
  with_controllers(f, stage_in(kStunnedFrom, kStunned), [](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) {
      value(c, C::mode_timer) = 20;
      value(c, C::stage_timer) = kStunned;
    });
  });
  with_controllers(f, stage_from(kStunned), [&](InstanceList&) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, head_piece, [&](InstanceList& heads) {
      for_each_selected(heads, [](FrameObject& h) { h.set_visible(true); });
      stunned_window(f, heads);
    });
  });
  // True in the strike's own update alone, as the clock then moves past 100, so the body drops 16
  // pixels once.
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) == kStruck; }, [&](InstanceList&) {
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [](FrameObject& p) { p.set_y(p.exact_y + kBodyDrop); });
  });
  with_controllers(f, stage_in(kStruck, kSinksDone), [&](InstanceList&) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, head_piece, [&](InstanceList& heads) {
      for_each_selected(heads, [](FrameObject& h) { sprite_of(h).force_frame(1); });
      head_smoke(f, heads);
    });
  });
  with_controllers(f, stage_in(kHit, kSinksDone), [&](InstanceList&) { hit_sequence(f); });
  // The recovery when no bomb came. The stun count goes on from 305 to 335, and a bomb can still
  // strike meanwhile, because the stun looks at `stage_timer` only.
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) >= kStunned && value(c, C::stage_aux) >= kRecoverDive && value(c, C::stage_aux) < kRecoverDiveDone; },
                   [](InstanceList& cs) {
                     for_each_selected(cs, [](FrameObject& c) {
                       value(c, C::stage_aux) = kRecoverDiveDone;
                       set_state(value(c, C::mode), HoleMode::spin);
                       value(c, C::mode_timer) = 30;
                     });
                   });
  with_controllers(f, stage_from(kNextStage), [&](InstanceList& cs) { to_eruptions(f, cs); });
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) >= kStunned && value(c, C::stage_aux) >= kRecovered; },
                   [&](InstanceList& cs) { to_eruptions(f, cs); });
}

// One update of stage 4: the ally joins at time 0, the column is made at 80 and then moved by
// `column_events`, and the stage closes at 3655.
void burrowing_eruptions_step(GameFrame& f) {
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) == 0; }, [&](InstanceList&) {
    burrowing_ally_joins(f);
  });
  with_controllers(f, stage_window(kEruptFrom, kErupt), [&](InstanceList& cs) {
    // Drawn once and shared by the controllers, the sound, the sand and the column, so they all
    // agree on the place.
    const double x = random_int(trunc_i32(kEruptSpread)) + arena_centre(f) - 420;
    for_each_selected(cs, [x](FrameObject& c) {
      value(c, C::stage_timer) = kErupt;
      value(c, C::stage_aux) = x;
    });
    boss_sound(f, sound_id::boom, 0.7, x, -4);
    Sprite& puff = sand_puff(f, x, kColumnFoot, generator_kind::smoke_column);
    value(puff, R::Generator::SmokeColumn::life) = 30;
    value(puff, R::Generator::SmokeColumn::width) = 96;
    shake_view(f, 15);
    Sprite& column = *make_effect(f, x, kColumnStart, level_layer::sprites);
    column.force_frame(kColumnRest);
    // This type is what `is_column` looks for; without it the column would never be moved or
    // destroyed by the later steps.
    value(column, E::type) = effect_kind::burrowing_column;
    if (FrameObject* ally = first_of(f, type_id::N_Pimbrel)) column.move_behind(*ally);
  });
  with_kept(f, type_id::Effects, SelectionStart::select_all, is_column, [&](InstanceList& columns) { column_events(f, columns); });
  // The way back to stage 1 needs a fighting ally, since the waiting one takes over its position.
  if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& npc) { return value(npc, N::type) == npc_kind::bomb_ally; }) == 0) return;
  with_controllers(f, stage_from(kReturn), [&](InstanceList& cs) { ally_back_to_wait(f, cs); });
}

}  // namespace burrowing
