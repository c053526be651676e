// Room 12 of the first area, the village square. On a night visit ("village17" 10 or 11) the room
// turns blue and builds the arena boss, dormant, and switches its fight on; the night's scripted
// walks follow the protagonist across the square; after the return home the sad scene waits in
// the upper left corner, a marker bobs over the way on, and the home's decorations sway.

#include <cmath>

#include "game/areas/area01/area01.h"
#include "game/areas/area01/arena_boss.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/channels.h"

namespace {

namespace M = alt::Mother;
namespace P = alt::BossPart::Arena;
namespace E = alt::Effects;
namespace piece = arena_piece;

// The night's story steps ("village17").
enum class VillageNight : int { attack = 10, attack_again = 11, square_crossed = 12, square_left = 13 };

// Each pair gives the x beyond which a walk starts and the x it goes to, so the walks carry the
// protagonist on to the right, by about 64 and 10 pixels.
constexpr double kSquareWalkFrom = 896, kSquareWalkTo = 960, kSquareLeaveFrom = 1696, kSquareLeaveTo = 1706;
// kMarkerY is only where the marker is created. Once bob_markers runs, the height is worked out
// afresh from kMarkerRestY, between 634 and 646 while variable2 is 0.
constexpr double kMarkerX = 1920, kMarkerY = 635, kMarkerRestY = 640, kMarkerBob = 6;
constexpr int kMarkerFrame = 43;
// Rates in degrees per second: the marker finishes a bob in 1.5 s and the decorations a sway in 3
// s. kDecorSway is the largest tilt in degrees to either side.
constexpr double kMarkerTurnRate = 240, kDecorTurnRate = 120, kDecorSway = 2;
constexpr double kGateTag = 10102;
constexpr double kPlimseyMenu = 1971;

// The result of first_of is dereferenced at once, so callers rely on the room holding a
// ViewAnchor.
FrameObject& view_anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
double village(GameFrame& f) { return story_number(f, HT_SLOT(), story_flag::village17); }
void set_village(GameFrame& f, VillageNight s) { f.story_flags()->set_double_cached(HT_SLOT(), story_flag::village17, as_number(s)); }
bool at_night(GameFrame& f) { return village(f) >= as_number(VillageNight::attack) && village(f) <= as_number(VillageNight::attack_again); }

// Only writes the order, the state in move1 and the target x in move3; the protagonist's position
// is not touched here.
void walk_to(GameFrame& f, double x) {
  FrameObject& m = protagonist(f);
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = x;
}
// Used for the night's walks, which run without start_cutscene_call and so raise the cutscene
// value and the NPC scene flag themselves.
void scripted_walk(GameFrame& f, double x) {
  walk_to(f, x);
  value(protagonist(f), M::cutscene) = 1;
  set_level_flag(f, level_flag::npc_scenes, true);
}

// --- the boss's pieces ---

struct PieceRow {
  int part;
  int frame;
  // Mirroring is done with a negative width, see make_piece.
  bool mirrored;
  bool hidden;
};
// In the order the room makes them; the body comes at (896, 558), the controller after it.
constexpr PieceRow kBeforeBody[] = {
    {piece::cannon_right, 8, true, false}, {piece::cannon_left, 8, false, false}, {piece::plate, 12, false, true},
    {piece::spear, 6, false, false},       {piece::core_back, 9, true, false},    {piece::core, 9, false, false},
    {piece::swing_right, 2, true, false},  {piece::swing_left, 2, false, false},  {piece::aim_right, 3, true, false},
    {piece::aim_left, 3, false, false},
};
// Kept apart from kBeforeBody because these are created after the body and the controller; joining
// the tables would change the creation order.
constexpr PieceRow kAfterBody[] = {
    {piece::joint_right, 4, true, false},
    {piece::joint_left, 4, false, false},
    {piece::dust_right, 5, true, false},
    {piece::dust_left, 5, false, false},
};
constexpr double kBodyX = 896, kBodyY = 558;
constexpr int kBodyFrame = 1;

// The frame is forced before the width is read, so a mirrored piece negates the width it has with
// its own frame in place.
void make_piece(GameFrame& f, const PieceRow& row, double x, double y) {
  Sprite& p = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
  value(p, P::part_number) = row.part;
  p.force_frame(row.frame);
  if (row.mirrored) p.set_width(static_cast<float>(-p.get_width()));
  if (row.hidden) p.set_visible(false);
}

// --- the room's groups ---

void tint_all(GameFrame& f, int type) {
  for_each_instance(f, type, [](FrameObject& o) { home::tint_keeping_alpha(o, 14, 134, 254); });
}

// Called on the first pass of a night visit. It repaints the two sky bands, raises the area's
// arena_boss switch and builds the pieces that fight needs.
void start_village_attack(GameFrame& f) {
  for_each_instance(f, type_id::SkyBand, [](FrameObject& b) {
    if (value(b, alt::SkyBand::band) == 1) sprite_of(b).force_frame(3);
    if (value(b, alt::SkyBand::band) == 2) home::tint_keeping_alpha(b, 0, 48, 143);
  });
  f.state<Area01State>().arena_boss = true;
  build_arena_boss_parts(f);
}

Sprite& bobbing_marker(GameFrame& f, int layer) {
  Sprite& marker = *make_effect(f, kMarkerX, kMarkerY, layer);
  marker.force_frame(kMarkerFrame);
  // This type is all that is_marker looks at, so it is what makes bob_markers pick the effect up.
  value(marker, E::type) = effect_kind::cloud;
  return marker;
}

// Everything here belongs to the room's first pass; later passes return at once, so the floor, the
// marker and the boss are not made again.
void room12_setup(GameFrame& f) {
  if (!home::room_starts(f)) return;
  Sprite& floor = new_sprite(f, type_id::ObstacleBox, 448, 352, level_layer::collisions);
  floor.set_width(896);
  floor.set_height(32);
  value(floor, alt::ObstacleBox::wall_id) = 384;
  value(floor, alt::ObstacleBox::link_id) = 99;
  // This has no lower bound, unlike at_night, so the music call is also made on visits before step
  // 10.
  if (village(f) <= as_number(VillageNight::attack_again)) play_music_layers_call(f, 0, 0, 45, 33);
  if (at_night(f)) {
    for (int type : {type_id::FirstAreaBackdropB, type_id::FirstAreaBackdropA, type_id::VillageParallax,
                     type_id::FirstAreaBackdropC}) {
      tint_all(f, type);
    }
    text(view_anchor(f), alt::ViewAnchor::autoplay) = "yeska,3,1";
    start_village_attack(f);
  }
  // Reaches one step further than at_night: a visit that starts at step 12 gets the marker, but no
  // blue tint and no boss.
  if (village(f) >= as_number(VillageNight::attack) && village(f) <= as_number(VillageNight::square_crossed)) {
    bobbing_marker(f, level_layer::sprites);
  }
}

void room12_village_walk(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // In a boss rush the protagonist is put at x 897, one pixel past kSquareWalkFrom, so with the
  // story at step 11 the first walk below starts in this same pass.
  if (home::room_starts(f) && story_has(f, HT_SLOT(), story_flag::bossrush)) {
    value(m, M::direction) = 1;
    value(m, M::x) = 897;
    value(m, M::y) = 352;
    m.set_position(value(m, M::x), value(m, M::y));
    // The camera's own x and its three stored positions all get the protagonist's x, so none of
    // them still holds an earlier place.
    FrameObject& camera = *first_of(f, type_id::Scroll);
    camera.set_x(value(m, M::x));
    value(camera, alt::Scroll::forcex) = value(m, M::x);
    value(camera, alt::Scroll::gox) = value(m, M::x);
    value(camera, alt::Scroll::x) = value(m, M::x);
  }
  // Moving the story to step 12 makes this fire once. Step 10 does not start the walk, only step
  // 11 does.
  if (village(f) == as_number(VillageNight::attack_again) && m.exact_x > kSquareWalkFrom) {
    set_village(f, VillageNight::square_crossed);
    value(view_anchor(f), alt::ViewAnchor::scene_step) = 1;
    value(view_anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
    scripted_walk(f, kSquareWalkTo);
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) == gadget_kind::pulley && value(g, alt::Gadget::value11) == kGateTag) g.destroy();
    });
  }
  // Reads the step again after the block above. A protagonist already past 1696 at step 11
  // therefore runs through both blocks in one pass, ending at step 13 with 1706 as his target.
  if (village(f) == as_number(VillageNight::square_crossed) && m.exact_x > kSquareLeaveFrom) {
    set_village(f, VillageNight::square_left);
    value(view_anchor(f), alt::ViewAnchor::scene_step) = 3;
    scripted_walk(f, kSquareLeaveTo);
  }
}

