// The notice of something just obtained (13): a tweak made on the crafting page (its name, icon and
// description, then back to crafting), or a received item or found schematic ("gotelse1" its
// title, "gotelse2" its description, then play resumes).

#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/menus/save_page.h"
#include "game/objects/factories.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using alt::MenuElement::element_id;
using alt::MenuElement::offset_x;
using alt::MenuElement::offset_y;

// The notice's clock runs to 500; a confirm from 50 jumps it to 350, where it ends.
constexpr double kClockEnd = 500;
constexpr double kLayoutFrom = 30;
constexpr double kConfirmFrom = 50;
constexpr double kEndAt = 350;
constexpr double kConfirmPressed = 1;
// A received item colours the backdrop.
constexpr Color kReceivedColour{0, 84, 123, 0};
constexpr uint8_t kOwnColour = 255;
constexpr double kColoured = 1;
// Build: the opening sound 30 at -4 dB, the marker 185 left of and 180 above the view, the banner
// (frame 16) to 326; the bottom panel (frame 4) rises to 324 above the bottom after 10 ticks at
// 3000 a second; the title and the tweak's icon.
constexpr double kOpenVolume = -4;
constexpr double kBannerFrom = 5;
constexpr double kPanelFrom = 10;
constexpr double kTitleFrom = 15;
constexpr double kMarkerDx = -185;
constexpr double kMarkerDy = -180;
constexpr double kBannerFrame = 16;
constexpr double kBannerY = 326;
constexpr double kPanelBelow = 64;
constexpr double kPanelFrame = 4;
constexpr double kPanelAbove = 324;
constexpr double kPanelDelay = 10;
constexpr double kTitleDx = -180;
constexpr double kTitleDy = -180;
constexpr double kIconDx = -128;
constexpr double kIconDy = -128;
// TweakTable column 2: the tweak's name.
constexpr int kTweakName = 2;
// The page's own icon (PromptIcon group 2) stands 48 left of and 34 above its title.
constexpr double kPageIcon = 2;
constexpr double kIconLeft = 48;
constexpr double kIconUp = 34;
// Texts: the title (-552, 24 right of the banner's middle while an icon stands beside it), the
// description (-551, 3518 for a tweak) on the bottom panel, 6 below the pieces' origins.
constexpr double kTitleElement = save_page::kTitleLine;
constexpr double kDescriptionElement = -551;
constexpr double kTweakDescription = 3518;
constexpr double kDescriptionDy = -100;
constexpr double kTitleShift = 24;
constexpr double kTextDy = 6;
constexpr double kBanner = 1;
constexpr double kPanel = 4;

void start_purchase_page(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "gotelse3") == kColoured) {
    create_menu_backdrop(f, kReceivedColour.r, kReceivedColour.g, kReceivedColour.b);
  } else {
    create_menu_backdrop(f, kOwnColour, kOwnColour, kOwnColour);
  }
}

void create_marker(GameFrame& f) {
  create_page_marker(f);
  FrameObject& view = menu::view(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& o, int) {
    if (value(o, alt::Effects::type) == effect_kind::page_marker) {
      o.set_position(trunc_i32(view.exact_x + kMarkerDx), trunc_i32(view.exact_y + kMarkerDy));
    }
  });
}

void create_title(GameFrame& f, Hashtable& scene) {
  FrameObject& view = menu::view(f);
  Sprite* title = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(view.exact_x + kTitleDx), trunc_i32(view.exact_y + kTitleDy));
  f.create_object(title, menu::hud_layer(f));
  value(*title, element_id) = kTitleElement;
  const Array* tweaks = f.first_data<Array>(type_id::TweakTable);
  const int tweak = trunc_i32(scene.get_number_cached(HT_SLOT(), "rememberpurchase"));
  value(*title, alt::MenuElement::text_id) = tweaks == nullptr ? 0 : tweaks->get2(kTweakName, tweak).number();
  if (scene.has_cached(HT_SLOT(), "gotelse1")) value(*title, alt::MenuElement::text_id) = scene.get_number_cached(HT_SLOT(), "gotelse1");
}

void create_tweak_icon(GameFrame& f, Hashtable& scene) {
  FrameObject& view = menu::view(f);
  Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, trunc_i32(view.exact_x + kIconDx), trunc_i32(view.exact_y + kIconDy));
  f.create_object(icon, menu::hud_layer(f));
  value(*icon, alt::PromptIcon::kind) = kPageIcon;
  icon->set_animation("Tweaks");
  icon->force_frame(trunc_i32(scene.get_number_cached(HT_SLOT(), "rememberpurchase")));
  icon->set_visible(false);
}

void build_purchase_page(GameFrame& f, Hashtable& scene) {
  if (build_step_due(f, kBannerFrom, 0)) {
    menu::play_sound(f, sound_id::bounce, 1, 0, kOpenVolume);
    create_marker(f);
    create_notice_banner(f, kBannerFrame, kBannerY);
  }
  if (build_step_due(f, kPanelFrom, 1)) {
    scene.set_double_if_absent_cached(HT_SLOT(), "tweaksplain", 0);
    const double height = global_number(f, global_value::view_height);
    create_page_piece(f, {.x = global_number(f, global_value::view_width) / 2,
                          .y = height + kPanelBelow,
                          .frame = kPanelFrame,
                          .speed = menu::kPanelSpeed,
                          .y_direction = -1,
                          .target = height - kPanelAbove,
                          .start_delay = kPanelDelay});
  }
  if (build_step_due(f, kTitleFrom, 2)) create_title(f, scene);
  if (!scene.has_cached(HT_SLOT(), "gotelse1") && build_step_due(f, kTitleFrom, 3)) create_tweak_icon(f, scene);
}

