// The city gates ("3+"): the arrival. The first visit plays "city_gates" and grants the gates'
// achievement. The gate actor (Demo id 1) rides a carrier box that the protagonist's latching tool
// can free: freed, it hops, the fallers tumble, and its landing shakes the view, sounds, shows
// stars and plays "city_gates2". A bubble shows once the bird gadget has landed, the scene's fade
// cover moves the protagonist to the gate, and "exited" leaves for "4+".
//
// StoryFlags "-duvaltorrem2" is the carrier's stage, set to 1 from outside (the scene).

#include "game/areas/area08/area08.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/steam.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace Dm = alt::Demo;

// These values are stored as plain numbers in the story flag, so changing one alters what an
// existing save means. This room writes only landed and left, and the comparisons in
// run_city_gates_room rely on riding < landed < left.
enum class CarrierStage : int { riding = 1, landed = 2, left = 3 };

constexpr double kSkyShift = 570;
constexpr double kActorOffset = 16;
// The hop share is negative because y grows downward: a carrier whose maxfall is 1000 gets a
// speed2 of -150, which is upward.
constexpr double kCarrierSize = 64, kHopShare = -0.15;
constexpr double kCarrierLandingShake = 10, kStarsLeft = 44, kStarsAbove = 24;
constexpr double kBubbleX = 1050, kBubbleY = 210;
constexpr double kGateX = 946;
constexpr double kUncovered = 100;
constexpr double kReadStart = 4, kReadEnd = 6, kReadSpeed = 6;
const char* const kAchievement = "DUVALT_ORREM";

bool gate_actor(const FrameObject& d) { return value(d, Dm::id) == 1; }
bool carrier(const FrameObject& n) { return value(n, N::type) == city_npc_kind::gate_carrier; }
double stage(GameFrame& f) { return story_number(f, HT_SLOT(), "-duvaltorrem2"); }

// Null when the room holds no actor with id 1, so callers must test it. With several, the first
// one visited wins.
FrameObject* first_gate_actor(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (found == nullptr && gate_actor(d)) found = &d;
  });
  return found;
}

// The shift is taken from where a piece stands now, not from a fixed origin: two calls without x
// being laid anew in between move it by 1140, not 570.
void shift_sky(GameFrame& f) {
  for_each_instance(f, type_id::SkyBand, [](FrameObject& b) {
    if (value(b, alt::SkyBand::band) == 1) b.set_x(b.exact_x - kSkyShift);
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::city_haze_piece) e.set_x(e.exact_x - kSkyShift);
  });
}

void city_gates_arrival(GameFrame& f) {
  // The list is dereferenced untested, so the room must hold a Tavik before this runs.
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  if (tavik.animation_is("Walk")) {
    tavik.set_animation("Running");
    tavik.restart_animation();
  }
  Hashtable& story = *f.story_flags();
  // The first visit's scene starts only while the world runs (no hit stop or pause), so that the
  // once-per-save key never stands without its scene.
  if (!story.has_cached(HT_SLOT(), "-duvaltorrem") && level_flag_on(f, level_flag::world)) {
    // The key is written in the same branch that starts the scene, so a visit that finds the world
    // flag off leaves it absent and the next entry can still play the scene.
    story.set_int_if_absent_cached(HT_SLOT(), "-duvaltorrem", 1);
    load_cutscene_scripts_call(f, "city_gates");
    start_cutscene_call(f, 1);
    set_steam_achievement(kAchievement);
    show_speech_bubble_call(f, kAchievement);
  }
  bool any = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!gate_actor(d)) return;
    any = true;
    text(d, Dm::animation) = "Read";
    value(d, Dm::nextanim) = 0;
    value(d, Dm::animstart) = kReadStart;
    value(d, Dm::animend) = kReadEnd;
    value(d, Dm::animspeed) = kReadSpeed;
  });
  // The layer change depends on a gate actor having been found above; without one the N_Huxol
  // objects stay on the layer they had.
  if (any) for_each_instance(f, type_id::N_Huxol, [](FrameObject& h) { h.set_layer(level_layer::front); });
}

