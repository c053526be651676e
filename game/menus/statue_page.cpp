// The statue page (15): a banner with the statue's kind and two options side by side, saving
// (the save page) and managing tweaks (the tweaks page), the second only once the protagonist has a
// stack slot. A screw cursor marks the chosen option.

#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/menus/save_page.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using alt::HudPiece::piece_id;

// A purple backdrop of its own.
constexpr uint8_t kBackdropRed = 96;
constexpr uint8_t kBackdropGreen = 2;
constexpr uint8_t kBackdropBlue = 167;
// Build times.
constexpr double kPiecesFrom = 5;
constexpr double kLabelsFrom = 15;
constexpr double kCursorFrom = 20;
// The two options: from the left 516 down on frame 5, from the right 100 above the bottom on
// frame 26 a twelfth of a second later, both to the middle at 3000 a second.
constexpr double kOptionStartX = -220;
constexpr double kLeftOptionY = 516;
constexpr double kLeftOptionFrame = 5;
constexpr double kRightOptionRise = 100;
constexpr double kOptionFrame = 26;
// The option pieces' ids: row r's piece is r + 1.
constexpr double kFirstOptionPiece = 1, kSecondOptionPiece = 2;
constexpr double kOptionSpeed = 3000;
constexpr double kRightOptionDelay = 5;
// The header trio on frame 6; the banner (frame 32 + the statue's kind) and its frame (35) drop
// from 128 above to 344 down after a quarter second.
constexpr double kHeaderFrame = 6;
constexpr double kBannerY = -128;
constexpr double kFirstBannerFrame = 32;
constexpr double kBannerFrameFrame = 35;
constexpr double kBannerTarget = 344;
constexpr double kBannerDelay = 15;
// Texts: the options (3521 and 3522) and the title (3523), centred 76 down.
constexpr double kFirstOptionLabel = -550;
constexpr double kSecondOptionLabel = -551;
constexpr double kTitleElement = save_page::kTitleLine;
constexpr double kSaveText = 3521;
constexpr double kTweaksText = 3522;
constexpr double kTitleText = 3523;
// The chosen option shows frame 5 and pops to 1.45 image widths; its pulse rings: frame 27, 120 %,
// growing 80 a second.
constexpr double kChosenFrame = 5;
constexpr float kPopWidth = 1.45f;
constexpr int kRingFrame = 27;
constexpr double kRingOpacity = 120;
constexpr double kRingGrowth = 80;

bool no_stack_slots(GameFrame& f) {
  Hashtable* story = f.story_flags();
  return story == nullptr || trunc_i32(story->get_number_cached(HT_SLOT(), "stackslots")) == 0;
}

void create_option_pieces(GameFrame& f) {
  const double width = global_number(f, global_value::view_width);
  const double height = global_number(f, global_value::view_height);
  create_page_piece(f, {.x = kOptionStartX,
                        .y = kLeftOptionY,
                        .frame = kLeftOptionFrame,
                        .speed = kOptionSpeed,
                        .x_direction = 1,
                        .target = width / 2});
  create_page_piece(f, {.x = width - kOptionStartX,
                        .y = height - kRightOptionRise,
                        .frame = kOptionFrame,
                        .speed = kOptionSpeed,
                        .x_direction = -1,
                        .target = width / 2,
                        .start_delay = kRightOptionDelay});
}

void create_banner(GameFrame& f, Hashtable& scene) {
  const double mid = global_number(f, global_value::view_width) / 2;
  for (double frame : {kFirstBannerFrame + scene.get_number_cached(HT_SLOT(), "statuetype"), kBannerFrameFrame}) {
    create_page_piece(f, {.x = mid,
                          .y = kBannerY,
                          .frame = frame,
                          .speed = kOptionSpeed,
                          .y_direction = 1,
                          .target = kBannerTarget,
                          .start_delay = kBannerDelay});
  }
}

