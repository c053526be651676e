// Room "14+" of the island town: the scientists' rows as the story goes on, the room's entry
// scene (story value 13), the white scene (24 to 25) whose script keys "white" .. "white5" start
// the glasses fight, release the room's roadblocks and end it, and the way on to the boss room.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/boss_room_white.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/log.h"
#include "runtime/platform/steam.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace fight_keys::verbs;

namespace {

namespace D = alt::Demo;
namespace N = alt::NPC;
namespace R = alt::Gadget::Roadblock;

// The room's wall that the end of the scene takes away.
namespace white_room_wall {
inline constexpr int32_t scene_wall = 37;
}  // namespace white_room_wall

// Numbers that Demo actors carry in their `id`; each_actor finds an actor by them.
constexpr double kScientist = 1, kLorcanzo = 2, kCompanionActor = 6, kWhiteActor = 7, kSecondScientist = 8;
// The story values of the room.
constexpr double kEntered = 13, kLorcanzoKnows = 14, kSceneStarts = 24, kSceneOver = 25;
// Entry: right of x 1280 between y 720 and 1440; he walks to 1760.
constexpr double kEntryX = 1280, kEntryTop = 720, kEntryBottom = 1440, kEntryWalkTo = 1760;
constexpr double kEntryObjective = 1734, kEndObjective = 1736, kSceneOne = 1;
// The way on: 584 pixels or more from x 1920.
constexpr double kRoomMiddle = 1920, kWayOnReach = 584;
constexpr double kScientistX = 1920, kScientistY = 1344, kFirstScientistX = 1840;
constexpr double kLorcanzoZoneX = 2176, kLorcanzoZoneY = 1344;
// The white scene's start: the protagonist and the scroll's places, the music layers.
constexpr double kSceneX = 3838, kSceneY = 1344, kSceneScrollX = 3200, kSceneScrollAbove = 48;
constexpr double kRoadblockRing = 120, kSceneRoadblockFrame = 11, kRoomLeft = 1280, kRoomRight = 2560;
constexpr double kViewMargin = 160, kViewWidth = 1280, kMarkerAbove = 8, kMarkerSide = 30, kMarkerFade = -30;
constexpr double kReleased = -100, kReleaseSlack = 16, kEndQuads = 10;
// What the fight needs when the scene's script has not placed White's box.
constexpr double kWhiteHealth = 500;

const std::string kWayOn = "1,vesh,29+,1,1,1";
const std::string kMapIcons = "vesh+58+30+2,vesh+45+30+2,vesh+46+31+2";
const std::string kScientistRow = "5,804,-200,-210,Scientist,1,1";
const std::string kSecondScientistRow = "5,805,-200,-240,Scientist,1,1";
const char* const kAchievement = "PLUMAR_TEVOSK";

FrameObject& location(GameFrame& f) { return *first_of(f, type_id::LocationObject); }
bool level_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
double vesh(GameFrame& f) { return story_number(f, HT_SLOT(), "vesh"); }
// Gives null when the type has no instance, so callers can skip their work. Places that call
// first_of directly do not make that check.
Sprite* first_sprite(GameFrame& f, int type) {
  return f.instances(type).empty() ? nullptr : &sprite_of(*first_of(f, type));
}

// A one-shot script key: true once, when it is there (it goes at once).
bool take_key(Hashtable& scene, std::string_view key) {
  if (!scene.has(key)) return false;
  scene.remove(key);
  return true;
}
// The same for a key of White's fight.
bool take_key(GameFrame& f, boss_room_white::Key k) {
  if (!has(f, k)) return false;
  remove(f, k);
  return true;
}

template <class Fn>
void each_actor(GameFrame& f, double id, Fn fn) {
  // Visits every Demo object with this id. With none in the room `fn` is simply not called, so
  // callers need no check of their own.
  for_each_of_kind(f, type_id::Demo, D::id, id, fn);
}

void checkpoint(GameFrame& f) {
  save_game_call(f, -1);
}

// --- the scientists' rows ---

void room14_title_return_event(GameFrame& f) {
  // Does nothing unless the flag is 1. Otherwise it queues the start frame, on top of the room
  // change its caller has just asked for.
  if (global_number(f, global_value::platform_flag_78) != 1) return;
  global_number(f, global_value::demo_mode) = 1;
  global_number(f, global_value::restart_request) = 1;
  global_number(f, global_value::restart_param) = 0;
  f.pending_frame_index = kStartFrameIndex;
}

// Sets up the room as it stands after the white scene: a second scientist joins at 1920, the first
// moves to 1840 beside him, and Lorcanzo's actor is told to go.
void room14_scientist_setup_events(GameFrame& f) {
  Sprite& actor = new_sprite(f, type_id::Demo, kScientistX, kScientistY, level_layer::sprites);
  value(actor, D::id) = kSecondScientist;
  value(actor, D::eyesfollow) = 1;
  Sprite& scientist = new_sprite(f, type_id::N_Scientist, kScientistX, kScientistY, level_layer::sprites);
  // The actor finds its figure through this identity value, so the sprite has to be made before
  // the link can be written.
  value(actor, D::uid) = scientist.get_identity_value();
  if (Sprite* tavik = first_sprite(f, type_id::Tavik)) scientist.move_behind(*tavik);
  spawn_actor_trigger_zone_at(f, actor, kSecondScientistRow);
  // Sets a value on the actor and leaves the object itself in place; it is not destroyed on this
  // line.
  each_actor(f, kLorcanzo, [](FrameObject& d) { value(d, D::destroy) = 1; });
  each_actor(f, kScientist, [](FrameObject& d) { d.set_x(kFirstScientistX); });
  give_actors_row(f, kScientist, kScientistRow);
}

void room14_late_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // Leaving counts at x 1336 or less and at 2504 or more, on either side of 1920, and not while
  // his `cutscene` value is 1. The condition can hold for several updates, and the if-absent
  // writes below leave keys that are already set alone.
  if (vesh(f) == kSceneOver && std::abs(m.exact_x - kRoomMiddle) >= kWayOnReach && value(m, alt::Mother::cutscene) != 1) {
    text(location(f), alt::LocationObject::room_change_request) = kWayOn;
    Hashtable& scene = *f.scene_variables();
    scene.set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::room_change);
    scene.set_double_if_absent_cached(HT_SLOT(), "transitype", 0);
    remove(f, CutsceneKey::skippo2);
    zero_player_state(f);
    room14_title_return_event(f);
  }
  if (level_starting(f)) {
    // Runs before the scientists are set up, and only at the start of a visit, so the actors are
    // not made twice.
    count_inventory_rows_call(f, 4);
    room14_scientist_setup_events(f);
  }
}

