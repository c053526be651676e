// The summoner's summons: the strike ("Swing"), whose white bubbles gather at the protagonist and
// end in a strike marker there, and the calling ("Stand"), which calls city minions beside the
// summoner or, once the damage countdown has run out, starts the creature's rise; the strike's
// columns of goo, and the creature's bone crosses with their beams.

#include <cmath>
#include <string>

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/sounds.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// The two kinds of summon, by "zsummon".
enum class SummonKind : int { none = 0, strike = 1, calling = 2 };
// Maps the drawn number to a kind: 1 to 5 strike, 6 to 10 call. Anything else, including 0 for no
// summon and a fraction such as 5.5, gives `none`.
SummonKind summon_kind(double drawn) {
  if (drawn >= 1 && drawn <= 5) return SummonKind::strike;
  if (drawn >= 6 && drawn <= 10) return SummonKind::calling;
  return SummonKind::none;
}

// These are ticks of `zsummona`, 60 to the second, so the warning lasts 2.5 seconds. The target is
// followed for the first 100 of its 150 ticks.
constexpr double kWarning = 150, kFollowUntil = 100, kStrikeFrom = 10;
// Offsets added to the end of the warning. With a warning of 150 the mark falls due at 170, the
// fall at 190 and the waking at 280.
constexpr double kMarkFrom = 20, kMarkJump = 30, kMomentJump = 10, kFallAt = 40, kWakeAt = 130;
constexpr double kBubbleEvery = 0.111, kWhiteEvery = 0.15;
constexpr double kStrikeY = 608, kWhiteY = 598;
constexpr int kHeldFrame = 2, kStrikeFrame = 3, kSwingEndFrame = 12, kRiseFromFrame = 6;

void begin_summon(GameFrame& f) {
  if (summon_kind(get(f, Key::zsummon)) == SummonKind::strike) {
    obrenn_show(f, "Swing");
    set(f, Key::zsummonwarning, kWarning);
    // A forced summon must reach the calling, because only the "Stand" pose leads to
    // `summon_moment` and the rise. Changing a drawn strike to 6 lets the next test pick it up.
    if (get(f, Key::ztimer) == kForcedSummon) set(f, Key::zsummon, 6);
  }
  // Reads `zsummon` afresh instead of using `else`, so a strike just turned into a calling
  // replaces "Swing" with "Stand" in the same update.
  if (summon_kind(get(f, Key::zsummon)) == SummonKind::calling) {
    obrenn_show(f, "Stand");
    set(f, Key::zsummonwarning, kWarning);
  }
}

// One rising bubble at the first selected N_Obrenn (the y draw first), with its sound.
void rising_bubble(GameFrame& f, double speed, double pitch) {
  // Needs a selected N_Obrenn, which `with_pose` provides. The Demo may be absent, and the sound
  // then plays at x 0.
  FrameObject& o = *first_selected(f.instances(type_id::N_Obrenn));
  const double dy = random_int(70);
  const double dx = random_int(48);
  Sprite* e = make_effect(f, std::trunc(o.exact_x - 24 + dx), std::trunc(o.exact_y - dy), level_layer::back);
  FrameObject* demo = first_selected(f.instances(type_id::Demo));
  play_sound_call(f, sound_id::inventory_chime, pitch, demo != nullptr ? demo->exact_x : 0, -7,
                  {type_id::Demo, type_id::N_Obrenn});
  e->force_frame(56);
  value(*e, E::movedir) = -90;
  value(*e, E::movespeed) = speed;
  value(*e, E::subopacity) = 100;
  value(*e, E::angle) = 200 + random_int(100);
  e->set_width(static_cast<float>(e->image_width() * 0.75));
  e->set_height(static_cast<float>(e->image_height() * 0.75));
}

// Does more than answer: it narrows the N_Obrenn selection to those showing the animation, and the
// callers' steps then work on that selection. `with_pose` holds a guard around it for this reason.
bool is_selected_anim(GameFrame& f, const char* animation) {
  return keep_selected(f.instances(type_id::N_Obrenn), [&](FrameObject& o) { return sprite_of(o).animation_is(animation); }) > 0;
}

