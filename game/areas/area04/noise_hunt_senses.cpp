// The hunt's senses: who hides in the grass, what the hunter hears and sees and how it reacts, and
// its approach toward the noise that ends in a give-up or a catch.

#include <cmath>

#include "game/areas/area04/noise_hunt.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/player/movement_box.h"
#include "game/world/world.h"
#include "runtime/scene/sprite.h"

namespace hunt {

namespace N = alt::NPC;
namespace M = alt::Mother;
namespace Grass = alt::Gadget::HuntGrass;

namespace {

// Each update runs as a chain: hunt_hide_flags records who is hidden, and hunter_main turns noise,
// sight or lost patience into a Detection code. That code becomes the alerted state with an
// approach time in "behave2", which hunter_alerted counts down to the arrival and the catch. The
// functions pass their results through scene keys: "whonoised" names the target (0 the
// protagonist, 1 the companion), and "hidetavik" and "hideyeska" say how well each is hidden.
// Later steps overwrite what earlier ones put in "whonoised" and "ashsays", so the order of the
// checks is also their priority.
constexpr double kLeafReach = 0.6;  // view widths from the camera within which grass sheds leaves
constexpr double kLeafDue = 20;
constexpr double kSecondModeShare = 0.35;
constexpr double kCrawlRemark = 100;
constexpr double kSightAbove = 288, kSightBelow = 240, kMarkerBand = 288, kMarkerReach = 640, kEyeHeight = 48;
constexpr double kAlertVolume = 3, kAlertFrequency = 1.4;
constexpr double kCoverPing = 80, kCoverPingFar = 40, kCoverPingBelow = 10;
// Approach times, counted down by the rates below. At 45 a second, 180 gives the player 4 seconds
// and 80 about 1.8; at the challenge rate of 55, 80 lasts about 1.5.
constexpr double kApproachAfterPatience = 50, kApproachToMarker = 180, kApproachWhileWalking = 140,
                 kApproachOtherwise = 80;
constexpr double kApproachRate = 45, kApproachRateChallenge = 55;
constexpr double kStepsFrom = 40, kStepEvery = 0.16;
constexpr double kVulnerableFall = 50;
constexpr double kSpentCharge = 10000;
constexpr double kRetreatNoHide = 300, kCaughtNoHide = 600;

bool is_grass(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::waypoint; }
bool is_hiding_grass(const FrameObject& g) { return is_grass(g) && value(g, Grass::hiding) == 1; }

double character(GameFrame& f) { return value(protagonist(f), M::character); }
bool code_is(Detection code, Detection a, Detection b) { return code == a || code == b; }

void hide_grass_leaf_burst(GameFrame& f, FrameObject& grass) {
  // Taking off part of the timer instead of clearing it keeps the bursts irregular: a timer at 20
  // that loses 10 needs just 10 more units to shed again.
  value(grass, Grass::leaf_timer) -= 10 + random_int(10);
  std::string& speed = f.state<NoiseHuntState>().number_text;
  number_to_string_into(300 + random_int(150), speed);
  // The list ends in an open "#MoveSpeed," entry, which the speed text completes; nothing may be
  // put after it.
  const std::string& list = property_text(
      {"AnimFrame,8,Width*,0.12,Height*,0.12,#Angle,500,#MoveDir,-90,#Resize,-200,#MoveSpeed,", speed});
  const double y = grass.exact_y - 64 + random_int(32);
  const double x = grass.exact_x - 32 + random_int(65);
  spawn_effect_call(f, "Front", x, y, list, {type_id::Gadget});
}

// Runs once for each hiding grass the played character overlaps, in list order. The companion's
// flag is set to 1 before the deep test, so a deep grass followed by a shallow one gives 2 and
// then 1 again.
void hide_grass_mark_hidden(GameFrame& f, FrameObject& grass) {
  if (character(f) == player_character::protagonist) set(f, Key::hidetavik, 1);
  if (character(f) == player_character::shotgun_companion) {
    set(f, Key::hideyeska, 1);
    if (value(grass, Grass::deep) == 1) set(f, Key::hideyeska, 2);
  }
}

// --- detection ---

void hunter_mode_switch(GameFrame& f) {
  release_lines(f);
  show_line(f, line::second_mode);
}

void hunter_weak_angle(GameFrame& f) {
  const bool exposed = in(f, HuntState::exposed);
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& h) {
    const double dir = value(h, N::direction);
    if (dir != 1 && dir != -1) return;
    // Outside the exposed phase both directions get the same value, so turning round changes
    // nothing; while exposed, the value depends on the side the hunter faces.
    value(h, N::weakangle) = exposed ? (dir == 1 ? 3 : 1) : 33;
  });
}

