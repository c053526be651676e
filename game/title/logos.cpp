// The opening of a fresh start: a short black pause, the logos fading in and out one after the
// other, and the intro, which starts while the last two logos still show. When the intro ends the
// group switches itself off and the title screen and menu on. Its clocks are in seconds.

#include <SDL_keycode.h>

#include "game/title/title_support.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"

namespace {

constexpr double kLogoMark = 1004;
constexpr double kLogoOpaque = 100;
// "logos2": the clock starts half a second before the first logo is due.
constexpr double kClockStart = -0.5;
constexpr double kMusicCueFrom = 0.3;
constexpr double kLogoDue = 0.5;
constexpr double kLogoShown = 1;
constexpr double kLogoFadeOutAt = 3;
constexpr double kLogoFadingOut = 3.5;
constexpr double kNextLogoAt = 4;
constexpr double kLastLogoHold = 9;
constexpr double kLogosOver = 10;
// Presses shorten a logo only after its first quarter second.
constexpr double kPressSkipFrom = 1.25;
// Logos fade at 500 percent per second; the last one fades out at 100.
constexpr double kLogoFadePerSecond = 500;
constexpr double kLastLogoSlowdown = 400;
// "intro": the scene moves from 1 s; the finale starts at 510 and the intro ends at 520.
constexpr double kIntroScrollsFrom = 1;
constexpr double kIntroPressSkipFrom = 1.5;
constexpr double kFinaleStart = 510;
constexpr double kIntroOver = 520;
// A skip that holds the keys keeps "confirm" and "deny" busy, so the title menu takes no press.
constexpr double kPressSwallowed = 100;
constexpr double kEndSoundFrequency = 0.6;
constexpr double kEndSoundVolume = -5;
constexpr int kIntroSong = 2;
constexpr int kIntroLayerA = 61;
constexpr int kIntroLayerB = 62;

// Logo frames in showing order.
constexpr const char* kLogoOrder = "33,34,35";
constexpr const char* kJapaneseLogoOrder = "33,36,34,35";

double number(const GameTable& scene, std::string_view key) { return scene.get_number(key); }

void logo_fade_out_start(GameFrame& f) {
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kLogoMark; },
      [](FrameObject& o) { value(o, alt::TitleWidget::opacity_or_row) = 0; });
}

void logos_destroy(GameFrame& f) {
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kLogoMark; },
      [](FrameObject& o) { o.destroy(); });
}

void remove_logo_keys(const GameTable& scene) {
  scene.remove("logos2");
  scene.remove("logos_num");
  scene.remove("logos_count");
  scene.remove("logos_order");
}

void create_logo(GameFrame& f, const GameTable& scene) {
  const FrameObject& a = title::anchor(f);
  const std::string& order = scene.get_string_cached(HT_SLOT(), "logos_order");
  const int entry = trunc_i32(scene.get_number_cached(HT_SLOT(), "logos_count"));
  Sprite* logo = title::make_sprite(f, type_id::TitleWidget, a.x + title::view_width(f) * 0.5,
                                    a.y + title::view_height(f) * 0.5, start_layer::layer_5);
  title::show_frame(*logo, string_to_int(get_token_default(order, entry)));
  value(*logo, alt::TitleWidget::role) = kLogoMark;
  value(*logo, alt::TitleWidget::opacity_or_row) = kLogoOpaque;
  value(*logo, alt::TitleWidget::current_opacity_or_piece) = 0;
  logo->color.a = 0;
}

void logo_fade(InstanceList& logos, const GameTable& scene) {
  using alt::TitleWidget::current_opacity_or_piece;
  using alt::TitleWidget::opacity_or_row;
  const double step = dt() * kLogoFadePerSecond;
  for_each_selected(logos, [&](FrameObject& o) {
    if (value(o, opacity_or_row) > value(o, current_opacity_or_piece)) {
      value(o, current_opacity_or_piece) += step;
      if (value(o, current_opacity_or_piece) > value(o, opacity_or_row)) {
        value(o, current_opacity_or_piece) = value(o, opacity_or_row);
      }
    }
  });
  const bool last = number(scene, "logos_count") >= number(scene, "logos_num");
  for_each_selected(logos, [&](FrameObject& o) {
    if (!(value(o, current_opacity_or_piece) > value(o, opacity_or_row))) return;
    value(o, current_opacity_or_piece) -= step;
    if (last) value(o, current_opacity_or_piece) += dt() * kLastLogoSlowdown;
    if (value(o, opacity_or_row) >= value(o, current_opacity_or_piece)) o.destroy();
  });
  for_each_selected(logos, [&](FrameObject& o) { title::set_alpha_percent(o, value(o, current_opacity_or_piece)); });
}

// Escape, Space, confirm or cancel: true when pressed in this pass (swallowing the menu's keys).
bool pressed_to_skip(const GameTable& scene) {
  bool skip = is_key_pressed(SDLK_ESCAPE) || is_key_pressed(SDLK_SPACE);
  if (scene.get_number_cached(HT_SLOT(), "confirm") > 0) {
    skip = true;
    scene.set_double_cached(HT_SLOT(), "confirm", kPressSwallowed);
  }
  if (scene.get_number_cached(HT_SLOT(), "deny") > 0) {
    skip = true;
    scene.set_double_cached(HT_SLOT(), "deny", kPressSwallowed);
  }
  return skip;
}