// `zattack2` is a small handshake: 1 asks for the marker, 2 says it has been placed. Changing it
// before the marker is made keeps later updates from placing another.
void place_strike(GameFrame& f) {
  if (get(f, Key::zattack2) != 1) return;
  set(f, Key::zattack2, 2);
  // `zattack` holds the x that was frozen when following stopped. The marker stays invisible until
  // its eruption shows it.
  Sprite* mark = make_effect(f, std::trunc(get(f, Key::zattack)), kStrikeY, level_layer::front);
  value(*mark, E::type) = effect_kind::summoner_strike_mark;
  mark->set_visible(false);
}

void swing_strike(GameFrame& f, SummonerTimers& timers) {
  const double a = get(f, Key::zsummona), w = get(f, Key::zsummonwarning);
  // After tick 100 the target stays where the protagonist last was. With a warning of 150 the
  // marker comes at about tick 170, leaving some 70 ticks, a little over a second, to step aside.
  if (a < kFollowUntil) set(f, Key::zattack, first_of(f, type_id::Mother)->exact_x);
  if (timers.white_bubbles.due(f.total_time, kWhiteEvery)) {
    const double dy = random_int(21);
    const double dx = random_int(101);
    Sprite* e = make_effect(f, std::trunc(get(f, Key::zattack) - 50 + dx), kWhiteY + dy, level_layer::sprites);
    show_from_start(*e, "White Bubble");
    value(*e, E::animdestroy) = 1;
    // About twice the image's width, varied by -9 to +7 px: an image 32 px wide gives 55 to 71.
    // The height uses the same scale, and an image without width gets scale 0 instead of a
    // division by zero.
    const double width = 2 * e->image_width() - 9 + random_int(17);
    const double scale = e->image_width() > 0 ? width / e->image_width() : 0;
    e->set_width(static_cast<float>(width));
    e->set_height(static_cast<float>(e->image_height() * scale));
    // The bubble's y lies between 598 and 618. The upper ones, above 610, go to the back layer and
    // the lower ones stay in front, which gives the cluster depth.
    if (e->exact_y < kWhiteY + 12) e->set_layer(level_layer::back);
  }
  // Moving the clock to the end of the window makes this happen once: at 171 with a warning of
  // 150, `zsummona` becomes 180, outside the range 170 to 180 on the next update.
  if (a >= w + kMarkFrom && a < w + kMarkJump) {
    set(f, Key::zsummona, w + kMarkJump);
    set(f, Key::zattack2, 1);
  }
  if (get(f, Key::zattack2) > 0) place_strike(f);
}

// Holds the swing at frame 2 during the warning, releases it when the warning ends, and closes the
// summon after frame 12. `a` and `w` are read once, so changes `swing_strike` makes to the clock
// take effect on the next update.
void summoner_swing(GameFrame& f, SummonerTimers& timers) {
  InstanceList& list = f.instances(type_id::N_Obrenn);
  const double a = get(f, Key::zsummona), w = get(f, Key::zsummonwarning);
  for_each_selected(list, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() >= kHeldFrame && a < w) sprite_of(o).force_frame(kHeldFrame);
  });
  // The timer is asked before the warning is checked, so it is polled after the warning too,
  // although no bubble rises then.
  if (timers.swing_bubbles.due(f.total_time, kBubbleEvery) && a < w) rising_bubble(f, 250, 3.5);
  FrameObject* first_low = nullptr;
  // Releases only objects still at frame 2 or lower. Forcing frame 3 takes them out of this test,
  // so the gong sounds at the release and not on each later update.
  for_each_selected(list, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() > kHeldFrame || a < w) return;
    sprite_of(o).force_frame(kStrikeFrame);
    sprite_of(o).resume_animation();
    if (first_low == nullptr) first_low = &o;
  });
  if (first_low != nullptr) play_sound_call(f, sound_id::gong, 0.8, first_low->exact_x, -2, {type_id::Demo, type_id::N_Obrenn});
  // Starts at tick 10, well inside the warning, so the white bubbles already show where the strike
  // will land.
  if (a >= kStrikeFrom) swing_strike(f, timers);
  bool ended = false;
  for_each_selected(list, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() <= kSwingEndFrame) return;
    show_from_start(sprite_of(o), "Default");
    ended = true;
  });
  if (!ended) return;
  {
    // The reset works with all Demo and N_Obrenn objects selected, not just those in the swing.
    // The inner block ends the guard before the summon's own values are cleared.
    SelectionGuard guard(f, {type_id::Demo, type_id::N_Obrenn}, SelectionStart::select_all);
    reset_summoner_state(f);
  }
  set(f, Key::zsummon, 0);
  set(f, Key::zsummona, 0);
}

