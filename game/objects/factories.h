#pragma once
// The factories of the object types: create_object_<type id>(x, y) takes a block from the pool of
// the type's class and builds an object of that type in it, with the type's initial values. The
// object is on no layer and in no list yet; hand it to Frame::create_object. A factory never
// returns null: when its pool cannot grow the game logs it and ends with exit code 1.
//
// `ControlState` (2) and `LocationObject` (233) have a second factory each, for the variant the
// other frame places: create_object_2 is the START frame's 24 x 96 ControlState and
// create_object_2_b the Level frame's 78 x 118 one; create_object_233 is the Level frame's
// location ("house", "29+") and create_object_233_b the START frame's ("vesh", "3+").
// Types 4, 13, 25, 53, 85, 98, 164 and 201 are never created and have no factory.

#include <cstdint>
#include <type_traits>

#include "game/objects/object_type_table.h"

class FrameObject;
class Sprite;
class TiledBackdrop;
class NineSlice;
class TextHolder;
class Array;
class Hashtable;
class SteamObject;

// By id, for callers that read the type from data (level files, property strings): null for an
// id outside 0..268 or a type that is never created, so callers must check. `second_variant`
// picks the _b factory of types 2 and 233.
FrameObject* create_object_of_type(int32_t type_id, int x, int y, bool second_variant = false);

// An object of a type by its name, as its class: create_object_as<Sprite>(type_id::Effects, x, y),
// create_object_as<Hashtable>(type_id::StoryFlags, 0, 0). Event code creates objects this way, never
// through the numbered factories below. A type that is never created, or whose class is not T, is a
// fault of the caller: it is logged and the game ends, as when a pool cannot grow.
template <class T>
T* create_object_as(int32_t type_id, int x, int y);

// The class each kind of object is, for create_object_as.
template <class T>
constexpr ObjectClass object_class_of();
FrameObject* create_object_of_class(int32_t type_id, int x, int y, ObjectClass expected);

