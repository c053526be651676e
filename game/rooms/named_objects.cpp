// Named objects: kind-3 records of subtype "1" place the room's interactive objects. Column 8 holds
// a code from 2 to 104 that picks the object (most are gadgets of a kind, a few effects, a goop, an
// edge bar, markers, the blocker mini-boss) and writes the values its own behaviour dispatches on
// later. Codes the player can change are finished by their progress keys.

#include "game/rooms/named_objects.h"

#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace G = alt::Gadget;
namespace E = alt::Effects;
namespace col = named_column;
namespace gk = gadget_kind;

// Gadgets placed by the game's own code sit off screen until their set-up moves them.
constexpr int kParkedY = 0;
// Code 81 sits one tile pair right of and a tile below its record.
constexpr double kCode81OffsetX = 64, kCode81OffsetY = 32;
// Opacity of a gas cloud when it is placed.
constexpr double kGasCloudOpacity = 50;
// Candles, bird perches, spouts and guide flies start at a random frame and speed of their own.
constexpr int kCandleFrames = 4, kCandleSpeed = 10, kCandleSpeedSpread = 3;
// The speed of code 55 is this base plus a draw of random_int(4), so controllers placed together
// need not animate in step.
constexpr int kAlienSpeed = 6, kAlienSpeedSpread = 4;
constexpr int kGuideflySpeed = 18, kGuideflySpeedSpread = 5;
// Code 88 scatters one piece per frame of its animation, a handful in the game's rooms. A damaged
// count is held to this: every piece is an object of one list, and a list of many thousands would
// outgrow what the event code can save of a selection.
constexpr int kMostGadgetPieces = 256;

// Used as a row condition, so it is tested before anything is created: while demo mode is on, the
// save statue, workbench, markers and schematic leave no object behind.
bool demo_off(const NamedRecord& n) { return global_number(n.f, global_value::demo_mode) == 0; }

// Twice the current frame's image width, mirrored when column 3 is negative (0 when it is 0).
void mirrored_width(const NamedRecord& n, Sprite& o) {
  // Only the sign of the column counts, not its size: with an image 32 wide, a column of -50 gives
  // -64 and a column of 7 gives 64. The image width is that of the frame showing now, so callers
  // pick the animation and frame first; a later change of frame would keep the old width.
  o.set_width(static_cast<float>(2.0 * o.image_width() * sign(n.column(col::width))));
}

// Unlike mirrored_width, this takes the record's numbers as they are, without looking at the
// image, so it may run before or after the frame is chosen.
void width_height(const NamedRecord& n, Sprite& o) {
  o.set_width(static_cast<float>(n.column(col::width)));
  o.set_height(static_cast<float>(n.column(col::height)));
}
void angle(const NamedRecord& n, Sprite& o) { o.set_angle(static_cast<float>(n.column(col::angle))); }
void width(const NamedRecord& n, Sprite& o) { o.set_width(static_cast<float>(n.column(col::width))); }

// A frame 1 + rand(frame count) of the current animation, playing on.
void random_frame_playing(Sprite& o) {
  // The count belongs to the current animation, so set_animation has to come before this call. The
  // frame is forced first and the animation resumed after it, so that it plays on from the drawn
  // frame instead of staying there.
  o.force_frame(1 + random_int(o.get_frame_count()));
  o.resume_animation();
}

// For gadgets whose layer is fixed by their code. The kind is written right after placing, so the
// row's remaining lines and its finishing step work on a gadget that already has its kind.
Sprite& gadget(const NamedRecord& n, int layer, double kind) {
  Sprite& o = *place_named(n, type_id::Gadget, layer);
  value(o, G::kind) = kind;
  return o;
}
// Same as gadget(), except that the layer is the one named in the record, so a room can put the
// same code on different layers.
Sprite& gadget_on_record_layer(const NamedRecord& n, double kind) {
  Sprite& o = *place_named_on_record_layer(n, type_id::Gadget);
  value(o, G::kind) = kind;
  return o;
}

