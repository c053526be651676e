// The city creature's fight: its root, run by the section root behind the fight's byte, the build
// on its first pass, the animation driver over the animation states, the guarded operations the
// fight's events share, and the camera and bars.

#include <array>
#include <cmath>
#include <limits>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/common/boss_health_bar.h"
#include "game/common/boss_motion.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace creature_fight {
// Ties each key to the name of its variable. Scene scripts write some of these, such as
// "pusstime", so a name changed here no longer meets the script that uses it. Not all names carry
// the "mo_" prefix.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave, "mo_behave"},
    {Key::behave2, "mo_behave2"},
    {Key::behave3, "mo_behave3"},
    {Key::behave4, "mo_behave4"},
    {Key::govomit, "mo_govomit"},
    {Key::behave_stop, "mo_behave_stop"},
    {Key::behave_busy, "mo_behave_busy"},
    {Key::behave_jumps, "mo_behave_jumps"},
    {Key::rockmaker, "mo_rockmaker"},
    {Key::nearedge, "mo_nearedge"},
    {Key::harrik_behave, "harrik_behave"},
    {Key::harrik_behave2, "harrik_behave2"},
    {Key::start, "mo_start"},
    {Key::summon, "mo_summon"},
    {Key::scroll, "mo_scroll"},
    {Key::mainx, "mo_mainx"},
    {Key::headbar, "mo_headbar"},
    {Key::yeska_talk, "yeska_talk"},
    {Key::yeska_seed, "yeska_seed"},
    {Key::pusstime, "pusstime"},
    {Key::multihits, "mo_multihits"},
    {Key::ball, "mo_ball"},
    {Key::ride, "mo_ride"},
    {Key::ridexoff, "mo_ridexoff"},
    {Key::rideyoff, "mo_rideyoff"},
    {Key::ground, "mo_ground"},
    {Key::mainy, "mo_mainy"},
    {Key::gox, "mo_gox"},
    {Key::goy, "mo_goy"},
    {Key::goa, "mo_goa"},
    {Key::goa2, "mo_goa2"},
    {Key::jointx1, "mo_jointx1"},
    {Key::jointx2, "mo_jointx2"},
    {Key::jointy1, "mo_jointy1"},
    {Key::jointy2, "mo_jointy2"},
    {Key::maind, "mo_maind"},
    {Key::pushjointfront1, "mo_pushjointfront1"},
    {Key::pushjointfront2, "mo_pushjointfront2"},
    {Key::pushjointback1, "mo_pushjointback1"},
    {Key::pushjointback2, "mo_pushjointback2"},
    {Key::limitl, "mo_limitl"},
    {Key::limitr, "mo_limitr"},
    {Key::shot, "mo_shot"},
    {Key::seeded, "mo_seeded"},
    {Key::seeded2, "mo_seeded2"},
    {Key::slowdown, "mo_slowdown"},
    {Key::turn, "mo_turn"},
    {Key::tailwag, "mo_tailwag"},
    {Key::animation, "mo_animation"},
    {Key::animvar1, "mo_animvar1"},
    {Key::animvar2, "mo_animvar2"},
    {Key::animvar3, "mo_animvar3"},
    {Key::animvar4, "mo_animvar4"},
    {Key::jump1, "mo_jump1"},
    {Key::jump2, "mo_jump2"},
    {Key::jumpwasx, "mo_jumpwasx"},
    {Key::jumpwasy, "mo_jumpwasy"},
    {Key::jumpgox, "mo_jumpgox"},
    {Key::jumpgoy, "mo_jumpgoy"},
    {Key::followtorso, "mo_followtorso"},
    {Key::jumpheight, "mo_jumpheight"},
    {Key::ballx, "mo_ballx"},
    {Key::bally, "mo_bally"},
    {Key::ball2, "mo_ball2"},
    {Key::ball3, "mo_ball3"},
    {Key::ballsizex, "mo_ballsizex"},
    {Key::ballsizey, "mo_ballsizey"},
    {Key::ballangle, "mo_ballangle"},
    {Key::yeska_shootx, "yeska_shootx"},
    {Key::yeska_shoot, "yeska_shoot"},
    {Key::makeyeskashoot, "makeyeskashoot"},
    {Key::pimbrel_behave, "pimbrel_behave"},
    {Key::firstseed, "mo_firstseed"},
    {Key::rock, "mo_rock"},
    {Key::jumpfirst, "mo_jumpfirst"},
    {Key::groundpound, "mo_groundpound"},
    {Key::maindd, "mo_maindd"},
    {Key::tree, "tree"},
    {Key::stern, "stern"},
    {Key::shoot1, "shoot1"},
    {Key::shoot2, "shoot2"},
    {Key::shoot3, "shoot3"},
    {Key::shoot4, "shoot4"},
    {Key::tree_end, "tree_end"},
    {Key::leapers, "leapers"},
    {Key::stones, "stones"},
    {Key::leapers2, "leapers2"},
    {Key::skipped, "skipped"},
    {Key::quaker, "quaker"},
    {Key::oedipuss, "oedipuss"},
    {Key::bezierx, "bezierx"},
    {Key::beziery, "beziery"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace creature_fight

using namespace creature_fight;

// The fight's root: its set-up stages and boxes, "pusstime" from the scene, then on every pass in
// a fixed order the behaviour, the animation, the joints, the rider, the sparkles, the camera and
// the bars, the companion's remark, the allies and the defeat.
namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::CityCreature;

// Boxes and bar pieces start at negative coordinates, well away from the arena around x 4112 to
// 4848, until something places them.
constexpr double kParkX = -250, kParkY = -250, kBarParkX = -200;
constexpr int kBarFrame = 33, kFillFrame = 37, kFillHeight = 4;
// In seconds, so about nine sparkles each second.
constexpr double kSummonPeriod = 0.111;
// Counted down at 60 a second, so the bar stays for about 1.7 seconds after the last hit.
constexpr int kHeadBarTicks = 100;
constexpr const char* kNoWeakness = "0,0,0,0,0,0,0,0,0,0,0";

// The start values of one fight box. A null weakmulti leaves the new object's text as it was made.
struct BoxRow {
  int32_t kind;
  double health, width, height;
  const char* weaknesses;
  const char* weakmulti;
};

// Makes an NPC of the row's kind at full health. The size goes both into the NPC's slots and onto
// the sprite, so the two agree from the start.
Sprite& make_box(GameFrame& f, double x, double y, const BoxRow& row) {
  Sprite& n = new_sprite(f, type_id::NPC, x, y, level_layer::collisions);
  value(n, N::type) = row.kind;
  value(n, N::health) = row.health;
  value(n, N::maxhealth) = row.health;
  value(n, N::width) = row.width;
  value(n, N::height) = row.height;
  n.set_width(static_cast<float>(row.width));
  n.set_height(static_cast<float>(row.height));
  value(n, N::vulnerable) = 1;
  value(n, N::enabled) = 0;
  value(n, N::usurper) = 0;
  text(n, N::weaknesses) = row.weaknesses;
  if (row.weakmulti != nullptr) text(n, N::weakmulti) = row.weakmulti;
  return n;
}

// The head's bar hangs over the head in the middle of the fight, where the fight's lines open (the
// companions' over their heads, the first seed's remark at the view's middle): on the lines' own
// layer, made before any of them, it stands under their words (on the HUD above them it hid a
// line's letters while the head was hurt).
void make_head_bar_piece(GameFrame& f, int32_t kind) {
  Sprite& bar = new_sprite(f, type_id::HudPiece, kBarParkX, 0, level_layer::text);
  value(bar, alt::HudPiece::kind) = kind;
  bar.set_animation("Menu");
  if (kind == creature_head_bar::frame) {
    bar.force_frame(kBarFrame);
  } else {
    bar.force_frame(kFillFrame);
    // Only the colour changes; the alpha the piece already has is kept. The fill's width is not
    // set here, since update_head_bar works it out on each pass.
    bar.color = Color{255, 87, 252, bar.color.a};
    bar.set_height(kFillHeight);
  }
}

void create_creature_boxes(GameFrame& f) {
  make_box(f, kParkX, kParkY, {creature_box::body, 1500, 320, 320, kNoWeakness, nullptr});
  // Of the head's 1110 health only the top 110 count: at 1000 the animation driver puts the head
  // down and refills it. The head's bar is drawn over the same 110.
  Sprite& head = make_box(f, kParkX, kParkY,
                          {creature_box::head, 1110, 48, 128, "1,1,1,1,1,1,0,1,1,1,1", "0,0,0,1.5,0,1.5,0,0,0,0,-0.35"});
  value(head, N::seeme) = 1;
  make_head_bar_piece(f, creature_head_bar::frame);
  make_head_bar_piece(f, creature_head_bar::fill);
}

// The rider's sprite has to be in the level by now, as the box is placed on it. This box's health
// is what the boss bar shows.
void create_rider_box(GameFrame& f) {
  const FrameObject& rider = *first_of(f, type_id::N_Mother);
  Sprite& n = make_box(f, trunc_i32(rider.exact_x), trunc_i32(rider.exact_y),
                       {creature_box::rider, 5000, 80, 96, kNoWeakness, kNoWeakness});
  value(n, N::direction) = 1;
  value(n, N::seeme) = 0;
  value(n, N::deathstyle) = 2;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  value(n, N::usurperlive) = 1;
}

bool demo_id_is(const FrameObject& d, double id) { return value(d, alt::Demo::id) == id; }

// Shows the pulley and clears the uid of the stage actors with ids 10 and 14. The armed ally is
// made only when an actor with id 14 is there.
void equip_yeska_companion(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.set_visible(true);
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (demo_id_is(d, 10)) value(d, alt::Demo::uid) = 0;
  });
  // Asked before anything is made: without this actor there is no ally and no "Equip" animation,
  // but the pulley and actor 10 have been dealt with already.
  if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return demo_id_is(d, 14); }) == 0) {
    return;
  }
  const FrameObject& yeska = *first_of(f, type_id::N_Yeska);
  // The ally starts on the companion's own sprite, at whole pixels.
  Sprite& ally = new_sprite(f, type_id::NPC, trunc_i32(yeska.exact_x), trunc_i32(yeska.exact_y), level_layer::sprites);
  value(ally, N::type) = npc_kind::shotgun_companion;
  value(ally, N::notenemy) = 1;
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    sprite_of(y).set_animation("Equip");
    sprite_of(y).restart_animation();
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (demo_id_is(d, 14)) value(d, alt::Demo::uid) = 0;
  });
}