void hunt_lenient_count(GameFrame& f) {
  // The remark comes only while the count is still -1, so the test must precede the add.
  // hunter_main sets the count to 1 whenever the hunter walks, which also rules the remark out
  // from then on.
  if (get(f, Key::lenient) == -1) set(f, Key::ashsays, line::lenient);
  add(f, Key::lenient, 1);
  insert(f, Key::banuna, 0);
}

// Picks the target once patience is gone; the caller has already set it to 0. A hidden protagonist
// with a companion not fully hidden gives 1, and with neither fully hidden it is the played
// character. If both are fully hidden it stays 0, and hunter_alerted then gives up in the same
// update because "hidetavik" is 1.
void hunt_patience_out(GameFrame& f) {
  if (get(f, Key::hidetavik) == 1 && get(f, Key::hideyeska) < 2) set(f, Key::whonoised, 1);
  if (get(f, Key::hidetavik) < 1 && get(f, Key::hideyeska) < 2) {
    set(f, Key::whonoised, character(f));
    hunt_lenient_count(f);
  }
  if (character(f) == player_character::protagonist && get(f, Key::crawlcheck) >= kCrawlRemark) {
    set(f, Key::ashsays, line::crawled);
  }
  // Tested last, so the retort replaces the crawling, lenient and ordinary patience lines.
  if (character(f) == get(f, Key::whonoised) && get(f, Key::hurtretort) == 1) set(f, Key::ashsays, line::hurt_retort);
}

// A hunter faces a target unless it looks the other way; one facing neither way sees both sides.
bool faces(const FrameObject& h, const FrameObject& target) {
  // With the hunter at x 2000 and the target at 1800 the sign is 1: direction -1 (left) differs
  // and sees the target, direction 1 does not.
  return value(h, N::direction) != sign(h.exact_x - target.exact_x);
}

// Whether a hunter of the caller's selection faces the protagonist, or its paired companion.
bool any_faces_protagonist(GameFrame& f) {
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  for (FrameObject* h : f.instances(type_id::NPC).selected()) {
    if (faces(*h, tavik)) return true;
  }
  return false;
}
bool any_faces_companion(GameFrame& f) {
  int n = 0;
  for (FrameObject* h : f.instances(type_id::NPC).selected()) {
    // The index advances for every selected hunter, facing or not, which keeps the n-th hunter
    // matched with the n-th companion.
    if (faces(*h, *partner(f, type_id::N_Yeska, n++))) return true;
  }
  return false;
}

// `controlled`: the hunter's probe reached the movement box; otherwise it reached the marker on
// the character left behind.
void hunter_sees(GameFrame& f, bool controlled, Detection& code) {
  const bool playing_protagonist = character(f) == player_character::protagonist;
  const Detection seen = controlled ? Detection::saw_controlled : Detection::saw_marker;
  const Detection half = controlled ? Detection::saw_controlled_half_hidden : Detection::saw_marker_half_hidden;
  // The protagonist is at the movement box when played and at the marker when left behind, so the
  // two flags must agree; for the companion below they must differ. At most one of the two
  // branches can therefore apply in a call. If neither does, the code keeps what an earlier check
  // found.
  if (get(f, Key::hidetavik) != 1 && playing_protagonist == controlled && any_faces_protagonist(f)) {
    code = seen;
    set(f, Key::whonoised, 0);
  }
  if (get(f, Key::hideyeska) != 2 && playing_protagonist != controlled && any_faces_companion(f)) {
    code = seen;
    set(f, Key::whonoised, 1);
    // Shallow grass does not stop the hunter from seeing her, it only changes the reaction; the
    // value 2 is what hides her.
    if (get(f, Key::hideyeska) == 1) code = half;
  }
}

