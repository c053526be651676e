// The opening of a fresh start: a short black pause, the logos fading in and out one after the
// other, and the intro, which starts while the last two logos still show. When the intro ends the
// group switches itself off and the title screen and menu on. Its clocks are in seconds.

#include <SDL_keycode.h>

#include "game/title/title_keys.h"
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

void remove_logo_keys(GameFrame& f) {
  remove(f, TitleKey::logos2);
  remove(f, TitleKey::logos_num);
  remove(f, TitleKey::logos_count);
  remove(f, TitleKey::logos_order);
}

void create_logo(GameFrame& f) {
  const FrameObject& a = title::anchor(f);
  const std::string& order = text(f, TitleKey::logos_order);
  const int entry = trunc_i32(get(f, TitleKey::logos_count));
  Sprite* logo = title::make_sprite(f, type_id::TitleWidget, a.x + title::view_width(f) * 0.5,
                                    a.y + title::view_height(f) * 0.5, start_layer::layer_5);
  title::show_frame(*logo, string_to_int(get_token_default(order, entry)));
  value(*logo, alt::TitleWidget::role) = kLogoMark;
  value(*logo, alt::TitleWidget::opacity_or_row) = kLogoOpaque;
  value(*logo, alt::TitleWidget::current_opacity_or_piece) = 0;
  logo->color.a = 0;
}

void logo_fade(GameFrame& f, InstanceList& logos) {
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
  const bool last = get(f, TitleKey::logos_count) >= get(f, TitleKey::logos_num);
  for_each_selected(logos, [&](FrameObject& o) {
    if (!(value(o, current_opacity_or_piece) > value(o, opacity_or_row))) return;
    value(o, current_opacity_or_piece) -= step;
    if (last) value(o, current_opacity_or_piece) += dt() * kLastLogoSlowdown;
    if (value(o, opacity_or_row) >= value(o, current_opacity_or_piece)) o.destroy();
  });
  for_each_selected(logos, [&](FrameObject& o) { title::set_alpha_percent(o, value(o, current_opacity_or_piece)); });
}

// Escape, Space, confirm or cancel: true when pressed in this pass (swallowing the menu's keys).
bool pressed_to_skip(GameFrame& f) {
  bool skip = is_key_pressed(SDLK_ESCAPE) || is_key_pressed(SDLK_SPACE);
  if (get(f, TitleKey::confirm) > 0) {
    skip = true;
    set(f, TitleKey::confirm, kPressSwallowed);
  }
  if (get(f, TitleKey::deny) > 0) {
    skip = true;
    set(f, TitleKey::deny, kPressSwallowed);
  }
  return skip;
}

void logos_next(GameFrame& f) {
  if (get(f, TitleKey::logos_num) > get(f, TitleKey::logos_count)) set(f, TitleKey::logos2, kLogoDue);
  if (get(f, TitleKey::logos_count) == get(f, TitleKey::logos_num) - 2 && !has(f, TitleKey::logos)) {
    insert(f, TitleKey::logos, 0);
    change_music_start_call(f, kIntroSong, 1, 0, 0);
  }
  if (get(f, TitleKey::logos_count) >= get(f, TitleKey::logos_num) && get(f, TitleKey::logos2) < kLastLogoHold) {
    set(f, TitleKey::logos2, kLastLogoHold);
  }
  if (get(f, TitleKey::logos2) >= kLogosOver) remove_logo_keys(f);
}

