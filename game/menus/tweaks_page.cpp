// The tweaks pages (10: the stack slots and the owned tweaks; 11: crafting): the opening, the
// build timeline of the page frame, the per-pass refresh of the slot icons and component
// pictures, and the end of the page, which starts or stops the roulette tweak.

#include "game/menus/tweaks_page.h"

#include <SDL_keycode.h>

#include <array>

#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/pause_menu.h"
#include "game/menus/stack_slot_and_crafting_rows.h"
#include "game/objects/factories.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace alt::HudPiece::MenuPiece;

// The page's clock: the back keys from 10, the lore page's button from 30, the clock stops at 100.
constexpr double kBackKeysFrom = 10;
constexpr double kLoreButtonFrom = 30;
constexpr double kInputFrom = 30;
// The opening sound of the crafting page: sound 125, -3 dB.
constexpr double kOpenVolume = -3;
// Stack slots a player can own; the cursor starts on the last owned one.
constexpr double kLastSlotRow = 2;
// The list shows four rows before it scrolls; the list of page 10 scrolls across three slots.
constexpr double kListLimit = 4;
constexpr double kListCount = 3;
// The yes/no prompt stands 702 pixels from the view's left.
constexpr double kPromptX = 702;

// The build timeline (clock thresholds of steps 0 to 5).
constexpr double kHeaderAt = 5;
constexpr double kPanelsAt = 10;
constexpr double kListPanelAt = 15;
constexpr double kDescriptionAt = 20;
constexpr double kListAt = 30;
// Header frames: the tweaks page 6, crafting 16.
constexpr double kTweaksHeader = 6;
constexpr double kCraftingHeader = 16;
// The slot panels (frame 8) come in from 64 left of the view at 3000 pixels a second, 180 down,
// to the view's middle and 118 either side; the component panels (frame 18) from 96 left to 98
// and 290 either side. Later panels start sooner (delays in ticks).
constexpr double kPanelsY = 180;
constexpr double kSlotPanelStartX = -64;
constexpr double kSlotPanelFrame = 8;
constexpr double kSlotSpacing = 118;
constexpr double kComponentPanelStartX = -96;
constexpr double kComponentPanelFrame = 18;
constexpr double kComponentInner = 98;
constexpr double kComponentOuter = 290;
// The list panel (frame 7, crafting 17) and the description panel (frame 4) rise from 64 below
// the view: the list to 294, the description to 80 above the bottom after 20 ticks.
constexpr double kBelowView = 64;
constexpr double kListPanelFrame = 7;
constexpr double kCraftingListPanelFrame = 17;
constexpr double kListPanelTarget = 294;
constexpr double kDescriptionPanelFrame = 4;
constexpr double kDescriptionPanelAbove = 80;
constexpr double kDescriptionPanelDelay = 20;
// Titles: 3511 the tweaks page, 3516 crafting.
constexpr double kTweaksTitle = 3511;
constexpr double kCraftingTitle = 3516;
// The choice controller waits 128 left of the view on frame 10; the list arrows (frames 12 and
// 13) 64 left.
constexpr double kControllerX = -128;
constexpr double kControllerFrame = 10;
constexpr double kArrowX = -64;
constexpr double kArrowUpFrame = 12;
constexpr double kArrowDownFrame = 13;
// Crafting's side panel: "LastInterface" frame 24, at the view's right edge, 96 above it; its two
// list-arrow icons (group 2, frames 9 and 10) wait 80 left of the view.
constexpr int kSidePanelFrame = 24;
constexpr double kSidePanelAbove = 96;
constexpr double kListArrowIcons = 2;
constexpr double kListArrowIconX = -80;
constexpr int kListArrowIconFrames[] = {9, 10};
// Crafting's component panels are pieces 3 to 6 (component = id - 3).
constexpr double kFirstComponentPanel = 3;
constexpr double kLastComponentPanel = 6;
constexpr double kCountBoxesFirst = -500;
constexpr double kCountBoxesLast = -550;

