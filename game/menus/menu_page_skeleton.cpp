/*
 * Opens, times and closes menu pages and makes the parts they share. open_page takes up a
 * requested page code and sets the scene's counters; advance_page_clock then moves the
 * "menucreation" clock, and build_step_due combines it with the step counter "menucreation2" so
 * that build steps run once and in order. The create functions give pieces a starting place and
 * the motion they are to make, and texts wait outside the view until a layout function sets their
 * offsets. The title and the pause press depend on the same clock.
 */
#include <SDL_keycode.h>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "runtime/platform/keys.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The header trio drops from 48 pixels above the view to 70 down at 2500 pixels a second: the
// middle piece opens 316 pixels wide from 60, the side pieces slide 128 pixels out either way.
constexpr double kHeaderStartY = -48;
constexpr double kHeaderSpeed = 2500;
constexpr double kHeaderTarget = 70;
constexpr double kHeaderOpenWidth = 316;
constexpr double kHeaderStartWidth = 60;
constexpr double kHeaderSideSlide = 128;
constexpr double kLeftHeaderFrame = 1;
constexpr double kRightHeaderFrame = 2;
using menu::kSlideOpening;
using menu::kWidthOpening;

// The option trio ("LastInterface" frame 40) comes in after a quarter second: from the left and
// right edges at 3000 pixels a second to 300 from either side, and from below at 2200 to 634 down.
constexpr double kOptionFrame = 40;
constexpr double kOptionDelay = 15;
constexpr double kOptionY = 634;
constexpr double kOptionSideStart = 160;
constexpr double kOptionSideSpeed = 3000;
constexpr double kOptionSideInset = 300;
constexpr double kOptionBottomBelow = 38;
constexpr double kOptionBottomSpeed = 2200;

// The tabs' header shows frame 39 of "LastInterface".
constexpr double kTabHeaderFrame = 39;

// The cursor piece waits left of the view on frame 10.
constexpr double kCursorStartX = -128;
constexpr double kCursorFrame = 10;

// Texts of a page: its title (-552, 76 down from clock 30), its three option labels (-560 .. -562),
// all made 80 pixels above the view; the side panel's question (-601) waits 800 below it.
constexpr double kTitleElement = -552;
constexpr double kFirstOptionLabel = -560;
constexpr double kTextsStartY = -80;
constexpr double kTitleFrom = 30;
constexpr double kQuestionElement = -601;
constexpr double kQuestionStartY = 800;
constexpr double kQuestionText = 4153;

}  // namespace

// Callers name just the fields they need in PagePiece, and the others keep that type's defaults.
// This is the one place that maps the fields to the positional arguments, so their order matters.
void create_page_piece(GameFrame& f, const PagePiece& piece) {
  create_menu_piece_call(f, "HUD", piece.x, piece.y, piece.frame, piece.speed, piece.x_direction, piece.y_direction,
                         piece.target, piece.opening, piece.opening_size, piece.opening_start, piece.start_delay);
}

// Makes the text at the view's left edge, `dy` pixels from its top. The id is how layout code
// finds it again later, as place_title_element does with -552.
Sprite& create_menu_text(GameFrame& f, double dy, int layer, double id, double text_id) {
  FrameObject& view = menu::view(f);
  Sprite* element = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(view.exact_x), trunc_i32(view.exact_y + dy));
  f.create_object(element, layer);
  value(*element, alt::MenuElement::element_id) = id;
  value(*element, alt::MenuElement::text_id) = text_id;
  return *element;
}

