// The final boss's set-up: the fight's keys, the opening state, the damage receiver and the 36
// parts of the body (all frames of "Plenmaw 2"), built once per fight; and the skip straight to
// the last phase on a new attempt after that phase was once reached.

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace alt::BossPart::FinalBoss;
namespace NPC = alt::NPC;

// Where every part is first made, and the hit point.
constexpr double kPartX = 1280, kPartY = 360, kHitPointX = 3000;
// The arena: its centre, its floor.
constexpr double kCentreX = 1280, kCentreY = 912, kFloor = 1328, kBodyBelowCentre = 64;
// The body's frames of "Plenmaw 2".
constexpr int kChestFrame = 4, kPieceFrame = 5, kNeckFrame = 6, kHeadFrame = 7, kLowerArmFrame = 8, kUpperArmFrame = 10;
constexpr int kRootFrame = 12, kTwinFrame = 13, kAnchorFrame = 8, kLostHandFrame = 15;
// Across both arms these make 2 x (5 + 6) = 22 sprites. Together with the 14 parts made singly,
// they give the 36 of the whole body.
constexpr int kLowerSegments = 5, kUpperSegments = 6;
// The arm roots hang 480 from the head, at 22.5 degrees on the right and 157.5 on the left.
constexpr double kRootDistance = 480, kRightRootDirection = 22.5, kLeftRootDirection = 157.5;
// The receiver: 80 by 80, 2400 health, taking hits as its lists say.
constexpr double kReceiverSize = 80, kReceiverHealth = 2400;
constexpr int kReceiverFrame = 2;
constexpr double kReceiverQuads = 30;
// The RoomProps of the arena's animation "10" at frame 92 go to the far layer.
constexpr int kFarPropFrame = 92;
// The skip: the body 420 below the centre, the state clock at 795, the hand lost, phase 2.
constexpr double kSkipBodyBelow = 420, kSkipClock = 795, kLostHand = 101, kSkipStage = 5, kLastPhaseTilt = 22;
constexpr double kSkipX = 1280, kSkipY = 10, kSkipDemoId = 666;
constexpr double kOpeningFirst = 9, kOpeningLater = 10;

// Starts each part alike: same point, back layer, and the kind number that later code finds it by.
// Callers then override the frame, layer or position where a part differs. The returned reference
// is good only until that part is destroyed.
Sprite& new_part(GameFrame& f, int kind_number) {
  Sprite& p = new_sprite(f, type_id::BossPart, kPartX, kPartY, level_layer::back);
  p.set_animation("Plenmaw 2");
  value(p, kind) = kind_number;
  return p;
}

// A negative width draws the sprite flipped left to right, so the left side reuses the right
// side's frames.
void mirror(Sprite& p) { p.set_width(static_cast<float>(-p.get_width())); }

// One arm section: `count` segments alternating two frames, each at its share of the section.
void build_arm(GameFrame& f, int kind_number, int count, int first_frame, double side_sign, int role_number) {
  // Counting from 1 makes the last segment's share exactly 1 and keeps the first above 0: five
  // segments get 0.2, 0.4, 0.6, 0.8 and 1.
  for (int i = 1; i <= count; ++i) {
    Sprite& s = new_part(f, kind_number);
    // The remainder alternates the given frame with the one after it: a lower arm from 8 runs 8,
    // 9, 8, 9, 8, and an upper arm from 10 runs 10, 11 three times.
    s.force_frame(first_frame + (i - 1) % 2);
    // Both operands become float before the division; as integers, each share but the last would
    // come out as 0.
    value(s, section_fraction) = static_cast<float>(i) / static_cast<float>(count);
    value(s, side) = side_sign;
    if (side_sign < 0) mirror(s);
    value(s, role) = role_number;
  }
}

// Serves four kinds by two independent tests, side and twin. A twin gets the same side, distance,
// direction and parent as its root, so the two share one placement.
void build_arm_root(Sprite& p, int kind_number) {
  const bool right = kind_number == final_part::right_root || kind_number == final_part::right_twin;
  const bool twin = kind_number == final_part::right_twin || kind_number == final_part::left_twin;
  p.force_frame(kRootFrame);
  value(p, side) = right ? 1 : -1;
  value(p, role) = final_role::hand;
  value(p, distance) = kRootDistance;
  value(p, direction) = right ? kRightRootDirection : kLeftRootDirection;
  if (!right) mirror(p);
  value(p, parent_kind) = final_part::head;
  // The twin swaps frame 12 for 13 and starts hidden on the front layer, so at first just the
  // plain root shows.
  if (twin) {
    p.force_frame(kTwinFrame);
    p.set_layer(level_layer::front);
    p.set_visible(false);
  }
}

