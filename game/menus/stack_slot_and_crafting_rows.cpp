/*
 * Builds the tweak and crafting lists of the pause menu and greys the rows that cannot be used.
 * Two counters run side by side: scratch_counter, reached through rows_made, is the table row
 * being examined, while "choicemenucount2" is the list row being drawn; recipes not on offer make
 * them drift apart. For crafting, "slotorder" collects the table row of each drawn recipe and
 * "slotorder2" a matching shortage mark, which read_slot_order later uses to dim rows. The rest
 * creates and places the slot icons, component pictures and stock counts at the top of the pages.
 * Creation loops advance scratch_counter without resetting it, so its starting value belongs to
 * the caller.
 */
#include "game/menus/stack_slot_and_crafting_rows.h"

#include <algorithm>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// Table columns (1-based).
constexpr int kEquippedColumn = 4;
constexpr int kComponentColumnBase = 5;  // components 1..4 are columns 6..9
constexpr int kRecipeTweakColumn = 1;
constexpr int kRecipeNameColumn = 2;
constexpr int kStockColumn = 4;  // InventoryTable: the stock of a component

// A list row n stands 50 pixels below row 0 (its icon and label are made by the long lists'
// own routines, choice_list_scrolling.cpp): the slot icons stand on the icons' line, 292 down
// from the view anchor; a tweak's count box is made 792 right on the label's line (326 down) and
// parked 150 left of the view until the rows are drawn.
constexpr double kRowHeight = 50;
constexpr double kRowIconDy = 292;
constexpr double kRowNameDy = 326;
constexpr double kCountBoxDx = 792;
// A parked box keeps its drawing place in its row value, see add_tweak_row_count_text.
constexpr double kCountBoxParkedDx = -150;
constexpr double kFirstRowLabel = -500;
constexpr double kCountBoxLink = -500;
constexpr double kCountBoxFont = 6;
constexpr double kNoSign = -1;
// Every copy of a tweak in use: its icon greys.
constexpr uint8_t kAllUsedGrey = 127;

// A recipe's component pictures ("LastInterface" frame component + 18) stand right to left from
// 794, 20 pixels apart, 334 down on the row's line; the heading above them is frame 23 at (770, 272).
constexpr double kPictureDx = 794;
constexpr double kPictureDy = 334;
constexpr double kPictureStep = 20;
constexpr int kPictureFrameBase = 18;
constexpr double kHeadingDx = 770;
constexpr double kHeadingDy = 272;
constexpr int kHeadingFrame = 23;
// The empty crafting page's one row: "Tweaks" frame 1 and text 3519.
constexpr int kPlaceholderFrame = 1;
constexpr double kNothingToMakeText = 3519;

// The top of page 10: three slot icons (group 1) left of the view at the first row's height.
constexpr double kSlotIcons = 1;
constexpr double kSlotIconDx = -506;
// The top of page 11: four component pictures 96 left of the view and their count boxes (font 2)
// 100 left and 196 down; counts show 0 to 99, and the box stands 80 right of its picture.
constexpr int kComponents = 4;
constexpr double kComponentPictureDx = -96;
constexpr double kCounterDx = -100;
constexpr double kCounterDy = 196;
constexpr double kCounterFont = 2;
constexpr double kCounterMax = 99;
// Lower limit of the counter box ids, which run downwards from -500.
constexpr double kCountersLast = -505;
constexpr double kCounterBesidePicture = 80;
constexpr double kBelowTen = 10;
// A component picture stands 26 left and 2 below its panel's point.
constexpr double kPictureBesidePanelDx = -26;
constexpr double kPictureBesidePanelDy = 2;

// "choicemenucount2": the rows made so far, the row being made.
double& rows_made(GameFrame& f) { return global_number(f, global_value::scratch_counter); }

int whole(const Value& v) { return trunc_i32(v.as_number()); }

Array* table(GameFrame& f, int type) { return f.first_data<Array>(type); }

