// The machine room "42"'s boat phase: when the chase's camera reaches the room's end the story
// step moves to 4 (once), the companion comes in, the boat's two pieces are built, the broken rig
// is shed, the emitters fly off and the eye rises into the boat fight. The scene's signals open
// the roof, let the boat bob, start the waves and make the deck and the boat boss. Every update
// after that, the floor's wave props ride a travelling sine wave, the boat bobs on it, the deck
// follows the boat, and the riders and the HUD follower stay on board.

#include <cmath>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/boat_ride.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/property_lists.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace O = alt::BossPart::Omega;

// The phase's clock "bossy": built at 1, the eye eased right until 200, the riders on board from
// 270, the deck from 300, the eye rising from 400, the fight from 600, stopped at 1000.
enum class BoatClock : int32_t {
  build = 1,
  eye_eased = 200,
  riders = 270,
  deck = 300,
  // Up to this time carry_demos_on_boat leaves the companion where it is and carries only the
  // scene's other rider.
  companion = 350,
  rise = 400,
  rise_sound_until = 410,
  fight = 600,
  stopped = 1000,
};

// The same number as OmegaStep::boat in machine_room.cpp, whose dispatch compares with that name;
// change both together.
constexpr int32_t kBoatStep = 4;
// kMotherHoldX serves three uses: the target of the walk, the x where the protagonist is then
// held, and the right bound of the roof props that are cleared.
constexpr double kScrollEnd = 4092, kMotherHoldX = 4720, kEyeRestX = 3918, kEyeEase = 2;
constexpr double kScrollLeft = 4004, kScrollRight = 4480, kEyeTopY = 160, kEyeStartY = 376, kRiseSpeed = 1200;
constexpr double kEmitterFlight = 1400, kEmitterGone = 1536, kKeepAhead = 128;
// The props swing between 496 and 576 at full amplitude, which stays below the kWaveTop line of
// 360. A larger amplitude that lifted them past 360 would drop them out of the selection in
// move_wave_props.
constexpr double kWaveLeft = 3376, kWaveTop = 360, kWaveFloor = 576, kWaveAmplitude = 40, kWaveSpeed = 350;
// The reach and angle pairs here and below are polar offsets from a boat piece, used by
// place_on_boat; they turn with the boat's tilt.
constexpr double kFloorXReset = 4924, kFloorXLow = 3236, kDeckReach = 380, kDeckAngle = 155;
constexpr double kDeckLeft = 64, kDeckRight = 510, kRiderReach = 280, kRiderAngle = 147;
constexpr double kCompanionReach = 220, kCompanionAngle = 43, kCompanionDrop = 192, kDropSpeed = 200;
constexpr double kDeckSize = 640, kBossSize = 200, kBossHealth = 700, kEyeRock = 20;
constexpr int kCompanionDemo = 2, kSceneDemo = 1, kFollowerMark = 1, kPlainNpc = 2;
constexpr double kFollowerDx = 80, kFollowerDy = 108;

// Starts at -2, not -1, so that even a test on frame 0, which compares with -1, counts as the
// first one.
struct BoatPhaseState {
  // The frame of the last update that ran the rise's sound test (below 0: none yet).
  int64_t last_rise_test = -2;
};

FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
// Callers dereference the result directly, so the index has to be below the selected count.
FrameObject* nth(InstanceList& l, int n) { return l.get_nth_selected(n); }

// The animation is the only mark of the boat's two pieces, which are of the same type as the rig's
// parts. Code that destroys or launches rig parts has to test this first, or the boat goes with
// them.
bool is_boat_piece(FrameObject& o) { return sprite_of(o).animation_is("Random"); }
bool is_eye(FrameObject& o) { return value(o, O::kind) == omega_ride::eye_kind; }
bool is_deck(FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == omega_ride::boat_deck; }
// Sets the colour and leaves the alpha alone, so a piece that is partly faded stays so.
void keep_alpha_white(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }

