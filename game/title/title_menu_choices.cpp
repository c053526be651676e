// What a title choice means, once its clock has run out: the page graph of the title. Every
// handler removes "applied", so one choice runs one handler; a row no line of a handler matches
// changes nothing but still ends the choice.

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/array_object.h"

namespace {

namespace family = title::menu_family;
namespace page = title::title_page;

// The story points a start hands to the Level: a developer start, none, and the boss rush's.
constexpr int kDeveloperStart = 88;
constexpr int kBossRushStart = 87;
// A start-point row's story point is its row less the page's heading rows.
constexpr int kStartPointRowsAbove = 4;
// A save's difficulty field when the save holds none.
constexpr double kNoSavedDifficulty = 675;
// The save slot table's difficulty field.
constexpr int kSlotDifficultyField = 3;
// The option pages' rows that open the binding pages.
constexpr int kKeyboardRow = 9;
constexpr int kControllerRow = 12;


struct Choice {
  GameFrame& f;
  const GameTable& scene;
  double row;
  double slides;
  bool confirmed;

  bool last() const { return row == slides - 1; }
  bool before_last() const { return row < slides - 1; }
  double& global(global_value::Index i) const { return global_number(f, i); }
  void go_to(int p) const { set(f, TitleKey::menu2, p); }
  void open(int fam, int p) const {
    scene.set_int_cached(HT_SLOT(), "menu", fam);
    go_to(p);
  }
  void exit_with(int code) const {
    insert(f, TitleKey::exit2, code);
    scene.set_int_cached(HT_SLOT(), "menu", family::exit);
  }
  void open_load_menu(int p) const {
    open(family::load, p);
    global(global_value::pause_menu_code) = pause_page::save;
    scene.set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::save);
  }
  // Back from the difficulty page or the load menu: to the return page while a restart waits.
  void back_to_title() const {
    open(family::title_pages, global(global_value::restart_request) > 0 ? page::return_page : page::main);
  }
  void save_settings() const {
    save_title_settings(f);
    insert(f, TitleKey::applythings, 0);
  }
  bool challenge() const { return settings_table(f).has_cached(HT_SLOT(), "challenge"); }
};

void main_page(const Choice& c) {
  if (c.row == 0) c.open_load_menu(page::load);
  if (c.row == 1) c.go_to(page::difficulty);
  if (c.row == 2 && !c.challenge()) c.open(family::option_pages, page::options);
  if (c.row == 2 && c.challenge()) c.go_to(page::boss_rush);
  if (c.row == 3 && c.challenge()) c.open(family::option_pages, page::options);
  if (c.last()) c.exit_with(title::exit_code::quit);
}

void developer_page(const Choice& c) {
  if (!c.confirmed) {
    c.go_to(page::main);
    return;
  }
  if (c.row == 0) c.open_load_menu(page::developer_load);
  if (c.row == 1) c.open(family::option_pages, page::start_points);
  if (c.row == 2) c.go_to(page::demos);
  if (c.row == 3) {
    c.exit_with(title::exit_code::new_game);
    c.global(global_value::pending_story_point) = 0;
    c.global(global_value::start_story_point) = kDeveloperStart;
  }
  if (c.last()) c.go_to(page::main);
}

void demo_page(const Choice& c) {
  if (!c.confirmed) {
    c.go_to(page::developer);
    c.global(global_value::demo_mode) = 0;
    return;
  }
  c.exit_with(trunc_i32(c.row) + title::exit_code::first_demo);
  c.global(global_value::restart_param) = 0;
  c.global(global_value::restart_request) = 0;
}

void options_page(const Choice& c) {
  if (!c.confirmed || c.last()) {
    c.open(family::title_pages, page::main);
    c.save_settings();
    return;
  }
  if (c.row == kKeyboardRow) c.open(family::option_pages, page::keyboard);
  if (c.row == kControllerRow && c.global(global_value::input_device_kind) == pad_family::custom) {
    c.open(family::option_pages, page::controller);
  }
}

