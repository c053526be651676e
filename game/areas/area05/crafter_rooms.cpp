// Four story rooms of the tower's middle floors. Room "20+" frees a captive crafter in two scenes,
// electrifies the wrench and arms the elevator duel; room "8+" plays the crafter's meeting and the
// doctor's scene and sends a scene's leave request to the village; room "13+" plays the argument
// over the gun; room "16+" gives the bullets back.

#include <string>

#include "game/areas/area05/area05.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// "-tower_crafter": 1 set by the freeing scene, then the walk and the first scene, then the wrench.
enum class CrafterState : int { freed = 1, walked = 2, wrench_electrified = 3 };

constexpr double kCrafterWalkTo = 1888, kDoctorStory = 5, kObjectiveDoctor = 2063, kWrenchPlus = 3;
// The half step 6.5 is a mark passed between two rooms: bullets_room_events writes it when the
// bullets are taken, and gun_argument_room_events turns it into 7 when it next runs.
constexpr double kGuidesAtCrafter = 10, kGuidesArguing = 6, kGuidesBackFromGun = 6.5, kGuidesAfterGun = 7;
constexpr double kGuidesAlter = 8, kGuidesAtBullets = 5;
constexpr int kBulletPropFrame = 94, kBulletsShownFrame = 5;
constexpr double kLandmarkRow = 51, kLandmarkCell = 55;
constexpr const char* kWrenchZone = "4,3,3588";
constexpr const char* kArgumentProp = "Animation,Default2,AnimFrame,18,#Cutscene,6,Width*,-1";

bool room_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
double special(GameFrame& f) { return value(protagonist(f), alt::Mother::move1); }
bool crafter_is(GameFrame& f, CrafterState s) { return state_is(story_table(f).get_number("-tower_crafter"), s); }
// A scene cannot start while the world's events are held (a hit stop, the pause): the steps that
// start one and mark it played wait for them.
bool world_running(GameFrame& f) { return level_flag_on(f, level_flag::world); }

// The count is cleared first so that lock_player does not run with a parameter count left over
// from an earlier call.
void lock_player_now_call(GameFrame& f) {
  f.params.count = 0;
  lock_player(f);
}

bool bullet_prop(FrameObject& p) {
  const Sprite& s = sprite_of(p);
  return s.animation_is("8") && s.get_frame() == kBulletPropFrame;
}

}  // namespace

// The story number under "-tower_crafter" decides which step may run, and each step writes the
// next number in the block that starts its scene, so neither scene starts twice. The number lives
// in the story table, so a return to the room goes on from the step reached.
void crafter_room_events(GameFrame& f) {
  const GameTable s = story_table(f);
  // The scripts for both scenes are loaded together while the key is still absent; the two scene
  // starts below load nothing themselves.
  if (!s.has("-tower_crafter") && room_starting(f)) load_cutscene_scripts_call2(f, "tower_freedcrafter", "tower_freedcrafter2");
  if (crafter_is(f, CrafterState::freed) && world_running(f)) {
    // move1 takes the special state and move3 the x to walk to, here 1888. Both are set before the
    // scene starts.
    value(protagonist(f), alt::Mother::move1) = special_state::walk_to_place;
    value(protagonist(f), alt::Mother::move3) = kCrafterWalkTo;
    start_cutscene_call(f, 1);
    s.set_double("-tower_crafter", as_number(CrafterState::walked));
    // This key arms the elevator: elevator_guard_room_events tests for its presence, and
    // elevator_ride_start removes it when the ride begins.
    s.set_double_if_absent("trigger_silver3", 1);
    s.set_double(story_flag::guideflies, kGuidesAtCrafter);
  }
  // The second scene waits until the item_get state is over. The presence of the electrifying key
  // is what counts, not its value, because the pickup request below creates it with 0.
  if (special(f) != special_state::item_get && s.has(story_flag::electrifying) && crafter_is(f, CrafterState::walked) && world_running(f)) {
    s.set_double(story_flag::wrenchplus, kWrenchPlus);
    s.set_string("map_icons", "tower+50+50+2,tower+53+47+2,tower+52+45+2");
    scene_table(f).set_double_if_absent("map_updated", 0);
    start_cutscene_call(f, 2);
    s.set_double("-tower_crafter", as_number(CrafterState::wrench_electrified));
  }
  if (scene_table(f).has("elecwrench")) {
    // The request is removed before it is served, so one request makes one zone.
    scene_table(f).remove("elecwrench");
    const FrameObject& m = protagonist(f);
    Sprite& zone = new_sprite(f, type_id::TriggerZone, trunc_i32(m.exact_x), trunc_i32(m.exact_y), level_layer::sprites);
    text(zone, alt::TriggerZone::record) = kWrenchZone;
    value(zone, alt::TriggerZone::kind) = trigger_zone_kind::item_pickup;
    // The zone is made at the player's own position and marked automatic.
    value(zone, alt::TriggerZone::automatic) = 1;
    // This comes after the wrench step, so when the key is first created here, the step above can
    // see it on the next pass at the earliest. An existing electrifying value is left as it is,
    // and "towerkeys" is then not touched either.
    if (!s.has(story_flag::electrifying)) {
      s.set_double_if_absent(story_flag::electrifying, 0);
      s.set_double_if_absent("towerkeys", 0);
    }
  }
}

