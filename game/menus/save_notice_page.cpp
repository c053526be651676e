// The save notice (19): after a save a banner with its title drops to the middle of the view,
// holds for about four seconds or until confirmed, and the pause ends. A save that could not be
// written says so here instead, and lets go of the lines still standing in the view: the statue's
// own "Not saved" for its checkpoint waits there for a press, and the two said it over each other.

#include "game/kit/function_groups.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/menus/save_page.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace {

// The notice's own clock runs to 500; a confirm from 50 jumps it to 250, where it ends.
constexpr double kClockEnd = 500;
constexpr double kCloseFrom = 30;
constexpr double kConfirmFrom = 50;
constexpr double kEndAt = 250;
constexpr double kConfirmPressed = 1;
// The banner opens 450 wide from 60, its side pieces slide 190 out either way; all drop from 48
// above the view to its middle at 2500 a second.
constexpr double kStartY = -48;
constexpr double kSpeed = 2500;
constexpr double kBannerFrame = 6;
constexpr double kLeftFrame = 1;
constexpr double kRightFrame = 2;
constexpr double kBannerWidth = 450;
constexpr double kBannerStartWidth = 60;
constexpr double kSideSlide = 190;
constexpr double kPiecesFrom = 5;
constexpr double kTitleFrom = 15;
// The title: 3554, or 3923 when the save failed; 6 below the banner's origin.
constexpr double kTitleText = 3554;
constexpr double kNotSavedText = 3923;
constexpr double kTitleStartY = -80;
constexpr double kTitleDy = 6;
constexpr double kBanner = 1;

void build_save_notice_page(GameFrame& f, Hashtable& scene) {
  if (build_step_due(f, kPiecesFrom, 0)) create_notice_banner(f, kBannerFrame, global_number(f, global_value::view_height) / 2);
  if (build_step_due(f, kTitleFrom, 1)) {
    // The failure mark is used up by the notice that shows it.
    const bool failed = scene.has_cached(HT_SLOT(), "savefailed");
    scene.remove("savefailed");
    if (failed) {
      f.params.count = 0;
      release_menu_elements(f);
    }
    create_menu_text(f, kTitleStartY, menu::hud_layer(f), save_page::kTitleLine, failed ? kNotSavedText : kTitleText);
  }
  build_step_due(f, kTitleFrom, 2);
}

void close_menu_page(GameFrame& f, Hashtable& scene) {
  const FrameObject& view = menu::view(f);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            [](FrameObject& o) { return menu::is_menu_piece(o) && value(o, alt::HudPiece::piece_id) == kBanner; },
            [&](InstanceList&) {
              int k = 0;
              for_each_instance(f, type_id::MenuElement, [&](FrameObject& o, int) {
                if (value(o, alt::MenuElement::element_id) != save_page::kTitleLine) return;
                const FrameObject& banner = *partner(f, type_id::HudPiece, k++);
                value(o, alt::MenuElement::offset_x) = banner.exact_x - view.exact_x - value(o, alt::MenuElement::width) * 0.5;
                value(o, alt::MenuElement::offset_y) = banner.exact_y + kTitleDy - view.exact_y;
              });
            });
  if (scene.get_number_cached(HT_SLOT(), "menucreation") >= kConfirmFrom &&
      value(*first_of(f, type_id::ControlState), alt::ControlState::confirm_cancel_hold) == kConfirmPressed) {
    scene.set_double_cached(HT_SLOT(), "menucreation", kEndAt);
  }
  if (scene.get_number_cached(HT_SLOT(), "menucreation") >= kEndAt) {
    scene.set_double_cached(HT_SLOT(), "menucreation", kClockEnd);
    scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  }
}

}  // namespace

void create_notice_banner(GameFrame& f, double frame, double y) {
  const double mid = global_number(f, global_value::view_width) / 2;
  const PagePiece base{.x = mid, .y = kStartY, .speed = kSpeed, .y_direction = 1, .target = y};
  PagePiece piece = base;
  piece.frame = frame;
  piece.opening = menu::kWidthOpening;
  piece.opening_size = kBannerWidth;
  piece.opening_start = kBannerStartWidth;
  create_page_piece(f, piece);
  for (const auto& [side, slide] : {std::pair{kLeftFrame, -kSideSlide}, std::pair{kRightFrame, kSideSlide}}) {
    piece = base;
    piece.frame = side;
    piece.opening = menu::kSlideOpening;
    piece.opening_size = slide;
    create_page_piece(f, piece);
  }
}

void run_save_notice_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_page_on_pause_press(f);
  double& code = global_number(f, global_value::pause_menu_code);
  if (code == pause_page::save_notice) {
    code = pause_page::opened(pause_page::save_notice);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menuids", 0);
  }
  if (scene->has_cached(HT_SLOT(), "menucreation") && scene->get_number_cached(HT_SLOT(), "menucreation") < kClockEnd) {
    scene->add_double_cached(HT_SLOT(), "menucreation", frame_units());
    build_save_notice_page(f, *scene);
  }
  const double clock = scene->get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= kCloseFrom && clock < kClockEnd) close_menu_page(f, *scene);
}
