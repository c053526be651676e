// The creature's body: the joints that place its parts, the boxes that follow it, and the rider
// on its saddle.

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

using namespace creature_fight;

// The creature's joints: the torso hung from the main point, four two-joint legs whose feet rest
// on the ground line, the fifteen-segment tail as a chain, the ball form's ring, and the three
// boxes that follow the body (the head box, the body box with its contact damage and push-out,
// the head sprite). In debug mode letter keys force behaviours.
namespace {

namespace B = alt::BossPart::CityCreature;
namespace N = alt::NPC;

// Offsets of the head box from the middle of the head sprite, in pixels: 50 down, and 48 against
// the sign of maindd.
constexpr double kHeadBoxDrop = 50, kHeadBoxStep = 48;
// kPushMargin is the gap left between the protagonist and the box edge he is pushed to.
// kWallMargin is the extra room that must remain before a limit, or the push is skipped.
constexpr double kPushMargin = 32, kWallMargin = 64;

bool kind_is(const FrameObject& p, int32_t kind) { return value(p, B::kind) == kind; }
bool index_is(const FrameObject& p, int32_t index) { return value(p, B::part_index) == index; }
bool npc_of(const FrameObject& n, int32_t kind) { return value(n, N::type) == kind; }
// Alpha is carried over, so a fade set elsewhere survives the tint.
void tint(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }

// The steps hand results to each other through scene variables, not return values: gox, goy and
// goa hold the current origin and angle, jointx1/jointy1 the upper joint, jointx2/jointy2 the
// foot. Each leg overwrites them, so a leg has to be finished (hip, foot, then knee or shin)
// before the next begins.
struct Joints {
  GameFrame& f;

  double get(Key k) { return creature_fight::get(f, k); }

  // The event's parts: those of the joints' selection that pass `keep`, with `pose` written on each,
  // then moved; `after` sees the first of them.
  template <class Keep, class Pose, class After>
  void place(Keep keep, Pose pose, After after) {
    // The pose is written before the move so that the move works with this pass's values, and
    // `after` comes last so that it reads where the part ended up. The origin keys must be set
    // before place() is called.
    with_kept(f, type_id::BossPart, SelectionStart::keep, keep, [&](InstanceList& parts) {
      for_each_selected(parts, pose);
      move_creature_parts(f);
      after(*first_selected(parts));
    });
  }

  void origin_at_main_point() {
    set(f, Key::gox, get(Key::mainx));
    set(f, Key::goy, get(Key::mainy));
  }
  // A hip: the next joint hangs from it.
  void hip_is_origin(FrameObject& hip, bool from_action_point) {
    set(f, Key::gox, hip.exact_x);
    set(f, Key::goy, hip.exact_y);
    set(f, Key::goa2, 0);
    // The foot's origin stays at the hip itself, while the upper joint used for the knee or shin
    // can sit at the sprite's action point instead. Back hips ask for that, front hips do not.
    // goa2 was zeroed just above, so a front foot placed next gets 0 + 80 = 80 degrees.
    double x = hip.exact_x, y = hip.exact_y;
    if (from_action_point) {
      x = sprite_of(hip).action_point_x(0);
      y = sprite_of(hip).action_point_y(0);
    }
    set(f, Key::jointx1, x);
    set(f, Key::jointy1, y);
  }
  void foot_is_second_joint(FrameObject& foot) {
    // Hands the origin back to the main point, otherwise the next leg's hip would hang from this
    // leg's hip.
    origin_at_main_point();
    set(f, Key::jointx2, foot.exact_x);
    set(f, Key::jointy2, foot.exact_y);
  }