void tower_room8_events(GameFrame& f) {
  const GameTable s = story_table(f);
  // The played keys are written only in the pass that starts the scene, so a pass in which the
  // world is held leaves the scene unplayed in the story.
  if (room_starting(f) && !s.has("-tower_grask") && s.has("-tower_crafter") && world_running(f)) {
    load_cutscene_scripts_call(f, "tower_grask");
    start_cutscene_call_flag(f, 1, 1);
    s.set_double_if_absent("-tower_grask", 1);
    s.set_double_if_absent("-grask_tower", 1);
    s.set_double_if_absent("theaterplaying", 1);
  }
  tower_leave_request(f);
  // The has test keeps out a story that has not begun this count. A count of 4 passes and is
  // raised to 5, which then fails the test, so the doctor's scene is started once.
  if (room_starting(f) && s.has("-theveldrane") && s.get_number("-theveldrane") <= kDoctorStory - 1 && world_running(f)) {
    s.set_double("-theveldrane", kDoctorStory);
    s.set_double(story_flag::objective, kObjectiveDoctor);
    s.set_string("map_icons", "wood+31+46+2");
    scene_table(f).set_double_if_absent("map_updated", 0);
    s.set_double_if_absent("asharrows", 1);
    set_array_cell_flag_call(f, kLandmarkRow, kLandmarkCell);
    load_cutscene_scripts_call(f, "doctor_tower");
    start_cutscene_call_flag(f, 1, 0);
  }
}

// An absent "-gunargument" prepares the scene, 1 starts it and 2 marks it started. The 1 is not
// written here, so this function waits for it and checks on each pass.
void gun_argument_room_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (room_starting(f) && !s.has("-gunargument")) {
    load_cutscene_scripts_call(f, "tower_argument");
    spawn_effect_call(f, "Back", 2124, 464, kArgumentProp);
  }
  if (s.get_number("-gunargument") == 1 && world_running(f)) {
    s.set_double("-gunargument", 2);
    s.set_double(story_flag::guideflies, kGuidesArguing);
    start_cutscene_call(f, 1);
    lock_player_now_call(f);
  }
  // The two guide steps run in this order on purpose: with "alterflies" present, 6.5 becomes 7 and
  // then 8 in the same pass. Comparing with 6.5 for equality is exact, since a double holds that
  // number without rounding.
  if (s.get_number(story_flag::guideflies) == kGuidesBackFromGun) s.set_double(story_flag::guideflies, kGuidesAfterGun);
  if (s.get_number(story_flag::guideflies) < kGuidesAlter && s.has("alterflies")) s.set_double(story_flag::guideflies, kGuidesAlter);
}

void bullets_room_events(GameFrame& f) {
  const GameTable s = story_table(f);
  // This only raises the guide step: 3 becomes 5, while 6 stays 6.
  if (s.get_number(story_flag::guideflies) < kGuidesAtBullets) s.set_double(story_flag::guideflies, kGuidesAtBullets);
  if (room_starting(f)) {
    f.params.count = 0;
    release_menu_elements(f);
  }
  // The state is read once, so the tests below agree with each other within the pass.
  const double state = special(f);
  // The pulsing glow tells the bullets apart from another item taken in the same item_get state.
  const bool bullets_item = count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) {
                              return value(e, alt::Effects::type) == effect_kind::pulsing_glow;
                            }) > 0;
  if (state == special_state::item_get && bullets_item) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      // Removing the glow also closes this block: later passes of the same item_get state find no
      // glow and do not give the bullets again.
      if (value(e, alt::Effects::type) == effect_kind::pulsing_glow) e.destroy();
    });
    s.set_string("bullets", "1,1,0,0,");
    s.set_double(story_flag::guideflies, kGuidesBackFromGun);
    s.set_double_if_absent("-towergunback", 1);
    value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type) = 1;
    for_each_instance(f, type_id::HudPiece, [](FrameObject& h) {
      if (value(h, alt::HudPiece::kind) == hud_piece_kind::bullet_icon) h.set_visible(true);
    });
  }
  const double y = protagonist(f).exact_y;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (!bullet_prop(p)) return;
    // Taking an item clears the bullet props at whatever height they stand; a key pickup clears
    // just those whose y equals the player's exactly.
    if (state == special_state::item_get || (state == special_state::key_pickup && p.exact_y == y)) p.destroy();
  });
  // This stands outside the block above, which needs the glow, so the frame is forced again on
  // each pass for as long as item_get lasts.
  if (state == special_state::item_get) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (sprite_of(e).animation_is("Get Bullets")) sprite_of(e).force_frame(kBulletsShownFrame);
    });
  }
}
