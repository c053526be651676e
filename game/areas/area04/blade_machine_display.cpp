// The blade machine's body on screen: the parts that hang on the main part take their targets
// from its action points, every ordinary part eases toward its target and turns, the loose parts
// are assembled as small chains, the hand bobs and strikes the track's rim, the links follow it,
// the limbs reach out and retract with their hands at their tips, and the core carries the
// machine's NPC hit box.

#include <cmath>

#include "game/areas/area04/blade_machine.h"

#include "game/kit/function_groups.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

// The gap between the two radii stops a hand resting on the rim from striking every frame: contact
// starts beyond 1000 and ends only below 980, so the 20 between them changes nothing.
constexpr double kRimRadius = 1000, kRimLeave = 980;
constexpr double kLimbLongest = 320;
// The width a limb eases back to while it retracts, and also how far short of the limb's full
// width its hands are placed.
constexpr double kLimbRest = 64;

// std::fmod keeps the sign of its argument, so a negative remainder needs one full turn added. In
// degrees, -30 becomes 330 and 725 becomes 5.
double wrap_angle(double a) {
  a = std::fmod(a, kFullTurn);
  return a < 0 ? a + kFullTurn : a;
}

// The text of a hanging part's place: its kind, an action point of the main part and its angle.
void write_part_text(GameFrame& f, Sprite& main, int kind, int point) {
  // Both strings are buffers kept in the state. The number buffer is shared by all four
  // conversions, so each result is appended before the next conversion starts.
  std::string& out = f.state<BladeMachineState>().part_text;
  std::string& number = f.state<BladeMachineState>().number_text;
  out.clear();
  out += number_to_string_into(kind, number);
  out += ',';
  out += number_to_string_into(main.action_point_x(point), number);
  out += ',';
  out += number_to_string_into(main.action_point_y(point), number);
  out += ',';
  out += number_to_string_into(main.get_angle(), number);
}

// Tokens count from 1 in the order write_part_text appends them: kind, x, y, angle.
double part_token(const std::string& text, int n) { return parse_double(get_token_default(text, n)); }

// Places a kind from the text (kind < 0: the kind the text names).
void place_from_text(GameFrame& f, double kind) {
  const std::string& t = f.state<BladeMachineState>().part_text;
  // A kind of zero or more overrides token 1 but still uses the text's place and angle, which lets
  // one text place several kinds.
  const double k = kind < 0 ? std::trunc(part_token(t, 1)) : kind;
  place_machine_part(f, k, part_token(t, 2), part_token(t, 3), part_token(t, 4));
}

}  // namespace

// The text lives in the set piece's own buffer: without a main part the places of the last one
// stand.
void attach_machine_parts(GameFrame& f) {
  // Only the first main part found supplies the action points, even if several are present.
  FrameObject* main = nullptr;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (main == nullptr && is_kind(p, part::main)) main = &p;
  });
  if (main != nullptr) write_part_text(f, sprite_of(*main), trunc_i32(part::blade), 0);
  // While "behave" is negative the eased place is pulled to where the main part actually stands,
  // so the easing later in the frame starts from there and not from an old place.
  if (main != nullptr && get(f, Key::behave) < 0) {
    for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
      if (!is_kind(p, part::main)) return;
      value(p, eased_x) = p.exact_x;
      value(p, eased_y) = p.exact_y;
    });
  }
  // There is only one text buffer, so each text must be placed before the next is written. Without
  // a main part, the negative kind picks whatever kind the buffer last named.
  place_from_text(f, -1);
  if (main != nullptr) write_part_text(f, sprite_of(*main), trunc_i32(part::hand), 2);
  // The hand and the links share action point 2. The text names only the hand, so the kinds are
  // passed one by one.
  for (double kind : {part::hand, part::link_1, part::link_3, part::link_3 + 1, part::link_5}) place_from_text(f, kind);
  if (main != nullptr) write_part_text(f, sprite_of(*main), trunc_i32(part::exhaust), 3);
  place_from_text(f, -1);
}