void hunter_sight_results(GameFrame& f, Detection& code) {
  FrameObject& mother = protagonist(f);
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& h) {
        // The height limits are uneven and inclusive: with the movement box at y 500, a hunter
        // from y 212 to 740 can see it.
        return value(h, N::findplayer) == -2 && h.exact_y >= mother.exact_y - kSightAbove &&
               h.exact_y <= mother.exact_y + kSightBelow;
      },
      [&](InstanceList&) { hunter_sees(f, true, code); });
  FrameObject* marker = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& m) {
    if (marker == nullptr && is_marker(m)) marker = &m;
  });
  if (marker == nullptr) return;
  // Checked after the movement box, so when both sights succeed the marker's code and target
  // stand.
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& h) {
        // The distance is measured from 48 pixels above the hunter's position. A hunter at (2000,
        // 500) and a marker at (1800, 484) are about 203 apart, well under the limit.
        return value(h, N::findplayer) == -590 && h.exact_y >= marker->exact_y - kMarkerBand &&
               h.exact_y <= marker->exact_y + kMarkerBand &&
               std::hypot(h.exact_x - marker->exact_x, h.exact_y - kEyeHeight - marker->exact_y) < kMarkerReach;
      },
      [&](InstanceList&) { hunter_sees(f, false, code); });
}

void alert_with(GameFrame& f, double approach) {
  // The reset goes first so that nothing it writes can replace the new state and approach time.
  reset_behaviour(f);
  set_state(f, Key::behave, HuntState::alerted);
  set(f, Key::behave2, approach);
}

void hunter_alert_reaction(GameFrame& f, Detection code) {
  const bool patience = code == Detection::patience_out;
  // Lost patience raises no alert sound and leaves "ashmadeyou" absent, since the hunter has
  // neither heard nor seen anyone. The key is inserted with 0, so its presence is the mark, not
  // its value.
  if (!patience) {
    FrameObject* h = first_hunter(f);
    play_sound_call(f, sound_id::npc_alert, kAlertFrequency, h != nullptr ? h->exact_x : 0, kAlertVolume,
                    {type_id::NPC});
    insert(f, Key::ashmadeyou, 0);
  }
  if (code == Detection::noise) {
    set(f, Key::whonoised, character(f));
    set(f, Key::ashsays, line::noise + random_int(3));
  }
  if (code_is(code, Detection::saw_controlled, Detection::saw_marker)) {
    set(f, Key::ashsays, line::seen + random_int(3));
    if (character(f) == player_character::protagonist && get(f, Key::crawlcheck) >= kCrawlRemark) {
      set(f, Key::ashsays, line::crawled);
    }
  }
  if (code_is(code, Detection::saw_controlled_half_hidden, Detection::saw_marker_half_hidden)) {
    set(f, Key::ashsays, line::seen_half_hidden + random_int(3));
  }
  const bool at_marker = code_is(code, Detection::saw_marker, Detection::saw_marker_half_hidden);
  if (at_marker) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::select_all, is_cover_marker,
        [](FrameObject& c) { value(c, alt::HudPiece::PartnerPointer::ping) = kCoverPing; });
  }
  // The first reason that holds sets the approach.
  if (patience) {
    alert_with(f, kApproachAfterPatience);
  } else if (at_marker) {
    // Comes before the walking test, so a sighting at the marker gets the longest time even from a
    // walking hunter.
    alert_with(f, kApproachToMarker);
  } else if (in(f, HuntState::walking)) {
    alert_with(f, kApproachWhileWalking);
  } else {
    alert_with(f, kApproachOtherwise);
  }
}