  // A knee between hip and foot, pushed against the facing by how much closer than 180 pixels
  // they are vertically; the push turns the leg's hip on the next pass.
  template <class WritePush>
  void knee(int32_t index, WritePush write_push) {
    // Needs both joints of the same leg, so it runs after that leg's hip and foot.
    const double jx1 = get(Key::jointx1), jy1 = get(Key::jointy1);
    const double jx2 = get(Key::jointx2), jy2 = get(Key::jointy2);
    with_kept(
        f, type_id::BossPart, SelectionStart::keep, [index](FrameObject& p) { return index_is(p, index); },
        [&](InstanceList& knees) {
          for_each_selected(knees, [&](FrameObject& k) {
            // The offset runs from -90 (joints level) to 0 (180 or more apart). With jy1 300 and
            // jy2 400 the gap is 100, 100 - 180 = -80, and half of that gives -40.
            value(k, B::offset_x) = static_cast<float>(std::clamp(std::abs(jy1 - jy2) - 180, -180.0, 0.0)) * 0.5f;
          });
          // Turns the offset into a hip angle between -25 (leg stretched) and 65 (joints level).
          // The offset of -40 gives 40 - 25 = 15.
          write_push(-value(*first_selected(knees), B::offset_x) - 25);
          for_each_selected(knees, [&](FrameObject& k) {
            // The knee sits at the midpoint of the two joints, shifted sideways by the offset.
            // Multiplying by the mirror makes it bend the other way when the creature faces left.
            k.set_position(value(k, B::mirror) * value(k, B::offset_x) + (static_cast<float>(jx2 + jx1) * 0.5f),
                           static_cast<float>(jy2 + jy1) * 0.5f);
          });
        });
  }

  // A shin from the hip's joint to the foot.
  void shin(int32_t index) {
    const double jx1 = get(Key::jointx1), jy1 = get(Key::jointy1);
    const double jx2 = get(Key::jointx2), jy2 = get(Key::jointy2);
    for_each_where(
        f, type_id::BossPart, SelectionStart::keep, [index](FrameObject& p) { return index_is(p, index); },
        [&](FrameObject& p) {
          // The shin's own position is the foot's, and its angle is then measured from the upper
          // joint to that point, so the position must be set first.
          p.set_position(jx2, jy2);
          // Both ends are cut to whole pixels before the angle is taken, so movement within a
          // pixel does not turn the sprite.
          const double a = std::atan2(trunc_i32(p.exact_y) - trunc_i32(jy1), trunc_i32(p.exact_x) - trunc_i32(jx1)) *
                           kDegreesPerRadian;
          // A mirrored part is drawn with a negative width, so its angle needs half a turn taken
          // off. For a foot straight below the joint, atan2 gives 90, and the mirrored sprite gets
          // -90.
          sprite_of(p).set_angle(static_cast<float>(value(p, B::mirror) == -1 ? a - 180 : a));
        });
  }

  // The main body goes first because its angle, stored in goa, turns the rest of the torso and the
  // hips of legs 1 and 2. Moving a leg ahead of it would use the previous pass's angle.
  void body_and_legs() {
    origin_at_main_point();
    place([](FrameObject& p) { return kind_is(p, creature_part::main_body); },
          [](FrameObject&) {}, [&](FrameObject& body) {
            set(f, Key::goa, value(body, B::angle));
            // With followtorso at 1 the rear body, chest, head and leg 1's hip hang from the
            // placed body, otherwise from the main point. The first foot resets the origin, so
            // legs 2 to 4 hang from the main point either way.
            if (get(Key::followtorso) == 1) {
              set(f, Key::gox, body.exact_x);
              set(f, Key::goy, body.exact_y);
            }
          });
    const double goa = get(Key::goa);
    const auto torso = [&](int32_t kind, double turn, double radius) {
      place([kind](FrameObject& p) { return kind_is(p, kind); },
            [&](FrameObject& p) {
              // The turn is added to the body's angle. At a body angle of 10 the chest gets 12
              // degrees at radius 204, the head 16 at 232 and the rear body -148 at 75.
              value(p, B::circle_angle) = goa + turn;
              value(p, B::radius) = radius;
            },
            [](FrameObject&) {});
    };
    torso(creature_part::rear_body, -158, 75);
    torso(creature_part::chest, 2, 204);
    torso(creature_part::head, 6, 232);
    // Leg 1: hip 16, foot 15, knee 14, from the torso origin.
    const double front1 = get(Key::pushjointfront1);
    place([](FrameObject& p) { return index_is(p, 16); },
          [&](FrameObject& p) {
            value(p, B::circle_angle) = goa + 125;
            value(p, B::radius) = 22;
            // This is the push the knee stored on the previous pass; the knee of this pass is
            // placed further down, after the hip it depends on.
            value(p, B::angle_offset) = front1;
          },
          [&](FrameObject& hip) { hip_is_origin(hip, false); });
    front_foot(15, true);
    knee(14, [&](double push) { set(f, Key::pushjointfront1, push); });
    // Leg 2: hip 9, foot 7, shin 8, from the main point.
    back_hip(9, goa + 175, 177, get(Key::pushjointback1));
    back_foot(7);
    shin(8);
    // Leg 3: hip 5, foot 4, knee 3.
    const double front2 = get(Key::pushjointfront2);
    place([](FrameObject& p) { return index_is(p, 5); },
          [&](FrameObject& p) {
            // A fixed angle without goa, so this hip does not swing with the body as leg 1's does.
            // Leg 4's hip is fixed in the same way at 80.
            value(p, B::circle_angle) = 11;
            value(p, B::radius) = 174;
            value(p, B::angle_offset) = front2;
          },
          [&](FrameObject& hip) { hip_is_origin(hip, false); });
    front_foot(4, false);
    knee(3, [&](double push) { set(f, Key::pushjointfront2, push); });
    // Leg 4: hip 2, foot 0, shin 1.
    back_hip(2, 80, 30, get(Key::pushjointback2));
    back_foot(0);
    shin(1);
  }