// The k-th text with the k-th of the pieces numbered `piece`.
template <class Fn>
bool on_piece(GameFrame& f, double text, double piece, Fn fn) {
  bool both = false;
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            [piece](FrameObject& o) { return menu::is_menu_piece(o) && value(o, alt::HudPiece::piece_id) == piece; },
            [&](InstanceList&) {
              int k = 0;
              for_each_instance(f, type_id::MenuElement, [&](FrameObject& o, int) {
                if (value(o, element_id) != text) return;
                fn(o, *partner(f, type_id::HudPiece, k++));
                both = true;
              });
            });
  return both;
}

// The notice's own icon follows its title; other pages' and the HUD's icons are not its own.
void place_page_icon(GameFrame& f) {
  const FrameObject& view = menu::view(f);
  with_kept(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& o) { return value(o, element_id) == kTitleElement; },
            [&](InstanceList&) {
              int k = 0;
              for_each_instance(f, type_id::PromptIcon, [&](FrameObject& icon, int) {
                if (value(icon, alt::PromptIcon::kind) != kPageIcon) return;
                const FrameObject& title = *partner(f, type_id::MenuElement, k++);
                icon.set_position(view.exact_x + value(title, offset_x) - kIconLeft, view.exact_y + value(title, offset_y) - kIconUp);
                icon.set_visible(true);
              });
            });
}

// Every way off the notice uses up what it announced, so that a later notice cannot show it again.
void clear_gotelse(Hashtable& scene) {
  scene.remove("GotElse1");
  scene.remove("GotElse2");
  scene.remove("GotElse3");
  scene.remove("GotElseX");
}

void handle_gotelse_prompt(Hashtable& scene) {
  const bool got = scene.has_cached(HT_SLOT(), "gotelse1");
  const bool other = scene.has_cached(HT_SLOT(), "gotelsex");
  if (!got && !other) scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::crafting);
  if (got || other) scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  clear_gotelse(scene);
}

void lay_out_purchase_page(GameFrame& f, Hashtable& scene) {
  const FrameObject& view = menu::view(f);
  if (scene.has_cached(HT_SLOT(), "tweaksplain")) {
    scene.remove("Tweaksplain");
    Sprite& description = create_menu_text(f, kDescriptionDy, menu::hud_layer(f), kDescriptionElement, kTweakDescription);
    if (scene.has_cached(HT_SLOT(), "gotelse2")) value(description, alt::MenuElement::text_id) = scene.get_number_cached(HT_SLOT(), "gotelse2");
  }
  on_piece(f, kDescriptionElement, kPanel, [&](FrameObject& text, FrameObject& panel) {
    value(text, offset_x) = panel.exact_x - view.exact_x - value(text, alt::MenuElement::width) * 0.5;
    value(text, offset_y) = panel.exact_y + kTextDy - view.exact_y;
  });
  const bool titled = on_piece(f, kTitleElement, kBanner, [&](FrameObject& text, FrameObject& banner) {
    value(text, offset_x) = banner.exact_x - view.exact_x - value(text, alt::MenuElement::width) * 0.5 + kTitleShift;
    value(text, offset_y) = banner.exact_y + kTextDy - view.exact_y;
  });
  if (titled) {
    place_page_icon(f);
    with_kept(f, type_id::HudPiece, SelectionStart::select_all,
              [](FrameObject& o) { return menu::is_menu_piece(o) && value(o, alt::HudPiece::piece_id) == kBanner; },
              [&](InstanceList&) {
                with_kept(f, type_id::MenuElement, SelectionStart::select_all,
                          [](FrameObject& o) { return value(o, element_id) == kTitleElement; },
                          [&](InstanceList&) { center_gotelse_prompt(f); });
              });
  }
  if (scene.get_number_cached(HT_SLOT(), "menucreation") >= kConfirmFrom &&
      value(*first_of(f, type_id::ControlState), alt::ControlState::confirm_cancel_hold) == kConfirmPressed) {
    scene.set_double_cached(HT_SLOT(), "menucreation", kEndAt);
  }
  if (scene.get_number_cached(HT_SLOT(), "menucreation") >= kEndAt) {
    scene.set_double_cached(HT_SLOT(), "menucreation", kClockEnd);
    handle_gotelse_prompt(scene);
  }
}

}  // namespace

void run_purchase_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  if (close_page_on_pause_press(f)) clear_gotelse(*scene);
  double& code = global_number(f, global_value::pause_menu_code);
  if (code == pause_page::result_notice) {
    code = pause_page::opened(pause_page::result_notice);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menuids", 0);
    start_purchase_page(f, *scene);
  }
  if (scene->has_cached(HT_SLOT(), "menucreation") && scene->get_number_cached(HT_SLOT(), "menucreation") < kClockEnd) {
    scene->add_double_cached(HT_SLOT(), "menucreation", frame_units());
    build_purchase_page(f, *scene);
  }
  const double clock = scene->get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= kLayoutFrom && clock < kClockEnd) lay_out_purchase_page(f, *scene);
}