bool close_page_on_pause_press(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  // Presses are ignored until the clock reaches kKeysFrom and while "waitingpause" is present.
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "menucreation") < menu::kKeysFrom ||
      scene->has_cached(HT_SLOT(), "waitingpause")) {
    return false;
  }
  // A reference, so that marking the press below also changes the state other readers of this
  // button see.
  double& pause = value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_80);
  bool close = false;
  // Accepts a button that is held and not yet used. Marking it consumed keeps one long press from
  // closing again in a later frame.
  if (pause > 0 && pause < hold_mark::consumed) {
    pause = hold_mark::consumed;
    close = true;
  }
  // The key test stands on the left, so the keyboard is asked even when the button has already
  // decided.
  close = is_key_pressed(SDLK_ESCAPE) || close;
  // An "endpause" value that is already present wins, so a page chosen earlier is not overwritten
  // by none. The function still returns true.
  if (close) scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  return close;
}

bool open_page(GameFrame& f, double page) {
  Hashtable* scene = menu::scene(f);
  double& code = global_number(f, global_value::pause_menu_code);
  if (scene == nullptr || code != page) return false;
  // Replaces the request at once so that the next call with the same page no longer matches and
  // the page opens a single time.
  code = pause_page::opened(trunc_i32(page));
  // Counters already in the scene keep their values, so a page starts from zero only if these keys
  // were removed beforehand.
  scene->set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "menuids", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "whatmenu", 0);
  return true;
}

bool open_tab_page(GameFrame& f, double page) {
  if (!open_page(f, page)) return false;
  // No null check is needed, because open_page returns true only when the scene exists.
  Hashtable* scene = menu::scene(f);
  scene->set_double_if_absent_cached(HT_SLOT(), "choicemenu", 1);
  scene->set_double_if_absent_cached(HT_SLOT(), "choicemenulimit", 2);
  scene->set_double_if_absent_cached(HT_SLOT(), "choicemenucount", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "choicemenustring", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "choicemenuscroll", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "yesnox", 0);
  return true;
}

bool advance_page_clock(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  // The clock runs only after open_page has set its key. A false result means that it is absent or
  // has reached its end.
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "menucreation") ||
      !(scene->get_number_cached(HT_SLOT(), "menucreation") < menu::kClockEnd)) {
    return false;
  }
  // The last step can carry the clock beyond kClockEnd, so tests against it should use >= and not
  // equality.
  scene->add_double_cached(HT_SLOT(), "menucreation", frame_units());
  return true;
}

// Returning true also uses up the step, so the caller must build it right then. If a long frame
// passes two thresholds, asking for the steps in ascending order lets both run in that frame
// without skipping one.
bool build_step_due(GameFrame& f, double threshold, double step) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "menucreation") < threshold ||
      scene->get_number_cached(HT_SLOT(), "menucreation2") != step) {
    return false;
  }
  scene->add_double_cached(HT_SLOT(), "menucreation2", 1);
  return true;
}

void create_page_marker(GameFrame& f) {
  FrameObject& view = menu::view(f);
  Sprite* marker = create_object_as<Sprite>(type_id::Effects, trunc_i32(view.exact_x), trunc_i32(view.exact_y));
  f.create_object(marker, menu::hud_layer(f));
  value(*marker, alt::Effects::type) = effect_kind::page_marker;
  marker->set_visible(false);
}

// The three pieces share start, speed and target, so they drop as one; `frame` applies to the
// middle piece only. Coordinates are relative to the view, which is why half the width is the
// centre.
void create_header_trio(GameFrame& f, double frame) {
  const double mid = global_number(f, global_value::view_width) / 2;
  create_page_piece(f, {.x = mid,
                        .y = kHeaderStartY,
                        .frame = frame,
                        .speed = kHeaderSpeed,
                        .y_direction = 1,
                        .target = kHeaderTarget,
                        .opening = kWidthOpening,
                        .opening_size = kHeaderOpenWidth,
                        .opening_start = kHeaderStartWidth});
  // The side pieces differ in their frame and in the sign of the opening size, negative for the
  // left and positive for the right.
  create_page_piece(f, {.x = mid,
                        .y = kHeaderStartY,
                        .frame = kLeftHeaderFrame,
                        .speed = kHeaderSpeed,
                        .y_direction = 1,
                        .target = kHeaderTarget,
                        .opening = kSlideOpening,
                        .opening_size = -kHeaderSideSlide});
  create_page_piece(f, {.x = mid,
                        .y = kHeaderStartY,
                        .frame = kRightHeaderFrame,
                        .speed = kHeaderSpeed,
                        .y_direction = 1,
                        .target = kHeaderTarget,
                        .opening = kSlideOpening,
                        .opening_size = kHeaderSideSlide});
}