// Removes the tower turrets with their bodies and the laser emitters of the HUD, then makes a
// companion if there is no Demo object at all.
void swap_in_companion(GameFrame& f) {
  // Counted before destroying, because the bodies carry no test of their own: they are removed
  // only when a turret was there.
  const int towers = count_where(f, type_id::NPC, SelectionStart::select_all,
                                 [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::tower_laser_turret; });
  if (towers > 0) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, alt::NPC::type) == npc_kind::tower_laser_turret) n.destroy();
    });
    for_each_instance(f, type_id::TowerEnemyBodyA, [](FrameObject& b) { b.destroy(); });
  }
  for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
    if (value(p, alt::HudPiece::kind) == hud_piece_kind::laser_emitter) p.destroy();
  });
  // Any Demo object, whatever its id, counts as the cast being present and prevents a second
  // companion.
  if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject&) { return true; }) > 0) return;
  Sprite& pimbrel = new_sprite(f, type_id::N_Pimbrel, 0, kWaveFloor, level_layer::sprites);
  move_behind_type(f, pimbrel, "Tavik");
  Sprite& d = new_sprite(f, type_id::Demo, 0, kWaveFloor, level_layer::sprites);
  // Ties the Demo object to the companion's sprite by identity; the id below is what
  // carry_demos_on_boat and create_boat_boss select it by.
  value(d, alt::Demo::uid) = pimbrel.get_identity_value();
  value(d, alt::Demo::id) = kCompanionDemo;
}

// Needs boat_x and boat_y to exist, so run_boat_phase inserts them first. The two halves lie on
// different layers, one at the back of the front layer and one among the sprites.
void create_boat_pieces(GameFrame& f) {
  const double x = trunc_i32(get(f, Key::boat_x)), y = trunc_i32(get(f, Key::boat_y));
  Sprite& back = new_sprite(f, type_id::BossPart, x, y, level_layer::front);
  // Selects the frames and also makes the piece count as part of the boat in is_boat_piece;
  // without it shed_rig_pieces would destroy it in the same update.
  back.set_animation("Random");
  back.force_frame(1);
  back.move_to_back();
  Sprite& front = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
  front.set_animation("Random");
  front.force_frame(2);
}

// Called on each update while bossy is between 0 and 1000, so a rig part that turns up late is
// removed too. The boat, the second ring and the eye are spared.
void shed_rig_pieces(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { keep_alpha_white(p, kOpaque, kOpaque, kOpaque); });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    const double kind = value(p, O::kind);
    if (!is_boat_piece(p) && kind != 2 && kind != omega_ride::eye_kind) p.destroy();
  });
}

void clear_roof_blockers(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
    // Read before the gadget is destroyed, since the link is needed afterwards to find the
    // obstacle boxes that belong to it.
    const double link = value(g, alt::Gadget::id);
    g.destroy();
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
      if (value(b, alt::ObstacleBox::link_id) == link) b.destroy();
    });
  });
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    // Only props above the waves, between x 4080 and 4720, on the front layer and not showing
    // frame 67 are removed. The null test has to come before the layer's index is read.
    if (p.exact_x >= 4080 && p.exact_x <= kMotherHoldX && p.exact_y < kWaveTop && sprite_of(p).get_frame() != 67 &&
        p.layer != nullptr && p.layer->index == level_layer::front) {
      p.destroy();
    }
  });
}

