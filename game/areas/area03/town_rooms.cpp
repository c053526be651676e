// The island town's rooms 4 and 5 and what the four town rooms (2 to 5) share: the laboratory's
// hand-over of the wrench upgrade (room 4), the soldiers' fight "veshfight", the companion's
// walk-in and the joining-up (room 5), and the end of the soldiers' rampage once the kill quota
// "murderrate" has run out (every town room).

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;

// Room 4.
constexpr double kShirtActor = 4, kTownVisitFirst = 4, kTownVisitLast = 6, kLeftPast = 1152;
constexpr double kWrenchLevel = 2, kWrenchScene = 2;
const std::string kWrenchZoneRow = "4,2,3587";
// Room 5.
constexpr double kVeldraneActor = 55, kGuideActor = 1, kGuardActor = 11, kCompanionActor = 20;
const std::string kVeldraneRow = "5,2037,-130,-212,0,55,1,0,0,28";
const std::string kYeskaRow = "5,549,-200,-220,Yeska,1,1";
constexpr double kQuestion = 547, kAnswerText = 549, kAnswerDx = -200, kAnswerDy = -220;
constexpr double kWallX = 2496, kWallY = 320, kWallWidth = 64, kWallHeight = 192;
constexpr double kZoneX = 2400, kZoneY = 512;
constexpr double kFightWallX = 2176, kFightWallY = 2128, kFightWallWidth = 128;
constexpr double kWalkInX = 1588, kWalkInY = 512, kWalkInMove = -256, kWalkInSpeed = 270, kYeskaX = 1488;
constexpr double kMeetReach = 64, kMeetPast = 80, kMeetAhead = 72;
// The laboratory steps ("postlab").
constexpr double kFightSetUp = 0, kWrenchDone = 1, kWalkIn = 4, kWalkingIn = 5, kMet = 6;

// The walls in this file are built only while this holds; built on every pass, they would pile up
// one on another.
bool level_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }


Sprite& room_wall(GameFrame& f, double x, double y, double width, double height) {
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, x, y, level_layer::collisions);
  wall.set_width(static_cast<float>(width));
  // A height of 0 keeps the sprite's own height; the fight's wall relies on this and sets only its
  // width, 128.
  if (height > 0) wall.set_height(static_cast<float>(height));
  return wall;
}

// Zones are matched by exact position, with no tolerance, so a zone even half a unit off is passed
// over. With no match nothing happens.
template <class Fn>
void each_zone_at(GameFrame& f, double x, double y, Fn fn) {
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    if (z.exact_x == x && z.exact_y == y) fn(z);
  });
}

// Runs inside the guide's selection because the answer box is placed from the first guide: a guide
// at 2000, 512 puts it at 1800, 292.
void section3_room5_answer(GameFrame& f) {
  with_actors(f, kGuideActor, [&](InstanceList& actors) {
    // The caller lets through any result from 0 up, but only 0 goes on; another answer leaves the
    // wall and "vesh" as they were.
    if (global_number(f, global_value::dialogue_choice_result) != 0) return;
    FrameObject& first = *first_selected(actors);
    Sprite& box = new_sprite(f, type_id::MenuElement, first.exact_x + kAnswerDx, first.exact_y + kAnswerDy,
                             level_layer::text);
    value(box, alt::MenuElement::text_id) = kAnswerText;
    // The caller reads "vesh" again after this, so the same pass already gives the zone its Yeska
    // row and, on a starting level, builds no wall.
    f.story_flags()->set_double("vesh", 3);
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
      // The wall is found by its y alone, so any obstacle box at y 320 goes, whatever its x. The
      // fight's wall, at y 2128, is not touched.
      if (o.exact_y == kWallY) o.destroy();
    });
  });
}

void walk_in_companion(GameFrame& f) {
  Sprite& actor = new_sprite(f, type_id::Demo, kWalkInX, kWalkInY, level_layer::collisions);
  text(actor, D::animation) = "Walk";
  value(actor, D::nextanim) = 0;
  value(actor, D::direction) = -1;
  value(actor, D::movex) = kWalkInMove;
  value(actor, D::speedx) = kWalkInSpeed;
  value(actor, D::uid) = -1;
  // meet_companion finds the actor by this id, so the two must agree.
  value(actor, D::id) = kCompanionActor;
  Sprite& yeska = new_sprite(f, type_id::N_Yeska, kYeskaX, kWalkInY, level_layer::sprites);
  if (!f.instances(type_id::Tavik).empty()) yeska.move_behind(*first_of(f, type_id::Tavik));
}

