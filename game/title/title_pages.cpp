// The title pages: a staircase of slanted bars at the right of the screen, one per row, that rises
// when the page opens, juts the cursor row's bar out under a shine, and leaves to the right once a
// choice is made while the chosen bar flies out to the left. Also the builds of the option pages'
// objects, which the option pages then slide in.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/scene/backdrop.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"
#include "game/objects/alterable_names/interface.h"

namespace {

namespace family = title::menu_family;
namespace page = title::title_page;
using alt::TitleWidget::role;

// The widgets' roles (TitleWidget value 0) and the labels' ids (MenuElement value 12).
constexpr double kRowPiece = 3;
constexpr double kUpperShade = 4;
constexpr double kLowerShade = 5;
// An inclusive range, 6 to 8, which title_panel_fade treats as one group. The right panel is its
// lowest member.
constexpr double kFadedFirst = 6, kFadedLast = 8;
constexpr double kRightPanel = kFadedFirst;
constexpr double kOptionPanel = title::option_role::panel;
constexpr double kOptionHighlight = title::option_role::highlight_bar;  // with the heading bar between
constexpr double kValueWidgetsFirst = title::option_role::value_widgets;
constexpr double kRecordPanel = title::kRecordPanel;
// The id is negative like those of the row labels, so title_page_cleanup has to exempt it by name.
constexpr double kTextPanel = -4151;

constexpr double kShine = 1;
constexpr double kDemoPreview = 5418;
constexpr int kFace = 2;  // the middle piece of a row's bar

// The list's geometry, in pixels and pixels per second.
constexpr double kRowHeight = 66;
// Each row stands this much further left than the one above it, which gives the staircase its
// slant.
constexpr double kRowStep = 32;
constexpr double kRestAbove = 56;
constexpr double kRiseSpeed = 2000;
constexpr double kLeaveSpeed = 3000;
constexpr double kPreviewSpeed = 2500;
constexpr double kPreviewGrowth = 800;
constexpr double kHighlightSpeed = 800;
constexpr double kHighlightReach = -48;
constexpr double kFlyOutSpeed = 5000;
constexpr double kFadePerSecond = 600;
constexpr double kPanelSpeed = 2400;


// The key is built from the page number, so page 3 reads "choices3". The string holds one token
// per row, and both page builds turn those tokens into label text ids.
std::string row_list(GameFrame& f, const GameTable& scene) {
  return scene.get_string("choices" + std::to_string(trunc_i32(get(f, TitleKey::menu2))));
}

bool role_is(const FrameObject& o, double r) { return value(o, role) == r; }

FrameObject* first_with_role(GameFrame& f, double r) { return first_of_kind(f, type_id::TitleWidget, role, r); }

// Both ends are included, so a single role is removed by passing it twice, and a huge upper end
// removes everything from the first role up.
void destroy_widgets(GameFrame& f, double first, double last) {
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [&](FrameObject& o) { return value(o, role) >= first && value(o, role) <= last; },
      [](FrameObject& o) { o.destroy(); });
}

// The 800 is the x argument and the 0 the volume; the list's sounds differ only in sound,
// frequency and channel.
void play_list_sound(GameFrame& f, sound_id::SoundId sound, double frequency, sound_channel::SoundChannel channel) {
  play_channel_sound_start_call(f, sound, frequency, 800, 0, channel);
}

// Works on the current MenuElement selection instead of starting afresh, so the caller must
// already have the text panel selected. The panel stops at the first position at or below -600,
// which may lie up to one step past it.
void text_panel_hide(GameFrame& f) {
  for_each_where(
      f, type_id::MenuElement, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::MenuElement::offset_x) > -600; },
      [](FrameObject& o) { value(o, alt::MenuElement::offset_x) -= dt() * kPanelSpeed; });
}

