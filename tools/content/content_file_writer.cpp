#include "tools/content/content_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string_view>
#include <system_error>

#include "game/dialogue/text_markup.h"
#include "game/objects/content_file.h"
#include "game/objects/object_type_table.h"
#include "game/objects/sprite_animation_facts.h"
#include "runtime/platform/files.h"
#include "tools/content/door_labels.h"
#include "tools/content/placeholder_looks.h"
#include "tools/content/title_looks.h"

using nlohmann::json;

namespace {

// Handles below this are left to the fixed images the game names itself (the menu panel's is 7).
constexpr uint16_t kFirstPlaceholderHandle = 16;
constexpr int32_t kFramesPerAnimation = 4;
constexpr int32_t kWeatherTileSize = 256;
constexpr float kPlaceholderSpeed = 12.0f;  // the most common playback rate of the real tables
// `TextBoxPiece` shows one glyph per frame of its font ("0" to "8"), by glyph number; every
// placeholder glyph of a font has the font's size (font 7 holds the pad buttons' symbols).
struct PlaceholderFont {
  const char* name;
  int32_t width, height;
};
constexpr PlaceholderFont kGlyphFonts[] = {{"0", 14, 24}, {"1", 10, 16}, {"2", 12, 18}, {"3", 4, 6}, {"4", 28, 48},
                                           {"5", 12, 18}, {"6", 12, 18}, {"7", 24, 24}, {"8", 12, 18}};
// The digit sprites of a Textbox number, one animation per font, each at its font's size. The
// moon timer and the end results step their font-1 digits 26 pixels apart (a digit's width less
// their boxes' spacing of 2), so those are 28 wide; the others fit the rows they stand in, with
// room between two fields: the pause page's play clock, fields of two digits 36 pixels apart
// (font 6, spacing -2), the save summary's clock, 42 apart (font 7, spacing -4), the counts of
// the HUD and the crafting rows (font 2) and the pause page's exploration percentage (font 0).
constexpr PlaceholderFont kDigitFonts[] = {{"0", 24, 32}, {"1", 28, 36}, {"2", 16, 24}, {"6", 14, 20}, {"7", 14, 20}};
// "Wrench Hang" holds a few of its frames five times as long.
constexpr int32_t kWrenchHangLongFrames = 3;
constexpr float kWrenchHangLongDelay = 5.0f;
// The protagonist's movement box and the sprites placed on it, and the enemies' boxes, stand on
// their feet: their images have the hot spot at the bottom centre. So do the bodies that the
// first area's ground enemies put on their boxes' feet, the forest critter's, drawn where its box
// stands, and White's, whom the glasses fight draws on his box's feet and whose contact box it puts
// half his height above them.
constexpr int32_t kTypesOnFeet[] = {type_id::Mother,           type_id::Tavik,
                                    type_id::PlayerBody,       type_id::NPC,
                                    type_id::FirstAreaChargerBody, type_id::FirstAreaWalkerBody,
                                    type_id::FirstAreaHopperBody,  type_id::SpinChargerBody,
                                    type_id::ForestCritterBody,    type_id::N_White};

// Sprites whose size their type does not fix but whose placeholder is drawn at the size the game
// shows them: the laser turret's body; the button prompts, which the menus stand 34 pixels apart
// and the binding page 40; White, whom his scenes and his fight show at twice his image, as tall
// as a story character then; the fire fighter, whom his fight shows at twice his image and whose
// hops bring his feet up to y 166 in a room whose view the fight holds from y 0, so that he stands
// inside the view on his highest perch (at a story character's size his head was above it).
struct PlaceholderSize {
  int32_t type_id, width, height;
};
constexpr PlaceholderSize kPlaceholderSizes[] = {{type_id::TowerEnemyBodyA, 80, 76},
                                                 {type_id::ButtonPrompt, 32, 32},
                                                 {type_id::N_White, 48, 100},
                                                 {type_id::N_Bluvanek, kFireFighterWidth, kFireFighterHeight}};

// Pictures the game places by a corner, or shows at a size of their own: frames `first` to `last`
// (from 1; 0 to 0 for every frame) of an animation (nullptr for every one). A size of 0 keeps the
// type's.
struct PlacedPicture {
  int32_t type_id;
  const char* animation;
  int32_t first, last;
  PictureCorner corner;
  int32_t width, height;
  int32_t drop = 0;  // PlaceholderImage::drop
};
constexpr int32_t kViewWidth = 1280, kViewHeight = 720;
// The rising floor's picture (Effects "Default2" frame 73) and a boat's (BossPart "Random").
constexpr int32_t kPitFloorFrame = 73, kPitFloorWidth = 1280, kPitFloorHeight = 64;
// The summoner's creature's ring (Effects "Default3" frame 45).
constexpr int32_t kCreatureRingFrame = 45, kCreatureRingSize = 32;
constexpr int32_t kBoatWidth = 510, kBoatDeckAbove = 158, kBoatHeight = 200, kBoatDrop = kBoatHeight / 2 - kBoatDeckAbove;
// The intro's landscape drifts left by up to 20 pixels a second for about ten seconds.
constexpr int32_t kLandscapeWidth = kViewWidth + 256;
constexpr int32_t kValueWidgetWidth = 220, kValueWidgetHeight = 28;
constexpr int32_t kPromptWordSize = 32;
constexpr int32_t kObjectiveBarWidth = 480, kObjectiveBarHeight = 8, kObjectiveBandHeight = 50;
// The key pictures beside a binding page's rows stand 24 pixels above the row's line (and the
// menus' corner prompts, which pair them with their words, at the same height as those).
constexpr int32_t kRowPromptDrop = 24;
// A key cap is wide enough for "Special" inside its rims (seven letters of the placeholders' font).
constexpr int32_t kKeyPictureWidth = 46, kPromptWordWidth = 26;
constexpr int32_t kRecordPanelWidth = 300, kRecordPanelHeight = 96;
// The save statue: a figure on a plinth, its foot where the gadgets' 36-pixel box has it (the
// protagonist uses it standing on the line of its bottom edge).
constexpr int32_t kStatueWidth = 56, kStatueHeight = 96, kGadgetHalf = 18;
constexpr int32_t kDustSize = 8;
constexpr int32_t kRollDividerWidth = 4;
constexpr int32_t kOpenHeadHeight = 2 * (50 + 32);
constexpr int32_t kChoiceCursorFrame = 12, kChoiceCursorSize = 24;
constexpr int32_t kGunIconSize = 20, kKeyIconWidth = 12, kKeyIconHeight = 16;
constexpr int32_t kStackIconWidth = 28, kStackIconHeight = 12, kStackCursorWidth = 34, kStackCursorHeight = 15;
constexpr int32_t kStackTrayWidth = 120, kStackTrayHeight = 18, kStackTrayDrop = 4;
constexpr int32_t kTweakIconSize = 48, kTweakCount = 17, kRowIconDrop = 10, kComponentSize = 18, kStockPictureSize = 40;
constexpr int32_t kOptionListBandWidth = 660;
constexpr int32_t kDescriptionBandWidth = 380, kDescriptionBandHeight = 36, kListPanelWidth = 310, kListPanelHeight = 150,
                kListPanelDrop = -16;
constexpr int32_t kOptionPlateWidth = 150, kOptionPlateHeight = 28, kScrewSize = 8, kListCursorWidth = 56, kListCursorHeight = 40,
                kCursorArrowSize = 24;
constexpr int32_t kSummaryTagWidth = 64, kSummaryTagHeight = 40, kSidePanelWidth = 152, kSidePanelHeight = 80;
constexpr int32_t kSummaryPanelWidth = 180, kSummaryPanelHeight = 130, kSummaryPanelDrop = -12, kSlotListLabelSize = 20;
constexpr int32_t kPartsHeadingWidth = 72, kPartsHeadingHeight = 20;
constexpr int32_t kAreaBannerBarWidth = 356, kAreaBannerBarHeight = 16;
constexpr int32_t kFaceSize = 40, kFaceDrop = 6, kPartyFrameWidth = 60, kPartyFrameHeight = 10;
constexpr int32_t kAirMeterFrame = 22, kAirMeterWidth = 56, kAirMeterHeight = 26;
constexpr int32_t kGaugeFrameWidth = 52, kGaugeFrameHeight = 24;
constexpr int32_t kToolPanelWidth = 320, kToolPanelHeight = 110, kToolPanelDrop = -8;
constexpr int32_t kLootPanelWidth = 150, kLootPanelHeight = 64, kLootPanelDrop = -20;
constexpr int32_t kCountsPanelWidth = 300, kCountsPanelHeight = 50;
constexpr int32_t kGridPanelWidth = 126, kGridPanelHeight = 112, kGridPanelDrop = 20;
constexpr int32_t kKeyItemPictureSize = 18, kKeyItemPictureDrop = -6;
constexpr int32_t kItemsPanelWidth = 326, kItemsPanelHeight = 130, kItemsPanelDrop = 14;
// The watchman's figure stands 40 pixels lower in its picture than a story character's, its
// feet (the hot spot) there, so that the baton he raises over his head shows above him.
constexpr int32_t kWatchmanHeadroom = 40;
constexpr PlacedPicture kPlacedPictures[] = {
    {type_id::N_Silver, nullptr, 0, 0, PictureCorner::none, 0, 0, -kWatchmanHeadroom},
    // The plain square: the full-screen covers and flashes put it at the view's top-left and
    // stretch it over the view, the sparkles to a few pixels; a tremor's dust shows it at its own
    // size, a fleck that spins as it rises and fades (at the effects' own size it was a large
    // white square over everything in the room, the protagonist too).
    {type_id::Effects, "Default", 23, 23, PictureCorner::top_left, kDustSize, kDustSize},
    // The city's tint: put 32 pixels above and left of the view's top-left and stretched 64 past
    // the view's size, so it covers the whole view.
    {type_id::TintOverlay, nullptr, 0, 0, PictureCorner::top_left, 0, 0},
    // The health bars and their tips grow from one end (a bar given a negative width, as the
    // boss's is, grows to the left of its place); the boss bar's frame leads the bar at its right
    // end; the boss's hearts hang under the bar, 42 pixels apart.
    {type_id::HudPiece, "NewHUD", 2, 2, PictureCorner::left_middle, 0, 0},
    {type_id::HudPiece, "NewHUD", 5, 5, PictureCorner::left_middle, 8, 18},
    {type_id::HudPiece, "NewHUD", 6, 6, PictureCorner::right_middle, 212, 26},
    {type_id::HudPiece, "NewHUD", 7, 8, PictureCorner::none, 30, 30},
    // The top-left HUD's body, a badge over the bar's left end; the party's faces, 46 pixels apart
    // along the top right, which the HUD eases to 6 pixels above the view's top: they hang from
    // there, inside the view (from their middle, half of each was above it); the small frame
    // piece under the rightmost face, which the HUD puts 26 pixels inside the right edge and 6
    // below the faces, hangs from its top right corner there.
    {type_id::HudPiece, "NewHUD", 1, 1, PictureCorner::none, 36, 36},
    {type_id::HudPiece, "Faces", 1, 8, PictureCorner::top_middle, kFaceSize, kFaceSize, kFaceDrop},
    {type_id::HudPiece, "Faces2", 1, 8, PictureCorner::top_middle, kFaceSize, kFaceSize, kFaceDrop},
    {type_id::HudPiece, "Menu", 23, 23, PictureCorner::top_right, kPartyFrameWidth, kPartyFrameHeight},
    // The air meter's frame, which the HUD puts 10 pixels below the protagonist's feet (and up
    // inside the view's bottom) with the bar inside it, 6 pixels in from its top-left corner, 44
    // long and 14 high: hung from that corner, the bar's size and a rim. (From its middle at the
    // type's size it stood over his body as a dark box, the pool's floor being near the view's
    // bottom.)
    {type_id::HudPiece, "Menu", kAirMeterFrame, kAirMeterFrame, PictureCorner::top_left, kAirMeterWidth, kAirMeterHeight},
    // The charge gauges over him, frames 3 (heat) and 33 (overdrive): the HUD hangs each from its
    // top-left corner, half its width left of his middle, and lays its 44-pixel bar 16 below the
    // frame's top, 22 left of his middle: 52 wide, the bar 4 in from either side.
    {type_id::HudPiece, "Menu", 3, 3, PictureCorner::top_left, kGaugeFrameWidth, kGaugeFrameHeight},
    {type_id::HudPiece, "Menu", 33, 33, PictureCorner::top_left, kGaugeFrameWidth, kGaugeFrameHeight},
    // The skip prompt: the HUD slides its place in to the view's right edge, which it hangs from.
    // Every frame of its animation, which plays while it shows (with only its first hung there,
    // the other three stood from their middle at the type's size, half out of the view).
    {type_id::HudPiece, "Skip", 0, 0, PictureCorner::right_middle, 104, 32},
    // The dialogue question's cursor, which the HUD stands 40 pixels left of the rows, whose panel
    // reaches 26 left of them: a small arrow clear of the panel (at the type's size it lay as an
    // empty box over the panel's left side).
    {type_id::HudPiece, "Menu", kChoiceCursorFrame, kChoiceCursorFrame, PictureCorner::none, kChoiceCursorSize,
     kChoiceCursorSize},
    // The gun icon, shown twice as wide 20 pixels above the HUD's origin (34 below the view's top
    // when shown), and the key icons, shown twice as high 6 below it: small enough that both stay
    // inside the view and clear of the health bar, as the HUD places them.
    {type_id::HudPiece, "NewGun", 0, 0, PictureCorner::none, kGunIconSize, kGunIconSize},
    {type_id::HudPiece, "Key", 0, 0, PictureCorner::none, kKeyIconWidth, kKeyIconHeight},
    // The keyboard's key pictures name the button they stand for (a key can be bound to any
    // button, and the picture is one per button), wide enough for "Special"; the menus' prompt
    // words beside them narrow enough that the two stay apart 34 pixels from each other.
    {type_id::ButtonPrompt, "kb", 1, 4, PictureCorner::none, kKeyPictureWidth, kPromptWordSize},
    {type_id::ButtonPrompt, "kb", 5, 8, PictureCorner::none, kKeyPictureWidth, kPromptWordSize, kRowPromptDrop},
    {type_id::ButtonPrompt, "xb", 5, 8, PictureCorner::none, 0, 0, kRowPromptDrop},
    {type_id::ButtonPrompt, "ps", 5, 8, PictureCorner::none, 0, 0, kRowPromptDrop},
    {type_id::ButtonPrompt, "switch", 5, 8, PictureCorner::none, 0, 0, kRowPromptDrop},
    {type_id::ButtonPrompt, "Extra", 1, 2, PictureCorner::none, kPromptWordWidth, kPromptWordSize, kRowPromptDrop},
    // The statues of named code 12: the save statue (frame 15) and the two its statue type picks
    // (19 and 45).
    {type_id::Gadget, "Default", 15, 15, PictureCorner::none, kStatueWidth, kStatueHeight,
     kGadgetHalf - (kStatueHeight - kStatueHeight / 2)},
    {type_id::Gadget, "Default", 19, 19, PictureCorner::none, kStatueWidth, kStatueHeight,
     kGadgetHalf - (kStatueHeight - kStatueHeight / 2)},
    {type_id::Gadget, "Default", 45, 45, PictureCorner::none, kStatueWidth, kStatueHeight,
     kGadgetHalf - (kStatueHeight - kStatueHeight / 2)},
    // The arena gate: its box hangs from its place, and the picture with it.
    {type_id::Gadget, "Default", kArenaGateFrame, kArenaGateFrame, PictureCorner::top_left, kArenaGateWidth, kArenaGateDrop},
    // The electric trap: its box reaches along its bolts from its left end.
    {type_id::Gadget, "Default", kElectricTrapFrame, kElectricTrapFrame, PictureCorner::left_middle, 0, 0},
    // The text test's board of its keys, at the size its room stands it at.
    {type_id::RoomProp, "1", demo_prop::text_test_keys, demo_prop::text_test_keys, PictureCorner::none,
     demo_prop::kTextTestKeysWidth, demo_prop::kTextTestKeysHeight},
    // The four black borders around a room, each put by its top-left corner just outside it.
    {type_id::RoomProp, "1", 24, 24, PictureCorner::top_left, 0, 0},
    // The arena's lift deck, hung from its top-left corner as the lift floor box it rides is, at
    // that box's size (896 by 32).
    {type_id::RoomProp, "1", demo_prop::lift_deck, demo_prop::lift_deck, PictureCorner::top_left, 896, 32},
    // The cutscene bars: centred on the view, each hangs from its upper edge (the lower one is
    // drawn flipped, so it hangs from its lower edge).
    {type_id::HudPiece, "Menu", 34, 34, PictureCorner::top_middle, 0, 0},
    // The intro: its backdrop and closing flash stretched over the view, its landscape layers at
    // their size, all from the view's top-left; the portrait cards hang from their top-left.
    {type_id::TitleWidget, "Default", 6, 6, PictureCorner::top_left, kViewWidth, kViewHeight},
    {type_id::TitleWidget, "Default", 16, 16, PictureCorner::top_left, kViewWidth, kViewHeight},
    {type_id::TitleWidget, "Default", 28, 32, PictureCorner::top_left, kLandscapeWidth, kViewHeight},
    {type_id::PortraitCard, nullptr, 0, 0, PictureCorner::top_left, 0, 0},
    // The logos, in the middle of the view, large enough to read.
    {type_id::TitleWidget, "Default", 33, 36, PictureCorner::none, 640, 200},
    // The title's large cog: eight pieces, each from its hot spot at the cog's centre (its left
    // middle) out to its tooth; the small gears and the corner mark at their own sizes; the
    // shades beside and under the row list hang from their top-right corner (the upper one from
    // the first row's right end down the steps' side, the lower one from the last row's right
    // end under it) and are stretched from there; the cover that fades the title out, put at the
    // view's top-left at its picture's size, covers the view.
    {type_id::TitleWidget, "Default", title_frame::cog_piece, title_frame::cog_piece, PictureCorner::left_middle,
     kCogPieceWidth, kCogPieceHeight},
    {type_id::TitleWidget, "Default", title_frame::gear_a, title_frame::gear_b, PictureCorner::none, kGearSize, kGearSize},
    {type_id::TitleWidget, "Default", title_frame::corner_mark, title_frame::corner_mark, PictureCorner::none,
     kCornerMarkSize, kCornerMarkSize},
    {type_id::TitleWidget, "Default", title_frame::shade, title_frame::shade, PictureCorner::top_right, 32, 32},
    {type_id::TitleWidget, "Default", title_frame::exit_cover, title_frame::exit_cover, PictureCorner::top_left, kViewWidth,
     kViewHeight},
    // The title's lower-left panels rest at the view's bottom-left corner (they slide in from
    // 874 pixels further left); the right panel hangs from the view's top edge, 24 pixels in.
    {type_id::TitleWidget, "Default", 9, 9, PictureCorner::bottom_left, 874, 150},
    {type_id::TitleWidget, "Default", 15, 15, PictureCorner::bottom_left, 874, 60},
    {type_id::TitleWidget, "Default", 11, 11, PictureCorner::top_right, 460, kViewHeight},
    // The option pages' panel: the rows stand from its top-left corner, 64 pixels in. It slides
    // to 640 from the view's left and reaches past its right edge, so the longest rows end on it.
    {type_id::TitleWidget, "Default", 14, 14, PictureCorner::top_left, kOptionListBandWidth, kViewHeight},
    // The title menu's row bars hang from their right end, wide and tall enough to hold their
    // row's label (which stands 244 pixels left of that end and 44 below it); the shine on the
    // cursor's row is a small spark by the bar's end.
    {type_id::TitleWidget, "Slides", 1, 4, PictureCorner::top_right, 520, 62},
    {type_id::SlidePreview, "Slide Shine", 0, 0, PictureCorner::none, 12, 12},
    // The boss-rush record panel, which the title keeps from 64 pixels left of the view's right
    // edge and parks its own width and 16 more beyond it: it reaches left from there over the
    // three numbers it carries (68 apart, from 158 left of its place), so that parked they leave
    // the view with it.
    {type_id::TitleWidget, "Default", 43, 44, PictureCorner::right_middle, kRecordPanelWidth, kRecordPanelHeight},
    // The options page's value widgets, beside their rows: the two volume sliders, the window
    // scale, the confirm buttons' order and the input device.
    {type_id::TitleWidget, "Slider", 0, 0, PictureCorner::none, kValueWidgetWidth, kValueWidgetHeight},
    {type_id::TitleWidget, "Window", 0, 0, PictureCorner::none, kValueWidgetWidth, kValueWidgetHeight},
    {type_id::TitleWidget, "Default", 19, 20, PictureCorner::none, kValueWidgetWidth, kValueWidgetHeight},
    {type_id::TitleWidget, "Default", 39, 41, PictureCorner::none, kValueWidgetWidth, kValueWidgetHeight},
    // The bars along the view's edges: turned a quarter from a corner of the view, they lie
    // inside it.
    {type_id::EdgeBar, nullptr, 0, 0, PictureCorner::bottom_right, 0, 0},
    // The walls the rooms lay and the wall boxes that scenes and fights put up: placed by their
    // top-left corner and stretched to the wall's width and height from there.
    {type_id::SolidWall, nullptr, 0, 0, PictureCorner::top_left, 0, 0},
    {type_id::ObstacleBox, nullptr, 0, 0, PictureCorner::top_left, 0, 0},
    // The end results' grade picture: put at the screen's top-left, it fills the left half, which
    // the results' pattern (from x 640) leaves to it.
    {type_id::ResultsBanner, "1", 2, 5, PictureCorner::top_left, kViewWidth / 2, kViewHeight},
    // The credits' banner that the ending's second scene shows at the view's top middle for the
    // rest of the roll: hung from its top-left corner there, the edge between the roll's half and
    // the scenes' half, down the whole view.
    {type_id::ResultsBanner, "1", 1, 1, PictureCorner::top_left, kRollDividerWidth, kViewHeight},
    // Their title over the rows, wide enough for the word.
    {type_id::HudPiece, "NewHUD", 9, 9, PictureCorner::none, 240, 64},
    // The pause page's objective band (and the tabs' header), which the page stretches over the
    // view's width at twice its picture's height, centred 148 below the view's top: low enough
    // that its upper edge passes under the boss rush's clock (its digits down to y 94), and its
    // lower edge just above the objective piece. It is as wide as the view, so that stretched
    // over it the picture keeps its look (from 64 pixels its image number, twenty times as wide,
    // lay across the view's top left as a strip of black and white bars).
    {type_id::HudPiece, "LastInterface", 39, 39, PictureCorner::none, kViewWidth, kObjectiveBandHeight},
    // The demo's picture of the controls (each pad family's and a Switch pad's, with the keys),
    // which its page slides up to the view's top-left corner and shows at twice its size: half
    // the view's size, hung from that corner.
    {type_id::HudPiece, "LastInterface", 51, 53, PictureCorner::top_left, kViewWidth / 2, kViewHeight / 2},
    // The pause page's objective piece, which drops to y 206 over the objective's line (its
    // letters from y 140 to 170): a thin bar along the banner's lower edge, under the letters.
    {type_id::HudPiece, "LastInterface", 43, 43, PictureCorner::none, kObjectiveBarWidth, kObjectiveBarHeight},
    // The area-name banner's bar: the HUD puts it at the view's left edge, 100 pixels down, and
    // opens it from 16 to 68 pixels high; it hangs from there, so that opened it stands under the
    // name (36 pixels lower, 32 in) and reaches in from the edge (from its middle, half of it was
    // left of the view and the name stood under its lower edge).
    {type_id::Effects, "Default2", 9, 9, PictureCorner::top_left, kAreaBannerBarWidth, kAreaBannerBarHeight},
    // The stack slots under the health bar, which the HUD shows at twice their pictures' height:
    // the slot icons 40 pixels apart (18, 58 and 98 right of the HUD's origin, 18 below it), the
    // cursor over the charging one, and the tray they stand in, hung from the origin's right and
    // 8 pixels under it, clear of the bar above.
    {type_id::HudPiece, "Stacks", 0, 0, PictureCorner::none, kStackIconWidth, kStackIconHeight},
    {type_id::HudPiece, "NewHUD", 4, 4, PictureCorner::none, kStackCursorWidth, kStackCursorHeight},
    {type_id::HudPiece, "NewHUD", 3, 3, PictureCorner::top_left, kStackTrayWidth, kStackTrayHeight, kStackTrayDrop},
    // The key items page's panels (each shown twice its picture), hung from where the page slides
    // them over what it lays out on them: the components' panel over its four counts (156 right
    // and 74 down, 126 apart), the tweaks' panel over its grid of icons (58 right and 40 down, four
    // columns 52 apart, each icon hanging 10 below its place), the key items' panel over its two columns of items and names (100 and 116
    // right, 320 apart, from 54 down in rows of 50).
    {type_id::HudPiece, "LastInterface", 36, 36, PictureCorner::top_left, kCountsPanelWidth, kCountsPanelHeight},
    // The tweaks' panel reaches a heading band higher, over its grid: its place stays where it was.
    {type_id::HudPiece, "LastInterface", 37, 37, PictureCorner::top_left, kGridPanelWidth, kGridPanelHeight + kTweaksPanelHeading,
     kGridPanelDrop - kTweaksPanelHeading},
    // The key items' pictures (shown twice their size too), each hung from its right middle 12
    // above its place: left of its name (which starts 16 right of the place) and level with it.
    {type_id::HudPiece, "keyitem", 0, 0, PictureCorner::right_middle, kKeyItemPictureSize, kKeyItemPictureSize, kKeyItemPictureDrop},
    {type_id::HudPiece, "LastInterface", 38, 38, PictureCorner::top_left, kItemsPanelWidth, kItemsPanelHeight, kItemsPanelDrop},
    // The pages' pieces that carry words, each shown at twice its picture. The description band
    // under the tweaks' and the crafting lists, which the notice of a find or a made tweak also
    // raises under its title: wide enough for the longest description centred on it. The lists'
    // panels, which drop to 294 below the view's top, the rows' top (their icons from 292, their
    // names from 326, 50 apart, five shown), hang from their top middle a little above that, over
    // the first icon's top, and reach under the last shown row and across the icons, names and
    // parts. The statue page's option plates: the
    // label stands 42 right of the plate's middle and the screw cursor 10 left of the label; the
    // screw itself small enough to stand clear of the label's first letter. The crafting rows'
    // heading stands over the parts at its own size.
    {type_id::HudPiece, "LastInterface", 4, 4, PictureCorner::none, kDescriptionBandWidth, kDescriptionBandHeight},
    // The save and load pages' summary panel, which slides to (378, 206): the slot number stands
    // on it 40 right and 22 down, the lines 128 right and 56 and 106 down, the clock from 156
    // right and 156 down, the completion 170 right and 206 down; it hangs from there round them.
    // The label over the slot list, at (254, 166), a small picture above the first row.
    {type_id::HudPiece, "LastInterface", 29, 29, PictureCorner::top_left, kSummaryPanelWidth, kSummaryPanelHeight,
     kSummaryPanelDrop},
    // The side panel that slides in from the view's right edge with the two answers of a question
    // (the save page's overwrite, the tabs' quit), which it carries 174 and 248 right of its place
    // and 46 below it: hung from its left side, it waits wholly beyond the view's edge (from its
    // middle half of it stood inside the view on the save and load pages) and reaches past both.
    {type_id::HudPiece, "LastInterface", 24, 24, PictureCorner::left_middle, kSidePanelWidth, kSidePanelHeight},
    {type_id::HudPiece, "LastInterface", 50, 50, PictureCorner::top_left, kSummaryPanelWidth, kSummaryPanelHeight,
     kSummaryPanelDrop},
    {type_id::HudPiece, "LastInterface", 31, 31, PictureCorner::none, kSlotListLabelSize, kSlotListLabelSize},
    // The lists' cursor: on the save and load lists it stands on the chosen slot's row (126 by 78
    // shown), on the crafting list 64 left of the chosen name and 12 above its line, over the
    // row's icon: its corners go round the slot's row, and round the icon clear of the name.
    {type_id::HudPiece, "LastInterface", 11, 11, PictureCorner::none, kListCursorWidth, kListCursorHeight},
    // The pause pages' cursor arrow, shown at twice its size: on the quit question it stands 28
    // below the chosen answer's icon and bobs, over the Quit row's words when it is a whole
    // sprite's size.
    {type_id::HudPiece, "LastInterface", 14, 14, PictureCorner::none, kCursorArrowSize, kCursorArrowSize},
    {type_id::HudPiece, "LastInterface", 7, 7, PictureCorner::top_middle, kListPanelWidth, kListPanelHeight, kListPanelDrop},
    {type_id::HudPiece, "LastInterface", 17, 17, PictureCorner::top_middle, kListPanelWidth, kListPanelHeight, kListPanelDrop},
    {type_id::HudPiece, "LastInterface", 5, 5, PictureCorner::none, kOptionPlateWidth, kOptionPlateHeight},
    {type_id::HudPiece, "LastInterface", 26, 26, PictureCorner::none, kOptionPlateWidth, kOptionPlateHeight},
    {type_id::HudPiece, "Screw", 0, 0, PictureCorner::none, kScrewSize, kScrewSize},
    {type_id::HudPiece, "LastInterface", 23, 23, PictureCorner::none, kPartsHeadingWidth, kPartsHeadingHeight},
    // The crafting components' pictures, which a recipe's row stands 20 pixels apart, and the
    // crafting page's pictures of its stocks, inside their panels left of each stock's count.
    {type_id::HudPiece, "LastInterface", 19, 22, PictureCorner::none, kComponentSize, kComponentSize},
    {type_id::HudPiece, "Component1", 0, 0, PictureCorner::none, kStockPictureSize, kStockPictureSize},
    {type_id::HudPiece, "Component2", 0, 0, PictureCorner::none, kStockPictureSize, kStockPictureSize},
    {type_id::HudPiece, "Component3", 0, 0, PictureCorner::none, kStockPictureSize, kStockPictureSize},
    {type_id::HudPiece, "Component4", 0, 0, PictureCorner::none, kStockPictureSize, kStockPictureSize},
    // The tweaks' icons: a recipe's row and the notice of a made tweak put the icon 34 pixels
    // above the line of its name and 40 (or 48) left of it, so they hang from there, beside the
    // name; the key items page's grid stands them 52 pixels apart (its panel hangs to suit).
    {type_id::PromptIcon, "Tweaks", 1, kTweakCount, PictureCorner::top_middle, kTweakIconSize, kTweakIconSize, kRowIconDrop},
    // The tool page's panel and the pause page's loot panel (each shown twice its picture) hang
    // from the place the page slides them to: the tool panel over its icon column (66 right, from
    // 52 down) and its description (196 right, 70 down), the loot panel over its numbers (134 to
    // 206 right and 42 down, the percentage 178 right and 76 down).
    {type_id::HudPiece, "LastInterface", 41, 41, PictureCorner::top_left, kToolPanelWidth, kToolPanelHeight, kToolPanelDrop},
    {type_id::HudPiece, "LastInterface", 44, 44, PictureCorner::top_left, kLootPanelWidth, kLootPanelHeight, kLootPanelDrop},
    {type_id::HudPiece, "LastInterface", 48, 48, PictureCorner::top_left, kLootPanelWidth, kLootPanelHeight, kLootPanelDrop},
    // The quit question's "no" and "yes" icons, which the pause page stands 74 pixels apart and
    // grows to twice their picture's width: small enough that the two words stay apart.
    {type_id::PromptIcon, "Nope", 0, 0, PictureCorner::none, kPromptWordSize, kPromptWordSize},
    {type_id::PromptIcon, "Yep", 0, 0, PictureCorner::none, kPromptWordSize, kPromptWordSize},
    {type_id::PromptIcon, "Default", 9, 10, PictureCorner::none, kPromptWordSize, kPromptWordSize},
    // A save summary's slot number and New Game+ mark (frames 12 to 17), which the page stands
    // over the summary's first line: low enough that they end above the place name under them.
    {type_id::PromptIcon, "Default", 12, 17, PictureCorner::none, kSummaryTagWidth, kSummaryTagHeight},
    // The clocks' and results' pieces between their numbers (the leading zero 16, the colon 17,
    // the point 51, the percent sign 52, the tweak bonus mark 53): a character of the numbers'
    // digit font 1, which steps 26 pixels.
    {type_id::Effects, "Default3", 16, 17, PictureCorner::none, 28, 36},
    {type_id::Effects, "Default3", 51, 53, PictureCorner::none, 28, 36},
    // The ring that circles the summoner's wounded creature, which the game shows at up to three
    // times its picture and which hurts within its shown width of its middle: a 32 pixel ring
    // hurts up to 96 from it, and so passes over a protagonist under the creature's body, where
    // its line runs 107 pixels or more above his middle (at the effects' 122 it hurt up to 366
    // away, the ground under the body and far round it, on every pass).
    {type_id::Effects, "Default3", kCreatureRingFrame, kCreatureRingFrame, PictureCorner::none, kCreatureRingSize, kCreatureRingSize},
    // The city creature's open head, which carries its hit box 50 pixels below the middle of its
    // picture: tall enough to show the head there.
    {type_id::Effects, "Mother Head", 0, 0, PictureCorner::none, kPlaceholderSpriteSize, kOpenHeadHeight},
    // The soldier camp's lift, as wide as the floor it carries, that floor its bottom edge (the
    // carried floor stands 64 below the lift's place); the camp's boxes, a carried crate's size.
    {type_id::Effects, "Elevators", 3, 3, PictureCorner::none, 192, 128},
    {type_id::Effects, "Elevators", 4, 13, PictureCorner::none, 44, 44},
    // The pit's and the shaft's rising floor, one picture that the game moves with the floor's
    // line under the protagonist: as wide as the floor (1280, the floor marker's width), its top
    // edge that line (the picture at 122 pixels was a soft disc, and he stood in the air).
    {type_id::Effects, "Default2", kPitFloorFrame, kPitFloorFrame, PictureCorner::top_middle, kPitFloorWidth, kPitFloorHeight},
    // A boat's two pieces, its hull behind the riders (frame 2) and the hull's near side in front
    // of them (frame 1): as wide as the village's moored boat's wall (510), the deck's line 158
    // above their place (the wall's top, and where the machine room's riders stand), the hull's
    // keel 42 below it.
    {type_id::BossPart, "Random", 1, 2, PictureCorner::none, kBoatWidth, kBoatHeight, kBoatDrop},
    // The bullet the soldiers, the blocker and the sword boss fire: its hit box is a square as
    // high as its picture, so it is a bullet's size and not the type's (which would make the box
    // 122 high, from above a standing body's head down past a crouch).
    {type_id::Effects, "Default", kShotFrame, kShotFrame, PictureCorner::none, kShotWidth, kShotHeight},
};

const PlacedPicture* placed_picture(int32_t type_id, const std::string& animation, int32_t frame) {
  for (const PlacedPicture& p : kPlacedPictures) {
    if (p.type_id != type_id || (p.animation != nullptr && animation != p.animation)) continue;
    if (p.first == 0 || (frame + 1 >= p.first && frame + 1 <= p.last)) return &p;
  }
  return nullptr;
}

class PlaceholderBuilder {
 public:
  PlaceholderContent build() {
    PlaceholderContent out;
    out.content = std::make_unique<ContentFile>();
    for (const ObjectTypeRow& row : object_type_rows()) {
      if (row.object_class == ObjectClass::sprite) sprite(row, out.content->define_sprite(row.id));
      if (row.object_class == ObjectClass::tiled_backdrop) backdrop(row, out.content->define_backdrop(row.id));
    }
    out.content->seal(kContentFilePath);
    for (const auto& [handle, size] : sizes_) {
      const Shown& shown = shown_[handle];
      PlaceholderImage image{handle, size.first, size.second, feet_.count(handle) > 0, PictureCorner::none,
                             shown.type_id, shown.animation, shown.frame};
      if (const PlacedPicture* placed = placed_picture(shown.type_id, shown.animation, shown.frame)) {
        image.corner = placed->corner;
        image.drop = placed->drop;
        if (placed->width > 0) image.width = placed->width, image.height = placed->height;
      }
      out.images.push_back(std::move(image));
    }
    return out;
  }