void logos_step(GameFrame& f) {
  auto clock = [&] { return get(f, TitleKey::logos2); };
  if (clock() >= kMusicCueFrom && clock() < kLogoDue &&
      f.state<title::SceneMemos>().logo_music.starts_run(f.frame_counter)) {
    play_music_layers_start_call(f, 0, kIntroLayerA, kIntroLayerB, 0);
  }
  if (clock() >= kLogoDue && clock() < kLogoShown) {
    set(f, TitleKey::logos2, kLogoShown);
    add(f, TitleKey::logos_count, 1);
    create_logo(f);
  }
  if (clock() >= kLogoFadeOutAt && clock() < kLogoFadingOut) {
    set(f, TitleKey::logos2, kLogoFadingOut);
    logo_fade_out_start(f);
  }
  if (clock() >= kNextLogoAt) logos_next(f);
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kLogoMark; },
      [&](InstanceList& logos) { logo_fade(f, logos); });
  if (settings_table(f).has_cached(HT_SLOT(), "first_time") && clock() >= kPressSkipFrom &&
      clock() < kLogoFadingOut) {
    global_number(f, global_value::scratch_counter) = 0;
    if (pressed_to_skip(f)) {
      global_number(f, global_value::scratch_counter) = 1;
      set(f, TitleKey::logos2, kLogoFadingOut);
      logo_fade_out_start(f);
    }
  }
  // Escape held with Space pressed skips every logo still to come (while the intro has not
  // started), and the intro starts at once.
  if (has(f, TitleKey::logos2) && clock() >= 0 &&
      get(f, TitleKey::logos_num) - 2 > get(f, TitleKey::logos_count) && is_key_down(SDLK_ESCAPE) &&
      is_key_pressed(SDLK_SPACE)) {
    insert(f, TitleKey::logos, 0);
    remove_logo_keys(f);
    set(f, TitleKey::confirm, kPressSwallowed);
    set(f, TitleKey::deny, kPressSwallowed);
    logos_destroy(f);
  }
}

}  // namespace

void logos_group(GameFrame& f) {
  if (!has(f, TitleKey::intro) && !has(f, TitleKey::logos2)) {
    insert(f, TitleKey::logos2, kClockStart);
    insert(f, TitleKey::logos_count, 0);
    const bool japanese = global_number(f, global_value::japanese_logos) == 1;
    insert_text(f, TitleKey::logos_order, japanese ? kJapaneseLogoOrder : kLogoOrder);
    insert(f, TitleKey::logos_num, count_tokens_default(text(f, TitleKey::logos_order)));
  }
  if (!has(f, TitleKey::logos)) {
    if (has(f, TitleKey::logos2)) add(f, TitleKey::logos2, dt());
    logos_step(f);
  }
  if (has(f, TitleKey::logos) && !has(f, TitleKey::intro)) {
    remove(f, TitleKey::logos);
    insert(f, TitleKey::intro, 0);
    intro_build(f);
  }
  if (has(f, TitleKey::intro)) add(f, TitleKey::intro, dt());
  auto intro = [&] { return get(f, TitleKey::intro); };
  if (intro() >= kIntroScrollsFrom) intro_scroll(f);
  if (intro() >= kFinaleStart) intro_finale(f);
  double& ended = global_number(f, global_value::scratch_counter);
  ended = intro() == kIntroOver ? 1 : 0;
  if (intro() > 0 && intro() < kFinaleStart && is_key_down(SDLK_ESCAPE) && is_key_pressed(SDLK_SPACE)) {
    ended = 1;
    set(f, TitleKey::confirm, kPressSwallowed);
    set(f, TitleKey::deny, kPressSwallowed);
  }
  if (settings_table(f).has_cached(HT_SLOT(), "first_time") && intro() >= kIntroPressSkipFrom &&
      intro() < kFinaleStart) {
    intro_press_skip(f);
  }
  if (ended != 1) return;
  play_sound_start_call(f, sound_id::gong, kEndSoundFrequency, 0, kEndSoundVolume);
  remove(f, TitleKey::intro);
  settings_table(f).set_int_if_absent_cached(HT_SLOT(), "first_time", 0);
  StartGroupFlags& flags = f.state<StartGroupFlags>();
  flags.logos_group_on = 0;
  flags.intro_state_group_on = 1;
  flags.title_menu_group_on = 1;
  intro_end(f);
}