// Call it right after a single step of the cursor: it tests for exactly -1 and exactly the row
// count, so a larger jump would slip past. With 4 rows, -1 becomes 3 and 4 becomes 0.
void title_cursor_wrap(GameFrame& f) {
  const double slides = get(f, TitleKey::slides);
  if (get(f, TitleKey::selection) == -1) set(f, TitleKey::selection, slides - 1);
  if (get(f, TitleKey::selection) == slides) set(f, TitleKey::selection, 0);
  if (get(f, TitleKey::menu2) != page::boss_rush) return;
  // The boss rush page's last row leaves the record panel as it is. Landing on another row sends
  // the panel out to the right and restarts "updatetime" at 0.
  if (get(f, TitleKey::selection) == slides - 1) return;
  const double vw = title::view_width(f);
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all, [](FrameObject& o) { return role_is(o, kRecordPanel); },
      [&](InstanceList& list) {
        for_each_selected(list, [&](FrameObject& o) {
          // Beyond the right edge by the panel's own width and 16 pixels: a view of 1280 and a
          // panel of 300 give 1596.
          o.set_position(vw + sprite_of(o).get_width() + 16, o.exact_y);
          value(o, alt::TitleWidget::opacity_or_row) = 1;
        });
        insert(f, TitleKey::updatetime, 0);
      });
}

// Called after title_list_input has moved the preview left, so that an overshoot is pulled back to
// the resting place in the same pass.
void demo_preview_update(GameFrame& f) {
  const double vw = title::view_width(f);
  for_each_where(
      f, type_id::SlidePreview, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::SlidePreview::role) == kDemoPreview; },
      [&](FrameObject& o) {
        Sprite& s = sprite_of(o);
        // For a view of 1280 and an image of 400 the resting x is 976, so the image reaches 96
        // pixels past the view's edge.
        const double rest = vw - s.image_width() + 96;
        if (o.exact_x < rest) o.set_position(rest, o.exact_y);
        // A new frame starts at 85 percent of its width and title_list_input then widens it again,
        // which gives a small pop on each change. An image of 400 starts at 340 and needs 0.075
        // seconds to fill out. The stored frame keeps this from restarting on passes without a
        // change.
        if (value(o, alt::SlidePreview::previous_frame) != s.get_frame()) {
          value(o, alt::SlidePreview::previous_frame) = s.get_frame();
          s.set_width(static_cast<float>(s.image_width() * 0.85));
        }
        // The preview stands just behind the title scene's right panel.
        if (FrameObject* panel = first_with_role(f, kRightPanel)) o.move_behind(*panel);
      });
}

// Runs while "applied" is absent. Setting that key, to 1 for a choice or -1 for going back, ends
// the input and lets title_list start the leave.
void title_list_input(GameFrame& f) {
  const double rest = title::view_height(f) - kRestAbove;
  // The list comes up from below until its foot is 56 pixels above the view's bottom, at 664 for a
  // height of 720. The second test catches the last step's overshoot.
  if (get(f, TitleKey::slidesy2) > rest) {
    add(f, TitleKey::slidesy2, -(dt() * kRiseSpeed));
    if (get(f, TitleKey::slidesy2) < rest) set(f, TitleKey::slidesy2, rest);
  }
  // Rows count from 0 and the preview's frames from 1. This is read before the cursor moves below,
  // so the preview follows a step one pass later.
  const int shown = trunc_i32(get(f, TitleKey::selection)) + 1;
  const int previews = for_each_where(
      f, type_id::SlidePreview, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::SlidePreview::role) == kDemoPreview; },
      [&](FrameObject& o) {
        Sprite& s = sprite_of(o);
        title::show_frame(s, shown);
        o.set_position(o.exact_x - dt() * kPreviewSpeed, o.exact_y);
        const double iw = s.image_width();
        // Grows towards the image's own width and stops there. The height is then taken from the
        // width, and the test for a zero image width avoids a division by zero.
        s.set_width(static_cast<float>(std::clamp(s.get_width() + dt() * kPreviewGrowth, 0.0, iw)));
        if (iw != 0) s.set_height(static_cast<float>(s.image_height() * s.get_width() / iw));
        o.set_visible(true);
      });
  if (previews > 0) demo_preview_update(f);
  const double y = get(f, TitleKey::y);
  // The sign of y gives the direction and its size tells a press: positive goes to the next row,
  // negative to the one before.
  if (std::fabs(y) == title::kPressed) {
    add(f, TitleKey::selection, y > 0 ? 1 : -1);
    play_list_sound(f, sound_id::menu_arrival, 0.85, title::kStepChannel);
    // Must come before the confirm test, so that a choice made in this same pass never stores a
    // row of -1 or one past the end.
    title_cursor_wrap(f);
  }
  const double menu2 = get(f, TitleKey::menu2);
  if (get(f, TitleKey::confirm) == title::kPressed) {
    insert(f, TitleKey::chosen, get(f, TitleKey::selection));
    insert(f, TitleKey::applied, 1);
    play_list_sound(f, sound_id::confirm, 1, title::kChoiceChannel);
    const double selection = get(f, TitleKey::selection);
    // The opacity field serves as a flag on row pieces: title_list_pieces keeps those with 0 in
    // the staircase and sends those with 1 out to the left. Only the chosen row's middle piece is
    // marked, so its two other pieces leave to the right with the rest.
    for_each_where(
        f, type_id::TitleWidget, SelectionStart::select_all,
        [&](FrameObject& o) {
          return role_is(o, kRowPiece) && value(o, alt::TitleWidget::current_opacity_or_piece) == kFace &&
                 value(o, alt::TitleWidget::opacity_or_row) == selection;
        },
        [](FrameObject& o) { value(o, alt::TitleWidget::opacity) = 1; });
  }
  // The demo page goes back on the cancel its Back prompt names, as the other pages do (and on
  // Escape, below).
  if (get(f, TitleKey::deny) == title::kPressed && menu2 != page::main && menu2 != page::return_page) {
    insert(f, TitleKey::applied, -1);
    play_list_sound(f, sound_id::back, 1, title::kChoiceChannel);
  }
  // Escape works here on the demo page alone and ends the page just as the cancel button does.
  if (is_key_pressed(SDLK_ESCAPE) && menu2 == page::demos) {
    insert(f, TitleKey::applied, -1);
    play_list_sound(f, sound_id::back, 1, title::kChoiceChannel);
  }
}