namespace {

// Where the next link of a chain goes; a chain without an ordinary part keeps the last one's.
struct ChainPoint {
  double x = 0, y = 0, angle = 0;
};

// Roles are placed in a fixed order because each step leaves its point in "at" for the next: the
// digger and role 1 on the base, role 2 at the tip of the first role 1 link, roles 3 and 4 on the
// base's action points 0 and 2. A role nobody has is simply passed over.
void place_chain_links(InstanceList& parts, ChainPoint& at) {
  double& px = at.x;
  double& py = at.y;
  double& angle = at.angle;
  FrameObject* base = nullptr;
  for_each_selected(parts, [&](FrameObject& p) {
    if (base == nullptr && ordinary(p)) base = &p;
  });
  auto links = [&](double role, auto fn) {
    for_each_selected(parts, [&](FrameObject& p) {
      if (value(p, role_in_kind) == role) fn(p);
    });
  };
  if (base != nullptr) {
    px = base->exact_x;
    py = base->exact_y;
    angle = base->get_angle();
  }
  links(part::digger, [&](FrameObject& p) {
    p.set_position(px, py);
    p.set_angle(static_cast<float>(angle));
  });
  FrameObject* first_link = nullptr;
  links(1, [&](FrameObject& p) {
    p.set_position(px, py);
    p.set_angle(static_cast<float>(angle));
    value(p, base_angle) = angle;
    if (first_link == nullptr) first_link = &p;
  });
  if (first_link != nullptr) {
    // The tip lies one sprite width along the link's own angle, so a link at x 100 with width 50
    // and angle 0 puts role 2 at x 150. This must follow the placing of role 1, whose new position
    // it reads.
    const double a = first_link->get_angle();
    const double w = sprite_of(*first_link).get_width();
    px = first_link->exact_x + w * cos_deg(a);
    py = first_link->exact_y + w * sin_deg(a);
    angle = a;
  }
  links(2, [&](FrameObject& p) {
    p.set_position(px, py);
    p.set_angle(static_cast<float>(angle));
  });
  // The point was moved to the first link's tip above, so it is set back to the base here. Without
  // a base, roles 3 and 4 hang from whatever point the earlier steps left.
  if (base != nullptr) {
    px = sprite_of(*base).action_point_x(0);
    py = sprite_of(*base).action_point_y(0);
    angle = base->get_angle();
  }
  links(3, [&](FrameObject& p) {
    p.set_position(px, py);
    p.set_angle(static_cast<float>(value(p, base_angle) + angle + value(p, angle_offset)));
  });
  // Only the point changes; the angle is still the base's from the step before.
  if (base != nullptr) {
    px = sprite_of(*base).action_point_x(2);
    py = sprite_of(*base).action_point_y(2);
  }
  links(4, [&](FrameObject& p) {
    p.set_position(px, py);
    p.set_angle(static_cast<float>(value(p, base_angle) + angle + value(p, angle_offset)));
  });
}

}  // namespace

void place_loose_part_chains(GameFrame& f, double last_fixed_kind) {
  // Declared outside the loop so that a kind without an ordinary part inherits the point from the
  // kind before it. The loop covers the 18 kinds after last_fixed_kind, one chain per kind.
  ChainPoint at;
  for (int i = 1; i <= 18; ++i) {
    const double k = last_fixed_kind + i;
    with_kept(f, type_id::BossPart, SelectionStart::select_all, [k](FrameObject& p) { return is_kind(p, k); },
              [&](InstanceList& parts) { place_chain_links(parts, at); });
  }
}

// --- the hand and its links ---