// Calls `count` minions, one once the creature exists.
void call_minions(GameFrame& f, double count) {
  // Once `rmake` is above 0 the requested count is replaced by one, however many were asked for.
  if (get(f, Key::rmake) > 0) count = 1;
  FrameObject& o = *first_selected(f.instances(type_id::N_Obrenn));
  const int calls = trunc_i32(count);
  for (int i = 0; i < calls; ++i) {
    Sprite& minion = new_sprite(f, type_id::NPC, std::trunc(o.exact_x - 160 + random_int(320)), std::trunc(o.exact_y),
                                level_layer::collisions);
    value(minion, N::type) = npc_kind::city_dasher;
    // The two numbers are drawn in this order but written the other way round, with -90 between
    // them: a = 135 and b = 520 give "135,-90,520". Swapping the draws would change the results of
    // a seeded sequence.
    const int b = 400 + random_int(350);
    const int a = 120 + random_int(50);
    text(minion, N::data) = std::to_string(a) + ",-90," + std::to_string(b);
    value(minion, N::variable) = 0;
    value(minion, N::drop) = 0;
    const double x = minion.exact_x;
    play_channel_sound_call(f, sound_id::energy_shot, 1.55, x, 0, sound_channel::menu_arrival, {type_id::Demo, type_id::N_Obrenn});
    play_channel_sound_call(f, sound_id::splash, 0.5, x, -2, sound_channel::enemy_burst, {type_id::Demo, type_id::N_Obrenn});
    spawn_effect_call(f, "Collisions", x, minion.exact_y + 32,
                      property_text({"Animation,Goop Blast,Width*,1.5,Height*,1.5,#AnimDestroy,1"}),
                      {type_id::Demo, type_id::N_Obrenn});
  }
}

// An ordinary calling brings two minions. A forced one calls none, and moves the fight to its
// rising state instead; marking `ztimer` as used keeps a later calling from being taken as forced.
void summon_moment(GameFrame& f) {
  if (get(f, Key::ztimer) != kForcedSummon) {
    call_minions(f, 2);
    return;
  }
  set_state(f, Key::rbehave, FightState::rising);
  set(f, Key::ztimer, kSummonUsed);
}

void stand_summon(GameFrame& f, SummonerTimers& timers) {
  const double w = get(f, Key::zsummonwarning);
  // The same one-shot window as the strike's: at 150.4 the clock jumps to 160, so the moment is
  // not repeated. The later tests read `zsummona` again and see the new value.
  if (get(f, Key::zsummona) >= w && get(f, Key::zsummona) < w + kMomentJump) {
    set(f, Key::zsummona, w + kMomentJump);
    summon_moment(f);
  }
  // Changing the pose also ends this function's turn, because `with_pose` no longer finds "Stand"
  // on the next update.
  if (get(f, Key::zsummona) >= w + kFallAt) {
    for_each_selected(f.instances(type_id::N_Obrenn), [](FrameObject& o) { show_from_start(sprite_of(o), "Stand Fall"); });
  }
  // `keep_selected` drops objects at frame 6 or below from the selection, so a guard is needed to
  // bring them back. The timer is asked only when an object has passed that frame.
  SelectionGuard guard(f, type_id::N_Obrenn, SelectionStart::keep);
  if (keep_selected(f.instances(type_id::N_Obrenn), [](FrameObject& o) { return sprite_of(o).get_frame() > kRiseFromFrame; }) > 0 &&
      timers.stand_bubbles.due(f.total_time, kBubbleEvery)) {
    rising_bubble(f, 100, 4);
  }
}