Sprite* create_object_0(int x, int y);  // PortraitCard
Sprite* create_object_1(int x, int y);  // TowerShockerBody
Sprite* create_object_2(int x, int y);  // ControlState
Sprite* create_object_2_b(int x, int y);  // ControlState, second variant
Sprite* create_object_3(int x, int y);  // Demo
Sprite* create_object_5(int x, int y);  // SpinChargerBody
Sprite* create_object_6(int x, int y);  // TurnerBody
Hashtable* create_object_7(int x, int y);  // SaveSlotReader
Sprite* create_object_8(int x, int y);  // ForestShockerBody
TiledBackdrop* create_object_9(int x, int y);  // DesertBackdrop
Sprite* create_object_10(int x, int y);  // N_Elite
Sprite* create_object_11(int x, int y);  // ForestEnemyBodyA
Sprite* create_object_12(int x, int y);  // TowerEnemyBodyA
TextHolder* create_object_14(int x, int y);  // SpareText
TextHolder* create_object_15(int x, int y);  // TextTestHelp
SteamObject* create_object_16(int x, int y);  // Achievements
Sprite* create_object_17(int x, int y);  // N_Silver
TiledBackdrop* create_object_18(int x, int y);  // VillageParallax
TextHolder* create_object_19(int x, int y);  // ControlsHelpText
TextHolder* create_object_20(int x, int y);  // ValueText
Sprite* create_object_21(int x, int y);  // N_Drusanne
Sprite* create_object_22(int x, int y);  // N_Klemmet
Sprite* create_object_23(int x, int y);  // N_Fulgo
Sprite* create_object_24(int x, int y);  // N_Vemmeli
Sprite* create_object_26(int x, int y);  // N_TGirl2
Sprite* create_object_27(int x, int y);  // N_TGirl1
Sprite* create_object_28(int x, int y);  // N_TBoy1
Sprite* create_object_29(int x, int y);  // N_TBoy2
Sprite* create_object_30(int x, int y);  // N_Nesbik
Array* create_object_31(int x, int y);  // MapGrid
Sprite* create_object_32(int x, int y);  // N_Tropp
Sprite* create_object_33(int x, int y);  // Randoms
Sprite* create_object_34(int x, int y);  // DialoguePortrait
Sprite* create_object_35(int x, int y);  // Textbox
Array* create_object_36(int x, int y);  // SpareArray
Array* create_object_37(int x, int y);  // InventoryTable
TextHolder* create_object_38(int x, int y);  // PowerupNameList
Sprite* create_object_39(int x, int y);  // N_Castoval
Sprite* create_object_40(int x, int y);  // N_Sumira
Sprite* create_object_41(int x, int y);  // N_Wenzi
Sprite* create_object_42(int x, int y);  // N_Usselt
Sprite* create_object_43(int x, int y);  // N_Plimsey
Sprite* create_object_44(int x, int y);  // N_Harrik
Sprite* create_object_45(int x, int y);  // N_Bodrik
Sprite* create_object_46(int x, int y);  // SpareSpriteA
Sprite* create_object_47(int x, int y);  // N_Gavrosh
Sprite* create_object_48(int x, int y);  // GooSpitterBody
TiledBackdrop* create_object_49(int x, int y);  // SnowLayerA
TiledBackdrop* create_object_50(int x, int y);  // SnowLayerB
TiledBackdrop* create_object_51(int x, int y);  // IsleBackdropA
TiledBackdrop* create_object_52(int x, int y);  // IsleBackdropB
Hashtable* create_object_54(int x, int y);  // StoryFlags
TextHolder* create_object_55(int x, int y);  // SpareIdList
TextHolder* create_object_56(int x, int y);  // KeyItemIconList
Sprite* create_object_57(int x, int y);  // N_Quib
Sprite* create_object_58(int x, int y);  // N_Salvendric
Sprite* create_object_59(int x, int y);  // N_Soldier
Sprite* create_object_60(int x, int y);  // MountainWalkerBody
Sprite* create_object_61(int x, int y);  // ForestEnemyBodyB
Sprite* create_object_62(int x, int y);  // StaticDecor
TiledBackdrop* create_object_63(int x, int y);  // MistLayer
TiledBackdrop* create_object_64(int x, int y);  // IsleBackdropC
TiledBackdrop* create_object_65(int x, int y);  // IsleBackdropD
TiledBackdrop* create_object_66(int x, int y);  // IsleBackdropE
Sprite* create_object_67(int x, int y);  // Mother
Sprite* create_object_68(int x, int y);  // SpareSpriteB
Sprite* create_object_69(int x, int y);  // BossPart
Sprite* create_object_70(int x, int y);  // FirstAreaEnemyBody
Sprite* create_object_71(int x, int y);  // N_Yeska
Sprite* create_object_72(int x, int y);  // N_Kestil
Sprite* create_object_73(int x, int y);  // N_Ibbet
Sprite* create_object_74(int x, int y);  // N_Sarrick
Sprite* create_object_75(int x, int y);  // ScenerySprite
Sprite* create_object_76(int x, int y);  // N_Ash
Sprite* create_object_77(int x, int y);  // BlockerBossBody
Sprite* create_object_78(int x, int y);  // FactionAreaProp
Sprite* create_object_79(int x, int y);  // RusherBody
Sprite* create_object_80(int x, int y);  // FactionEnemyBody
Sprite* create_object_81(int x, int y);  // ThrowerBody
TiledBackdrop* create_object_82(int x, int y);  // PulleyRope
TiledBackdrop* create_object_83(int x, int y);  // VillageBackdropA
TiledBackdrop* create_object_84(int x, int y);  // VillageBackdropB
Sprite* create_object_86(int x, int y);  // NPC
Sprite* create_object_87(int x, int y);  // Effects
Sprite* create_object_88(int x, int y);  // MenuElement
Sprite* create_object_89(int x, int y);  // SolidWall
TiledBackdrop* create_object_90(int x, int y);  // VillageBackdropC
Sprite* create_object_91(int x, int y);  // AnimatedDecor
Sprite* create_object_92(int x, int y);  // N_Bluvanek
TextHolder* create_object_93(int x, int y);  // AreaTable
Sprite* create_object_94(int x, int y);  // N_Black2
Sprite* create_object_95(int x, int y);  // N_Dunmarrow
Sprite* create_object_96(int x, int y);  // N_Trastel
Sprite* create_object_97(int x, int y);  // N_Gorwin
Sprite* create_object_99(int x, int y);  // DesertEnemyBody
Sprite* create_object_100(int x, int y);  // ExplosiveBody
Sprite* create_object_101(int x, int y);  // SpitHopperBody
Sprite* create_object_102(int x, int y);  // PanelTemplate
Array* create_object_103(int x, int y);  // LandmarkTable
Hashtable* create_object_104(int x, int y);  // EnemyMemory
Sprite* create_object_105(int x, int y);  // N_Mechanic
Sprite* create_object_106(int x, int y);  // N_Pimbrel
Sprite* create_object_107(int x, int y);  // N_Tulvo
Sprite* create_object_108(int x, int y);  // N_Dremond
Sprite* create_object_109(int x, int y);  // N_Mevi
Sprite* create_object_110(int x, int y);  // N_Grey
Sprite* create_object_111(int x, int y);  // N_Harrik3
Sprite* create_object_112(int x, int y);  // N_Star
Sprite* create_object_113(int x, int y);  // N_Gandel
Sprite* create_object_114(int x, int y);  // N_Orvette
Sprite* create_object_115(int x, int y);  // N_Bruvo
Sprite* create_object_116(int x, int y);  // Tavik
Sprite* create_object_117(int x, int y);  // ViewAnchor
Sprite* create_object_118(int x, int y);  // ViewEdgeLeft
Sprite* create_object_119(int x, int y);  // ViewEdgeRight
Sprite* create_object_120(int x, int y);  // ViewEdgeTop
Sprite* create_object_121(int x, int y);  // ViewEdgeBottom
Sprite* create_object_122(int x, int y);  // N_Mirrowen
Sprite* create_object_123(int x, int y);  // N_Pirrel
Sprite* create_object_124(int x, int y);  // N_Nesrelle
Sprite* create_object_125(int x, int y);  // N_Havrosk
Sprite* create_object_126(int x, int y);  // N_Tobba
Sprite* create_object_127(int x, int y);  // N_Fresk
Sprite* create_object_128(int x, int y);  // N_Wemmet
Sprite* create_object_129(int x, int y);  // N_Jessaro
Sprite* create_object_130(int x, int y);  // N_Huxol
TiledBackdrop* create_object_131(int x, int y);  // DarkCityBackdrop
Sprite* create_object_132(int x, int y);  // N_Kovash
Sprite* create_object_133(int x, int y);  // N_Tuvenne
Sprite* create_object_134(int x, int y);  // EdgeBar
Sprite* create_object_135(int x, int y);  // TintOverlay
Sprite* create_object_136(int x, int y);  // CityEnemyBody
Sprite* create_object_137(int x, int y);  // N_Mother
TextHolder* create_object_138(int x, int y);  // LevelText
Sprite* create_object_139(int x, int y);  // IsleBiterBody
Sprite* create_object_140(int x, int y);  // PlayerBody
Sprite* create_object_141(int x, int y);  // PlayerArm
Sprite* create_object_142(int x, int y);  // PlayerShot
Hashtable* create_object_143(int x, int y);  // SceneVariables
TiledBackdrop* create_object_144(int x, int y);  // ParallaxLayerD
Sprite* create_object_145(int x, int y);  // IsleWalkerBody
Sprite* create_object_146(int x, int y);  // IsleBlobBody
Sprite* create_object_147(int x, int y);  // IsleSpitterBody
Sprite* create_object_148(int x, int y);  // N_Chrome
Sprite* create_object_149(int x, int y);  // N_WiseVesh
Sprite* create_object_150(int x, int y);  // N_Corner
Sprite* create_object_151(int x, int y);  // CityTrapBody
Sprite* create_object_152(int x, int y);  // N_Cat
Sprite* create_object_153(int x, int y);  // N_Glass
Array* create_object_154(int x, int y);  // ProgressTable
Array* create_object_155(int x, int y);  // RoomStateTable
Sprite* create_object_156(int x, int y);  // N_Lorcanzo
Sprite* create_object_157(int x, int y);  // N_Scientist
TiledBackdrop* create_object_158(int x, int y);  // ParallaxLayerC
TiledBackdrop* create_object_159(int x, int y);  // ParallaxLayerB
TiledBackdrop* create_object_160(int x, int y);  // ParallaxLayerA
Sprite* create_object_161(int x, int y);  // Scroll
Sprite* create_object_162(int x, int y);  // Gadget
Sprite* create_object_163(int x, int y);  // TextBoxPiece
TiledBackdrop* create_object_165(int x, int y);  // EndingBackdropA
TiledBackdrop* create_object_166(int x, int y);  // EndingBackdropB
Sprite* create_object_167(int x, int y);  // IsleShooterBody
Sprite* create_object_168(int x, int y);  // N_Grask
Array* create_object_169(int x, int y);  // SpareArrayB
Sprite* create_object_170(int x, int y);  // N_Father
Sprite* create_object_171(int x, int y);  // EastFactionEnemyBodyA
Sprite* create_object_172(int x, int y);  // TitleWidget
Hashtable* create_object_173(int x, int y);  // Settings
NineSlice* create_object_174(int x, int y);  // MenuPanel
Sprite* create_object_175(int x, int y);  // Platform
Sprite* create_object_176(int x, int y);  // N_Dunmo
Array* create_object_177(int x, int y);  // CutsceneTable
Array* create_object_178(int x, int y);  // SceneFile
TiledBackdrop* create_object_179(int x, int y);  // EffectBackdrop
TiledBackdrop* create_object_180(int x, int y);  // StraitBackdropA
TiledBackdrop* create_object_181(int x, int y);  // StraitBackdropB
Sprite* create_object_182(int x, int y);  // StraitSprite
TiledBackdrop* create_object_183(int x, int y);  // StraitBackdropC
TiledBackdrop* create_object_184(int x, int y);  // DarkCaveBackdropA
Sprite* create_object_185(int x, int y);  // EastFactionEnemyBodyB
Sprite* create_object_186(int x, int y);  // N_Harrik2
Sprite* create_object_187(int x, int y);  // N_HazardArmor
TiledBackdrop* create_object_188(int x, int y);  // RainLayerA
TiledBackdrop* create_object_189(int x, int y);  // RainLayerB
Sprite* create_object_190(int x, int y);  // SolidSlab
Sprite* create_object_191(int x, int y);  // N_Shielder
Sprite* create_object_192(int x, int y);  // ForestCritterBody
TiledBackdrop* create_object_193(int x, int y);  // HazeLayer
TiledBackdrop* create_object_194(int x, int y);  // MapBackdrop
TiledBackdrop* create_object_195(int x, int y);  // ElevatorBackdropA
TiledBackdrop* create_object_196(int x, int y);  // ElevatorBackdropB
TiledBackdrop* create_object_197(int x, int y);  // ElevatorBackdropC
TiledBackdrop* create_object_198(int x, int y);  // SkyBackdrop
TiledBackdrop* create_object_199(int x, int y);  // DreamBackdropA
TiledBackdrop* create_object_200(int x, int y);  // DreamBackdropB
Sprite* create_object_202(int x, int y);  // NightmareSpot
TiledBackdrop* create_object_203(int x, int y);  // TrainBackdropA
TiledBackdrop* create_object_204(int x, int y);  // DesertBackdropB
TiledBackdrop* create_object_205(int x, int y);  // TrainBackdropB
TiledBackdrop* create_object_206(int x, int y);  // TrainBackdropC
TiledBackdrop* create_object_207(int x, int y);  // TrainBackdropD
TiledBackdrop* create_object_208(int x, int y);  // DarkCaveBackdropB
TiledBackdrop* create_object_209(int x, int y);  // DarkCaveBackdropC
TiledBackdrop* create_object_210(int x, int y);  // NightmareBackdrop
TiledBackdrop* create_object_211(int x, int y);  // CogBackdrop
Sprite* create_object_212(int x, int y);  // PromptIcon
TiledBackdrop* create_object_213(int x, int y);  // ScrollingPattern
TiledBackdrop* create_object_214(int x, int y);  // PanningBackdrop
Sprite* create_object_215(int x, int y);  // R_Oduzereze
Sprite* create_object_216(int x, int y);  // ForestEnemyBodyC
Array* create_object_217(int x, int y);  // RoomMap
Array* create_object_218(int x, int y);  // AreaMap
Sprite* create_object_219(int x, int y);  // RoomProp
Sprite* create_object_220(int x, int y);  // HudPiece
Sprite* create_object_221(int x, int y);  // DreamCreatureBody
TiledBackdrop* create_object_222(int x, int y);  // CreditsBackdrop
Sprite* create_object_223(int x, int y);  // GadgetPiece
TextHolder* create_object_224(int x, int y);  // SkipHelpText
Sprite* create_object_225(int x, int y);  // N_Obrenn
Sprite* create_object_226(int x, int y);  // ButtonPrompt
Array* create_object_227(int x, int y);  // SaveSlotTable
Array* create_object_228(int x, int y);  // TweakTable
Sprite* create_object_229(int x, int y);  // SolidTileA
Sprite* create_object_230(int x, int y);  // SolidTileB
Sprite* create_object_231(int x, int y);  // SolidTileC
Sprite* create_object_232(int x, int y);  // SolidTileD
Sprite* create_object_233(int x, int y);  // LocationObject
Sprite* create_object_233_b(int x, int y);  // LocationObject, second variant
Sprite* create_object_234(int x, int y);  // DialogueText
Sprite* create_object_235(int x, int y);  // TriggerZone
Sprite* create_object_236(int x, int y);  // SkyBand
TiledBackdrop* create_object_237(int x, int y);  // FirstAreaBackdropA
TiledBackdrop* create_object_238(int x, int y);  // FirstAreaBackdropB
TiledBackdrop* create_object_239(int x, int y);  // FirstAreaBackdropC
Array* create_object_240(int x, int y);  // CraftTable
Sprite* create_object_241(int x, int y);  // GadgetMarker
Array* create_object_242(int x, int y);  // MusicTable
Sprite* create_object_243(int x, int y);  // N_Varrowyn
Sprite* create_object_244(int x, int y);  // N_Sannivet
Sprite* create_object_245(int x, int y);  // N_Controller
Sprite* create_object_246(int x, int y);  // ObstacleBox
Sprite* create_object_247(int x, int y);  // FirstAreaHopperBody
Sprite* create_object_248(int x, int y);  // FirstAreaChargerBody
Sprite* create_object_249(int x, int y);  // FirstAreaWalkerBody
Sprite* create_object_250(int x, int y);  // DesertSpawnerBody
TiledBackdrop* create_object_251(int x, int y);  // FirstAreaRainBackdropA
TiledBackdrop* create_object_252(int x, int y);  // FirstAreaRainBackdropB
TiledBackdrop* create_object_253(int x, int y);  // StraitRoomBackdrop
Sprite* create_object_254(int x, int y);  // N_Adrovna
Sprite* create_object_255(int x, int y);  // TitleFader
Sprite* create_object_256(int x, int y);  // ResultsBanner
Sprite* create_object_257(int x, int y);  // SlidePreview
Sprite* create_object_258(int x, int y);  // WaterSprite
Sprite* create_object_259(int x, int y);  // MapIcon
Sprite* create_object_260(int x, int y);  // Door
Array* create_object_261(int x, int y);  // DialogueTable
Sprite* create_object_262(int x, int y);  // N_White
Sprite* create_object_263(int x, int y);  // N_Black
Sprite* create_object_264(int x, int y);  // EyePounderBody
Array* create_object_265(int x, int y);  // CreditsTable
TiledBackdrop* create_object_266(int x, int y);  // ResultsBackdrop
TextHolder* create_object_267(int x, int y);  // TitleTextA
TextHolder* create_object_268(int x, int y);  // TitleTextB

template <class T>
constexpr ObjectClass object_class_of() {
  if constexpr (std::is_same_v<T, Sprite>) return ObjectClass::sprite;
  if constexpr (std::is_same_v<T, TiledBackdrop>) return ObjectClass::tiled_backdrop;
  if constexpr (std::is_same_v<T, NineSlice>) return ObjectClass::nine_slice;
  if constexpr (std::is_same_v<T, TextHolder>) return ObjectClass::text_holder;
  if constexpr (std::is_same_v<T, Array>) return ObjectClass::array;
  if constexpr (std::is_same_v<T, Hashtable>) return ObjectClass::hashtable;
  if constexpr (std::is_same_v<T, SteamObject>) return ObjectClass::steam_object;
  return ObjectClass::none;
}

template <class T>
T* create_object_as(int32_t type_id, int x, int y) {
  static_assert(object_class_of<T>() != ObjectClass::none, "create_object_as takes an object class");
  return static_cast<T*>(create_object_of_class(type_id, x, y, object_class_of<T>()));
}