 private:
  uint16_t new_image(int32_t width, int32_t height, const std::string& animation = "", int32_t frame = 0) {
    const uint16_t handle = next_handle_++;
    sizes_[handle] = {width, height};
    shown_[handle] = {type_id_, animation, frame};
    if (on_feet_) feet_.insert(handle);
    return handle;
  }

  // One direction at angle 0 of animation `name` whose frames take `distinct` new images in turn.
  ContentDirection direction(const std::string& name, int32_t frames, float speed, int32_t loops, int32_t loop_back,
                             int32_t distinct, int32_t w, int32_t h, std::span<const float> delays = {}) {
    std::vector<uint16_t> handles;
    for (int32_t i = 0; i < distinct; ++i) handles.push_back(new_image(w, h, name, i));
    ContentDirection dir;
    dir.speed = speed;
    dir.loops = static_cast<uint16_t>(loops);
    dir.loop_back = static_cast<uint16_t>(loop_back);
    dir.frames.reserve(static_cast<size_t>(frames));
    for (int32_t i = 0; i < frames; ++i) {
      const float delay = static_cast<size_t>(i) < delays.size() ? delays[static_cast<size_t>(i)] : 1.0f;
      dir.frames.push_back({handles[static_cast<size_t>(i % distinct)], delay});
    }
    return dir;
  }