namespace {

// The sound and the shaking view depend on the story flag, while the two puffs of smoke come with
// every strike. A draw of 0 gives pitch 0.4, a draw of 449 gives 0.849.
void hand_rim_hit(GameFrame& f, const FrameObject& hand) {
  if (story_has(f, HT_SLOT(), "forest_carver")) {
    const double pitch = static_cast<float>(400 + random_int(450)) / 1000.0f;
    play_sound_call(f, sound_id::boom, pitch, hand.exact_x, -5, {type_id::BossPart});
    shake_view(f, 8, 10);
  }
  for (int i = 0; i < 2; ++i) {
    smoke_puff(f, hand.exact_x, hand.exact_y, "Animation,Smoke 2,Width*,2.5,Height*,2.5,#MoveDir,-90,#MoveSpeed,", 50, 100);
  }
}

// In the first phase the hand stays within the rim around the track; its first touch strikes.
void hand_rim_clamp(GameFrame& f) {
  FrameObject* outside = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& h) {
    if (is_kind(h, part::hand) && outside == nullptr && std::hypot(h.exact_x - kTrackX, h.exact_y - kTrackY) > kRimRadius) outside = &h;
  });
  if (outside != nullptr) {
    // The direction comes from the first hand found outside, and every hand beyond the rim is put
    // at that same point on it.
    const double a = direction_between(kTrackX, kTrackY, outside->exact_x, outside->exact_y);
    for_each_instance(f, type_id::BossPart, [&](FrameObject& h) {
      if (!is_kind(h, part::hand) || std::hypot(h.exact_x - kTrackX, h.exact_y - kTrackY) <= kRimRadius) return;
      h.set_position(kTrackX + kRimRadius * cos_deg(a), kTrackY + kRimRadius * sin_deg(a));
    });
    // The key's presence means the hand is touching the rim, so the strike runs only when the key
    // is first inserted. A hand at 1005 is set to 1000 and strikes; at 1003 next frame it is set
    // back silently; at 979 the key goes and the next touch strikes again.
    if (!has(f, Key::handpat1)) {
      insert(f, Key::handpat1, 0);
      set(f, Key::hand_hits, 0);
      // The hand was already moved onto the rim above, so sound and smoke start at the rim and not
      // at the overshoot.
      hand_rim_hit(f, *outside);
    }
  }
  bool inside = false;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& h) {
    inside = inside || (is_kind(h, part::hand) && std::hypot(h.exact_x - kTrackX, h.exact_y - kTrackY) < kRimLeave);
  });
  if (inside && has(f, Key::handpat1)) remove(f, Key::handpat1);
}

// The links turn toward the hand at (px, py) and close a share of the distance.
void link_follow_hand(GameFrame& f, double px, double py) {
  // With "behave" at zero or more and no speed the links keep their angle, yet they still move
  // along it below.
  const bool turn = (get(f, Key::behave) >= 0 && get(f, Key::speed) != 0) || get(f, Key::behave) < 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& link) {
    if (kind_of(link) < part::link_3 || kind_of(link) > part::link_5) return;
    if (turn) link.set_angle(static_cast<float>(direction_between(link.exact_x, link.exact_y, px, py)));
    const double d = std::hypot(px - link.exact_x, py - link.exact_y);
    const double a = wrap_angle(link.get_angle());
    // The share applies once per call and is not scaled by dt: at distance 200 a share of 0.25
    // moves the link 50, a share of 0 leaves it in place, and 1 covers the whole distance.
    const double share = value(link, swing_reach);
    link.set_position(link.exact_x + d * share * cos_deg(a), link.exact_y + d * share * sin_deg(a));
  });
}

}  // namespace

void hand_and_link_events(GameFrame& f) {
  FrameObject* hand = first_part(f, part::hand);
  if (hand != nullptr && get(f, Key::act) < act::breakdown) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& h) {
      // The sine is shifted and scaled to run from -7 to 57: phase 0 gives -7, phase 90 gives 25
      // and phase 180 gives 57.
      if (is_kind(h, part::hand)) value(h, wheel_turn) = sin_deg(value(h, swing_phase) - 90) * 32 + 25;
    });
    hand_rim_clamp(f);
  }
  // Without a hand the links keep following where it last was.
  HandPoint& at = f.state<BladeMachineState>().hand;
  // Read after the rim clamp, so the links follow the hand's corrected place and not one outside
  // the rim.
  if (hand != nullptr) at = {hand->exact_x, hand->exact_y, hand->get_angle()};
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!is_kind(p, part::link_1)) return;
    p.set_position(at.x, at.y);
    p.set_angle(static_cast<float>(at.angle));
    p.set_layer(level_layer::front);
    p.move_to_front();
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) >= part::link_3 && kind_of(p) <= part::link_5) sprite_of(p).set_width(static_cast<float>(sprite_of(p).image_width() * 2));
  });
  link_follow_hand(f, at.x, at.y);
}