// Codes 3, 31, 32, 41, 59 and 74: a box body with its frame; some flags of the box set to 1.
Sprite& box_body(const NamedRecord& n, int frame, std::initializer_list<alt::ValueSlot> flags) {
  // Flags that are not in the list are left as placing set them; nothing is cleared here. The box
  // goes to the back of the sprites layer, and the reference is returned so that a row such as
  // code 74 can add its own values.
  Sprite& o = *place_named(n, type_id::Gadget, level_layer::sprites);
  o.force_frame(frame);
  value(o, G::kind) = gk::box_body;
  for (alt::ValueSlot s : flags) value(o, s) = 1;
  o.move_to_back();
  return o;
}

// Codes 72 and 73: the locked chest and the lamp chest.
void place_locked_or_lamp_chest(const NamedRecord& n) {
  Sprite& o = *place_named(n, type_id::Gadget, level_layer::back);
  o.set_animation(n.is(72) ? "Chest" : "Chest Lamp");
  // The frame is set before mirrored_width because the width is worked out from this frame's
  // image.
  o.force_frame(n.is(72) ? 8 : 1);
  mirrored_width(n, o);
  value(o, G::kind) = gk::chest;
  value(o, G::value8) = n.t(1);
  value(o, G::value12) = -1;
  if (n.is(72)) {
    // The finishing step comes last in both branches, after the kind and the shared values are in
    // place. Token 2 is stored just for the lamp chest, code 73.
    finish_locked_chest(n, o);
  } else {
    value(o, G::value21) = n.t(2);
    finish_lamp_chest(n, o);
  }
}

// The codes, each row a code or a run of codes (both ends included, as the game compares, so a
// code with a fraction inside a run is placed by that run), the condition under which it is placed
// (none: always) and what it places. No code falls in two rows.
struct NamedCode {
  // Both ends are compared with the code as a double. A single code has low equal to high, so 9.5
  // matches neither the run 8 to 9 nor the row for 10, while 8.5 matches the run.
  double low;
  double high;
  // Null means no condition. Otherwise it is asked after the code has matched and before place
  // runs, so a refusal creates nothing.
  bool (*placed)(const NamedRecord& n);
  // A plain function pointer: the lambdas in the table capture nothing, which is what lets them
  // convert to it and the table be constexpr. Whatever a row needs has to come from the record.
  void (*place)(const NamedRecord& n);
};