// Runs fn with the N_Obrenn showing `animation` selected, when there is one.
template <class Fn>
void with_pose(GameFrame& f, const char* animation, Fn fn) {
  // Starts from all N_Obrenn objects, so each pose is looked up regardless of what the previous
  // one selected. The guard lasts until `fn` has returned.
  SelectionGuard guard(f, type_id::N_Obrenn, SelectionStart::select_all);
  if (is_selected_anim(f, animation)) fn();
}

}  // namespace

// Drives one summon on the clock `zsummona`. At 0 the pose is chosen, then the step for the
// current pose runs, and the clock moves last. Poses are tested one after another, so a change
// from "Stand" to "Stand Fall" is seen in the same update, though its waiting time still applies.
void summoner_summon(GameFrame& f, FightCopy copy) {
  SummonerTimers& timers = f.state<SummonerBossState>().of(copy);
  if (get(f, Key::zsummona) == 0) {
    set(f, Key::zmove, 0);
    begin_summon(f);
  }
  with_pose(f, "Swing", [&] { summoner_swing(f, timers); });
  with_pose(f, "Stand", [&] { stand_summon(f, timers); });
  with_pose(f, "Stand Fall", [&] {
    if (get(f, Key::zsummona) < get(f, Key::zsummonwarning) + kWakeAt) return;
    for_each_selected(f.instances(type_id::N_Obrenn), [](FrameObject& o) { show_from_start(sprite_of(o), "Wake"); });
    set(f, Key::zsummon, 0);
    set(f, Key::zsummona, 0);
  });
  // The clock runs only while a summon is drawn. A step that has just ended the summon set
  // `zsummon` to 0, so `zsummona` stays at 0, ready for the next beginning.
  if (get(f, Key::zsummon) >= 1) add(f, Key::zsummona, 60 * dt());
}

// --- the strike ---
//
// The summoner's strike: each strike marker becomes a column of goo that bursts up from the floor,
// widens to twice its image, hurts the protagonist while it stands, then shrinks away and throws
// debris. A column that carries `variable5` 1 starts one more column 212 px to its right.