// "pusstime" from the scene: the bar, the behaviour and its keys, the companion armed. The key
// arrives from a scene script, so "mo_behave" is inserted before it is set: a scene that starts
// the behaviour before the room side has inserted it would otherwise leave the fight waiting
// for good.
void start_behaviour(GameFrame& f) {
  show_boss_health_bar_call(f, 0, 1);
  insert(f, Key::behave, as_number(CreatureBehaviour::waiting));
  set_state(f, Key::behave, CreatureBehaviour::warm_up);
  insert(f, Key::behave2, 0);  // the behaviour clock, not a state
  insert(f, Key::behave3, 0);  // the roaming wait, not a state
  insert(f, Key::behave4, 0);  // the attack clock, not a state
  insert(f, Key::govomit, 0);
  insert(f, Key::behave_stop, 0);
  insert(f, Key::behave_busy, 0);
  insert(f, Key::behave_jumps, 0);
  insert(f, Key::rockmaker, 0);
  insert(f, Key::nearedge, 0);
  insert(f, Key::harrik_behave, as_number(StrollDice::rolling));
  insert(f, Key::harrik_behave2, 0);  // the stroll clock, not a state
  // Taking the key away is what makes this run once, since run_creature_fight calls it whenever
  // the key is there.
  remove(f, Key::pusstime);
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.set_layer(level_layer::front); });
  // Held for the length of the fight; start_defeat puts it back to 0.
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  equip_yeska_companion(f);
}

bool body_part(const FrameObject& p) { return city_body_part(p); }
// Relies on the order of the part kinds: those from ball upwards belong to the ball form, and the
// walking body's kinds lie below it.
bool ball_part(const FrameObject& p) { return value(p, B::kind) >= creature_part::ball; }
bool npc_of(const FrameObject& n, int32_t kind) { return value(n, N::type) == kind; }

// Resets the tint and keeps the alpha, so a part that is fading does not jump back to full
// opacity.
void white(FrameObject& o) { o.color = Color{255, 255, 255, o.color.a}; }