// Moves the base x to the right on each pass without a limit. title_list derives the bars and
// shades from it, while the preview has to be moved separately because it does not hang on that
// value.
void title_list_leave(GameFrame& f) {
  add(f, TitleKey::slidesx2, dt() * kLeaveSpeed);
  for_each_where(
      f, type_id::SlidePreview, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::SlidePreview::role) == kDemoPreview; },
      [](FrameObject& o) { o.set_position(o.exact_x + dt() * kPreviewSpeed, o.exact_y); });
}

// The label of a face's row sits left of and below the bar; rows off the cursor are dimmer.
void title_row_label(GameFrame& f, const FrameObject& face, double selection) {
  const double row = value(face, alt::TitleWidget::opacity_or_row);
  // Label ids are the row number plus one, negated, as title_list_build hands them out: row 0 owns
  // label -1 and row 3 owns label -4.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [&](FrameObject& o) { return value(o, alt::MenuElement::element_id) == -(row + 1); },
      [&](FrameObject& o) {
        // Half the label's width is taken off so that the text is centred on a point 244 pixels
        // left of the face.
        value(o, alt::MenuElement::offset_x) = face.exact_x - 244 - value(o, alt::MenuElement::width) * 0.5;
        value(o, alt::MenuElement::offset_y) = face.exact_y + 44;
        o.color.a = row != selection ? 204 : 255;
      });
}