// A start point is a player's game: its row leads to the difficulty page a new game shows, which
// "startpoint" (the row's story point) marks while it waits for the player's choice.
void start_points_page(const Choice& c) {
  if (!c.confirmed || c.last()) {
    c.open(family::title_pages, page::developer);
    return;
  }
  c.open(family::title_pages, page::difficulty);
  insert(c.f, TitleKey::startpoint, c.row - kStartPointRowsAbove);
  set(c.f, TitleKey::startpoint, c.row - kStartPointRowsAbove);
}

void forget_load(GameFrame& f) {
  remove(f, TitleKey::exit2);
  remove(f, TitleKey::loadchallenge);
  remove(f, TitleKey::savedselection);
  remove(f, TitleKey::startpoint);
}

// The game a start point's difficulty starts: the point's story state, taken by the Level's start,
// which then plays the game as a player's (debug_mode_state::start_point).
void start_at_chosen_point(const Choice& c) {
  c.global(global_value::pending_story_point) = 0;
  c.global(global_value::start_story_point) = get(c.f, TitleKey::startpoint);
  c.global(global_value::debug_mode) = debug_mode_state::start_point;
}

void difficulty_page(const Choice& c) {
  const bool start_point = has(c.f, TitleKey::startpoint);
  if (!c.confirmed || (c.last() && start_point)) {
    // Back from a start point's difficulty: to the list it was chosen on.
    if (start_point) c.open(family::option_pages, page::start_points);
    else c.back_to_title();
    forget_load(c.f);
    return;
  }
  if (c.row == 0) {
    c.global(global_value::scratch_toggle) = 1;
    c.global(global_value::challenge_level) = 0;
    c.global(global_value::challenge_flag) = 1;
    c.scene.set_int_cached(HT_SLOT(), "menu", family::exit);
  }
  if (c.row >= 1 && c.before_last()) {
    c.global(global_value::scratch_toggle) = 1;
    c.global(global_value::challenge_level) = c.row - 1;
    c.global(global_value::challenge_flag) = 0;
    c.scene.set_int_cached(HT_SLOT(), "menu", family::exit);
  }
  const bool loading = has(c.f, TitleKey::loadchallenge);
  if (!loading) {
    c.global(global_value::pending_story_point) = -1;
    c.global(global_value::start_story_point) = -1;
  }
  if (c.before_last() && start_point) start_at_chosen_point(c);
  if (c.before_last() && !loading) insert(c.f, TitleKey::exit2, title::exit_code::new_game);
  if (c.before_last() && loading) remove(c.f, TitleKey::loadchallenge);  // the load's code stays
  if (c.last()) {
    c.go_to(page::main);
    forget_load(c.f);
  }
}

void boss_rush_page(const Choice& c) {
  if (!c.confirmed || c.last()) {
    c.go_to(page::main);
    return;
  }
  c.global(global_value::challenge_level) = 1;
  c.global(global_value::challenge_flag) = 0;
  c.exit_with(title::exit_code::new_game);
  if (Hashtable* story = c.f.story_flags()) story->set_int_if_absent(story_flag::bossrush, 0);
  c.global(global_value::boss_rush_state) = c.row + 1;
  c.global(global_value::pending_story_point) = kBossRushStart;
}

void load_menu(const Choice& c) {
  // The list has closed (its handler waits for the close) and left the pause code at -1, which in
  // play the pause close turns back into 0. The title has no pause close: left at -1 it would keep
  // every text of the next page hidden, since glyphs are revealed only while no menu is open.
  if (c.global(global_value::pause_menu_code) == pause_page::closed) c.global(global_value::pause_menu_code) = pause_page::none;
  if (!c.confirmed) {
    c.back_to_title();
    c.scene.remove("choiceback");
    return;
  }
  insert(c.f, TitleKey::exit2, title::exit_code::load_game);
  c.open(family::title_pages, page::difficulty);
  insert(c.f, TitleKey::loadchallenge, 0);
  const Array* slots = c.f.first_data<Array>(type_id::SaveSlotTable);
  const double slot = c.scene.get_number_cached(HT_SLOT(), "choicemenunew") + 1;
  const double saved = slots == nullptr ? 0 : slots->get2(kSlotDifficultyField, trunc_i32(slot)).number();
  insert(c.f, TitleKey::savedselection, saved);
  remove(c.f, TitleKey::applied);
  if (get(c.f, TitleKey::savedselection) == kNoSavedDifficulty) {
    set(c.f, TitleKey::savedselection, -1);
  }
}