// --- the limbs ---

namespace {

double limb_distance(const FrameObject& limb) {
  return std::hypot(value(limb, arm_target_x) - limb.exact_x, value(limb, arm_target_y) - limb.exact_y);
}

// Acts only on the call that brings the setup counter to 2. The first target lies one current
// width away, at a right angle to the limb.
void limb_set_target(FrameObject& limb) {
  if (value(limb, setup_counter) != 2) return;
  const double w = sprite_of(limb).get_width(), a = limb.get_angle() - 90;
  value(limb, arm_target_x) = limb.exact_x + w * cos_deg(a);
  value(limb, arm_target_y) = limb.exact_y + w * sin_deg(a);
}

void aim_limb(FrameObject& limb) {
  limb.set_angle(static_cast<float>(direction_between(limb.exact_x, limb.exact_y, value(limb, arm_target_x), value(limb, arm_target_y))));
}

// Ends a lunge once the limb is longer than the distance to its target; an equal length still
// counts as on the way. Clearing "lunge" hands the limb over to the easing in limb_extend.
void limb_reach_target(GameFrame& f, FrameObject& limb) {
  const double w = sprite_of(limb).get_width();
  if (w <= limb_distance(limb)) return;
  value(limb, lunge) = 0;
  const double a = limb.get_angle();
  const double pitch = static_cast<float>(2700 + random_int(450)) / 1000.0f;
  play_sound_call(f, sound_id::boom, pitch, limb.exact_x + w * cos_deg(a), -15, {type_id::BossPart});
  for (int i = 0; i < 2; ++i) {
    smoke_puff(f, limb.exact_x + w * cos_deg(a), limb.exact_y + w * sin_deg(a), "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", 50, 300);
  }
}

// Starts the retraction by making the timer non-zero, which also keeps limb_extend from running.
// The side is drawn as 0 or 1 and 0 is turned into -1, so limb_retarget can use it as a sign.
void lunge_out(FrameObject& limb) {
  value(limb, retract_timer) = 1;
  value(limb, side) = random_int(2);
  value(limb, lunge) = 1;
  if (value(limb, side) == 0) value(limb, side) = -1;
}

void limb_extend(GameFrame& f, FrameObject& limb) {
  Sprite& s = sprite_of(limb);
  if (value(limb, lunge) == 1) {
    s.set_width(static_cast<float>(s.get_width() + dt() * 1600));
    limb_reach_target(f, limb);
  }
  // Tested separately, not as an else, because the lunge may have ended just above and the easing
  // then begins in the same frame.
  if (value(limb, lunge) == 0) {
    s.set_width(static_cast<float>(s.get_width() + (limb_distance(limb) - s.get_width()) * dt() * 15));
    // A width below zero can arise when dt is over 1/15: the easing share then exceeds 1 and the
    // step overshoots a near target.
    if (s.get_width() > kLimbLongest || s.get_width() < 0) lunge_out(limb);
  }
}

// A new target 3.5 arm lengths away, to the side the lunge drew, against the track's motion. While
// the machine stands still the arm keeps the direction it had.
void limb_retarget(GameFrame& f, FrameObject& limb) {
  // The spread is 55 to 80 degrees. With base angle 0, side 1 and a spread of 60, forward speed
  // gives -120 and backward speed gives 60.
  const double s = 55 + random_int(26);
  const double speed = get(f, Key::speed);
  double d = direction_between(limb.exact_x, limb.exact_y, value(limb, arm_target_x), value(limb, arm_target_y));
  if (speed > 0) d = s * value(limb, side) + value(limb, base_angle) - 180;
  if (speed < 0) d = s * value(limb, side) + value(limb, base_angle);
  // Measured from the image's own width, since the current width changes as the limb stretches and
  // shrinks.
  const double reach = 3.5 * sprite_of(limb).image_width();
  value(limb, arm_target_x) = limb.exact_x + reach * cos_deg(d);
  value(limb, arm_target_y) = limb.exact_y + reach * sin_deg(d);
}

// The hands of a pair at the tip of its limb.
void section4_place_hands(GameFrame& f, double pair, double x, double y, double limb_angle) {
  if (!groups_run(f)) return;
  const double a = limb_angle + 90;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& h) {
    if (!shows_frame(h, carver_frame::limb_hand) || kind_of(h) != pair) return;
    h.set_position(x, y);
    h.set_angle(static_cast<float>(a));
  });
}

}  // namespace