// Codes 5, 6, 53 and 100 have no row, so a record with one of them places nothing. A new row must
// not overlap an existing run, because the lookup does not stop at the first match and would place
// both.
constexpr NamedCode kNamedCodes[] = {
    {2, 2, nullptr,
     [](const NamedRecord& n) {
       // This row writes no kind, unlike most gadget rows: the sprite keeps the kind that placing
       // gave it. Token 1 is the bolt's number and the whole text is kept as params.
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::sprites);
       text(o, G::params) = n.text;
       value(o, G::WrenchPoint::bolt_id) = n.t(1);
       o.move_to_back();
     }},
    {3, 3, nullptr, [](const NamedRecord& n) { box_body(n, 2, {G::value14, G::value15}); }},
    {4, 4, nullptr, [](const NamedRecord& n) { place_boulder(n); }},
    {7, 7, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::sprites);
       o.set_animation("Heart");
       value(o, G::kind) = gk::heart;
       value(o, G::value8) = n.y;
       value(o, G::value11) = -1;
       o.move_to_back();
     }},
    {8, 9, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::front);
       // Code 8 shows frame 11 and code 9 frame 12. The sum is truncated, so 8.5 shows frame 11
       // too.
       o.force_frame(trunc_i32(n.code + 3));
       value(o, G::kind) = gk::roadblock;
       value(o, G::value6) = 1;
       o.move_to_back();
       text(o, G::params) = n.text;
       angle(n, o);
       finish_roadblock(n, o);
     }},
    {10, 10, key_not_taken,
     [](const NamedRecord& n) {
       // The key is created at the parked position, not at the record's. The record's position
       // goes into value4 and value5 below, read from the columns as doubles instead of the
       // integers n.x and n.y.
       Sprite& o = *static_cast<Sprite*>(
           n.f.create_object(create_object_of_type(type_id::Gadget, kParkedX, kParkedY), level_layer::front));
       value(o, G::kind) = gk::key;
       value(o, G::value8) = 1;
       value(o, G::value9) = 1;
       value(o, G::value4) = n.column(col::x);
       value(o, G::value5) = n.column(col::y);
     }},
    {11, 11, lock_not_opened,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::sprites, gk::padlock);
       o.set_animation("Padlock");
       o.move_to_back();
     }},
    {12, 12, demo_off,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::back);
       // Frame 15 is the default look. finish_kind10_gadget replaces it when the text column, read
       // as one number, is 1 or 2, so it must run after this line.
       o.force_frame(15);
       value(o, G::kind) = gk::puff_vent;
       value(o, G::SaveStatue::statue_type) = n.t(1);
       finish_kind10_gadget(n, o);
     }},
    {13, 13, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::back);
       o.set_animation("Chest");
       o.force_frame(1);
       mirrored_width(n, o);
       value(o, G::kind) = gk::chest;
       value(o, G::value8) = n.t(1);
       finish_chest(n, o);
     }},
    {14, 14, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::sprites);
       o.force_frame(16);
       value(o, G::kind) = gk::wheel;
       o.move_to_back();
       text(o, G::params) = n.text;
       finish_wheel(n, o);
     }},
    {15, 15, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::sprites, gk::door_opener);
       // The whole text column is read as one number here, not its first token.
       value(o, G::value11) = n.n12();
       o.set_animation("Cog");
       o.move_to_back();
     }},
    {16, 16, nullptr, [](const NamedRecord& n) { place_boulder_b(n); }},
    {17, 17, nullptr, [](const NamedRecord& n) { place_red_block(n); }},
    {18, 18, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::front, gk::hatch);
       o.set_animation("Hatch");
       o.force_frame(1);
       text(o, G::params) = n.text;
       o.move_to_back();
       finish_hatch(n, o);
     }},
    {19, 27, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::front);
       // Codes 19 to 27 show frames 21 to 29.
       o.force_frame(trunc_i32(n.code + 2));
       value(o, G::kind) = gk::blow_block;
       o.move_to_back();
       text(o, G::params) = n.text;
       angle(n, o);
       // Sets value17 to 1 for codes 19 to 25 and leaves 26 alone. Code 27 gets -1 and moves from
       // the front layer to the back of the sprites layer, so this must follow the move_to_back
       // above, which acts on the front layer.
       finish_kind17_gadget(n, o);
     }},
    {28, 28, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::collisions, gk::electric_trap);
       o.force_frame(30);
       text(o, G::params) = n.text;
       width_height(n, o);
       angle(n, o);
       // The trap takes its size and angle from the record but is not drawn.
       o.set_visible(false);
     }},
    {29, 30, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::sprites, gk::polarity_bar);
       text(o, G::params) = n.text;
       o.set_visible(false);
       // Stores 1 for code 29 and -1 for code 30 in value7. It sets the width before the angle,
       // since the snapping reads the sprite's width: at position 0,0 a bar 100 wide at 10 degrees
       // ends near 98,17, snaps to 96,16 and is turned to 9 degrees.
       finish_bar(n, o);
     }},
    {31, 31, nullptr, [](const NamedRecord& n) { box_body(n, 32, {G::value16}); }},
    {32, 32, nullptr, [](const NamedRecord& n) { box_body(n, 33, {G::value14, G::value15}); }},
    {33, 33, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::front, gk::polarity_switch);
       o.set_animation("Polarity Switch");
       o.force_frame(1);
     }},
    {34, 34, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::tesla_coil);
       value(o, G::value3) = n.t(1);
       value(o, G::value9) = n.t(2);
       value(o, G::value18) = n.t(3);
       angle(n, o);
       // Frame 36 stays when token 4 is 0 or less. A token 4 of 2 makes the finishing step show
       // frame 43.
       o.force_frame(36);
       finish_kind23_gadget(n, o);
     }},
    {35, 40, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::front, gk::tesla_lift);
       text(o, G::params) = n.text;
       o.set_animation("Elecvators");
       // Codes 35 to 40 show frames 1 to 6 of this animation.
       o.force_frame(trunc_i32(n.code - 34));
       finish_elecvator(n, o);
     }},
    {41, 41, nullptr, [](const NamedRecord& n) { box_body(n, 37, {G::value14, G::value15, G::value17}); }},
    {42, 42, nullptr, [](const NamedRecord& n) { place_map_gated_gadget(n); }},
    {43, 43, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::front, gk::elevator_door);
       text(o, G::params) = n.text;
       o.force_frame(40);
     }},
    {44, 44, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::back, gk::spring_pad);
       text(o, G::params) = n.text;
       o.set_animation("Lid");
       o.force_frame(4);
     }},
    {45, 45, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named_on_record_layer(n, type_id::Effects);
       value(o, E::type) = effect_kind::pulsing_glow;
       o.set_animation("Default2");
       o.force_frame(40);
       width_height(n, o);
     }},
    {46, 46, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::back, gk::waypoint);
       value(o, G::value7) = n.t(1);
       value(o, G::value8) = n.t(2);
       value(o, G::value9) = n.t(3);
       width(n, o);
       o.force_frame(41);
       // Hidden in the room: the waypoint serves through its three token values and its width.
       o.set_visible(false);
     }},
    {47, 47, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::back);
       const alt::ValueSlot slots[] = {G::value11, G::value13, G::value14, G::value15, G::value16};
       // Slot i takes token i + 1, so tokens 1 to 5 land in value11, value13, value14, value15 and
       // value16. The list skips value12, so the slot numbers do not run on evenly.
       for (int i = 0; i < 5; ++i) value(o, slots[i]) = n.t(i + 1);
       o.set_animation("Chest");
       // Reads value11 back, so it depends on the loop above having stored token 1. The sum comes
       // to token 1 minus 2: a token of 5 shows frame 3.
       o.force_frame(trunc_i32(value(o, G::value11) + 2 - 4));
       width(n, o);
       value(o, G::kind) = gk::chest;
       value(o, G::value8) = value(o, G::value11);
       finish_numbered_chest(n, o);
     }},
    {48, 51, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Effects, level_layer::subtractive);
       value(o, E::type) = effect_kind::halo;
       o.set_animation("Subtractive");
       value(o, E::variable) = n.t(1);
       value(o, E::variable2) = n.t(2);
       value(o, E::variable3) = n.t(3);
       // Codes 48 to 51 give frames 1 to 4, but the finishing step puts code 51 back on frame 1.
       o.force_frame(trunc_i32(n.code - 47));
       value(o, E::opacity) = n.column(col::opacity);
       set_alpha_percent(o, n.column(col::opacity));
       // For code 51 this replaces the opacity set above with half the column, for example 60
       // becomes 30. For all four codes it then applies width, height and angle, and keeps the
       // height in variable6 as well.
       finish_subtractive_effect(n, o);
     }},
    {52, 52, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Effects, level_layer::front);
       value(o, E::type) = effect_kind::exhaust_bursts;
       o.set_animation("Default2");
       o.force_frame(49);
       value(o, E::cutscene) = effect_mark::exhaust_emitter;
       o.move_to_back();
       // Adds the two companion effects, one behind at the same position and one in front that
       // starts with width 0. Code 52 is the row that uses it, despite the 51 in the function's
       // name.
       add_kind51_effects(n);
     }},
    {54, 54, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named_on_record_layer(n, type_id::Gadget);
       o.force_frame(46);
       width(n, o);
       value(o, G::kind) = gk::lamp;
       // Tokens 1 to 4 go to value7, value9, value10 and value11; value8 is skipped and keeps what
       // placing gave it.
       value(o, G::value7) = n.t(1);
       value(o, G::value9) = n.t(2);
       value(o, G::value10) = n.t(3);
       value(o, G::value11) = n.t(4);
     }},
    {55, 55, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named_on_record_layer(n, type_id::Effects);
       o.set_animation("Alien Controller");
       o.set_animation_speed(static_cast<float>(kAlienSpeed + random_int(kAlienSpeedSpread)));
       angle(n, o);
       width_height(n, o);
     }},
    {56, 56, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named(n, type_id::Gadget, level_layer::back);
       o.force_frame(47);
       width(n, o);
       value(o, G::kind) = gk::generator;
       text(o, G::params) = n.text;
       value(o, G::value7) = n.t(1);
       // Tokens 3 and 4 are parsed as doubles, so a fraction such as 1.5 survives; the other
       // tokens here are read as integers.
       value(o, G::value8) = n.d(3);
       value(o, G::value9) = n.d(4);
       value(o, G::value10) = n.t(5);
       value(o, G::value18) = n.t(6);
       finish_battery_socket(n, o);
     }},
    {57, 58, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::rocket);
       // Code 57 shows frame 48 and code 58 frame 49.
       o.force_frame(trunc_i32(n.code - 9));
       angle(n, o);
       value(o, G::value7) = n.t(1);
       // A subtraction from what the slot already holds, not a plain store: with 10 in the slot
       // and a token 2 of 3, it becomes 7. Whatever placing puts in value10 therefore matters
       // here.
       value(o, G::value10) = value(o, G::value10) - n.t(2);
     }},
    {59, 59, nullptr, [](const NamedRecord& n) { box_body(n, 50, {G::value14, G::value15}); }},
    {60, 63, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::pulley_platform);
       // Codes 60 to 63 show frames 51 to 54.
       o.force_frame(trunc_i32(n.code - 9));
       width_height(n, o);
       angle(n, o);
       value(o, G::value7) = n.t(1);
       value(o, G::value8) = n.t(2);
       value(o, G::value9) = n.t(3);
       finish_pulley(n, o);
     }},
    {64, 64, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::gas_cloud);
       o.force_frame(55);
       angle(n, o);
       width_height(n, o);
       text(o, G::params) = n.text;
       // The opacity is the fixed 50 percent, not the record's opacity column.
       set_alpha_percent(o, kGasCloudOpacity);
     }},
    {65, 65, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::spring_target);
       o.force_frame(56);
       text(o, G::params) = n.text;
     }},
    {66, 66, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named_on_record_layer(n, type_id::Effects);
       value(o, E::type) = effect_kind::spark_cross;
       o.set_animation("Candle");
       // Draws among a fixed four frames instead of asking the animation for its count, as
       // random_frame_playing does. A change to the number of candle frames has to be made in the
       // constant too.
       o.force_frame(1 + random_int(kCandleFrames));
       o.resume_animation();
       o.set_animation_speed(static_cast<float>(kCandleSpeed + random_int(kCandleSpeedSpread)));
     }},
    {67, 70, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::train_car);
       // Codes 67 to 70 show frames 57 to 60.
       o.force_frame(trunc_i32(n.code - 10));
       width_height(n, o);
     }},
    {71, 71, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::train_door);
       o.set_animation("Train Door");
       width(n, o);
       text(o, G::params) = n.text;
       value(o, G::value10) = n.t(6);
     }},
    {72, 72, nullptr, place_locked_or_lamp_chest},
    {73, 73, nullptr, place_locked_or_lamp_chest},
    {74, 74, box_key_not_taken,
     [](const NamedRecord& n) {
       Sprite& o = box_body(n, 61, {G::value14, G::value15, G::value22});
       // Keeps the record's integer position in the gadget's own values, where it stays readable
       // even if the box moves.
       value(o, G::value20) = n.x;
       value(o, G::value21) = n.y;
     }},
    {75, 75, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::bird);
       o.set_animation("Bird Sit");
       width_height(n, o);
       // Must follow set_animation, because the frame is drawn from the length of "Bird Sit".
       random_frame_playing(o);
     }},
    {76, 76, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named_on_record_layer(n, type_id::Effects);
       o.set_animation("Heater");
       angle(n, o);
       width_height(n, o);
     }},
    {77, 77, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named_on_record_layer(n, type_id::Effects);
       o.set_animation("Seltrine Spout");
       angle(n, o);
       random_frame_playing(o);
     }},
    {78, 78, nullptr,
     [](const NamedRecord& n) {
       width_height(n, *place_named(n, type_id::EdgeBar, level_layer::front));
     }},
    {79, 79, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = *place_named_on_record_layer(n, type_id::Randoms);
       value(o, alt::Randoms::type) = random_type::generator;
       value(o, alt::Randoms::Generator::kind) = generator_kind::smoulder;
     }},
    {80, 80, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::carrier_box);
       o.force_frame(63);
       width_height(n, o);
     }},
    {81, 81, nullptr,
     [](const NamedRecord& n) {
       // The offset is added to the columns as doubles and the sum is then truncated: a record at
       // 100,200 places the block at 164,232. As place_named uses the record's own position, this
       // row calls place_sprite itself.
       const int x = trunc_i32(n.column(col::x) + kCode81OffsetX), y = trunc_i32(n.column(col::y) + kCode81OffsetY);
       Sprite& o = *place_sprite(n.f, type_id::Gadget, x, y, n.layer());
       value(o, G::kind) = gk::knock_loose_block;
       o.force_frame(64);
       width_height(n, o);
     }},
    {82, 82, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::green_light);
       o.set_animation("Greenlight Off");
       o.force_frame(4);
       value(o, G::value7) = n.t(1);
     }},
    {83, 83, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::indicator_lamp);
       o.set_animation("Greenlight Ele");
       o.force_frame(1);
     }},
    {84, 84, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::front, gk::trilight_gate);
       o.force_frame(65);
       value(o, G::value7) = n.t(1);
     }},
    {85, 85, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::back, gk::trilight_lamp);
       o.set_animation("Trilight Red");
       value(o, G::value7) = n.t(1);
     }},
    {86, 86, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::back, gk::glow_fade);
       o.force_frame(67);
       width_height(n, o);
       o.color.r = 255;
       o.color.g = 0;
       o.color.b = 0;
       // Destroys the gadget again unless the scene variables hold "decompression", so it has to
       // be the last step; nothing should use the sprite after it.
       finish_decompression_gadget(n, o);
     }},
    {87, 87, nullptr, [](const NamedRecord& n) { gadget(n, level_layer::back, gk::crash_craft).force_frame(68); }},
    {88, 88, nullptr,
     [](const NamedRecord& n) {
       int count = n.t(1);
       if (count > kMostGadgetPieces) {
         // Logged before the count is cut, so that the message carries the number the record asked
         // for: a record asking for 5000 reports 5000 and places 256.
         log_record_problem(n.f, n.r, "named object 88 asks for " + std::to_string(count) + " pieces; " +
                                          std::to_string(kMostGadgetPieces) + " are placed");
         count = kMostGadgetPieces;
       }
       // The layer is handed over as a Value because it may be text: the call turns a layer name
       // into its index and passes a number on as it is. Token 2 is the animation's name, and
       // token 3 and the constant 1 become parameters 6 and 7.
       spawn_t223_objects_call(n.f, count, n.r.at(col::layer), n.column(col::x), n.column(col::y), n.token(2), n.t(3),
                               1);
     }},
    {89, 89, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::forest_walker);
       o.set_visible(false);
       // The walker is hidden and its collision shape is set to a point, whatever the size of its
       // image.
       o.set_collision_type(collision_type::point);
       value(o, G::value7) = n.t(1);
       value(o, G::value21) = n.t(2);
     }},
    {90, 90, demo_off,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::workbench);
       o.set_animation("Workbench");
       width(n, o);
       value(o, G::value7) = n.t(1);
     }},
    {91, 94, demo_off,
     [](const NamedRecord& n) {
       // Codes 91 to 94 show marker frames 1 to 4.
       place_named(n, type_id::GadgetMarker, level_layer::back)->force_frame(trunc_i32(n.code - 90));
     }},
    {95, 95, nullptr, [](const NamedRecord& n) { place_kind53_gadget(n); }},
    {96, 96, [](const NamedRecord& n) { return demo_off(n) && schematic_not_taken(n); },
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::sprites, gk::schematic);
       o.set_animation("Schematic");
       text(o, G::params) = n.text;
       o.move_to_back();
     }},
    {97, 99, banner_shown,
     [](const NamedRecord& n) {
       Sprite& o = gadget_on_record_layer(n, gk::banner);
       // Numbers the three banners 0, 1 and 2 for codes 97, 98 and 99.
       value(o, G::value7) = n.code - 97;
       value(o, G::value8) = n.n12();
       o.set_animation("Flag Wind");
       // Code 98 swaps "Flag Wind" for "Flag" at twice that image's width, and code 99 is hidden,
       // so this must come after the set_animation above.
       finish_banner_flag(n, o);
     }},
    {101, 101, nullptr,
     [](const NamedRecord& n) {
       // The body and its enemy box are two separate objects. The body uses the width column just
       // for its direction, while the NPC added next takes the same column, and the height column,
       // as the real size of the box.
       mirrored_width(n, *place_named(n, type_id::BlockerBossBody, level_layer::sprites));
       add_blocker_npc(n);
     }},
    {102, 102, nullptr, [](const NamedRecord& n) { gadget_on_record_layer(n, gk::vine_door).force_frame(72); }},
    {103, 104, nullptr,
     [](const NamedRecord& n) {
       Sprite& o = gadget(n, level_layer::sprites, n.is(103) ? gk::guide_fly : gk::guide_fly_hover);
       o.set_animation(n.is(103) ? "Guidefly1" : "Guidefly2");
       o.set_animation_speed(static_cast<float>(kGuideflySpeed + random_int(kGuideflySpeedSpread)));
       value(o, G::value7) = n.t(1);
       // Code 104, the hovering fly, keeps the width and angle it was placed with.
       if (n.is(103)) {
         width(n, o);
         angle(n, o);
       }
     }},
};





}  // namespace