// The effects the roulette tweak's draw can leave running.
constexpr double kSlowStepRoulette = 6;
constexpr double kSlowStep = 0.13;
constexpr double kDarkRoulette = 7;
constexpr double kFadedRoulette = 10;
constexpr int kRouletteTimeBase = 20;
constexpr int kRouletteTimeRange = 41;  // 20 .. 60
constexpr int kRouletteTypes = 12;      // 0 .. 11

void piece(GameFrame& f, double x, double y, double frame, double speed, double dx, double dy, double target,
           double opening, double p16, double p17, double delay) {
  create_menu_piece_call(f, "HUD", x, y, frame, speed, dx, dy, target, opening, p16, p17, delay);
}

double view_width(GameFrame& f) { return global_number(f, global_value::view_width); }
double view_height(GameFrame& f) { return global_number(f, global_value::view_height); }

void open_tweaks_page(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "newpause") == pause_page::tweaks) {
    Hashtable* story = f.story_flags();
    const double owned = story != nullptr ? story->get_number_cached(HT_SLOT(), "stackslots") : 0;
    scene.set_double_cached(HT_SLOT(), "choicemenu", std::clamp(owned - 1, 0.0, kLastSlotRow));
  }
  if (scene.get_number_cached(HT_SLOT(), "newpause") == pause_page::crafting) {
    menu::play_sound(f, sound_id::menu_open, 1, 0, kOpenVolume);
    scene.set_double_cached(HT_SLOT(), "whatmenu", 1);
    scene.set_double_cached(HT_SLOT(), "menuids", -1);
  }
  if (scene.has_cached(HT_SLOT(), "menubackdrop")) return;
  scene.set_double_if_absent_cached(HT_SLOT(), "menubackdrop", 0);
  tint_by_pause_state(f, tweaks::create_backdrop(f));
}

void create_tweaks_page_panels(GameFrame& f, bool crafting) {
  const double mid = view_width(f) / 2;
  global_number(f, global_value::scratch_counter) = 0;
  if (!crafting) {
    const double places[][2] = {{mid - kSlotSpacing, 20}, {mid, 10}, {mid + kSlotSpacing, 0}};
    for (const auto& p : places) piece(f, kSlotPanelStartX, kPanelsY, kSlotPanelFrame, menu::kPanelSpeed, 1, 0, p[0], 0, 0, 0, p[1]);
    create_stack_slot_icons(f);
    return;
  }
  const double places[][2] = {
      {mid - kComponentOuter, 24}, {mid - kComponentInner, 16}, {mid + kComponentInner, 8}, {mid + kComponentOuter, 0}};
  for (const auto& p : places) {
    piece(f, kComponentPanelStartX, kPanelsY, kComponentPanelFrame, menu::kPanelSpeed, 1, 0, p[0], 0, 0, 0, p[1]);
  }
  create_component_counters(f);
  FrameObject& view = menu::view(f);
  Sprite& panel = hud::create_piece(f, view.exact_x + view_width(f), view.exact_y - kSidePanelAbove, menu::hud_layer(f),
                                    hud_piece_kind::menu_piece);
  hud::show_frame(panel, "LastInterface", kSidePanelFrame);
  value(panel, speed) = menu::kSidePanelRole;
  double place = 0;
  for (int frame : kListArrowIconFrames) {
    Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, trunc_i32(view.exact_x + kListArrowIconX), trunc_i32(view.exact_y));
    f.create_object(icon, menu::hud_layer(f));
    value(*icon, alt::PromptIcon::kind) = kListArrowIcons;
    icon->set_visible(false);
    icon->force_frame(frame);
    value(*icon, alt::PromptIcon::slot) = place++;
  }
}

void create_page_title(GameFrame& f, bool crafting) {
  FrameObject& view = menu::view(f);
  Sprite* title = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(view.exact_x), trunc_i32(view.exact_y));
  f.create_object(title, menu::hud_layer(f));
  value(*title, alt::MenuElement::element_id) = tweaks::kTitleText;
  value(*title, alt::MenuElement::text_id) = crafting ? kCraftingTitle : kTweaksTitle;
}