void create_option_trio(GameFrame& f) {
  for (int which = 0; which < 3; ++which) create_option_piece(f, which);
}

// Takes 0 for the left piece and 1 for the bottom one; other values give the right piece.
void create_option_piece(GameFrame& f, int which) {
  const double width = global_number(f, global_value::view_width);
  const double height = global_number(f, global_value::view_height);
  if (which == 0) {
    create_page_piece(f, {.x = -kOptionSideStart,
                          .y = kOptionY,
                          .frame = kOptionFrame,
                          .speed = kOptionSideSpeed,
                          .x_direction = 1,
                          .target = kOptionSideInset,
                          .start_delay = kOptionDelay});
  } else if (which == 1) {
    create_page_piece(f, {.x = width / 2,
                          .y = height + kOptionBottomBelow,
                          .frame = kOptionFrame,
                          .speed = kOptionBottomSpeed,
                          .y_direction = -1,
                          .target = kOptionY,
                          .start_delay = kOptionDelay});
  } else {
    // Mirrors the left piece: at a width of 1280 it goes from 1440 to 980, the same 460 pixels as
    // from -160 to 300, so both sides take equally long.
    create_page_piece(f, {.x = width + kOptionSideStart,
                          .y = kOptionY,
                          .frame = kOptionFrame,
                          .speed = kOptionSideSpeed,
                          .x_direction = -1,
                          .target = width - kOptionSideInset,
                          .start_delay = kOptionDelay});
  }
}

void create_cursor_piece(GameFrame& f) {
  // The speed field carries the cursor's role here, not a velocity, and the piece gets no
  // direction or target.
  create_page_piece(f, {.x = kCursorStartX, .y = 0, .frame = kCursorFrame, .speed = menu::kCursorRole});
}

Sprite& create_title_element(GameFrame& f, double text_id) {
  return create_menu_text(f, kTextsStartY, menu::hud_layer(f), kTitleElement, text_id);
}

void create_option_labels(GameFrame& f, double text0, double text1, double text2) {
  const double texts[] = {text0, text1, text2};
  double id = kFirstOptionLabel;
  // The ids count down from -560, so the texts match rows 4, 5 and 6 in the order given, as
  // place_menu_elements expects.
  for (double text_id : texts) create_menu_text(f, kTextsStartY, menu::hud_layer(f), id--, text_id);
}

void create_panel_caption(GameFrame& f) {
  create_menu_text(f, kQuestionStartY, menu::top_layer(f), kQuestionElement, kQuestionText);
}

void create_tab_page_frame(GameFrame& f) {
  // Clears the parameter count first, so that create_button_prompts does not run with one left by
  // an earlier call.
  f.params.count = 0;
  create_button_prompts(f);
  create_page_marker(f);
  create_header_trio(f, kTabHeaderFrame);
  create_side_panel(f);
}

void place_title_element(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  // Until then the title stays where it was made, 80 pixels above the view.
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "menucreation") < kTitleFrom) return;
  const double width = global_number(f, global_value::view_width);
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kTitleElement; },
      [width](FrameObject& o) {
        // Centred with the text's current width on each call: a view of 1280 and a text of 200
        // give an offset of 540.
        value(o, alt::MenuElement::offset_x) = width / 2 - value(o, alt::MenuElement::width) / 2;
        value(o, alt::MenuElement::offset_y) = menu::kTitleY;
      });
}