  void front_foot(int32_t index, bool to_front) {
    const double goa2 = get(Key::goa2);
    place([index](FrameObject& p) { return index_is(p, index); },
          [&](FrameObject& p) {
            value(p, B::circle_angle) = goa2 + 80;
            value(p, B::radius) = 136;
          },
          [&](FrameObject& foot) {
            foot_is_second_joint(foot);
            // Leg 1's foot is raised to the front of its layer on each pass; leg 3 passes false
            // and keeps its depth.
            if (to_front) foot.move_to_front();
          });
  }
  void back_hip(int32_t index, double turn, double radius, double push_back) {
    place([index](FrameObject& p) { return index_is(p, index); },
          [&](FrameObject& p) {
            value(p, B::circle_angle) = turn;
            value(p, B::radius) = radius;
            // Back hips take their push negated and in base_angle, where front hips take it as it
            // is in angle_offset.
            value(p, B::base_angle) = -push_back;
          },
          [&](FrameObject& hip) { hip_is_origin(hip, true); });
  }
  void back_foot(int32_t index) {
    const double goa2 = get(Key::goa2);
    place([index](FrameObject& p) { return index_is(p, index); },
          [&](FrameObject& p) {
            value(p, B::circle_angle) = goa2 + 107;
            value(p, B::radius) = 106;
          },
          [&](FrameObject& foot) { foot_is_second_joint(foot); });
  }