// Called on each pass while "postlab" is 5, until the companion is near enough. Only the sideways
// distance counts: with the companion at 1400 and the protagonist at 1340 the gap is 60, within
// 64, so the scene starts and move3 becomes 1472.
void meet_companion(GameFrame& f) {
  FrameObject& m = protagonist(f);
  with_kept(
      f, type_id::Demo, SelectionStart::select_all,
      [&](FrameObject& d) {
        return value(d, D::id) == kCompanionActor && std::abs(d.exact_x - m.exact_x) <= kMeetReach &&
               d.exact_x > kMeetPast;
      },
      [&](InstanceList& actors) {
        // Leaving step 5 keeps the next pass from starting the cutscene again.
        f.story_flags()->set_double("postlab", kMet);
        start_cutscene_call(f, 1, {type_id::Demo});
        value(m, alt::Mother::move1) = special_state::walk_to_place;
        value(m, alt::Mother::move3) = first_selected(actors)->exact_x + kMeetAhead;
        for_each_selected(actors, [](FrameObject& d) {
          // The reverse of the walk-in's -1: the companion turns to the side where the protagonist
          // is sent, 72 further on.
          value(d, D::direction) = 1;
          value(d, D::speedx) = 0;
          value(d, D::nextanim) = 0;
          text(d, D::animation) = "Default";
        });
      });
}

}  // namespace

// Starts from all trigger zones and lets zone_keep narrow them, so the row is handed out with that
// selection in force. A null zone_keep leaves every zone selected; a filter that keeps none ends
// the step before the row is given.
void give_actors_row(GameFrame& f, double id, const std::string& row, bool (*zone_keep)(FrameObject&)) {
  with_actors(f, id, [&](InstanceList&) {
    SelectionGuard zones(f, type_id::TriggerZone, SelectionStart::select_all);
    if (zone_keep != nullptr && keep_selected(f.instances(type_id::TriggerZone), zone_keep) == 0) return;
    set_actor_trigger_string_call(f, row);
  });
}

void section3_room4_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  // A walk-in left unfinished in room 5 counts as met here, so going back there no longer triggers
  // the meeting scene.
  if (story.get_number("postlab") == kWalkingIn) story.set_double("postlab", kMet);
  // Read before the step from 4 to 5 below. Both values lie within 4 to 6, so the actor is treated
  // the same either way.
  const double vesh = story.get_number("vesh");
  with_actors(f, kShirtActor, [&](InstanceList& actors) {
    if (vesh < kTownVisitFirst || vesh > kTownVisitLast) {
      for_each_selected(actors, [](FrameObject& d) { value(d, D::destroy) = 1; });
      remove_actor_trigger_zones(f);
    } else {
      for_each_selected(actors, [](FrameObject& d) {
        text(d, D::animation) = "Shirt Look Away";
        value(d, D::nextanim) = 0;
      });
    }
  });
  FrameObject& m = protagonist(f);
  if (story.get_number("vesh") == kTownVisitFirst && m.exact_x <= kLeftPast) story.set_double("vesh", 5);
  // Waits until the item_get move is over. The "galvawrench" step below sets the level after this
  // test, so a level first reached there starts the scene in a later pass at the earliest. Moving
  // "postlab" from 0 to 1 makes it play once.
  if (value(m, alt::Mother::move1) != special_state::item_get && story.get_number(story_flag::wrenchplus) >= kWrenchLevel &&
      story.get_number("postlab") == kFightSetUp) {
    // The test admits any level from 2 up; a higher one is brought back to 2.
    story.set_double(story_flag::wrenchplus, kWrenchLevel);
    story.set_double("postlab", kWrenchDone);
    start_cutscene_call(f, kWrenchScene);
  }
  Hashtable& scene = *f.scene_variables();
  if (scene.has("galvawrench")) {
    // Removing the request first means one request leaves one zone, not one per pass.
    scene.remove("galvawrench");
    Sprite& zone = new_sprite(f, type_id::TriggerZone, std::trunc(m.exact_x), std::trunc(m.exact_y), level_layer::sprites);
    text(zone, alt::TriggerZone::record) = kWrenchZoneRow;
    value(zone, alt::TriggerZone::kind) = trigger_zone_kind::item_pickup;
    value(zone, alt::TriggerZone::automatic) = 1;
    story.set_double_if_absent(story_flag::wrenchplus, kWrenchLevel);
    story.set_double(story_flag::wrenchplus, kWrenchLevel);
  }
}