void build_statue_page(GameFrame& f, Hashtable& scene) {
  if (!scene.has_cached(HT_SLOT(), "menuuu") && scene.get_number_cached(HT_SLOT(), "menucreation") >= kPiecesFrom &&
      scene.get_number_cached(HT_SLOT(), "menucreation2") == 0) {
    f.params.count = 0;
    create_button_prompts(f);
  }
  global_number(f, global_value::scratch_counter) = 0;
  double single = 0;
  if (no_stack_slots(f)) {
    scene.set_double_cached(HT_SLOT(), "choicemenulimit", 0);
    single = 1;
  }
  if (build_step_due(f, kPiecesFrom, 0)) {
    create_page_marker(f);
    create_option_pieces(f);
  }
  if (build_step_due(f, kPiecesFrom, 1)) create_header_trio(f, kHeaderFrame);
  if (build_step_due(f, kPiecesFrom, 2)) create_banner(f, scene);
  if (build_step_due(f, kLabelsFrom, 3)) create_menu_text(f, 0, menu::hud_layer(f), kFirstOptionLabel, kSaveText);
  if (build_step_due(f, kLabelsFrom, 4) && single == 0) create_menu_text(f, 0, menu::hud_layer(f), kSecondOptionLabel, kTweaksText);
  if (build_step_due(f, kCursorFrom, 5)) create_cursor_piece(f);
  if (build_step_due(f, menu::kChoicesFrom, 6)) create_menu_text(f, 0, menu::hud_layer(f), kTitleElement, kTitleText);
}

// The option pieces 1 and 2 carry their labels; the chosen one (row + 1) is marked and pulses.
// Without a stack slot the second option is not offered: its piece stands without a label.
void mark_statue_options(GameFrame& f, Hashtable& scene) {
  const double chosen = scene.get_number_cached(HT_SLOT(), "choicemenu") + 1;
  for (const auto& option :
       {std::pair{kFirstOptionPiece, &attach_menu_element_550}, std::pair{kSecondOptionPiece, &attach_menu_element_551}}) {
    // Named copies: the fuzz build's clang cannot capture a structured binding in a lambda.
    const double id = option.first;
    const auto attach = option.second;
    with_kept(f, type_id::HudPiece, SelectionStart::select_all,
              [id](FrameObject& o) { return menu::is_menu_piece(o) && value(o, piece_id) == id; },
              [&](InstanceList& pieces) {
                for_each_selected(pieces, [](FrameObject* o) { hud::show_frame(*o, "LastInterface", kOptionFrame); });
                attach(f);
              });
  }
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (!menu::is_menu_piece(o) || value(o, piece_id) != chosen) return;
    hud::show_frame(o, "LastInterface", kChosenFrame);
    if (scene.has_cached(HT_SLOT(), "choicechanged")) hud::set_width(o, kPopWidth * menu::image_width(o));
    menu::pulse_behind_marker(f, f.state<menu::MenuState>().statue_pulse, o.exact_x, o.exact_y, kRingFrame, kRingOpacity, kRingGrowth);
  });
}

void run_statue_choices(GameFrame& f, Hashtable& scene) {
  const double width = global_number(f, global_value::view_width);
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& o, int) {
    if (value(o, alt::MenuElement::element_id) != kTitleElement) return;
    value(o, alt::MenuElement::offset_x) = width / 2 - value(o, alt::MenuElement::width) / 2;
    value(o, alt::MenuElement::offset_y) = menu::kTitleY;
  });
  mark_statue_options(f, scene);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kCursorRole); },
            [&](InstanceList& cursors) {
              for_each_selected(cursors, [](FrameObject* o) { o->move_to_front(); });
              animate_screw_cursor(f);
            });
  if (scene.has_cached(HT_SLOT(), "choicemade0")) clear_menu_choice(f);
  if (scene.has_cached(HT_SLOT(), "choiceback")) scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
}

}  // namespace

void run_statue_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_page_on_pause_press(f);
  double& code = global_number(f, global_value::pause_menu_code);
  if (code == pause_page::statue) {
    code = pause_page::opened(pause_page::statue);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menuids", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenu", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenulimit", 1);
    scene->set_double_if_absent_cached(HT_SLOT(), "statuetype", 0);
    create_menu_backdrop(f, kBackdropRed, kBackdropGreen, kBackdropBlue);
  }
  const bool built = scene->has_cached(HT_SLOT(), "menucreation");
  if (built && scene->get_number_cached(HT_SLOT(), "menucreation") == 0) {
    scene->set_double_if_absent_cached(HT_SLOT(), "waitingpause", menu::kHoldInput);
  }
  if (advance_page_clock(f)) build_statue_page(f, *scene);
  if (scene->get_number_cached(HT_SLOT(), "menucreation") >= menu::kChoicesFrom) run_statue_choices(f, *scene);
}