void build_tweaks_page(GameFrame& f, Hashtable& scene) {
  const bool crafting = tweaks::page(f) == pause_page::crafting;
  const double vw = view_width(f), vh = view_height(f);
  if (tweaks::clock(f) >= kHeaderAt && scene.get_number_cached(HT_SLOT(), "menucreation2") == 0) {
    f.params.count = 0;
    create_button_prompts(f);
  }
  if (build_step_due(f, kHeaderAt, 0)) {
    create_page_marker(f);
    create_header_trio(f, crafting ? kCraftingHeader : kTweaksHeader);
  }
  if (build_step_due(f, kPanelsAt, 1)) create_tweaks_page_panels(f, crafting);
  if (build_step_due(f, kListPanelAt, 2)) {
    piece(f, vw / 2, vh + kBelowView, crafting ? kCraftingListPanelFrame : kListPanelFrame, menu::kPanelSpeed, 0, -1,
          kListPanelTarget, 0, 0, 0, 0);
  }
  if (build_step_due(f, kDescriptionAt, 3)) {
    scene.set_double_if_absent_cached(HT_SLOT(), "tweaksplain", 0);
    piece(f, vw / 2, vh + kBelowView, kDescriptionPanelFrame, menu::kPanelSpeed, 0, -1, vh - kDescriptionPanelAbove, 0, 0, 0,
          kDescriptionPanelDelay);
    create_page_title(f, crafting);
  }
  if (build_step_due(f, kListAt, 4)) {
    global_number(f, global_value::scratch_counter) = 0;
    piece(f, kControllerX, 0, kControllerFrame, menu::kCursorRole, 0, 0, 0, 0, 0, 0, 0);
    build_tweak_rows(f);
  }
  if (build_step_due(f, kListAt, 5)) {
    piece(f, kArrowX, 0, kArrowUpFrame, 0, 0, 0, 0, 0, 0, 0, 0);
    piece(f, kArrowX, 0, kArrowDownFrame, 0, 0, 0, 0, 0, 0, 0, 0);
  }
}

void place_component_icons(GameFrame& f) {
  // The panels' places are taken first: the call selects every HudPiece around itself.
  struct Place {
    double component, x, y;
  };
  std::array<Place, 8> places{};
  size_t count = 0;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    const double id = value(o, alt::HudPiece::piece_id);
    if (count < places.size() && menu::is_menu_piece(o) && id >= kFirstComponentPanel && id <= kLastComponentPanel) {
      places[count++] = Place{id - kFirstComponentPanel, o.exact_x, o.exact_y};
    }
  });
  for (size_t i = 0; i < count; ++i) place_component_icon_call(f, places[i].component, places[i].x, places[i].y);
  with_kept(
      f, type_id::Textbox, SelectionStart::keep,
      [](FrameObject& o) {
        const double id = value(o, alt::Textbox::box_id);
        return id >= kCountBoxesLast && id <= kCountBoxesFirst;
      },
      [&](InstanceList& boxes) {
        for_each_selected(boxes, [](FrameObject* o) { value(*o, alt::Textbox::below_ten) = 0; });
        mark_single_digit_textboxes(f);
      });
}

void refresh_tweaks_page(GameFrame& f) {
  if (tweaks::page(f) == pause_page::tweaks) refresh_menu_hudpieces(f);
  if (tweaks::page(f) == pause_page::crafting) place_component_icons(f);
}

// The lore page's button (control 0x100) while the shoot control is held.
void go_to_lore_page(GameFrame& f, Hashtable& scene) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  double& button = value(controls, alt::ControlState::hold_button_100);
  if (!(value(controls, alt::ControlState::hold_button_40) > 0) || !(button > 0 && button < hold_mark::consumed)) return;
  button = hold_mark::consumed;
  scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::tweak_lore);
}