// The steps read the story values afresh, so their order matters: a change made by an earlier step
// takes effect further down in the same pass. "vesh" governs the passage: below 3 a starting level
// gets the wall, at 3 the zone carries the Yeska row, and from 4 on both guide and zone are
// removed.
void section3_room5_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  Hashtable& scene = *f.scene_variables();
  if (story.has("theveldrane")) give_actors_row(f, kVeldraneActor, kVeldraneRow);
  if (global_number(f, global_value::last_textbox_id) == kQuestion &&
      global_number(f, global_value::dialogue_choice_result) >= 0) {
    section3_room5_answer(f);
  }
  if (level_starting(f) && story.get_number("vesh") < 3) room_wall(f, kWallX, kWallY, kWallWidth, kWallHeight);
  if (story.get_number("vesh") >= 4) {
    with_actors(f, kGuideActor, [](InstanceList& actors) {
      for_each_selected(actors, [](FrameObject& d) { value(d, D::destroy) = 1; });
    });
    each_zone_at(f, kZoneX, kZoneY, [](FrameObject& z) { z.destroy(); });
  }
  if (story.get_number("vesh") == 3) {
    each_zone_at(f, kZoneX, kZoneY, [](FrameObject& z) { text(z, alt::TriggerZone::record) = kYeskaRow; });
  }
  // The presence of "postlab" is tested, not its value: storing 0 bars a second start, and 0 is
  // also the step room 4 waits for before its wrench scene.
  if (level_starting(f) && story.has("fightsoldiers") && !story.has("postlab")) {
    story.set_double_if_absent("postlab", kFightSetUp);
    load_cutscene_scripts_call(f, "veshfight");
    start_cutscene_call(f, 1);
    story.set_double(story_flag::objective, 0);
  }
  if (scene.has("startfight")) {
    with_actors(f, kGuardActor, [&](InstanceList& actors) {
      // Removed inside the guards' block, so the request is used up only when that block runs.
      scene.remove("startfight");
      for_each_selected(actors, [](FrameObject& d) { d.destroy(); });
    });
  }
  if (level_starting(f) && story.has("murderrate")) room_wall(f, kFightWallX, kFightWallY, kFightWallWidth, 0);
  if (story.get_number("postlab") == kWalkIn) {
    // Moving on to step 5 before the actors are made keeps a later pass from making a second pair.
    story.set_double("postlab", kWalkingIn);
    story.set_double_if_absent("caught_yeska", 1);
    load_cutscene_scripts_call(f, "tulvo_taken4");
    walk_in_companion(f);
  }
  if (story.get_number("postlab") == kWalkingIn) meet_companion(f);
  if (scene.has("joinup")) {
    scene.remove("joinup");
    story.set_string(story_flag::party, "2");
  }
}

void town_fight_cleanup(GameFrame& f) {
  // The notice is not destroyed here, only marked through value11.
  for_each_instance(f, type_id::HudPiece, [](FrameObject& h) {
    if (value(h, alt::HudPiece::kind) == hud_piece_kind::killrate_notice) value(h, alt::HudPiece::value11) = 1;
  });
  for (int kind : {effect_kind::shock_wave, effect_kind::bouncing_bomb}) {
    for_each_instance(f, type_id::Effects, [kind](FrameObject& e) {
      if (value(e, alt::Effects::type) == kind) e.destroy();
    });
  }
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    // Randoms also holds other things, such as hit boxes, so the type is checked before value2 is
    // taken as a generator kind.
    if (value(r, alt::Randoms::type) == random_type::generator &&
        value(r, alt::Randoms::value2) == generator_kind::fire_wave) {
      r.destroy();
    }
  });
}

// The NPC goes only if a body of its own was found and destroyed; a soldier without a body stays
// in the list.
void remove_soldier_bodies(GameFrame& f, FrameObject& npc) {
  for (int body_type : {type_id::N_Soldier, type_id::N_Shielder}) {
    bool had = false;
    for_each_soldier_body(f, body_type, npc, [&](FrameObject& b) {
      b.destroy();
      had = true;
    });
    if (had) npc.destroy();
  }
}

void section3_town_rooms_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  // The presence test tells a used-up quota from no fight at all. In the air nothing is cleared,
  // so the same test is made again on the next pass.
  if (story.has("murderrate") && story.get_number("murderrate") <= 0 && value(protagonist(f), alt::Mother::air) == air_state::grounded) {
    load_cutscene_scripts_call2(f, "veshfight2", "veshfight3");
    start_cutscene_call(f, 1);
    // Without this the scene would start again on every grounded pass. It also stops room 5 from
    // building the fight's wall at its next start.
    story.remove("murderrate");
    story.remove("murderrate2");
    town_fight_cleanup(f);
  }
  if (story.has("savedtown1")) {
    for_each_numbered(f, type_id::NPC, [&](FrameObject& n) {
      const double kind = value(n, alt::NPC::type);
      // The kind is checked before any body is looked up, so an NPC of another kind keeps its body
      // even if that is an N_Soldier.
      if (kind != npc_kind::soldier && kind != npc_kind::shield_soldier) return;
      remove_soldier_bodies(f, n);
    });
  }
}
