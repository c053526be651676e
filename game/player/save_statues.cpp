// Save statues (Gadget kind 10, special state 19): the interaction press while the protagonist
// stands at a statue (the HUD's prompt sets the statue's value 7) saves the game to the
// checkpoint, flashes the view white, refills health (and at the top challenge level the stack
// slots), poses the played character before the statue and, 15 ticks later, opens the statue
// menu; 10 ticks after that the protagonist is released.
//
// A checkpoint that could not be written is not shown as saved: no white flash, the running
// game's save slot stays as it was, and "Not saved" appears above the protagonist; the statue
// still rests the protagonist and opens its menu.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/log.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace S = alt::Gadget::SaveStatue;

constexpr SoundCue kChime{sound_id::inventory_chime, 1.3, -7};
// The white flash over the whole view.
constexpr const char* kFlash = "AnimFrame,23,Width,1280,Height,720,Opacity,10,#Opacity,10,#SubOpacity,20,#Type,16";
constexpr const char* kNotSaved = "{pace0.50}Not saved";
constexpr double kFacingWeight = 16;
// The poses: "Stills" frame 12; the companion's "Turn" frame 4.
constexpr int kPoseFrame = 12, kCompanionTurnFrame = 4;
// The state clock (`move4`): the menu is asked for from 15 (the clock jumps 10 ahead), the
// protagonist released at 35.
constexpr double kMenuFrom = 15, kMenuUntil = 25, kMenuJump = 10, kReleaseAt = 35;
// The statue menu's panel is kept centred on the view.
constexpr double kPanelHalfWidth = 258, kPanelHalfHeight = 219;
constexpr double kStatueMenuPanel = -4;

bool at_statue(FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::puff_vent && value(g, S::at_statue) == 1; }

double character(GameFrame& f) { return value(movement_box(f), M::character); }

// Every sprite of the played character at full opacity.
template <class Fn>
void for_each_played_sprite(GameFrame& f, Fn fn) {
  if (character(f) == player_character::protagonist) fn(tavik(f));
  if (character(f) == player_character::shotgun_companion) for_each_active_form(f, type_id::N_Yeska, fn);
  if (character(f) == player_character::sword_ally) for_each_active_form(f, type_id::N_Harrik3, fn);
}

void start_statue_pose(GameFrame& f, const FrameObject& statue) {
  recharge_stack_slots(f);
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "statuetype", value(statue, S::statue_type));
  for_each_played_sprite(f, [&](Sprite& s) {
    if (character(f) == player_character::protagonist) {
      s.set_animation("Stills");
      s.force_frame(kPoseFrame);
    } else if (character(f) == player_character::shotgun_companion) {
      s.set_animation("Turn");
      s.force_frame(kCompanionTurnFrame);
    } else {
      play_animation(s, "Sword Idle");
    }
    s.color.a = 255;
  });
}

void save_at_statue(GameFrame& f, const FrameObject& statue) {
  Sprite& box = movement_box(f);
  save_game_call(f, kCheckpointSlot, {type_id::Gadget});
  const bool saved = f.state<RoomsState>().save_result == 1;
  if (saved) {
    global_number(f, global_value::save_slot) = kCheckpointSlot;
  } else {
    log_write_string("Statue checkpoint not saved\n");
  }
  f.params.count = 0;
  lock_player(f);
  value(box, M::invincible) = -500;
  value(box, M::move1) = special_state::save_statue;
  value(box, M::move4) = 0;
  value(box, M::direction) = sign(value(box, M::direction) * kFacingWeight + statue.exact_x - box.exact_x);
  value(box, M::speed) = 0;
  play_cue(f, kChime, 0, {type_id::Gadget});
  if (saved) {
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y, kFlash, {type_id::Gadget});
  } else {
    show_text_above_protagonist(f, kNotSaved);
  }
  player_health(f) = protagonist_health::full;
  if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "statuetype", value(statue, S::statue_type));
  start_statue_pose(f, statue);
}

void statue_save_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  for_each_played_sprite(f, [](Sprite& s) { s.color.a = 255; });
  double& clock = value(box, M::move4);
  if (clock >= kMenuFrom && clock < kMenuUntil) {
    clock += kMenuJump;
    value(box, M::invincible) = 0;
    if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::statue);
  }
  if (clock >= kReleaseAt) {
    f.params.count = 0;
    unlock_player(f);
    f.params.count = 0;
    zero_player_state(f);
  }
}

}  // namespace

void run_save_statue_group(GameFrame& f) {
  if (interaction_pressed(f) && global_number(f, global_value::demo_mode) == 0) {
    with_kept(f, type_id::Gadget, SelectionStart::select_all, at_statue, [&](InstanceList& statues) {
      if (free_to_interact(movement_box(f))) save_at_statue(f, *first_selected(statues));
    });
  }
  Sprite& box = movement_box(f);
  if (value(box, M::move1) == special_state::save_statue) {
    value(box, M::move4) += frame_units();
    statue_save_state(f);
  }
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double cx = global_number(f, global_value::view_width) * 0.5 + anchor.exact_x - kPanelHalfWidth;
  const double cy = global_number(f, global_value::view_height) * 0.5 + anchor.exact_y - kPanelHalfHeight;
  for_each_instance(f, type_id::MenuPanel, [&](FrameObject& p) {
    if (value(p, alt::MenuPanel::owner_id) == kStatueMenuPanel) p.set_position(cx, cy);
  });
}