  // Runs after body_and_legs because the chain starts at the rear body's new position. It reuses
  // jointx1, jointy1 and goa, so the legs must be done with them.
  void tail() {
    for_each_where(
        f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return kind_is(p, creature_part::rear_body); },
        [&](FrameObject& rear, int i) {
          // One rear body anchors the chain. The root is 80 pixels from it at -110 degrees, about
          // 27 behind and 75 above, and goa starts at 0 so that the first segment inherits no
          // bend.
          if (i > 0) return;
          set(f, Key::jointx1, rear.exact_x + cos_deg(-110) * 80 * value(rear, B::mirror));
          set(f, Key::jointy1, rear.exact_y + sin_deg(-110) * 80);
          set(f, Key::goa, 0);
        });
    const double ground = get(Key::ground);
    // Each segment reads the joint left by the one before and then leaves its own, so the
    // selection order is the order of the chain.
    for_each_where(
        f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return kind_is(p, creature_part::tail); },
        [&](FrameObject& seg) {
          value(seg, B::radius) = 24;
          sprite_of(seg).set_angle(static_cast<float>(value(seg, B::angle_offset)) + static_cast<float>(value(seg, B::base_angle)));
          // goa holds the extra angle of the previous segment alone, so bends do not add up along
          // the tail. With 5 from the previous one, a circle angle of 180 and its own extra angle
          // of 3, the segment sits at 188.
          const double t = get(Key::goa) + value(seg, B::circle_angle) + value(seg, B::extra_angle);
          const double reach = value(seg, B::extra_radius) + value(seg, B::radius);
          const double jx1 = get(Key::jointx1), jy1 = get(Key::jointy1);
          const double tx = jx1 + reach * cos_deg(t) * value(seg, B::mirror);
          // Without an ease rate the segment snaps to its target, with y rounded before the offset
          // is added. With one it covers part of the remaining gap on each pass: a rate of 6 at 60
          // passes a second closes a tenth of it.
          if (value(seg, B::ease_rate) == 0) {
            seg.set_position(tx, round_half_up(jy1 + reach * sin_deg(t)) + value(seg, B::offset_y));
          } else {
            const double ty = jy1 + reach * sin_deg(t) + value(seg, B::offset_y);
            const double k = dt() * value(seg, B::ease_rate);
            seg.set_position(seg.exact_x + (tx - seg.exact_x) * k, seg.exact_y + (ty - seg.exact_y) * k);
          }
          set(f, Key::jointx1, seg.exact_x);
          set(f, Key::jointy1, seg.exact_y);
          set(f, Key::goa, value(seg, B::extra_angle));
          // The ground limit comes after the joint is stored, so the next segment hangs from the
          // unlimited position and the chain's shape is not bent by the ground.
          if (seg.exact_y >= ground - 16) seg.set_y(ground - 16);
        });
  }

  void head_box_on_sprite(FrameObject& box, FrameObject& head_sprite) {
    // The middle comes from the edges, not from the sprite's position, so it holds wherever the
    // image's origin lies. A middle of (600, 300) with maindd 1 puts the box at (552, 350).
    const double cx = static_cast<float>(head_sprite.get_box_edge(BoxEdge::left) + head_sprite.get_box_edge(BoxEdge::right)) * 0.5f;
    const double cy = static_cast<float>(head_sprite.get_box_edge(BoxEdge::top) + head_sprite.get_box_edge(BoxEdge::bottom)) * 0.5f;
    box.set_position(cx - get(Key::maindd) * kHeadBoxStep, cy + kHeadBoxDrop);
  }

  void head(bool frozen) {
    const double ground = get(Key::ground);
    if (!frozen) {
      // Keeps the head at least 120 pixels above the ground line. It precedes the copy of the
      // head's position to the sprite, so sprite and box follow the limited position. The
      // head-down state skips it, since there the head may go lower.
      for_each_where(
          f, type_id::BossPart, SelectionStart::keep,
          [ground](FrameObject& p) { return kind_is(p, creature_part::head) && p.exact_y >= ground - 120; },
          [ground](FrameObject& p) { p.set_y(ground - 120); });
    }
    SelectionGuard heads(f, type_id::BossPart, SelectionStart::keep);
    // Narrows the parts to heads so that partner() pairs the k-th head sprite with the k-th head,
    // not with some other part.
    keep_selected(f.instances(type_id::BossPart), [](FrameObject& p) { return kind_is(p, creature_part::head); });
    const double facing = get(Key::maind);
    with_kept(
        f, type_id::Effects, SelectionStart::select_all,
        [](FrameObject& e) { return value(e, alt::Effects::type) == creature_effect::head_sprite; },
        [&](InstanceList& sprites) {
          for_each_selected(sprites, [&](FrameObject& e, int k) {
            FrameObject& part = *partner(f, type_id::BossPart, k);
            // White is restored on each pass, and the red further down is put back while the hurt
            // window lasts.
            tint(e, 255, 255, 255);
            e.set_position(part.exact_x, part.exact_y);
            sprite_of(e).set_angle(static_cast<float>(sprite_of(part).get_angle()));
            // Worked out from the image's width, not the current one, so the doubling does not
            // build up from pass to pass. A 100 pixel image becomes 200 wide, or -200 when facing
            // is -1, which flips it.
            sprite_of(e).set_width(static_cast<float>(2.0 * sprite_of(e).image_width() * facing));
            e.move_behind(part);
          });
          for_each_instance(f, type_id::NPC, [](FrameObject& n) {
            if (npc_of(n, creature_box::head)) n.set_position(-250, -250);
          });
          // Only a shown head sprite carries the head box: while the mouth is shut it stays parked.
          {
            // The guard confines the narrowing to shown sprites to this block, so the hurt tint
            // below still reaches the hidden ones.
            SelectionGuard shown(f, type_id::Effects, SelectionStart::keep);
            if (keep_selected(sprites, [](FrameObject& e) { return e.is_visible() && e.layer != nullptr && e.layer->visible; }) > 0) {
              for_each_where(
                  f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return npc_of(n, creature_box::head); },
                  [&](FrameObject& box, int k) { head_box_on_sprite(box, *partner(f, type_id::Effects, k)); });
            }
          }
          // The hurt window is open at -15 and closed at -10: a value of -10 or -14 tints, -15
          // does not. The same test is used for the parts and for the rider.
          if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                return npc_of(n, creature_box::head) && value(n, N::vulnerable) > -15 && value(n, N::vulnerable) <= -10;
              }) > 0) {
            for_each_selected(f.instances(type_id::Effects), [](FrameObject& e) { tint(e, 255, 0, 0); });
          }
        });
  }

  // Expects the torso to be placed already, as it limits the chest and head before the boxes are
  // put on them.
  void boxes() {
    const bool frozen = get(Key::animation) == as_number(CreatureAnimation::head_down);
    const double ground = get(Key::ground);
    if (!frozen) {
      for_each_where(
          f, type_id::BossPart, SelectionStart::keep,
          [ground](FrameObject& p) { return kind_is(p, creature_part::chest) && p.exact_y >= ground - 100; },
          [ground](FrameObject& p) { p.set_y(ground - 100); });
    }
    // head() dereferences the partner it finds for each sprite, so it is entered only with at
    // least one head part selected.
    if (count_where(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return kind_is(p, creature_part::head); }) > 0) {
      head(frozen);
    }
    bool head_hurt = false;
    // Comes after head() so that the stored x and y are those of this pass, including the parked
    // position when no sprite is shown.
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (!npc_of(n, creature_box::head)) return;
      value(n, N::x) = n.exact_x;
      value(n, N::y) = n.exact_y;
      head_hurt = head_hurt || (value(n, N::vulnerable) > -15 && value(n, N::vulnerable) <= -10);
    });
    if (head_hurt) {
      for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
        // The kinds are compared by order: those numbered below ball turn red, while the ball and
        // anything above it keep their colour.
        if (value(p, B::kind) < creature_part::ball) tint(p, 255, 0, 0);
      });
    }
    body_box(frozen);
  }

  // Parks the body box, puts it back under the main point if the body is there to touch, then
  // handles contact. In ball form or head-down the box stays parked, which takes away both the
  // contact damage and the push.
  void body_box(bool frozen) {
    const bool charging = get(Key::animation) == as_number(CreatureAnimation::charge);
    const bool on_body = get(Key::ball) == 0 && !frozen;
    const double mx = get(Key::mainx), my = get(Key::mainy);
    const float half_view = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
    const double limit_l = get(Key::limitl), limit_r = get(Key::limitr);
    for_each_instance(f, type_id::NPC, [&](FrameObject& box) {
      if (!npc_of(box, creature_box::body)) return;
      Sprite& b = sprite_of(box);
      box.set_position(-500, -250);
      value(box, N::height) = 320;
      if (on_body) box.set_position(mx, my + 176);
      value(box, N::x) = box.exact_x;
      value(box, N::y) = box.exact_y;
      // The charge lowers the stored height from 320 to 180; this is the value on the box, not its
      // sprite's size.
      if (charging) value(box, N::height) = 180;
      FrameObject& hero = protagonist(f);
      if (!box.overlaps(hero)) return;
      // Spawned on each pass of contact, charging or not. The push below is left out while
      // charging, so the creature can run through him.
      spawn_contact_hitbox(f, box);
      if (charging) return;
      const float half_box = static_cast<float>(b.get_width()) * 0.5f;
      const double left = box.get_box_edge(BoxEdge::left), right = box.get_box_edge(BoxEdge::right);
      if (box.exact_x >= hero.exact_x) {
        // He is pushed to his own side if there is room left. With limit_l 1000, half a view of
        // 640 and half a box of 100, left must exceed 1000 - 640 + 100 + 64 = 524; a left edge at
        // 600 then puts him at 568. Equal x counts as being on the left.
        if (left > limit_l - half_view + half_box + kWallMargin) value(hero, alt::Mother::x) = left - kPushMargin;
      } else if (right < limit_r + half_view - half_box - kWallMargin) {
        value(hero, alt::Mother::x) = right + kPushMargin;
      }
    });
  }

  void reset_everything() {
    // The reset works on the selection, so it is widened to all parts first and the caller's
    // selection comes back at the end of the scope.
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    reset_creature_pose(f);
  }
  void request(CreatureAnimation a) { set_state(f, Key::animation, a); }
  void jump(double speed, double height, double target) { request_creature_jump(f, speed, height, target); }

  void debug_keys() {
    // Read before any key acts, so the shifted jumps aim at where the creature stood before the
    // reset.
    const double mainx = get(Key::mainx);
    // Plain and shifted keys are separate sets: this branch returns at its end, so a letter cannot
    // trigger both. B and N act while held, at 600 pixels a second; the others act once per press.
    if (!is_key_down(SDLK_LSHIFT)) {
      if (is_key_down(SDLK_b)) add(f, Key::mainx, -(dt() * 600));
      if (is_key_down(SDLK_n)) add(f, Key::mainx, dt() * 600);
      if (is_key_pressed(SDLK_o)) {
        reset_everything();
        // Written after the reset so that the reset cannot overwrite it. The requests below follow
        // the same order.
        insert(f, Key::mainy, get(Key::ground) - 190);
      }
      if (is_key_pressed(SDLK_m)) {
        reset_everything();
        jump(0.5, 800, protagonist(f).exact_x);
      }
      if (is_key_pressed(SDLK_k)) {
        reset_everything();
        request(CreatureAnimation::walk);
        set(f, Key::animvar3, 1);
      }
      const std::pair<SDL_Keycode, CreatureAnimation> plain[] = {
          {SDLK_j, CreatureAnimation::charge}, {SDLK_p, CreatureAnimation::hop_crouch}, {SDLK_h, CreatureAnimation::tail_slam}};
      for (const auto& key_state : plain) {
        if (!is_key_pressed(key_state.first)) continue;
        reset_everything();
        request(key_state.second);
      }
      if (is_key_pressed(SDLK_r)) {
        // The main point as B or N have just moved it.
        jump(1, 400, get(Key::mainx));
        set(f, Key::ball, 1);
        set(f, Key::ball2, 0);
        set(f, Key::ball3, 0);
      }
      return;
    }
    const std::pair<SDL_Keycode, CreatureAnimation> shifted[] = {
        {SDLK_h, CreatureAnimation::head_down}, {SDLK_j, CreatureAnimation::rocks}, {SDLK_p, CreatureAnimation::vomit}};
    for (const auto& key_state : shifted) {
      if (!is_key_pressed(key_state.first)) continue;
      reset_everything();
      request(key_state.second);
    }
    if (is_key_pressed(SDLK_m)) {
      reset_everything();
      jump(1, 300, mainx);
      set(f, Key::turn, 1);
    }
    if (is_key_pressed(SDLK_k)) {
      reset_everything();
      request(CreatureAnimation::walk);
      set(f, Key::animvar3, -1);
    }
    if (is_key_pressed(SDLK_b)) {
      reset_everything();
      creature_jump_warning(f);
      jump(0.25, 1000, mainx);
      insert(f, Key::groundpound, 0);
    }
  }
};

}  // namespace

