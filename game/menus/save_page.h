#pragma once
// What the save page (17), its input and its slot leaves share: the numbers of its pieces, icons
// and texts, and the slot summaries of SaveSlotTable (one row per slot, filled when the page
// opens).

class GameFrame;

namespace save_page {

// Menu pieces 4 to 8 are the slot rows (slot = number - 3); 9 the summary panel.
inline constexpr double kFirstSlotPiece = 4;
inline constexpr double kLastSlotPiece = 8;
inline constexpr double kSummaryPanel = 9;
// PromptIcon groups (value 0): a slot row's icon (the slot holds a save), the summary's slot
// number and its New Game+ marker.
inline constexpr double kRowIcon = 0;
inline constexpr double kSlotNumberIcon = 1;
inline constexpr double kPlusMarker = 18;
// The texts (MenuElement value 12): the title, the hint and the two description lines.
inline constexpr double kTitleLine = -552;
inline constexpr double kHintLine = -556;
inline constexpr double kFirstLine = -554;
inline constexpr double kSecondLine = -555;
// The title's load list: "menu" 3.
inline constexpr double kLoadList = 3;

// A field of a slot's summary row (0 outside the table, or without one).
double slot_field(GameFrame& f, int field, double slot);
// The slot under the cursor: "choicemenu" + 1.
double cursor_slot(GameFrame& f);

}  // namespace save_page

// The banner of the notices (19 and 13): a banner on `frame` with its two side pieces, dropping from
// 48 above the view to `y`; the banner then opens 450 wide, the side pieces slide 190 out.
void create_notice_banner(GameFrame& f, double frame, double y);

// The save page's input, every update from its clock's 30: its texts, the row icons, the cursor
// over the slots with the summary, the overwrite question and the chosen slot.
void run_save_page_input(GameFrame& f);