// What the hunter noticed in this update: a noise, a sight or its patience running out.
void hunt_detect_noise(GameFrame& f) {
  // Later checks overwrite earlier ones: lost patience replaces a noise, and a sighting replaces
  // both.
  Detection code = Detection::nothing;
  FrameObject& mother = protagonist(f);
  const double move1 = value(mother, M::move1);
  if (value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::fire_now) != 0) code = Detection::noise;
  if (move1 == special_state::ground_pound) code = Detection::noise;
  if (move1 == special_state::shotgun_aim &&
      count_where(f, type_id::N_Yeska, SelectionStart::select_all,
                  [](FrameObject& y) { return sprite_of(y).animation_is("Shotgun Fire"); }) > 0) {
    code = Detection::noise;
  }
  if (get(f, Key::nohide) <= 0) {
    code = Detection::patience_out;
    set(f, Key::whonoised, 0);
    set(f, Key::ashsays, line::patience_out + random_int(2));
    // Must follow the default target and line set just above, which it refines.
    hunt_patience_out(f);
  }
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& h) { return value(h, N::findplayer) < -1; }) >
      0) {
    hunter_sight_results(f, code);
  }
  if (code != Detection::nothing) {
    // The turn toward the movement box waits until the sight checks are done, because they depend
    // on the old direction; turning first could let the hunter see someone behind its back.
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& h, int n) {
      value(h, N::direction) = sign(mother.exact_x - partner(f, type_id::N_Ash, n)->exact_x);
    });
    hunter_alert_reaction(f, code);
  }
}

// --- the approach and the catch ---

void hunter_approach_steps(GameFrame& f) {
  const bool challenge = global_number(f, global_value::challenge_level) >= 1;
  add(f, Key::behave2, -dt() * (challenge ? kApproachRateChallenge : kApproachRate));
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& b) { return value(b, alt::MenuElement::speaker) == 4; }) > 0) {
    f.params.count = 0;
    call_group(f, release_menu_elements, {type_id::NPC, type_id::MenuElement});
  }
  // The steps grow louder as the hunter nears, and fainter the farther the noisy one is from the
  // middle of the view; the companion's are quieter.
  const double cx = view_centre_x(f), cy = view_centre_y(f);
  // Leaves the volume in "sound" and the place in "walkrandom" for the step below. For the
  // protagonist 90 pixels from the centre, the volume is 2 - 20 - 2 = -20 with 40 left to go, and
  // 0 at arrival.
  auto loudness = [&](FrameObject& who, float base) {
    const float d = static_cast<float>(std::hypot(who.exact_x - cx, who.exact_y - cy));
    set(f, Key::sound, base - static_cast<float>(get(f, Key::behave2)) * 0.5f - d / 45.0f);
    set(f, Key::walkrandom, who.exact_x);
  };
  if (get(f, Key::whonoised) == 0) loudness(*first_of(f, type_id::Tavik), 2.0f);
  if (get(f, Key::whonoised) == 1) loudness(*first_of(f, type_id::N_Yeska), -2.0f);
  // The step timer is asked only once less than 40 is left, roughly the last 0.9 seconds at the
  // normal rate.
  if (get(f, Key::behave2) < kStepsFrom && f.state<NoiseHuntState>().approach_steps.due(f.total_time, kStepEvery)) {
    const double frequency = (1500 + random_int(1200)) / 1000.0;
    play_sound_call(f, sound_id::hunter_step, frequency, get(f, Key::walkrandom), get(f, Key::sound), {type_id::NPC});
  }
  if (get(f, Key::whonoised) != character(f)) {
    for_each_where(f, type_id::HudPiece, SelectionStart::select_all, is_cover_marker, [](FrameObject& c) {
      // A ping of 10 or more is left to run, so the 80 set at the alert is not cut short; after
      // that it is renewed at 40.
      if (value(c, alt::HudPiece::PartnerPointer::ping) < kCoverPingBelow) {
        value(c, alt::HudPiece::PartnerPointer::ping) = kCoverPingFar;
      }
    });
  }
}

// Writes only the x and y values held by the movement box; hunter_catch_body then places it there.
// For any other character the values stay as they are.
void hunt_movebox_to_character(GameFrame& f) {
  FrameObject& mother = protagonist(f);
  FrameObject* body = nullptr;
  if (value(mother, M::character) == player_character::protagonist) body = first_of(f, type_id::Tavik);
  if (value(mother, M::character) == player_character::shotgun_companion) body = first_of(f, type_id::N_Yeska);
  if (body == nullptr) return;
  value(mother, M::x) = body->exact_x;
  value(mother, M::y) = body->exact_y;
}

