// Room "6+" of the home village, where the sniper duel is fought: the meeting before it (the room's
// entry builds the duel's target box), the scene's triggers that fence the camera, switch the duel
// on and off and open the roadblock, the boss rush's quick start and end, the actors put back after
// the duel, the armour's chips and the blue puffs rising from the target.

#include <string>
#include <utility>

#include "game/areas/area01/area01.h"
#include "game/areas/area01/sniper_duel.h"
#include "game/areas/extra/extra.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// The room's own memory: the blue puffs' timer, which starts at 0.
struct DuelRoomState {
  EverySecondsMemo puffs{0};
};

// Where the meeting and the duel happen.
constexpr double kMeetingX = 1440, kMeetingY = 448;
constexpr double kTargetX = 1852, kTargetY = 1300, kTargetWidth = 140, kTargetHeight = 124;
constexpr double kTargetLink = 5;
constexpr double kMeetingStartX = 1248, kWalkToX = 1374;
constexpr double kRushStartX = 1376, kRushStartY = 1424, kRushCameraX = 1920;
constexpr double kFenceSide = 1920, kFenceTop = 1320, kFenceBottom = 1494;
constexpr double kSniperHomeX = 1840, kSniperHomeY = 1424, kFriendHomeX = 1706;
constexpr int kMeetingActor = 1, kFriendActor = 3;
constexpr int kMeetingCutscene = 1, kAfterDuelCutscene = 2;
constexpr double kRushCountdown = 30;
constexpr double kHugFrame = 12;
constexpr double kPuffPeriod = 0.25;
constexpr int kRoadblockToken = 888;
constexpr double kRoadblockOpening = -75;
constexpr double kNewActor = -1;

bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }
bool target_box(const FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == sniper_duel::target_box; }

// The target box and its box NPC, marked by the duel's kind.
void build_target(GameFrame& f) {
  Sprite& box = new_sprite(f, type_id::ObstacleBox, kTargetX, kTargetY, level_layer::collisions);
  value(box, alt::ObstacleBox::link_id) = kTargetLink;
  value(box, alt::ObstacleBox::wall_id) = sniper_duel::target_box;
  value(box, alt::ObstacleBox::home_x) = box.exact_x;
  value(box, alt::ObstacleBox::home_y) = box.exact_y;
  box.set_width(kTargetWidth);
  box.set_height(kTargetHeight);
  Sprite& npc = new_sprite(f, type_id::NPC, kTargetX, kTargetY, level_layer::collisions);
  value(npc, alt::NPC::type) = npc_kind::duel_target;
  npc.set_width(kTargetWidth);
  npc.set_height(kTargetHeight);
  value(npc, alt::NPC::width) = kTargetWidth;
  value(npc, alt::NPC::height) = kTargetHeight;
  text(npc, alt::NPC::weakmulti) = "0,0,-1,0,0,0,0,-1,-1,-1";
  npc.set_position(npc.exact_x + npc.get_width() * 0.5, npc.exact_y + npc.get_height());
}

void run_alien_meeting(GameFrame& f) {
  // The room's entry, once: its passes before the room has started find the target built.
  if (home::room_starts(f) && count_where(f, type_id::ObstacleBox, SelectionStart::select_all, target_box) == 0) {
    load_cutscene_scripts_call2(f, "meet_alien", "beat_alien");
    Sprite& yeska = new_sprite(f, type_id::N_Yeska, kMeetingX, kMeetingY, level_layer::sprites);
    yeska.move_to_back();
    Sprite& actor = new_sprite(f, type_id::Demo, kMeetingX, kMeetingY, level_layer::collisions);
    value(actor, alt::Demo::uid) = kNewActor;
    value(actor, alt::Demo::id) = kMeetingActor;
    build_target(f);
  }
  FrameObject& m = *first_of(f, type_id::Mother);
  if (boss_rush(f)) {
    m.set_position(kRushStartX, kRushStartY);
    value(m, alt::Mother::x) = m.exact_x;
    value(m, alt::Mother::y) = m.exact_y;
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    scroll.set_position(kRushCameraX, m.exact_y);
    for (auto [x, y] : {std::pair{alt::Scroll::x, alt::Scroll::y}, std::pair{alt::Scroll::forcex, alt::Scroll::forcey},
                        std::pair{alt::Scroll::gox, alt::Scroll::goy}}) {
      value(scroll, x) = kRushCameraX;
      value(scroll, y) = m.exact_y;
    }
    for (const char* trigger : {"close", "close2", "close3"}) scene_table(f).set_int_if_absent(trigger, 0);
  }
  // The meeting's scene starts only while the world runs (a scene asked for during a hit stop or
  // a pause would be lost with the once-per-save flag already set).
  if (m.exact_x >= kMeetingStartX && level_flag_on(f, level_flag::world)) {
    save_game_call(f, -1);
    story_table(f).set_int_if_absent("-alien_fight", 1);
    story_table(f).remove("odd_lorcanzo");
    story_table(f).set_int("sumira_out", 5);
    story_table(f).set_int(story_flag::objective, 0);
    if (!boss_rush(f)) {
      start_cutscene_call(f, kMeetingCutscene);
      value(m, alt::Mother::move1) = special_state::walk_to_place;
      value(m, alt::Mother::move3) = kWalkToX;
    }
  }
}