  static ContentAnimation animation(const std::string& name, ContentDirection dir) {
    ContentAnimation anim;
    anim.name = name;
    anim.directions.push_back(std::move(dir));
    return anim;
  }

  ContentAnimation plain_animation(const std::string& name, int32_t w, int32_t h,
                                   int32_t frames = kFramesPerAnimation, int32_t loops = kLoopsForever, float speed = kPlaceholderSpeed) {
    return animation(name, direction(name, frames, speed, loops, 0, frames, w, h));
  }

  // The most frames the code indexes in an animation (0 when it names no frame).
  static int32_t indexed_frames(int32_t id, const std::string& name) {
    int32_t frames = 0;
    for (const IndexedAnimation& indexed : indexed_animations()) {
      if (indexed.type_id == id && name == indexed.name) frames = std::max(frames, indexed.frames);
    }
    return frames;
  }
  // The frames of a placeholder animation: the usual count, or more where the code indexes more.
  static int32_t frames_for(int32_t id, const std::string& name) {
    return std::max(kFramesPerAnimation, indexed_frames(id, name));
  }
  // Animations whose end the code waits for play once; the others loop.
  static int32_t loops_for(int32_t id, const std::string& name) {
    for (const IndexedAnimation& indexed : indexed_animations()) {
      if (indexed.type_id == id && name == indexed.name && indexed.plays_once) return 1;
    }
    return kLoopsForever;
  }
  // Banks of pictures stand still; the others play at the usual rate.
  static float speed_for(int32_t id, const std::string& name) {
    for (const IndexedAnimation& indexed : indexed_animations()) {
      if (indexed.type_id == id && name == indexed.name && indexed.frame_bank) return 0.0f;
    }
    return kPlaceholderSpeed;
  }