// The order matters: offsets first, then the places that use them, then the chosen bar's flight,
// and the labels last, because they copy the faces' final positions. A label therefore flies out
// with its chosen bar.
void title_list_pieces(GameFrame& f) {
  const double selection = get(f, TitleKey::selection);
  const double sx = get(f, TitleKey::slidesx);
  const double sy = get(f, TitleKey::slidesy);
  auto is_face = [](FrameObject& o) {
    return role_is(o, kRowPiece) && value(o, alt::TitleWidget::current_opacity_or_piece) == kFace;
  };
  // The faces: the cursor row's juts out and carries the shine, the others slide back.
  for_each_where(f, type_id::TitleWidget, SelectionStart::select_all, is_face, [&](FrameObject& o) {
    // Each face goes back to its plain frame first, so a row the cursor has just left loses the
    // highlighted frame 4.
    title::show_frame(sprite_of(o), kFace);
    // Only faces have this offset changed, so the middle piece juts out while the row's other two
    // pieces stay in line.
    double& offset = value(o, alt::TitleWidget::offset_or_jolt);
    if (value(o, alt::TitleWidget::opacity_or_row) == selection) {
      offset = std::clamp(offset - dt() * kHighlightSpeed, kHighlightReach, 0.0);
      title::show_frame(sprite_of(o), 4);
      // The face has not been placed yet in this pass, so the shine takes the position from the
      // pass before.
      for_each_where(
          f, type_id::SlidePreview, SelectionStart::select_all,
          [](FrameObject& s) { return value(s, alt::SlidePreview::role) == kShine; },
          [&](FrameObject& s) { s.set_position(o.exact_x - 18, o.exact_y + 12); });
    } else {
      offset = std::clamp(offset + dt() * kHighlightSpeed, kHighlightReach, 0.0);
    }
  });
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return role_is(o, kRowPiece) && value(o, alt::TitleWidget::opacity) == 0; },
      [&](FrameObject& o) {
        const double row = value(o, alt::TitleWidget::opacity_or_row);
        // With sx 900 and sy 400, row 2 stands at x 836 and y 532; as the cursor row, fully out at
        // -48, its face stands at x 788.
        o.set_position(sx - row * kRowStep + value(o, alt::TitleWidget::offset_or_jolt), sy + row * kRowHeight);
      });
  // The flagged piece moves on from where it last stood, so its flight does not depend on the
  // list's own slide to the right.
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return role_is(o, kRowPiece) && value(o, alt::TitleWidget::opacity) == 1; },
      [](FrameObject& o) { o.set_position(o.exact_x - dt() * kFlyOutSpeed, o.exact_y); });
  for_each_where(f, type_id::TitleWidget, SelectionStart::select_all, is_face,
                 [&](FrameObject& o) { title_row_label(f, o, selection); });
}

// For row labels the id is negative, and title_row_label and title_page_cleanup find them by it.
Sprite* make_label(GameFrame& f, double x, double y, int layer, double id, double text_id) {
  Sprite* label = title::make_sprite(f, type_id::MenuElement, x, y, layer);
  value(*label, alt::MenuElement::element_id) = id;
  value(*label, alt::MenuElement::text_id) = text_id;
  return label;
}

Sprite* make_widget(GameFrame& f, double r, double x, double y, int layer) {
  Sprite* w = title::make_sprite(f, type_id::TitleWidget, x, y, layer);
  value(*w, role) = r;
  return w;
}

// The row count must be in "slides" before this runs, because the rows come from there and not
// from the length of the token list. Start positions hardly matter for the pieces and labels, as
// title_list places them on each pass.
void title_list_build(GameFrame& f, const GameTable& scene) {
  double counter = 0;
  // Parked outside the view until title_list_pieces moves it to the cursor row.
  Sprite* shine = title::make_sprite(f, type_id::SlidePreview, -200, -200, start_layer::layer_4);
  shine->set_animation("Slide Shine");
  value(*shine, alt::SlidePreview::role) = kShine;
  shine->set_width(static_cast<float>(2 * shine->get_width()));
  shine->set_height(static_cast<float>(2 * shine->get_height()));
  const FrameObject& a = title::anchor(f);
  const double vh = title::view_height(f);
  const std::string list = row_list(f, scene);
  const int rows = trunc_i32(get(f, TitleKey::slides));
  for (int r = 0; r < rows; ++r) {
    double piece = 0;
    // The pieces are numbered 1 to 3, and the number is also the animation frame. Number 2 is the
    // face that title_list_pieces looks for.
    for (int k = 0; k < 3; ++k) {
      piece += 1;
      Sprite* p = make_widget(f, kRowPiece, a.x + 320, a.y + vh, start_layer::layer_2);
      value(*p, alt::TitleWidget::opacity_or_row) = counter;
      value(*p, alt::TitleWidget::current_opacity_or_piece) = piece;
      p->set_animation("Slides");
      title::show_frame(*p, trunc_i32(piece));
    }
    // Raised before the label is made, since tokens count from 1: row 0 reads token 1 and gets the
    // label id -1.
    counter += 1;
    make_label(f, 0, -500, start_layer::layer_4, -counter,
               std::atoi(get_token_default(list, trunc_i32(counter)).c_str()));
  }
  // The two shades share a picture and differ in strength, about 70 and 50 percent. Their widths
  // are left to title_list, which knows the staircase's size.
  for (const auto& [shade, alpha] : {std::pair{kUpperShade, 178}, std::pair{kLowerShade, 127}}) {
    Sprite* s = make_widget(f, shade, a.x - 16, a.y + vh, start_layer::layer_1);
    title::show_frame(*s, 10);
    s->color.a = static_cast<uint8_t>(alpha);
    s->set_height(static_cast<float>(vh));
  }
}