// One pass of the body: facing first, then joints, tail, debug keys and boxes. The keys come
// before the boxes, so a forced move or state already counts for the boxes, while the joints show
// it on the next pass.
void run_creature_joints(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  Joints j{f};
  const double facing = j.get(Key::maind);
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    // Knees, shins and tail read this mirror later in the pass, so it is written before they are
    // placed.
    value(p, B::mirror) = facing;
    sprite_of(p).set_width(static_cast<float>(2.0 * sprite_of(p).image_width() * facing));
  });
  // A facing of 0 would give sprites no width. The stored value becomes 1 here, and head(), which
  // reads it again, already sees that.
  if (facing == 0) set(f, Key::maind, 1);
  const bool frozen = j.get(Key::animation) == as_number(CreatureAnimation::head_down);
  // In the head-down state the parts are left where they are, but the boxes still run so that head
  // sprite and boxes stay up to date.
  if (!frozen) j.body_and_legs();
  if (!frozen) j.tail();
  if (global_number(f, global_value::debug_mode) == 1) j.debug_keys();
  j.boxes();
}

void place_ball_ring(GameFrame& f) {
  const double bx = get(f, Key::ballx), by = get(f, Key::bally);
  const double sx = get(f, Key::ballsizex), sy = get(f, Key::ballsizey);
  const double turn = get(f, Key::ballangle);
  InstanceList& parts = f.instances(type_id::BossPart);
  for_each_selected(parts, [&](FrameObject& p) {
    const double t = value(p, B::extra_angle) + value(p, B::circle_angle) + turn;
    // The size factors scale extra_radius alone, so radius is a fixed core. With ballsizex 0.5,
    // extra_radius 100 and radius 20, a part at angle 0 sits 70 pixels right of the centre.
    // Different x and y factors squash the ring.
    p.set_position(bx + (sx * value(p, B::extra_radius) + value(p, B::radius)) * cos_deg(t),
                   by + (sy * value(p, B::extra_radius) + value(p, B::radius)) * sin_deg(t));
  });
  for_each_selected(parts, [&](FrameObject& p) {
    // The ring's turn is added to the sprite angle too, so each part keeps its outward direction
    // while the ball rolls.
    sprite_of(p).set_angle(static_cast<float>(value(p, B::angle_offset)) + static_cast<float>(value(p, B::base_angle)) +
                           static_cast<float>(turn));
  });
}

