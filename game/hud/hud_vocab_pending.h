/*
 * Fixes the numbers by which the HUD code addresses value slots, globals, layers and kinds. An alt
 * index has a meaning only together with its object type: slot 3 is the kind on a HudPiece but
 * box_marker on a MenuElement. Entries marked string index the text slots, which are separate from
 * the number slots, so both may use the same index. The hud_piece_kind constants are not indices
 * but the values held in slot HudPiece::kind.
 */
#pragma once
// TODO vocab: stand-ins for the shared vocabulary's names until it lands on main; this file goes
// when it does, and every name below then comes from the shared headers.

#include <cstdint>

#include "game/frames/global_names.h"
#include "game/objects/alterable_names.h"

namespace alt {  // TODO vocab
namespace HudPiece {
// The groups find their pieces by this slot, and it also decides how the slots from 10 up are to
// be read.
inline constexpr int kind = 3;
inline constexpr int phase = 8;
// In percent, not an alpha byte: the prompt arrow passes it through alpha_from_percent, where 50
// gives 127.
inline constexpr int opacity = 9;
// Neutral names for slots whose use differs by kind. Slot 10 is health on a boss bar and width on
// a skip prompt, so be sure of the kind before writing one.
inline constexpr int value10 = 10;
inline constexpr int value11 = 11;
inline constexpr int value12 = 12;
inline constexpr int value13 = 13;
inline constexpr int value14 = 14;
inline constexpr int value15 = 15;
inline constexpr int value16 = 16;
inline constexpr int value17 = 17;
inline constexpr int value18 = 18;
inline constexpr int value19 = 19;
inline constexpr int value20 = 20;
inline constexpr int value21 = 21;
namespace BossBar {
// These names overlay value10 to value21 on boss bar pieces: writing trail_delay is writing
// value14.
inline constexpr int health = 10;
inline constexpr int max_health = 11;
inline constexpr int timer = 12;
inline constexpr int leave = 13;
inline constexpr int trail_delay = 14;
inline constexpr int per_segment = 15;
inline constexpr int maximum = 16;
inline constexpr int trail_health = 17;
inline constexpr int target_width = 18;
inline constexpr int segment_health = 19;
inline constexpr int health_copy = 20;
inline constexpr int segments = 21;
}  // namespace BossBar
namespace SkipPrompt {
// The same storage as the BossBar names: slot 12 is timer there and skip_state here.
inline constexpr int width = 10;
inline constexpr int time_shown = 11;
inline constexpr int skip_state = 12;
inline constexpr int slide_distance = 13;
inline constexpr int shown = 18;
}  // namespace SkipPrompt
}  // namespace HudPiece
namespace MenuElement {
inline constexpr int phase = 2;
inline constexpr int box_marker = 3;
inline constexpr int slot_number = 4;
inline constexpr int element_id = 12;
inline constexpr int width = 13;
inline constexpr int text_id = 14;
inline constexpr int glyph_counter = 15;
inline constexpr int next_text_id = 16;
inline constexpr int life = 25;
inline constexpr int lock = 26;
inline constexpr int question = 29;
inline constexpr int advance = 34;
inline constexpr int offset_x = 37;
inline constexpr int offset_y = 38;
inline constexpr int nosound = 43;
inline constexpr int carried_number = 46;
inline constexpr int kill_timer = 49;
inline constexpr int text = 0;  // string
}  // namespace MenuElement
namespace MenuPanel {
// pin_panel_arrows compares this with the owner value of a panel arrow to find the panel that
// holds it.
inline constexpr int owner_id = 0;
inline constexpr int closing = 4;
}  // namespace MenuPanel
namespace Textbox {
inline constexpr int text_id = 0;
inline constexpr int box_id = 2;
inline constexpr int numbered = 3;
inline constexpr int refresh = 4;
inline constexpr int layout_step = 5;
inline constexpr int digit_font = 6;
inline constexpr int removal = 9;
inline constexpr int spacing = 11;
}  // namespace Textbox
namespace TextBoxPiece {
// The index of an owner id differs by type: 3 here, 0 on a MenuPanel or a DialoguePortrait.
inline constexpr int owner_id = 3;
}  // namespace TextBoxPiece
namespace DialoguePortrait {
inline constexpr int owner_box_id = 0;
}  // namespace DialoguePortrait
namespace MapIcon {
inline constexpr int pause_icon = 9;
}  // namespace MapIcon
namespace ResultsBanner {
inline constexpr int offset_x = 0;
inline constexpr int offset_y = 1;
inline constexpr int banner_id = 2;
}  // namespace ResultsBanner
namespace ControlState {
inline constexpr int hold_button_80 = 3;
inline constexpr int sound_request = 8;
inline constexpr int answer_lockout = 20;
inline constexpr int pickup_chime = 24;
// Shares index 3 with hold_button_80 without a clash, because one is a text slot and the other a
// number slot.
inline constexpr int notice_request = 3;  // string: the inventory change being applied
inline constexpr int change_queue = 4;    // string
}  // namespace ControlState
namespace ViewAnchor {
inline constexpr int health = 10;
// The prompt looks for padlocks only while this is above 0.
inline constexpr int keys_held = 13;
inline constexpr int hold_latch = 39;
inline constexpr int dialogue_text = 2;            // string
inline constexpr int dialogue_text_processed = 3;  // string
}  // namespace ViewAnchor
namespace LocationObject {
inline constexpr int area = 1;  // string
inline constexpr int room = 2;  // string
}  // namespace LocationObject
namespace LevelText {
inline constexpr int message_age = 0;
}  // namespace LevelText
namespace PlayerArm {
inline constexpr int bullet_type = 8;
inline constexpr int tool = 10;
inline constexpr int heat = 11;
inline constexpr int overdrive = 15;
inline constexpr int overdrive_end = 18;
}  // namespace PlayerArm
namespace Gadget {
inline constexpr int kind = 0;
// Set to 1 on a puff vent or chest the protagonist stands at. run_prompt_arrow_group zeroes it on
// the selected ones before it updates the arrows, so the mark has to be earned again in each pass.
inline constexpr int value7 = 7;
// The workbench's mark: update_prompt sets it to 1 within reach and takes a 1 back to 0 when a
// prompt arrow ends up hidden.
inline constexpr int value8 = 8;
inline constexpr int value12 = 12;
}  // namespace Gadget
namespace Door {
// The prompt shows only at doors where this is 0.
inline constexpr int locked = 6;
}  // namespace Door
namespace TriggerZone {
// update_prompt tests this against ranges of trigger_zone_kind, so the order of those constants
// matters as well as their values.
inline constexpr int kind = 0;
// Split into tokens when read: the prompt takes field 2 as a condition for item pickups and signs,
// and field 10 as extra reach.
inline constexpr int record = 0;  // string
}  // namespace TriggerZone
}  // namespace alt