// Moves the set-up one stage a pass. The later stage is tested first, so stage 1 ending in 2 waits
// for the next pass before stage 2 runs. creature_setup puts the key at 1 after this call, the
// second pass makes the boxes and the third puts the parts behind Tavik.
void set_up_stages(GameFrame& f) {
  if (get(f, Key::start) == 2) {
    FrameObject& tavik = *first_of(f, type_id::Tavik);
    for_each_where(
        f, type_id::BossPart, SelectionStart::select_all,
        [](FrameObject& p) { return value(p, B::kind) != creature_part::tail && body_part(p); },
        [&](FrameObject& p, int i) {
          // The stage moves on with the first part found. If no part matches, the key stays at 2
          // and the step is tried again on the next pass.
          if (i == 0) set(f, Key::start, 3);
          p.move_behind(tavik);
        });
  }
  // Once per set-up: a set-up run again (its stage key removed) makes a second set of boxes.
  if (get(f, Key::start) == 1) {
    create_rider_box(f);
    create_creature_boxes(f);
  }
  if (get(f, Key::start) == 1) {
    // Parts 0 to 5 include the first set of back and front leg segments. Sending them to the back
    // draws them behind the second set, parts 7 to 9 and 14 to 16.
    for_each_where(
        f, type_id::BossPart, SelectionStart::select_all,
        [](FrameObject& p) { return value(p, B::part_index) <= 5 && body_part(p); },
        [&](FrameObject& p, int i) {
          if (i == 0) set(f, Key::start, 2);
          p.move_to_back();
        });
  }
}

void summon_sparkles(GameFrame& f) {
  if (get(f, Key::summon) != 1) return;
  // The timer is kept in the area's state, not in a scene variable, and is asked only while
  // "mo_summon" is 1. The pose reset sets that key to 0 and so ends the sparkles.
  if (!f.state<Area08State>().summon_sparkles.due(f.total_time, kSummonPeriod)) return;
  FrameObject& rider = *first_of(f, type_id::N_Mother);
  Sprite* e = spawn_rising_sparkle(f, rider);
  play_sound_call(f, sound_id::inventory_chime, 4, rider.exact_x, -5);
  // The chime has played by now; a sparkle that could not be made costs only the step that puts it
  // behind the rider.
  if (e == nullptr) return;
  e->move_behind(rider);
}

// Leaves the camera alone before the behaviour key exists, during a cutscene and while "mo_scroll"
// is not 1.
void follow_fight_camera(GameFrame& f) {
  const FrameObject& mother = protagonist(f);
  if (!has(f, Key::behave) || value(mother, alt::Mother::cutscene) == 1) return;
  if (get(f, Key::scroll) != 1) return;
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  // The camera aims halfway between the protagonist and the creature's main point: 4400 and 4712
  // give 4556. clamp_fight_camera then corrects the value just written, so it has to come second.
  value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) =
      (static_cast<float>(mother.exact_x) + static_cast<float>(get(f, Key::mainx))) * 0.5f;
  clamp_fight_camera(f);
}

void head_bar(GameFrame& f) {
  // A head box with vulnerable at -10 or below counts as just hit and starts the display time
  // again in full.
  if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
        return npc_of(n, creature_box::head) && value(n, N::vulnerable) <= -10;
      }) > 0) {
    set(f, Key::headbar, kHeadBarTicks);
  }
  // The head boxes stay selected to the end of the function because update_head_bar pairs its
  // pieces with them.
  SelectionGuard boxes(f, type_id::NPC, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return npc_of(n, creature_box::head); }) == 0) {
    return;
  }
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& p) { return value(p, alt::HudPiece::kind) <= creature_head_bar::frame; },
      [&](InstanceList& pieces) {
        // Both pieces are parked on every pass and brought back only by place_head_bar, so the bar
        // vanishes by itself once its time is up.
        for_each_selected(pieces, [](FrameObject& p) { p.set_position(kBarParkX, 0); });
        update_head_bar(f);
      });
}

void companion_remark(GameFrame& f) {
  // The value 1000 marks the remark as done. Until then it waits for the first seed run to reach
  // punching.
  if (get(f, Key::yeska_talk) >= 1000 || get(f, Key::yeska_seed) < as_number(SeedRun::punching)) return;
  set(f, Key::yeska_talk, 1000);
  // Tested after the mark is set: in a boss rush the remark counts as made, but no text appears.
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) return;
  Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(box, alt::MenuElement::text_id) = city_text::seed_remark;
}

// Changes the state first, so it runs once. "mo_behave2", the behaviour's clock until now, starts
// again from 0 as the clock of the defeat.
void start_defeat(GameFrame& f) {
  set_state(f, Key::behave, CreatureBehaviour::defeat_sequence);
  set(f, Key::behave2, 0);  // the defeat clock, not a state
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y,
                    "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,150,#SubOpacity,250");
  // Takes in every part, ball form and tail included, with no test of its kind.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_layer(level_layer::back); });
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  sprite_of(tavik).set_animation("Idle");
  value(tavik, alt::Tavik::idle) = 0;
  change_music_call(f, 0, 1, 1, 0);
  creature_defeated_setup(f);
}

void defeat_sequence_step(GameFrame& f) {
  // The clock runs in sixtieths of a second and moves before the timeline is run, so the first
  // call already sees a value above 0.
  add(f, Key::behave2, dt() * 60);
  run_creature_defeat(f);
}

using FightStep = void (*)(GameFrame&);
// The defeat that starts runs the first tick of its timeline in the same pass.
constexpr StateStep<CreatureBehaviour, FightStep> kDefeatSteps[] = {
    {CreatureBehaviour::defeated, start_defeat},
    {CreatureBehaviour::defeat_sequence, defeat_sequence_step},
};

}  // namespace