// Sets up the boss as an NPC without a body of its own movement: run_boat_phase_updates finds it
// by its type and puts it on the eye each update.
void create_boat_boss(GameFrame& f, Sprite& npc, Sprite& deck) {
  (void)deck;
  npc.force_frame(kPlainNpc);
  value(npc, alt::NPC::type) = omega_ride::boat_boss;
  value(npc, alt::NPC::drop) = 0;
  value(npc, alt::NPC::maxhealth) = kBossHealth;
  // Copied from maxhealth so the fight starts at full health, and a change to kBossHealth needs
  // one place only.
  value(npc, alt::NPC::health) = value(npc, alt::NPC::maxhealth);
  npc.set_width(static_cast<float>(kBossSize));
  npc.set_height(static_cast<float>(kBossSize));
  // The size is kept twice, on the sprite and in the NPC's own values, and both have to agree.
  value(npc, alt::NPC::width) = npc.width;
  value(npc, alt::NPC::height) = npc.height;
  value(npc, alt::NPC::seeme) = 1;
  value(npc, alt::NPC::enabled) = 0;
  text(npc, alt::NPC::weaknesses) = "1,1,1,1,1,1,0,1,1,1";
  text(npc, alt::NPC::weakmulti) = "0,0,0,0,0,0,0,0,0,4";
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    // Becomes the companion's extra y offset in carry_demos_on_boat, which shrinks it by 200 a
    // second: from 192 it reaches 0 after 0.96 second.
    if (value(d, alt::Demo::id) == kCompanionDemo) value(d, alt::Demo::variable) = kCompanionDrop;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_eye(p)) value(p, O::rock_boost) = kEyeRock;
  });
  // The second ring's pieces fall away, each by its index.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    // These are the pieces that break_omega_rig and shed_rig_pieces both left whole. Boat pieces
    // are excluded first, whatever their kind value holds.
    if (is_boat_piece(p) || value(p, O::kind) != 2) return;
    value(p, O::debris) = 1;
    // Defaults for an index without a branch below. Piece 0 keeps 1200 and no spin, while piece 3
    // ends with -1600 and -400 and flies the other way.
    value(p, O::vx) = 1200;
    value(p, O::rock_boost) = 0;
    const double i = value(p, O::index);
    if (i == 2) {
      value(p, O::vx) = 800;
      value(p, O::rock_boost) = -800;
    } else if (i == 3) {
      value(p, O::rock_boost) = -400;
      value(p, O::vx) = -1600;
    } else if (i == 4) {
      value(p, O::vx) = 500;
      value(p, O::rock_boost) = -300;
    }
  });
}

// A one-shot signal the scene writes: removed and answered.
bool take_signal(GameFrame& f, Key k) {
  // A missing key means no signal. Because the key is removed before the caller acts, one write by
  // the scene gives one answer.
  if (!has(f, k)) return false;
  remove(f, k);
  return true;
}

// Advances the phase's clock and then answers the scene's signals. The clock runs on here after
// the fight begins and stops once it has reached 1000.
void run_boat_phase_signals(GameFrame& f) {
  const double bossy = get(f, Key::bossy);
  if (bossy > 0 && bossy < as_number(BoatClock::stopped)) {
    // This step takes bossy off 1, so the build in run_boat_phase, which has already run in this
    // update, is not repeated.
    add(f, Key::bossy, frame_units());
    shed_rig_pieces(f);
  }
  if (take_signal(f, Key::roofie)) clear_roof_blockers(f);
  if (take_signal(f, Key::boatfloat)) set(f, Key::boat_bob, 1);
  // Only a request: run_boat_phase_updates turns the 1 into a 2 and resets the floor's x as it
  // does so.
  if (take_signal(f, Key::makewaves)) set(f, Key::waves, 1);
  if (take_signal(f, Key::smasho)) {
    Sprite& deck = new_sprite(f, type_id::ObstacleBox, 0, 0, level_layer::collisions);
    // is_deck goes by this mark. A deck is carried only after its elevator_number has become 1,
    // which run_boat_phase_updates takes care of.
    value(deck, alt::ObstacleBox::wall_id) = omega_ride::boat_deck;
    deck.set_width(static_cast<float>(kDeckSize));
    deck.set_height(static_cast<float>(kDeckSize));
    // Contact follows the drawn pixels instead of the whole 640 by 640 box.
    deck.set_collision_type(collision_type::per_pixel);
    Sprite& npc = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
    create_boat_boss(f, npc, deck);
  }
}