// The rider: its hit box (the fight's health) healed by the goop, capped by the seeds, seated on the
// saddle of the main body; the sprite on the box, mirrored and tinted, with its riding animation;
// the rider's scene actor kept on it.
namespace {

constexpr double kHealPerSecond = 700, kGoopLift = 40;
constexpr double kSeatReach = 58, kSeatTilt = 58;
constexpr double kJumpPoseSwitch = 0.45;
constexpr int kRideFirstFrame = 4;

bool is_goop(const FrameObject& r) {
  return value(r, alt::Randoms::type) == random_type::generator &&
         value(r, alt::Randoms::Generator::kind) == generator_kind::charging_flash;
}

double health_cap(const FrameObject& box, double seeded) {
  // Each seed takes a quarter of the maximum away: with a maximum of 4000 and 2 seeds the cap is
  // 2000, and with 4 it is 0.
  return value(box, N::maxhealth) - value(box, N::maxhealth) * 0.25 * seeded;
}

void heal_from_goop(GameFrame& f, InstanceList& riders, double seeded) {
  with_kept(f, type_id::Randoms, SelectionStart::select_all, is_goop, [&](InstanceList& goop) {
    for_each_selected(goop, [&](FrameObject& g, int k) {
      const FrameObject& rider = *partner(f, type_id::N_Mother, k);
      g.set_position(rider.exact_x, rider.exact_y - kGoopLift);
    });
    // Scaled by the frame time, so the healing is 700 a second at any frame rate, about 11.7 a
    // pass at 60.
    for_each_selected(riders, [](FrameObject& box) { value(box, N::health) += dt() * kHealPerSecond; });
    bool capped = false;
    for_each_selected(riders, [&](FrameObject& box) {
      // Health exactly at the cap does not count as capped; the goop goes once healing has passed
      // it. The flag lets all the boxes be checked before the goop is destroyed.
      if (value(box, N::health) <= health_cap(box, seeded)) return;
      value(box, N::health) = health_cap(box, seeded);
      capped = true;
    });
    if (capped) for_each_selected(goop, [](FrameObject& g) { g.destroy(); });
  });
}

template <class Fn>
void each_rider_sprite(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Mother, [&](FrameObject& r) { fn(sprite_of(r)); });
}