void finish_duel_in_boss_rush(GameFrame& f) {
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  fight_keys::add(f, sniper_fight::Key::close4, frame_units());
  if (fight_keys::get(f, sniper_fight::Key::close4) < kRushCountdown) return;
  fight_keys::remove(f, sniper_fight::Key::close4);
  sniper_duel_clear_keys(f);
  bool on = sniper_duel_on(f);
  end_fight_for_boss_rush(f, on, false);
  set_sniper_duel(f, on);
}

void reset_after_duel(GameFrame& f) {
  for_each_where(f, type_id::NPC, SelectionStart::select_all,
                 [](FrameObject& o) { return value(o, alt::NPC::type) == npc_kind::duel_sniper; },
                 [](FrameObject& o) { o.destroy(); });
  if (global_number(f, global_value::challenge_level) != 1) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = protagonist_health::full;
  }
  int k = 0;
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Demo::id) == sniper_duel::sniper_actor; },
      [&](FrameObject& actor) {
        actor.set_position(kSniperHomeX, kSniperHomeY);
        FrameObject* armour = partner(f, type_id::N_HazardArmor, k++);
        value(actor, alt::Demo::uid) = armour->get_identity_value();
        value(actor, alt::Demo::direction) = -1;
        value(actor, alt::Demo::nextanim) = 0;
        value(actor, alt::Demo::animstart) = 0;
        text(actor, alt::Demo::animation) = "Default";
        for_each_instance(f, type_id::N_HazardArmor, [](FrameObject& o) {
          o.set_layer(level_layer::sprites);
          o.move_to_back();
        });
      });
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& o) { return value(o, alt::Demo::id) == kFriendActor; },
      [](FrameObject& actor) {
        actor.set_position(kFriendHomeX, kSniperHomeY);
        value(actor, alt::Demo::direction) = 1;
      });
}

void open_roadblock_888(GameFrame& f) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& o) {
        return value(o, alt::Gadget::kind) == gadget_kind::roadblock &&
               string_to_int(get_token_default(text(o, alt::Gadget::params), 1)) == kRoadblockToken;
      },
      [](FrameObject& o) {
        value(o, alt::Gadget::Roadblock::open_state) = 0;
        value(o, alt::Gadget::Roadblock::speed) = kRoadblockOpening;
      });
}

// A one-shot trigger of the scene: true (and the key gone) when it was there.
bool take(GameFrame& f, std::string_view key) {
  if (!scene_table(f).has(key)) return false;
  scene_table(f).remove(key);
  return true;
}

void scene_triggers(GameFrame& f) {
  if (take(f, "close")) {
    story_table(f).set_string(story_flag::party, "");
    text(*first_of(f, type_id::Tavik), alt::Tavik::interact) = "888,roadblock";
  }
  if (scene_table(f).has("close2") && !scene_table(f).has("harrik")) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::left) = kFenceSide;
    value(scroll, alt::Scroll::right) = kFenceSide;
    value(scroll, alt::Scroll::top) = kFenceTop;
    value(scroll, alt::Scroll::bottom) = kFenceBottom;
    value(scroll, alt::Scroll::nosidecheck) = 1;
  }
  if (take(f, "close3")) {
    // A duel switched on starts from its start step, also when an earlier one left its keys.
    sniper_duel_clear_keys(f);
    set_sniper_duel(f, true);
  }
  // The scene after the duel starts only while the world runs, so that it is not lost.
  if (!boss_rush(f) && fight_keys::has(f, sniper_fight::Key::close4) && level_flag_on(f, level_flag::world)) {
    fight_keys::remove(f, sniper_fight::Key::close4);
    start_cutscene_call(f, kAfterDuelCutscene);
  }
  if (boss_rush(f) && fight_keys::has(f, sniper_fight::Key::close4)) finish_duel_in_boss_rush(f);
  if (take(f, "close5")) {
    set_sniper_duel(f, false);
    sniper_duel_clear_keys(f);
    reset_after_duel(f);
  }
  if (take(f, "close6")) open_roadblock_888(f);
}

}  // namespace

void home_room_6_events(GameFrame& f) {
  if (f.scene_variables() == nullptr || f.story_flags() == nullptr) return;
  if (story_has(f, HT_SLOT(), "sumira_out") && !story_has(f, HT_SLOT(), "-alien_fight")) run_alien_meeting(f);
  scene_triggers(f);
  const bool hugged = count_where(f, type_id::N_Harrik2, SelectionStart::select_all, [](FrameObject& o) {
                        const Sprite& s = sprite_of(o);
                        return s.animation_is("Hug Tavik") && s.get_frame() == kHugFrame;
                      }) > 0;
  if (hugged) first_of(f, type_id::Tavik)->color.a = kOpaque;
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  for_each_instance(f, type_id::N_HazardArmor,
                    [](FrameObject& o) { value(o, alt::N_HazardArmor::armor) += frame_units(); });
  wear_down_hazard_armor(f);
  with_kept(f, type_id::ObstacleBox, SelectionStart::select_all, target_box, [&](InstanceList& boxes) {
    if (!f.state<DuelRoomState>().puffs.due(f.total_time, kPuffPeriod)) return;
    FrameObject& box = *first_selected(boxes);
    const Sprite& s = sprite_of(box);
    const int speed = 50 + random_int(50);
    const double y = box.exact_y + random_int(trunc_i32(s.get_height()));
    const double x = box.exact_x + random_int(trunc_i32(s.get_width()));
    spawn_effect_call(f, "Sprites", x, y,
                      "Animation,Blue Puff,Opacity,20,#MoveDir,-90,#MoveSpeed," + std::to_string(speed),
                      {type_id::ObstacleBox});
  });
}