// The counter delays a new limb: the first two calls only set it up, the third brings it to 3 and
// starts extending. The retraction check comes after the extension, so a limb that turns back does
// so within the same call.
void machine_limb_events(GameFrame& f, FrameObject& limb) {
  Sprite& s = sprite_of(limb);
  if (value(limb, setup_counter) < 3) {
    value(limb, setup_counter) += 1;
    limb_set_target(limb);
  }
  if (value(limb, setup_counter) == 3 && value(limb, retract_timer) == 0) {
    aim_limb(limb);
    limb_extend(f, limb);
  }
  if (value(limb, retract_timer) > 0) {
    // The timer starts at 1, so at one frame unit per call the limb retracts for seven calls
    // before it reaches 8 and draws a new target.
    value(limb, retract_timer) += frame_units();
    s.set_width(static_cast<float>(s.get_width() + (kLimbRest - s.get_width()) * dt() * 15));
    aim_limb(limb);
    if (value(limb, retract_timer) >= 8) {
      value(limb, retract_timer) = 0;
      limb_retarget(f, limb);
    }
  }
  const double w = s.get_width(), a = limb.get_angle();
  f.params.count = 0;
  // The limb's kind serves as the pair number of its hands. At width 320 they sit 256 along the
  // limb, and at the rest width of 64 they sit on its own position.
  section4_place_hands(f, kind_of(limb), limb.exact_x + (w - kLimbRest) * cos_deg(a), limb.exact_y + (w - kLimbRest) * sin_deg(a), a);
}

// --- the display group ---

namespace {

// Closes a share of dt times the rate of the remaining distance, and likewise for the angle. The
// easing runs on eased_x and eased_y, not on the object's position, so anything that moves the
// part otherwise must update those too.
void ease_and_turn(FrameObject& p, double extra) {
  value(p, eased_x) += (value(p, target_x) - value(p, eased_x)) * dt() * value(p, ease_rate);
  value(p, eased_y) += (value(p, target_y) - value(p, eased_y)) * dt() * value(p, ease_rate);
  place_at(p, value(p, eased_x), value(p, eased_y));
  const double to = value(p, base_angle) + value(p, angle_offset) + extra;
  const double now = p.get_angle();
  p.set_angle(static_cast<float>(rotate_towards(now, to, angle_between(now, to) * dt() * value(p, turn_rate)) + value(p, angle_jitter)));
}

// The core carries the machine's NPCs (selected), which shake the body red while hurt; before the
// fight opens they wait out of reach.
void blade_core_follow(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  InstanceList& parts = f.instances(type_id::BossPart);
  keep_selected(parts, [](FrameObject& p) { return is_kind(p, part::blade); });
  // Counts the NPCs so that the nth one is paired with the nth blade core.
  int n = 0;
  for_each_selected(npcs, [&](FrameObject& npc) {
    FrameObject* core = partner(f, type_id::BossPart, n++);
    Sprite* core_sprite = as_sprite(core);
    if (core_sprite == nullptr) return;
    npc.set_position(core_sprite->action_point_x(0), core_sprite->action_point_y(0) + sprite_of(npc).get_height() / 2.0);
  });
  bool hurt = false;
  for_each_selected(npcs, [&](FrameObject& npc) {
    // The hurt window leaves out -25 and includes -15, and an NPC without health never triggers
    // it.
    const double v = value(npc, alt::NPC::vulnerable);
    hurt = hurt || (value(npc, alt::NPC::health) > 0 && v > -25 && v <= -15);
  });
  if (hurt) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { tint_body(p, kOpaque, 0, 0); });
    // Only the cores shake, by up to 8 either way on each axis, while the red tint covers the
    // parts of the whole body.
    for_each_selected(parts, [](FrameObject& core) {
      const int r1 = random_int(17);
      const int r2 = random_int(17);
      core.set_position(core.exact_x + r2 - 8, core.exact_y + r1 - 8);
    });
  }
  // Has to come last, because it overrides the position on the core that was set above.
  if (!story_has(f, HT_SLOT(), "forest_carver")) {
    for_each_selected(npcs, [](FrameObject& npc) { npc.set_position(-200, 0); });
  }
}

}  // namespace

