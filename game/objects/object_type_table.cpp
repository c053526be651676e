// The object-type table as data. Rows are written with small constexpr builders so that each row
// reads as one line: id, name, groups, then the columns of its class. The special columns (shaders,
// initial alterables, texts, array sizes) are named tables below, referenced from their rows.

#include "game/objects/object_type_table.h"

#include <array>

namespace {

// --- group lists (ascending, ended by 0) ---
constexpr const int32_t* kInNoGroup = nullptr;
// A list is read up to its 0 entry, which cannot clash with a group because group ids start at
// 269: this one reads 269, 0. Leaving out the 0 would let a reader run past the array. kInNoGroup
// is a null pointer and not an empty list, so a reader has to test for null before it looks at the
// first entry.
constexpr int32_t kInPausables[] = {group_id::Pausables, 0};
// Reads 269, 270, 274, 0: ascending, in the order of the enum in object_groups.h, and the name
// repeats that order. Membership in RoomObjects is what has the room loader clear these enemy
// bodies before it builds the next room.
constexpr int32_t kInPausablesEnemyBodiesRoomObjects[] = {group_id::Pausables, group_id::EnemyBodies, group_id::RoomObjects, 0};
constexpr int32_t kInPausablesEnemyBodiesRoomObjectsActors[] = {group_id::Pausables, group_id::EnemyBodies, group_id::RoomObjects, group_id::Actors, 0};
constexpr int32_t kInPausablesRoomObjects[] = {group_id::Pausables, group_id::RoomObjects, 0};
constexpr int32_t kInPausablesRoomObjectsActors[] = {group_id::Pausables, group_id::RoomObjects, group_id::Actors, 0};
// N_Yeska and N_Harrik3 use this list. They are actors without RoomObjects, so the room loader's
// clearing of that group passes them by; switching either row to kInPausablesRoomObjectsActors
// would put it among the objects cleared at a room change.
constexpr int32_t kInPausablesActors[] = {group_id::Pausables, group_id::Actors, 0};
constexpr int32_t kInGenericSprites[] = {group_id::GenericSprites, 0};
constexpr int32_t kInGenericSpritesRoomObjects[] = {group_id::GenericSprites, group_id::RoomObjects, 0};
// SolidSlab's list: it blocks but is not among the Floors, unlike SolidWall and the four SolidTile
// rows, which use the next list and count as both.
constexpr int32_t kInSolids[] = {group_id::Solids, 0};
constexpr int32_t kInSolidsFloors[] = {group_id::Solids, group_id::Floors, 0};
// ObstacleBox is the one Solids member that is also in RoomObjects. The other Solids rows are not,
// so clearing the room's objects leaves them in place.
constexpr int32_t kInSolidsRoomObjects[] = {group_id::Solids, group_id::RoomObjects, 0};
// The reverse of kInSolids, used by Platform: it can be stood on, while code that selects Solids
// does not meet it as an obstacle.
constexpr int32_t kInFloors[] = {group_id::Floors, 0};
constexpr int32_t kInRoomObjects[] = {group_id::RoomObjects, 0};
// Every tiled backdrop row but one uses this list. ScrollingPattern has no group, so the loader's
// clearing of RoomBackdrops does not reach it.
constexpr int32_t kInRoomBackdrops[] = {group_id::RoomBackdrops, 0};

// --- shaders (effect number, then the parameters in the order they are set) ---
// Parameter keys of the effects' parameter setters.
constexpr int32_t kParamMagnification = 218;
// These four keys go with effect 83 and are passed by recolour(). The similar names that end in 4
// are other keys, for effect 81, and the two sets must not be mixed: red is key 139 in one and 326
// in the other.
constexpr int32_t kParamNewR = 139, kParamNewG = 89, kParamNewB = 469, kParamFactor = 191;
constexpr int32_t kParamOld0 = 540, kParamOld1 = 655, kParamOld2 = 675, kParamOld3 = 490;
constexpr int32_t kParamNew0 = 365, kParamNew1 = 480, kParamNew2 = 500, kParamNew3 = 315;
constexpr int32_t kParamNewR4 = 326, kParamNewG4 = 301, kParamNewB4 = 491, kParamFactor4 = 268;
constexpr int32_t kParamDisableFilter = 414, kParamDisableReplace = 430;

// Scales an 8-bit level to a fraction of full strength: 180 gives about 0.706 and 160 about 0.627.
// The decimal points matter, since 180 / 255 in integers would be 0.
constexpr double k180Of255 = 180.0 / 255.0;
constexpr double k160Of255 = 160.0 / 255.0;

constexpr ShaderParameterInit number(int32_t key, double value) { return {key, false, value, {}}; }
constexpr ShaderParameterInit colour(int32_t key, RowColour c) { return {key, true, 0.0, c}; }
constexpr RowColour kOpaqueBlack{0, 0, 0, 255};

// The recolouring effect 83: new red, green, blue and the blend factor.
constexpr std::array<ShaderParameterInit, 4> recolour(double r, double g, double b) {
  // The result is a std::array because a function cannot return a plain array. The factor is fixed
  // at 0.0, so the recoloured rows differ only in their colour, and another starting factor would
  // need a new argument. The entries stand in the order in which they are set.
  return {number(kParamNewR, r), number(kParamNewG, g), number(kParamNewB, b), number(kParamFactor, 0.0)};
}
// Kept as a named constant at namespace scope, so the parameters given to a ShaderInit last for
// the whole run. As 8-bit levels this yellow is 255, 180, 0; the orange below differs from it only
// in green, 160 against 180.
constexpr auto kRecolourYellow = recolour(1.0, k180Of255, 0.0);
constexpr auto kRecolourBlue = recolour(0.0, k160Of255, 1.0);
constexpr auto kRecolourOrange = recolour(1.0, k160Of255, 0.0);
// Effects 82 and 84 share the magnification key. VillageBackdropC starts at 0.01, while
// NightmareBackdrop, with the same effect 82, and N_Trastel, with effect 84, start at 1.0 through
// kMagnifyOne.
constexpr ShaderParameterInit kMagnifyTiny[] = {number(kParamMagnification, 0.01)};
constexpr ShaderParameterInit kMagnifyOne[] = {number(kParamMagnification, 1.0)};
// Fourteen parameters for effect 81: four old colours, four new ones, a separate red, green and
// blue with a factor, and two switches. The old colours start opaque black and the new ones opaque
// white. The separate colour is the same blue as kRecolourBlue (0, 160/255, 1) with factor 0.0, so
// Tavik, PlayerBody and PlayerArm start from matching values although their effects and keys
// differ. To keep them alike, a change to that blue has to be made in both places.
constexpr ShaderParameterInit kTavikPalette[] = {
    colour(kParamOld0, kOpaqueBlack), colour(kParamOld1, kOpaqueBlack),
    colour(kParamOld2, kOpaqueBlack), colour(kParamOld3, kOpaqueBlack),
    colour(kParamNew0, kOpaqueWhite), colour(kParamNew1, kOpaqueWhite),
    colour(kParamNew2, kOpaqueWhite), colour(kParamNew3, kOpaqueWhite),
    number(kParamNewR4, 0.0),         number(kParamNewG4, k160Of255),
    number(kParamNewB4, 1.0),         number(kParamFactor4, 0.0),
    number(kParamDisableFilter, 0.0), number(kParamDisableReplace, 0.0),
};

constexpr ShaderInit kShaderSpareSpriteA{32, {}};
// Rows store the address of one of these constants, so they must stay at namespace scope, where
// they have static storage and their addresses can go into a constexpr row.
constexpr ShaderInit kShaderVillageBackdropC{82, kMagnifyTiny};
constexpr ShaderInit kShaderBluvanek{83, kRecolourYellow};
constexpr ShaderInit kShaderTrastel{84, kMagnifyOne};
constexpr ShaderInit kShaderTavik{81, kTavikPalette};
constexpr ShaderInit kShaderEdgeBar{85, {}};
constexpr ShaderInit kShaderTintOverlay{87, {}};
constexpr ShaderInit kShaderPlayerBody{83, kRecolourBlue};
constexpr ShaderInit kShaderPlayerArm{83, kRecolourBlue};
constexpr ShaderInit kShaderDarkCaveBackdropA{85, {}};
constexpr ShaderInit kShaderNightmareBackdrop{82, kMagnifyOne};
constexpr ShaderInit kShaderOduzereze{83, kRecolourBlue};
constexpr ShaderInit kShaderObrenn{83, kRecolourOrange};

// --- initial alterables (only what differs from 0 and the empty text) ---
constexpr AlterableInit v(int32_t slot, double value) { return {AlterableKind::value, slot, value, nullptr}; }
constexpr AlterableInit s(int32_t slot, const char* text) { return {AlterableKind::string, slot, 0.0, text}; }
// Names a value cell by number but gives it a text. The kind is part of the address:
// LocationObject lists both s(0, "0") and cell(0, "0"), and they are two different entries.
constexpr AlterableInit cell(int32_t slot, const char* text) { return {AlterableKind::value_cell, slot, 0.0, text}; }

// The text "0" is not the empty text, so the strings that must start as "0" are listed, while
// strings 2 and 3, absent here, start empty.
constexpr AlterableInit kAlterablesControlState[] = {v(11, 1), v(13, 1), v(14, 1), s(0, "0"), s(1, "0"), s(4, "0")};
constexpr AlterableInit kAlterablesDemo[] = {v(2, 1), v(11, 1), v(12, 1), s(0, "Default"), s(1, "Default"), s(2, "0")};
constexpr AlterableInit kAlterablesTurnerBody[] = {v(23, 1)};
constexpr AlterableInit kAlterablesN_Elite[] = {s(0, "0")};
constexpr AlterableInit kAlterablesRandoms[] = {v(4, 1), v(15, 1), s(0, "0"), s(1, "0")};
constexpr AlterableInit kAlterablesTextbox[] = {v(11, 2), v(13, 100), s(0, "0")};
constexpr AlterableInit kAlterablesN_Soldier[] = {s(0, "0")};
constexpr AlterableInit kAlterablesForestEnemyBodyB[] = {s(0, "0")};
constexpr AlterableInit kAlterablesMother[] = {v(7, 500), v(8, 1600), v(9, 336),  v(10, 348), v(15, 1),
                                               v(18, 1),  v(19, 1),   v(28, 1),   v(37, 1)};
constexpr AlterableInit kAlterablesBossPart[] = {s(0, "point")};
constexpr AlterableInit kAlterablesFactionEnemyBody[] = {v(25, 200)};
// Slot 0 is not listed, so a new NPC starts with its set value at 0, NpcSetup::not_registered. A 1
// given here would mark it as registered before any registration had run. Strings 1 to 4 start as
// "0" and string 0 starts empty.
constexpr AlterableInit kAlterablesNPC[] = {
    v(4, 10),    v(5, 10),    v(8, 600),   v(9, 1500),  v(10, 64),   v(11, 64),   v(14, 2000),
    v(15, 2000), v(17, 1),    v(26, 1),    v(29, 1),    v(42, 1),    v(47, 3),    s(1, "0"),
    s(2, "0"),   s(3, "0"),   s(4, "0")};
constexpr AlterableInit kAlterablesEffects[] = {v(7, 100), s(0, "0")};
constexpr AlterableInit kAlterablesMenuElement[] = {v(5, 1),   v(19, 1),    v(23, 1),  v(24, 100),
                                                    v(36, -2), v(37, -888), v(48, 15), s(0, "0")};
constexpr AlterableInit kAlterablesN_Bluvanek[] = {v(1, 90)};
constexpr AlterableInit kAlterablesExplosiveBody[] = {v(23, 1)};
constexpr AlterableInit kAlterablesTavik[] = {v(3, 1),   v(7, 100),   v(8, 100),  v(9, 100),
                                              v(19, 1000), v(27, 150), v(35, 150)};
// Strings 0 to 3 and 6 to 8 start as "0", while 4 and 5 are not listed and start empty. The gap
// matters to code that reads them: a comparison with "0" does not match an empty text.
constexpr AlterableInit kAlterablesViewAnchor[] = {v(5, 8),   v(10, 100), v(17, -45), v(19, 1),  v(21, 50), s(0, "0"),
                                                   s(1, "0"), s(2, "0"),  s(3, "0"),  s(6, "0"), s(7, "0"), s(8, "0")};
constexpr AlterableInit kAlterablesPlayerArm[] = {v(3, 3), v(6, 356), v(8, 1), v(10, 1)};
constexpr AlterableInit kAlterablesIsleSpitterBody[] = {v(5, 1)};
// The text is two quotation marks, a string of length 2, and not the empty text; an empty start
// would need no entry at all.
constexpr AlterableInit kAlterablesN_Corner[] = {s(0, "\"\"")};
constexpr AlterableInit kAlterablesScroll[] = {v(5, 6), v(11, 180)};
constexpr AlterableInit kAlterablesGadget[] = {s(0, "0")};
constexpr AlterableInit kAlterablesTextBoxPiece[] = {v(0, 100), v(1, 100)};
constexpr AlterableInit kAlterablesMenuPanel[] = {v(2, 38), v(3, 40)};
constexpr AlterableInit kAlterablesN_Shielder[] = {s(0, "0")};
constexpr AlterableInit kAlterablesR_Oduzereze[] = {v(1, 100)};
constexpr AlterableInit kAlterablesForestEnemyBodyC[] = {v(0, 1)};
constexpr AlterableInit kAlterablesHudPiece[] = {s(0, "0"), s(1, "0")};
constexpr AlterableInit kAlterablesDreamCreatureBody[] = {v(26, 1)};
constexpr AlterableInit kAlterablesTriggerZone[] = {s(0, "0")};
constexpr AlterableInit kAlterablesFirstAreaWalkerBody[] = {v(28, 1)};
constexpr AlterableInit kAlterablesTitleFader[] = {v(0, 100)};
// The string is the four letters null, an ordinary text and not a null pointer.
constexpr AlterableInit kAlterablesDoor[] = {v(5, 100), s(0, "null")};

// `LocationObject` holds the current location: area key (string 1) and room key (string 2) differ
// between the Level frame's object and the START frame's.
constexpr std::array<AlterableInit, 17> location_alterables(const char* area, const char* room) {
  // The array size 17 must equal the number of entries: two numbers, strings 0 to 13 and one value
  // cell make 2 + 14 + 1. One entry too many does not compile, but one too few does, and leaves an
  // unfilled entry at the end. Change the size together with the list.
  return {v(7, -1),  v(13, 1),  s(0, "0"),  s(1, area), s(2, room), s(3, "0"),  s(4, "0"),
          s(5, "0"), s(6, "0"), s(7, "0"),  s(8, "0"),  s(9, "0"),  s(10, "0"), s(11, "0"),
          s(12, "0"), s(13, "0"), cell(0, "0")};
}
// The Level frame's variant, carried by row 233 of the table; the START variant below reaches
// callers only through object_type_row_b(). The plus sign is part of the room key's text.
constexpr auto kAlterablesLocationObject = location_alterables("house", "29+");
constexpr auto kAlterablesLocationObjectStart = location_alterables("vesh", "3+");

// --- text-holder texts (lines separated by "\r\n") ---
constexpr const char* kTextPlain = "Text";
constexpr const char* kTextSpareText = "Text";
// Neighbouring literals are joined with nothing between them, so each line has to bring its own
// line break; without it two lines would run together. The last line has none, so the text does
// not end in an empty line.
constexpr const char* kTextTextTestHelp =
    "TEXT TEST\r\n"
    "\r\n"
    "[Right/Left] +/- 1\r\n"
    "[Down/Up] +/- 10\r\n"
    "[D/A] +/- 100\r\n"
    "[S/W] +/- 1000\r\n"
    "[Space] Make text\r\n"
    "[Q] Remove text";
constexpr const char* kTextControlsHelp =
    "Configurable controls are coming.\r\n"
    "\r\n"
    "Controls now are:\r\n"
    "\r\n"
    "Arrow keys to move\r\n"
    "\r\n"
    "A = Wrench\r\n"
    "S = Jump/Confirm\r\n"
    "D = Shoot\r\n"
    "\r\n"
    "Shift/Enter = Pause menu";
// Nine comma-separated fields: a heading first, then eight names. Counted from 0, the heading is
// field 0, Dorvish is 1 and Zellorin is 8. A name with a comma in it would shift the fields after
// it.
constexpr const char* kTextPowerupNames =
    "Powerup Information,Dorvish,Tessik,Vandrall,Hespen,Grumwell,Ilvasto,Nuvrel,Zellorin";
constexpr const char* kTextSpareIds = "3593,3594,3595,3596,3596,3596,3596,3596";
// Eighteen fields, neither sorted nor free of repeats: 3568 stands at the 7th and the 10th place,
// and 3743 comes before 3740. Sorting the list or dropping the repeat would move other fields to
// new positions; adding at the end moves none.
constexpr const char* kTextKeyItemIcons =
    "3560,3561,3562,3563,3564,3565,3568,3566,3567,3568,3661,3743,3740,3741,3742,3933,3958,3959";
constexpr const char* kTextSkipHelp =
    "Press two numbers and then \"Home\"\r\n"
    "to skip to a set point. If below 10,\r\n"
    "press zero first. Press \"Delete\" to reset\r\n"
    "the input. Max number is 71.\r\n"
    "\r\n"
    "Save slot rendering is broken in this\r\n"
    "menu, but just pick one of the top\r\n"
    "five choices to load it.";
// The area table: per area a heading line "--- n = NAME" and a data line of four numbers, so the
// data line of area n is line 2n. No line break after the last line.
constexpr const char* kAreaTableText =
    "--- 1 = DUNMARROW\r\n"
    "1,3525,23,1\r\n"
    "--- 2 = DUNMARROW RAIN\r\n"
    "1,3525,31,1\r\n"
    "--- 3 = GELMORY 17\r\n"
    "1,3526,35,1\r\n"
    "--- 4 = GELMORY 17 RAIN\r\n"
    "1,3526,31,1\r\n"
    "--- 5 = TAVIK'S HOUSE\r\n"
    "1,3527,21,1\r\n"
    "--- 6 = KESTIL'S BOAT\r\n"
    "1,3528,13,1\r\n"
    "--- 7 = TRAIN\r\n"
    "1,3529,43,1\r\n"
    "--- 8 = DESERT\r\n"
    "1,3529,25,1\r\n"
    "--- 9 = CALVOSTRA\r\n"
    "1,3530,32,1\r\n"
    "--- 10 = CALVOSTRA OUTSKIRTS\r\n"
    "1,3533,6,1\r\n"
    "--- 11 = CALVOSTRA CORALS\r\n"
    "1,3532,30,1\r\n"
    "--- 12 = CALVOSTRA LABS\r\n"
    "1,3531,30,1\r\n"
    "--- 13 = CALVOSTRA MYSTERY\r\n"
    "1,3530,31,1\r\n"
    "--- 14 = CALVOSTRA FIGHT\r\n"
    "1,3530,47,1\r\n"
    "--- 15 = YORRENDAL\r\n"
    "1,3534,36,1\r\n"
    "--- 16 = YORRENDAL CAVE\r\n"
    "1,3534,24,1\r\n"
    "--- 17 = THE TOWER\r\n"
    "1,3535,29,1\r\n"
    "--- 18 = OMBRISK\r\n"
    "1,3536,38,1\r\n"
    "--- 19 = DARK CAVE\r\n"
    "1,3537,27,1\r\n"
    "--- 20 = MOUNTAIN\r\n"
    "1,3538,37,1\r\n"
    "--- 21 = DARK CAVE LATER\r\n"
    "1,3537,37,1\r\n"
    "--- 22 = ONE VELDRANE WEST\r\n"
    "1,3539,26,1\r\n"
    "--- 23 = ONE VELDRANE EAST\r\n"
    "1,3540,12,1\r\n"
    "--- 24 = ONE VELDRANE WEST CORPSES\r\n"
    "1,3539,19,1\r\n"
    "--- 25 = PLANET CORE LIFT\r\n"
    "1,3541,13,1\r\n"
    "--- 26 = LOMB URVIN\r\n"
    "1,3542,33,1\r\n"
    "--- 27 = LOMB URVIN OUTSIDE\r\n"
    "1,3542,1,0.6\r\n"
    "--- 28 = ORRUNFELD\r\n"
    "1,3543,22,1\r\n"
    "--- 29 = LOMB URVIN WAR\r\n"
    "1,3542,-1,1\r\n"
    "--- 30 = ROCKET APPROACH\r\n"
    "1,3544,28,1\r\n"
    "--- 31 = MIDWAY\r\n"
    "1,3545,22,1\r\n"
    "--- 32 = DUNMARROW\r\n"
    "1,3525,34,1\r\n"
    "--- 33 = TAVIK'S HOUSE\r\n"
    "1,3527,0,1\r\n"
    "--- 34 = INTO THE EARTH\r\n"
    "1,3546,28,1\r\n"
    "--- 35 = ONE VELDRANE EAST YESKA\r\n"
    "1,3540,9,1\r\n"
    "--- 36 = GELMORY 17 SILENT RAIN\r\n"
    "1,3526,0,1\r\n"
    "--- 37 = THE TOWER TOP\r\n"
    "1,3535,6,1\r\n"
    "--- 38 = LOMB URVIN QUIET\r\n"
    "1,3542,0,1\r\n"
    "--- 39 = ONE VELDRANE EAST RETURN\r\n"
    "1,3540,22,1\r\n"
    "--- 40 = OMBRISK\r\n"
    "1,3536,6,1";

// --- the nine-slice frame of menus and the dialogue box ---
constexpr NineSliceInit kMenuPanelFrame{7, 59, 66, 16, 22, 16, 22};

// --- row builders ---
constexpr CollisionKind kNone = CollisionKind::none;
constexpr CollisionKind kBox = CollisionKind::bounding_box;
constexpr CollisionKind kPoint = CollisionKind::single_point;
constexpr CollisionKind kMask = CollisionKind::image_mask;
constexpr bool kHidden = true;
constexpr bool kShown = false;
// Sprite flags are bits and can be joined: PlayerArm and N_White use kFollowAngle | kNoRotation.
// ForestEnemyBodyB, N_Yeska, FirstAreaWalkerBody and MapIcon pass 0 and so have neither flag; in
// those rows the first of the three zeros is the flags and the other two are the size.
constexpr uint32_t kFollowAngle = kSpriteFlagDirectionFollowsAngle;
constexpr uint32_t kNoRotation = kSpriteFlagNoRotation;

// A row under construction. It adds functions but no data to ObjectTypeRow, which lets
// plain_rows() cut it down to the base without loss; a field added here would not reach callers.
// Each function copies the row, changes the copy and returns it, so calls can be chained in one
// constexpr expression and the row they start from keeps its values. Setting the same column twice
// leaves the last value.
struct Row : ObjectTypeRow {
  constexpr Row starting_with(const char* animation) const {
    Row r = *this;
    r.start_animation = animation;
    return r;
  }
  // Frames count from 1, the usual start; SolidSlab and SolidTileA start on frame 2.
  constexpr Row on_frame(int32_t frame) const {
    Row r = *this;
    r.start_frame = frame;
    return r;
  }
  constexpr Row coloured(RowColour c) const {
    Row r = *this;
    r.colour = c;
    return r;
  }
  // Stores the pointer and not a copy, so the ShaderInit has to outlive the table, as the kShader
  // constants do. A row without this call keeps the default of ObjectTypeRow.
  constexpr Row shaded(const ShaderInit* s) const {
    Row r = *this;
    r.shader = s;
    return r;
  }
  // The span only refers to the list, which therefore needs static storage, as the kAlterables
  // constants have. The new list replaces an earlier one and does not add to it:
  // kLocationObjectStart is made from a row that already has a list and ends up with just the
  // START entries, so location_alterables() has to return the complete set for both variants.
  constexpr Row with_alterables(std::span<const AlterableInit> a) const {
    Row r = *this;
    r.alterables = a;
    return r;
  }
  // Overrides both measures at once. The second variant of ControlState goes from 24 x 96 to 78 x
  // 118 this way; passing 0, 0 would hand the size back to the content file.
  constexpr Row sized(int32_t w, int32_t h) const {
    Row r = *this;
    r.width = w;
    r.height = h;
    return r;
  }
};

// The root of the row builders. The empty braces first give each column its default, so what no
// builder sets, such as the start animation and frame, comes from ObjectTypeRow itself, and a
// changed default there changes these rows. A null groups pointer means no group; otherwise it
// must point to a list with static storage that ends in 0.
constexpr Row base(int32_t id, const char* name, ObjectClass c, const int32_t* groups, bool survives) {
  Row r{};
  r.id = id;
  r.name = name;
  r.object_class = c;
  r.groups = groups;
  r.survives_frame_change = survives;
  return r;
}
// Passes false for survival, so no sprite row outlives a frame change. The flags, width and height
// are neighbouring integers, so giving them in the wrong order would still compile. PortraitCard
// shows a fixed size, 782 x 514.
constexpr Row sprite(int32_t id, const char* name, const int32_t* groups, CollisionKind collision, bool hidden,
                     uint32_t flags, int32_t width, int32_t height) {
  Row r = base(id, name, ObjectClass::sprite, groups, false);
  r.collision = collision;
  r.hidden = hidden;
  r.sprite_flags = flags;
  r.width = width;
  r.height = height;
  return r;
}
constexpr Row tiled_backdrop(int32_t id, const char* name, const int32_t* groups) {
  return base(id, name, ObjectClass::tiled_backdrop, groups, false);
}
// Text holders join no group, so an action on a whole group, such as clearing RoomObjects, does
// not touch them. Survival is chosen per row: PowerupNameList, SpareIdList, KeyItemIconList and
// AreaTable pass true, the other text holders false. The text is kept by pointer, so it has to be
// a constant like the kText ones.
constexpr Row text_holder(int32_t id, const char* name, bool survives, const char* text) {
  Row r = base(id, name, ObjectClass::text_holder, nullptr, survives);
  r.text = text;
  return r;
}
// SpareArray is the only array row that passes false for survival; the contents of the others
// carry over a frame change. The sizes multiply quickly: AreaMap, at 100 x 101 x 4, spans 40400
// cells.
constexpr Row array(int32_t id, const char* name, bool survives, ArraySizes sizes) {
  Row r = base(id, name, ObjectClass::array, nullptr, survives);
  r.array = sizes;
  return r;
}
// Survival is fixed at true, so what StoryFlags, EnemyMemory, SceneVariables and Settings hold
// carries over from frame to frame. A table that should end with its frame could not be built with
// this function as it stands.
constexpr Row hashtable(int32_t id, const char* name) {
  return base(id, name, ObjectClass::hashtable, nullptr, true);
}
constexpr Row steam_object(int32_t id, const char* name) {
  return base(id, name, ObjectClass::steam_object, nullptr, true);
}
// Copies the size out of the frame data, so the row's width and height cannot drift from it. The
// frame pointer is read during compilation, so a null stops the build instead of failing at run
// time. The pointer is kept as well and needs a constant with static storage, such as
// kMenuPanelFrame.
constexpr Row nine_slice(int32_t id, const char* name, const NineSliceInit* frame) {
  Row r = base(id, name, ObjectClass::nine_slice, nullptr, false);
  r.nine_slice = frame;
  r.width = frame->width;
  r.height = frame->height;
  return r;
}
// Holds the place of an id whose type is not constructed: 4, 13, 25, 53, 85, 98, 164 and 201.
// Removing such a row would shift the rows after it away from the ids that index the table. Row 4
// has a second duty as the answer of object_type_row() to a bad id.
constexpr Row never_created(int32_t id, const char* name) {
  return base(id, name, ObjectClass::none, nullptr, false);
}

// --- the table, in id order ---
// sprite(id, name, groups, collision, hidden, sprite flags, width, height): 0 x 0 takes the size
//   from the content file; the start is "Default" on frame 1 unless the row says otherwise.
// tiled_backdrop(id, name, groups): image and size from the content file.
// text_holder(id, name, survives frame change, text); array(id, name, survives, {x, y, z, cache-bound}).
constexpr Row kRows[] = {
    sprite(  0, "PortraitCard", kInNoGroup, kNone, kShown, kFollowAngle, 782, 514),
    sprite(  1, "TowerShockerBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite(  2, "ControlState", kInNoGroup, kBox, kHidden, kFollowAngle, 24, 96).with_alterables(kAlterablesControlState),
    sprite(  3, "Demo", kInRoomObjects, kBox, kHidden, kFollowAngle, 64, 64).with_alterables(kAlterablesDemo),
    never_created(  4, "PlaceholderTypeA"),
    sprite(  5, "SpinChargerBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite(  6, "TurnerBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesTurnerBody),
    hashtable(  7, "SaveSlotReader"),
    sprite(  8, "ForestShockerBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(  9, "DesertBackdrop", kInRoomBackdrops),
    sprite( 10, "N_Elite", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesN_Elite),
    sprite( 11, "ForestEnemyBodyA", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 12, "TowerEnemyBodyA", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    never_created( 13, "PlaceholderTypeB"),
    text_holder( 14, "SpareText", false, kTextSpareText),
    text_holder( 15, "TextTestHelp", false, kTextTextTestHelp),
    steam_object( 16, "Achievements"),
    sprite( 17, "N_Silver", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop( 18, "VillageParallax", kInRoomBackdrops),
    text_holder( 19, "ControlsHelpText", false, kTextControlsHelp),
    text_holder( 20, "ValueText", false, kTextPlain),
    sprite( 21, "N_Drusanne", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 22, "N_Klemmet", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 23, "N_Fulgo", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 24, "N_Vemmeli", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    never_created( 25, "PlaceholderTypeC"),
    sprite( 26, "N_TGirl2", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 27, "N_TGirl1", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 28, "N_TBoy1", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite( 29, "N_TBoy2", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite( 30, "N_Nesbik", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    array( 31, "MapGrid", true, {10, 50, 1, false}),
    sprite( 32, "N_Tropp", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 33, "Randoms", kInGenericSprites, kBox, kHidden, kFollowAngle, 32, 32).with_alterables(kAlterablesRandoms),
    sprite( 34, "DialoguePortrait", kInNoGroup, kMask, kHidden, kFollowAngle, 0, 0),
    sprite( 35, "Textbox", kInNoGroup, kMask, kHidden, kFollowAngle, 32, 32).with_alterables(kAlterablesTextbox),
    array( 36, "SpareArray", false, {3, 12, 1, false}),
    array( 37, "InventoryTable", true, {9, 10, 1, false}),
    text_holder( 38, "PowerupNameList", true, kTextPowerupNames),
    sprite( 39, "N_Castoval", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 40, "N_Sumira", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 41, "N_Wenzi", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 42, "N_Usselt", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 43, "N_Plimsey", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 44, "N_Harrik", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 45, "N_Bodrik", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 46, "SpareSpriteA", kInRoomObjects, kMask, kShown, kFollowAngle, 0, 0).shaded(&kShaderSpareSpriteA),
    sprite( 47, "N_Gavrosh", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 48, "GooSpitterBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop( 49, "SnowLayerA", kInRoomBackdrops),
    tiled_backdrop( 50, "SnowLayerB", kInRoomBackdrops),
    tiled_backdrop( 51, "IsleBackdropA", kInRoomBackdrops),
    tiled_backdrop( 52, "IsleBackdropB", kInRoomBackdrops),
    never_created( 53, "PlaceholderTypeD"),
    hashtable( 54, "StoryFlags"),
    text_holder( 55, "SpareIdList", true, kTextSpareIds),
    text_holder( 56, "KeyItemIconList", true, kTextKeyItemIcons),
    sprite( 57, "N_Quib", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 58, "N_Salvendric", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 59, "N_Soldier", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesN_Soldier),
    sprite( 60, "MountainWalkerBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite( 61, "ForestEnemyBodyB", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, 0, 0, 0).with_alterables(kAlterablesForestEnemyBodyB),
    sprite( 62, "StaticDecor", kInPausablesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    tiled_backdrop( 63, "MistLayer", kInRoomBackdrops),
    tiled_backdrop( 64, "IsleBackdropC", kInRoomBackdrops),
    tiled_backdrop( 65, "IsleBackdropD", kInRoomBackdrops),
    tiled_backdrop( 66, "IsleBackdropE", kInRoomBackdrops),
    sprite( 67, "Mother", kInNoGroup, kBox, kHidden, kFollowAngle, 32, 96).with_alterables(kAlterablesMother),
    sprite( 68, "SpareSpriteB", kInNoGroup, kPoint, kHidden, kFollowAngle, 0, 0),
    sprite( 69, "BossPart", kInPausablesRoomObjects, kMask, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesBossPart),
    sprite( 70, "FirstAreaEnemyBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite( 71, "N_Yeska", kInPausablesActors, kNone, kShown, 0, 0, 0),
    sprite( 72, "N_Kestil", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 73, "N_Ibbet", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 74, "N_Sarrick", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 75, "ScenerySprite", kInRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite( 76, "N_Ash", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite( 77, "BlockerBossBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 78, "FactionAreaProp", kInRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 79, "RusherBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 80, "FactionEnemyBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesFactionEnemyBody),
    sprite( 81, "ThrowerBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop( 82, "PulleyRope", kInRoomBackdrops),
    tiled_backdrop( 83, "VillageBackdropA", kInRoomBackdrops),
    tiled_backdrop( 84, "VillageBackdropB", kInRoomBackdrops),
    never_created( 85, "PlaceholderTypeE"),
    sprite( 86, "NPC", kInRoomObjects, kBox, kHidden, kFollowAngle, 64, 64).with_alterables(kAlterablesNPC),
    sprite( 87, "Effects", kInPausables, kBox, kShown, kFollowAngle, 122, 122).with_alterables(kAlterablesEffects),
    sprite( 88, "MenuElement", kInNoGroup, kMask, kHidden, kFollowAngle, 16, 16).with_alterables(kAlterablesMenuElement),
    sprite( 89, "SolidWall", kInSolidsFloors, kBox, kHidden, kFollowAngle, 32, 32),
    tiled_backdrop( 90, "VillageBackdropC", kInRoomBackdrops).shaded(&kShaderVillageBackdropC),
    sprite( 91, "AnimatedDecor", kInPausablesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 92, "N_Bluvanek", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0).shaded(&kShaderBluvanek).with_alterables(kAlterablesN_Bluvanek),
    text_holder( 93, "AreaTable", true, kAreaTableText),
    sprite( 94, "N_Black2", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite( 95, "N_Dunmarrow", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite( 96, "N_Trastel", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0).shaded(&kShaderTrastel),
    sprite( 97, "N_Gorwin", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    never_created( 98, "PlaceholderTypeF"),
    sprite( 99, "DesertEnemyBody", kInPausablesEnemyBodiesRoomObjects, kBox, kShown, kFollowAngle, 0, 0),
    sprite(100, "ExplosiveBody", kInPausablesEnemyBodiesRoomObjects, kBox, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesExplosiveBody),
    sprite(101, "SpitHopperBody", kInPausablesEnemyBodiesRoomObjects, kBox, kShown, kFollowAngle, 0, 0),
    sprite(102, "PanelTemplate", kInNoGroup, kMask, kShown, kFollowAngle, 0, 0),
    array(103, "LandmarkTable", true, {100, 101, 2, false}),
    hashtable(104, "EnemyMemory"),
    sprite(105, "N_Mechanic", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(106, "N_Pimbrel", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(107, "N_Tulvo", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(108, "N_Dremond", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(109, "N_Mevi", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(110, "N_Grey", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(111, "N_Harrik3", kInPausablesActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(112, "N_Star", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(113, "N_Gandel", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(114, "N_Orvette", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(115, "N_Bruvo", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(116, "Tavik", kInPausables, kMask, kShown, kFollowAngle, 126, 148).shaded(&kShaderTavik).with_alterables(kAlterablesTavik),
    sprite(117, "ViewAnchor", kInNoGroup, kMask, kHidden, kFollowAngle, 8, 8).with_alterables(kAlterablesViewAnchor),
    sprite(118, "ViewEdgeLeft", kInNoGroup, kMask, kShown, kFollowAngle, 16, 16),
    sprite(119, "ViewEdgeRight", kInNoGroup, kMask, kShown, kFollowAngle, 16, 16),
    sprite(120, "ViewEdgeTop", kInNoGroup, kMask, kShown, kFollowAngle, 16, 16),
    sprite(121, "ViewEdgeBottom", kInNoGroup, kMask, kShown, kFollowAngle, 16, 16),
    sprite(122, "N_Mirrowen", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(123, "N_Pirrel", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(124, "N_Nesrelle", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(125, "N_Havrosk", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(126, "N_Tobba", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(127, "N_Fresk", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(128, "N_Wemmet", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(129, "N_Jessaro", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(130, "N_Huxol", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(131, "DarkCityBackdrop", kInRoomBackdrops),
    sprite(132, "N_Kovash", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(133, "N_Tuvenne", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(134, "EdgeBar", kInRoomObjects, kNone, kShown, kFollowAngle, 0, 0).shaded(&kShaderEdgeBar),
    sprite(135, "TintOverlay", kInRoomObjects, kNone, kShown, kFollowAngle, 513, 352).shaded(&kShaderTintOverlay),
    sprite(136, "CityEnemyBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite(137, "N_Mother", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    text_holder(138, "LevelText", false, kTextPlain),
    sprite(139, "IsleBiterBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite(140, "PlayerBody", kInPausables, kMask, kHidden, kFollowAngle, 126, 148).shaded(&kShaderPlayerBody),
    sprite(141, "PlayerArm", kInPausables, kMask, kHidden, kFollowAngle | kNoRotation, 124, 152).shaded(&kShaderPlayerArm).with_alterables(kAlterablesPlayerArm),
    sprite(142, "PlayerShot", kInPausablesRoomObjects, kBox, kShown, kFollowAngle, 34, 60),
    hashtable(143, "SceneVariables"),
    tiled_backdrop(144, "ParallaxLayerD", kInRoomBackdrops),
    sprite(145, "IsleWalkerBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite(146, "IsleBlobBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite(147, "IsleSpitterBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesIsleSpitterBody),
    sprite(148, "N_Chrome", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(149, "N_WiseVesh", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(150, "N_Corner", kInPausablesRoomObjectsActors, kBox, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesN_Corner),
    sprite(151, "CityTrapBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite(152, "N_Cat", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(153, "N_Glass", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    array(154, "ProgressTable", true, {12, 3, 1, true}),
    array(155, "RoomStateTable", true, {50, 2, 1, false}),
    sprite(156, "N_Lorcanzo", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(157, "N_Scientist", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(158, "ParallaxLayerC", kInRoomBackdrops),
    tiled_backdrop(159, "ParallaxLayerB", kInRoomBackdrops),
    tiled_backdrop(160, "ParallaxLayerA", kInRoomBackdrops),
    sprite(161, "Scroll", kInNoGroup, kMask, kHidden, kFollowAngle, 32, 32).with_alterables(kAlterablesScroll),
    sprite(162, "Gadget", kInPausablesRoomObjects, kBox, kShown, kFollowAngle, 36, 36).with_alterables(kAlterablesGadget),
    sprite(163, "TextBoxPiece", kInNoGroup, kBox, kHidden, kFollowAngle, 10, 22).with_alterables(kAlterablesTextBoxPiece),
    never_created(164, "PlaceholderTypeG"),
    tiled_backdrop(165, "EndingBackdropA", kInRoomBackdrops),
    tiled_backdrop(166, "EndingBackdropB", kInRoomBackdrops),
    sprite(167, "IsleShooterBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite(168, "N_Grask", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    array(169, "SpareArrayB", true, {10, 1, 1, false}),
    sprite(170, "N_Father", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(171, "EastFactionEnemyBodyA", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite(172, "TitleWidget", kInNoGroup, kMask, kShown, kFollowAngle, 0, 0),
    hashtable(173, "Settings"),
    nine_slice(174, "MenuPanel", &kMenuPanelFrame).with_alterables(kAlterablesMenuPanel),
    sprite(175, "Platform", kInFloors, kBox, kHidden, kFollowAngle, 32, 8),
    sprite(176, "N_Dunmo", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    array(177, "CutsceneTable", true, {15, 1, 1, false}),
    array(178, "SceneFile", true, {15, 1, 1, true}),
    tiled_backdrop(179, "EffectBackdrop", kInRoomBackdrops),
    tiled_backdrop(180, "StraitBackdropA", kInRoomBackdrops),
    tiled_backdrop(181, "StraitBackdropB", kInRoomBackdrops),
    sprite(182, "StraitSprite", kInRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(183, "StraitBackdropC", kInRoomBackdrops),
    tiled_backdrop(184, "DarkCaveBackdropA", kInRoomBackdrops).shaded(&kShaderDarkCaveBackdropA),
    sprite(185, "EastFactionEnemyBodyB", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite(186, "N_Harrik2", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(187, "N_HazardArmor", kInPausablesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(188, "RainLayerA", kInRoomBackdrops),
    tiled_backdrop(189, "RainLayerB", kInRoomBackdrops),
    sprite(190, "SolidSlab", kInSolids, kMask, kShown, kFollowAngle, 64, 32).on_frame(2),
    sprite(191, "N_Shielder", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesN_Shielder),
    sprite(192, "ForestCritterBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(193, "HazeLayer", kInRoomBackdrops),
    tiled_backdrop(194, "MapBackdrop", kInRoomBackdrops),
    tiled_backdrop(195, "ElevatorBackdropA", kInRoomBackdrops),
    tiled_backdrop(196, "ElevatorBackdropB", kInRoomBackdrops),
    tiled_backdrop(197, "ElevatorBackdropC", kInRoomBackdrops),
    tiled_backdrop(198, "SkyBackdrop", kInRoomBackdrops),
    tiled_backdrop(199, "DreamBackdropA", kInRoomBackdrops),
    tiled_backdrop(200, "DreamBackdropB", kInRoomBackdrops),
    never_created(201, "PlaceholderTypeH"),
    sprite(202, "NightmareSpot", kInRoomObjects, kMask, kHidden, kFollowAngle, 0, 0),
    tiled_backdrop(203, "TrainBackdropA", kInRoomBackdrops),
    tiled_backdrop(204, "DesertBackdropB", kInRoomBackdrops),
    tiled_backdrop(205, "TrainBackdropB", kInRoomBackdrops),
    tiled_backdrop(206, "TrainBackdropC", kInRoomBackdrops),
    tiled_backdrop(207, "TrainBackdropD", kInRoomBackdrops),
    tiled_backdrop(208, "DarkCaveBackdropB", kInRoomBackdrops),
    tiled_backdrop(209, "DarkCaveBackdropC", kInRoomBackdrops),
    tiled_backdrop(210, "NightmareBackdrop", kInRoomBackdrops).shaded(&kShaderNightmareBackdrop),
    tiled_backdrop(211, "CogBackdrop", kInRoomBackdrops),
    sprite(212, "PromptIcon", kInRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(213, "ScrollingPattern", kInNoGroup).coloured({40, 40, 40, 255}),
    tiled_backdrop(214, "PanningBackdrop", kInRoomBackdrops),
    sprite(215, "R_Oduzereze", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0).shaded(&kShaderOduzereze).with_alterables(kAlterablesR_Oduzereze),
    sprite(216, "ForestEnemyBodyC", kInPausablesEnemyBodiesRoomObjects, kBox, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesForestEnemyBodyC),
    array(217, "RoomMap", true, {13, 3, 1, true}),
    array(218, "AreaMap", true, {100, 101, 4, true}),
    sprite(219, "RoomProp", kInNoGroup, kBox, kShown, kFollowAngle, 66, 48),
    sprite(220, "HudPiece", kInGenericSpritesRoomObjects, kMask, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesHudPiece),
    sprite(221, "DreamCreatureBody", kInPausablesEnemyBodiesRoomObjects, kNone, kShown, kFollowAngle, 0, 0).with_alterables(kAlterablesDreamCreatureBody),
    tiled_backdrop(222, "CreditsBackdrop", kInRoomBackdrops),
    sprite(223, "GadgetPiece", kInRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    text_holder(224, "SkipHelpText", false, kTextSkipHelp),
    sprite(225, "N_Obrenn", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0).shaded(&kShaderObrenn),
    sprite(226, "ButtonPrompt", kInRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    array(227, "SaveSlotTable", true, {10, 5, 1, false}),
    array(228, "TweakTable", true, {10, 17, 1, false}),
    sprite(229, "SolidTileA", kInSolidsFloors, kMask, kHidden, kFollowAngle, 64, 64).on_frame(2),
    sprite(230, "SolidTileB", kInSolidsFloors, kMask, kHidden, kFollowAngle, 64, 64),
    sprite(231, "SolidTileC", kInSolidsFloors, kMask, kHidden, kFollowAngle, 64, 64),
    sprite(232, "SolidTileD", kInSolidsFloors, kMask, kHidden, kFollowAngle, 64, 64),
    sprite(233, "LocationObject", kInNoGroup, kMask, kShown, kFollowAngle, 32, 32).with_alterables(kAlterablesLocationObject),
    sprite(234, "DialogueText", kInNoGroup, kMask, kShown, kFollowAngle, 16, 16),
    sprite(235, "TriggerZone", kInRoomObjects, kMask, kHidden, kFollowAngle, 78, 104).with_alterables(kAlterablesTriggerZone),
    sprite(236, "SkyBand", kInRoomObjects, kMask, kShown, kFollowAngle, 640, 384),
    tiled_backdrop(237, "FirstAreaBackdropA", kInRoomBackdrops),
    tiled_backdrop(238, "FirstAreaBackdropB", kInRoomBackdrops),
    tiled_backdrop(239, "FirstAreaBackdropC", kInRoomBackdrops),
    array(240, "CraftTable", true, {10, 30, 1, false}),
    sprite(241, "GadgetMarker", kInRoomObjects, kBox, kShown, kFollowAngle, 64, 96),
    array(242, "MusicTable", true, {10, 70, 1, false}),
    sprite(243, "N_Varrowyn", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(244, "N_Sannivet", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(245, "N_Controller", kInPausablesEnemyBodiesRoomObjectsActors, kMask, kShown, kFollowAngle, 0, 0),
    sprite(246, "ObstacleBox", kInSolidsRoomObjects, kBox, kHidden, kFollowAngle, 16, 16),
    sprite(247, "FirstAreaHopperBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    sprite(248, "FirstAreaChargerBody", kInPausablesEnemyBodiesRoomObjects, kBox, kShown, kFollowAngle, 0, 0),
    sprite(249, "FirstAreaWalkerBody", kInPausablesEnemyBodiesRoomObjects, kBox, kShown, 0, 0, 0).with_alterables(kAlterablesFirstAreaWalkerBody),
    sprite(250, "DesertSpawnerBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    tiled_backdrop(251, "FirstAreaRainBackdropA", kInRoomBackdrops),
    tiled_backdrop(252, "FirstAreaRainBackdropB", kInRoomBackdrops),
    tiled_backdrop(253, "StraitRoomBackdrop", kInRoomBackdrops),
    sprite(254, "N_Adrovna", kInPausablesRoomObjectsActors, kNone, kShown, kFollowAngle, 0, 0),
    sprite(255, "TitleFader", kInNoGroup, kNone, kShown, kFollowAngle, 462, 622).with_alterables(kAlterablesTitleFader),
    sprite(256, "ResultsBanner", kInRoomObjects, kNone, kShown, kFollowAngle, 0, 0),
    sprite(257, "SlidePreview", kInNoGroup, kMask, kShown, kFollowAngle, 0, 0),
    sprite(258, "WaterSprite", kInRoomObjects, kBox, kShown, kFollowAngle, 0, 0),
    sprite(259, "MapIcon", kInRoomObjects, kMask, kShown, 0, 0, 0),
    sprite(260, "Door", kInPausablesRoomObjects, kBox, kShown, kFollowAngle, 0, 0).starting_with("FarmDoor").with_alterables(kAlterablesDoor),
    array(261, "DialogueTable", true, {1, 1, 1, true}),
    sprite(262, "N_White", kInPausablesRoomObjectsActors, kBox, kShown, kFollowAngle | kNoRotation, 0, 0),
    sprite(263, "N_Black", kInPausablesRoomObjectsActors, kBox, kShown, kFollowAngle, 0, 0),
    sprite(264, "EyePounderBody", kInPausablesEnemyBodiesRoomObjects, kMask, kShown, kFollowAngle, 0, 0),
    array(265, "CreditsTable", true, {10, 1, 1, false}),
    tiled_backdrop(266, "ResultsBackdrop", kInRoomBackdrops),
    text_holder(267, "TitleTextA", false, kTextPlain),
    text_holder(268, "TitleTextB", false, kTextPlain),
};
// The size of kRows comes from its initialisers, so a forgotten or extra row stops the build here.
// ids_in_order() and plain_rows() rely on this count when they index kRows up to kObjectTypeCount.
static_assert(std::size(kRows) == kObjectTypeCount);

// Catches what the count alone cannot: with two rows swapped or one id repeated, the table still
// has 269 rows. If rows 12 and 13 changed places, i = 12 would meet id 13 and the result would be
// false.
constexpr bool ids_in_order() {
  for (int32_t i = 0; i < kObjectTypeCount; ++i) {
    if (kRows[i].id != i) return false;
  }
  return true;
}
static_assert(ids_in_order(), "rows must be in id order: the id indexes the table");

// The second rows of the two types that each frame places in its own variant.
constexpr Row kControlStateLevel = kRows[type_id::ControlState].sized(78, 118);
// Starts from the finished row 233, so name, class, collision and the size 32 x 32 stay shared,
// and only the area and room keys end up different. An edit to row 233 carries over to this
// variant, apart from its alterables, which are given anew here.
constexpr Row kLocationObjectStart = kRows[type_id::LocationObject].with_alterables(kAlterablesLocationObjectStart);

// Plain rows for callers: the builder type stays in this file.
constexpr std::array<ObjectTypeRow, kObjectTypeCount> plain_rows() {
  std::array<ObjectTypeRow, kObjectTypeCount> rows{};
  // Assigning a Row to an ObjectTypeRow keeps only the base part. The copy is shallow: the shader,
  // group and text pointers and the alterables span still refer to the constants above.
  for (int32_t i = 0; i < kObjectTypeCount; ++i) rows[i] = kRows[i];
  return rows;
}
// Built during compilation, so it is ready before any code runs, static initialisers included. The
// functions below hand out references into this copy and not into kRows.
constexpr std::array<ObjectTypeRow, kObjectTypeCount> kTable = plain_rows();
// The two second variants sit outside kTable, so a walk over object_type_rows() does not meet them
// and an id there still stands for exactly one row.
constexpr ObjectTypeRow kControlStateLevelRow = kControlStateLevel;
constexpr ObjectTypeRow kLocationObjectStartRow = kLocationObjectStart;

}  // namespace

// Returns a reference into kTable that stays valid for the whole run. The fallback makes wrong ids
// look alike: -1 from a failed get_object_type_id() and a group id such as 269 both give
// PlaceholderTypeA, whose class is none and whose id is 4, not the id asked for. A caller that
// needs to notice this has to check the id first. For ControlState and LocationObject the result
// is the 24 x 96 row and the row with area "house"; their other variants come from
// object_type_row_b().
const ObjectTypeRow& object_type_row(int32_t id) {
  // Callers pass type ids from the constants or from checked look-ups; anything else is a
  // programming error, answered with the never-created row 4 rather than a stray read.
  if (id < 0 || id >= kObjectTypeCount) return kTable[type_id::PlaceholderTypeA];
  // Position equals id, as ids_in_order() proved during compilation, so no search is needed: id 67
  // gives Mother.
  return kTable[id];
}

// Gives the second variant of the two types that have one, and null for every other id, valid or
// not, so the result must be tested before use. It does not stand for one fixed frame: for
// ControlState it is the Level frame's row, for LocationObject the START frame's. Code that picks
// a row for a frame has to know which way round each type is.
const ObjectTypeRow* object_type_row_b(int32_t id) {
  if (id == type_id::ControlState) return &kControlStateLevelRow;
  if (id == type_id::LocationObject) return &kLocationObjectStartRow;
  return nullptr;
}

// A view of kTable in id order; nothing is copied, and the span may be kept. sorted_names()
// depends on this walk giving each id from 0 to 268 once, because it uses the id as an index into
// an array of that size: a repeated id would leave another entry with an empty name.
std::span<const ObjectTypeRow> object_type_rows() { return kTable; }

const char* area_table_text() { return kAreaTableText; }