// Called only while the clock is between 400 and 600, after the eye has been moved, so it can
// catch an eye that has overshot its top.
void raise_eye_to_fight(GameFrame& f) {
  BoatPhaseState& state = f.state<BoatPhaseState>();
  if (get(f, Key::bossy) < as_number(BoatClock::rise_sound_until)) {
    // Plays once for an unbroken run of updates. If the first test is on frame 900, the memo
    // differs from 899 and the sound plays; on frame 901 the memo is 900 and it stays silent.
    // After a gap it would play again.
    if (state.last_rise_test != f.frame_counter - 1) play_sound_call(f, sound_id::swing, 0.6, 0, 5);
    state.last_rise_test = f.frame_counter;
  }
  // Clamping the eye and jumping the clock to 600 go together: the caller's range ends below 600,
  // so the crash, the shake and the health bar come once. From a height of 376 the rise to 160
  // takes 0.18 second.
  if (get(f, Key::o_y) < kEyeTopY) {
    set(f, Key::o_y, kEyeTopY);
    set(f, Key::bossy, as_number(BoatClock::fight));
    play_sound_call(f, sound_id::crash, 0.5, get(f, Key::o_x), 3);
    FrameObject& sc = *first_of(f, type_id::Scroll);
    shake_view(sc, 20, 20);
    show_boss_health_bar_call(f, 3, 0);
  }
}

// The wave prop nearest to (x, y) by squared distance; the earlier one on a tie.
FrameObject* nearest_wave(InstanceList& waves, double x, double y) {
  FrameObject* best = nullptr;
  double best_d = 0;
  for_each_selected(waves, [&](FrameObject& p) {
    // The root is left out because squared distances sort the same way.
    const double d = (p.exact_x - x) * (p.exact_x - x) + (p.exact_y - y) * (p.exact_y - y);
    if (best == nullptr || d < best_d) {
      best = &p;
      best_d = d;
    }
  });
  // Null when no wave is selected, which is why both callers test the result.
  return best;
}

// Half a degree per unit of x makes one wave 720 units long. As the phase grows by 350 degrees a
// second, a crest moves left by 700 units a second.
double wave_sine(double x, double phase) { return sin_deg(static_cast<float>(x * 0.5) + phase); }

// Expects the props already at their new heights, because the eye and the boat take their y from
// them. The first prop's y serves as the height at which the nearest one is searched.
void ride_boat_on_waves(GameFrame& f, InstanceList& waves, FrameObject& first) {
  const double bossy = get(f, Key::bossy);
  FrameObject* p1 = nearest_wave(waves, get(f, Key::o_x), first.exact_y);
  // Only between 270 and 400 does the eye float on the waves. From 400 on run_boat_phase raises
  // it, and setting its y here as well would pull it back down.
  if (p1 != nullptr && has(f, Key::smasho2) && bossy > as_number(BoatClock::riders) && bossy < as_number(BoatClock::rise)) {
    set(f, Key::o_y, p1->exact_y - 40);
  }
  FrameObject* p2 = nearest_wave(waves, get(f, Key::boat_x), first.exact_y);
  if (p2 != nullptr && get(f, Key::boat_bob) == 1) {
    const double y = get(f, Key::boat_y);
    // Eases towards 60 below the wave, closing a fifteenth of the gap per update at a dt of 1/60,
    // so the boat lags softly. The tilt set next lies between -6 and 2 degrees, since the sine is
    // scaled by 4 and shifted by -2.
    add(f, Key::boat_y, (p2->exact_y + 60 - y) * dt() * 4);
    set(f, Key::boat_a, wave_sine(p2->exact_x, get(f, Key::floora)) * 4 - 2);
  }
}

// Each object of the list paired with the k-th boat piece, the count wrapping around the pieces.
template <typename Fn>
void pair_with_boat(InstanceList& pieces, InstanceList& riders, Fn fn) {
  const int n = pieces.selected_count();
  // Without a piece there is nothing to pair with, and the remainder below would divide by zero.
  if (n == 0) return;
  int k = 0;
  // With two pieces and three riders the riders get pieces 0, 1 and 0 again. A single rider
  // therefore belongs to the first piece.
  for_each_selected(riders, [&](FrameObject& r) { fn(r, sprite_of(*nth(pieces, k++ % n))); });
}

