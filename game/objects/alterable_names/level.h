#pragma once
// Alterable slot names of the Level's single objects: controls, the view anchor, the location, the
// camera and the view edges. Code that uses these names includes this
// file; the event kit includes no family of names.

#include <cstdint>

#include "game/objects/alterable_slot.h"

namespace alt {

// ControlState (type 2). The control state: hold timers in sixtieths of a second, written once per
// pass from the control bits; menus and the protagonist read only these.
namespace ControlState {
inline constexpr ValueSlot hold_button_10{0};  // hold time of control 0x10; 0 while up
inline constexpr ValueSlot hold_button_40{1};  // hold time of control 0x40; 0 after release
inline constexpr ValueSlot hold_button_20{2};  // hold time of control 0x20; 0 while up
// hold time of control 0x80 or Escape; 10 or 20 after a pause used it
inline constexpr ValueSlot hold_button_80{3};
inline constexpr ValueSlot hold_horizontal{4};  // signed horizontal hold time: + right, - left
// signed vertical hold time: + down, - up (-2000 after a ladder used it)
inline constexpr ValueSlot hold_vertical{5};
// 1 while a full arm-gun charge is ready; menus set 0 when a press is consumed
inline constexpr ValueSlot charge_ready{6};
// interface sound request: 1 panel opens (sound 118), 2 text box closes (sound 47)
inline constexpr ValueSlot sound_request{8};
inline constexpr ValueSlot value9{9};  // set 0 when the pause closes
inline constexpr ValueSlot value10{10};  // set 0 when the pause closes
inline constexpr ValueSlot value11{11};  // initial 1; cleared by the title's first-frame events
inline constexpr ValueSlot value13{13};  // initial 1; cleared by the title's first-frame events
inline constexpr ValueSlot value14{14};  // initial 1; set 1 when the pause closes
inline constexpr ValueSlot find_result{15};  // result of find_inventory_item (1 found)
inline constexpr ValueSlot button_40_released{16};  // 1 in the pass after a hold of 0x40 ended
inline constexpr ValueSlot inventory_row_count{19};  // rows counted by count_inventory_rows
// countdown in sixtieths of a second during which answers are locked
inline constexpr ValueSlot answer_lockout{20};
inline constexpr ValueSlot hold_button_100{21};  // hold time of control 0x100
inline constexpr ValueSlot hold_button_200{22};  // hold time of control 0x200; 500 uses the press up
inline constexpr ValueSlot button_80_phase{23};  // control 0x80 or Escape: 0 idle, 1 held, 2 just released
inline constexpr ValueSlot pickup_chime{24};  // 1 when a power-up or key item was added
// signed hold of confirm (+) or cancel (-) in seconds, times global controls_mode
inline constexpr ValueSlot confirm_cancel_hold{25};
inline constexpr StringSlot string0{0};  // no use named (initial "0")
inline constexpr StringSlot string1{1};  // no use named (initial "0")
// HUD notice request ("5,1,0,1"); also the last key taken and the inventory change being applied;
// cleared at the Level's first frame
inline constexpr StringSlot notice_request{3};
inline constexpr StringSlot change_queue{4};  // inventory change queue, each entry ending with a bar

// The controls' meanings during play.
namespace Play {
inline constexpr ValueSlot hold_attack{0};  // hold time of the attack control (0x10)
inline constexpr ValueSlot hold_shoot{1};  // hold time of the shoot control (0x40)
inline constexpr ValueSlot hold_jump{2};  // hold time of the jump control (0x20)
inline constexpr ValueSlot hold_pause{3};  // hold time of the pause control (0x80) or Escape
inline constexpr ValueSlot hold_interact{22};  // hold time of the interact control (0x200: benches, doors)
}  // namespace Play

// The controls' meanings in menus.
namespace Menu {
inline constexpr ValueSlot hold_confirm{2};  // hold time of confirm (0x20); 20 after a consumed press
inline constexpr ValueSlot hold_cancel{3};  // hold time of cancel (0x80) or Escape
}  // namespace Menu
}  // namespace ControlState

// ViewAnchor (type 117). The view anchor, kept at the top-left corner of the visible play area;
// holds the dialogue text, the song request, the protagonist's health and the scene counters.
namespace ViewAnchor {
inline constexpr ValueSlot text_id_copy{1};  // the dialogue box copies its text id here
inline constexpr ValueSlot value5{5};  // initial 8; no use named
inline constexpr ValueSlot debug_width{6};  // in debug mode the frame width at the Level's first frame
inline constexpr ValueSlot debug_height{8};  // in debug mode the frame height at the Level's first frame
inline constexpr ValueSlot health{10};  // the protagonist's health, 0 to 100 (100 full)
// 0 the camera follows the protagonist, 1 it slides to Scroll slidex/slidey (a scene owns the
// camera)
inline constexpr ValueSlot camera_mode{12};
// keys held (+1 per pickup; saved as "keys"); some scenes read it as a signal
inline constexpr ValueSlot keys_held{13};
inline constexpr ValueSlot visit_started{15};  // 1 from the first update of a Level visit
inline constexpr ValueSlot value17{17};  // initial -45; no use named
inline constexpr ValueSlot value19{19};  // initial 1; no use named
inline constexpr ValueSlot value21{21};  // initial 50; no use named
// step of the NPC story scenes (0 none); zeroed at a room-change start
inline constexpr ValueSlot scene_step{24};
inline constexpr ValueSlot scene_timer{25};  // clock of the story scenes; zeroed at a room-change start
// second clock or counter of some scenes; zeroed at a room-change start
inline constexpr ValueSlot scene_timer2{26};
// counter of some scenes; zeroed at a room-change start and when the title ends
inline constexpr ValueSlot scene_counter{27};
// third timer of some scenes; zeroed at a room-change start and when the title ends
inline constexpr ValueSlot scene_timer3{28};
inline constexpr ValueSlot song_mark{29};  // -1 with a song request, 1 later, 0 on a skip
// 1 once the music code took the song request, 2 once its loop started
inline constexpr ValueSlot song_request_state{33};
inline constexpr ValueSlot room_sound_level{34};  // current room sound level in dB
inline constexpr ValueSlot room_sound_target{35};  // target room sound level in dB
inline constexpr ValueSlot dialogue_hold{38};  // 1 while a dialogue box or menu is open
inline constexpr ValueSlot hold_latch{39};  // while not 0 the hold is not cleared; counted down by 1 per pass
inline constexpr StringSlot tokenizer_scratch{0};  // scratch of the text tokenizer (initial "0")
inline constexpr StringSlot string1{1};  // no use named (initial "0")
inline constexpr StringSlot dialogue_text{2};  // text of the dialogue box, with markup, to be typed
inline constexpr StringSlot dialogue_text_processed{3};  // the processed (typed-out) dialogue text
inline constexpr StringSlot newsong{5};  // the room's song request row (saved as "newsong")
inline constexpr StringSlot autoplay{6};  // autoplay text (saved as "autoplay"); "x" at a room-change start
// song or ambience-loop request (five comma fields, "10,rain,4,1")
inline constexpr StringSlot song_request{7};
inline constexpr StringSlot song_request_taken{8};  // the request taken last

// The area-one timeline fight.
namespace TimelineFight {
inline constexpr ValueSlot fight_clock{25};  // the fight's timeline clock
inline constexpr ValueSlot ending_counter{26};  // counter of the fight's ending
inline constexpr ValueSlot hump_top_y{27};  // camera anchor: the hump's top y
inline constexpr ValueSlot hump_x{28};  // camera anchor: the hump's x
}  // namespace TimelineFight

// The box puzzle room.
namespace BoxPuzzle {
inline constexpr ValueSlot puzzle_phase{26};  // phase 0..6
inline constexpr ValueSlot puzzle_clock{27};  // phase clock in sixtieths of a second
inline constexpr ValueSlot blast_timer{28};  // failure blast timer
}  // namespace BoxPuzzle
}  // namespace ViewAnchor

// LocationObject (type 233). The location: the current area and room, the room-change request and
// the map state.
namespace LocationObject {
// -1 idle; 0 (any other value) starts the requested room change or load
inline constexpr ValueSlot room_change_trigger{0};
inline constexpr ValueSlot load_stage{1};  // room load stage: 0 load, 1 place records, 2 arrival, 3 finish
inline constexpr ValueSlot last_record_row{2};  // last record row of the room file
inline constexpr ValueSlot room_width_screens{3};  // room width in screens
inline constexpr ValueSlot room_height_screens{4};  // room height in screens
inline constexpr ValueSlot area_row{5};  // area row 1..20: selects the backdrop and weather set-up
// the cell handled last (initial -1); 1001 asks for a map-icon refresh
inline constexpr ValueSlot last_cell{7};
inline constexpr ValueSlot map_x{11};  // the room's area-map cell x (saved as "mapx")
inline constexpr ValueSlot map_y{12};  // the room's area-map cell y (saved as "mapy")
inline constexpr ValueSlot minimap{13};  // 1 = the room takes part in the map (saved as "minimap")
// 1 = the room set-up restores the safe position (a return to the previous room)
inline constexpr ValueSlot restore_safe_position{15};
inline constexpr ValueSlot exit_result{16};  // edge-exit result: -1 room found, 1 go back, 0 otherwise
inline constexpr ValueSlot record_skip{17};  // 1 skips the current record row, 0 places it
inline constexpr ValueSlot record_row{18};  // the row the record placement is at (2 before the first record)
// room fields: the second comma token is tested by weather row 5; a zone's "field2,field3"
inline constexpr StringSlot zone_fields{0};
inline constexpr StringSlot area{1};  // the area key ("house"), the level-file folder
inline constexpr StringSlot room{2};  // the room key ("25+")
inline constexpr StringSlot map_origin{3};  // "x,y" of the room's first cell on the explored grid
inline constexpr StringSlot cell_list{4};  // the room's cells: "cell+group," entries
// scenery record "<counter>,<baseline>"; also an "x,y" reference point and the sky set-up
inline constexpr StringSlot scenery{5};
inline constexpr StringSlot string6{6};  // no use named (initial "0")
inline constexpr StringSlot string7{7};  // emptied at load stages 2 and 3
inline constexpr StringSlot pass_request{8};  // a one-pass request, cleared every update by the core group
inline constexpr StringSlot previous_room{9};  // the room of the previous update
inline constexpr StringSlot room_number{10};  // the room number without its "+"
// "transition,area,room,numbers..." ("99,tower,18+,1,1"); field 1 may be a door number
inline constexpr StringSlot room_change_request{11};
inline constexpr StringSlot last_seen_area{12};  // the area key the story-flag events saw last
// scripted restart or place request "area,room"; cleared at the Level's first frame
inline constexpr StringSlot place_request{13};
// current cell number (tagged Value 0; initial text "0"); 1000 asks for a map-icon refresh
inline constexpr CellSlot current_cell{0};
}  // namespace LocationObject

// Scroll (type 161). The camera controller: its goal, limits, shake and the flags that hold it.
// Its slots also have these names in property lists ("#name", "!name"); they run from 0 without gaps.
namespace Scroll {
inline constexpr ValueSlot x{0};  // camera x value
inline constexpr ValueSlot y{1};  // camera y value
inline constexpr ValueSlot gox{2};  // target x
inline constexpr ValueSlot goy{3};  // target y
inline constexpr ValueSlot shake{4};  // shake request (-1 cancels)
inline constexpr ValueSlot shakevel{5};  // shake strength; initial 6
inline constexpr ValueSlot left{6};  // left limit of camera centre (0 unset)
inline constexpr ValueSlot right{7};  // right limit
inline constexpr ValueSlot top{8};  // top limit
inline constexpr ValueSlot bottom{9};  // bottom limit
inline constexpr ValueSlot speed{10};  // follow speed (10, 20 in state 8)
inline constexpr ValueSlot shakevel2{11};  // shake decay; initial 180
inline constexpr ValueSlot xoff{12};
inline constexpr ValueSlot yoff{13};  // vertical bob offset
inline constexpr ValueSlot mode{14};  // 1 = vertical bob
inline constexpr ValueSlot modevar{15};  // bob angle
inline constexpr ValueSlot shaker{16};  // shake time left
inline constexpr ValueSlot forcex{17};  // forced x (0 = none)
inline constexpr ValueSlot forcey{18};  // forced y (0 = none)
inline constexpr ValueSlot shakerandx{19};  // shake sign, alternates -1 and 2
inline constexpr ValueSlot shakerandy{20};  // vertical shake offset
inline constexpr ValueSlot skiproom{21};  // one-update request to ignore a room change
inline constexpr ValueSlot _4by3off{22};
inline constexpr ValueSlot xofftavik{23};  // target x offset from the protagonist
inline constexpr ValueSlot yofftavik{24};  // target y offset from the protagonist
inline constexpr ValueSlot slidex{25};  // slide target x (camera mode 1)
inline constexpr ValueSlot slidey{26};  // slide target y
inline constexpr ValueSlot shakedir{27};
inline constexpr ValueSlot xparallax{28};  // parallax x offset of the view edge record
inline constexpr ValueSlot yparallax{29};  // parallax y offset of the view edge record
inline constexpr ValueSlot skiproom2{30};  // held flag: keeps cells explored during cutscenes
inline constexpr ValueSlot nosidecheck{31};  // held flag: skip camera zone check
inline constexpr ValueSlot notfollowplayer{32};  // held flag: do not follow the protagonist
inline constexpr ValueSlot skiproom3{33};  // held flag: do not mark explored cells
inline constexpr ValueSlot nonewy{34};  // do not reset vertical limits
inline constexpr ValueSlot nonewx{35};  // do not reset horizontal limits
inline constexpr int32_t kValueCount = 36;
inline constexpr int32_t kStringCount = 0;
}  // namespace Scroll

// ViewEdgeLeft (type 118). The view-edge record: the view's edges in room coordinates.
namespace ViewEdgeLeft {
inline constexpr ValueSlot view_left{0};  // view left edge with parallax
inline constexpr ValueSlot view_top{1};  // view top edge with parallax
inline constexpr ValueSlot view_left_plain{2};  // view left edge without parallax
inline constexpr ValueSlot view_top_plain{3};  // view top edge without parallax
}  // namespace ViewEdgeLeft

// LevelText (type 138). The Level's message text.
namespace LevelText {
// age of the return message in sixtieths of a second; cleared at 500
inline constexpr ValueSlot message_age{0};
}  // namespace LevelText

// DialogueText (type 234). The dialogue tokenizer's text object.
namespace DialogueText {
inline constexpr ValueSlot code_flag{0};  // 1 when the step consumed a markup code
inline constexpr ValueSlot read_position{1};  // 1-based byte read position; skip_text sets 0
}  // namespace DialogueText

}  // namespace alt