void room14_early_events(GameFrame& f) {
  if (level_starting(f)) {
    bool zone_there = false;
    for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
      // Compares for exact equality, so Lorcanzo's rows depend on a zone standing at precisely
      // (2176, 1344). Moving it by a pixel turns them off.
      zone_there = zone_there || (z.exact_x == kLorcanzoZoneX && z.exact_y == kLorcanzoZoneY);
    });
    if (zone_there) {
      // The lambda must capture nothing, or it would not convert to this plain function pointer.
      bool (*at_zone)(FrameObject&) = [](FrameObject& z) { return z.exact_x == kLorcanzoZoneX && z.exact_y == kLorcanzoZoneY; };
      if (vesh(f) >= kLorcanzoKnows) give_actors_row(f, kLorcanzo, "5,712,-200,-240,Lorcanzo,2,-1", at_zone);
      // Not an alternative to the line above: when both conditions hold, both rows are given and
      // this one comes last.
      if (story_has(f, HT_SLOT(), "veshkey2")) give_actors_row(f, kLorcanzo, "5,713,-170,-260,Lorcanzo,2,-1", at_zone);
    }
  }
  if (level_starting(f)) {
    count_inventory_rows_call(f, 4);
    // Read after the count call above, which has to bring it up to date first. One, two or three
    // rows choose a text; with none, or more than three, the scientist keeps the row he has.
    const double keys = value(*first_of(f, type_id::ControlState), alt::ControlState::inventory_row_count);
    if (keys == 1) give_actors_row(f, kScientist, "5,1698,-200,-210,Scientist,1,1");
    if (keys == 2) give_actors_row(f, kScientist, "5,1699,-200,-210,Scientist,1,1");
    if (keys == 3) give_actors_row(f, kScientist, "5,715,-200,-300,Scientist,1,1");
  }
}