// Reads the columns that nearly every row needs once, up front. x and y are the integer forms;
// rows that want the position as a double go back to the columns. The code stays a double so that
// the table can compare fractions.
NamedRecord::NamedRecord(GameFrame& frame, const RoomRecord& record)
    : f(frame),
      r(record),
      code(record.at(8).number()),
      x(record.integer(col::x)),
      y(record.integer(col::y)),
      text(record.at(col::text).as_string()) {}

// Tokens are counted from 1 by the rows. The text is split anew on each call, so a row that uses
// the same token often may prefer to keep it.
std::string NamedRecord::token(int n) const { return get_token_default(text, n); }
int NamedRecord::t(int n) const { return string_to_int(token(n)); }
double NamedRecord::d(int n) const { return parse_double(token(n)); }
// Takes the text column as a single number and truncates it, so 2.9 gives 2. It differs from t(1),
// which cuts out the first token and parses that.
int NamedRecord::n12() const { return trunc_i32(r.number(col::text)); }
// Returned as the raw Value, since a record may give its layer as a name or as a number.
const Value& NamedRecord::layer() const { return r.at(col::layer); }

// Uses the record's integer position and the caller's layer; the layer in the record is ignored.
Sprite* place_named(const NamedRecord& n, int type, int layer) { return place_sprite(n.f, type, n.x, n.y, layer); }
Sprite* place_named_on_record_layer(const NamedRecord& n, int type) {
  return place_sprite(n.f, type, n.x, n.y, n.layer());
}

// Entry point for one record. The loop has no early exit, but as no code falls in two rows, at
// most one row places something. A code without a row, or one whose condition refuses, ends here
// without a message.
void place_named_object_record(GameFrame& f, const RoomRecord& r) {
  const NamedRecord n(f, r);
  for (const NamedCode& row : kNamedCodes) {
    // The order of the tests matters: the condition is asked just for a matching code, and the
    // null check keeps unconditional rows from calling through a null pointer.
    if (n.in(row.low, row.high) && (row.placed == nullptr || row.placed(n))) row.place(n);
  }
}
