// Crafting (page 11): choosing a recipe whose components are all in stock asks for confirmation;
// confirming makes one copy of the tweak, uses up the recipe and one unit of each named
// component, grants the crafting achievements and goes on to the purchases page, which shows what
// was made.

#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/stack_slot_and_crafting_rows.h"
#include "game/menus/tweaks_page.h"
#include "runtime/platform/steam.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// Table columns (1-based).
constexpr int kRecipeTweakColumn = 1;
// The confirmation's question, its answers (0 no, 1 yes) and where the side panel stands: 32
// above the controller.
constexpr double kQuestionText = 3517;
constexpr double kYes = 1;
constexpr double kNo = 0;
constexpr double kLastAnswer = 1;
constexpr double kSidePanelAbove = 32;
// A tweak's recipe names up to four components.
constexpr int kComponentColumns = 4;
// The achievements with their bubbles: a tweak made, and 26 copies owned of tweaks 2 to 15.
constexpr const char* kMadeTweakAchievement = "SOLVAR_BRINT";
constexpr const char* kMadeTweakBubble = "Make a tweak.";
constexpr const char* kManyTweaksAchievement = "BARDELKIN";
constexpr const char* kManyTweaksBubble = "BARDELKIN";
constexpr double kManyTweaks = 26;

int whole(double v) { return trunc_i32(v); }

// The refusal of a recipe row that cannot be made.
void refuse(GameFrame& f) {
  scene_table(f).remove("ChoiceMade1");
  tweaks::play_refusal(f);
}

// The achievement granted (on the first Achievements object), then the debug speech bubble with
// its text; the bubble group shows a text once a visit and only to a developer.
void grant(GameFrame& f, const char* achievement, const char* bubble) {
  if (!f.instances(type_id::Achievements).empty()) set_steam_achievement(achievement);
  KeptParams keep(f, 1);
  menu::show_speech_bubble(f, bubble);
}

}  // namespace

void handle_recipe_choice(GameFrame& f) {
  const GameTable scene = scene_table(f);
  const auto chosen = [&] { return scene.has_cached(HT_SLOT(), "choicemade1"); };
  const int entry = whole(scene.get_number_cached(HT_SLOT(), "choicemade1") + 1);
  if (chosen() && slot_order_entry(scene.get_string_cached(HT_SLOT(), "slotorder2"), entry) == 1) refuse(f);
  if (chosen() && slot_order_entry(scene.get_string_cached(HT_SLOT(), "slotorder"), entry) < 1) refuse(f);
  if (chosen() && scene.has_cached(HT_SLOT(), "nostackstock")) refuse(f);
  if (chosen()) open_craft_confirm(f);
  if (scene.has_cached(HT_SLOT(), "choiceback")) {
    scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
    mark_menu_element_551(f);
  }
}

void open_craft_confirm(GameFrame& f) {
  const GameTable scene = scene_table(f);
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& o) {
        return value(o, alt::MenuElement::element_id) == tweaks::kDescriptionText;
      }) > 0) {
    tweaks::replace_description(f, kQuestionText);
  }
  scene.set_double_cached(HT_SLOT(), "choicemenu2", scene.get_number_cached(HT_SLOT(), "choicemenu"));
  scene.set_double_cached(HT_SLOT(), "choicemenu", 0);
  scene.set_double_cached(HT_SLOT(), "whatmenu", 2);
  FrameObject* controller = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (controller == nullptr && menu::has_role(o, menu::kCursorRole)) controller = &o;
  });
  if (controller == nullptr) return;
  const double y = controller->exact_y;
  for_each_instance(f, type_id::HudPiece, [y](FrameObject& o, int) {
    if (menu::has_role(o, menu::kSidePanelRole)) o.set_y(y - kSidePanelAbove);
  });
}

void run_craft_confirm(GameFrame& f) {
  const GameTable scene = scene_table(f);
  tweaks::set_choice_controller(f, true, [](GameFrame& g) {
    scene_table(g).set_double_cached(HT_SLOT(), "choicemenulimit", kLastAnswer);
    move_choice_cursor_c(g);
  });
  if (scene.has_cached(HT_SLOT(), "choicemade2")) handle_craft_confirm(f);
  if (scene.has_cached(HT_SLOT(), "choiceback")) {
    scene.set_double_cached(HT_SLOT(), "whatmenu", 1);
    scene.set_double_cached(HT_SLOT(), "choicemenu", scene.get_number_cached(HT_SLOT(), "choicemenu2"));
    scene.set_double_cached(HT_SLOT(), "choicemenulimit", scene.get_number_cached(HT_SLOT(), "choicemenucount2") - 1);
    scene.remove("ChoiceBack");
    scene.remove("ChoiceMade1");
    mark_menu_element_551(f);
  }
}

void handle_craft_confirm(GameFrame& f) {
  const GameTable scene = scene_table(f);
  const double answer = scene.get_number_cached(HT_SLOT(), "choicemade2");
  if (scene.has_cached(HT_SLOT(), "choicemade2") && answer == kYes) {
    Array* tweak_table = f.first_data<Array>(type_id::TweakTable);
    Array* craft = f.first_data<Array>(type_id::CraftTable);
    const int r = slot_order_entry(scene.get_string_cached(HT_SLOT(), "slotorder"),
                                   whole(scene.get_number_cached(HT_SLOT(), "choicemenu2") + 1));
    const double t = craft != nullptr ? craft->get2(kRecipeTweakColumn, r).as_number() : 0;
    global_number(f, global_value::scratch_counter) = t;  // the tweak, for the table writes
    global_number(f, global_value::scratch_angle) = 0;
    if (tweak_table != nullptr) {
      tweak_table->set_double2(menu::kOwnedColumn, whole(t), tweak_table->get2(menu::kOwnedColumn, whole(t)).as_number() + 1);
    }
    if (craft != nullptr) craft->set_double2(craft_table_column::offered, r, 0);
    scene.remove("RememberPurchase");
    scene.set_double_if_absent_cached(HT_SLOT(), "rememberpurchase", t);
    scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::result_notice);
    finish_crafting(f);
  }
  if (scene.has_cached(HT_SLOT(), "choicemade2") && answer == kNo) {
    scene.remove("ChoiceMade2");
    scene.set_double_if_absent_cached(HT_SLOT(), "choiceback", 0);
  }
}

void finish_crafting(GameFrame& f) {
  double& component = global_number(f, global_value::scratch_angle);
  for (int i = 0; i < kComponentColumns; ++i) {
    component += 1;
    write_menu_table_value(f);
  }
  grant(f, kMadeTweakAchievement, kMadeTweakBubble);
  global_number(f, global_value::scratch_x) = 1;
  global_number(f, global_value::scratch_toggle) = 0;
  read_menu_table_value(f);
  if (global_number(f, global_value::scratch_toggle) >= kManyTweaks) {
    grant(f, kManyTweaksAchievement, kManyTweaksBubble);
  }
}