double page(Hashtable& scene) { return scene.get_number_cached(HT_SLOT(), "newpause"); }

// "CraftCount" + c, the units of component c the recipe under test needs (stored lower-cased).
const char* craft_count_key(int c) {
  static constexpr const char* kKeys[] = {"craftcount1", "craftcount2", "craftcount3", "craftcount4"};
  // A component number outside 1..4 has no key and gives null, so callers with numbers read from a
  // table test the result first.
  return c >= 1 && c <= kComponents ? kKeys[c - 1] : nullptr;
}

// With keep_existing, just the missing counts are created and present ones survive; without it,
// all four go back to 0, as is needed before each recipe is tested.
void reset_craft_counts(Hashtable& scene, bool keep_existing) {
  for (int c = 1; c <= kComponents; ++c) {
    if (keep_existing) {
      scene.set_double_if_absent(craft_count_key(c), 0);
    } else {
      scene.set_double(craft_count_key(c), 0);
    }
  }
}

void add_placeholder_row(GameFrame& f, Hashtable& scene) {
  create_list_row_icon(f, 0, kPlaceholderFrame);
  create_list_row_label(f, 0, kNothingToMakeText);
  // Counts the placeholder as a list row, so the total is 1 and not 0 on an otherwise empty page.
  scene.add_double_cached(HT_SLOT(), "choicemenucount2", 1);
  scene.set_double_if_absent_cached(HT_SLOT(), "nostackstock", 0);
}

void add_recipe_heading(GameFrame& f) {
  FrameObject& view = menu::view(f);
  Sprite& heading = hud::create_piece(f, view.exact_x + kHeadingDx, view.exact_y + kHeadingDy, menu::hud_layer(f),
                                      hud_piece_kind::recipe_heading);
  hud::show_frame(heading, "LastInterface", kHeadingFrame);
}

}  // namespace

int slot_order_entry(const std::string& list, int n) { return string_to_int(get_token_default(list, n)); }

// Expects scratch_counter at 0: it is raised before each row is made, so the loops then cover
// table rows 1 to size_y. A missing table counts as zero rows, which on the crafting page leads to
// the placeholder.
void build_tweak_rows(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  reset_craft_counts(*scene, true);
  if (page(*scene) == pause_page::tweaks) {
    Array* tweaks = table(f, type_id::TweakTable);
    const int rows = tweaks != nullptr ? tweaks->size_y() : 0;
    for (int i = 0; i < rows; ++i) {
      rows_made(f) += 1;
      add_tweak_choice_row(f);
    }
  }
  if (page(*scene) != pause_page::crafting) return;
  Array* craft = table(f, type_id::CraftTable);
  const int rows = craft != nullptr ? craft->size_y() : 0;
  for (int i = 0; i < rows; ++i) {
    rows_made(f) += 1;
    add_recipe_row(f);
  }
  // The count is still 0 here when no recipe was on offer, even if the craft table has rows. The
  // heading is drawn in either case.
  if (scene->get_number_cached(HT_SLOT(), "choicemenucount2") == 0) add_placeholder_row(f, *scene);
  add_recipe_heading(f);
}