  // An animation of the protagonist's sprite or body with the protagonist's timing where one is
  // fixed for its name; a plain one otherwise.
  ContentAnimation tavik_animation(int32_t id, const std::string& name, int32_t w, int32_t h) {
    const bool protagonist = id == type_id::Tavik || id == type_id::PlayerBody;
    for (const AnimationTiming& t : tavik_animation_timings()) {
      if (!protagonist || name != t.name || t.frames < indexed_frames(id, name)) continue;
      std::vector<float> delays(static_cast<size_t>(t.frames), 1.0f);
      if (name == "Wrench Hang") {
        for (int32_t i = t.frames - kWrenchHangLongFrames; i < t.frames; ++i) delays[static_cast<size_t>(i)] = kWrenchHangLongDelay;
      }
      return animation(name, direction(name, t.frames, t.speed, t.loops, t.loop_back, t.frames, w, h, delays));
    }
    return plain_animation(name, w, h, frames_for(id, name), loops_for(id, name), speed_for(id, name));
  }

  void sprite(const ObjectTypeRow& row, SpriteContent& out) {
    // The story characters are drawn as people, their feet on the middle line (their hot spot).
    const bool character = std::string_view(row.name).substr(0, 2) == "N_" || std::string_view(row.name).substr(0, 2) == "R_";
    int32_t w = row.has_fixed_size() ? row.width : character ? kPlaceholderCharacterWidth : kPlaceholderSpriteSize;
    int32_t h = row.has_fixed_size() ? row.height : character ? kPlaceholderCharacterHeight : kPlaceholderSpriteSize;
    for (const PlaceholderSize& size : kPlaceholderSizes) {
      if (size.type_id == row.id && !row.has_fixed_size()) w = size.width, h = size.height;
    }
    std::vector<ContentAnimation>& anims = out.animations;
    on_feet_ = std::find(std::begin(kTypesOnFeet), std::end(kTypesOnFeet), row.id) != std::end(kTypesOnFeet);
    type_id_ = row.id;
    if (row.id == type_id::Tavik) {
      for (const char* name : tavik_animation_names()) anims.push_back(tavik_animation(row.id, name, w, h));
    } else if (row.id == type_id::Effects) {
      for (const char* name : effects_animation_names()) {
        anims.push_back(plain_animation(name, w, h, frames_for(row.id, name), loops_for(row.id, name), speed_for(row.id, name)));
      }
    } else if (row.id == type_id::TextBoxPiece) {
      for (const PlaceholderFont& font : kGlyphFonts) {
        // Each glyph has an image of its own, drawn as the character it stands for.
        anims.push_back(
            animation(font.name, direction(font.name, kLastGlyph, 0.0f, kLoopsForever, 0, kLastGlyph, font.width, font.height)));
      }
    } else if (row.id == type_id::DialoguePortrait) {
      for (const PlaceholderFont& font : kDigitFonts) anims.push_back(tavik_animation(row.id, font.name, font.width, font.height));
      // A digit is made showing its first font and then takes its own, keeping the scale it was
      // made at: the type's size is the first font's, so every font shows at its own size.
      w = kDigitFonts[0].width;
      h = kDigitFonts[0].height;
    } else {
      std::string first = "Default";
      for (const FirstAnimation& f : types_without_default()) {
        if (f.type_id == row.id) first = f.name;
      }
      anims.push_back(tavik_animation(row.id, first, w, h));  // the body starts on "Idle"
    }
    // The other animations the code reads by name; the body's take the protagonist's timings where
    // they share a name, so the two keep step.
    for (const IndexedAnimation& indexed : indexed_animations()) {
      if (indexed.type_id != row.id) continue;
      auto same = [&](const ContentAnimation& a) { return a.name == indexed.name; };
      if (std::find_if(anims.begin(), anims.end(), same) == anims.end()) {
        anims.push_back(tavik_animation(row.id, indexed.name, w, h));
      }
    }
    // The demo's doors: a picture for each room they lead to, which names it.
    if (row.id == type_id::Door) {
      for (const DoorTarget& t : demo_door_targets()) anims.push_back(plain_animation(door_label_animation(t.area, t.room), w, h, 1));
    }
    on_feet_ = false;
    if (!row.has_fixed_size()) {
      out.width = w;
      out.height = h;
    }
  }