// Makes three sprites: it finishes the head passed in and adds the eyes and the hit point. That is
// why the part loop throws away its own hit point, leaving one per fight.
void build_head(GameFrame& f, Sprite& head) {
  head.force_frame(kHeadFrame);
  value(head, parent_kind) = final_part::anchor;
  Sprite& eyes = new_sprite(f, type_id::Gadget, 0, 0, level_layer::back);
  eyes.set_animation("Plenmaw Eyes");
  value(eyes, alt::Gadget::kind) = gadget_kind::final_boss_eyes;
  Sprite& hit = new_part(f, final_part::hit_point);
  // Only x is moved, to 3000; y keeps the 360 given by new_part.
  hit.set_x(trunc_i32(kHitPointX));
  hit.set_animation("Plenmaw Hitpoint");
  hit.restart_animation();
  value(hit, parent_kind) = final_part::head;
  value(hit, move_rate) = 0;
  value(hit, turn_rate) = 0;
}

// The part just made for kind `k`: its frame, values, layer; the arms replace it by their rows.
void build_final_boss_part(GameFrame& f, Sprite& p, int k) {
  switch (k) {
    case final_part::far_layer:
    case final_part::middle_layer:
    case final_part::near_layer:
      // The three layer kinds use their own kind number as the frame, so renumbering those kinds
      // would change their pictures.
      p.force_frame(k);
      // The near layer leaves the case early: it stays on the back layer, behind the other sprites
      // there, while the other two go on to the far layer.
      if (k == final_part::near_layer) {
        p.move_to_back();
        break;
      }
      p.set_layer(level_layer::far);
      if (k == final_part::far_layer) {
        FrameObject* haze = nullptr;
        // Takes the first haze whose first_haze is 0 and ignores later matches. If none matches,
        // the part simply stays where set_layer put it on the far layer.
        for_each_instance(f, type_id::HazeLayer, [&haze](FrameObject& h) {
          if (haze == nullptr && value(h, alt::HazeLayer::first_haze) == 0) haze = &h;
        });
        if (haze != nullptr) p.move_behind(*haze);
      }
      break;
    case final_part::chest:
      p.force_frame(kChestFrame);
      // Parents are stored as kind numbers, not pointers, so a part may be made before its parent.
      // The chain runs from chest and side pieces to neck, then head, then the hidden anchor; the
      // arm roots and the hit point hang from the head.
      value(p, parent_kind) = final_part::neck;
      break;
    case final_part::right_piece:
    case final_part::left_piece:
      p.force_frame(kPieceFrame);
      value(p, side) = k == final_part::right_piece ? 1 : -1;
      value(p, parent_kind) = final_part::neck;
      if (k == final_part::left_piece) mirror(p);
      break;
    case final_part::right_lower_arm:
    case final_part::left_lower_arm:
      // One sprite per kind comes from the loop, but an arm section needs several. The single one
      // is dropped and build_arm makes the row, whose segments all carry this same kind.
      p.destroy();
      build_arm(f, k, kLowerSegments, kLowerArmFrame, k == final_part::right_lower_arm ? 1 : -1, final_role::lower_arm);
      break;
    case final_part::neck:
      p.force_frame(kNeckFrame);
      value(p, parent_kind) = final_part::head;
      break;
    case final_part::head: build_head(f, p); break;
    case final_part::right_upper_arm:
    case final_part::left_upper_arm:
      p.destroy();
      build_arm(f, k, kUpperSegments, kUpperArmFrame, k == final_part::right_upper_arm ? 1 : -1, final_role::upper_arm);
      break;
    case final_part::right_root:
    case final_part::right_twin:
    case final_part::left_root:
    case final_part::left_twin: build_arm_root(p, k); break;
    case final_part::hit_point: p.destroy(); break;  // made with the head
    case final_part::anchor:
      p.force_frame(kAnchorFrame);
      p.set_visible(false);
      break;
    default: break;
  }
}