namespace global_value {  // TODO vocab
inline constexpr int slow_motion_timer = 44;
inline constexpr int scratch_hit = 83;
}  // namespace global_value

namespace global_text {  // TODO vocab
inline constexpr int area_name_text = 36;
inline constexpr int textbox_request = 54;
}  // namespace global_text

namespace level_layer {  // TODO vocab
inline constexpr int collisions = 6;
inline constexpr int hud = 8;
inline constexpr int top = 9;
}  // namespace level_layer

namespace hud_piece_kind {  // TODO vocab
// Kinds are stored in a double slot and compared with ==. An int32_t converts to double exactly,
// so this holds for the large kinds too.
inline constexpr int32_t menu_sprite_5 = 5;
inline constexpr int32_t menu_sprite_6 = 6;
inline constexpr int32_t boss_bar_trail = 7;
inline constexpr int32_t boss_bar_fill = 8;
inline constexpr int32_t boss_bar_tip = 9;
inline constexpr int32_t boss_bar_frame = 10;
inline constexpr int32_t boss_bar_back = 11;
inline constexpr int32_t play_interface_piece = 16;
inline constexpr int32_t prompt_arrow = 17;
// Follows the MenuPanel with its owner id, whereas prompt_arrow follows Mother.
inline constexpr int32_t panel_arrow = 18;
inline constexpr int32_t skip_prompt = 19;
inline constexpr int32_t key_icon = 20;
inline constexpr int32_t follow_marker = 23;
inline constexpr int32_t air_meter = 24;
inline constexpr int32_t notice_bar = 25;
inline constexpr int32_t choice_cursor = 30;
inline constexpr int32_t party_face = 40;
inline constexpr int32_t party_frame = 41;
inline constexpr int32_t menu_sprite_54 = 54;
inline constexpr int32_t menu_sprite_55 = 55;
inline constexpr int32_t checkpoint_notice = 56;
inline constexpr int32_t killrate_notice = 57;
inline constexpr int32_t letterbox_bar = 60;
inline constexpr int32_t partner_pointer = 160;
inline constexpr int32_t partner_arrow = 161;
inline constexpr int32_t character_marker = 162;
inline constexpr int32_t character_marker_spin = 163;
inline constexpr int32_t health_bar_back = 200;
inline constexpr int32_t health_trail = 201;
inline constexpr int32_t health_bar = 202;
inline constexpr int32_t health_tip = 203;
inline constexpr int32_t hud_body = 204;
inline constexpr int32_t stack_frame = 205;
inline constexpr int32_t stack_cursor = 206;
inline constexpr int32_t stack_charge_bar = 207;
inline constexpr int32_t bullet_icon = 208;
// The three slots are consecutive: slot n is 208 + n, so slot 2 is 210. 208 itself is the bullet
// icon, so n has to start at 1.
inline constexpr int32_t stack_slot_1 = 209;
inline constexpr int32_t stack_slot_2 = 210;
inline constexpr int32_t stack_slot_3 = 211;
inline constexpr int32_t above_protagonist = 400;
// Boss bar pieces lie in two ranges, 7 to 11 and 3016 to 3018; a test on the low range alone
// misses the markers.
inline constexpr int32_t boss_bar_marker_1 = 3016;
inline constexpr int32_t boss_bar_marker_2 = 3017;
inline constexpr int32_t boss_bar_marker_3 = 3018;
inline constexpr int32_t character_cursor = 8160;
inline constexpr int32_t character_cursor_mark = 8161;
}  // namespace hud_piece_kind

namespace effect_kind {  // TODO vocab
// Numbered apart from hud_piece_kind: 5 is a speech bubble pointer here and menu_sprite_5 there.
// Negative values are kinds as well.
inline constexpr int32_t digit_piece = -3225;
inline constexpr int32_t blinker_spin = -667;
inline constexpr int32_t alert_mark = 3;
inline constexpr int32_t speech_bubble_pointer = 5;
inline constexpr int32_t follow_view_a = 561;
inline constexpr int32_t follow_view_b = 562;
}  // namespace effect_kind