// The order matters: targets and jitter are set before the easing reads them, the ordinary parts
// move before the chains that hang on them, and the hand moves before its links.
void blade_machine_display_events(GameFrame& f) {
  attach_machine_parts(f);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) >= part::first_loose && ordinary(p)) value(p, angle_jitter) = (random_int(11) - 5) / 10.0;
  });
  if (get(f, Key::shoves) < 20) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (is_kind(p, part::main)) value(p, angle_jitter) = (random_int(11) - 5) / 10.0 - 5;
    });
  }
  // With an ease rate of 0 the easing step would never move the part, so its eased place is set
  // straight to the target first.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!ordinary(p) || value(p, ease_rate) != 0) return;
    value(p, eased_x) = value(p, target_x);
    value(p, eased_y) = value(p, target_y);
  });
  if (get(f, Key::act) < act::breakdown) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (ordinary(p)) ease_and_turn(p, 0);
    });
    // A turn rate of 0 gives no turning step, so these parts take their full angle directly.
    // Setting it afresh also keeps the jitter from adding up frame after frame.
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (ordinary(p) && value(p, turn_rate) == 0) {
        p.set_angle(static_cast<float>(value(p, angle_offset) + value(p, base_angle) + value(p, angle_jitter)));
      }
    });
  } else {
    // From the breakdown on, the main part and the loose parts are left out of this easing, and
    // the rest add their own late_angle.
    auto late = [](const FrameObject& p) { return ordinary(p) && !is_kind(p, part::main) && kind_of(p) < part::first_loose; };
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (late(p)) ease_and_turn(p, value(p, late_angle));
    });
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (late(p) && value(p, turn_rate) == 0) {
        p.set_angle(static_cast<float>(value(p, angle_offset) + value(p, base_angle) + value(p, late_angle) + value(p, angle_jitter)));
      }
    });
  }
  // Replaces the gradual turn from above, so the main part takes its full angle at once while
  // "behave" is negative.
  if (get(f, Key::behave) < 0) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (is_kind(p, part::main)) p.set_angle(static_cast<float>(value(p, base_angle) + value(p, angle_offset) + value(p, angle_jitter)));
    });
  }
  if (get(f, Key::act) < act::breakdown && count_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) {
                                         return kind_of(p) >= part::first_loose;
                                       }) > 0) {
    place_loose_part_chains(f, part::first_loose - 1);
  }
  hand_and_link_events(f);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (shows_frame(p, carver_frame::limb)) machine_limb_events(f, p);
  });
  if (get(f, Key::shoves) < 22 && any_machine_npc(f)) {
    // The tint is reset each frame before the core is handled, so the red of a hurt machine
    // disappears as soon as the hurt window ends.
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { tint_body(p, kOpaque, kOpaque, kOpaque); });
    with_kept(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return is_machine_npc(n); },
              [&](InstanceList&) { blade_core_follow(f); });
  }
}

}  // namespace machine