// The receiver starts with full health but with enabled at 0. Its size is set twice, once in the
// NPC values and once on the sprite, so a change must reach both.
void create_final_boss_receiver(GameFrame& f) {
  Sprite& r = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  r.force_frame(kReceiverFrame);
  value(r, NPC::type) = npc_kind::final_boss_receiver;
  value(r, NPC::width) = kReceiverSize;
  value(r, NPC::height) = kReceiverSize;
  r.set_width(static_cast<float>(kReceiverSize));
  r.set_height(static_cast<float>(kReceiverSize));
  value(r, NPC::maxhealth) = kReceiverHealth;
  value(r, NPC::health) = kReceiverHealth;
  value(r, NPC::vulnerable) = 1;
  value(r, NPC::enabled) = 0;
  value(r, NPC::stompable) = 0;
  value(r, NPC::deathstyle) = 1;
  value(r, NPC::seeme) = 1;
  value(r, NPC::drop) = 0;
  value(r, NPC::quads) = kReceiverQuads;
  value(r, NPC::usurper) = 0;
  // Both lists hold eleven entries. The first has its only 0 in seventh place; the second is
  // nonzero only in second and eleventh place.
  text(r, NPC::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  text(r, NPC::weakmulti) = "0,-0.4,0,0,0,0,0,0,0,0,-0.35";
}

void init_final_boss_state(GameFrame& f, Hashtable& s) {
  // This default survives only if neither test below matches. Progress 0 or 1 forces 9 and
  // progress 2 forces 10, even over a stored value; progress 3 leaves whatever is there.
  s.set_int_if_absent_cached(HT_SLOT(), "wanim", static_cast<int>(FinalBossState::none));
  for (const char* key : {"wanim_add", "wanim_var1", "wanim_var2", "wanim_var3", "wanim_sine", "wanim_lerp", "wanim_lerpx",
                          "wanim_lerpy"}) {
    s.set_int_if_absent(key, 0);
  }
  const double progress = story_number(f, HT_SLOT(), "final_battle");
  if (progress <= 1) s.set_double_cached(HT_SLOT(), "wanim", kOpeningFirst);
  if (progress == 2) s.set_double_cached(HT_SLOT(), "wanim", kOpeningLater);
  create_final_boss_receiver(f);
}

}  // namespace

// Most keys are set only if absent, so values already stored survive this call;
// clear_final_boss_keys must run first for a start from the defaults. Without scene variables
// nothing is built.
void init_final_boss_fight(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  // Old parts go before new ones are made, or a second call would leave two bodies.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  s->set_int_if_absent_cached(HT_SLOT(), "wstart", 0);
  s->set_double_if_absent_cached(HT_SLOT(), "wcenter", kCentreX);
  s->set_double_if_absent_cached(HT_SLOT(), "wcentery", kCentreY);
  s->set_int_if_absent_cached(HT_SLOT(), "wscroll", 0);
  s->set_double_if_absent_cached(HT_SLOT(), "wred", kOpaque);
  s->set_double_if_absent_cached(HT_SLOT(), "wfloor", kFloor);
  s->set_int_if_absent_cached(HT_SLOT(), "whand", 0);
  // The body position is derived from the stored centre, not the constants, so the centre keys
  // must be set first. By default the body starts at 1280, 912 + 64 = 976.
  s->set_double_if_absent_cached(HT_SLOT(), "wbodx", s->get_number_cached(HT_SLOT(), "wcenter"));
  s->set_double_if_absent_cached(HT_SLOT(), "wbody", s->get_number_cached(HT_SLOT(), "wcentery") + kBodyBelowCentre);
  for (const char* key : {"from_x", "from_y", "from_xr", "from_yr", "from_xl", "from_yl", "from_a", "whangx", "whangy",
                          "wshakes", "worder3"}) {
    s->set_int_if_absent(key, 0);
  }
  s->set_string_if_absent_cached(HT_SLOT(), "worder", "0,1,2,3,5");
  s->set_string_if_absent_cached(HT_SLOT(), "worder2", "0,1,2,5");
  // Counted from worder2 as stored, so a list that was already there gets its own count.
  s->set_double_if_absent_cached(HT_SLOT(), "worder4", count_tokens_default(s->get_string_cached(HT_SLOT(), "worder2")));
  // A new fight may take the skip again.
  s->remove("wskipped");
  init_final_boss_state(f, *s);
  double k = 0;
  for (int i = 0; i < final_part::kCount; ++i) {
    // Raised before use, so kinds run from 1 to kCount and 0 is never built.
    k += 1;
    Sprite& p = new_part(f, trunc_i32(k));
    build_final_boss_part(f, p, trunc_i32(k));
  }
  for_each_instance(f, type_id::RoomProp, [](FrameObject& o) {
    Sprite& prop = sprite_of(o);
    if (prop.animation_is("10") && prop.get_frame() == kFarPropFrame) prop.set_layer(level_layer::far);
  });
}