void logos_next(GameFrame& f, const GameTable& scene) {
  if (number(scene, "logos_num") > number(scene, "logos_count")) scene.set_double_cached(HT_SLOT(), "logos2", kLogoDue);
  if (number(scene, "logos_count") == number(scene, "logos_num") - 2 && !scene.has_cached(HT_SLOT(), "logos")) {
    scene.set_int_if_absent_cached(HT_SLOT(), "logos", 0);
    change_music_start_call(f, kIntroSong, 1, 0, 0);
  }
  if (number(scene, "logos_count") >= number(scene, "logos_num") && number(scene, "logos2") < kLastLogoHold) {
    scene.set_double_cached(HT_SLOT(), "logos2", kLastLogoHold);
  }
  if (number(scene, "logos2") >= kLogosOver) remove_logo_keys(scene);
}

void logos_step(GameFrame& f, const GameTable& scene) {
  auto clock = [&] { return number(scene, "logos2"); };
  if (clock() >= kMusicCueFrom && clock() < kLogoDue &&
      f.state<title::SceneMemos>().logo_music.starts_run(f.frame_counter)) {
    play_music_layers_start_call(f, 0, kIntroLayerA, kIntroLayerB, 0);
  }
  if (clock() >= kLogoDue && clock() < kLogoShown) {
    scene.set_double_cached(HT_SLOT(), "logos2", kLogoShown);
    scene.add_double_cached(HT_SLOT(), "logos_count", 1);
    create_logo(f, scene);
  }
  if (clock() >= kLogoFadeOutAt && clock() < kLogoFadingOut) {
    scene.set_double_cached(HT_SLOT(), "logos2", kLogoFadingOut);
    logo_fade_out_start(f);
  }
  if (clock() >= kNextLogoAt) logos_next(f, scene);
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kLogoMark; },
      [&](InstanceList& logos) { logo_fade(logos, scene); });
  if (settings_table(f).has_cached(HT_SLOT(), "first_time") && clock() >= kPressSkipFrom &&
      clock() < kLogoFadingOut) {
    global_number(f, global_value::scratch_counter) = 0;
    if (pressed_to_skip(scene)) {
      global_number(f, global_value::scratch_counter) = 1;
      scene.set_double_cached(HT_SLOT(), "logos2", kLogoFadingOut);
      logo_fade_out_start(f);
    }
  }
  // Escape held with Space pressed skips every logo still to come (while the intro has not
  // started), and the intro starts at once.
  if (scene.has_cached(HT_SLOT(), "logos2") && clock() >= 0 &&
      number(scene, "logos_num") - 2 > number(scene, "logos_count") && is_key_down(SDLK_ESCAPE) &&
      is_key_pressed(SDLK_SPACE)) {
    scene.set_int_if_absent_cached(HT_SLOT(), "logos", 0);
    remove_logo_keys(scene);
    scene.set_double_cached(HT_SLOT(), "confirm", kPressSwallowed);
    scene.set_double_cached(HT_SLOT(), "deny", kPressSwallowed);
    logos_destroy(f);
  }
}

}  // namespace

void logos_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  if (!scene.has_cached(HT_SLOT(), "intro") && !scene.has_cached(HT_SLOT(), "logos2")) {
    scene.set_double_if_absent_cached(HT_SLOT(), "logos2", kClockStart);
    scene.set_int_if_absent_cached(HT_SLOT(), "logos_count", 0);
    const bool japanese = global_number(f, global_value::japanese_logos) == 1;
    scene.set_string_if_absent_cached(HT_SLOT(), "logos_order", japanese ? kJapaneseLogoOrder : kLogoOrder);
    scene.set_int_if_absent_cached(HT_SLOT(), "logos_num",
                                   count_tokens_default(scene.get_string_cached(HT_SLOT(), "logos_order")));
  }
  if (!scene.has_cached(HT_SLOT(), "logos")) {
    if (scene.has_cached(HT_SLOT(), "logos2")) scene.add_double_cached(HT_SLOT(), "logos2", dt());
    logos_step(f, scene);
  }
  if (scene.has_cached(HT_SLOT(), "logos") && !scene.has_cached(HT_SLOT(), "intro")) {
    scene.remove("logos");
    scene.set_int_if_absent_cached(HT_SLOT(), "intro", 0);
    intro_build(f);
  }
  if (scene.has_cached(HT_SLOT(), "intro")) scene.add_double_cached(HT_SLOT(), "intro", dt());
  auto intro = [&] { return scene.get_number_cached(HT_SLOT(), "intro"); };
  if (intro() >= kIntroScrollsFrom) intro_scroll(f);
  if (intro() >= kFinaleStart) intro_finale(f);
  double& ended = global_number(f, global_value::scratch_counter);
  ended = intro() == kIntroOver ? 1 : 0;
  if (intro() > 0 && intro() < kFinaleStart && is_key_down(SDLK_ESCAPE) && is_key_pressed(SDLK_SPACE)) {
    ended = 1;
    scene.set_double_cached(HT_SLOT(), "confirm", kPressSwallowed);
    scene.set_double_cached(HT_SLOT(), "deny", kPressSwallowed);
  }
  if (settings_table(f).has_cached(HT_SLOT(), "first_time") && intro() >= kIntroPressSkipFrom &&
      intro() < kFinaleStart) {
    intro_press_skip(f);
  }
  if (ended != 1) return;
  play_sound_start_call(f, sound_id::gong, kEndSoundFrequency, 0, kEndSoundVolume);
  scene.remove("intro");
  settings_table(f).set_int_if_absent_cached(HT_SLOT(), "first_time", 0);
  StartGroupFlags& flags = f.state<StartGroupFlags>();
  flags.logos_group_on = 0;
  flags.intro_state_group_on = 1;
  flags.title_menu_group_on = 1;
  intro_end(f);
}