// Puts an object at a fixed distance and direction from a boat piece. The direction is taken
// relative to the piece's angle, so the object swings round with the boat when it tilts; dy is
// added after that and does not turn.
void place_on_boat(FrameObject& o, Sprite& b, double reach, double angle, double dy) {
  const double a = b.get_angle();
  // On a level boat the deck's 380 at 155 gives an offset of about -344 in x and -161 in y, so its
  // origin lies up and to the left of the piece.
  o.set_position(b.exact_x + reach * cos_deg(a - angle), b.exact_y + reach * sin_deg(a - angle) + dy);
}

// Places the riders on the boat and turns them towards the eye. The placing comes first, so the
// direction is worked out from the new x.
void carry_demos_on_boat(GameFrame& f, InstanceList& pieces) {
  const double ox = get(f, Key::o_x);
  with_kept(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == kSceneDemo; },
            [&](InstanceList& demos) {
              pair_with_boat(pieces, demos, [](FrameObject& d, Sprite& b) { place_on_boat(d, b, kRiderReach, kRiderAngle, 0); });
              for_each_selected(demos, [&](FrameObject& d) { value(d, alt::Demo::direction) = sign(ox - d.exact_x); });
            });
  if (get(f, Key::bossy) <= as_number(BoatClock::companion)) return;
  with_kept(f, type_id::Demo, SelectionStart::select_all,
            [](FrameObject& d) { return value(d, alt::Demo::id) == kCompanionDemo; },
            [&](InstanceList& demos) {
              pair_with_boat(pieces, demos, [](FrameObject& d, Sprite& b) {
                place_on_boat(d, b, kCompanionReach, kCompanionAngle, value(d, alt::Demo::variable));
              });
              for_each_selected(demos, [&](FrameObject& d) {
                value(d, alt::Demo::direction) = sign(ox - d.exact_x);
                // Lowered after the placing, so the full offset is used once before it shrinks;
                // the clamp below ends it at 0 and keeps it from going negative.
                value(d, alt::Demo::variable) -= dt() * kDropSpeed;
                if (value(d, alt::Demo::variable) < 0) value(d, alt::Demo::variable) = 0;
              });
            });
}

// Moves the active decks with the boat and keeps the protagonist between the deck's edges.
void move_decks(GameFrame& f, InstanceList& pieces) {
  with_kept(f, type_id::ObstacleBox, SelectionStart::select_all,
            [](FrameObject& b) { return is_deck(b) && value(b, alt::ObstacleBox::elevator_number) == 1; },
            [&](InstanceList& decks) {
              // Also protects the lookup of the first deck below, whose result is used without a
              // null test.
              if (decks.selected_count() == 0) return;
              pair_with_boat(pieces, decks, [](FrameObject& d, Sprite& b) { place_on_boat(d, b, kDeckReach, kDeckAngle, 0); });
              pair_with_boat(pieces, decks, [](FrameObject& d, Sprite& b) { sprite_of(d).set_angle(b.get_angle()); });
              FrameObject& deck = *nth(decks, 0);
              FrameObject& m = protagonist(f);
              // The bounds come from the deck's position after the move, so the protagonist is
              // carried along. With a deck at 4136 the allowed x runs from 4200 to 4646.
              if (value(m, alt::Mother::x) < deck.exact_x + kDeckLeft) value(m, alt::Mother::x) = deck.exact_x + kDeckLeft;
              if (value(m, alt::Mother::x) >= deck.exact_x + kDeckRight) value(m, alt::Mother::x) = deck.exact_x + kDeckRight;
            });
}