// Adds the number of spare copies to a tweak's row and closes the row by raising
// "choicemenucount2". Table row 1 and tweaks owned just once get no box.
void add_tweak_row_count_text(GameFrame& f, FrameObject& icon, FrameObject&) {
  Hashtable* scene = menu::scene(f);
  Array* tweaks = table(f, type_id::TweakTable);
  if (scene == nullptr || tweaks == nullptr) return;
  const int r = trunc_i32(rows_made(f));
  const double n = scene->get_number_cached(HT_SLOT(), "choicemenucount2");
  const int owned = whole(tweaks->get2(menu::kOwnedColumn, r));
  const int equipped = whole(tweaks->get2(kEquippedColumn, r));
  if (r != 1 && owned > 1) {
    FrameObject& view = menu::view(f);
    // The height uses the list row, not the table row: list row 2 stands at 326 + 2 * 50 = 426
    // below the view's point.
    Sprite* box = create_object_as<Sprite>(type_id::Textbox, trunc_i32(view.exact_x + kCountBoxDx), trunc_i32(view.exact_y + kRowNameDy + kRowHeight * n));
    f.create_object(box, menu::hud_layer(f));
    value(*box, alt::Textbox::box_id) = kFirstRowLabel - n;
    // Shows the copies still free: 3 owned with 1 equipped gives 2.
    value(*box, alt::Textbox::text_id) = static_cast<double>(owned) - equipped;
    value(*box, alt::Textbox::digit_font) = kCountBoxFont;
    value(*box, alt::Textbox::numbered) = 1;
    value(*box, alt::Textbox::Digits::sign) = kNoSign;
    value(*box, alt::Textbox::link_code) = kCountBoxLink;
    // The drawing x has to be saved before the next line parks the box, because parking overwrites
    // the position.
    value(*box, alt::Textbox::row) = box->exact_x;
    box->set_x(view.exact_x + kCountBoxParkedDx);
  }
  if (equipped == owned) hud::set_rgb(icon, kAllUsedGrey, kAllUsedGrey, kAllUsedGrey);
  // Comes last, since the box height and id above use the count as this row's own number.
  scene->add_double_cached(HT_SLOT(), "choicemenucount2", 1);
}

// Draws the recipe in table row scratch_counter if it is on offer, then has its components
// checked. The list row n is read here but raised at the end of check_recipe_components, so icon,
// label and component pictures share one height.
void add_recipe_row(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  Array* craft = table(f, type_id::CraftTable);
  if (scene == nullptr || craft == nullptr) return;
  const int r = trunc_i32(rows_made(f));
  // A recipe not on offer leaves before anything is drawn or appended, so it takes no list row and
  // no place in either order string.
  if (whole(craft->get2(craft_table_column::offered, r)) < 1) return;
  const double n = scene->get_number_cached(HT_SLOT(), "choicemenucount2");
  Sprite& icon = create_list_row_icon(f, n, whole(craft->get2(kRecipeTweakColumn, r)));
  icon.set_visible(false);
  create_list_row_label(f, n, whole(craft->get2(kRecipeNameColumn, r)));
  std::string order = scene->get_string_cached(HT_SLOT(), "slotorder");
  // Keeps the way back from list row to table row: if recipes 2 and 5 are the ones on offer, the
  // string becomes "2,5,".
  order += number_to_string(r);
  order += ',';
  scene->set_string_cached(HT_SLOT(), "slotorder", order);
  check_recipe_components(f);
}

// Tests whether the stock covers the current recipe and appends one mark to "slotorder2": 0 when
// it does, 1 when a component is short. The marks stay in step with "slotorder" because
// add_recipe_row makes both entries for the same recipe.
void check_recipe_components(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  Array* craft = table(f, type_id::CraftTable);
  if (scene == nullptr || craft == nullptr) return;
  const int r = trunc_i32(rows_made(f));
  RecipeComponents recipe;
  recipe.tweak = whole(craft->get2(kRecipeTweakColumn, r));
  // Starts one above the last component, as the loop lowers it before use. The components are
  // visited as 4, 3, 2, 1, that is table columns 9, 8, 7, 6, which matches pictures laid from
  // right to left.
  recipe.column = 5;
  // The counts belong to one recipe; without this, units needed by the recipe before would add to
  // this one.
  reset_craft_counts(*scene, false);
  for (int i = 0; i < kComponents; ++i) {
    recipe.column -= 1;
    show_craft_component(f, recipe);
  }
  std::string makeable = scene->get_string_cached(HT_SLOT(), "slotorder2");
  if (recipe.short_of_stock == 0) makeable += "0,";
  if (recipe.short_of_stock == 1) makeable += "1,";
  scene->set_string_cached(HT_SLOT(), "slotorder2", makeable);
  // Raised after the components are done, because their pictures take their height from the same
  // count.
  scene->add_double_cached(HT_SLOT(), "choicemenucount2", 1);
}

