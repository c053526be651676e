// The interface around cutscenes and scripted transitions: the play interface hidden while a
// cutscene runs and shown once when it ends, the key icons that show the keys held, and the keys
// of a finished transition cleared.

#include "game/hud/hud.h"
#include "game/hud/hud_pieces.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The play interface's effect pieces: kinds -8 .. -1 and the mini-map blinker.
constexpr double kFirstInterfaceEffect = -8;
constexpr double kLastInterfaceEffect = -1;
// DialoguePortrait value 0 of the play interface's portrait.
constexpr double kInterfacePortrait = -1;
// MapIcon value 9 = 0: an icon of the play interface (1 belongs to the pause map).
constexpr double kInterfaceMapIcon = 0;
// Effects value 21 of the transition cover pieces: the black screen and the three blades.

void set_play_interface_visible(GameFrame& f, bool visible) {
  auto show = [visible](FrameObject& o) { o.set_visible(visible); };
  for_each_where(
      f, type_id::DialoguePortrait, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::DialoguePortrait::owner_box_id) == kInterfacePortrait; }, show);
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) {
        const double kind = value(o, alt::Effects::type);
        return (kind >= kFirstInterfaceEffect && kind <= kLastInterfaceEffect) || kind == effect_kind::blinker_spin;
      },
      show);
  hud::for_each_piece(f, hud_piece_kind::play_interface_piece, show);
  for_each_where(
      f, type_id::MapIcon, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::MapIcon::pause_icon) == kInterfaceMapIcon; }, show);
}

}  // namespace

void run_hud_reveal_group(GameFrame& f) {
  hud::with_pieces(f, hud_piece_kind::key_icon, [&](InstanceList& icons) {
    hud::each(icons, [](FrameObject& o) { o.set_visible(false); });
    FrameObject& a = hud::anchor(f);
    const double keys = value(a, alt::ViewAnchor::keys_held);
    if (keys > 0 && value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != hud::kCutsceneRunning) {
      hud::each(icons, [keys](FrameObject& o) {
        if (value(o, alt::HudPiece::KeyIcon::number) <= keys) o.set_visible(true);
      });
    }
  });
}

void clear_transition_keys(GameFrame& f) {
  if (Hashtable* scene = f.scene_variables()) {
    for (const char* key : {"transitioned", "transition1", "transition2", "TransiType"}) scene->remove(key);
  }
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) {
        const double piece = value(o, alt::Effects::cutscene);
        return piece >= effect_mark::transition_black_screen && piece <= effect_mark::transition_blade_0;
      },
      [](FrameObject& o) {
        value(o, alt::Effects::dontdestroy) = 0;
        value(o, alt::Effects::variable4) = 1;
      });
}

void show_play_interface(GameFrame& f) { set_play_interface_visible(f, true); }

void hide_play_interface(GameFrame& f) {
  FrameObject& arm = *first_of(f, type_id::PlayerArm);
  if (hud::is_shown(arm)) {
    FrameObject& tavik = *first_of(f, type_id::Tavik);
    value(tavik, alt::Tavik::shooting) = 0;
    tavik.set_visible(true);
    arm.set_visible(false);
    first_of(f, type_id::PlayerBody)->set_visible(false);
  }
  set_play_interface_visible(f, false);
}