namespace {

namespace E = alt::Effects;

// A column's stage, its `variable2`.
enum class ColumnState : int { growing = 0, full = 1, collapsing = 2 };

constexpr int kColumnFrame = 43;
// Only `kGrowth` is a speed, in px per second; the `Until` and `From` values are ticks at 60 a
// second, and `kNextStep` is a distance in px.
constexpr double kGrowth = 1000, kWobbleUntil = 35, kNextFrom = 30, kShrinkFrom = 60, kNextStep = 212;
constexpr double kContactReach = 0.45, kContactBelowTop = 32, kStrikeDamage = 15;

// Shares its name with the cross version further down. The enum type of the second argument picks
// the overload, and with it the value that is read: `variable2` for columns, `variable` for
// crosses.
bool at(const FrameObject& e, ColumnState s) { return ::state_is(value(e, E::variable2), s); }

// The column's height follows its width at the image's proportions, multiplied before it is
// divided (the kit's keep_proportions divides first, which can differ in the last bit).
void column_keeps_proportions(Sprite& c) {
  // Leaves the height as it is when the image has no width, since the ratio would divide by zero.
  if (c.image_width() == 0) return;
  c.set_height(static_cast<float>(c.image_height() * c.get_width() / c.image_width()));
}

// Turns the hidden marker into a visible column at a tenth of its image's width. The height is
// still the old one here and is corrected by the growing step that follows in the same update.
void summoner_strike_erupt(GameFrame& f, Sprite& c) {
  shake_view(f, 10, 12);
  play_channel_sound_call(f, sound_id::splash, 0.5, c.exact_x, -2, sound_channel::enemy_burst, {type_id::Effects});
  play_channel_sound_call(f, sound_id::energy_shot, 0.85, c.exact_x, 0, sound_channel::menu_arrival, {type_id::Effects});
  spawn_effect_call(f, "Front", c.exact_x, c.exact_y + 32,
                    property_text({"Animation,Goop Blast,Width*,1.5,Height*,1.5,#AnimDestroy,1"}), {type_id::Effects});
  c.set_visible(true);
  c.set_animation("Default3");
  c.force_frame(kColumnFrame);
  c.set_width(static_cast<float>(0.1 * c.image_width()));
}

// Each piece needs three number texts at once, hence slots 0 to 2. They are reused for the next
// piece only after the current one has been spawned.
void summoner_strike_debris(GameFrame& f, const FrameObject& first) {
  for (int i = 0; i < 3; ++i) {
    const int d = random_int(200) - 100;
    const int g = -random_int(300) - 400;
    const int a = random_int(800) - 400;
    spawn_effect_call(f, "Front", first.exact_x, first.exact_y,
                      property_text({"AnimFrame,44,Width*,4,Height*,4,#Angle,", list_number(f, 0, a),
                                     ",#Resize,-500,#MoveSpeed,-1200,#Gravity,", list_number(f, 1, g), ",#MoveDir,",
                                     list_number(f, 2, d)}),
                      {type_id::Effects});
  }
}

// The first shrinking update of full columns: one sound and one set of debris, at the first.
void summoner_strike_collapse(GameFrame& f) {
  // Full columns are found by their stage, which is then changed, so each makes this transition
  // once. The clean-up below also covers columns that began collapsing in earlier updates.
  InstanceList& list = f.instances(type_id::Effects);
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return at(e, ColumnState::full); },
            [&](InstanceList&) {
              FrameObject& first = *first_selected(list);
              play_channel_sound_call(f, sound_id::swing, 0.5, first.exact_x, -8, sound_channel::enemy_removal,
                                      {type_id::Effects});
              for_each_selected(list, [](FrameObject& e) { value(e, E::variable2) = as_number(ColumnState::collapsing); });
              summoner_strike_debris(f, first);
            });
  // Removal comes before the proportions step because a negative width would otherwise be carried
  // into the height.
  for_each_selected(list, [](FrameObject& e) {
    if (sprite_of(e).get_width() < 0) e.destroy();
  });
  for_each_selected(list, [](FrameObject& e) { column_keeps_proportions(sprite_of(e)); });
}

// Compares the column with the first Mother object. The horizontal reach grows and shrinks with
// the column: 45 px to either side at a width of 100, 90 px at 200. Vertically the box must be
// more than 32 px below the top edge.
void summoner_strike_contact(GameFrame& f, Sprite& c) {
  FrameObject& box = *first_of(f, type_id::Mother);
  if (std::abs(c.exact_x - box.exact_x) > kContactReach * c.get_width()) return;
  if (box.exact_y <= c.get_box_edge(BoxEdge::top) + kContactBelowTop) return;
  hit_protagonist(f, kStrikeDamage);
}

template <class Keep, class Fn>
void columns_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, keep, [&](FrameObject& e) { fn(sprite_of(e)); });
}

}  // namespace