// --- the white scene ---

}  // namespace

// Puts every roadblock of one ring at its place on the circle and marks it open. The ring is read
// from token 1 of the gadget's parameters, and gadgets of another kind or ring are left alone. It
// stands outside the unnamed namespace so that other sources can link to it.
void place_ring_roadblocks(GameFrame& f, double ring) {
  for_each_instance(f, type_id::Gadget, [ring](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
    if (string_to_int(get_token(text(g, alt::Gadget::params), 1, ",")) != ring) return;
    // From the start point, `distance` along `angle`: a start x of 1000, angle 0 and distance 50
    // give x 1050 and leave y as it was. The values keep their fractions; only the object's own
    // place below is rounded.
    value(g, R::x) = value(g, R::start_x) + cos_deg(value(g, R::angle)) * value(g, R::distance);
    value(g, R::y) = value(g, R::start_y) + sin_deg(value(g, R::angle)) * value(g, R::distance);
    value(g, R::open_state) = 1;
    place_at(g, round_half_up(value(g, R::x)), round_half_up(value(g, R::y)));
  });
}

namespace {

void room14_white_start_event(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // Filled before the checkpoint below is saved. In a challenge level the health stays as it is.
  if (global_number(f, global_value::challenge_level) != 1) value(anchor, alt::ViewAnchor::health) = protagonist_health::full;
  checkpoint(f);
  play_music_layers_call(f, 0, 19, 0, 0);
  // Set after the checkpoint, which is therefore saved while the story still holds 24. The new
  // value also stops the caller from starting the scene again on the next update.
  f.story_flags()->set_double_cached(HT_SLOT(), "vesh", kSceneOver);
  FrameObject& m = protagonist(f);
  m.set_position(kSceneX, kSceneY);
  value(m, alt::Mother::x) = kSceneX;
  value(m, alt::Mother::y) = kSceneY;
  // Uses the y he was just given: 1344 - 48 = 1296.
  first_of(f, type_id::Scroll)->set_position(kSceneScrollX, m.exact_y - kSceneScrollAbove);
  // Empties every scene key, so it must come before the cutscene starts; run later, it could wipe
  // keys the script had already sent.
  f.scene_variables()->clear();
  start_cutscene_call(f, kSceneOne);
  place_ring_roadblocks(f, kRoadblockRing);
}

// White's box for the fight, when the scene's script has not placed one: on the first N_White,
// as wide as half of it and as tall.
void ensure_white_box(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    found = found || value(n, N::type) == isle_box::glasses_fighter;
  });
  Sprite* w = first_sprite(f, type_id::N_White);
  // Nothing to do when a box is already there, and nothing to copy a place from when White is
  // missing.
  if (found || w == nullptr) return;
  log_write_cstring("Glasses scene: the scene placed no box of White's (NPC type -77); one stands in on N_White\n");
  Sprite& box = new_sprite(f, type_id::NPC, trunc_i32(w->exact_x), trunc_i32(w->exact_y), level_layer::collisions);
  value(box, N::type) = isle_box::glasses_fighter;
  // The object is created on whole pixels, while these values keep White's exact place.
  value(box, N::x) = w->exact_x;
  value(box, N::y) = w->exact_y;
  // A mirrored sprite has a negative width. At -120 the box becomes 60 wide, and the sign goes
  // into `direction` as -1.
  value(box, N::width) = std::abs(w->get_width()) * 0.5;
  value(box, N::height) = w->get_height();
  value(box, N::health) = kWhiteHealth;
  value(box, N::maxhealth) = kWhiteHealth;
  value(box, N::seeme) = 1;
  value(box, N::direction) = w->get_width() < 0 ? -1 : 1;
  text(box, N::weaknesses) = "1,1,1,1,1,1,0";
}