// The option pages' scene: all of it one view width right of the view, where it slides in from.
void option_page_scene(GameFrame& f) {
  namespace option = title::option_role;
  const FrameObject& a = title::anchor(f);
  const double vw = title::view_width(f);
  const double vh = title::view_height(f);
  auto* backdrop = create_object_as<TiledBackdrop>(type_id::ScrollingPattern, trunc_i32(a.x + vw), a.y);
  f.create_object(backdrop, start_layer::layer_4);
  backdrop->color = Color{45, 45, 45, 229};
  backdrop->set_scale(2.0f, 2.0f);
  backdrop->set_width(trunc_i32(vw));
  backdrop->set_height(trunc_i32(vh));
  // Both bars span the view and are 28 pixels high. Their alphas of 153 and 102 come to 60 and 40
  // percent.
  for (const auto& [r, frame, alpha] : {std::tuple{option::heading_bar, 6, 153}, std::tuple{option::highlight_bar, 16, 102}}) {
    Sprite* bar = make_widget(f, r, a.x + vw, a.y, start_layer::layer_4);
    title::show_frame(*bar, frame);
    bar->set_width(static_cast<float>(vw));
    bar->set_height(28);
    bar->color.a = static_cast<uint8_t>(alpha);
  }
  Sprite* panel = make_widget(f, option::panel, a.x + vw, a.y, start_layer::layer_4);
  title::show_frame(*panel, 14);
  panel->set_height(static_cast<float>(vh));
  Sprite* arrow = title::make_sprite(f, type_id::HudPiece, a.x + vw + 128, a.y, start_layer::layer_5);
  // title_page_cleanup finds the arrow by this kind, so it can remove it without touching other
  // HudPiece objects.
  value(*arrow, alt::HudPiece::kind) = hud_piece_kind::option_arrow;
  arrow->set_animation("LastInterface");
  title::show_frame(*arrow, 14);
}

// Beside the rows: the two volume sliders, the window mode's two words, the window scale, the
// input device and the controls mode.
void options_page_widgets(GameFrame& f) {
  namespace option = title::option_role;
  double counter = 0;
  const FrameObject& a = title::anchor(f);
  const double x = a.x + title::view_width(f) + 320;
  for (int k = 0; k < 2; ++k) {
    // The second slider gets the role number directly after effects_slider, so those two roles
    // must stay next to each other.
    Sprite* slider = make_widget(f, option::effects_slider + counter, x, a.y, start_layer::layer_4);
    slider->set_animation("Slider");
    counter += 1;
  }
  make_label(f, title::view_width(f), 0, start_layer::layer_5, option::windowed_label, 3840);
  make_label(f, title::view_width(f), 0, start_layer::layer_5, option::fullscreen_label, 3841);
  make_widget(f, option::window_scale, x, a.y, start_layer::layer_4)->set_animation("Window");
  title::show_frame(*make_widget(f, option::device_kind, x, a.y, start_layer::layer_4), 17);
  title::show_frame(*make_widget(f, option::controls_mode, x, a.y, start_layer::layer_4), 19);
}

