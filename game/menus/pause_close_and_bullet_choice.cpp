#include "game/kit/function_groups.h"
#include "game/common/pause_and_hitstop.h"
#include "game/menus/menu_support.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The got-stuff page: page 13 with the received item, its notice text and the notice flag.
constexpr double kGotStuffText = 3597;
constexpr double kGotStuffNotice = 1;

// The bullet choice: sound 3, the bullet icon's bounce and the bullet label sent away.
constexpr double kBulletLabel = -134;
constexpr double kBulletIconBounce = 24;
constexpr double kOwned = 1;

// Closing the pause menu: the transition page keeps its keys and pieces; the pause pieces of the
// map, the room and elevator markers, the powerup notice and the pause labels go.
constexpr double kFirstPausePiece = 1;
constexpr double kLastPausePiece = 4;
constexpr double kPauseMapIcon = 1;
constexpr double kFirstMapMarker = -3242;
constexpr double kLastMapMarker = -3241;
constexpr double kFirstPauseLabel = -180;
constexpr double kLastPauseLabel = -120;
constexpr double kLeaveNow = 1;

// A centred panel shown while the Level starts or a menu is open closes at once.
constexpr double kClosePanel = 10;

template <class Keep>
void destroy_where(GameFrame& f, int type, Keep keep) {
  for_each_where(f, type, SelectionStart::select_all, keep, [](FrameObject& o) { o.destroy(); });
}

void remove_map_cursor_keys(Hashtable& scene) {
  scene.remove("mapx1");
  scene.remove("mapx2");
  scene.remove("mapy1");
  scene.remove("mapy2");
}

// The pieces and keys a pause leaves behind.
void clear_pause_pieces(GameFrame& f, Hashtable& scene) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  value(controls, alt::ControlState::value9) = 0;
  value(controls, alt::ControlState::value10) = 0;
  value(controls, alt::ControlState::value14) = 1;
  remove_map_cursor_keys(scene);
  scene.remove("bulletchoice");
  scene.remove("controlmapEEE");
  scene.remove("controlmap");
  scene.remove("controlmapy");
  destroy_where(f, type_id::TitleWidget, [](FrameObject&) { return true; });
  destroy_where(f, type_id::HudPiece, [](FrameObject& o) {
    const double kind = value(o, alt::HudPiece::kind);
    return kind == hud_piece_kind::pause_piece_a || kind == hud_piece_kind::pause_piece_b ||
           (kind >= kFirstPausePiece && kind <= kLastPausePiece);
  });
  destroy_where(f, type_id::MapIcon, [](FrameObject& o) { return value(o, alt::MapIcon::pause_icon) == kPauseMapIcon; });
  destroy_where(f, type_id::Effects, [](FrameObject& o) {
    const double kind = value(o, alt::Effects::type);
    return (kind >= kFirstMapMarker && kind <= kLastMapMarker) || kind == effect_kind::room_marker || kind == effect_kind::elevator_cursor ||
           kind == effect_kind::powerup_notice;
  });
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::MenuElement::element_id);
        return id >= kFirstPauseLabel && id <= kLastPauseLabel;
      },
      [](FrameObject& o) {
        value(o, alt::MenuElement::advance) = kLeaveNow;
        value(o, alt::MenuElement::nosound) = 1;
      });
}

// Field n (from 1) of the "bullets" list is 1 when bullet type n is owned.
bool bullet_owned(const std::string& bullets, int n) { return parse_double(get_token_default(bullets, n)) == kOwned; }

}  // namespace

// A closing menu or a finished room change gives play back: pause code 0, the pausables running,
// the world flag set; unless a transition page is waiting ("newpause" 99), the pause's pieces and
// keys go.
void close_pause_menu(GameFrame& f) {
  global_number(f, global_value::pause_menu_code) = pause_page::none;
  resume_pausables(f);
  set_level_flag(f, level_flag::world, true);
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || trunc_i32(scene->get_number_cached(HT_SLOT(), "newpause")) == pause_page::room_change) return;
  clear_pause_pieces(f, *scene);
}

void open_got_stuff_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double state = value(mother, alt::Mother::move1);
  if (state == special_state::read_sign || state == special_state::save_statue) return;
  if (value(mother, alt::Mother::cutscene) == 1 || scene->has_cached(HT_SLOT(), "newpause")) return;
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::result_notice);
  scene->set_double_if_absent_cached(HT_SLOT(), "gotelse1", scene->get_number_cached(HT_SLOT(), "gotstuffs"));
  scene->set_double_if_absent_cached(HT_SLOT(), "gotelse2", kGotStuffText);
  scene->set_double_if_absent_cached(HT_SLOT(), "gotelse3", kGotStuffNotice);
  scene->remove("GotStuffs");
}

void mark_centred_panels(GameFrame& f) {
  if (global_number(f, global_value::level_started) != 0 && global_number(f, global_value::pause_menu_code) <= pause_page::none) return;
  for_each_selected(f.instances(type_id::MenuElement),
                    [](FrameObject* o) { value(*o, alt::MenuElement::kill_timer) = kClosePanel; });
}

// The bullet-switch control cycles the selected bullet to the next owned type (wrapping to the
// basic one), in the pass in which the control goes down. The press is the first pass of the hold
// (hold time above 0 and at most one pass's worth), so that a time scale of 0, which holds the
// timer at 0, is not read as a press in every pass.
void run_bullet_choice_group(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  const double hold = value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_100);
  if (!(hold > 0 && hold <= 60.0 * game_manager().frame_time)) return;
  const std::string& bullets = story->get_string_cached(HT_SLOT(), "bullets");
  if (!bullet_owned(bullets, 1)) return;

  double found = 0;
  double& bullet = value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type);
  found = 0;
  bullet += 1;
  play_sound_call(f, sound_id::blip, 1, 0, 0);
  scene->set_double_cached(HT_SLOT(), "bulletchoice", -1);
  scene->set_double_if_absent_cached(HT_SLOT(), "bulletchoice_made", 0);

  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kBulletLabel; },
      [](FrameObject& o) {
        value(o, alt::MenuElement::advance) = kLeaveNow;
        value(o, alt::MenuElement::nosound) = 1;
      });
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::bullet_icon; },
      [](FrameObject& o) { value(o, alt::HudPiece::value11) = kBulletIconBounce; });

  const int fields = count_tokens_default(bullets);
  for (int i = 0; i < fields; ++i) {
    if (bullet_owned(bullets, trunc_i32(bullet))) {
      found = 1;
    } else {
      bullet += 1;
      if (bullet > fields) bullet = 1;
    }
  }
  if (found == 0) bullet = 0;
}

void clear_map_cursor_keys(GameFrame& f) {
  if (Hashtable* scene = menu::scene(f)) remove_map_cursor_keys(*scene);
}