void white_fight_start_events(GameFrame& f) {
  // Clears the trigger zones between x 1280 and 2560, both ends included. white_end_events later
  // gives the second scientist a new one.
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (z.exact_x >= kRoomLeft && z.exact_x <= kRoomRight) z.destroy();
  });
  // The companion's box, on each "white" the script sends.
  if (Sprite* y = first_sprite(f, type_id::N_Yeska); y != nullptr) {
    Sprite& c = new_sprite(f, type_id::NPC, y->exact_x, y->exact_y, level_layer::collisions);
    c.set_position(y->exact_x, y->exact_y);
    value(c, N::type) = npc_kind::shotgun_companion;
    value(c, N::notenemy) = 1;
  }
  // An actor's `uid` can hold the identity of its sprite, as in the scientists' setup. Here it is
  // overwritten with the actor's own number negated, -6 for the companion and -7 for White.
  each_actor(f, kCompanionActor, [](FrameObject& d) { value(d, D::uid) = -kCompanionActor; });
  each_actor(f, kWhiteActor, [](FrameObject& d) { value(d, D::uid) = -kWhiteActor; });
  ensure_white_box(f);
}

// Makes a hidden marker piece 8 pixels above White and behind it in the drawing order. `fading`
// gives it the fade value from the start, for a scene that ends without a marker. Without White
// none is made.
void make_white_marker(GameFrame& f, bool fading) {
  Sprite* w = first_sprite(f, type_id::N_White);
  if (w == nullptr) return;
  Sprite& marker = new_sprite(f, type_id::HudPiece, trunc_i32(w->exact_x), trunc_i32(w->exact_y - kMarkerAbove),
                              level_layer::sprites);
  value(marker, alt::HudPiece::kind) = hud_piece_kind::reveal_burst;
  marker.set_animation("Menu");
  value(marker, alt::HudPiece::value10) = kMarkerSide;
  // Takes the sign opposite to White's width, so a mirrored White at width -100 gives 1.
  value(marker, alt::HudPiece::value11) = -sign(w->get_width());
  if (fading) value(marker, alt::HudPiece::value15) = kMarkerFade;
  marker.set_visible(false);
  marker.move_behind(*w);
}

// Keeps White's actor 160 pixels inside both edges of the view and carries White along when it had
// to be moved. With the view's left at 3200 the actor stays between 3360 and 4320, so one at 4400
// is set back to 4320.
void white_actor_clamp_events(GameFrame& f) {
  const double left = first_of(f, type_id::ViewAnchor)->exact_x;
  auto copy_to_whites = [&](double x) {
    for_each_instance(f, type_id::N_White, [&](FrameObject& w) { w.set_x(x); });
  };
  bool moved = false;
  double x = 0;
  each_actor(f, kWhiteActor, [&](FrameObject& d) {
    if (d.exact_x > left + kViewWidth - kViewMargin) {
      d.set_x(left + kViewWidth - kViewMargin);
      moved = true;
      x = d.exact_x;
    }
  });
  // The Whites are touched only when an actor was out of bounds; otherwise they keep their own x.
  if (moved) copy_to_whites(x);
  moved = false;
  each_actor(f, kWhiteActor, [&](FrameObject& d) {
    if (d.exact_x < left + kViewMargin) {
      d.set_x(left + kViewMargin);
      moved = true;
      x = d.exact_x;
    }
  });
  if (moved) copy_to_whites(x);
}

void white_marker_events(GameFrame& f) {
  bool actor = false;
  each_actor(f, kWhiteActor, [&](FrameObject&) { actor = true; });
  // Comes before the marker is made, because the marker takes its place from White and White may
  // be shifted here.
  if (actor) white_actor_clamp_events(f);
  make_white_marker(f, false);
}

// Lets go of the roadblocks whose x is at least `from` and below `to`. With `only_on`, those whose
// `open_state` is already 0 are passed over and keep their speed.
void release_roadblocks(GameFrame& f, double from, double to, bool only_on) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
    if (only_on && value(g, R::open_state) == 0) return;
    if (g.exact_x < from || g.exact_x >= to) return;
    value(g, R::open_state) = 0;
    value(g, R::speed) = kReleased;
  });
}