bool is_marker(FrameObject& e) { return value(e, E::type) == effect_kind::cloud; }

// Moves each marker's phase on, then wraps it and sets the height. For example, phase 354 plus 12
// gives 366, wrapped to 6, and the y becomes 640 + variable2 + 6 * sin(6°). The pause menu freezes
// phase and height alike.
void bob_markers(GameFrame& f) {
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_marker, [](FrameObject& e) {
    value(e, E::variable) += kMarkerTurnRate * dt();
  });
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_marker, [](FrameObject& e) {
    if (value(e, E::variable) >= kFullTurn) value(e, E::variable) -= kFullTurn;
    e.set_y(kMarkerRestY + value(e, E::variable2) + kMarkerBob * sin_deg(value(e, E::variable)));
  });
}

// The sad scene after the return home: waits in the upper left corner of the square.
void sad_scene_trigger(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // Fires only left of x 960 and above y 374, and only while "blocky2" is not above 0. Setting it
  // to 1 below keeps the scene from starting twice.
  if (story_number(f, HT_SLOT(), "blocky2") > 0 || m.exact_x >= 960 || m.exact_y >= 374) return;
  f.story_flags()->set_double_cached(HT_SLOT(), "blocky2", 1);
  f.story_flags()->set_double_cached(HT_SLOT(), story_flag::objective, 1740);
  // Relies on the script that the caller loaded on the room's first pass, "sad_yeska" or
  // "sad_yeska2".
  start_cutscene_call(f, 1);
  walk_to(f, 896);
}