// Works on the Effects the caller has selected, and each narrowing starts from that same set.
// Contact comes last so that it uses this update's widths and stages.
void summoner_strike_events(GameFrame& f) {
  // The eruption belongs to `variable` 0 and must run before the clock is advanced; otherwise no
  // new column would match.
  columns_where(f, [](FrameObject& e) { return value(e, E::variable) == 0; }, [&](Sprite& c) { summoner_strike_erupt(f, c); });
  columns_where(f, [](FrameObject&) { return true; }, [](Sprite& c) {
    value(c, E::variable) += 60 * dt();
    c.set_angle(0);
  });
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return at(e, ColumnState::growing); },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) { sprite_of(e).set_width(static_cast<float>(sprite_of(e).get_width() + kGrowth * dt())); });
              // A step can overshoot, so the width is cut back to twice the image before the stage
              // changes: at an image width of 100, a column that reaches 208 px ends at 200.
              for_each_where(f, type_id::Effects, SelectionStart::keep,
                             [](FrameObject& e) { return sprite_of(e).get_width() >= 2.0 * sprite_of(e).image_width(); },
                             [](FrameObject& e) {
                               sprite_of(e).set_width(static_cast<float>(2 * sprite_of(e).image_width()));
                               value(e, E::variable2) = as_number(ColumnState::full);
                             });
              for_each_selected(list, [](FrameObject& e) { column_keeps_proportions(sprite_of(e)); });
            });
  columns_where(f, [](FrameObject& e) { return value(e, E::variable) < kWobbleUntil; },
                [](Sprite& c) { c.set_angle(static_cast<float>(random_int(5) - 2)); });
  const double right_edge = first_of(f, type_id::ViewAnchor)->exact_x + global_number(f, global_value::view_width);
  // Three conditions start the neighbour: half a second has passed, the flag is still set, and the
  // column is left of the view's right edge. The last one stops the chain from running on beyond
  // the view.
  with_kept(f, type_id::Effects, SelectionStart::keep,
            [&](FrameObject& e) { return value(e, E::variable) >= kNextFrom && value(e, E::variable5) == 1 && e.exact_x < right_edge; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) { value(e, E::variable5) = 0; });
              FrameObject& first = *first_selected(list);
              // The new column goes to its parent's layer, or to layer 0 when the parent has none.
              // It is spawned invisible with the flag set, so it erupts and continues the chain by
              // the same steps.
              const int layer = first.layer != nullptr ? first.layer->index : 0;
              spawn_effect_call(f, layer, first.exact_x + kNextStep, first.exact_y,
                                property_text({"#Type,-1112,Invisible,#Variable5,1"}), {type_id::Effects});
            });
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return value(e, E::variable) >= kShrinkFrom; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) { sprite_of(e).set_width(static_cast<float>(sprite_of(e).get_width() - kGrowth * dt())); });
              summoner_strike_collapse(f);
            });
  // Tests for a stage below `collapsing`, so growing columns hurt as well as full ones, while
  // shrinking ones do not.
  columns_where(f, [](FrameObject& e) { return value(e, E::variable2) < as_number(ColumnState::collapsing); },
                [&](Sprite& c) { summoner_strike_contact(f, c); });
}

// --- the bone crosses ---
//
// The creature's bone crosses: each cross marker is launched spinning, comes to rest, fires two
// red beams in an X two seconds after landing and bursts into goo at 350 ticks. The beams hurt
// during their first quarter second, flicker red and white, then shrink away.