// Draws one component of the recipe and counts it. The components come from the TweakTable row of
// the tweak being made, not from the CraftTable. Both the count and the picture have to precede
// check_component_shortage_a, which uses the count and moves the picture offset.
void show_craft_component(GameFrame& f, RecipeComponents& recipe) {
  Hashtable* scene = menu::scene(f);
  Array* tweaks = table(f, type_id::TweakTable);
  if (scene == nullptr || tweaks == nullptr) return;
  const int tweak = recipe.tweak;
  const int column = trunc_i32(recipe.column) + kComponentColumnBase;
  const int c = whole(tweaks->get2(column, tweak));
  // An empty component column returns before the offset moves, so it leaves no gap between the
  // pictures.
  if (c < 1) return;
  FrameObject& view = menu::view(f);
  const double n = scene->get_number_cached(HT_SLOT(), "choicemenucount2");
  Sprite& picture = hud::create_piece(f, view.exact_x + kPictureDx - recipe.picture_offset,
                                      view.exact_y + kPictureDy + kRowHeight * n, menu::hud_layer(f),
                                      hud_piece_kind::recipe_component_picture);
  hud::show_frame(picture, "LastInterface", c + kPictureFrameBase);
  // Counted before the stock test so that the unit just found is included. A component listed
  // twice reaches 2 on its second visit.
  if (const char* key = craft_count_key(c)) scene->add_double(key, 1);
  check_component_shortage_a(f, recipe);
}

void check_component_shortage_a(GameFrame& f, RecipeComponents& recipe) {
  Hashtable* scene = menu::scene(f);
  Array* tweaks = table(f, type_id::TweakTable);
  Array* stock = table(f, type_id::InventoryTable);
  // Moved before any return below, so the next picture goes 20 pixels further left (794, 774, 754,
  // 734) even after a shortage has been found.
  recipe.picture_offset += kPictureStep;
  double& short_of_stock = recipe.short_of_stock;
  // One missing component settles the recipe: the mark stays set and the remaining components are
  // drawn but no longer tested.
  if (scene == nullptr || tweaks == nullptr || stock == nullptr || short_of_stock != 0) return;
  const int tweak = recipe.tweak;
  const int c = whole(tweaks->get2(trunc_i32(recipe.column) + kComponentColumnBase, tweak));
  const char* key = craft_count_key(c);
  const double needed = key != nullptr ? scene->get_number(key) : 0;
  // Compares the running need with the stock. With two units of component 3 needed and one in
  // stock, the first visit passes (1 > 1 is false) and the second marks the shortage (2 > 1).
  if (needed > stock->get2(kStockColumn, c).as_number()) short_of_stock = 1;
}

// The icons are created on one and the same point and differ by their slot value, taken from
// scratch_counter as it goes up. Called before any row is counted, they stand on the first row's
// line, 292 down.
void create_stack_slot_icons(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  FrameObject& view = menu::view(f);
  double& slot = rows_made(f);
  for (int i = 0; i < stack_slot_item::kSlotCount; ++i) {
    Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, 
        trunc_i32(view.exact_x + kSlotIconDx),
        trunc_i32(view.exact_y + kRowIconDy + kRowHeight * scene->get_number_cached(HT_SLOT(), "choicemenucount2")));
    f.create_object(icon, menu::hud_layer(f));
    value(*icon, alt::PromptIcon::kind) = kSlotIcons;
    value(*icon, alt::PromptIcon::slot) = slot;
    slot += 1;
  }
}