// The order carries data from step to step: the behaviour picks an animation, the animation writes
// the pose and the main point, and the joints, rider, camera and bars read them in the same pass.
// A step moved up would work with the last pass's values.
void run_creature_fight(GameFrame& f) {
  set_up_stages(f);
  if (has(f, Key::pusstime)) start_behaviour(f);
  // The missing stage key marks the first pass. As this stands below set_up_stages, the boxes are
  // made one pass after the parts.
  if (!has(f, Key::start)) creature_setup(f);
  const double behave = get(f, Key::behave);
  // Values from 1 to 59 are the running behaviour; below that the creature waits, and the defeat
  // states have their own steps at the end.
  if (behave >= 1 && behave < 60) run_creature_behaviour(f);
  // The key is read again, not taken from the local above, because the behaviour may have just
  // changed it; a defeat that comes up there stops the animation at once.
  if (get(f, Key::behave) < as_number(CreatureBehaviour::defeated)) {
    // The selection made here is part of the call: jump_step and the pose reset work on the parts
    // the caller has selected, which here leaves out the ball form.
    with_kept(f, type_id::BossPart, SelectionStart::select_all,
              [](FrameObject& p) { return value(p, B::kind) < creature_part::ball; },
              [&](InstanceList& parts) {
                for_each_selected(parts, white);
                run_creature_animation(f);
              });
  }
  // The key's presence is the signal and its value the time left in ticks, so it is removed when
  // it runs out and not left at 0.
  if (has(f, Key::multihits)) {
    add(f, Key::multihits, -(dt() * 60));
    if (get(f, Key::multihits) <= 0) remove(f, Key::multihits);
  }
  if (get(f, Key::behave) < as_number(CreatureBehaviour::defeated) && get(f, Key::ball) == 2) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, ball_part, [&](InstanceList& parts) {
      for_each_selected(parts, [](FrameObject& p) { p.set_visible(true); });
      run_creature_ball_attack(f);
    });
  }
  // Not tied to the behaviour state, so the joints and the ball ring go on being placed during the
  // defeat.
  with_kept(f, type_id::BossPart, SelectionStart::select_all, body_part, [&](InstanceList&) { run_creature_joints(f); });
  with_kept(f, type_id::BossPart, SelectionStart::select_all, ball_part, [&](InstanceList&) { place_ball_ring(f); });
  if (has(f, Key::behave)) {
    with_kept(
        f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return npc_of(n, creature_box::rider); },
        [&](InstanceList&) {
          for_each_instance(f, type_id::N_Mother, white);
          run_rider(f);
        });
  }
  summon_sparkles(f);
  follow_fight_camera(f);
  if (has(f, Key::behave)) {
    with_kept(
        f, type_id::HudPiece, SelectionStart::select_all,
        is_boss_bar_piece,
        [&](InstanceList&) { feed_boss_health_bar(f); });
  }
  head_bar(f);
  if (value(protagonist(f), alt::Mother::cutscene) != 1) anchor_fight_speech_bubbles(f);
  companion_remark(f);
  if (get(f, Key::behave) < as_number(CreatureBehaviour::defeated)) {
    run_creature_allies(f);
  }
  // The state is read through the lambda before each row, so the change made by the first row is
  // seen by the second.
  run_steps_in_order(kDefeatSteps, [&] { return fight_keys::state<CreatureBehaviour>(f, Key::behave); }, f);
}

// The creature's build on the fight's first pass: its keys at their start values, the arena's two
// walls, the seventeen body parts (one of them replaced by the fifteen-segment tail), the head
// sprite and the sixteen parts of the ball form, all hidden until the joints place them.
namespace {

constexpr int kBodyParts = 17, kTailSegments = 15, kBallParts = 16;
// The parts are first laid out in a row, 150 apart from x 4000: part 3 starts at 4450. This is
// only a starting place.
constexpr double kRowX = 4000, kRowStep = 150, kRowY = 200;

// The ball form's layout: frame, value 11 (angle around the centre), value 9 (own turn), value 12
// (base radius) and value 13 (radius factor); NaN marks a value the row leaves alone.
struct BallRow {
  int frame;
  double circle_angle, base_angle, radius, factor;
};
// NaN is used because 0 is a real angle in some rows. NaN is not equal even to itself, so it has
// to be tested with isnan and never with ==.
constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();
// These 11 rows and the five factors below make up the 16 ball parts. create_ball_part uses the
// row count to choose a branch and subtracts 11 for the factors, so the sizes have to change
// together.
constexpr std::array<BallRow, 11> kBallRows = {{
    {12, kKeep, kKeep, kKeep, 100},
    {17, 50, -22, kKeep, 150},
    {17, 320, -45, 180, 180},
    {16, -110, kKeep, 110, 64},
    {16, 60, 160, 125, 32},
    {17, 130, 0, 200, 80},
    {15, 120, 170, 200, 120},
    {16, 0, 315, 120, 140},
    {17, 215, 120, 150, 90},
    {16, 180, 45, 108, 64},
    {6, 120, 175, 115, 132},
}};
// The radius factors of the five last parts (11..15).
constexpr std::array<double, 5> kLastBallFactors = {80, 120, 140, 90, 120};

void set_if_given(FrameObject& p, alt::ValueSlot slot, double v) {
  if (!std::isnan(v)) value(p, slot) = v;
}

// Makes the fight's keys before any part is built, since the parts, the walls and some later keys
// read them.
void insert_creature_keys(GameFrame& f) {
  insert(f, Key::start, 0);
  insert(f, Key::ride, 0);
  insert(f, Key::ridexoff, 0);
  insert(f, Key::rideyoff, 0);
  insert(f, Key::ground, 592);
  insert(f, Key::mainx, 4712);
  // Needs "mo_ground" to be there already: 592 less 190 puts the main point at 402. "mo_bally"
  // below is worked out the same way and gives 352.
  insert(f, Key::mainy, get(f, Key::ground) - 190);
  insert(f, Key::gox, 0);
  insert(f, Key::goy, 0);
  insert(f, Key::goa, 0);
  insert(f, Key::goa2, 0);
  insert(f, Key::jointx1, 0);
  insert(f, Key::jointx2, 0);
  insert(f, Key::jointy1, 0);
  insert(f, Key::jointy2, 0);
  // Minus 1 is the starting direction. create_body_part copies it into each part's mirror value,
  // and walk_step multiplies by it.
  insert(f, Key::maind, -1);
  insert(f, Key::pushjointfront1, 0);
  insert(f, Key::pushjointfront2, 0);
  insert(f, Key::pushjointback1, 0);
  insert(f, Key::pushjointback2, 0);
  insert(f, Key::scroll, 1);
  // The two limits bound the camera in clamp_fight_camera and also place the arena's walls, so
  // changing one moves both.
  insert(f, Key::limitl, 4112);
  insert(f, Key::limitr, 4848);
  insert(f, Key::summon, 1);
  insert(f, Key::shot, 0);
  insert(f, Key::seeded, 0);
  insert(f, Key::seeded2, 4);
  insert(f, Key::slowdown, 0);
  insert(f, Key::headbar, 0);
  // The boss rush asks for one seed less.
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) set(f, Key::seeded2, 3);
  insert(f, Key::turn, 0);
  // This starts above a full turn; wag_tail takes 360 off on its first run, which leaves the wave
  // at about 232 degrees.
  insert(f, Key::tailwag, 592);
  insert(f, Key::animation, as_number(CreatureAnimation::idle));
  insert(f, Key::animvar1, 0);
  insert(f, Key::animvar2, 0);
  insert(f, Key::animvar3, 0);
  insert(f, Key::animvar4, 0);
  insert(f, Key::jump1, 0);
  insert(f, Key::jump2, 0);
  insert(f, Key::jumpwasx, 0);
  insert(f, Key::jumpwasy, 0);
  insert(f, Key::jumpgox, 0);
  insert(f, Key::jumpgoy, 0);
  insert(f, Key::followtorso, 0);
  insert(f, Key::jumpheight, 300);
  insert(f, Key::ballx, 4250);
  insert(f, Key::bally, get(f, Key::ground) - 240);
  insert(f, Key::ball, 0);
  insert(f, Key::ball2, 0);
  insert(f, Key::ball3, 0);
  insert(f, Key::ballsizex, 0);
  insert(f, Key::ballsizey, 0);
  insert(f, Key::ballangle, 0);
}