  void backdrop(const ObjectTypeRow& row, BackdropContent& out) {
    // The snow and mist layers scroll their pattern by whole tiles of 256 pixels, and the title's
    // cog pattern wraps after 512 pixels at twice its tile's size.
    const bool weather = row.id == type_id::SnowLayerA || row.id == type_id::SnowLayerB || row.id == type_id::MistLayer;
    const int32_t tile = weather ? kWeatherTileSize : row.id == type_id::CogBackdrop ? kCogPatternTile : kPlaceholderTileSize;
    type_id_ = row.id;
    out.image = new_image(tile, tile);
    out.width = kPlaceholderBackdropSize;
    out.height = kPlaceholderBackdropSize;
  }

  uint16_t next_handle_ = kFirstPlaceholderHandle;
  std::map<uint16_t, std::pair<int32_t, int32_t>> sizes_;
  std::set<uint16_t> feet_;
  bool on_feet_ = false;  // the images made now stand on their feet
  struct Shown {
    int32_t type_id = -1;
    std::string animation;
    int32_t frame = 0;
  };
  std::map<uint16_t, Shown> shown_;
  int32_t type_id_ = -1;  // the type whose images are made now
};

json direction_json(const ContentDirection& d) {
  json frames = json::array();
  for (const ContentFrame& f : d.frames) {
    if (f.delay != 1.0f) {
      frames.push_back(json::array({f.image, f.delay}));
    } else {
      frames.push_back(f.image);
    }
  }
  return json{{"angle", d.angle}, {"speed", d.speed}, {"loops", d.loops}, {"loop_back", d.loop_back}, {"frames", frames}};
}

}  // namespace

