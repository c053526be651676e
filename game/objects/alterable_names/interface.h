#pragma once
// Alterable slot names of the interface: HUD pieces, dialogue boxes and their glyphs, menus,
// prompts, map icons and title widgets. Code that uses these names includes this
// file; the event kit includes no family of names.

#include <cstdint>

#include "game/objects/alterable_slot.h"

namespace alt {

// HudPiece (type 220). A piece of the HUD or a menu; most values depend on its kind (value 3), see
// the aliases.
namespace HudPiece {
inline constexpr ValueSlot no_wrap{0};  // a choice controller's list: 1 = the cursor stops at the ends
// id of the piece within its page ("menuids"); a list icon's position; a laser emitter's NPC id
inline constexpr ValueSlot piece_id{2};
inline constexpr ValueSlot kind{3};  // piece kind (hud_piece_kind::)
// motion phase of a menu piece (3 opening, 50 done); 1 once a boss-bar piece is set up
inline constexpr ValueSlot phase{8};
// opacity percent (the air meter 0..350, the prompt arrow); the breath display value
inline constexpr ValueSlot opacity{9};
// per kind (shown health, a flag, a speed, a box id, screen_width on the skip prompt)
inline constexpr ValueSlot value10{10};
inline constexpr ValueSlot value11{11};  // per kind
inline constexpr ValueSlot value12{12};  // per kind
inline constexpr ValueSlot value13{13};  // per kind
inline constexpr ValueSlot value14{14};  // per kind
inline constexpr ValueSlot value15{15};  // per kind
inline constexpr ValueSlot value16{16};  // per kind (the boss bar's maximum on kinds 8 and 11)
inline constexpr ValueSlot value17{17};  // per kind
inline constexpr ValueSlot value18{18};  // per kind
inline constexpr ValueSlot value19{19};  // per kind
inline constexpr ValueSlot value20{20};  // per kind
inline constexpr ValueSlot value21{21};  // per kind (the boss bar's count + 1 on kind 8; a marker's index)
inline constexpr StringSlot string0{0};  // no use named (initial "0")
inline constexpr StringSlot string1{1};  // no use named (initial "0")

// The boss health bar (kinds 7 to 11) and its segment markers.
namespace BossBar {
inline constexpr ValueSlot health{10};  // current health to show (kinds 7 to 10)
inline constexpr ValueSlot max_health{11};  // the boss's maximum health (kinds 7 to 10)
inline constexpr ValueSlot timer{12};  // kind 10: zero-health timer; kind 9: blink timer
inline constexpr ValueSlot leave{13};  // kind 10: grows while leaving
inline constexpr ValueSlot trail_delay{14};  // kind 7: trail delay in seconds
inline constexpr ValueSlot per_segment{15};  // kind 8: health per segment; kind 7: last seen health
inline constexpr ValueSlot maximum{16};  // the maximum given to show_boss_health_bar (kinds 8 and 11)
inline constexpr ValueSlot trail_health{17};  // kind 7: current health within the segment
inline constexpr ValueSlot target_width{18};  // kinds 7 and 9: target width
inline constexpr ValueSlot segment_health{19};  // kind 8: health within the segment
inline constexpr ValueSlot health_copy{20};  // kind 8: copy of value 10
inline constexpr ValueSlot segments{21};  // kind 8: segment count + 1; a marker's index 0..2
}  // namespace BossBar

// A menu piece (kind 2020) and the menu cursor pieces.
namespace MenuPiece {
// motion speed (parameter 5); -1 a choice controller; -2 a side panel; -4 a list icon
inline constexpr ValueSlot speed{10};
inline constexpr ValueSlot x_direction{11};  // x direction (parameter 6); ease moves x
inline constexpr ValueSlot y_direction{12};  // y direction (parameter 7); ease moves y
inline constexpr ValueSlot target{13};  // travel target (parameter 8); the ease's end offset
inline constexpr ValueSlot start_delay{14};  // start delay (parameter 12); intro countdown before the slide
// idle kind (parameter 9); the opening animation: 1 slide, 2 width, -98 none
inline constexpr ValueSlot idle_kind{15};
inline constexpr ValueSlot param10{16};  // parameter 10; the slide distance or end width
inline constexpr ValueSlot param11{17};  // parameter 11; the start width of a width change
inline constexpr ValueSlot bob{18};  // bob distance factor of a cursor piece
inline constexpr ValueSlot axis{19};  // cursor axis: 0 up and down, 1 left and right; an attached icon
// the cursor's last move, +1, -1 or 0; not 0: the piece must not bob
inline constexpr ValueSlot last_move{20};
// +1 or -1 after a wrap; the start x of the opening animation; a tab state
inline constexpr ValueSlot wrap{21};
}  // namespace MenuPiece

// A menu's pulse ring or panel piece (kind 2021): it fades and grows, and goes when spent.
namespace PulseRing {
inline constexpr ValueSlot fade{10};  // opacity lost per second, in percent
inline constexpr ValueSlot opacity{11};  // opacity in percent
inline constexpr ValueSlot growth{12};  // width gained per second
}  // namespace PulseRing

// A menu's side panel (kind 2020, value 10 = -2), the carrier of a page's yes/no icons.
namespace SidePanel {
inline constexpr ValueSlot target_x{19};  // the x it slides to
inline constexpr ValueSlot wanted{21};  // 1 wanted on screen, 0 off screen; a tab state
}  // namespace SidePanel

// The arrows of a menu list (kind 2020, ids 9 to 11).
namespace ListArrow {
inline constexpr ValueSlot bounce{19};  // bounce: 16 pixels towards the list per unit
}  // namespace ListArrow

// A laser emitter's beam.
namespace Laser {
inline constexpr ValueSlot laser_id{2};  // 0 until its first pass, then a fresh next_object_id
inline constexpr ValueSlot centre_angle{10};  // base (centre) angle
inline constexpr ValueSlot sweep_rate{11};  // sweep rate per second
inline constexpr ValueSlot sweep_phase{12};  // sweep phase in degrees
inline constexpr ValueSlot sweep_amplitude{13};  // sweep amplitude
inline constexpr ValueSlot colour{14};  // 0 red, 1 blue
inline constexpr ValueSlot tip_puff_timer{15};  // tip puff timer
inline constexpr ValueSlot length{16};  // beam length
inline constexpr ValueSlot copy_of_lasers{17};  // copy of "lasers!2"
inline constexpr ValueSlot afterglow_timer{18};  // afterglow timer
inline constexpr ValueSlot hold{19};  // not 0 holds the sweep
inline constexpr ValueSlot hum_volume{20};  // hum volume in dB
inline constexpr ValueSlot hum_timer{21};  // hum timer
}  // namespace Laser

// The skip prompt (kind 19).
namespace SkipPrompt {
inline constexpr ValueSlot width{10};  // screen_width (the prompt's width + screen_width)
inline constexpr ValueSlot time_shown{11};  // time shown
inline constexpr ValueSlot skip_state{12};  // 0 live, 1 skipping, 2 done (1 when the skip is confirmed)
inline constexpr ValueSlot slide_distance{13};  // slide-in 0..150; the width offset
inline constexpr ValueSlot shown{18};  // 0 hidden, 1 shown
}  // namespace SkipPrompt

// The reveal burst (kind 51).
namespace RevealBurst {
inline constexpr ValueSlot frame{10};  // frame shown
inline constexpr ValueSlot wobble_factor{11};  // wobble factor (0 means 1)
inline constexpr ValueSlot wobble_angle{12};  // wobble angle, computed
inline constexpr ValueSlot started{13};  // 1 after the first pass
inline constexpr ValueSlot wobble{14};  // wobble amplitude in degrees: 60 at the start, falling
// wobble phase in degrees, kept below 360; -30 set by the creator asks for a quiet burst
inline constexpr ValueSlot phase{15};
inline constexpr ValueSlot growth_clock{16};  // growth clock in ticks; grows while below 100
inline constexpr ValueSlot burst_id{17};  // burst id (next_object_id), carried by its sparkles
inline constexpr ValueSlot glint_period{19};  // glint period in milliseconds (0 means 100)
}  // namespace RevealBurst

// The results time panel (kind -4002).
namespace TimePanel {
inline constexpr ValueSlot clock{10};  // clock, +60 per second
inline constexpr ValueSlot new_best{11};  // 1 marks a new best time
inline constexpr ValueSlot compared{12};  // 1 once the best-time comparison ran
}  // namespace TimePanel

// The hunt's cover marker (kind 160).
namespace CoverMarker {
inline constexpr ValueSlot wanted{12};  // 1 wanted visible, 0 fading
inline constexpr ValueSlot opacity{13};  // opacity percent
inline constexpr ValueSlot alert{14};  // 80 when seen, 0 when crouching
inline constexpr ValueSlot crouch_cooldown{18};  // crouch cooldown
}  // namespace CoverMarker

// The wrench stuck in a wrench point while the protagonist hangs or rides (kind 53).
namespace WrenchMarker {
inline constexpr ValueSlot angle{15};  // current angle, degrees
inline constexpr ValueSlot target_angle{16};  // the angle it swings towards
}  // namespace WrenchMarker
// The top-left HUD (kinds 200 to 211): each piece's place inside the HUD, and the pieces' own
// working values.
namespace TopLeft {
inline constexpr ValueSlot offset_x{10};  // x inside the HUD
inline constexpr ValueSlot offset_y{11};  // y inside the HUD
}  // namespace TopLeft
namespace HealthTrail {  // kind 201
inline constexpr ValueSlot seen_health{12};  // the health at the last change
inline constexpr ValueSlot delay{13};  // seconds before the trail shrinks
inline constexpr ValueSlot latched{17};  // 1 while a change is being followed
}  // namespace HealthTrail
namespace HealthBar {  // kind 202
inline constexpr ValueSlot flash{13};  // white flash after a hurt, 1/60 s
inline constexpr ValueSlot blink{14};  // the challenge level's blink clock, 1/60 s
}  // namespace HealthBar
namespace HealthTip {  // kind 203
inline constexpr ValueSlot pulse{16};  // opacity pulse, percent
}  // namespace HealthTip
namespace HudBody {  // kind 204
inline constexpr ValueSlot hop_speed{13};  // px/s, negative up
}  // namespace HudBody
namespace GunIcon {  // kind 208
inline constexpr ValueSlot drop{11};  // drop-in offset, written by the weapon code
}  // namespace GunIcon
namespace StackCursor {  // kind 206
inline constexpr ValueSlot front_passes{15};  // updates it was moved to the front (up to 3)
inline constexpr ValueSlot burst_request{18};  // 1 charge burst, 2 re-activation burst
inline constexpr ValueSlot burst_cooldown{19};  // 1/60 s
inline constexpr ValueSlot started{20};  // 1 once running
inline constexpr ValueSlot spend_warning{21};  // 1/60 s since a slot was spent; 0 idle
}  // namespace StackCursor
namespace StackChargeBar {  // kind 207
inline constexpr ValueSlot front_passes{15};
inline constexpr ValueSlot blink{16};  // white/grey blink clock, 1/60 s
}  // namespace StackChargeBar
namespace StackSlotIcon {  // kinds 209 to 211
inline constexpr ValueSlot slot{12};  // 1, 2 or 3
inline constexpr ValueSlot frame_offset{13};  // 0 or 1, added to the item's frame
inline constexpr ValueSlot pulse{16};  // grey pulse of the charging slot
}  // namespace StackSlotIcon
namespace KeyIcon {  // kind 20
inline constexpr ValueSlot number{11};  // 1, 2 or 3: shown while that many keys are held
}  // namespace KeyIcon
namespace LetterboxBar {  // kind 60
inline constexpr ValueSlot lower{10};  // 0 the upper bar, 1 the lower
inline constexpr ValueSlot travel{11};  // slide-in distance, 0 .. 48
inline constexpr ValueSlot held_out{12};  // 1 keeps both bars out
}  // namespace LetterboxBar
namespace PanelArrow {  // kind 18
inline constexpr ValueSlot owner{10};  // the MenuPanel's value 0; the owning element's slot
inline constexpr ValueSlot owned{14};  // 1 while its element exists
}  // namespace PanelArrow
namespace ChoiceCursor {  // kind 30, the cursor of a dialogue question
inline constexpr ValueSlot owner{10};  // the question box's id (0 until the box has one)
}  // namespace ChoiceCursor
namespace PromptArrow {  // kind 17
inline constexpr ValueSlot state{10};  // 0 hidden, 1 or 3 shown, 2 kept one more update
inline constexpr ValueSlot faded{21};  // cleared while fully faded
}  // namespace PromptArrow
namespace PartyFace {  // kind 40
inline constexpr ValueSlot offset_y{11};  // y from the view anchor
inline constexpr ValueSlot position{12};  // place in the row, 1 the rightmost
inline constexpr ValueSlot offset_x{13};  // x from the view anchor
inline constexpr ValueSlot face{14};  // face number: the frame of "Faces"
}  // namespace PartyFace
namespace NoticeBar {  // kind 25
inline constexpr ValueSlot age{10};  // 1/60 s
inline constexpr ValueSlot slide{11};  // distance slid in from the view's left edge
}  // namespace NoticeBar
namespace CheckpointNotice {  // kind 56
inline constexpr ValueSlot offset{10};  // slide offset from the view's right edge
inline constexpr ValueSlot clock{11};  // 1/60 s since it appeared
}  // namespace CheckpointNotice
namespace KillRateNotice {  // kind 57
inline constexpr ValueSlot offset{10};  // slide offset above the view's bottom
inline constexpr ValueSlot leaving{11};  // 1 makes it leave
inline constexpr ValueSlot shown_count{12};  // the count shown last
}  // namespace KillRateNotice
namespace PartnerPointer {  // kind 160 when it points at the other character
inline constexpr ValueSlot wanted{12};  // 1 wanted visible, 0 fading
inline constexpr ValueSlot opacity{13};  // percent
inline constexpr ValueSlot ping{14};  // flash countdown, 1/60 s
inline constexpr ValueSlot countdown{18};  // 1/60 s, only counted down here
}  // namespace PartnerPointer
namespace CharacterMarker {  // kind 162
inline constexpr ValueSlot clock{10};  // one-second cycles, 1/60 s
}  // namespace CharacterMarker
namespace AirMeter {  // kind 23, the air meter's frame (its opacity is HudPiece::opacity)
inline constexpr ValueSlot wanted{10};  // 1 show, 0 hide
}  // namespace AirMeter
namespace DetectorMarker {  // kind 400
inline constexpr ValueSlot pulse_clock{10};  // a pop at 0 and up
inline constexpr ValueSlot age{11};  // 1/60 s
}  // namespace DetectorMarker
}  // namespace HudPiece

// MenuElement (type 88). A text element: a dialogue box, a speech bubble, a menu label or a notice.
namespace MenuElement {
inline constexpr ValueSlot token_count{0};  // number of tokens of string 0
inline constexpr ValueSlot header_tokens_left{1};  // hidden-token and header countdown during the layout
// 0 new, 1 laying out, 2 laid out, 3 panel made; 1 resets value 3 of elements
inline constexpr ValueSlot phase{2};
// 0 = step this box; -1 after the step; 0 or less marks a dialogue box; a menu slot index
inline constexpr ValueSlot box_marker{3};
// menu slot numbering (0 = not numbered); 1 once the slot index is assigned
inline constexpr ValueSlot slot_number{4};
// layout line index (initial 1); extra lines raise a bubble 30 pixels each
inline constexpr ValueSlot line_index{5};
inline constexpr ValueSlot cursor_x{6};  // layout x cursor
inline constexpr ValueSlot cursor_y{7};  // layout y cursor; after the layout the text height
inline constexpr ValueSlot code_flag{8};  // the current token is a code
inline constexpr ValueSlot reveal_time{9};  // accumulated reveal time
inline constexpr ValueSlot glyph_in_line{10};  // glyph index within the current line
inline constexpr ValueSlot line_break{11};  // a line break is requested
// the element's id or slot; above 0 a live box, released at 0 and up; negative ids are menu roles
inline constexpr ValueSlot element_id{12};
inline constexpr ValueSlot width{13};  // text width (the widest line); the box width
// dialogue text id shown (3377 and up a speech bubble); an image or message id
inline constexpr ValueSlot text_id{14};
inline constexpr ValueSlot glyph_counter{15};  // glyphs to reveal (revealed while -100..2); set 2 on release
inline constexpr ValueSlot next_text_id{16};  // follow-up text id from "{next"; set 0 on release
inline constexpr ValueSlot next_dx{17};  // follow-up x offset
inline constexpr ValueSlot next_dy{18};  // follow-up y offset
inline constexpr ValueSlot pace{19};  // reveal time per glyph (initial 1 = 1/50 s)
inline constexpr ValueSlot pace_skip{20};  // glyphs placed without reveal time ("{skip")
inline constexpr ValueSlot dye{21};  // dye handed to the glyphs
inline constexpr ValueSlot motion_type{22};  // glyph motion type handed to the glyphs
inline constexpr ValueSlot size{23};  // glyph size factor (initial 1)
inline constexpr ValueSlot opacity{24};  // glyph opacity percent (initial 100)
inline constexpr ValueSlot life{25};  // life timer ("{life"); 10 = closing; set 10 on release
// 0 free, 1 lock or kill, 2 asked, 3 question box; 1 for the area name text
inline constexpr ValueSlot lock{26};
inline constexpr ValueSlot font{27};  // font: the glyph piece animation
// bubble style (0 default, 1 question); box style 0..8 (panel image); not 0 with value 12 > 0 still
// holds the protagonist
inline constexpr ValueSlot style{28};
// 0 none, above 0 a question text id, -10 opened, -1 a question box (a dialogue choice)
inline constexpr ValueSlot question{29};
inline constexpr ValueSlot style_copy{30};  // bubble style copy handed to the glyphs; 7 = a sign text
inline constexpr ValueSlot position_product{31};  // round(x) x round(y), set every update
inline constexpr ValueSlot sound_code{33};  // sound code ("{sound")
// 1 = the player advanced (or asks it to close); 2 = a menu close (leave)
inline constexpr ValueSlot advance{34};
// Demo id of the speaker (825 reserved, 0 none); the bubble's showing state (3 shown); 1 = anchored
// to a speaker
inline constexpr ValueSlot speaker{35};
inline constexpr ValueSlot tokens_left{36};  // tokens left: -2 before the layout, -1 after (initial -2)
// x offset from the ViewAnchor; -888 unknown (captures the current position)
inline constexpr ValueSlot offset_x{37};
inline constexpr ValueSlot offset_y{38};  // y offset from the ViewAnchor; -888 unknown
inline constexpr ValueSlot update_clear{39};  // cleared on every MenuElement every update
inline constexpr ValueSlot hurry{40};  // request to hurry the reveal; above 0 enables the reveal loop
inline constexpr ValueSlot glyph_count{41};  // glyphs laid out; the reveal loop's last index
inline constexpr ValueSlot pace_mark{42};  // pace mark state
inline constexpr ValueSlot nosound{43};  // "NoSound": no box sounds
inline constexpr ValueSlot reveal_step{44};  // reveal step, reset by the reveal loop
inline constexpr ValueSlot forcescroll{45};  // "ForceScroll": keeps its world position
// number carried to the follow-up box; 1 = reset at the Level start
inline constexpr ValueSlot carried_number{46};
// 1 while a new line waits for its speaker's line on screen to close (game/dialogue)
inline constexpr ValueSlot waits_for_speaker{47};
inline constexpr ValueSlot min_display{48};  // minimum display time after the reveal (initial 15)
inline constexpr ValueSlot kill_timer{49};  // kill timer ("{kill"); 10 closes a bubble
inline constexpr ValueSlot has_question{50};  // 1 when the box has a question
inline constexpr ValueSlot header_length{51};  // composed speaker header length; -1 after the bubble test
inline constexpr ValueSlot placement{52};  // 1 below, 2 right, 3 left, 4 top
inline constexpr StringSlot text{0};  // the element's text, as a token list once composed ("0" until then)
inline constexpr StringSlot last_code{63};  // the last "{ask", "{next" or "{name" code read by the layout
}  // namespace MenuElement

// MenuPanel (type 174). The panel behind a dialogue box or menu.
namespace MenuPanel {
// id of the owning box or element (-4 the statue menu; -601 keeps moving in a pause)
inline constexpr ValueSlot owner_id{0};
inline constexpr ValueSlot question_image{1};  // 1 once it took the question image
inline constexpr ValueSlot top_offset{2};  // top distance above the box's y (initial 38)
inline constexpr ValueSlot extra_height{3};  // height added to the text height (initial 40)
inline constexpr ValueSlot closing{4};  // 0 open, 1 and up shrinking away
inline constexpr ValueSlot pause_hold{5};  // 1 while held by a pause
}  // namespace MenuPanel

// Textbox (type 35). A number or text box: dialogue numbers, save summaries, counters and timers.
namespace Textbox {
inline constexpr ValueSlot text_id{0};  // the text id or number the box shows
inline constexpr ValueSlot seen_text_id{1};  // the text id or number shown last (a change refreshes the box)
// the box's own id (from next_object_id) or its field code (-500.. save summaries, -1 the health
// display)
inline constexpr ValueSlot box_id{2};
inline constexpr ValueSlot numbered{3};  // 1 once the box has an id
// 1 refresh requested, 2 done; 2 layout pending, 1 show number, 0 done
inline constexpr ValueSlot refresh{4};
inline constexpr ValueSlot layout_step{5};  // reset to 0 at each refresh; x offset of the next digit
inline constexpr ValueSlot digit_font{6};  // the digits' animation (display setting: 7 save, 2 kill, 1 moon)
inline constexpr ValueSlot cursor_y{7};  // vertical layout cursor; the text height
inline constexpr ValueSlot shake_portraits{8};  // 2 makes the portraits shake
inline constexpr ValueSlot removal{9};  // 1 remove now, 2 count down; 1 closes the box
inline constexpr ValueSlot portraits{10};  // 11 or 12 removes its portraits
inline constexpr ValueSlot spacing{11};  // spacing subtracted from the digit width (initial 2)
inline constexpr ValueSlot owner_id{12};  // box id that owns its glyphs and parts
// remaining life, counts down while value 9 is 2 (initial 100); the text width
inline constexpr ValueSlot life{13};
inline constexpr ValueSlot below_ten{14};  // 1 = a number below 10 (shown with two digits)
// minus the linked box id; above 0 destroys the panel too; -500 scrolling count boxes; 10 flashes
// the health display
inline constexpr ValueSlot link_code{16};
inline constexpr ValueSlot row{17};  // key-item row index; component row of a save count box
inline constexpr ValueSlot debug_counter{15};  // a dialogue box's debug text box: the counter it shows
inline constexpr ValueSlot flash{18};  // flash timer: 1 and up flashes the box red
inline constexpr ValueSlot text_scale{23};  // text scale
inline constexpr ValueSlot font_number{27};  // font number
inline constexpr ValueSlot question{29};  // question flag (closes on confirm)
inline constexpr ValueSlot offset_x{37};  // x relative to the ViewAnchor
inline constexpr ValueSlot offset_y{38};  // y relative to the ViewAnchor
// 1 below, 2 right of, 3 left of the speaker; 1 and 4 shift a reading box
inline constexpr ValueSlot placement{52};
inline constexpr StringSlot text{0};  // the text of value 0 (rounded)
namespace Digits {  // a number shown as digit sprites
inline constexpr ValueSlot sign{14};  // -1 adds a minus sign, 1 a plus sign
}  // namespace Digits
}  // namespace Textbox

// TextBoxPiece (type 163). A glyph or decoration of a dialogue box.
namespace TextBoxPiece {
inline constexpr ValueSlot offset_x{0};  // x of the glyph minus the box's x (initial 100)
inline constexpr ValueSlot offset_y{1};  // y offset of the glyph from the box (initial 100)
inline constexpr ValueSlot reveal_delay{2};  // reveal countdown (1/50 s)
inline constexpr ValueSlot owner_id{3};  // the owning MenuElement's or Textbox's value 12
inline constexpr ValueSlot motion_type{4};  // 0 none, 1 shake, 2 wave, 3 wobble
// glyph index in its line (wave phase offset in tens of degrees)
inline constexpr ValueSlot glyph_in_line{5};
inline constexpr ValueSlot phase{6};  // wave or wobble phase in degrees
inline constexpr ValueSlot dye{7};  // dye colour code 1..10, reset to 0
inline constexpr ValueSlot header_countdown{8};  // above 0 for glyphs of the speaker's name
inline constexpr ValueSlot style{9};  // box style; 3 = runs while a menu is open
inline constexpr ValueSlot extra_speed{10};  // extra countdown speed
inline constexpr ValueSlot pick_mark{11};  // typewriter pick mark
inline constexpr ValueSlot stop_mark{12};  // 1 = the typewriter stops before the piece
inline constexpr ValueSlot pace{13};  // the box's pace at creation; the advance added to the owner's value 44
inline constexpr ValueSlot line_index{14};  // the box's line index; the answer line (line n holds n + 2)
inline constexpr ValueSlot keep_alive{15};  // frames since the owner last claimed the glyph
}  // namespace TextBoxPiece

// DialoguePortrait (type 34). A portrait of a dialogue box, or a digit of a number box.
namespace DialoguePortrait {
inline constexpr ValueSlot owner_box_id{0};  // the owning Textbox's value 2 (-1 the play interface portrait)
inline constexpr ValueSlot offset_x{1};  // x offset: the portrait sits at the box's x minus this
inline constexpr ValueSlot keep_mark{2};  // 1 unclaimed, 2 claimed
}  // namespace DialoguePortrait

// ButtonPrompt (type 226). A button prompt of a help bubble or a menu page.
namespace ButtonPrompt {
// 1 a help-bubble prompt (hidden each update); 2 a menu or side prompt; 107..110 binding page
// prompts
inline constexpr ValueSlot role{0};
inline constexpr ValueSlot index{1};  // the button's number (frame = value 1 + 3); the help gadget's id
inline constexpr ValueSlot offset_x{2};  // x offset from the bubble's left edge; age
inline constexpr ValueSlot press_pattern{3};  // 1 tap, 2 hold, 3 double tap
// row of the prompt (34 pixels per row); the page prompt's index 0..3 (0 confirm, 1 back)
inline constexpr ValueSlot row{4};

// A menu page's prompt (value 0 = 2).
namespace MenuPrompt {
inline constexpr ValueSlot age{2};  // age in sixtieths of a second; placed in its column from 20
}  // namespace MenuPrompt
}  // namespace ButtonPrompt

// PromptIcon (type 212). An icon of a prompt, a slot or a list.
namespace PromptIcon {
// icon group: 0 list, 1 stack slot, 2 purchase, 3 quit prompt, 62 help-ball trail; 60..62 go at a
// room change
inline constexpr ValueSlot kind{0};
inline constexpr ValueSlot slot{1};  // slot, row or display position (0 "no", 1 "yes"); a help ball's index
}  // namespace PromptIcon

// MapIcon (type 259). An icon of the area map and the mini-map.
namespace MapIcon {
inline constexpr ValueSlot open_up{0};  // neighbour flag up
// 1 for landmarks, elevators, markers and other icons that are not room cells
inline constexpr ValueSlot listed{1};
inline constexpr ValueSlot open_left{2};  // neighbour flag left
inline constexpr ValueSlot open_right{3};  // neighbour flag right
inline constexpr ValueSlot open_down{4};  // neighbour flag down
inline constexpr ValueSlot cell_x{5};  // area-map cell x
inline constexpr ValueSlot cell_y{6};  // area-map cell y
inline constexpr ValueSlot area_layer1{7};  // area map layer 1 at the cell (the room's identity)
inline constexpr ValueSlot area_layer2{8};  // area map layer 2 at the cell
// 1 = destroyed when the pause closes; 1 = an icon of the current map
inline constexpr ValueSlot pause_icon{9};
inline constexpr ValueSlot area_layer4{10};  // area map layer 4 at the cell (the wall code)
inline constexpr ValueSlot tile_index{11};  // tile index shown for the wall code
inline constexpr ValueSlot window_column{12};  // window column - 1 (0..4)
inline constexpr ValueSlot window_row{13};  // window row - 1 (0..2)
inline constexpr ValueSlot visited{14};  // 1 a visited tile or a marker; 1 = shown by the objective page
}  // namespace MapIcon

// TitleWidget (type 172). A widget of the title frame.
namespace TitleWidget {
inline constexpr ValueSlot role{0};  // widget role (-4001 the ending card)
// opacity percent (logo target, flash, highlight bar); row; cog piece number
inline constexpr ValueSlot opacity_or_row{1};
// the logo's current opacity percent; row piece number; cog spin angle
inline constexpr ValueSlot current_opacity_or_piece{2};
inline constexpr ValueSlot offset_or_jolt{3};  // row highlight offset (-48..0); cog jolt angle
inline constexpr ValueSlot opacity{5};  // opacity percent (roles 6..8); 1 on the confirmed row's face
}  // namespace TitleWidget

// TitleFader (type 255). The title's fader.
namespace TitleFader {
inline constexpr ValueSlot value0{0};  // initial 100; no use named
}  // namespace TitleFader

// PortraitCard (type 0). A portrait card of the ending and the death screen.
namespace PortraitCard {
inline constexpr ValueSlot role{0};  // 1 the second card, 2 the finale ("Tavik2") card
inline constexpr ValueSlot frame_counter{1};  // shows frame ceil(value 1)
inline constexpr ValueSlot fade{3};  // the protagonist card's shrinking width; fade
}  // namespace PortraitCard

// ResultsBanner (type 256). A banner of the results and credits.
namespace ResultsBanner {
inline constexpr ValueSlot offset_x{0};  // x offset from the view anchor (640 for banner 1)
inline constexpr ValueSlot offset_y{1};  // y offset from the view anchor
// 0 and up follows the anchor (placed by the HUD); -2 the grade picture
inline constexpr ValueSlot banner_id{2};
}  // namespace ResultsBanner

// SlidePreview (type 257). A slide preview of the title.
namespace SlidePreview {
inline constexpr ValueSlot role{0};  // 1 shine, 5418 the demo preview
inline constexpr ValueSlot previous_frame{1};  // frame shown in the previous update
}  // namespace SlidePreview

// TextTestHelp (type 15). The text test help.
namespace TextTestHelp {
inline constexpr ValueSlot role{0};  // 1 = shows the counter
}  // namespace TextTestHelp

}  // namespace alt