// Removes every key the set-up and the skip write, plus some they don't. A key newly added to the
// set-up belongs here too, or its old value would outlast the if-absent defaults of the next
// fight.
void clear_final_boss_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for (const char* key : {"wstart", "wanim", "wanim_add", "wanim_var1", "wanim_var2", "wanim_var3", "wanim_sine", "wanim_lerp",
                          "wanim_lerpx", "wanim_lerpy", "wphase", "wb", "wb2", "wb3", "wscroll", "wshakes", "wslime", "wcenter",
                          "wcentery", "wfloor", "wbodx", "wbody", "wred", "whand", "whangx", "whangy", "from_x", "from_y", "from_a",
                          "from_xr", "from_yr", "from_xl", "from_yl", "worder", "worder2", "worder3", "worder4", "bossmax",
                          "wskipped"}) {
    s->remove(key);
  }
}

// Works on a fight already set up: it reads the centre and floor keys and alters the existing
// parts, so init_final_boss_fight has to come first.
void skip_to_final_phase(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  s->set_int_if_absent_cached(HT_SLOT(), "wskipped", 1);
  s->set_double_cached(HT_SLOT(), "wb", kSkipStage);
  s->set_int_if_absent_cached(HT_SLOT(), "wb2", 0);
  s->set_double_cached(HT_SLOT(), "wanim_add", kSkipClock);
  // Overwrites the opening position: with the default centre, 912 + 420 = 1332, just 4 below the
  // floor at 1328.
  s->set_double_cached(HT_SLOT(), "wbody", s->get_number_cached(HT_SLOT(), "wcentery") + kSkipBodyBelow);
  s->set_double_cached(HT_SLOT(), "whand", kLostHand);
  s->set_double_cached(HT_SLOT(), "wphase", as_number(FinalBossPhase::late));
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    value(p, move_rate) = 0;
    value(p, turn_rate) = 0;
  });
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::skiproom) = 1;
  value(scroll, alt::Scroll::forcex) = kSkipX;
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::x) = s->get_number_cached(HT_SLOT(), "wcenter");
  value(mother, alt::Mother::y) = s->get_number_cached(HT_SLOT(), "wfloor");
  Sprite& rider = new_sprite(f, type_id::R_Oduzereze, kSkipX, kSkipY, level_layer::sprites);
  // Without a Tavik that is on a layer there is nothing to order against, and the new sprite keeps
  // its place on the sprites layer.
  if (FrameObject* tavik = first_of(f, type_id::Tavik); tavik != nullptr && tavik->layer != nullptr) rider.move_behind(*tavik);
  Sprite& demo = new_sprite(f, type_id::Demo, kSkipX, kSkipY, level_layer::collisions);
  value(demo, alt::Demo::id) = kSkipDemoId;
  value(demo, alt::Demo::direction) = -1;
  value(demo, alt::Demo::uid) = -1;
  for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
    Sprite& p = sprite_of(o);
    // The kind is copied out first, so the tests after the destroy below compare this number and
    // no longer read the part.
    const double k = value(p, kind);
    if (k == final_part::head) value(p, angle_term_b) = kLastPhaseTilt;
    if (k == final_part::right_twin) p.destroy();
    // With its twin destroyed, hiding the right root leaves neither picture of that hand on the
    // arm; the left pair is untouched.
    if (k == final_part::right_root) p.set_visible(false);
    if (k == final_part::hit_point) {
      // The hit point's sprite is reused for the lost hand. The animation is changed before the
      // frame because frame 15 is meant in "Plenmaw 2", and stopping it holds that frame.
      p.set_animation("Plenmaw 2");
      p.force_frame(kLostHandFrame);
      p.stop_animation();
    }
  });
}