void sad_yeska_setup(GameFrame& f) {
  if (home::room_starts(f)) {
    Sprite& marker = bobbing_marker(f, level_layer::front);
    marker.set_width(static_cast<float>(-marker.get_width()));
    marker.move_to_back();
    load_cutscene_scripts_call(f, "sad_yeska");
    Sprite& actor = new_sprite(f, type_id::Demo, 736, 352, level_layer::collisions);
    text(actor, alt::Demo::animation) = "Kneel";
    value(actor, alt::Demo::nextanim) = 0;
    // The range starts and ends on frame 4, so the kneeling pose is a single frame.
    value(actor, alt::Demo::animstart) = 4;
    value(actor, alt::Demo::animend) = 4;
    value(actor, alt::Demo::direction) = -1;
    value(actor, alt::Demo::uid) = -1;
    value(actor, alt::Demo::id) = 1;
    Sprite& yeska = new_sprite(f, type_id::N_Yeska, 736, 352, level_layer::sprites);
    // Needs a Tavik in the room, since the result of first_of is dereferenced directly.
    yeska.move_behind(*first_of(f, type_id::Tavik));
  }
  sad_scene_trigger(f);
}

void room12_home_decor(GameFrame& f) {
  if (home::room_starts(f)) {
    Sprite& back = new_sprite(f, type_id::BossPart, 2076, 632, level_layer::front);
    back.set_animation("Random");
    back.force_frame(1);
    value(back, P::prop_kind) = 1;
    back.move_to_back();
    Sprite& front = new_sprite(f, type_id::BossPart, 2076, 632, level_layer::back);
    front.set_animation("Random");
    front.force_frame(2);
    value(front, P::prop_kind) = 2;
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, 1821, 474, level_layer::collisions);
    wall.set_width(510);
    wall.set_height(400);
  }
  // Comes after the set-up, so a pause holds the sway still but cannot make the room miss its
  // props and wall.
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  // Takes each BossPart in the room without asking for prop_kind. Here rest_y holds the sway's
  // phase in degrees, not a height.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    double& phase = value(p, P::rest_y);
    phase += kDecorTurnRate * dt();
    if (phase >= kFullTurn) phase -= kFullTurn;
    sprite_of(p).set_angle(static_cast<float>(kDecorSway * sin_deg(phase)));
  });
}

void room12_return_home(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  // Inserted: a set would change nothing while the key is absent, and the sad scene would never come.
  if (!story_has(f, HT_SLOT(), "blocky2") && story_has(f, HT_SLOT(), "backhome")) story.set_double_if_absent("blocky2", 0);
  // "blocky2" drives this part: absent, no sad scene; 0, the scene waits; 1, it has started and
  // the markers still bob; above 1, the markers are left alone. The flag is taken before
  // sad_scene_trigger can raise the number.
  const bool sad = story_has(f, HT_SLOT(), "blocky2") && story_number(f, HT_SLOT(), "blocky2") <= 0;
  if (sad && story_number(f, HT_SLOT(), "caught_yeska") != 2) sad_yeska_setup(f);
  if (sad && story_number(f, HT_SLOT(), "caught_yeska") == 2) {
    if (home::room_starts(f)) load_cutscene_scripts_call(f, "sad_yeska2");
    sad_scene_trigger(f);
  }
  if (story_has(f, HT_SLOT(), "blocky2") && story_number(f, HT_SLOT(), "blocky2") <= 1) bob_markers(f);
  Hashtable& scene = *f.scene_variables();
  // "done" works as a one-time message: it is removed once handled, whether or not the party key
  // was there to be set.
  if (scene.has("done")) {
    if (story.has(story_flag::party)) story.set_string(story_flag::party, "2");
    scene.remove("done");
  }
  if (story_has(f, HT_SLOT(), "backhome")) room12_home_decor(f);
}