void white_gadget_release_event(GameFrame& f) {
  const double left = first_of(f, type_id::ViewAnchor)->exact_x;
  // Takes the 1280 pixels of the view exactly, whatever state the roadblocks are in.
  release_roadblocks(f, left, left + kViewWidth, false);
}

void white_end_events(GameFrame& f) {
  set_steam_achievement(kAchievement);
  show_speech_bubble_call(f, kAchievement);
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
    if (value(o, alt::ObstacleBox::wall_id) == white_room_wall::scene_wall) o.destroy();
  });
  const double left = first_of(f, type_id::ViewAnchor)->exact_x;
  // Reaches 16 pixels past the view on both sides, but skips roadblocks that "white4" has already
  // let go.
  release_roadblocks(f, left - kReleaseSlack, left + kViewWidth + kReleaseSlack, true);
  // Counts the markers found and also serves as the index that pairs each with a White.
  int marker = 0;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    if (value(p, alt::HudPiece::kind) != hud_piece_kind::reveal_burst) return;
    global_number(f, global_value::scratch_counter) = 1;
    value(p, alt::HudPiece::value15) = kMarkerFade;
    if (!f.instances(type_id::N_White).empty()) p.move_behind(*partner(f, type_id::N_White, marker));
    ++marker;
  });
  // With no marker to fade out, a new one is made that fades from the start.
  if (marker == 0) make_white_marker(f, true);
  give_actors_row(f, kScientist, kScientistRow);
  // Makes the zone directly at the actor, and does nothing when the second scientist is not in the
  // room.
  each_actor(f, kSecondScientist, [&](FrameObject& d) { spawn_actor_trigger_zone_at(f, d, kSecondScientistRow); });
}

// The health bar follows White's box; the marker floats over White.
void white_bar_and_marker(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  int boxes = 0;
  // Counted first because the number is the divisor below; with no box the whole step is skipped
  // and the bar keeps its last values.
  for (int k = 0; k < npcs.size(); ++k) boxes += value(*npcs.instance(k), N::type) == isle_box::glasses_fighter ? 1 : 0;
  if (boxes > 0) {
    int i = 0;
    for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
      if (!is_boss_bar_piece(p)) return;
      // Deals the boxes out to the bar pieces in turn: with two boxes, three pieces get box 0, box
      // 1 and box 0 again.
      const int wanted = i++ % boxes;
      int seen = 0;
      for (int k = 0; k < npcs.size(); ++k) {
        FrameObject& n = *npcs.instance(k);
        // `seen` rises only for White's boxes, because the || stops at the type check for any
        // other NPC. Swapping the two conditions would count every NPC and pick the wrong box.
        if (value(n, N::type) != isle_box::glasses_fighter || seen++ != wanted) continue;
        value(p, alt::HudPiece::value10) = value(n, N::health);
        value(p, alt::HudPiece::value11) = value(n, N::maxhealth);
      }
    });
  }
  // Without White the markers stay where they are.
  if (f.instances(type_id::N_White).empty()) return;
  int m = 0;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    if (value(p, alt::HudPiece::kind) != hud_piece_kind::reveal_burst) return;
    FrameObject& w = *partner(f, type_id::N_White, m++);
    p.set_position(w.exact_x, w.exact_y - kMarkerAbove);
  });
}