PlaceholderContent placeholder_content_file() { return PlaceholderBuilder().build(); }

json content_file_json(const ContentFile& content) {
  json sprites = json::array();
  json backdrops = json::array();
  for (const ObjectTypeRow& row : object_type_rows()) {
    if (const SpriteContent* sprite = content.sprite(row.id)) {
      json anims = json::array();
      for (const ContentAnimation& a : sprite->animations) {
        json dirs = json::array();
        for (const ContentDirection& d : a.directions) dirs.push_back(direction_json(d));
        anims.push_back(json{{"name", a.name}, {"directions", dirs}});
      }
      json entry{{"name", row.name}, {"animations", anims}};
      if (!row.has_fixed_size()) {
        entry["width"] = sprite->width;
        entry["height"] = sprite->height;
      }
      sprites.push_back(std::move(entry));
    }
    if (const BackdropContent* backdrop = content.backdrop(row.id)) {
      backdrops.push_back(json{{"name", row.name},
                               {"image", backdrop->image},
                               {"width", backdrop->width},
                               {"height", backdrop->height}});
    }
  }
  return json{{"format", kContentFormatVersion}, {"sprites", sprites}, {"backdrops", backdrops}};
}

json placeholder_content() { return content_file_json(*placeholder_content_file().content); }

std::vector<PlaceholderImage> placeholder_images() { return placeholder_content_file().images; }

bool write_placeholder_content(const std::string& content_dir) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(content_dir) / "data", ec);
  if (ec) {
    std::fprintf(stderr, "content: cannot make %s/data: %s\n", content_dir.c_str(), ec.message().c_str());
    return false;
  }
  const std::string text = placeholder_content().dump(1);
  const std::string path = content_dir + "/data/content.json";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!write_file_atomically(path, std::span<const uint8_t>(bytes, text.size()))) {
    std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
