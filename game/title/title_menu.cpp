// The title menu: every page of the title lives in the scene table. A handler changes "menu" and
// "menu2" and asks for a build with "make_menu"; the next pass destroys the old page, counts the
// new page's rows and builds it. A confirm or cancel starts the choice clock "applied", which runs
// while the list leaves and hands the choice to its handler once it reaches 15 ticks.

#include <SDL_keycode.h>

#include <cmath>

#include "game/kit/kit_hooks.h"
#include "game/kit/sign.h"
#include "game/title/title_support.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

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
  const double menu2 = scene.get_number_cached(HT_SLOT(), "menu2");
  double& debug = global_number(f, global_value::debug_mode);
  if (menu2 == page::main) {
    scene.set_int_cached(HT_SLOT(), "slides", 5);
    debug = 0;
    main_page_rows(f);
  }
  if (menu2 == page::developer) {
    scene.set_int_cached(HT_SLOT(), "slides", 5);
    debug = 1;
  }
  if (menu2 == page::demos) {
    scene.set_int_cached(HT_SLOT(), "slides", 3);
    debug = 0;
  }
  if (menu2 == page::options || menu2 == page::start_points || menu2 == page::keyboard || menu2 == page::controller) {
    scene.set_int_cached(HT_SLOT(), "slides", row_count_of_list(scene, menu2));
  }
  if (menu2 == page::difficulty) {
    scene.set_int_cached(HT_SLOT(), "slides", 4);
    scene.set_int_cached(HT_SLOT(), "selection", 1);
    difficulty_page_rows(f);
  }
  if (menu2 == page::return_page) {
    scene.set_int_cached(HT_SLOT(), "slides", 3);
    return_page_rows(f);
  }
  if (menu2 == page::boss_rush) scene.set_int_cached(HT_SLOT(), "slides", 5);
}


}  // namespace

void title_menu_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  auto building = [&] { return scene.get_number_cached(HT_SLOT(), "make_menu") == 1; };
  auto menu = [&] { return scene.get_number_cached(HT_SLOT(), "menu"); };
  auto applied = [&] { return scene.has_cached(HT_SLOT(), "applied"); };
  auto clock = [&] { return scene.get_number_cached(HT_SLOT(), "applied"); };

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
    scene.set_double_cached(HT_SLOT(), "slidesx2", title::view_width(f) - kListRight);
    scene.set_double_cached(HT_SLOT(), "slidesy2",
                            title::view_height(f) + kRowHeight * scene.get_number_cached(HT_SLOT(), "slides"));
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
  const double menu2 = scene.get_number_cached(HT_SLOT(), "menu2");
  if (menu2 != page::keyboard && menu2 != page::controller && scene.has_cached(HT_SLOT(), "ready_to_set")) {
    scene.remove("ready_to_set");
  }
  if (menu() == family::exit && !applied()) title_exit_group(f);
  if (building()) scene.set_int_cached(HT_SLOT(), "make_menu", 0);
  if (std::fabs(clock()) > 0) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::option_arrow; }, [](FrameObject& o) { o.destroy(); });
  }
  if (std::fabs(clock()) >= title::kChoiceTicks && !scene.has_cached(HT_SLOT(), "endpause")) menu_choice_group(f);
  if (applied()) scene.add_double_cached(HT_SLOT(), "applied", dt() * 60 * sign(clock()));
  if (is_key_down(SDLK_r)) clear_boss_rush_records(f);
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kRecordPanel; },
      [&](InstanceList& list) {
        for_each_selected(list, [](FrameObject& o) { o.set_position(o.exact_x, kRecordPanelY); });
        boss_rush_records_page(f);
      });
  if (menu() != family::exit && scene.get_number_cached(HT_SLOT(), "menu2") != page::demos) {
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