// With when_playing true the new animation starts only if the old one is running; with false only
// if it is not. Either way the caller can ask each update without restarting an animation from its
// first frame.
void play_protagonist(GameFrame& f, const char* from, const char* to, bool when_playing) {
  FrameObject* t = first_of(f, type_id::Tavik);
  if (t == nullptr) return;
  Sprite& s = sprite_of(*t);
  if (s.animation_is(from) == when_playing) scenes::play_from_start(s, to);
}

}  // namespace

// Does its work once: it needs the story step to exist below 4 and the chase's scroll to have
// reached 4092, and then sets the step to 4 itself.
void start_boat_phase(GameFrame& f) {
  if (!has(f, Key::omega_controller) || get(f, Key::omega_controller) >= kBoatStep) return;
  if (first_of(f, type_id::Scroll)->exact_x < kScrollEnd) return;
  zero_player_state(f);
  start_cutscene_call_flag(f, 2, 0);
  set(f, Key::omega_controller, kBoatStep);
  FrameObject& m = protagonist(f);
  // The walk state and its target x work as a pair. run_boat_phase_updates looks at this state to
  // know when the walk is over and the protagonist can be held at the same x.
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = kMotherHoldX;
  set(f, Key::bossy, 1);
  set_state(f, Key::behave, EyeRun::waiting);
  set(f, Key::section, as_number(RideSection::boat_setup));
  set(f, Key::movespeed, 0);
  set(f, Key::move, 0);
  set(f, Key::spinspeed, -500);
  set(f, Key::spinaccel, 300);
  set(f, Key::moveaccel, 160);
  set(f, Key::movedir, 0);
  // The amplitude of the waves: at 0 the water is flat, and run_boat_phase_updates lets it grow
  // once the waves are on.
  insert(f, Key::floormove, 0);
  insert(f, Key::floorx, 40);
  insert(f, Key::floorx2, 40);
  insert(f, Key::floorw, 800);
  insert(f, Key::floora, 0);
  // Ends the sliding camera that start_boat_ride_from_room_42 had set for the chase.
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::follow;
  spawn_effect_call(f, "Front", 0, 128, "#Type,-21,Invisible,#Variable3,0");
  swap_in_companion(f);
}

// Drives the phase by its clock: build at 1, take signals, ease the eye, clear the chase's
// leftovers, then raise the eye. The clock moves inside run_boat_phase_signals, so bossy is read
// only after that call.
void run_boat_phase(GameFrame& f) {
  if (get(f, Key::bossy) == as_number(BoatClock::build)) {
    set(f, Key::o_y, trunc_i32(kEyeStartY));
    set(f, Key::spinspeed, 0);
    set(f, Key::spinaccel, 150);
    // Only the first entry has to name the pair type; the other braces take theirs from it. The
    // keys have to be in place before create_boat_pieces reads the boat's position.
    for (const auto& [k, v] : {std::pair{Key::boat_x, 4480}, {Key::boat_y, -256}, {Key::boat_a, 0}, {Key::boat_dir, 0},
                               {Key::boat_move, 0}, {Key::boat_bob, 0}, {Key::boat_go1, 90}, {Key::boat_go2, 4066},
                               {Key::boat_go3, 600}, {Key::boat_player, 0}}) {
      insert(f, k, v);
    }
    // The waves' switch, which "makewaves" sets, stands from here on.
    insert(f, Key::waves, 0);
    create_boat_pieces(f);
  }
  run_boat_phase_signals(f);
  const double left = anchor(f).exact_x;
  double bossy = get(f, Key::bossy);
  if (bossy > 0 && bossy < as_number(BoatClock::eye_eased)) {
    const double ox = get(f, Key::o_x);
    // The same easing as in the chase, now towards 3918. The line after it keeps the eye from
    // falling behind the view's left edge.
    add(f, Key::o_x, (kEyeRestX - ox) * dt() * kEyeEase);
    if (left > get(f, Key::o_x)) set(f, Key::o_x, left);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (is_eye(p)) p.move_to_front();
    });
  }
  // run_eye_chase stops at step 4, so the wall and the left limit of the protagonist have to be
  // kept up from here.
  hold_chase_wall_at_view_edge(f);
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::x) < left + kKeepAhead) value(m, alt::Mother::x) = left + kKeepAhead;
  const double row = global_number(f, global_value::view_height) / 9;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::goo_emitter) return;
    // The row height is worked out as in the chase, so the emitters leave on the lines they had.
    // One that starts 1136 from the view's left edge covers the 400 to the limit in about 0.29
    // second.
    e.set_position(e.exact_x + dt() * kEmitterFlight, row * value(e, alt::Effects::variable));
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::goo_emitter && e.exact_x >= left + kEmitterGone) e.destroy();
  });
  bossy = get(f, Key::bossy);
  if (bossy > as_number(BoatClock::rise) && bossy < as_number(BoatClock::fight)) {
    // Moved before raise_eye_to_fight is called, so that an overshoot past 160 is corrected in the
    // same update and is not left for the next.
    add(f, Key::o_y, -dt() * kRiseSpeed);
    set(f, Key::section, as_number(RideSection::boat_fight));
    set(f, Key::boat_player, get(f, Key::boat_x));
    FrameObject& sc = *first_of(f, type_id::Scroll);
    value(sc, alt::Scroll::left) = kScrollLeft;
    value(sc, alt::Scroll::right) = kScrollRight;
    value(sc, alt::Scroll::nosidecheck) = 1;
    raise_eye_to_fight(f);
  }
}