// The walls stand half a view outside the camera's limits, where the view's edges lie when the
// camera rests on a limit. With a view 1280 wide they are at 5488 and 3472.
void create_arena_walls(GameFrame& f) {
  const float half = static_cast<float>(global_number(f, global_value::view_width)) / 2.0f;
  for (const double x : {get(f, Key::limitr) + half, get(f, Key::limitl) - half}) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, trunc_i32(x), 0, level_layer::collisions);
    wall.set_height(static_cast<float>(global_number(f, global_value::view_height)));
  }
}

// The animation is chosen before the frame, since the frame number counts within it.
Sprite& new_part(GameFrame& f, double x, double y, int32_t kind, int frame) {
  Sprite& p = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
  p.set_animation("Mother");
  value(p, B::kind) = kind;
  p.force_frame(frame);
  return p;
}

// All fifteen segments share one part index and differ by segment number. Frames alternate between
// 12 and 13 and the own turn steps through 0, 90, 180 and 270: segment 5 gets frame 13 and 90
// degrees.
void create_tail(GameFrame& f) {
  for (int j = 0; j < kTailSegments; ++j) {
    Sprite& seg = new_part(f, trunc_i32(get(f, Key::mainx)), 0, creature_part::tail, 12 + j % 2);
    value(seg, B::part_index) = creature_part::tail_index;
    value(seg, B::segment) = j;
    value(seg, B::base_angle) = (j % 4) * 90;
    value(seg, B::circle_angle) = -135;
    // Each new segment goes behind those made before it, so the tail overlaps in order from its
    // first segment to its last.
    seg.move_to_back();
  }
}

// Body part i: kind, segment and frame by its place in the body.
void create_body_part(GameFrame& f, int i) {
  if (i == creature_part::tail_index) {
    create_tail(f);
    return;
  }
  // The defaults cover the back legs. A segment of -1 means the part has none, and its slot is
  // then left alone.
  int32_t kind = creature_part::leg_back;
  int segment = -1, frame = 0;
  // The four legs have three segments each. Parts 0 to 2 and 7 to 9 give the back legs with frames
  // 9 to 11; parts 3 to 5 and 14 to 16 give the front legs with frames 6 to 8. Part 8, for
  // example, is segment 1 with frame 10.
  if (i <= 2) {
    segment = i, frame = i + 9;
  } else if (i <= 5) {
    kind = creature_part::leg_front, segment = i - 3, frame = segment + 6;
  } else if (i <= 9) {
    segment = i - 7, frame = segment + 9;
  } else if (i <= 13) {
    // The kind is worked out from the index, 10 to 13 giving 3 to 6, so the numbers behind the
    // part kinds must not be rearranged.
    kind = i - 7, frame = i - 8;
  } else {
    kind = creature_part::leg_front, segment = i - 14, frame = segment + 6;
  }
  Sprite& p = new_part(f, trunc_i32(kRowX + kRowStep * i), kRowY, kind, frame);
  value(p, B::part_index) = i;
  p.set_visible(false);
  value(p, B::mirror) = get(f, Key::maind);
  if (segment >= 0) value(p, B::segment) = segment;
  // Part 13 also gets a separate head effect. It starts hidden, and run_creature_animation hides
  // it again on each pass.
  if (i == 13) {
    Sprite* head = make_effect(f, kRowX + kRowStep * 13, kRowY, level_layer::sprites);
    if (head != nullptr) {
      value(*head, alt::Effects::type) = creature_effect::head_sprite;
      head->set_animation("Mother Head");
      head->set_visible(false);
    }
  }
}

// The first eleven parts take their layout from the table and the last five from formulas. Part 13
// gets 1510 degrees around the centre, a turn of 990, a radius of 155 and the factor 140; angles
// beyond 360 do no harm to a sine or cosine.
void create_ball_part(GameFrame& f, int k) {
  Sprite& p = new_part(f, trunc_i32(kRowX + kRowStep * k), kRowY, creature_part::ball, 12 + k % 2);
  value(p, B::part_index) = k;
  p.set_visible(false);
  if (k < static_cast<int>(kBallRows.size())) {
    const BallRow& row = kBallRows[static_cast<size_t>(k)];
    p.force_frame(row.frame);
    set_if_given(p, B::circle_angle, row.circle_angle);
    set_if_given(p, B::base_angle, row.base_angle);
    set_if_given(p, B::radius, row.radius);
    value(p, B::extra_radius) = row.factor;
  } else {
    const int odd = k % 2;
    value(p, B::circle_angle) = odd * 80 + 110 * k;
    value(p, B::base_angle) = odd * 80 + 70 * k;
    value(p, B::radius) = 15 * k - odd * 40;
    value(p, B::extra_radius) = kLastBallFactors[static_cast<size_t>(k - 11)];
  }
}

}  // namespace

// Without scene variables there is nowhere to keep the keys, so nothing is made. The keys come
// first because the walls and the parts read the limits and the direction from them.
void creature_setup(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  insert_creature_keys(f);
  create_arena_walls(f);
  if (get(f, Key::start) != 0) return;
  set(f, Key::start, 1);
  // A set-up run again (its stage key removed) builds a second body beside the first.
  for (int i = 0; i < kBodyParts; ++i) create_body_part(f, i);
  // Both forms are built at once and exist side by side; the ball's parts stay hidden until
  // run_creature_fight shows them at ball stage 2.
  for (int k = 0; k < kBallParts; ++k) create_ball_part(f, k);
}

