// The title menu: every page of the title lives in the scene table. A handler changes "menu" and
// "menu2" and asks for a build with "make_menu"; the next pass destroys the old page, counts the
// new page's rows and builds it. A confirm or cancel starts the choice clock "applied", which runs
// while the list leaves and hands the choice to its handler once it reaches 15 ticks.

#include <SDL_keycode.h>

#include <cmath>

#include "game/kit/kit_hooks.h"
#include "game/kit/sign.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace title_keys {
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::applied, "applied"},
    {Key::applythings, "applythings"},
    {Key::changepad, "changepad"},
    {Key::choices0, "choices0"},
    {Key::choices1, "choices1"},
    {Key::choices13, "choices13"},
    {Key::choices2, "choices2"},
    {Key::choices3, "choices3"},
    {Key::choices4, "choices4"},
    {Key::choices5, "choices5"},
    {Key::choices8, "choices8"},
    {Key::choices9, "choices9"},
    {Key::chosen, "chosen"},
    {Key::cog, "cog"},
    {Key::cog_shake, "cog_shake"},
    {Key::cog_shake2, "cog_shake2"},
    {Key::cog_speed, "cog_speed"},
    {Key::confirm, "confirm"},
    {Key::confirmdeny, "confirmdeny"},
    {Key::deny, "deny"},
    {Key::exit, "exit"},
    {Key::exit2, "exit2"},
    {Key::intro, "intro"},
    {Key::intro_skipped, "intro_skipped"},
    {Key::loadchallenge, "loadchallenge"},
    {Key::logos, "logos"},
    {Key::logos2, "logos2"},
    {Key::logos_count, "logos_count"},
    {Key::logos_num, "logos_num"},
    {Key::logos_order, "logos_order"},
    {Key::make_a_setting, "make_a_setting"},
    {Key::make_a_setting2, "make_a_setting2"},
    {Key::make_a_setting_pad, "make_a_setting_pad"},
    {Key::make_menu, "make_menu"},
    {Key::menu2, "menu2"},
    {Key::menu4pos, "menu4pos"},
    {Key::playthedamnmusic, "playthedamnmusic"},
    {Key::ready_to_set, "ready_to_set"},
    {Key::savedselection, "savedselection"},
    {Key::selection, "selection"},
    {Key::selectionx, "selectionx"},
    {Key::shakesing, "shakesing"},
    {Key::skippinahead, "skippinahead"},
    {Key::slides, "slides"},
    {Key::slidesx, "slidesx"},
    {Key::slidesx2, "slidesx2"},
    {Key::slidesy, "slidesy"},
    {Key::slidesy2, "slidesy2"},
    {Key::slot, "slot"},
    {Key::startpoint, "startpoint"},
    {Key::title, "title"},
    {Key::udead, "udead"},
    {Key::updatetime, "updatetime"},
    {Key::x, "x"},
    {Key::y, "y"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace title_keys

namespace {


namespace family = title::menu_family;
namespace page = title::title_page;

constexpr double kRecordPanel = title::kRecordPanel;
constexpr double kTextPanel = -4151;
constexpr double kTextPanelY = 600;
constexpr double kRecordPanelY = 326;

constexpr double kFadedWidgetFirst = 6;
constexpr double kFadedWidgetLast = 8;
constexpr double kRowHeight = 66;
constexpr double kListRight = 16;

int row_count_of_list(const GameTable& scene, double page_number) {
  const std::string key = "choices" + std::to_string(trunc_i32(page_number));
  return count_tokens_default(scene.get_string(key));
}

// Each page's count at its build, before the page builders refine it.
void count_rows(GameFrame& f, const GameTable& scene) {
  const double menu2 = get(f, TitleKey::menu2);
  double& debug = global_number(f, global_value::debug_mode);
  if (menu2 == page::main) {
    set(f, TitleKey::slides, 5);
    debug = 0;
    main_page_rows(f);
  }
  if (menu2 == page::developer) {
    set(f, TitleKey::slides, 5);
    debug = 1;
  }
  if (menu2 == page::demos) {
    set(f, TitleKey::slides, 3);
    debug = 0;
  }
  if (menu2 == page::options || menu2 == page::start_points || menu2 == page::keyboard || menu2 == page::controller) {
    set(f, TitleKey::slides, row_count_of_list(scene, menu2));
  }
  if (menu2 == page::difficulty) {
    set(f, TitleKey::slides, 4);
    set(f, TitleKey::selection, 1);
    difficulty_page_rows(f);
  }
  if (menu2 == page::return_page) {
    set(f, TitleKey::slides, 3);
    return_page_rows(f);
  }
  if (menu2 == page::boss_rush) set(f, TitleKey::slides, 5);
}


}  // namespace

void title_menu_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  auto building = [&] { return get(f, TitleKey::make_menu) == 1; };
  auto menu = [&] { return scene.get_number_cached(HT_SLOT(), "menu"); };
  auto applied = [&] { return has(f, TitleKey::applied); };
  auto clock = [&] { return get(f, TitleKey::applied); };

  developer_page_key(f);
  if (building()) {
    for_each_instance(f, type_id::SlidePreview, [](FrameObject& o) { o.destroy(); });
    title_page_cleanup(f);
  }
  with_kept(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kTextPanel; },
      [&](InstanceList& list) {
        if (!settings_table(f).has_cached(HT_SLOT(), "challenge")) return;
        for_each_selected(list, [](FrameObject& o) { value(o, alt::MenuElement::offset_y) = kTextPanelY; });
        text_panel_slide(f);
      });
  if (building()) count_rows(f, scene);
  if (building() && menu() == family::title_pages) {
    set(f, TitleKey::slidesx2, title::view_width(f) - kListRight);
    set(f, TitleKey::slidesy2, title::view_height(f) + kRowHeight * get(f, TitleKey::slides));
  }
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) {
        const double role = value(o, alt::TitleWidget::role);
        return role >= kFadedWidgetFirst && role <= kFadedWidgetLast;
      },
      [&](InstanceList& list) {
        for_each_selected(list, [](FrameObject& o) { title::set_alpha_percent(o, value(o, alt::TitleWidget::opacity)); });
        title_panel_fade(f);
      });
  if (!applied() && menu() == family::title_pages && building()) title_page_build(f);
  if (menu() == family::title_pages) title_list(f);
  if (!applied() && menu() == family::option_pages && building()) option_page_build(f);
  if (menu() == family::option_pages) option_pages_group(f);
  const double menu2 = get(f, TitleKey::menu2);
  if (menu2 != page::keyboard && menu2 != page::controller && has(f, TitleKey::ready_to_set)) {
    remove(f, TitleKey::ready_to_set);
  }
  if (menu() == family::exit && !applied()) title_exit_group(f);
  if (building()) set(f, TitleKey::make_menu, 0);
  if (std::fabs(clock()) > 0) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::option_arrow; }, [](FrameObject& o) { o.destroy(); });
  }
  if (std::fabs(clock()) >= title::kChoiceTicks && !scene.has_cached(HT_SLOT(), "endpause")) menu_choice_group(f);
  if (applied()) add(f, TitleKey::applied, dt() * 60 * sign(clock()));
  if (is_key_down(SDLK_r)) clear_boss_rush_records(f);
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kRecordPanel; },
      [&](InstanceList& list) {
        for_each_selected(list, [](FrameObject& o) { o.set_position(o.exact_x, kRecordPanelY); });
        boss_rush_records_page(f);
      });
  if (menu() != family::exit && get(f, TitleKey::menu2) != page::demos) {
    global_number(f, global_value::input_device_kind) = settings_table(f).get_number_cached(HT_SLOT(), "setting10");
    apply_settings_globals(f);
  }
}

bool save_title_settings(GameFrame& f) {
  const std::string path = app_path() + "data\\settings";
  // The table's save logs its own failure; the caller goes on with the settings in memory. Without
  // the table there is nothing to save (and the file on disk stays as it is).
  Hashtable* settings = f.settings();
  return settings != nullptr && settings->save(path);
}

void start_game_from_title(GameFrame& f) {
  // The menus read "menu" as "the title's menus are open": left in the scene table it would turn
  // the pause menu of play into the title's load menu.
  scene_table(f).clear();
  global_number(f, global_value::pause_menu_code) = pause_page::none;
  global_number(f, global_value::restart_request) = 0;
  f.pending_frame_index = kLevelFrameIndex;
  if (Array* music = f.first_data<Array>(type_id::MusicTable)) music->fill_number(0.0);
}

// The test fixture's game start (game/kit/testing) leaves the title through this too.
[[maybe_unused]] const bool kNewGameHooked = (kit_hooks().start_game_from_title = start_game_from_title, true);