// The rider's riding animation in the creature's idle, jump and landing states.
void idle_ride(GameFrame& f) {
  each_rider_sprite(f, [](Sprite& r) {
    // Leaves a running ride alone, or it would jump back to frame 4 on each pass.
    if (r.animation_is("Ride")) return;
    r.set_animation("Ride");
    r.force_frame(kRideFirstFrame);
    r.resume_animation();
  });
}

void jump_ride(GameFrame& f) {
  // The rise restarts on every pass below the switch. The fall starts only from "Ride Up", so it
  // is started once and then plays on.
  if (get(f, Key::jump2) < kJumpPoseSwitch) {
    each_rider_sprite(f, [](Sprite& r) {
      r.set_animation("Ride Up");
      r.restart_animation();
    });
  }
  if (get(f, Key::jump2) >= kJumpPoseSwitch) {
    each_rider_sprite(f, [](Sprite& r) {
      if (!r.animation_is("Ride Up")) return;
      r.set_animation("Ride Down");
      r.restart_animation();
    });
  }
}

void landing_ride(GameFrame& f) {
  each_rider_sprite(f, [](Sprite& r) {
    // Only a rider still in the falling pose is put back to "Ride"; any other animation is left as
    // it is.
    if (!r.animation_is("Ride Down")) return;
    r.set_animation("Ride");
    r.restart_animation();
  });
}