// The creature's animation driver: each animation state's clocks advanced and its handler run, the
// switch to the head-down state when the head box has taken enough, the head sprite hidden, the
// rider box held still, the glide after a walk, the recovery state and the tail's wave. The
// handlers write pose values and the main point; the joints place the parts later in the pass.
namespace {

// Has to agree with kHeadFloor further down, or the head's bar would not be empty at the moment
// the head goes down.
constexpr double kHeadDownHealth = 1000;
constexpr double kRecoveryTicks = 40;
// The wave takes 0.9 seconds for a full turn at its normal speed. Each segment lags 20 degrees
// behind the one before, so the last of the fifteen is 280 degrees behind the first.
constexpr double kWagRate = 400, kWagPhasePerSegment = 20, kWagAmplitude = 20;

// Each state's clocks: "mo_animvar1" and "mo_animvar2" advance by these rates per second.
struct StateClock {
  CreatureAnimation state;
  double var1_rate, var2_rate;
  // When true, "mo_followtorso" is raised to 1 on each pass of the state. Nothing in this table
  // lowers it; the pose reset does.
  bool follow_torso;
};
// Idle, jump, walk and head-down have no row: their steps move the clocks themselves or leave them
// alone. A rate of 60 makes a clock count sixtieths of a second.
constexpr StateClock kClocks[] = {
    {CreatureAnimation::landing, 60, 0, false},     {CreatureAnimation::charge, 60, 60, true},
    {CreatureAnimation::hop_crouch, 180, 850, true}, {CreatureAnimation::tail_slam, 30, 0, true},
    {CreatureAnimation::vomit, 60, 450, true},       {CreatureAnimation::rocks, 60, 0, false},
    {CreatureAnimation::recovery, 60, 0, false},
};

// Read anew at each use, because a handler may change the state in the middle of the pass.
CreatureAnimation current(GameFrame& f) { return fight_keys::state<CreatureAnimation>(f, Key::animation); }

// Advances the clocks of `state`, the current state.
void advance_clocks(GameFrame& f, CreatureAnimation state) {
  for (const StateClock& c : kClocks) {
    if (c.state != state) continue;
    add(f, Key::animvar1, c.var1_rate * dt());
    if (c.var2_rate != 0) add(f, Key::animvar2, c.var2_rate * dt());
    if (c.follow_torso) set(f, Key::followtorso, 1);
  }
}

using AnimationStep = void (*)(GameFrame&);
using AnimationHandler = void (*)(GameFrame&);

// A state whose step advances its clocks, then runs its handler.
template <CreatureAnimation state, AnimationHandler handler>
void clocked_step(GameFrame& f) {
  // The clocks move first, so the handler sees the time this pass has reached. As template
  // arguments, state and handler make each case a plain function that fits the step tables.
  advance_clocks(f, state);
  handler(f);
}

void idle_step(GameFrame& f) {
  add(f, Key::animvar1, 500 * dt());
  animate_idle_sway(f);
}

void jump_step(GameFrame& f) {
  // Works on the parts selected by run_creature_fight, so the ball form is not shown by a jump.
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { p.set_visible(true); });
  animate_jump(f);
}

void walk_step(GameFrame& f) {
  // The direction, 1 or -1, gives the clock its sign, so the walk runs forwards or backwards. With
  // direction -1 and "mo_animvar2" at 120, the clock loses 2 in a sixtieth of a second.
  add(f, Key::animvar1, get(f, Key::maind) * get(f, Key::animvar2) * dt());
  animate_walk(f);
}

// Clearing the glide on each pass means that no speed left from an earlier walk comes back when
// the charge ends.
void charge_step(GameFrame& f) {
  set(f, Key::slowdown, 0);
  clocked_step<CreatureAnimation::charge, animate_charge>(f);
}

void head_down_step(GameFrame& f) {
  set(f, Key::behave_jumps, 0);
  animate_head_down(f);
}

// Declared ahead because the step table below needs its address before its body appears.
void animate_recovery(GameFrame& f);

// The driver's steps in the order of the pass, in four runs with the driver's own work between
// them. A step that moves the state on to a later row of the same run (a jump that lands) lets
// that row's step run in the same pass.
constexpr StateStep<CreatureAnimation, AnimationStep> kMoveSteps[] = {
    {CreatureAnimation::idle, idle_step},
    {CreatureAnimation::jump, jump_step},
    {CreatureAnimation::landing, clocked_step<CreatureAnimation::landing, animate_landing_recovery>},
    {CreatureAnimation::walk, walk_step},
};
constexpr StateStep<CreatureAnimation, AnimationStep> kGroundAttackSteps[] = {
    {CreatureAnimation::charge, charge_step},
    {CreatureAnimation::hop_crouch, clocked_step<CreatureAnimation::hop_crouch, animate_hop_crouch>},
    {CreatureAnimation::tail_slam, clocked_step<CreatureAnimation::tail_slam, animate_tail_slam>},
};
// A run of its own, placed after the head effect has been hidden, so that these handlers have the
// last word on it in the pass.
constexpr StateStep<CreatureAnimation, AnimationStep> kOpenHeadSteps[] = {
    {CreatureAnimation::vomit, clocked_step<CreatureAnimation::vomit, animate_vomit>},
    {CreatureAnimation::rocks, clocked_step<CreatureAnimation::rocks, animate_rocks>},
};
// Runs after the head box has been tested, so a head that gives way starts its head-down step
// without a pass in between.
constexpr StateStep<CreatureAnimation, AnimationStep> kHeadDownSteps[] = {
    {CreatureAnimation::head_down, head_down_step},
    {CreatureAnimation::recovery, clocked_step<CreatureAnimation::recovery, animate_recovery>},
};

// The pose reset narrows whatever its caller has selected. Selecting everything first makes it
// reach all the body's parts, whatever the selection was in the middle of the pass.
void reset_with_everything(GameFrame& f) {
  SelectionGuard all(f, {type_id::BossPart, type_id::NPC}, SelectionStart::select_all);
  f.params.count = 0;
  reset_creature_pose(f);
}

void animate_recovery(GameFrame& f) {
  // After 40 ticks, two thirds of a second, the pose reset returns the animation to idle and the
  // behaviour is marked free again. Since the state has changed, this happens once.
  if (get(f, Key::animvar1) >= kRecoveryTicks) {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    reset_creature_pose(f);
    set(f, Key::behave_busy, 0);
  }
  // The request is cleared before the burst is made, so each one gives a single burst, and one
  // without a rider is dropped and not kept for later.
  if (get(f, Key::shot) == 1) {
    set(f, Key::shot, 0);
    // Without the rider's sprite there is nowhere to put the burst.
    if (!f.instances(type_id::N_Mother).empty()) {
      const FrameObject& rider = *first_of(f, type_id::N_Mother);
      spawn_random_call(f, "Front", rider.exact_x, rider.exact_y - 40, "#Value2,16,#Value3,150", {type_id::BossPart});
    }
  }
}

