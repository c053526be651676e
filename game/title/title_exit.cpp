// Every way out of the title: a black cover fades in over the screen while the music stops, and
// two seconds in the exit code ("exit2") is carried out: quit, a new or loaded game, a demo, or a
// fresh title.

#include "game/rooms/rooms.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace {

constexpr double kCover = 998;
constexpr int kCoverFrame = 2;
constexpr double kClockDone = 200;
constexpr double kClockLength = 2;
constexpr double kClearUntil = 0.4;
constexpr double kClosingElement = 4151;


void close_text_elements(GameFrame& f) {
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::text_id) == kClosingElement; },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = 1; });
}

void fill_music_table(GameFrame& f) {
  if (Array* music = f.first_data<Array>(type_id::MusicTable)) music->fill_number(0.0);
}

void start_level(GameFrame& f) {
  f.pending_frame_index = kLevelFrameIndex;
  fill_music_table(f);
}

}  // namespace

void title_exit_group(GameFrame& f) {
  if (!has(f, TitleKey::exit)) {
    insert(f, TitleKey::exit, 0);
    Sprite* cover = title::make_sprite(f, type_id::TitleWidget, 0, 0, start_layer::layer_5);
    value(*cover, alt::TitleWidget::role) = kCover;
    cover->color = Color{0, 0, 0, 0};
    title::show_frame(*cover, kCoverFrame);
    cover->set_width(static_cast<float>(f.width));
    cover->set_height(static_cast<float>(f.height));
    change_music_start_call(f, 0, 1, 1, 0);
    for_each_instance(f, type_id::ButtonPrompt, [](FrameObject& o) { o.destroy(); });
  }
  const double clock = get(f, TitleKey::exit);
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kCover; },
      [&](FrameObject& o) { title::set_alpha_percent(o, (clock - kClearUntil) * 100); });
  add(f, TitleKey::exit, dt());
  const double now = get(f, TitleKey::exit);
  if (now >= kClockLength && now < kClockDone) set(f, TitleKey::exit, kClockDone);
  if (get(f, TitleKey::exit) >= kClockDone) title_exit_dispatch(f);
}

void title_exit_dispatch(GameFrame& f) {
  const GameTable scene = scene_table(f);
  const double code = get(f, TitleKey::exit2);
  auto g = [&](global_value::Index i) -> double& { return global_number(f, i); };
  // An absent code reads as 0 and quits; a code no writer gives does nothing but clear the scene.
  if (code == title::exit_code::quit) {
    f.end_flag = true;
  } else if (code == title::exit_code::new_game) {
    save_title_settings(f);
    scene.clear();
    g(global_value::pause_menu_code) = pause_page::none;
    start_level(f);
    close_text_elements(f);
  } else if (code == title::exit_code::load_game) {
    save_title_settings(f);
    g(global_value::pause_menu_code) = pause_page::none;
    const double slot = scene.get_number_cached(HT_SLOT(), "loadedfile");
    forget_run_save(f);  // the player chose a file: the Level reads it
    g(global_value::restart_slot) = slot;
    g(global_value::save_slot) = slot;
    close_text_elements(f);
    if (get(f, TitleKey::menu2) == title::title_page::developer_load ||
        g(global_value::restart_request) == 2) {
      g(global_value::debug_mode) = 1;
    }
    scene.clear();
    g(global_value::restart_param) = 0;
    g(global_value::restart_request) = 0;
    start_level(f);
  } else if (code == title::exit_code::fresh_title) {
    f.pending_frame_index = kStartFrameIndex;
    g(global_value::debug_mode) = 0;
    g(global_value::restart_request) = 0;
    g(global_value::restart_param) = 0;
  } else if (code >= title::exit_code::first_demo) {
    g(global_value::pause_menu_code) = pause_page::none;
    start_demo(f);
  }
  scene.clear();
}

void start_demo(GameFrame& f) {
  struct Demo {
    double story_point;
    int opening_text;
    std::initializer_list<const char*> rooms;
  };
  static const Demo kDemos[] = {
      {0, 3922, {"blocky_14+"}},
      {17, 3924, {"wood_2+", "wood_8+", "wood_10+", "wood_14+"}},
      {4, 3926, {"desert_23+"}},
  };
  const GameTable scene = scene_table(f);
  global_number(f, global_value::demo_mode) = 1;
  global_number(f, global_value::debug_mode) = 0;
  const int index = trunc_i32(get(f, TitleKey::exit2)) - title::exit_code::first_demo;
  if (index >= 0 && index < 3) {
    const Demo& demo = kDemos[index];
    global_number(f, global_value::pending_story_point) = demo.story_point;
    if (Hashtable* story = f.story_flags()) {
      story->set_int_if_absent("startdemotext", demo.opening_text);
      for (const char* room : demo.rooms) story->set_int_if_absent(room, 1);
    }
  }
  scene.clear();
  f.pending_frame_index = kLevelFrameIndex;
}