void room14_white_scene_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  Hashtable& scene = *f.scene_variables();
  FrameObject& m = protagonist(f);
  // All bounds are strict, and the story check lets the entry run once, since it raises the value
  // to 13.
  if (vesh(f) < kEntered && m.exact_x > kEntryX && m.exact_y > kEntryTop && m.exact_y < kEntryBottom) {
    // The checkpoint keeps the story value from before the entry.
    checkpoint(f);
    story.set_double_cached(HT_SLOT(), "vesh", kEntered);
    story.set_string_cached(HT_SLOT(), "map_icons", kMapIcons);
    scene.set_double_if_absent_cached(HT_SLOT(), "map_updated", 0);
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = kSceneOne;
    story.set_double_cached(HT_SLOT(), story_flag::objective, kEntryObjective);
    // He is sent walking to x 1760 with the cutscene value already set, so the entry begins in the
    // same update that notices him.
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = kEntryWalkTo;
    value(m, alt::Mother::cutscene) = 1;
    set_level_flag(f, level_flag::npc_scenes, true);
  }
  // The scene starts only while the world runs, so that the raised story value never stands
  // without its cutscene.
  if (vesh(f) == kSceneStarts && level_flag_on(f, level_flag::world)) {
    // Loaded before the start event, which launches the cutscene.
    load_cutscene_scripts_call2(f, "veshwhite8", "veshwhite9");
    room14_white_start_event(f);
  }
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::roadblock && g.exact_x >= kRoomLeft && g.exact_x <= kRoomRight) {
      // Forced again on every update, at any point of the story, so the roadblocks between 1280
      // and 2560 hold this frame.
      sprite_of(g).force_frame(kSceneRoadblockFrame);
    }
  });
  if (take_key(f, boss_room_white::Key::white2)) text(*first_of(f, type_id::Tavik), alt::Tavik::interact) = "121,roadblock";
  if (take_key(f, boss_room_white::Key::white)) {
    // Shows the bar before the box is sure to exist; its numbers are filled in by
    // white_bar_and_marker once there is a box to read.
    show_boss_health_bar_call(f, 0, 1);
    f.state<Area03State>().glasses_scene = true;
    white_fight_start_events(f);
  }
  if (take_key(scene, "white3")) white_marker_events(f);
  if (take_key(scene, "white4")) white_gadget_release_event(f);
  if (take_key(scene, "white5")) {
    story.set_string_cached(HT_SLOT(), story_flag::party, "2");
    // Half his height lifts the drop point from his own y: at y 1344 and a height of 100 the quads
    // fall from 1294.
    const float half = static_cast<float>(sprite_of(m).get_height()) * 0.5f;
    drop_quads_call(f, m.exact_x, m.exact_y - half, kEndQuads);
    // Cleared before white_end_events, which sets it to 1 when it finds a marker.
    global_number(f, global_value::scratch_counter) = 0;
    story.set_double_cached(HT_SLOT(), story_flag::objective, kEndObjective);
    // Has to come before white_end_events, which places the markers behind White; in the other
    // order White would end up behind its own marker.
    for_each_instance(f, type_id::N_White, [](FrameObject& w) { w.move_to_back(); });
    story.set_double_if_absent_cached(HT_SLOT(), "fuckveshdoor", 1);
    story.set_double_if_absent_cached(HT_SLOT(), "-fuckveshdoor", 1);
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = protagonist_health::full;
    white_end_events(f);
  }
  // Runs on every update after the keys, so bar and markers follow White through the whole fight.
  white_bar_and_marker(f);
}

}  // namespace

// Places a sign zone on the actor, tied to it by the actor's number and carrying `row` as its
// record. It makes nothing while the function groups are off, so callers cannot count on a zone
// being there afterwards.
void spawn_actor_trigger_zone_at(GameFrame& f, const FrameObject& actor, const std::string& row) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  Sprite& zone = new_sprite(f, type_id::TriggerZone, trunc_i32(actor.exact_x), trunc_i32(actor.exact_y), level_layer::collisions);
  value(zone, alt::TriggerZone::kind) = trigger_zone_kind::sign;
  value(zone, alt::TriggerZone::actor_id) = value(actor, D::id);
  text(zone, alt::TriggerZone::record) = row;
}

void section3_room14_events(GameFrame& f) {
  if (f.story_flags() == nullptr || f.scene_variables() == nullptr) return;
  // The story value is read again after the scene events, which can change it. In the update that
  // takes it from 24 to 25, the late events have already been passed over and the early ones no
  // longer apply, so neither runs beside the scene's start. An entry that raises it to 13 is still
  // followed by the early events.
  if (vesh(f) >= kSceneOver) room14_late_events(f);
  room14_white_scene_events(f);
  if (vesh(f) < kSceneOver) room14_early_events(f);
}