void kestil_boat_trigger(GameFrame& f) {
  const bool waiting = story_number(f, HT_SLOT(), "kestil_bar") == 2;
  // The script is loaded only on the room's first pass, while the position is tested on each pass.
  if (home::room_starts(f) && waiting) load_cutscene_scripts_call(f, "kestil_boat");
  if (!waiting || protagonist(f).exact_x < 1872) return;
  Hashtable& story = *f.story_flags();
  // "kestil_bar" is among the removed keys, which ends the waiting state and keeps the cutscene
  // from starting again on the next pass.
  for (const char* key : {"kestil_bar", "harrik_center", "ibbet_sarrick"}) story.remove(key);
  start_cutscene_call(f, 1);
  walk_to(f, 1936);
}

void go_to_gavrosh(GameFrame& f) {
  if (story_number(f, HT_SLOT(), "go_gavrosh") != 1) return;
  // Going from 1 to 2 makes the move to the new place happen once.
  f.story_flags()->set_double_cached(HT_SLOT(), "go_gavrosh", 2);
  FrameObject& m = protagonist(f);
  // The protagonist's stored position is written along with the object's own, and the camera
  // follows below, so all agree on the new place.
  value(m, M::x) = 2064;
  value(m, M::y) = 474;
  m.set_position(round_half_up(value(m, M::x)), round_half_up(value(m, M::y)));
  f.story_flags()->set_double_cached(HT_SLOT(), story_flag::objective, 1744);
  pause_channel(sound_channel::wall_slide);  // channel 0, the room's ambience
  FrameObject& camera = *first_of(f, type_id::Scroll);
  camera.set_x(value(m, M::x));
  value(camera, alt::Scroll::x) = value(m, M::x);
  value(camera, alt::Scroll::gox) = value(m, M::x);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    // Both values must match; effects of the harbour scene without dontdestroy at 1 stay.
    if (value(e, E::cutscene) == area01_effect_mark::harbour_scene && value(e, E::dontdestroy) == 1) e.destroy();
  });
}

void plimsey_sit_trigger(GameFrame& f) {
  if (!story_has(f, HT_SLOT(), "plimsey2")) return;
  // The trigger call below takes no actor argument, so it is made with the Demo of id 1 selected.
  with_kept(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& a) { return value(a, alt::Demo::id) == 1; },
            [&](InstanceList&) {
              const bool menu = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& e) {
                                  return value(e, alt::MenuElement::text_id) == kPlimseyMenu;
                                }) > 0;
              // Until the menu element appears the key stays, and the test is repeated on the next
              // pass.
              if (!menu) return;
              set_actor_trigger_string_call(f, "5,1984,-40,-162,Plimsey,1,1,0,0,Sit");
              f.story_flags()->remove("plimsey2");
            });
}

}  // namespace

void build_arena_boss_parts(GameFrame& f) {
  // One boss per visit: a second call finds the controller and builds nothing.
  if (f.instances(type_id::N_Controller).size() > 0) return;
  // The fight starts afresh: nothing of an earlier attempt's schedule or bar stays.
  for (arena::Key key : {arena::Key::keepspearing, arena::Key::dontshootdamnit, arena::Key::cannonsssss, arena::Key::bossmax}) {
    fight_keys::remove(f, key);
  }
  FrameObject& anchor = view_anchor(f);
  // Most pieces start at a point relative to the view, cut to whole pixels: an anchor at (384.6,
  // 174.2) gives (896, 558). The body ignores the view and has its fixed place.
  const double x = trunc_i32(anchor.exact_x + 512), y = trunc_i32(anchor.exact_y + 384);
  for (const PieceRow& row : kBeforeBody) make_piece(f, row, x, y);
  make_piece(f, {piece::body, kBodyFrame, false, false}, kBodyX, kBodyY);
  Sprite& controller = new_sprite(f, type_id::N_Controller, 0, 0, level_layer::sprites);
  // Both values start at -2, so attack and attack_seen agree until one of them is changed.
  value(controller, alt::N_Controller::Arena::attack) = -2;
  value(controller, alt::N_Controller::Arena::attack_seen) = -2;
  controller.set_visible(false);
  for (const PieceRow& row : kAfterBody) make_piece(f, row, x, y);
}

// The set-up must come before the walk. On a boss rush at step 11 the walk can raise the story to
// 12 in the first pass, and at_night would then be false and the boss never built.
void area1_room12_events(GameFrame& f) {
  room12_setup(f);
  room12_village_walk(f);
  room12_return_home(f);
  kestil_boat_trigger(f);
  go_to_gavrosh(f);
  plimsey_sit_trigger(f);
}