void hunter_catch_body(GameFrame& f) {
  FrameObject& mother = protagonist(f);
  // The one caught must be the one played. If the hunter came for the other character, control is
  // switched first, and the box is then moved to that character's body, which is chosen by reading
  // the character again.
  if (get(f, Key::whonoised) != value(mother, M::character)) {
    {
      KeptParams keep(f, 0);
      end_character_switch_call(f, 1 - value(mother, M::character), {type_id::NPC});
    }
    hunt_movebox_to_character(f);
  }
  place_at(mother, round_half_up(value(mother, M::x)), round_half_up(value(mother, M::y)));
  {
    KeptParams keep(f, 0);
    reset_behaviour(f);
    f.params.count = 0;
    call_group(f, zero_player_state, {type_id::NPC});
    f.params.count = 0;
    call_group(f, lock_player, {type_id::NPC});
  }
  set(f, Key::nohide, kCaughtNoHide);
  // Set after the two player groups have run, so nothing they write can undo the grabbed state.
  value(mother, M::move1) = special_state::hunter_grabbed;
}

// The catch runs only while the hunt's groups run.
void hunter_catch(GameFrame& f) {
  if (!section_group_runs(f, forest_section_on(f), level_flag::noise_hunt)) return;
  // "behave" is -1 during the hunter's entry walk, when nobody can be caught.
  if (get(f, Key::behave) < 0) return;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::NPC), is_hunter) == 0) return;
  hunter_catch_body(f);
}

void hunter_arrives(GameFrame& f) {
  if (get(f, Key::whonoised) == 1 && get(f, Key::hideyeska) == 1) set(f, Key::ashsays, line::seen_half_hidden + random_int(3));
  FrameObject& arm = *first_of(f, type_id::PlayerArm);
  if (get(f, Key::shockedash) >= as_number(ShockStep::posed) && value(arm, alt::PlayerArm::overdrive) >= player::kOverdriveFull) {
    set(f, Key::ashsays, line::charged_arrival);
    value(arm, alt::PlayerArm::overdrive) = kSpentCharge;
  }
  FrameObject& mother = protagonist(f);
  // A played target is caught whatever they are doing. Catching the other one takes control away
  // from the played character, who must therefore be standing normally on the ground. Until then
  // nothing happens here, and as "behave2" stays at or below 0, the arrival is tried again in the
  // next update.
  if (value(mother, M::character) == get(f, Key::whonoised)) {
    hunter_catch(f);
  } else if (value(mother, M::move1) == special_state::normal && value(mother, M::air) == air_state::grounded) {
    hunter_catch(f);
    // hunt_pose_ready
    show_from_start(sprite_of(*first_of(f, type_id::Tavik)), "Battler");
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { show_from_start(sprite_of(y), "Shotgun Idle"); });
  }
}

}  // namespace

// Clears only the played character's flag, so one left behind in the grass keeps the hiding they
// had. The clearing must come before the crouch test returns early, or standing up would not end
// the hiding.
void hunt_hide_flags(GameFrame& f) {
  if (character(f) == player_character::protagonist) set(f, Key::hidetavik, 0);
  if (character(f) == player_character::shotgun_companion) set(f, Key::hideyeska, 0);
  FrameObject& camera = *first_of(f, type_id::Scroll);
  const double reach = kLeafReach * global_number(f, global_value::view_width);
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) {
        return is_hiding_grass(g) && std::hypot(g.exact_x - camera.exact_x, g.exact_y - camera.exact_y) <= reach;
      },
      [&](FrameObject& g) {
        // The timer advances only within reach of the camera and pauses elsewhere. With a view
        // 1000 pixels wide the reach is 600.
        value(g, Grass::leaf_timer) += frame_units();
        if (value(g, Grass::leaf_timer) >= kLeafDue) hide_grass_leaf_burst(f, g);
      });
  FrameObject& mother = protagonist(f);
  if (value(mother, M::movestate) != movestate::crouch || value(mother, M::air) != air_state::grounded) return;
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) { return is_hiding_grass(g) && g.overlaps(mother); },
      [&](FrameObject& g) { hide_grass_mark_hidden(f, g); });
}