void wag_tail(GameFrame& f) {
  // During the slam the wave's phase stands still too, so afterwards the tail picks it up where it
  // stopped.
  if (current(f) == CreatureAnimation::tail_slam) return;
  if (count_where(f, type_id::BossPart, SelectionStart::select_all,
                  [](FrameObject& p) { return value(p, B::kind) == creature_part::tail; }) == 0) {
    return;
  }
  add(f, Key::tailwag, kWagRate * dt());
  // These additions come on top of the normal rate: the charge runs the wave at 800 degrees a
  // second and the crouch at 1200.
  if (current(f) == CreatureAnimation::charge) add(f, Key::tailwag, kWagRate * dt());
  if (current(f) == CreatureAnimation::hop_crouch) add(f, Key::tailwag, 2 * kWagRate * dt());
  // The sine repeats every 360 degrees, so the wrap does not show in the tail; it only keeps the
  // key from growing through the fight.
  if (get(f, Key::tailwag) >= 360) add(f, Key::tailwag, -360);
  const double phase = get(f, Key::tailwag);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, B::kind) != creature_part::tail) return;
    // At phase 90, segment 0 is turned by 20 degrees and segment 3, 60 degrees behind, by 10.
    value(p, B::extra_angle) = kWagAmplitude * sin_deg(phase - kWagPhasePerSegment * value(p, B::segment));
  });
}

}  // namespace

// Expects the walking body's parts to be selected by the caller. The runs of steps are split where
// other work has to fall between them, so a step's place in the tables decides what it sees.
void run_creature_animation(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const auto state = [&] { return current(f); };
  run_steps_in_order(kMoveSteps, state, f);
  // "mo_slowdown" is a speed in pixels a second that carries the main point on after a walk. It is
  // left out in walk and charge, and decay_glide brings it down after it has been used.
  if (current(f) != CreatureAnimation::walk && current(f) != CreatureAnimation::charge) {
    add(f, Key::mainx, get(f, Key::slowdown) * dt());
    decay_glide(f);
  }
  run_steps_in_order(kGroundAttackSteps, state, f);
  // Hidden before the open-head steps on each pass, so a state that wants the head effect has to
  // show it again each time.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == creature_effect::head_sprite) e.set_visible(false);
  });
  run_steps_in_order(kOpenHeadSteps, state, f);
  // The head box brought to 1000 or below puts the head down in this very pass, and is whole again.
  bool head_down = false;
  // The loop only collects the answer. The reset works with a new selection of NPCs, so it waits
  // until the loop is over.
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    head_down = head_down || (value(n, N::type) == creature_box::head && value(n, N::health) <= kHeadDownHealth);
  });
  if (head_down) {
    reset_with_everything(f);
    // Has to follow the reset, which puts the animation at idle and would otherwise wipe out the
    // new state.
    set_state(f, Key::animation, CreatureAnimation::head_down);
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, N::type) == creature_box::head && value(n, N::health) <= kHeadDownHealth) {
        // Without the refill the head would still be at or below 1000 on the next pass and would
        // go down again each time. With it, another 110 points of damage are needed.
        value(n, N::health) = value(n, N::maxhealth);
      }
    });
  }
  run_steps_in_order(kHeadDownSteps, state, f);
  // While the head is down, neither the hold on the rider box nor the tail's wave below is
  // applied.
  if (current(f) == CreatureAnimation::head_down) return;
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) != creature_box::rider) return;
    value(n, N::usurper) = 0;
    value(n, N::air) = air_state::grounded;
    value(n, N::enabled) = 0;
  });
  wag_tail(f);
}

// The creature's guarded operations, called from many of the fight's events: the pose reset, the
// part mover and the jump warning marker.
namespace {

constexpr int kWarningFrame = 33;

// All the groups these operations belong to have to be on; with one of them off, a call does
// nothing.
bool section_open(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         city_section_on(f);
}

// The caller's BossPart selection narrowed to the body (never the ball form or the scene's parts).
template <class Body>
void on_body_parts(GameFrame& f, Body body) {
  // The parameter count is cleared even when the call is refused. Since the selection is narrowed
  // and never widened, a caller that has picked out a few parts changes only those.
  f.params.count = 0;
  if (!section_open(f) || !creature_fight_on(f)) return;
  with_kept(
      f, type_id::BossPart, SelectionStart::keep,
      [](FrameObject& p) { return value(p, B::kind) < creature_part::ball && value(p, B::kind) != creature_part::scene; },
      [&](InstanceList&) { body(f); });
}

void reset_creature_pose_body(GameFrame& f) {
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, B::kind) != creature_part::tail; },
      [&](InstanceList& parts) {
        // "mo_jump1" returns to 1, not 0. "mo_slowdown" and "mo_animvar4" are not in the list, so
        // a glide in progress outlives the reset.
        set_state(f, Key::animation, CreatureAnimation::idle);
        set(f, Key::animvar1, 0);
        set(f, Key::animvar2, 0);
        set(f, Key::animvar3, 0);
        set(f, Key::jump1, 1);
        set(f, Key::jump2, 0);
        set(f, Key::jumpwasy, 0);
        set(f, Key::followtorso, 0);
        set(f, Key::turn, 0);
        set(f, Key::rideyoff, 0);
        set(f, Key::summon, 0);
        set(f, Key::behave_stop, 0);
        for_each_selected(parts, [](FrameObject& p) {
          for (alt::ValueSlot slot : {B::offset_x, B::offset_y, B::ease_rate, B::turn_rate, B::base_angle, B::angle_offset}) {
            value(p, slot) = 0;
          }
        });
      });
  // The tail is reset apart from the rest because its segments keep the base angle given by
  // create_tail; clearing it would lose their steps of 90 degrees.
  for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, B::kind) == creature_part::tail; },
      [](FrameObject& p) {
        value(p, B::ease_rate) = 0;
        value(p, B::extra_radius) = 0;
        value(p, B::offset_y) = 0;
      });
}

// The marker is made out of sight and told where to stand through its x and y slots: one and a
// half box heights above the body box. For a box 320 high that is 480 pixels up.
void spawn_jump_warning(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& n) { return value(n, alt::NPC::type) == creature_box::body; },
      [&](InstanceList& boxes) {
        const FrameObject& box = *first_selected(boxes);
        Sprite* marker = make_effect(f, -200, -200, level_layer::collisions);
        if (marker == nullptr) return;
        value(*marker, alt::Effects::type) = effect_kind::alert_mark;
        value(*marker, alt::Effects::variable) = 1;
        value(*marker, alt::Effects::x) = box.exact_x;
        // The movedir slot holds the body box's id here, not a direction, and ties the marker to
        // that box.
        value(*marker, alt::Effects::movedir) = value(box, alt::NPC::id);
        value(*marker, alt::Effects::y) = box.exact_y - 1.5 * sprite_of(const_cast<FrameObject&>(box)).get_height();
        marker->force_frame(kWarningFrame);
      });
}

}  // namespace

// Narrows the caller's current selection, so the parts to be reset have to be selected before the
// call.
void reset_creature_pose(GameFrame& f) { on_body_parts(f, reset_creature_pose_body); }

void move_creature_parts(GameFrame& f) { on_body_parts(f, mover_go_to); }