void spawn_gate_carrier(GameFrame& f) {
  const FrameObject* actor = first_gate_actor(f);
  if (actor == nullptr) return;
  // The position is cut to whole pixels, and ride_carriers takes the same offset off again: an
  // actor at x 500.7 gives a carrier at 516 and is then set to 500.
  Sprite& c = new_sprite(f, type_id::NPC, trunc_i32(actor->exact_x + kActorOffset), trunc_i32(actor->exact_y),
                         level_layer::collisions);
  value(c, N::type) = city_npc_kind::gate_carrier;
  value(c, N::enabled) = 0;
  // A usurper of 1 means still held: gate_carrier_events treats any other value as freed, and only
  // then sets enabled, which starts at 0 here.
  value(c, N::usurper) = 1;
  value(c, N::usurperlive) = 1;
  value(c, N::width) = kCarrierSize;
  value(c, N::height) = kCarrierSize;
}

void gate_carrier_landing(GameFrame& f, FrameObject& c) {
  // A carrier that stays on the ground gets here on pass after pass. Moving the stage on to landed
  // before the effects makes the later calls return at once, so the sounds and the scene start
  // once. A carrier grounded before the stage reaches 1 does nothing.
  if (stage(f) != as_number(CarrierStage::riding)) return;
  f.story_flags()->set_double_cached(HT_SLOT(), "-duvaltorrem2", as_number(CarrierStage::landed));
  shake_view(f, kCarrierLandingShake);
  const SavedLists lists = {type_id::NPC, type_id::Demo};
  play_sound_call(f, sound_id::crumble, 2.0, 0, -6, lists);
  play_sound_call(f, sound_id::thump, 0.9, 0, 0, lists);
  // For a carrier at (516, 592) whose sprite is 64 high, the stars go to (472, 504).
  Sprite* stars = make_effect(f, trunc_i32(c.exact_x - kStarsLeft),
                              trunc_i32(c.exact_y - sprite_of(c).get_height() - kStarsAbove),
                              level_layer::sprites);
  if (stars != nullptr) stars->set_animation("Stars");
  play_sound_call(f, sound_id::dizzy, 2.0, 0, -3, lists);
  // run_city_gates_room holds the player only while the stage is riding, which has just ended, so
  // the hold is made once more here before the scene starts.
  call_group(f, zero_player_state, lists);
  call_group(f, lock_player, lists);
  load_cutscene_scripts_call(f, "city_gates2", lists);
  start_cutscene_call(f, 1, lists);
}

void gate_carrier_events(GameFrame& f, InstanceList& carriers) {
  bool freed = false;
  for_each_selected(carriers, [&](FrameObject& c) {
    if (value(c, N::usurper) == 1) return;
    freed = true;
    value(c, N::enabled) = 1;
    value(c, N::speed2) = value(c, N::maxfall) * kHopShare;
  });
  if (freed) {
    for_each_instance(f, type_id::N_Huxol, [](FrameObject& h) { sprite_of(h).set_animation("Fall"); });
    for_each_instance(f, type_id::MenuElement, [](FrameObject& m) {
      if (value(m, alt::MenuElement::element_id) > 0) value(m, alt::MenuElement::advance) = 1;
    });
  }
  // One grounded carrier is enough for the landing; the rest are ignored, as the stage allows a
  // single landing anyway.
  FrameObject* grounded = nullptr;
  for_each_selected(carriers, [&](FrameObject& c) {
    if (grounded == nullptr && value(c, N::air) == air_state::grounded) grounded = &c;
  });
  if (grounded != nullptr) gate_carrier_landing(f, *grounded);
  // Read after the landing, which may have just changed it, so the fallers switch from frame 1 to
  // frame 2 in the very pass the carrier lands.
  const double s = stage(f);
  for_each_instance(f, type_id::N_Huxol, [&](FrameObject& h) {
    Sprite& faller = sprite_of(h);
    if (!faller.animation_is("Fall")) return;
    if (s == as_number(CarrierStage::riding)) faller.force_frame(1);
    if (s == as_number(CarrierStage::landed)) faller.force_frame(2);
  });
}