namespace {

namespace E = alt::Effects;

// A cross's stage, its `variable`.
enum class CrossState : int { unlaunched = 0, spinning = 1, landed = 2 };

// Spin is lost at 2000 a second from 2800, so a cross lands after 1.4 seconds. The other three are
// ticks counted from landing, but firing moves the count from 120 to 300, so the burst at 350
// follows the beams by 50 ticks, not 230.
constexpr double kLaunchSpin = 2800, kSpinLoss = 2000, kBeamsAt = 120, kBeamsFired = 300, kBurstAt = 350;
constexpr double kBeamWhiteFrom = 3, kBeamWrapAt = 4.5, kBeamWrap = 4, kBeamHurtsUntil = 15;
constexpr double kBeamShrink = -300, kBeamWidth = 2560;

bool at(const FrameObject& e, CrossState s) { return ::state_is(value(e, E::variable), s); }

void summoner_cross_launch_sparks(GameFrame& f, const FrameObject& c) {
  for (int i = 0; i < 3; ++i) {
    // One reference is used for both the direction and the angle, so each spark points the way it
    // flies. It stays valid because slot 0 is not written again until the next pass.
    const std::string& a = list_number(f, 0, random_int(kFullTurn));
    spawn_effect_call(f, "Front", c.exact_x, c.exact_y + 32,
                      property_text({"Animation,Default3,AnimFrame,44,#MoveDir,", a, ",Angle,", a,
                                     ",#MoveSpeed,1600,#Opacity,150,#SubOpacity,400"}),
                      {type_id::Effects});
  }
  spawn_effect_call(f, "Front", c.exact_x, c.exact_y + 32, property_text({"AnimFrame,12,#Variable,1,#Death,3"}),
                    {type_id::Effects});
}

// Setting the stage to `spinning` takes the cross out of the unlaunched test, so it is launched
// once. The spin in `angle` is also its timer: the cross counts as landed when it has run out.
void summoner_cross_start(GameFrame& f, Sprite& c) {
  play_sound_call(f, sound_id::rail_ride, 1.5, c.exact_x, -4, {type_id::Effects});
  play_sound_call(f, sound_id::gong, 1.35, c.exact_x, -2, {type_id::Effects});
  play_sound_call(f, sound_id::energy_shot, 1.35, c.exact_x, 0, {type_id::Effects});
  c.set_visible(true);
  value(c, E::variable) = as_number(CrossState::spinning);
  value(c, E::movespeed) = random_int(400) + 1100;
  value(c, E::movedir) = random_int(81) - 40;
  value(c, E::slowdown) = random_int(500) + 2300;
  c.set_angle(static_cast<float>(random_int(kFullTurn)));
  value(c, E::angle) = kLaunchSpin;
  show_from_start(c, "Bone Cross");
  summoner_cross_launch_sparks(f, c);
}

void summoner_cross_fire_beams(GameFrame& f, Sprite& c) {
  // Jumping to 300 leaves the firing range of 120 to 300, so the beams are fired once, and it
  // shortens the wait for the burst.
  value(c, E::variable2) = kBeamsFired;
  shake_view(f, 10);
  play_sound_call(f, sound_id::energy_end, 0.65, c.exact_x, -3, {type_id::Effects});
  spawn_effect_call(f, "Back", c.exact_x, c.exact_y,
                    property_text({"AnimFrame,7,#Resize,1500,Filter,255,#SubOpacity,500,#Opacity,120,Width*,0.5,Height*,0.5"}),
                    {type_id::Effects});
  // The beams are set 45 degrees to either side of the angle at which the cross came to rest, so
  // they are always at right angles to each other. At an angle of 10 they point to 55 and -35.
  for (double turn : {45.0, -45.0}) {
    spawn_effect_call(f, "Sprites", c.exact_x, c.exact_y,
                      property_text({"Animation,Default3,AnimFrame,46,Angle,", list_number(f, 0, c.get_angle() + turn),
                                     ",Filter,255,#Type,-1116,Width,1280,Height,32"}),
                      {type_id::Effects});
  }
  // Done after the spawns, so that beams sharing the cross's layer are not left lying over it.
  c.move_to_front();
}

void summoner_cross_burst(GameFrame& f, const FrameObject& c) {
  goo_splash(f, c.exact_x, c.exact_y, nullptr, {type_id::Effects});
  play_sound_call(f, sound_id::crash, 1, c.exact_x, -5, {type_id::Effects});
  play_sound_call(f, sound_id::splash, 1.4, c.exact_x, -4, {type_id::Effects});
  spawn_effect_call(f, "Sprites", c.exact_x, c.exact_y + 16, property_text({"Animation,Goop Blast,#AnimDestroy,1,Angle,180"}),
                    {type_id::Effects});
  spawn_effect_call(f, "Sprites", c.exact_x, c.exact_y - 16, property_text({"Animation,Goop Blast,#AnimDestroy,1"}),
                    {type_id::Effects});
  shake_view(f, 5);
}

template <class Keep, class Fn>
void effects_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, keep, [&](FrameObject& e) { fn(sprite_of(e)); });
}

}  // namespace