void open_page_keys(GameFrame& f, Hashtable& scene) {
  global_number(f, global_value::pause_menu_code) = pause_page::opened(pause_page::crafting);
  scene.set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "menuids", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "whatmenu", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenu", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenu2", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenulimit", kListLimit);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenucount", kListCount);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenucount2", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenustring", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenuscroll", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "yesnox", kPromptX);
  scene.set_string_if_absent_cached(HT_SLOT(), "slotorder", "");
  scene.set_string_if_absent_cached(HT_SLOT(), "slotorder2", "");
  scene.remove("GotElse1");
  scene.remove("GotElse2");
  open_tweaks_page(f, scene);
}

}  // namespace

namespace tweaks {

double page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  return scene != nullptr ? scene->get_number_cached(HT_SLOT(), "newpause") : 0;
}

double clock(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  return scene != nullptr ? scene->get_number_cached(HT_SLOT(), "menucreation") : 0;
}

}  // namespace tweaks

void run_tweaks_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_page_on_pause_press(f);
  if (tweaks::clock(f) >= kLoreButtonFrom) go_to_lore_page(f, *scene);
  const double code = global_number(f, global_value::pause_menu_code);
  if (code >= pause_page::tweaks && code <= pause_page::crafting) open_page_keys(f, *scene);
  if (scene->has_cached(HT_SLOT(), "menucreation") && tweaks::clock(f) == 0) {
    scene->set_double_if_absent_cached(HT_SLOT(), "waitingpause", menu::kHoldInput);
  }
  if (scene->has_cached(HT_SLOT(), "menucreation") && tweaks::clock(f) < menu::kClockEnd) {
    scene->add_double_cached(HT_SLOT(), "menucreation", frame_units());
    build_tweaks_page(f, *scene);
  }
  if (tweaks::clock(f) >= kBackKeysFrom) refresh_tweaks_page(f);
  if (tweaks::clock(f) >= kInputFrom) run_tweaks_page_input(f);
  if (scene->has_cached(HT_SLOT(), "endpause")) {
    menu::count_stack_slot_item(f, stack_slot_item::roulette);
    end_tweaks_page(f);
  }
}

void end_tweaks_page(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const double holding = global_number(f, global_value::scratch_state);
  if (holding == 0) {
    story->remove("roulette_mode");
    clear_roulette_effects(f);
  }
  if (holding >= 1) {
    story->set_double_if_absent_cached(HT_SLOT(), "roulette_mode", 0);
    if (!story->has_cached(HT_SLOT(), "roulette_time")) {
      story->set_double_if_absent_cached(HT_SLOT(), "roulette_time", kRouletteTimeBase + random_int(kRouletteTimeRange));
      story->set_double_if_absent_cached(HT_SLOT(), "roulette_type", random_int(kRouletteTypes));
    }
  }
}

void clear_roulette_effects(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const double draw = story->get_number_cached(HT_SLOT(), "roulette_type");
  double& step = value(*first_of(f, type_id::Mother), alt::Mother::multix);
  if (draw == kSlowStepRoulette && step == kSlowStep) step = 1;
  if (draw == kDarkRoulette) {
    story->set_double_cached(HT_SLOT(), story_flag::subtractive_goal, story->get_number_cached(HT_SLOT(), story_flag::subtractive2));
    story->set_double_cached(HT_SLOT(), story_flag::subtractive_speed, 0);
  }
  if (f.instances(type_id::Tavik).empty()) return;
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  if (draw == kFadedRoulette) {
    tavik.color.a = 255;
    for_each_instance(f, type_id::PlayerArm, [&](FrameObject& o, int) { o.color.a = tavik.color.a; });
    for_each_instance(f, type_id::PlayerBody, [&](FrameObject& o, int) { o.color.a = tavik.color.a; });
  }
  if (sprite_of(tavik).animation_is("Walk")) {
    auto run = [](FrameObject& o) {
      sprite_of(o).set_animation("Running");
      sprite_of(o).restart_animation();
    };
    run(tavik);
    for_each_instance(f, type_id::PlayerBody, [&](FrameObject& o, int) { run(o); });
  }
}