// Creates the component pictures and a count box for each, numbered from scratch_counter. Starting
// at 0, the pieces get ids 0 to 3 and the animations "Component1" to "Component4".
void create_component_counters(GameFrame& f) {
  FrameObject& view = menu::view(f);
  double& index = rows_made(f);
  for (int k = 0; k < kComponents; ++k) {
    const int i = trunc_i32(index);
    Sprite& picture = hud::create_piece(f, view.exact_x + kComponentPictureDx, view.exact_y, menu::hud_layer(f),
                                        hud_piece_kind::component_picture);
    picture.set_animation(concat_string_int("Component", i + 1));
    value(picture, alt::HudPiece::piece_id) = i;
    create_component_count_box(f, i);
    index += 1;
  }
}

// Takes a 0-based component: component 2 gets box id -502 and reads stock row 3. A missing
// InventoryTable shows as 0.
Sprite& create_component_count_box(GameFrame& f, int component) {
  Array* stock = table(f, type_id::InventoryTable);
  FrameObject& view = menu::view(f);
  Sprite* box = create_object_as<Sprite>(type_id::Textbox, trunc_i32(view.exact_x + kCounterDx), trunc_i32(view.exact_y + kCounterDy));
  f.create_object(box, menu::hud_layer(f));
  value(*box, alt::Textbox::box_id) = kFirstRowLabel - component;
  const double count = stock != nullptr ? stock->get2(kStockColumn, component + 1).as_number() : 0;
  // The limits apply to the displayed number alone; a stock of 120 shows 99 and the table keeps
  // 120.
  value(*box, alt::Textbox::text_id) = std::clamp(count, 0.0, kCounterMax);
  value(*box, alt::Textbox::numbered) = 1;
  value(*box, alt::Textbox::refresh) = 1;
  value(*box, alt::Textbox::digit_font) = kCounterFont;
  // Links the box to its picture: update_menu_icons compares this value with the picture's
  // piece_id.
  value(*box, alt::Textbox::row) = component;
  if (value(*box, alt::Textbox::text_id) < kBelowTen) value(*box, alt::Textbox::below_ten) = 1;
  return *box;
}

// Keeps the count boxes beside their pictures by copying the x position; their height is not
// touched. It has to run after the pictures have moved, or the boxes lag behind.
void update_menu_icons(GameFrame& f) {
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& picture, int) {
    if (!hud::is_kind(picture, hud_piece_kind::component_picture)) return;
    const double component = value(picture, alt::HudPiece::piece_id);
    for_each_where(
        f, type_id::Textbox, SelectionStart::select_all,
        [component](FrameObject& box) {
          const double id = value(box, alt::Textbox::box_id);
          // The row value alone would not identify a counter, since a tweak's count box stores an
          // x position there, so the id must also lie in -505..-500.
          return value(box, alt::Textbox::row) == component && id >= kCountersLast && id <= kFirstRowLabel;
        },
        [&](FrameObject& box) { box.set_x(picture.exact_x + kCounterBesidePicture); });
  });
}

// Lets the placing through while the gameplay group allows it and the pause menu code is above
// none. The parameters and the HudPiece selection must already be set, as place_component_pictures
// reads both.
void place_component_icon(GameFrame& f) {
  run_gated(f, level_flag::gameplay_group_list, [](GameFrame& g) {
    Hashtable* scene = menu::scene(g);
    if (scene == nullptr || scene->has_cached(HT_SLOT(), "anusanusanus") ||
        !(global_number(g, global_value::pause_menu_code) > pause_page::none)) {
      return;
    }
    place_component_pictures(g);
  });
}

void place_component_icon_call(GameFrame& f, double component, double x, double y) {
  set_param(f, 1, component);
  set_param(f, 2, x);
  set_param(f, 3, y);
  f.params.count = 3;
  // Makes all HudPieces selected for the call, since place_component_pictures walks the current
  // selection; the guard has to stay in scope until that call returns.
  SelectionGuard all(f, type_id::HudPiece, SelectionStart::select_all);
  place_component_icon(f);
}