// Writes slots 0 to 2 for each drop, and slot 3 when a filter is given. A caller must not hold a
// `list_number` text from these slots across the call.
void goo_splash(GameFrame& f, double x, double y, const Color* filter, SavedLists saved) {
  for (int i = 0; i < 8; ++i) {
    const int g = -random_int(650) - 350;
    const int d = random_int(1000) - 500;
    const int frame = 10 + random_int(2);
    const std::string_view tint = filter != nullptr ? std::string_view(list_number(f, 3, color_to_int(*filter))) : "";
    spawn_effect_call(f, "Back", x, y,
                      property_text({"AnimFrame,", list_number(f, 0, frame), ",#MoveDir,", list_number(f, 1, d),
                                     ",#MoveSpeed,-1800,#Gravity,", list_number(f, 2, g),
                                     ",#Opacity,600,#SubOpacity,700,#Angle,800", filter != nullptr ? ",Filter," : "", tint}),
                      saved);
  }
}

// Runs on the crosses the caller has selected. Launch, spin, landing and the count after landing
// follow in that order, so a cross that lands in this update already gains its first ticks in
// `variable2`.
void summoner_cross_events(GameFrame& f) {
  effects_where(f, [](FrameObject& e) { return at(e, CrossState::unlaunched); }, [&](Sprite& c) { summoner_cross_start(f, c); });
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return at(e, CrossState::spinning); },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) { value(e, E::angle) -= kSpinLoss * dt(); });
              // The spin is set to exactly 0 on landing, since the last step usually takes it
              // below zero and the cross would turn slowly backwards.
              for_each_selected(list, [](FrameObject& e) {
                if (value(e, E::angle) > 0) return;
                value(e, E::variable) = as_number(CrossState::landed);
                value(e, E::angle) = 0;
              });
            });
  effects_where(f, [](FrameObject& e) { return at(e, CrossState::landed); }, [](Sprite& c) { value(c, E::variable2) += 60 * dt(); });
  // Needs no stage test, because among these steps only a landed cross has its `variable2`
  // advanced.
  effects_where(f, [](FrameObject& e) { return value(e, E::variable2) >= kBeamsAt && value(e, E::variable2) < kBeamsFired; },
                [&](Sprite& c) { summoner_cross_fire_beams(f, c); });
  effects_where(f, [](FrameObject& e) { return value(e, E::variable2) >= kBurstAt; }, [&](Sprite& c) {
    // The burst reads the position after `destroy`, so it relies on the object staying readable
    // for the rest of this update.
    c.destroy();
    summoner_cross_burst(f, c);
  });
}

// Uses two counters of each beam: `variable2` paces the flicker and `variable` measures its age in
// ticks. Neither is advanced here. The selection must hold only the beams, as each step covers all
// selected Effects.
void summoner_cross_beam_events(GameFrame& f) {
  InstanceList& beams = f.instances(type_id::Effects);
  for_each_selected(beams, [](FrameObject& b) {
    if (value(b, E::variable2) >= kBeamWhiteFrom) b.color = Color{255, 255, 255, b.color.a};
  });
  // Subtracting 4 keeps the overshoot, so 4.6 goes on from 0.6 and not from 0. The white test
  // comes first, so a beam about to wrap is still painted white in this call.
  for_each_selected(beams, [](FrameObject& b) {
    if (value(b, E::variable2) >= kBeamWrapAt) value(b, E::variable2) -= kBeamWrap;
  });
  // Below 15 ticks, a quarter of a second, the beam gets a new contact hitbox on every update. The
  // next step uses the same limit the other way round, so a beam is either hurting or shrinking,
  // never both.
  for_each_selected(beams, [&](FrameObject& b) {
    if (value(b, E::variable) < kBeamHurtsUntil) spawn_contact_hitbox(f, b);
  });
  for_each_selected(beams, [](FrameObject& b) {
    if (value(b, E::variable) < kBeamHurtsUntil) return;
    value(b, E::resize) = kBeamShrink;
    value(b, E::fixwidth) = kBeamWidth;
  });
}

}  // namespace summoner
