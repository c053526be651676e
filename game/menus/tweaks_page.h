#pragma once
// The tweaks pages: page 10 puts owned tweaks into the stack slots, page 11 makes tweaks from
// components (crafting). One group runs both; its input is split into the stack-slot side
// (tweak_equipping.cpp) and the crafting side (crafting.cpp). Internal to game/menus.

#include "game/menus/menu_support.h"

class FrameObject;
class GameFrame;

namespace tweaks {

// Roles of the page's texts: the title and the description.
inline constexpr double kTitleText = -550;
inline constexpr double kDescriptionText = -551;
// The piece ids of page 10 (page 11's are one lower, "menuids" starting at -1): the slot panels,
// the description panel and the list arrows.
inline constexpr double kFirstSlotPanel = 4;
inline constexpr double kLastSlotPanel = 6;
inline constexpr double kDescriptionPanel = 8;
inline constexpr double kUpperListArrow = 10;
inline constexpr double kLowerListArrow = 11;

// The every-quarter-second clocks of the pulse rings, back to firing at once at each frame start.
struct TweaksState {
  menu::RepeatClock slot_under_cursor;
  menu::RepeatClock chosen_slot;
};

// The open page (10 or 11).
double page(GameFrame& f);
// The page's clock ("menucreation").
double clock(GameFrame& f);
// The description text: the old one ends, a new one shows `text_id` 100 pixels above the view.
void replace_description(GameFrame& f, double text_id);
void end_descriptions(GameFrame& f);
// The description text showing `text_id`, 100 pixels above the view anchor.
void create_description(GameFrame& f, double text_id);
// The choice controller (menu piece of role -1) set to a list across (-90 degrees, frame 14) or
// down (0 degrees, frame 11); the step then runs with the controller selected.
void set_choice_controller(GameFrame& f, bool across, void (*step)(GameFrame&));
// The refusal sound of both lists.
void play_refusal(GameFrame& f);
// A pulse ring ("LastInterface" frame 15) at the piece's position, just behind the page marker.
void make_pulse_ring(GameFrame& f, FrameObject& at, double fade, double growth, double size);
// The page's title (-550) centred, 76 pixels down.
void centre_title(GameFrame& f);
// The page's scrolling backdrop at the view anchor, transparent until it fades in.
FrameObject& create_backdrop(GameFrame& f);
// "StackSlot" + n, and every ValueText showing `n`.
double stack_slot(GameFrame& f, double n);
void show_in_value_texts(GameFrame& f, double n);

}  // namespace tweaks

// The page-10 and page-11 input, from clock 30.
void run_tweaks_page_input(GameFrame& f);
void run_stack_slot_list(GameFrame& f);
void run_tweak_list(GameFrame& f);
void handle_tweak_choice(GameFrame& f);
void check_tweak_choice(GameFrame& f);
void equip_tweak(GameFrame& f);
// Crafting.
void handle_recipe_choice(GameFrame& f);
void open_craft_confirm(GameFrame& f);
void run_craft_confirm(GameFrame& f);
void handle_craft_confirm(GameFrame& f);
void finish_crafting(GameFrame& f);
// The end of the page: the roulette tweak starts when an active slot holds it, and stops (its
// effects undone) otherwise. scratch_state holds the number of active slots holding it.
void end_tweaks_page(GameFrame& f);
void clear_roulette_effects(GameFrame& f);