// The binding pages' key pictures and their "press a key" prompt.
void binding_page_prompts(GameFrame& f) {
  namespace option = title::option_role;
  double counter = 0;
  const FrameObject& a = title::anchor(f);
  // The order is part of the meaning: the picture at index 0 takes the role first_key_picture, the
  // next one that role plus 1, and so on. Reordering the frames would put pictures on the wrong
  // roles.
  constexpr int kFrames[] = {7, 5, 6, 8};
  for (int frame : kFrames) {
    Sprite* prompt = title::make_sprite(f, type_id::ButtonPrompt, a.x + title::view_width(f) + 320, a.y, start_layer::layer_4);
    value(*prompt, alt::ButtonPrompt::role) = option::first_key_picture + counter;
    prompt->set_animation("kb");
    counter += 1;
    title::show_frame(*prompt, frame);
  }
  make_label(f, title::view_width(f), 0, start_layer::layer_5, option::capture_prompt, 4163);
}

}  // namespace

// Serves both the list pages and the option pages: roles that the page being closed never made
// simply match nothing. The scene's own faded panels and gears, roles 6 to 8, are not among the
// single roles listed here.
void title_page_cleanup(GameFrame& f) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::option_arrow; }, [](FrameObject& o) { o.destroy(); });
  // The scrolling pattern stays when the menu is moving to the load family and is removed for the
  // others.
  if (scene_table(f).get_number_cached(HT_SLOT(), "menu") != family::load) {
    for_each_instance(f, type_id::ScrollingPattern, [](FrameObject& o) { o.destroy(); });
  }
  destroy_widgets(f, kRowPiece, kRowPiece);
  destroy_widgets(f, kUpperShade, kUpperShade);
  destroy_widgets(f, kLowerShade, kLowerShade);
  destroy_widgets(f, kOptionPanel, kOptionHighlight);
  // The upper end is merely a number larger than any role, so this takes all the value widgets in
  // one go.
  destroy_widgets(f, kValueWidgetsFirst, 1e300);
  // Labels are not destroyed here but marked through their "advance" value. Ids of zero or below
  // qualify, which covers the row labels.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::MenuElement::element_id);
        return id <= 0 && id != kTextPanel;
      },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = 1; });
}

// Runs with the difficulty page's text panel selected.
void text_panel_slide(GameFrame& f) {
  // The panel belongs to the difficulty page's third row, since the selection counts from 0. On
  // other rows or pages it slides back out.
  if (get(f, TitleKey::menu2) != page::difficulty) {
    text_panel_hide(f);
    return;
  }
  if (get(f, TitleKey::selection) != 2) {
    text_panel_hide(f);
    return;
  }
  InstanceList& panel = f.instances(type_id::MenuElement);
  for_each_selected(panel, [](FrameObject& o) {
    if (value(o, alt::MenuElement::offset_x) < 64) value(o, alt::MenuElement::offset_x) += dt() * kPanelSpeed;
  });
  // The stop comes early on purpose of the arithmetic: past 32 the panel jumps straight to 64. A
  // step from 0 to 40 ends at 64 exactly, so the panel neither overshoots nor trembles.
  for_each_selected(panel, [](FrameObject& o) {
    if (value(o, alt::MenuElement::offset_x) > 32) value(o, alt::MenuElement::offset_x) = 64;
  });
}

void main_page_rows(GameFrame& f) {
  set(f, TitleKey::slides, 4);
  // The fifth row appears once the settings hold "challenge"; its value is not read. This has to
  // be settled before title_list_build makes the bars.
  if (settings_table(f).has_cached(HT_SLOT(), "challenge")) add(f, TitleKey::slides, 1);
}

void difficulty_page_rows(GameFrame& f) {
  // Puts the cursor one row below the saved one, so a saved 0 selects row 1. Removing the key
  // makes this happen once and leaves the cursor free afterwards.
  if (has(f, TitleKey::savedselection)) {
    set(f, TitleKey::selection, get(f, TitleKey::savedselection) + 1);
    remove(f, TitleKey::savedselection);
  }
  // Without "challenge" the row count is left as it was before the call.
  if (settings_table(f).has_cached(HT_SLOT(), "challenge")) set(f, TitleKey::slides, 5);
}

void return_page_rows(GameFrame& f) {
  // Changes the count only during a boss rush; otherwise the page keeps the rows it already has.
  if (global_number(f, global_value::boss_rush_state) > boss_rush_course::none) set(f, TitleKey::slides, 2);
}