// The actors ride the carriers (the k-th actor the (k mod n)-th carrier).
void ride_carriers(GameFrame& f) {
  // With two carriers, actors 0 and 2 ride the first and actor 1 the second. The remainder is
  // taken only inside the loop over carriers, so n is never 0 there.
  with_kept(f, type_id::NPC, SelectionStart::select_all, carrier, [&](InstanceList& carriers) {
    int n = 0;
    for_each_selected(carriers, [&](FrameObject&) { ++n; });
    int k = 0;
    bool any = false;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (!gate_actor(d)) return;
      any = true;
      int i = 0;
      for_each_selected(carriers, [&](FrameObject& c) {
        if (i++ == k % n) d.set_position(c.exact_x - kActorOffset, c.exact_y);
      });
      ++k;
    });
    // The actors are placed before the events run, so a hop started now shows on them from a later
    // pass. Without a gate actor the carriers' events are skipped altogether.
    if (any) gate_carrier_events(f, carriers);
  });
}

void show_bubble_once_landed(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || scene->has_cached(HT_SLOT(), "duvaltorrem3")) return;
  const bool bird = count_where(f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) {
                      return value(g, alt::Gadget::kind) == gadget_kind::bird && value(g, alt::Gadget::value16) == 1;
                    }) > 0;
  if (!bird || first_gate_actor(f) == nullptr) return;
  // Set only once both the bird and the actor are there, so the test repeats until then and
  // afterwards makes one bubble. Entering the room removes the key, which allows a new bubble on
  // the next visit.
  scene->set_int_if_absent_cached(HT_SLOT(), "duvaltorrem3", 1);
  Sprite& bubble = new_sprite(f, type_id::MenuElement, kBubbleX, kBubbleY, level_layer::text);
  value(bubble, alt::MenuElement::text_id) = city_text::gates_bubble;
}

void uncover_at_gate(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) != city_effect_mark::gates_scene || value(e, alt::Effects::subopacity) > 0) return;
    any = true;
    // Raising the value from 0 to 100 also stops this cover from matching on the next pass;
    // otherwise the protagonist would be pinned to the gate's x.
    value(e, alt::Effects::subopacity) = kUncovered;
  });
  if (!any) return;
  FrameObject& m = protagonist(f);
  m.set_x(kGateX);
  // The x is kept twice, in the object's position and in its own value, and both must agree after
  // the move. The y is left alone.
  value(m, alt::Mother::x) = m.exact_x;
}

}  // namespace

void run_city_gates_room(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  shift_sky(f);
  const bool entering = global_number(f, global_value::level_started) == 0;
  if (entering) {
    // Cleared before show_bubble_once_landed runs below, so a key left from an earlier visit can't
    // hold back this visit's bubble.
    if (Hashtable* scene = f.scene_variables()) scene->remove("duvaltorrem3");
    city_gates_arrival(f);
  }
  // Any stored stage, even riding, prevents a new carrier. Until the key exists, each entry makes
  // one, provided the gate actor is there.
  if (!story.has_cached(HT_SLOT(), "-duvaltorrem2") && entering) spawn_gate_carrier(f);
  FrameObject& m = protagonist(f);
  if (stage(f) == as_number(CarrierStage::riding)) {
    value(m, alt::Mother::direction) = -1;
    call_group(f, zero_player_state, {});
    call_group(f, lock_player, {});
  }
  ride_carriers(f);
  // The stage is read afresh, as ride_carriers may have moved it from riding to landed; both count
  // here, while left does not.
  if (stage(f) >= as_number(CarrierStage::riding) && stage(f) <= as_number(CarrierStage::landed) &&
      value(m, alt::Mother::air) == air_state::grounded && value(m, alt::Mother::cutscene) != 1) {
    sprite_of(*first_of(f, type_id::Tavik)).set_animation("Idle");
  }
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "exited")) {
    // The stage moves to left before the room is requested, and "exited" is removed so that one
    // exit makes one request.
    story.set_double_cached(HT_SLOT(), "-duvaltorrem2", as_number(CarrierStage::left));
    scene->remove("exited");
    city_request_room(f, "1,city,4+,1,1,1");
  }
  show_bubble_once_landed(f);
  uncover_at_gate(f);
}