// Sets each wave prop's height from the travelling sine, then lets the eye and the boat follow the
// props.
void move_wave_props(GameFrame& f) {
  with_kept(f, type_id::RoomProp, SelectionStart::select_all,
            [](FrameObject& p) {
              const int frame = sprite_of(p).get_frame();
              // Frames 58 and 59 of animation "5", in the lower right part of the room, are the
              // waves.
              return frame > 57 && frame < 60 && sprite_of(p).animation_is("5") && p.exact_x >= kWaveLeft && p.exact_y >= kWaveTop;
            },
            [&](InstanceList& waves) {
              if (waves.selected_count() == 0) return;
              const double amp = get(f, Key::floormove);
              const double phase = get(f, Key::floora);
              // The lowest point stays at 576 whatever the amplitude: at 40 a sine of 1 gives 576
              // and a sine of -1 gives 496. Growing waves therefore rise from the floor line and
              // do not sink below it.
              for_each_selected(waves, [&](FrameObject& p) { p.set_y((kWaveFloor - amp) + amp * wave_sine(p.exact_x, phase)); });
              ride_boat_on_waves(f, waves, *nth(waves, 0));
            });
}

// Runs after move_wave_props and, unlike run_boat_phase, is meant for steps beyond 4 as well. It
// activates decks, carries the riders, keeps the boss on the eye and advances the waves.
void run_boat_phase_updates(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // A new deck waits while the protagonist is rising; move_decks takes only decks whose
  // elevator_number is 1.
  if (value(m, alt::Mother::air) != air_state::rising) {
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) {
      if (is_deck(b) && value(b, alt::ObstacleBox::elevator_number) == 0) value(b, alt::ObstacleBox::elevator_number) = 1;
    });
  }
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_boat_piece, [&](InstanceList& pieces) {
    if (pieces.selected_count() == 0) return;
    if (get(f, Key::bossy) > as_number(BoatClock::deck)) move_decks(f, pieces);
    carry_demos_on_boat(f, pieces);
  });
  const double bossy = get(f, Key::bossy);
  const bool held = value(m, alt::Mother::cutscene) == 1;
  const bool riding = bossy > as_number(BoatClock::riders) && bossy < as_number(BoatClock::fight);
  // Applies only while a scene holds the protagonist and the clock is between 270 and 600. In the
  // air "Falling" is started if it is not running, and on landing the next line changes it to
  // "Battler" once.
  if (held && riding && value(m, alt::Mother::air) != air_state::grounded) play_protagonist(f, "Falling", "Falling", false);
  if (held && riding && value(m, alt::Mother::air) == air_state::grounded) play_protagonist(f, "Falling", "Battler", true);
  // The chosen elements follow the scene's rider. Their offsets are relative to the view anchor,
  // so its position is subtracted: a rider at 4245 with the anchor at 3840 gives an x offset of
  // 325.
  with_kept(f, type_id::MenuElement, SelectionStart::select_all,
            [](FrameObject& e) { return value(e, alt::MenuElement::speaker) == kFollowerMark; },
            [&](InstanceList& elements) {
              with_kept(f, type_id::Demo, SelectionStart::select_all,
                        [](FrameObject& d) { return value(d, alt::Demo::id) == kSceneDemo; }, [&](InstanceList& demos) {
                          const int n = demos.selected_count();
                          // No rider, no change: the elements keep their last offsets, and the
                          // remainder below never divides by zero.
                          if (n == 0) return;
                          FrameObject& a = anchor(f);
                          int k = 0;
                          for_each_selected(elements, [&](FrameObject& e) {
                            value(e, alt::MenuElement::offset_x) = nth(demos, k++ % n)->exact_x - kFollowerDx - a.exact_x;
                          });
                          // Started again from 0 so that each element takes its y from the same
                          // rider as its x.
                          k = 0;
                          for_each_selected(elements, [&](FrameObject& e) {
                            value(e, alt::MenuElement::offset_y) = nth(demos, k++ % n)->exact_y + kFollowerDy - a.exact_y;
                          });
                        });
            });
  // The eye is made white first, and the hurt tint is laid over it further down. The tint thus
  // ends by itself as soon as the boss leaves the hurt range.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_eye(p)) keep_alpha_white(p, kOpaque, kOpaque, kOpaque);
  });
  const double ox = get(f, Key::o_x), oy = get(f, Key::o_y);
  bool hurt = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, alt::NPC::type) != omega_ride::boat_boss) return;
    n.set_position(ox, oy);
    const double v = value(n, alt::NPC::vulnerable);
    // The range is open at -25 and closed at -10: -10 and -24 tint the eye, -25 and -9 do not.
    if (v <= -10 && v > -25) hurt = true;
  });
  // Done after the loop, because the boss NPC is hit but the colour belongs to the eye, a separate
  // object.
  if (hurt) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (is_eye(p)) keep_alpha_white(p, 254, 120, 120);
    });
  }
  FrameObject& sc = *first_of(f, type_id::Scroll);
  // Only ever raises the limit, so a left bound already further right is kept.
  if (value(sc, alt::Scroll::left) < kScrollLeft) value(sc, alt::Scroll::left) = kScrollLeft;
  // Passes once per request: the 1 becomes 2, which still counts as switched on for the tests of
  // at least 1.
  if (get(f, Key::waves) == 1) {
    set(f, Key::waves, 2);
    set(f, Key::floorx, kFloorXReset);
  }
  if (get(f, Key::waves) >= 1) {
    add(f, Key::floora, dt() * kWaveSpeed);
    if (get(f, Key::section) < as_number(RideSection::escape)) {
      const double amp = get(f, Key::floormove);
      // Grows towards 40 by a share of what is left: from 0 the first update at a dt of 1/60 adds
      // 1.33. From the escape section on this easing no longer touches the amplitude.
      add(f, Key::floormove, (kWaveAmplitude - amp) * dt() * 2);
    }
    // Wraps the floor's x back by 1688, from just under 3236 to 4924.
    if (get(f, Key::floorx) < kFloorXLow) set(f, Key::floorx, kFloorXReset);
  }
  // Holds the protagonist at 4720 after the walk has ended and until the eye rises. During the
  // walk the test on move1 keeps this line out, or the protagonist would jump straight to the
  // target.
  if (get(f, Key::omega_controller) >= kBoatStep && held && value(m, alt::Mother::move1) != special_state::walk_to_place &&
      get(f, Key::bossy) < as_number(BoatClock::rise)) {
    value(m, alt::Mother::x) = kMotherHoldX;
  }
}