void place_component_pictures(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || scene->has_cached(HT_SLOT(), "endpause")) return;
  const double open = page(*scene);
  // Pictures are placed on the pages from tweaks to crafting, and not until "menucreation" has
  // reached kKeysFrom.
  if (open < pause_page::tweaks || open > pause_page::crafting || scene->get_number_cached(HT_SLOT(), "menucreation") < menu::kKeysFrom) return;
  const double component = param(f, 1);
  const double x = param(f, 2) + kPictureBesidePanelDx;
  const double y = param(f, 3) + kPictureBesidePanelDy;
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject* o) {
    if (hud::is_kind(*o, hud_piece_kind::component_picture) && value(*o, alt::HudPiece::piece_id) == component) {
      o->set_position(x, y);
    }
  });
}

// Goes over the drawn lists again and greys rows, with scratch_counter naming the row to the
// helpers. As in build_tweak_rows, the counter is raised before use and should come in at 0.
void read_slot_order(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  double& row = rows_made(f);
  if (page(*scene) == pause_page::tweaks) {
    Array* tweaks = table(f, type_id::TweakTable);
    const int rows = tweaks != nullptr ? tweaks->size_y() : 0;
    for (int i = 0; i < rows; ++i) {
      row += 1;
      check_tweak_row_complete(f);
    }
  }
  if (page(*scene) != pause_page::crafting) return;
  const std::string& makeable = scene->get_string_cached(HT_SLOT(), "slotorder2");
  // Each mark ends in a comma, so the last token is not a row: "0,1," holds marks for two rows.
  const int entries = count_tokens_default(makeable) - 1;
  for (int i = 0; i < entries; ++i) {
    row += 1;
    // A mark of 1 means a component is short. For "0,1," the second pass dims the second recipe
    // drawn, whatever its CraftTable row.
    if (slot_order_entry(makeable, trunc_i32(row)) == 1) dim_uncraftable_row(f);
  }
}

// The recipe row scratch_counter - 1 lacks a component: the used-row look of the lists.
void dim_uncraftable_row(GameFrame& f) {
  // Both types start from all their instances, so a selection left by the caller does not narrow
  // the search for the row.
  SelectionGuard guard(f, {type_id::PromptIcon, type_id::MenuElement}, SelectionStart::select_all);
  mark_used_slot_row(f);
}

// Adds the owned copies of 14 neighbouring tweak rows to scratch_toggle. scratch_x is raised
// before each read, so a start of 0 covers rows 1 to 14. Neither global is reset here: the sum
// builds on what scratch_toggle held, and scratch_x ends 14 higher even without a table.
void read_menu_table_value(GameFrame& f) {
  Array* tweaks = table(f, type_id::TweakTable);
  double& row = global_number(f, global_value::scratch_x);
  double& sum = global_number(f, global_value::scratch_toggle);
  constexpr int kRowsSummed = 14;
  for (int i = 0; i < kRowsSummed; ++i) {
    row += 1;
    if (tweaks != nullptr) sum += tweaks->get2(menu::kOwnedColumn, trunc_i32(row)).as_number();
  }
}

// Takes one unit of one component out of the stock. scratch_counter is the tweak's table row and
// scratch_angle the component's place in it, so a full recipe needs one call per place.
void write_menu_table_value(GameFrame& f) {
  Array* tweaks = table(f, type_id::TweakTable);
  Array* stock = table(f, type_id::InventoryTable);
  if (tweaks == nullptr || stock == nullptr) return;
  const int column = trunc_i32(global_number(f, global_value::scratch_angle)) + kComponentColumnBase;
  const double c = tweaks->get2(column, trunc_i32(global_number(f, global_value::scratch_counter))).as_number();
  // An empty place costs nothing. Otherwise the value is itself the stock row: place 2 reads
  // column 7, and if that holds 3, the stock in row 3 goes from 5 to 4.
  if (c > 0) {
    const int row = trunc_i32(c);
    stock->set_double2(kStockColumn, row, stock->get2(kStockColumn, row).as_number() - 1);
  }
}
