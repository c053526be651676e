#pragma once
// The rows of the stack-slot and crafting pages (page 10 and 11): the slot icons and component
// counters at the top, the tweak rows with their counts, the recipe rows with their component
// pictures and their stock test, and the tests run on the rows once a list is built.
//
// The tables: TweakTable (one row per tweak 1..17: column 1 copies owned, 2 name text, 3
// description text, 4 copies equipped, 5 the tweak's row in the page-10 list, 6..9 the components
// it is made from), CraftTable (one row per recipe: column 1 the tweak it makes, 2 name text, 3
// description text, 4 offered while 1 or more, 5 its component known) and InventoryTable column 4
// (the stock of components 1..4).

#include <string>

class FrameObject;
class GameFrame;
class Sprite;

// The list of page 10 (owned tweaks) or page 11 (offered recipes), from scratch_counter = 0; an
// empty page 11 gets one placeholder row.
void build_tweak_rows(GameFrame& f);
// A new tweak row (its icon and name element): a tweak owned more than once gets a count box, and
// a tweak with every copy in use is greyed.
void add_tweak_row_count_text(GameFrame& f, FrameObject& icon, FrameObject& name);
// One page-11 row for CraftTable row scratch_counter, with its component pictures and its mark in
// "slotorder2" ("0," makeable, "1," a component short).
void add_recipe_row(GameFrame& f);
void check_recipe_components(GameFrame& f);
// The recipe row being shown: its tweak, the component column (+ 5), how far left the next
// picture goes, and whether a component is short (1).
struct RecipeComponents {
  int tweak = 0;
  double column = 0;
  double picture_offset = 0;
  double short_of_stock = 0;
};
// One component column of the recipe's tweak: its picture, its "craftcount" and the stock test.
void show_craft_component(GameFrame& f, RecipeComponents& recipe);
void check_component_shortage_a(GameFrame& f, RecipeComponents& recipe);

// The top of the pages: three stack-slot icons (page 10), four component pictures with their
// count boxes (page 11), from scratch_counter = 0.
void create_stack_slot_icons(GameFrame& f);
void create_component_counters(GameFrame& f);
// The count box of component 0..3 (Textbox -500 - component, out of sight until placed): the
// stock of InventoryTable column 4 shown 0 to 99, marked below 10. The key items page uses it too.
Sprite& create_component_count_box(GameFrame& f, int component);
// Page 11, each pass: each count box stands 80 pixels right of its component picture.
void update_menu_icons(GameFrame& f);
// Function group (gameplay flag, menu open, interface shown): the component picture of parameter
// 1 moves beside the panel at (parameter 2, parameter 3).
void place_component_icon(GameFrame& f);
void place_component_icon_call(GameFrame& f, double component, double x, double y);
void place_component_pictures(GameFrame& f);

// After a list is built, each pass: page 10 greys the rows whose copies are all in use
// (`check_tweak_row_complete`, pause_list_rows.cpp), page 11 dims the recipes that lack a
// component. Counts on from scratch_counter.
void read_slot_order(GameFrame& f);
void dim_uncraftable_row(GameFrame& f);

// scratch_toggle += the copies owned of the fourteen tweaks after row scratch_x (2 to 15 from 1).
void read_menu_table_value(GameFrame& f);
// One component of tweak scratch_counter, column scratch_angle + 5, leaves the stock.
void write_menu_table_value(GameFrame& f);

// The number at 1-based position n of a comma list ("4,9," -> 4, 9), as an integer.
int slot_order_entry(const std::string& list, int n);