void hunter_main(GameFrame& f) {
  InstanceList& hunters = f.instances(type_id::NPC);
  // The switch goes one way, and a hunter worn down while exposed changes mode only after that
  // phase. With a maximum health of 330 the limit is 115.5, so 115 switches and 116 does not.
  if (state_is(f, Key::ashmode, HunterMode::first) && !in(f, HuntState::exposed) &&
      count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& h) {
        return value(h, N::health) <= value(h, N::maxhealth) * kSecondModeShare;
      }) > 0) {
    set_state(f, Key::ashmode, HunterMode::second);
    hunter_mode_switch(f);
  }
  if (state_is(f, Key::ashmode, HunterMode::second)) {
    for_each_selected(hunters, [](FrameObject& h) { text(h, N::weakmulti) = kSecondModeMultipliers; });
  }
  if (state_is(f, Key::ashmode, HunterMode::second) && !state_is(f, Key::shockedash, ShockStep::sparking)) hunter_weak_angle(f);
  FrameObject& mother = protagonist(f);
  if (value(mother, M::movestate) == movestate::normal) set(f, Key::crawlcheck, 0);
  if (value(mother, M::character) != player_character::protagonist) set(f, Key::crawlcheck, 0);
  // Added after both resets, so crawling time builds up across pauses in a crouch but starts again
  // once the protagonist stands. While the companion is played it cannot exceed one update's
  // worth.
  if (sprite_of(*first_of(f, type_id::Tavik)).animation_is("Crawl")) add(f, Key::crawlcheck, frame_units());
  if (in(f, HuntState::walking)) set(f, Key::lenient, 1);
  // An alerted hunter notices nothing new, so further noise neither restarts the approach nor
  // changes its target.
  if (!in(f, HuntState::alerted) && !in(f, HuntState::exposed)) {
    hunt_detect_noise(f);
  }
  if (in(f, HuntState::alerted)) hunter_alerted(f);
  if (!in(f, HuntState::exposed)) hunter_weakness_refresh(f);
  if (in(f, HuntState::exposed)) {
    hunter_exposed(f);
  }
  // The state is read again here, so no shots are marked if hunter_exposed has just ended the
  // phase.
  if (in(f, HuntState::exposed)) mark_shots_near_hunter(f);
}

void hunter_alerted(GameFrame& f) {
  auto give_up = [&] {
    // The reset comes before the waiting state and the patience of 300, which have to outlast it.
    // That is half the 600 left after a catch.
    reset_behaviour(f);
    set_state(f, Key::behave, HuntState::waiting);
    set(f, Key::nohide, kRetreatNoHide);
  };
  // After the companion when her body has been given back (the keys back to the protagonist while
  // she stood): nobody is there to come to. Caught, she would be made at the parked body's place
  // left of the room and the player stood there, falling for good; the hunter gives up instead.
  if (get(f, Key::whonoised) == 1 && f.instances(type_id::N_Yeska).empty()) {
    give_up();
    return;
  }
  if (get(f, Key::behave2) > 0) hunter_approach_steps(f);
  // A second test, not an else: an approach with 0.1 left drops below 0 and arrives in the same
  // update.
  if (get(f, Key::behave2) <= 0) hunter_arrives(f);
  // The give-up follows the arrival: a character who hides in the very update the hunter arrives
  // is still caught.
  if (get(f, Key::whonoised) == 0 && get(f, Key::hidetavik) == 1) give_up();
  // Shallow grass (1) does not shake the hunter off; the companion has to be in deep grass (2).
  if (get(f, Key::whonoised) == 1 && get(f, Key::hideyeska) == 2) give_up();
  if (get(f, Key::vulnerable) > 0) {
    add(f, Key::vulnerable, -dt() * kVulnerableFall);
    if (get(f, Key::vulnerable) < 0) set(f, Key::vulnerable, 0);
  }
}

}  // namespace hunt