// Fades the right panel and the gears out on the option and load pages and back in elsewhere. The
// full way from 0 to 100 takes a sixth of a second, and the clamp lets it run on each pass without
// harm.
void title_panel_fade(GameFrame& f) {
  const double menu = scene_table(f).get_number_cached(HT_SLOT(), "menu");
  const double step = (menu == family::option_pages || menu == family::load ? -1 : 1) * dt() * kFadePerSecond;
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, role) >= kFadedFirst && value(o, role) <= kFadedLast; },
      [&](FrameObject& o) {
        double& opacity = value(o, alt::TitleWidget::opacity);
        opacity = std::clamp(opacity + step, 0.0, 100.0);
      });
}

void title_page_build(GameFrame& f) {
  // "slides" and "menu2" must already describe the new page, as both the rows and the demo preview
  // depend on them.
  const GameTable scene = scene_table(f);
  title_list_build(f, scene);
  if (get(f, TitleKey::menu2) != page::demos) return;
  Sprite* preview = title::make_sprite(f, type_id::SlidePreview, title::view_width(f) + 280, 280, start_layer::layer_4);
  value(*preview, alt::SlidePreview::role) = kDemoPreview;
  preview->set_animation("Preview");
  // Hidden until title_list_input has given it the cursor row's frame and a size.
  preview->set_visible(false);
}

// "applied" is tested again after the input, so a choice made in this pass starts the leave at
// once. The base point is then turned into the top row's place, and everything else is laid out
// from that.
void title_list(GameFrame& f) {
  if (!has(f, TitleKey::applied)) title_list_input(f);
  if (has(f, TitleKey::applied)) title_list_leave(f);
  // The base y marks the list's foot, so more rows push the top up. Four rows with a base y of 664
  // put the top row at 400, 24 pixels right of the base x.
  const double slides = get(f, TitleKey::slides);
  set(f, TitleKey::slidesx, get(f, TitleKey::slidesx2) + (slides - 1) * 8);
  set(f, TitleKey::slidesy, get(f, TitleKey::slidesy2) - slides * kRowHeight);
  // Parked away first; title_list_pieces brings it back if a face matches the cursor row.
  for_each_where(
      f, type_id::SlidePreview, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::SlidePreview::role) == kShine; },
      [](FrameObject& o) { o.set_position(-200, -200); });
  title_list_pieces(f);
  const double sx = get(f, TitleKey::slidesx);
  const double sy = get(f, TitleKey::slidesy);
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all, [](FrameObject& o) { return role_is(o, kUpperShade); },
      [&](FrameObject& o) {
        // The width equals the staircase's whole shift to the left, 128 pixels for four rows.
        o.set_position(sx, sy);
        sprite_of(o).set_width(static_cast<float>(slides * kRowStep));
      });
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all, [](FrameObject& o) { return role_is(o, kLowerShade); },
      [&](FrameObject& o) {
        // Starts where the staircase ends, 128 pixels left and 262 down for four rows. The 2
        // pixels taken off let it overlap the foot of the list.
        o.set_position(sx - slides * kRowStep, sy + slides * kRowHeight - 2);
        sprite_of(o).set_width(422);
      });
}

// Here the token list itself gives the number of rows, unlike in title_list_build, which goes by
// "slides".
void option_page_build(GameFrame& f) {
  const GameTable scene = scene_table(f);
  option_page_scene(f);
  double counter = 0;
  const std::string list = row_list(f, scene);
  const int rows = count_tokens_default(list);
  const double vw = title::view_width(f);
  for (int r = 0; r < rows; ++r) {
    counter += 1;
    const int id = std::atoi(get_token_default(list, trunc_i32(counter)).c_str());
    // A token of 0 or below makes no label but still uses up its number. Tokens 120, 0 and 130
    // give labels -1 and -3, so an id keeps matching its place in the list.
    if (id > 0) make_label(f, vw, 0, start_layer::layer_5, -counter, id);
  }
  const double menu2 = get(f, TitleKey::menu2);
  if (menu2 == page::options) options_page_widgets(f);
  if (menu2 == page::keyboard || menu2 == page::controller) binding_page_prompts(f);
}