void return_page(const Choice& c) {
  const bool rush = c.global(global_value::boss_rush_state) > boss_rush_course::none;
  if (c.row == 0 && !rush) {
    c.scene.set_int_cached(HT_SLOT(), "menu", family::exit);
    if (!has(c.f, TitleKey::exit2)) {
      insert(c.f, TitleKey::exit2, title::exit_code::new_game);
      c.global(global_value::restart_request) = 0;
    }
  }
  if (c.row == 0 && rush) {
    c.global(global_value::challenge_level) = 1;
    c.global(global_value::challenge_flag) = 0;
    c.global(global_value::restart_slot) = 0;
    c.exit_with(title::exit_code::new_game);
    if (Hashtable* story = c.f.story_flags()) {
      story->set_int_if_absent(story_flag::bossrush, 0);
      story->set_int(story_flag::bossrush, 0);
    }
    c.global(global_value::restart_request) = 0;
    c.global(global_value::pending_story_point) = kBossRushStart;
  }
  if (c.row == 1 && !c.last()) c.open_load_menu(page::load);
  if (c.last()) c.exit_with(title::exit_code::fresh_title);
}

void binding_page(const Choice& c, bool keyboard) {
  if (!c.confirmed) {
    c.open(family::option_pages, page::options);
    return;
  }
  if (c.last()) {
    c.open(family::option_pages, page::options);
    c.save_settings();
  }
  if (c.row == c.slides - 2) {
    const GameTable settings = settings_table(c.f);
    if (keyboard) {
      // Every key back to its default: the control group, which stores the keys again once the
      // stored ones are gone, restores only the directions, shoot, pause and special, so a
      // rebound jump or wrench would keep its new key on the page and in the settings file.
      for (int binding = 0; binding < kKeyBindingCount; ++binding) reset_key_binding(binding);
      settings.remove("controller");
    } else {
      settings.remove("controller_pad");
      settings.remove("controller_pad_set");
      parse_joystick_settings(std::string());
    }
    insert(c.f, TitleKey::ready_to_set, -2);
    set(c.f, TitleKey::ready_to_set, -2);
  }
}

}  // namespace

void menu_choice_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  auto still = [&] { return has(f, TitleKey::applied); };
  const double menu2 = get(f, TitleKey::menu2);
  const Choice c{f, scene, get(f, TitleKey::selection), get(f, TitleKey::slides),
                 get(f, TitleKey::applied) > 0};
  auto handle = [&](bool matches, auto&& handler) {
    if (!still() || !matches) return;
    handler(c);
    remove(f, TitleKey::applied);
  };
  handle(menu2 == page::main && c.confirmed, main_page);
  handle(menu2 == page::developer, developer_page);
  handle(menu2 == page::demos, demo_page);
  handle(menu2 == page::options, options_page);
  handle(menu2 == page::start_points, start_points_page);
  handle(menu2 == page::difficulty, difficulty_page);
  handle(menu2 == page::boss_rush, boss_rush_page);
  handle(menu2 >= page::load && menu2 <= page::developer_load, load_menu);
  handle(menu2 == page::return_page && c.confirmed, return_page);
  handle(menu2 == page::keyboard, [](const Choice& k) { binding_page(k, true); });
  handle(menu2 == page::controller, [](const Choice& k) { binding_page(k, false); });

  set(f, TitleKey::selection, 0);
  set(f, TitleKey::make_menu, 1);
  set(f, TitleKey::menu4pos, 0);
  insert(f, TitleKey::updatetime, 0);
  if (scene.get_number_cached(HT_SLOT(), "menu") == family::option_pages) set(f, TitleKey::selection, 3);
}