// Only writes the request: the speed goes into "mo_jump1" and the target x into "mo_jumpgox".
// jump_step picks it up the next time the driver runs, which is later in the same pass when the
// behaviour asks for it.
void request_creature_jump(GameFrame& f, double speed, double height, double target) {
  set_state(f, Key::animation, CreatureAnimation::jump);
  set(f, Key::jump1, speed);
  set(f, Key::jumpheight, height);
  set(f, Key::jumpgox, target);
}

void creature_jump_warning(GameFrame& f) {
  f.params.count = 0;
  if (!section_open(f) || !creature_fight_on(f)) return;
  const double behave = get(f, Key::behave);
  // The same range in which run_creature_fight runs the behaviour, so no warning appears before
  // the fight starts or after the defeat.
  if (behave < 1 || behave >= 60) return;
  spawn_jump_warning(f);
}

// The fight's camera and displays: the camera kept between the protagonist and the creature inside
// the arena, the rider's health in the boss bar, the head's small bar after each hit, and the
// speakers' text boxes floating above them.
namespace {

constexpr float kCameraMargin = 280;
constexpr double kBarLift = 80, kFillInsetX = 6, kFillInsetY = 16, kFillWidth = 44;
// The bar's zero point. It matches the health at which the head goes down, so an empty bar and
// that change fall together.
constexpr double kHeadFloor = 1000;
constexpr double kBubbleLeft = 160, kBubbleUp = 240;

bool is_head_box(const FrameObject& n) { return value(n, N::type) == creature_box::head; }

void place_head_bar(GameFrame& f) {
  SelectionGuard parts_guard(f, type_id::BossPart, SelectionStart::select_all);
  SelectionGuard boxes_guard(f, type_id::NPC, SelectionStart::keep);
  const int parts = keep_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    return value(p, alt::BossPart::CityCreature::kind) == creature_part::head;
  });
  const int boxes = keep_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    // A head at full health or at the floor gets no bar, and neither does one below it; its pieces
    // then stay where they were parked.
    return is_head_box(n) && value(n, N::health) > kHeadFloor && value(n, N::health) != value(n, N::maxhealth);
  });
  if (parts == 0 || boxes == 0) return;
  // Frame and fill both go to the same point, 80 above the head. update_head_bar moves the fill
  // into the frame afterwards.
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece, int k) {
    const FrameObject& head = *partner(f, type_id::BossPart, k);
    piece.set_position(head.exact_x, head.exact_y - kBarLift);
  });
}

}  // namespace

// Keeps the protagonist at least 280 pixels inside the view's edge. In a view 1280 wide the camera
// may be 360 away from them: with the protagonist at 4200, a slide of 4700 becomes 4560.
void clamp_fight_camera(GameFrame& f) {
  double& slide = value(*first_of(f, type_id::Scroll), alt::Scroll::slidex);
  const double m = protagonist(f).exact_x;
  const double h = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f - kCameraMargin;
  if (slide > m + h) slide = m + h;
  if (slide < m - h) slide = m - h;
  const double right = get(f, Key::limitr), left = get(f, Key::limitl);
  // The arena's limits are applied last and so win over the margin: with the protagonist at 3700
  // the margin gives 4060, and the left limit lifts it to 4112.
  if (slide > right) slide = right;
  if (slide < left) slide = left;
}

// Copies the rider box's health and maximum into the bar pieces the caller has selected, matching
// piece and box by their place in the two selections.
void feed_boss_health_bar(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::type) == creature_box::rider; },
      [&](InstanceList&) {
        InstanceList& pieces = f.instances(type_id::HudPiece);
        for_each_selected(pieces, [&](FrameObject& piece, int k) {
          value(piece, alt::HudPiece::BossBar::health) = value(*partner(f, type_id::NPC, k), N::health);
        });
        for_each_selected(pieces, [&](FrameObject& piece, int k) {
          value(piece, alt::HudPiece::BossBar::max_health) = value(*partner(f, type_id::NPC, k), N::maxhealth);
        });
      });
}

// On the selected head boxes and head-bar pieces, parked by the root before.
void update_head_bar(GameFrame& f) {
  if (get(f, Key::headbar) > 0) {
    // The time is taken off before the bar is placed, so the pass that brings the counter to 0 or
    // below still shows it.
    add(f, Key::headbar, -(dt() * 60));
    place_head_bar(f);
  }
  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& p) { return value(p, alt::HudPiece::kind) == creature_head_bar::fill; },
      [&](InstanceList& fills) {
        for_each_selected(fills, [&](FrameObject& fill, int k) {
          const FrameObject& box = *partner(f, type_id::NPC, k);
          // Only the health above the floor counts. A head at 1055 of 1110 gives 55 over 110, a
          // half, and so a fill 22 pixels wide.
          const float r = static_cast<float>(value(box, N::health) - kHeadFloor) /
                          static_cast<float>(value(box, N::maxhealth) - kHeadFloor);
          // A head box whose maximum is the floor itself would divide by zero: no fill then.
          const float width = std::isfinite(r) ? static_cast<float>(kFillWidth) * r : 0.0f;
          sprite_of(fill).set_width(width);
          // The shift adds to the piece's present position. It does not build up, because head_bar
          // parks the piece again at the start of each pass.
          fill.set_x(fill.exact_x + kFillInsetX);
          fill.set_y(fill.exact_y + kFillInsetY);
          fill.color = Color{255, 87, 252, fill.color.a};
        });
        // Health below 1000 gives a negative ratio and so a negative width, which has to be dealt
        // with after the loop has set it.
        clamp_negative_hudpiece_widths(f);
      });
}

// The offsets are measured from the view's anchor, so they are worked out again on each pass as
// speaker or camera moves. A speaker at x 4700 with the anchor at 4480 gives an offset of 60.
void anchor_fight_speech_bubbles(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // Links the speaker number of a text box to the type of sprite it belongs to. Boxes with other
  // numbers are left alone.
  const std::pair<double, int> speakers[] = {
      {10, type_id::N_Mother}, {13, type_id::N_Pimbrel}, {14, type_id::N_Yeska}};
  for (const auto& speaker : speakers) {
    const double id = speaker.first;
    const int type = speaker.second;
    for_each_where(
        f, type_id::MenuElement, SelectionStart::select_all,
        [id](FrameObject& m) { return value(m, alt::MenuElement::speaker) == id; },
        [&](FrameObject& box, int k) {
          const FrameObject& who = *partner(f, type, k);
          value(box, alt::MenuElement::offset_x) = who.exact_x - kBubbleLeft - anchor.exact_x;
          value(box, alt::MenuElement::offset_y) = who.exact_y - kBubbleUp - anchor.exact_y;
        });
  }
}