using RiderPose = void (*)(GameFrame&);
constexpr StateStep<CreatureAnimation, RiderPose> kRiderPoses[] = {
    {CreatureAnimation::idle, idle_ride},
    {CreatureAnimation::jump, jump_ride},
    {CreatureAnimation::landing, landing_ride},
};

void place_rider(GameFrame& f, InstanceList& riders) {
  const double animation = get(f, Key::animation);
  const bool head_down = animation == as_number(CreatureAnimation::head_down);
  const auto first_part = [&](int32_t kind) { return first_of_kind(f, type_id::BossPart, B::kind, kind); };
  FrameObject* chest = first_part(creature_part::chest);
  if (chest != nullptr && !head_down) {
    // Depth is renewed on each pass, since the creature's parts can change theirs as they are
    // placed.
    for_each_instance(f, type_id::N_Mother, [&](FrameObject& rider) { rider.move_behind(*chest); });
  }
  FrameObject* body = first_part(creature_part::main_body);
  if (body != nullptr && !head_down) {
    // The seat turns with the body. At a body angle of 0 the angle is -58, which puts the rider
    // about 31 pixels ahead and 49 above the body, before the offsets. ridexoff is mirrored with
    // the facing, rideyoff is not.
    const double a = value(*body, B::angle) - kSeatTilt;
    const double facing = get(f, Key::maind);
    const double x = body->exact_x + facing * (get(f, Key::ridexoff) + kSeatReach * cos_deg(a));
    const double y = get(f, Key::rideyoff) + (kSeatReach * sin_deg(a) + body->exact_y);
    for_each_selected(riders, [&](FrameObject& box) {
      value(box, N::x) = x;
      value(box, N::y) = y;
      box.set_position(value(box, N::x), value(box, N::y));
    });
  }
  run_state_step(kRiderPoses, state_in<CreatureAnimation>(animation), f);
}

}  // namespace

// Healing and the cap come first, then the seat, and the sprites and the scene actor last, because
// they copy the box's final position and direction.
void run_rider(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  InstanceList& riders = f.instances(type_id::NPC);
  const double seeded = get(f, Key::seeded);
  heal_from_goop(f, riders, seeded);
  // Applies the cap without any goop, so a newly planted seed can lower the health, but not while
  // behave_busy is set.
  if (get(f, Key::behave_busy) == 0) {
    for_each_selected(riders, [&](FrameObject& box) {
      if (value(box, N::health) > health_cap(box, seeded)) value(box, N::health) = health_cap(box, seeded);
    });
  }
  // While ride is not 0 the box keeps its own direction and position, and the riding animations
  // are not run.
  if (get(f, Key::ride) == 0) {
    const double facing = get(f, Key::maind);
    for_each_selected(riders, [&](FrameObject& box) { value(box, N::direction) = facing; });
    place_rider(f, riders);
  }
  bool hurt = false;
  for_each_selected(riders, [&](FrameObject& box) {
    // The direction multiplies the sprite's width below, so 0 would make the rider vanish.
    if (value(box, N::direction) == 0) value(box, N::direction) = 1;
    hurt = hurt || (value(box, N::vulnerable) > -15 && value(box, N::vulnerable) <= -10);
  });
  if (hurt) {
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) { r.color = Color{255, 0, 0, r.color.a}; });
  }
  if (has(f, Key::behave)) {
    for_each_instance(f, type_id::N_Mother, [&](FrameObject& r, int k) {
      const FrameObject& box = *partner(f, type_id::NPC, k);
      r.set_position(box.exact_x, box.exact_y);
    });
    for_each_instance(f, type_id::N_Mother, [&](FrameObject& r, int k) {
      const FrameObject& box = *partner(f, type_id::NPC, k);
      Sprite& sprite = sprite_of(r);
      sprite.set_width(2.0f * static_cast<float>(sprite.image_width()) * static_cast<float>(value(box, N::direction)));
    });
  }
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& actor) {
    if (value(actor, alt::Demo::id) != 10) return;
    // The counter advances for matching actors only, so other actors do not shift the pairing with
    // the boxes.
    const FrameObject& box = *partner(f, type_id::NPC, k++);
    actor.set_position(box.exact_x, box.exact_y);
  });
}
