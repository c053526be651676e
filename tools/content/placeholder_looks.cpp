#include "tools/content/placeholder_looks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#include "game/dialogue/text_markup.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"
#include "tools/content/bitmap_font.h"
#include "tools/content/door_labels.h"
#include "tools/content/gadget_looks.h"
#include "tools/content/placeholder_canvas.h"
#include "tools/content/placeholder_images.h"
#include "tools/content/thing_looks.h"
#include "tools/content/title_looks.h"

namespace {

using placeholder::Canvas;
using placeholder::darker;
using placeholder::kClear;
using placeholder::lighter;
using placeholder::Rgba;

constexpr int kLargestSide = 2048;
constexpr Rgba kInk = placeholder::kCanvasInk;
constexpr Rgba kWhite = placeholder::kCanvasWhite;
constexpr Rgba kSkin{246, 200, 160};
constexpr Rgba kBoots{60, 40, 30};


// Whether `part` is in `text`, letters of either case alike.
bool has(std::string_view text, std::string_view part) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}
bool starts_with(std::string_view text, std::string_view part) { return text.substr(0, part.size()) == part; }
bool ends_with(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

// --- figures ---------------------------------------------------------------------------------

enum class Pose { stand, stride, crouch, air, arms_up, hurt };

// Where the front arm of a figure goes: forward at the chest (the pose's own), drawn back low
// behind the hip, raised over the head, or reaching down ahead. The hand is where it ends.
enum class Arm { pose, back_low, overhead, down_ahead };
struct Hand {
  double x = 0, y = 0;
};

Pose pose_of(const std::string& animation, int frame) {
  if (has(animation, "hurt") || has(animation, "dead") || has(animation, "death") || has(animation, "die") ||
      has(animation, "knock")) {
    return Pose::hurt;
  }
  if (has(animation, "crouch") || has(animation, "crawl") || has(animation, "duck") || has(animation, "slide") ||
      has(animation, "roll")) {
    return Pose::crouch;
  }
  if (has(animation, "ladder") || has(animation, "climb") || has(animation, "hang") || has(animation, "ledge") ||
      has(animation, "swim") || has(animation, "item")) {
    return Pose::arms_up;
  }
  if (has(animation, "jump") || has(animation, "fall") || has(animation, "air") || has(animation, "flip")) return Pose::air;
  if ((has(animation, "run") || has(animation, "walk") || has(animation, "dash")) && frame % 2 == 1) return Pose::stride;
  return Pose::stand;
}

// A person facing right with its feet on the line `feet`, as tall as `height` (at most that line);
// its front hand comes back.
Hand draw_figure(Canvas& c, Rgba body, Pose pose, double height, double feet, Arm arm = Arm::pose) {
  const double fh = std::min(height, feet) * (pose == Pose::crouch ? 0.6 : 1.0);
  const double cx = c.w() / 2.0;
  const double top = feet - fh;
  const double r = fh * 0.14;            // head
  const double hip = top + fh * 0.62;
  const double shoulder = top + 2 * r + fh * 0.04;
  const double half = std::max(2.0, fh * 0.12);  // half the torso's width
  const double limb = std::max(2.0, fh * 0.09);
  const Rgba legs = darker(body, 0.45);
  // Legs.
  if (pose == Pose::stride) {
    c.line(cx - half * 0.4, hip, cx - half * 1.6, feet - limb / 2, limb, legs);
    c.line(cx + half * 0.4, hip, cx + half * 1.6, feet - limb / 2, limb, legs);
  } else if (pose == Pose::air) {
    c.line(cx - half * 0.4, hip, cx + half * 0.6, hip + (feet - hip) * 0.5, limb, legs);
    c.line(cx + half * 0.6, hip + (feet - hip) * 0.5, cx - half * 0.2, feet - (feet - hip) * 0.15, limb, legs);
    c.line(cx + half * 0.4, hip, cx + half * 1.4, hip + (feet - hip) * 0.4, limb, legs);
    c.line(cx + half * 1.4, hip + (feet - hip) * 0.4, cx + half * 0.9, feet - (feet - hip) * 0.25, limb, legs);
  } else {
    c.rect(cx - half * 0.9, hip, cx - half * 0.1, feet, legs);
    c.rect(cx + half * 0.1, hip, cx + half * 0.9, feet, legs);
    c.rect(cx - half * 0.9, feet - limb * 0.8, cx + half * 0.1 - half * 0.2, feet, kBoots);
    c.rect(cx + half * 0.1, feet - limb * 0.8, cx + half * 1.3, feet, kBoots);
  }
  // Body.
  c.rect(cx - half, shoulder, cx + half, hip + 1, body);
  c.rect(cx - half, hip - limb * 0.5, cx + half, hip + 1, darker(body, 0.7));  // belt
  // Arms: the front arm reaches forward (or where `arm` puts it), or both go up.
  Hand hand{cx + half * 2.2, shoulder + fh * 0.16};
  if (arm == Arm::back_low) hand = {cx - half * 1.7, hip + fh * 0.04};
  if (arm == Arm::overhead) hand = {cx + half * 0.8, top - fh * 0.04};
  if (arm == Arm::down_ahead) hand = {cx + half * 2.0, hip - fh * 0.02};
  if (pose == Pose::arms_up && arm == Arm::pose) {
    c.line(cx - half * 0.6, shoulder + limb / 2, cx - half * 0.9, top - limb * 0.2, limb, body);
    c.line(cx + half * 0.6, shoulder + limb / 2, cx + half * 0.9, top - limb * 0.2, limb, body);
    hand = {cx + half * 0.9, top};
  } else {
    c.line(cx, shoulder + limb / 2, hand.x, hand.y, limb, body);
    c.ellipse(hand.x, hand.y, limb * 0.6, limb * 0.6, kSkin);
  }
  // Head, hair, and the eye and nose on the side it faces.
  const double hx = cx + r * 0.15, hy = top + r + 1;
  c.ellipse(hx, hy, r, r, kSkin);
  c.ellipse(hx - r * 0.2, hy - r * 0.5, r * 0.85, r * 0.55, darker(body, 0.5));
  c.rect(hx + r * 0.6, hy - r * 0.05, hx + r * 1.25, hy + r * 0.3, kSkin);  // nose
  const double eye = std::max(1.0, r * 0.28);
  if (pose == Pose::hurt) {
    c.line(hx + r * 0.3 - eye, hy - eye, hx + r * 0.3 + eye, hy + eye, 1, kInk);
    c.line(hx + r * 0.3 - eye, hy + eye, hx + r * 0.3 + eye, hy - eye, 1, kInk);
  } else {
    c.rect(hx + r * 0.3, hy - eye, hx + r * 0.3 + eye, hy + eye * 0.2, kInk);
  }
  c.outline();
  return hand;
}

// The sword boss winds each of his three attacks up in a pose of its own, held until the attack
// is let go at frame 7, so that a player tells which one comes: "Throw", the knife raised over his
// head (it flies at chest height: block it); "Throw Low", crouched with the knife held low (it
// skims the floor: jump it); "Shoot", his gun out level at his chest (its burst flies over a
// crouch). Let go, each shows him as he stands.
constexpr int kSwordBossLetGoFrame = 7;
enum class SwordBossWindUp { none, knife_high, knife_low, gun };
SwordBossWindUp sword_boss_wind_up(int type, const std::string& animation, int frame) {
  if (type != type_id::N_Gorwin || frame >= kSwordBossLetGoFrame) return SwordBossWindUp::none;
  if (animation == "Throw") return SwordBossWindUp::knife_high;
  if (animation == "Throw Low") return SwordBossWindUp::knife_low;
  if (animation == "Shoot") return SwordBossWindUp::gun;
  return SwordBossWindUp::none;
}
constexpr Rgba kBlade{225, 232, 240}, kKnifeGrip{90, 55, 30};
// A knife's blade pointing from (x0, y0) to (x1, y1), its grip behind (x0, y0).
void draw_knife(Canvas& c, double x0, double y0, double x1, double y1, double thick) {
  c.line(x0 - (x1 - x0) * 0.35, y0 - (y1 - y0) * 0.35, x0, y0, thick, kKnifeGrip);
  c.line(x0, y0, x1, y1, thick, kBlade);
}
void draw_sword_boss_wind_up(Canvas& c, SwordBossWindUp wind_up, double height, double feet) {
  const double fh = std::min(height, feet), cx = c.w() / 2.0, thick = std::max(2.0, fh * 0.06);
  if (wind_up == SwordBossWindUp::knife_high) {
    const double hand = feet - fh * 1.02;
    draw_knife(c, cx + fh * 0.1, hand, cx - fh * 0.25, hand - fh * 0.02 - fh * 0.12, thick);
  } else if (wind_up == SwordBossWindUp::knife_low) {
    const double hand = feet - fh * 0.31;
    draw_knife(c, cx + fh * 0.16, hand, cx + fh * 0.42, hand, thick);
  } else if (wind_up == SwordBossWindUp::gun) {
    const double y = feet - fh * 0.62, muzzle = std::min(c.w() - 3.0, cx + fh * 0.55);
    c.line(cx + fh * 0.05, y, muzzle, y, thick * 1.5, Rgba{40, 44, 56});
  }
}

// Colours the characters are told apart by, spread over the hue circle.
Rgba character_colour(int type_id) {
  if (type_id == type_id::Tavik || type_id == type_id::PlayerBody) return {40, 110, 230};
  constexpr Rgba kPalette[] = {{220, 120, 30}, {40, 170, 80},  {170, 60, 190}, {200, 190, 40}, {30, 170, 180},
                               {230, 100, 150}, {120, 90, 60}, {110, 130, 240}, {150, 200, 60}, {90, 90, 110}};
  return kPalette[size_t(type_id) % (sizeof kPalette / sizeof kPalette[0])];
}

// The watchman and his baton, posed as each attack's frames mean them (`frame` from 1), so that a
// player tells his blows apart: the low swing of the dash strike ("Underswing": the baton drawn
// back low behind him through its wind-up, frames 1 to 5, which he holds before he dashes and
// plays again fast where he lands, then swept up ahead from the blow at frame 6), the overhead
// dash ("Overswing": the baton raised over his head through frames 1 to 4, which he loops beside
// the protagonist, brought down ahead from frame 5), the stab (thrust level ahead), the guard
// (held upright before him). Reeling ("Stumble") his hand is empty: the parry knocked the baton
// away. Otherwise it hangs from his hand, pointing down ahead. The baton is a dark red, which the
// arena's pale lights and the tower's blues and greys do not show.
constexpr Rgba kBaton{128, 40, 34}, kBatonTip{225, 230, 240};
void draw_watchman(Canvas& c, const std::string& animation, int frame, double height, double feet) {
  const Rgba body = character_colour(type_id::N_Silver);
  Arm arm = Arm::pose;
  double dx = 0.35, dy = 0.94;  // the baton's way from the hand, as a share of its length
  if (animation == "Underswing" && frame <= 5) arm = Arm::back_low, dx = -0.8, dy = 0.6;
  if (animation == "Underswing" && frame >= 6) dx = 0.72, dy = -0.7;
  if (animation == "Overswing" && frame <= 4) arm = Arm::overhead, dx = -0.55, dy = -0.83;
  if (animation == "Overswing" && frame >= 5) arm = Arm::down_ahead, dx = 0.55, dy = 0.84;
  if (animation == "Stab") dx = 1, dy = 0;
  if (animation == "Block") dx = 0.05, dy = -1;
  const Hand hand = draw_figure(c, body, pose_of(animation, frame - 1), height, feet, arm);
  if (animation == "Stumble") return;
  const double fh = std::min(height, feet), length = fh * 0.38, thick = std::max(2.0, fh * 0.07);
  const double end_x = std::clamp(hand.x + dx * length, 2.0, c.w() - 3.0);
  const double end_y = std::clamp(hand.y + dy * length, 2.0, c.h() - 3.0);
  c.line(hand.x, hand.y, end_x, end_y, thick, kBaton);
  c.ellipse(end_x, end_y, thick * 0.7, thick * 0.7, kBatonTip);
}

// A person knocked out, lying on his back along the line `feet`: the head at the left (he falls
// backward from facing right), the legs to the right, his eyes crossed out.
void draw_lying_figure(Canvas& c, Rgba body, double feet) {
  const double length = c.w() * 0.92, left = (c.w() - length) / 2;
  const double depth = std::max(4.0, length * 0.16);  // the body's height off the ground
  const double r = depth * 0.75;                      // head
  const double ground = feet - 1;
  const double neck = left + 2 * r, hip = left + length * 0.62;
  const Rgba legs = darker(body, 0.45);
  c.rect(hip, ground - depth * 0.8, left + length - depth * 0.5, ground, legs);
  c.rect(left + length - depth * 0.5, ground - depth * 0.9, left + length, ground, kBoots);
  c.rect(neck, ground - depth, hip + 1, ground, body);
  c.rect(hip - depth * 0.3, ground - depth, hip + 1, ground, darker(body, 0.7));  // belt
  // The arm flung up over the chest.
  const double limb = std::max(2.0, depth * 0.5);
  c.line(neck + depth * 0.4, ground - depth, neck + length * 0.22, ground - depth - r * 1.2, limb, body);
  c.ellipse(neck + length * 0.22, ground - depth - r * 1.2, limb * 0.6, limb * 0.6, kSkin);
  const double hx = left + r, hy = ground - r;
  c.ellipse(hx, hy, r, r, kSkin);
  c.ellipse(hx - r * 0.45, hy, r * 0.55, r * 0.85, darker(body, 0.5));  // hair, toward the back
  const double eye = std::max(1.0, r * 0.3), ex = hx + r * 0.1, ey = hy - r * 0.45;
  c.line(ex - eye, ey - eye, ex + eye, ey + eye, 1, kInk);
  c.line(ex - eye, ey + eye, ex + eye, ey - eye, 1, kInk);
  c.outline();
}

// The town's soldiers are knocked out by a flip backward that ends on their frame 5 of "Flip",
// held while they lie in the room, beaten (the stars over them): that frame lies on the ground,
// the flip's others turn in the air.
bool lies_knocked_out(int type, const std::string& animation, int frame) {
  return (type == type_id::N_Soldier || type == type_id::N_Shielder) && animation == "Flip" && frame == 5;
}

// A star of light centred on (x, y), `r` across its points.
void draw_flash(Canvas& c, double x, double y, double r) {
  const Rgba glow{255, 250, 170};
  for (int i = 0; i < 4; ++i) {
    const double a = 3.14159 * i / 4;
    c.line(x - std::cos(a) * r, y - std::sin(a) * r, x + std::cos(a) * r, y + std::sin(a) * r, std::max(1.0, r * 0.22), glow);
  }
  c.ellipse(x, y, r * 0.45, r * 0.45, kWhite);
}

// The sniper of the duel (the hazard armour) carries his rifle: aimed level from his shoulder
// through "Shoot" until it is lowered at its frame 7, with the muzzle's flash as it fires at frame
// 4; lowered, pointing at his feet, in every other pose, so that a sniper who stands (on the
// ledge, or on the plank he has come down to) reads apart from one about to fire.
constexpr int kRifleFireFrame = 4, kRifleLoweredFrame = 7;
void draw_rifle(Canvas& c, bool aimed, bool firing, double height, double feet) {
  const double fh = std::min(height, feet), cx = c.w() / 2.0;
  const double shoulder = feet - fh + fh * 0.32, half = std::max(2.0, fh * 0.12), thick = std::max(2.0, fh * 0.05);
  const Rgba metal{40, 44, 56};
  if (aimed) {
    const double y = shoulder + fh * 0.1, muzzle = std::min(c.w() - 3.0, cx + half * 4.2);
    c.line(cx + half * 0.3, y, muzzle, y, thick, metal);
    if (firing) draw_flash(c, muzzle, y, fh * 0.12);
    return;
  }
  c.line(cx + half * 1.2, shoulder + fh * 0.1, cx + half * 2.2, feet - fh * 0.12, thick, metal);
}

// The gas boss and the bystanders he shields himself with share his room's floors: he wears a
// gas mask in his poison's green, they are townsfolk in plain grey-brown, drawn half his height
// in their pictures since the fight shows them at twice theirs, so that on the screen they stand
// as tall as he does and a player tells him from them, held or free.
constexpr double kPersonHeight = 100;
Rgba figure_colour(int type) {
  if (type == type_id::N_Trastel) return {70, 140, 60};
  if (type == type_id::N_Usselt) return {176, 160, 136};
  return character_colour(type);
}
constexpr Rgba kGasMask{48, 52, 58}, kGasMaskGlass{170, 235, 120};
void draw_gas_mask(Canvas& c, double height, double feet) {
  // The head as draw_figure draws it.
  const double fh = std::min(height, feet), r = fh * 0.14;
  const double hx = c.w() / 2.0 + r * 0.15, hy = feet - fh + r + 1;
  c.ellipse(hx + r * 0.45, hy + r * 0.35, r * 0.7, r * 0.55, kGasMask);
  c.ellipse(hx + r * 0.55, hy - r * 0.1, r * 0.22, r * 0.22, kGasMaskGlass);
  c.rect(hx + r * 0.3, hy + r * 0.8, hx + r * 0.8, hy + r * 1.3, kGasMask);  // the filter under it
}

// --- hostile shape ---------------------------------------------------------------------------

// Enemies of different kinds wear a crest of their own colour and shape over the red (`variant`:
// the kind's type id), so that two kinds in one room are told apart; a kind of none (the HUD's
// count of enemies) keeps the plain spikes.
constexpr Rgba kCrestColours[] = {{250, 210, 60}, {60, 200, 230}, {120, 220, 90}, {240, 240, 240},
                                  {200, 110, 240}, {250, 150, 40}, {60, 90, 220}, {40, 40, 48}};
void draw_enemy(Canvas& c, bool on_feet, int variant = -1) {
  const double size = std::min(c.w(), c.h()) * 0.9;
  const double cx = c.w() / 2.0;
  const double cy = on_feet ? c.h() - 1 - size * 0.42 : c.h() / 2.0;
  const double r = size * 0.36;
  const Rgba red{205, 40, 40};
  // The kind's crest by a hash of its type id, so that neighbouring ids differ.
  const uint32_t hash = variant < 0 ? 0 : uint32_t(variant) * 2654435761u >> 16;
  const size_t kinds = std::size(kCrestColours);
  const Rgba dark = variant < 0 ? Rgba{120, 15, 20} : kCrestColours[hash % kinds];
  // The crest: spikes around the top and sides, or three horns, or a fin, by the kind.
  const int form = variant < 0 ? 0 : int(hash / kinds % 3);
  const bool belt = variant >= 0 && hash / kinds / 3 % 2 == 1;
  if (form == 0) {
    for (int i = 0; i < 9; ++i) {
      const double a = 3.14159 * (0.9 + i * 0.15);
      const double a1 = a - 0.14, a2 = a + 0.14;
      c.triangle(cx + std::cos(a1) * r * 0.9, cy + std::sin(a1) * r * 0.9, cx + std::cos(a2) * r * 0.9,
                 cy + std::sin(a2) * r * 0.9, cx + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.35, dark);
    }
  } else if (form == 1) {
    for (const double a : {1.2, 1.5, 1.8}) {
      const double t = 3.14159 * a;
      c.triangle(cx + std::cos(t - 0.2) * r * 0.8, cy + std::sin(t - 0.2) * r * 0.8, cx + std::cos(t + 0.2) * r * 0.8,
                 cy + std::sin(t + 0.2) * r * 0.8, cx + std::cos(t) * r * 1.6, cy + std::sin(t) * r * 1.6, dark);
    }
  } else {
    c.ellipse(cx - r * 0.2, cy - r * 0.85, r * 0.7, r * 0.4, dark);
  }
  c.ellipse(cx, cy, r, r * 0.95, red);
  if (belt) c.rect(cx - r * 0.8, cy + r * 0.62, cx + r * 0.8, cy + r * 0.78, dark);  // a belt of the crest's colour
  // Eyes looking right, under angry brows, and a row of teeth.
  const double er = std::max(1.5, r * 0.2);
  for (double ex : {cx + r * 0.05, cx + r * 0.55}) {
    c.ellipse(ex, cy - r * 0.2, er, er, kWhite);
    c.ellipse(ex + er * 0.4, cy - r * 0.18, er * 0.5, er * 0.5, kInk);
    c.line(ex - er * 1.1, cy - r * 0.2 - er * 1.6, ex + er * 1.1, cy - r * 0.2 - er * 0.7, std::max(1.0, er * 0.5), kInk);
  }
  c.rect(cx - r * 0.2, cy + r * 0.3, cx + r * 0.8, cy + r * 0.55, kInk);
  for (int i = 0; i < 4; ++i) {
    const double tx = cx - r * 0.2 + i * r * 0.25;
    c.triangle(tx, cy + r * 0.3, tx + r * 0.25, cy + r * 0.3, tx + r * 0.125, cy + r * 0.5, kWhite);
  }
  c.outline();
}

// The blocker of the first fortress can be seized by the usurper only once its stagger is over:
// its hurt, dazed, stamping and turning poses wear three stars circling over its head, gone as it
// walks or fires again, so that a player tells when to let the beam go.
bool blocker_staggers(const std::string& animation) {
  return animation == "Hurt" || animation == "Confused" || animation == "Thump" || animation == "Turn";
}
constexpr Rgba kStaggerStar{255, 230, 90};
void draw_stagger_stars(Canvas& c) {
  const double w = c.w(), r = std::max(3.0, std::min(c.w(), c.h()) * 0.07);
  for (const double fx : {0.3, 0.5, 0.7}) {
    const double x = w * fx, y = r * 1.6 + (fx == 0.5 ? 0 : r * 0.8);
    c.triangle(x - r, y + r * 0.5, x + r, y + r * 0.5, x, y - r, kStaggerStar);
    c.triangle(x - r, y - r * 0.3, x + r, y - r * 0.3, x, y + r * 1.2, kStaggerStar);
  }
}

// A boss's weak point (the one part of a body that takes the hits): a yellow target, unlike the red
// of the hostile shapes around it.
void draw_weak_point(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.45;
  const Rgba yellow{255, 220, 40};
  c.ellipse(cx, cy, r, r, yellow);
  c.ellipse(cx, cy, r * 0.7, r * 0.7, kWhite);
  c.ellipse(cx, cy, r * 0.45, r * 0.45, yellow);
  c.ellipse(cx, cy, r * 0.18, r * 0.18, kInk);
  c.outline();
}

// --- terrain ---------------------------------------------------------------------------------

void draw_bricks(Canvas& c, Rgba stone) {
  const int row = std::max(4, std::min(16, c.h() / 2));
  const int brick = row * 2;
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      const int r = y / row;
      const int bx = (x + (r % 2) * brick / 2) % brick;
      const bool mortar = y % row == 0 || bx == 0;
      c.put(x, y, mortar ? darker(stone, 0.55) : (y % row == 1 ? lighter(stone, 0.2) : stone));
    }
  }
  c.rect(0, 0, c.w(), 2, lighter(stone, 0.35));
}

void draw_ground(Canvas& c) {
  const Rgba earth{120, 82, 48};
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      const bool speck = ((x * 7 + y * 13) % 23) == 0;
      c.put(x, y, speck ? darker(earth, 0.7) : earth);
    }
  }
  const double grass = std::max(3.0, std::min(10.0, c.h() * 0.15));
  c.rect(0, 0, c.w(), grass, Rgba{70, 170, 60});
  c.rect(0, grass, c.w(), grass + 1, Rgba{40, 110, 40});
}

// The lift floor: an iron deck with a bright top edge and a row of rivets, drawn at its own size.
void draw_lift_deck(Canvas& c) {
  const Rgba iron{104, 110, 128};
  c.rect(0, 0, c.w(), c.h(), iron);
  c.rect(0, 0, c.w(), 4, Rgba{214, 218, 228});
  c.rect(0, c.h() - 3, c.w(), c.h(), darker(iron, 0.5));
  for (int x = 16; x < c.w(); x += 32) c.ellipse(x, c.h() * 0.55, 3, 3, lighter(iron, 0.45));
  for (int x = 0; x < c.w(); x += 128) c.rect(x, 4, x + 2, c.h() - 3, darker(iron, 0.6));
}

void draw_plank(Canvas& c) {
  const Rgba wood{168, 112, 58};
  c.rect(0, 0, c.w(), c.h(), wood);
  c.rect(0, 0, c.w(), std::max(1, c.h() / 4), lighter(wood, 0.35));
  for (int x = 0; x < c.w(); x += 16) c.rect(x, 0, x + 1, c.h(), darker(wood, 0.6));
  c.rect(0, c.h() - 1, c.w(), c.h(), darker(wood, 0.5));
}

// Blades of grass standing on the image's bottom edge: `blades` of them, up to `top` (a share of the
// height) at their tips, in two greens.
void draw_grass(Canvas& c, int blades, double top, Rgba green) {
  const double step = double(c.w()) / blades;
  for (int i = 0; i < blades; ++i) {
    const double x = (i + 0.5) * step, lean = (i % 3 - 1) * step * 0.35;
    const double tip = c.h() * (top + (i % 2) * (1 - top) * 0.3);
    c.triangle(x - step * 0.55, c.h(), x + step * 0.55, c.h(), x + lean, tip, i % 2 == 0 ? green : darker(green, 0.75));
  }
}

void draw_ladder(Canvas& c) {
  const Rgba wood{150, 100, 50};
  const double rail = std::max(2.0, c.w() * 0.12);
  c.rect(c.w() * 0.12, 0, c.w() * 0.12 + rail, c.h(), wood);
  c.rect(c.w() * 0.88 - rail, 0, c.w() * 0.88, c.h(), wood);
  const int rungs = std::max(2, c.h() / 12);
  for (int i = 0; i < rungs; ++i) {
    const double y = (i + 0.5) * c.h() / rungs;
    c.rect(c.w() * 0.12, y - 1.5, c.w() * 0.88, y + 1.5, lighter(wood, 0.2));
  }
  c.outline();
}

void draw_water(Canvas& c) {
  c.rect(0, 0, c.w(), c.h(), Rgba{40, 110, 225, 120});
  c.rect(0, 0, c.w(), std::max(2, c.h() / 16), Rgba{200, 230, 255, 200});
  for (int x = 0; x < c.w(); ++x) {
    const int y = c.h() / 3 + int(std::sin(x * 0.3) * 2);
    c.put(x, y, Rgba{140, 190, 255, 150});
  }
}

void draw_spikes(Canvas& c) {
  const int n = std::max(1, c.w() / 12);
  const double step = double(c.w()) / n;
  for (int i = 0; i < n; ++i) {
    c.triangle(i * step, c.h() - 1, (i + 1) * step, c.h() - 1, (i + 0.5) * step, 1, Rgba{170, 175, 185});
    c.triangle((i + 0.35) * step, c.h() * 0.3, (i + 0.65) * step, c.h() * 0.3, (i + 0.5) * step, 1, Rgba{220, 40, 40});
  }
  c.outline();
}


// A stone floor with a lighter top edge: the pit's rising floor.
void draw_stone_floor(Canvas& c) {
  const Rgba stone{118, 112, 104};
  draw_bricks(c, stone);
  c.rect(0, 0, c.w(), 4, lighter(stone, 0.45));
}

// A wooden boat seen from the side, its deck along the top row and its keel at the bottom: the
// hull behind the riders, or only its near side (`near_side`), which the game draws in front of
// them: below a clear band at the deck's line, so their feet stay in sight.
void draw_boat(Canvas& c, bool near_side) {
  const Rgba wood{130, 78, 40};
  const double w = c.w(), h = c.h(), bow = w * 0.12;
  const double top = near_side ? h * 0.2 : 0;
  // The hull: straight sides under the deck, the bow and the stern drawn in towards the keel.
  for (int y = int(top); y < c.h(); ++y) {
    const double inset = bow * double(y) / h;
    c.rect(inset, y, w - inset, y + 1, (y / 12) % 2 == 0 ? wood : darker(wood, 0.85));
  }
  if (!near_side) c.rect(0, 0, w, 8, lighter(wood, 0.35));
  c.rect(bow * top / h, top, w - bow * top / h, top + 4, darker(wood, 0.6));
  c.rect(bow, h - 6, w - bow, h, darker(wood, 0.5));
}

// --- marks -----------------------------------------------------------------------------------

// A round badge, the background of the pickup marks.
void badge(Canvas& c, Rgba colour) {
  c.ellipse(c.w() / 2.0, c.h() / 2.0, c.w() * 0.46, c.h() * 0.46, colour);
}

void draw_wrench(Canvas& c) {
  const double s = std::min(c.w(), c.h());
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Rgba steel{110, 115, 130};
  c.line(cx - s * 0.28, cy + s * 0.28, cx + s * 0.12, cy - s * 0.12, s * 0.12, steel);
  c.ellipse(cx + s * 0.18, cy - s * 0.18, s * 0.16, s * 0.16, steel);
  c.ellipse(cx + s * 0.26, cy - s * 0.26, s * 0.08, s * 0.08, Rgba{250, 210, 60});  // the jaw's opening
}

// The laboratory's upgraded wrench: the wrench with a spark across it, the charge its spins give
// the arm.
void draw_charged_wrench(Canvas& c) {
  draw_wrench(c);
  const double s = std::min(c.w(), c.h());
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Rgba spark{90, 200, 255};
  const double thick = std::max(1.0, s * 0.05);
  c.line(cx - s * 0.34, cy - s * 0.30, cx - s * 0.10, cy - s * 0.08, thick, spark);
  c.line(cx - s * 0.10, cy - s * 0.08, cx - s * 0.20, cy + s * 0.02, thick, spark);
  c.line(cx - s * 0.20, cy + s * 0.02, cx + s * 0.06, cy + s * 0.26, thick, spark);
}

void draw_gun(Canvas& c) {
  const double s = std::min(c.w(), c.h());
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Rgba metal{70, 75, 90};
  c.rect(cx - s * 0.3, cy - s * 0.14, cx + s * 0.32, cy + s * 0.02, metal);   // barrel
  c.rect(cx - s * 0.3, cy - s * 0.02, cx - s * 0.1, cy + s * 0.3, metal);     // grip
  c.rect(cx + s * 0.22, cy - s * 0.2, cx + s * 0.3, cy - s * 0.14, metal);    // sight
  c.ellipse(cx + s * 0.34, cy - s * 0.06, s * 0.05, s * 0.05, Rgba{255, 120, 40});  // muzzle glow
}

// The arm overlay: the game shows it over the protagonist's body (while he fires, lifts or hangs
// and fires) and in place of his sprite while he swims, its hot spot (the picture's middle) 48
// pixels above his feet, and shown twice as wide as its picture, as his sprites are. Firing, it is
// the gun alone, held where the body's front hand is (4 pixels above the hot spot, a torso's
// width ahead of it), clear of his body: a gun drawn round the middle covered him from the back of
// his hips to his hand, a grey box over his middle. Swimming (the hot spot then 8 pixels above
// his feet), it is the protagonist lying along the stroke, head first, arms reaching ahead.
void draw_arm_overlay(Canvas& c, const std::string& animation) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Rgba body = character_colour(type_id::Tavik), metal{70, 75, 90};
  if (animation == "Swim") {
    const Rgba legs = darker(body, 0.45);
    c.rect(cx - 26, cy - 4, cx - 8, cy + 4, legs);                     // legs, trailing
    c.rect(cx - 31, cy - 3, cx - 26, cy + 3, kBoots);
    c.rect(cx - 8, cy - 7, cx + 14, cy + 6, body);                     // body
    c.line(cx + 10, cy - 6, cx + 30, cy - 10, 4, body);                // the arm reaching ahead
    c.ellipse(cx + 31, cy - 10, 2.5, 2.5, kSkin);
    c.ellipse(cx + 19, cy - 7, 6, 7, kSkin);                           // head, hair, eye
    c.ellipse(cx + 17, cy - 11, 5, 4, darker(body, 0.5));
    c.rect(cx + 22, cy - 8, cx + 24, cy - 6, kInk);
    c.outline();
    return;
  }
  // The hand, and the gun in it pointing ahead; in the hanging shot the arm holds it lower.
  const double hand_x = cx + 26, hand_y = animation == "Hang Shoot" ? cy : cy - 4;
  c.rect(hand_x - 1, hand_y - 1, hand_x + 3, hand_y + 7, metal);          // grip
  c.rect(hand_x - 2, hand_y - 5, hand_x + 16, hand_y + 1, metal);         // barrel
  c.rect(hand_x + 11, hand_y - 7, hand_x + 14, hand_y - 5, metal);        // sight
  c.ellipse(hand_x, hand_y, 2.5, 2.5, kSkin);
  c.ellipse(hand_x + 18, hand_y - 2, 2, 2, Rgba{255, 120, 40});          // muzzle glow
  c.outline();
}

void draw_heart(Canvas& c) {
  const double s = std::min(c.w(), c.h());
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Rgba red{230, 40, 70};
  c.ellipse(cx - s * 0.18, cy - s * 0.1, s * 0.2, s * 0.2, red);
  c.ellipse(cx + s * 0.18, cy - s * 0.1, s * 0.2, s * 0.2, red);
  c.triangle(cx - s * 0.37, cy - s * 0.04, cx + s * 0.37, cy - s * 0.04, cx, cy + s * 0.38, red);
  c.ellipse(cx - s * 0.2, cy - s * 0.16, s * 0.06, s * 0.06, lighter(red, 0.6));
  c.outline();
}

void draw_chest(Canvas& c) {
  const Rgba wood{150, 90, 40}, gold{240, 200, 60};
  c.rect(c.w() * 0.1, c.h() * 0.3, c.w() * 0.9, c.h() * 0.9, wood);
  c.rect(c.w() * 0.1, c.h() * 0.3, c.w() * 0.9, c.h() * 0.42, darker(wood, 0.7));
  c.rect(c.w() * 0.44, c.h() * 0.36, c.w() * 0.56, c.h() * 0.56, gold);
  c.outline();
}

void draw_bench(Canvas& c) {
  const Rgba wood{140, 95, 55};
  c.rect(c.w() * 0.04, c.h() * 0.45, c.w() * 0.96, c.h() * 0.58, wood);
  c.rect(c.w() * 0.1, c.h() * 0.58, c.w() * 0.18, c.h() - 1, darker(wood, 0.7));
  c.rect(c.w() * 0.82, c.h() * 0.58, c.w() * 0.9, c.h() - 1, darker(wood, 0.7));
  c.rect(c.w() * 0.2, c.h() * 0.3, c.w() * 0.32, c.h() * 0.45, Rgba{120, 125, 140});  // a vice
  c.line(c.w() * 0.55, c.h() * 0.42, c.w() * 0.8, c.h() * 0.3, std::max(2.0, c.h() * 0.05), Rgba{160, 110, 60});
  c.rect(c.w() * 0.76, c.h() * 0.24, c.w() * 0.86, c.h() * 0.34, Rgba{110, 115, 130});  // a hammer's head
  c.outline();
  if (c.w() >= 40) c.text("BENCH", c.w() / 2.0, c.h() * 0.15, 1, kWhite);
}

void draw_schematic(Canvas& c) {
  const Rgba paper{40, 90, 200};
  c.rect(c.w() * 0.12, c.h() * 0.08, c.w() * 0.88, c.h() * 0.92, paper);
  for (double y = 0.2; y < 0.9; y += 0.14) c.rect(c.w() * 0.2, c.h() * y, c.w() * 0.8, c.h() * y + 1, lighter(paper, 0.6));
  c.ellipse(c.w() * 0.5, c.h() * 0.5, c.w() * 0.16, c.h() * 0.16, kWhite);
  c.ellipse(c.w() * 0.5, c.h() * 0.5, c.w() * 0.07, c.h() * 0.07, paper);
  c.outline();
}

void draw_padlock(Canvas& c) {
  const Rgba gold{220, 180, 50};
  c.ellipse(c.w() * 0.5, c.h() * 0.38, c.w() * 0.22, c.h() * 0.22, Rgba{150, 150, 160});
  c.ellipse(c.w() * 0.5, c.h() * 0.38, c.w() * 0.13, c.h() * 0.13, kClear);
  c.rect(c.w() * 0.22, c.h() * 0.42, c.w() * 0.78, c.h() * 0.88, gold);
  c.rect(c.w() * 0.47, c.h() * 0.55, c.w() * 0.53, c.h() * 0.72, kInk);
  c.outline();
}

void draw_arrow(Canvas& c) {
  const Rgba green{60, 180, 70};
  c.rect(c.w() * 0.45, c.h() * 0.5, c.w() * 0.55, c.h() - 1, Rgba{120, 80, 40});
  c.rect(c.w() * 0.12, c.h() * 0.2, c.w() * 0.6, c.h() * 0.42, green);
  c.triangle(c.w() * 0.6, c.h() * 0.08, c.w() * 0.6, c.h() * 0.54, c.w() * 0.92, c.h() * 0.31, green);
  c.outline();
}

// The text test's keys, in the words of the room's help lines, and what its box shows of a number.
void draw_text_test_keys(Canvas& c) {
  constexpr const char* kLines[] = {"TEXT TEST",         "[Right/Left] +/- 1",  "[Down/Up] +/- 10",
                                    "[D/A] +/- 100",     "[S/W] +/- 1000",      "[Space] Make text",
                                    "[Q] Remove text",   "No line: \"text N\""};
  c.rect(0, 0, c.w(), c.h(), Rgba{200, 205, 225});
  c.rect(3, 3, c.w() - 3, c.h() - 3, Rgba{24, 28, 44, 240});
  const double step = (c.h() - 16) / static_cast<double>(std::size(kLines));
  for (size_t i = 0; i < std::size(kLines); ++i) {
    c.text(kLines[i], c.w() / 2.0, 8 + step * (i + 0.5), 2, i == 0 ? Rgba{250, 210, 60} : kWhite);
  }
}

void draw_gadget_mark(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Rgba yellow{240, 200, 50};
  c.triangle(cx, cy - c.h() * 0.42, cx + c.w() * 0.42, cy, cx, cy + c.h() * 0.42, yellow);
  c.triangle(cx, cy - c.h() * 0.42, cx - c.w() * 0.42, cy, cx, cy + c.h() * 0.42, yellow);
  c.outline();
}

// The sniper duel's target: a wooden board with a red and white bullseye.
void draw_target_board(Canvas& c) {
  const Rgba wood{150, 100, 56};
  const double edge = std::max(2.0, std::min(c.w(), c.h()) * 0.08);
  c.rect(0, 0, c.w(), c.h(), darker(wood, 0.6));
  c.rect(edge, edge, c.w() - edge, c.h() - edge, wood);
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.4;
  for (int ring = 0; ring < 4; ++ring) {
    const double k = 1.0 - ring * 0.25;
    c.ellipse(cx, cy, r * k, r * k, ring % 2 == 0 ? Rgba{215, 35, 40} : kWhite);
  }
}

// The station's window on the moon (frame 86 of "10"), and the same moon once the worm's lunge has
// cracked it (88): a dark frame round the night sky, the moon filling most of it, the crack a
// jagged red line across its face.
void draw_moon_window(Canvas& c, bool cracked) {
  const double edge = std::max(2.0, std::min(c.w(), c.h()) * 0.06);
  c.rect(0, 0, c.w(), c.h(), Rgba{70, 78, 96});
  c.rect(edge, edge, c.w() - edge, c.h() - edge, Rgba{14, 16, 40});
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.36;
  c.ellipse(cx, cy, r, r, Rgba{236, 232, 200});
  c.ellipse(cx - r * 0.35, cy - r * 0.2, r * 0.18, r * 0.18, Rgba{200, 196, 170});
  c.ellipse(cx + r * 0.3, cy + r * 0.35, r * 0.12, r * 0.12, Rgba{200, 196, 170});
  if (!cracked) return;
  const double thick = std::max(2.0, r * 0.08);
  const Rgba crack{200, 30, 30};
  c.line(cx - r, cy - r * 0.3, cx - r * 0.3, cy + r * 0.1, thick, crack);
  c.line(cx - r * 0.3, cy + r * 0.1, cx + r * 0.1, cy - r * 0.4, thick, crack);
  c.line(cx + r * 0.1, cy - r * 0.4, cx + r, cy + r * 0.3, thick, crack);
}

// A block of the watchman's arena machinery: a riveted steel plate with hazard stripes.
void draw_machine_block(Canvas& c) {
  const Rgba steel{92, 104, 122};
  const double edge = std::max(2.0, std::min(c.w(), c.h()) * 0.1);
  c.rect(0, 0, c.w(), c.h(), darker(steel, 0.55));
  c.rect(edge, edge, c.w() - edge, c.h() - edge, steel);
  for (double x = -c.h(); x < c.w(); x += 16) {
    c.line(x + edge, c.h() - edge * 1.5, x + edge + 8, c.h() - edge * 3.5, 3, Rgba{230, 190, 40});
  }
  c.rect(edge, c.h() - edge * 4, c.w() - edge, c.h() - edge * 3.6, darker(steel, 0.7));
  const double r = std::max(1.5, edge * 0.5);
  for (const double x : {edge * 2.0, c.w() - edge * 2.0}) {
    for (const double y : {edge * 2.0, c.h() * 0.45}) c.ellipse(x, y, r, r, lighter(steel, 0.5));
  }
}

// The shock machine's flash tile: a steel floor plate with a bolt on it, dark until a wrench blow
// lights it.
void draw_flash_tile(Canvas& c, bool lit) {
  const Rgba plate = lit ? Rgba{200, 220, 255} : Rgba{70, 76, 92};
  c.rect(0, 0, c.w(), c.h(), darker(plate, 0.6));
  c.rect(2, 2, c.w() - 2, c.h() - 2, plate);
  const double w = c.w(), h = c.h();
  const Rgba bolt = lit ? Rgba{255, 250, 120} : Rgba{150, 130, 40};
  c.triangle(w * 0.56, h * 0.12, w * 0.3, h * 0.56, w * 0.5, h * 0.56, bolt);
  c.triangle(w * 0.44, h * 0.88, w * 0.7, h * 0.44, w * 0.5, h * 0.44, bolt);
}

// The pull arena's cave floor: dark stone tiles; the tile under a pull point carries the iron
// ring the pull point hangs from.
void draw_cave_tile(Canvas& c, bool ring) {
  draw_bricks(c, Rgba{96, 84, 78});
  if (!ring) return;
  const double cx = c.w() / 2.0, cy = c.h() * 0.45, r = std::min(c.w(), c.h()) * 0.3;
  c.ellipse(cx, cy, r, r, Rgba{60, 60, 70});
  c.ellipse(cx, cy, r * 0.6, r * 0.6, Rgba{96, 84, 78});
}

// The arrow that pops up over the protagonist's head where he can use something: it points down
// at him from the upper part of the picture, which the game shows at twice its size 112 pixels
// over his feet, so that the lower part, over his head, stays clear.
void draw_prompt_arrow(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba fill{255, 230, 90};
  c.rect(w * 0.41, h * 0.04, w * 0.59, h * 0.26, fill);
  c.triangle(w * 0.22, h * 0.24, w * 0.78, h * 0.24, w * 0.5, h * 0.52, fill);
  c.outline();
}

// A ball of the trail from a help bubble down to the protagonist's head: frame 1 the smallest,
// nearest his head, frame 3 the largest, nearest the bubble. The game stretches it to twice its
// height, so it is small round the hot spot and does not reach down over him.
void draw_help_ball(Canvas& c, int frame) {
  const double r = std::min(c.w(), c.h()) * (0.05 + 0.04 * std::clamp(frame, 1, 3));
  c.ellipse(c.w() / 2.0, c.h() / 2.0, r, r, Rgba{245, 245, 250});
  c.outline();
}

// The dialogue box's prompt to go on, pinned at its panel's lower right corner: a small round
// button with a point down, around the hot spot, inside the corner.
void draw_advance_prompt(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.17;
  c.ellipse(cx, cy, r, r, Rgba{255, 230, 90});
  c.triangle(cx - r * 0.55, cy - r * 0.3, cx + r * 0.55, cy - r * 0.3, cx, cy + r * 0.5, kInk);
  c.outline();
}

// The menus' cursor: an arrow pointing right at the chosen row (turned a quarter by the lists
// that run across).
void draw_cursor_arrow(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba fill{255, 220, 80};
  c.triangle(w * 0.16, h * 0.24, w * 0.16, h * 0.76, w * 0.46, h * 0.5, fill);
  c.outline();
}

// A plain rectangle in white, for the pieces the game tints (the health bars, their tips, the
// city's tint).
void draw_tinted_fill(Canvas& c) { c.rect(0, 0, c.w(), c.h(), kWhite); }

// The boss bar's frame: a bright border round the 200-pixel bar that leads from it, open inside.
void draw_bar_frame(Canvas& c) {
  const Rgba border{235, 235, 245};
  c.rect(0, 0, c.w(), 3, border);
  c.rect(0, c.h() - 3, c.w(), c.h(), border);
  c.rect(0, 0, 3, c.h(), border);
  c.rect(c.w() - 3, 0, c.w(), c.h(), border);
  c.outline();
}

// A heart of the boss bar: full, or empty (its outline only).
void draw_bar_heart(Canvas& c, bool full) {
  draw_heart(c);
  if (full) return;
  const double s = std::min(c.w(), c.h());
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Rgba hollow{40, 30, 40};
  c.ellipse(cx - s * 0.18, cy - s * 0.1, s * 0.12, s * 0.12, hollow);
  c.ellipse(cx + s * 0.18, cy - s * 0.1, s * 0.12, s * 0.12, hollow);
  c.triangle(cx - s * 0.27, cy - s * 0.04, cx + s * 0.27, cy - s * 0.04, cx, cy + s * 0.26, hollow);
}

// A text glyph or a digit: the character in white on nothing (the game dyes it), as large as its
// cell allows with a column clear on either side and a row below it: a font-2 cell (the speakers'
// names, the questions' choices) draws its letters at twice the font's size, 14 pixels high.
void draw_character(Canvas& c, char ch) {
  const int scale = std::max(1, std::min((c.w() - 2) / kBitmapFontWidth, (c.h() - 1) / (kBitmapFontHeight + 1)));
  const double cw = std::min<double>(c.w(), kBitmapFontWidth * scale);
  const double chh = std::min<double>(c.h(), kBitmapFontHeight * scale);
  c.rows(text_glyph_rows(ch), (c.w() - cw) / 2, (c.h() - chh) / 2, cw, chh, kWhite);
}

// The character glyph number g (from 1) of a text font draws.
char glyph_char(int g) {
  if (g == glyph::exclamation) return '!';
  for (int b = 0; b < 256; ++b) {
    if (glyph_number(static_cast<uint8_t>(b)) == g) return bitmap_font_base_char(static_cast<uint8_t>(b));
  }
  return '?';
}

void draw_panel(Canvas& c) {
  c.rect(0, 0, c.w(), c.h(), Rgba{22, 30, 62, 200});
  const double b = std::max(1, std::min(c.w(), c.h()) / 24);
  c.rect(0, 0, c.w(), b, Rgba{190, 200, 250});
  c.rect(0, c.h() - b, c.w(), c.h(), Rgba{190, 200, 250});
  c.rect(0, 0, b, c.h(), Rgba{190, 200, 250});
  c.rect(c.w() - b, 0, c.w(), c.h(), Rgba{190, 200, 250});
}

// A quiet sky colour, a little different per image, that the foreground reads against.
void draw_backdrop(Canvas& c, int handle) {
  c.rect(0, 0, c.w(), c.h(), Rgba{uint8_t(110 + handle % 20), uint8_t(140 + handle % 16), uint8_t(175 + handle % 24)});
}

void draw_weather(Canvas& c) {
  for (int i = 0; i < 12; ++i) {
    const double x = (i * 37) % std::max(1, c.w()), y = (i * 53) % std::max(1, c.h());
    c.line(x, y, x - 2, y + std::min(8, c.h() / 4), 1, Rgba{220, 230, 255, 110});
  }
}

void draw_soft_disc(Canvas& c, bool solid) {
  if (solid) {
    c.rect(0, 0, c.w(), c.h(), kWhite);
    return;
  }
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, rx = c.w() / 2.0, ry = c.h() / 2.0;
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < 1) c.put(x, y, Rgba{255, 250, 235, uint8_t(std::max(2.0, 230 * (1 - d)))});
    }
  }
}

// A door of the demo rooms: a wooden door with a plate that names the area and the room it
// leads to, so that a player can tell the doors of a room apart.
void draw_labelled_door(Canvas& c, const std::string& area, const std::string& room) {
  const Rgba wood{150, 96, 52};
  c.rect(0, 0, c.w(), c.h(), darker(wood, 0.55));
  c.rect(3, 3, c.w() - 3, c.h(), wood);
  c.ellipse(c.w() - 9, c.h() * 0.62, 2.5, 2.5, Rgba{235, 200, 90});
  const Rgba plate{245, 240, 220}, ink{30, 24, 20};
  // The plate starts a little under the door's top.
  const int room_scale = c.w() >= 48 ? 2 : 1;
  const double top = 10, area_line = kBitmapFontHeight + 2;
  c.rect(2, top, c.w() - 2, top + 1 + area_line + kBitmapFontHeight * room_scale + 2, plate);
  c.text(area, c.w() / 2.0, top + 1 + kBitmapFontHeight / 2.0, 1, ink);
  c.text(room, c.w() / 2.0, top + 1 + area_line + kBitmapFontHeight * room_scale / 2.0, room_scale, ink);
}

// The animations of the bosses' weak points that the game shows only while they can be hurt (the
// city creature's open head), drawn as the weak-point target.
bool is_weak_point(const std::string& animation) { return animation == "Mother Head"; }

// The city creature's open head: its hit box stands 50 pixels below the middle of the head's
// picture (the head part's place), so the target is drawn there, hanging from the part on a
// stalk, and the picture is tall enough to hold it (kOpenHeadHeight in content_file_writer.cpp).
constexpr double kOpenHeadBoxDrop = 50;
void draw_open_head(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0 + kOpenHeadBoxDrop;
  const double r = std::min(c.w() / 2.0, c.h() / 2.0 - kOpenHeadBoxDrop) * 0.9;
  const Rgba flesh{170, 60, 70};
  c.line(cx, c.h() / 2.0 - r * 0.4, cx, cy - r * 0.8, r * 0.45, flesh);
  const Rgba yellow{255, 220, 40};
  c.ellipse(cx, cy, r, r, yellow);
  c.ellipse(cx, cy, r * 0.7, r * 0.7, kWhite);
  c.ellipse(cx, cy, r * 0.45, r * 0.45, yellow);
  c.ellipse(cx, cy, r * 0.18, r * 0.18, kInk);
}

// The effects' hot blob (frame 5 of "Default"): the bombs that enemies and bosses lob (the village
// square's shock wave among them), which flash red and white as they fly, and the shot lines and
// flashes stretched from it. Opaque with a dark rim, so that it shows among the soft glows of the
// other effects; light, so that the game's tints colour it.
constexpr int kHotBlobFrame = 5;
// The soldier camp's pictures in the lifts' bank of effects (after the wheels' two cars): the
// lift on frame 3, the boxes marked 0 to 9 on frames 4 to 13.
constexpr int kCampLiftFrame = 3, kFirstCampBoxFrame = 4;
void draw_hot_blob(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  c.ellipse(cx, cy, c.w() * 0.46, c.h() * 0.46, Rgba{60, 30, 30, 255});
  c.ellipse(cx, cy, c.w() * 0.38, c.h() * 0.38, Rgba{255, 235, 200, 255});
  c.ellipse(cx - c.w() * 0.1, cy - c.h() * 0.1, c.w() * 0.12, c.h() * 0.12, kWhite);
}

// The arm gun's shots (the "PlayerShot" type: its standard shot, the charged one, the usurper's
// and the missiles), flying along the picture's width: a glowing bolt with a white core, its
// glow telling the kind. Kept off the weak points' and targets' yellow, which some rooms' checks
// and their players look for, and off the flames' reds.
void draw_player_shot(Canvas& c, const std::string& anim) {
  const bool charged = anim == "Charged", missile = starts_with(anim, "Missile"), usurper = has(anim, "Usurp");
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const double rx = c.w() * (charged ? 0.48 : 0.42), ry = std::min(c.h() * (charged ? 0.3 : 0.2), rx);
  if (missile) {
    c.ellipse(cx, cy, rx, ry * 0.7, Rgba{70, 74, 86, 255});
    c.ellipse(cx + rx * 0.55, cy, rx * 0.35, ry * 0.45, kWhite);
    return;
  }
  const Rgba glow = usurper ? Rgba{150, 230, 110, 200} : charged ? Rgba{150, 140, 255, 210} : Rgba{120, 220, 255, 200};
  c.ellipse(cx, cy, rx, ry, glow);
  c.ellipse(cx, cy, rx * 0.6, ry * 0.55, kWhite);
}

// The alert mark (frame 33 of the effects' "Default") that warns of an attack above the one who
// makes it (the sword boss's wind-ups, the watchman's, the blade machine's and the pounder's): a
// black "!" on a yellow diamond, opaque, where the glows round it are soft and white. The game
// anchors it about a head over its character and shows it at up to twice its picture, which is as
// big as the effects' glows: drawn small in the picture's top, it stands over his head and leaves
// his pose, the attack's cue, in view.
constexpr int kAlertMarkFrame = 33;
void draw_alert_mark(Canvas& c) {
  const double r = std::min(c.w(), c.h()) * 0.2, cx = c.w() / 2.0, cy = r + 1;
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      if (std::abs(x + 0.5 - cx) + std::abs(y + 0.5 - cy) < r) c.put(x, y, Rgba{255, 215, 40, 255});
    }
  }
  const Rgba ink{30, 28, 24};
  c.rect(cx - r * 0.12, cy - r * 0.6, cx + r * 0.12, cy + r * 0.2, ink);
  c.rect(cx - r * 0.12, cy + r * 0.35, cx + r * 0.12, cy + r * 0.58, ink);
}


void draw_portrait(Canvas& c, int type_id) {
  draw_panel(c);
  Canvas face(std::max(1, c.w() - 4), std::max(1, c.h() - 4));
  draw_figure(face, character_colour(type_id), Pose::stand, face.h() * 2.2, face.h() * 2.0);
  for (int y = 0; y < face.h(); ++y) {
    for (int x = 0; x < face.w(); ++x) {
      if (face.drawn(x, y)) c.put(x + 2, y + 2, face.at(x, y));
    }
  }
}

// The intro's landscape, far to near: frame 28 the evening sky, 29 to 31 ridges of hills, each
// lower and darker than the one behind it, 32 the ground in front.
constexpr int kFirstLandscapeFrame = 28, kLastLandscapeFrame = 32;
constexpr int kFirstLogoFrame = 33, kLastLogoFrame = 36;
constexpr int kIntroBackdropFrame = 6, kIntroFlashFrame = 16;
// The boss rush's record panel on the title (43), and with the medal of a slow record (44).
constexpr int kRecordPanelFrame = 43, kMedalRecordPanelFrame = 44;
// The option pages' panel under their rows (the options, the bindings, the start list).
constexpr int kOptionListBandFrame = 14;
// The panel the record's three numbers stand on, its hot spot at its right end: the numbers sit
// from 158 to 22 pixels left of it, 22 above its middle; "Best time" under them, and the medal
// at its left end.
void draw_record_panel(Canvas& c, bool medal) {
  draw_panel(c);
  c.text("Best time", c.w() - 90.0, c.h() * 0.5 + 24, 2, Rgba{200, 210, 240});
  if (!medal) return;
  c.ellipse(50, c.h() * 0.5, 26, 26, Rgba{240, 190, 50});
  c.ellipse(50, c.h() * 0.5, 16, 16, Rgba{255, 225, 110});
  c.outline();
}
void draw_landscape(Canvas& c, int layer) {
  const double w = c.w(), h = c.h();
  if (layer == 0) {
    for (int y = 0; y < c.h(); ++y) {
      const double t = y / h;
      c.rect(0, y, w, y + 1, Rgba{uint8_t(40 + 180 * t), uint8_t(50 + 100 * t), uint8_t(110 + 20 * t)});
    }
    c.ellipse(w * 0.7, h * 0.55, h * 0.09, h * 0.09, Rgba{255, 220, 150});
    return;
  }
  if (layer == 4) {
    c.rect(0, h * 0.88, w, h, Rgba{34, 40, 30});
    c.rect(0, h * 0.88, w, h * 0.88 + 6, Rgba{70, 110, 50});
    return;
  }
  const Rgba colours[] = {{96, 92, 140}, {72, 96, 100}, {52, 76, 62}};
  const double base = h * (0.55 + 0.1 * layer), rise = h * (0.22 - 0.04 * layer), wave = 180.0 + 90 * layer;
  for (int x = 0; x < c.w(); ++x) {
    const double top = base - rise * (0.5 + 0.5 * std::sin(x / wave * 3.14159 + layer)) * (0.7 + 0.3 * std::sin(x / 61.0));
    c.rect(x, top, x + 1, h, colours[layer - 1]);
  }
}

// A logo: the game's name in large letters on a dark band.
void draw_logo(Canvas& c, int frame) {
  c.rect(0, 0, c.w(), c.h(), Rgba{16, 18, 30});
  const int scale = std::max(1, std::min(c.w() / (8 * (kBitmapFontWidth + 1)), c.h() / (2 * kBitmapFontHeight)));
  c.text("QUORVANE", c.w() / 2.0, c.h() * 0.42, scale, Rgba{240, 200, 90});
  const int small = std::max(1, scale / 4);
  c.text("logo " + std::to_string(frame), c.w() / 2.0, c.h() * 0.82, small, Rgba{180, 190, 220});
}

// A bar along an edge of the view: dark at its lower edge, fading out towards the upper one.
void draw_edge_bar(Canvas& c) {
  for (int y = 0; y < c.h(); ++y) {
    const double t = double(y + 1) / c.h();
    c.rect(0, y, c.w(), y + 1, Rgba{0, 0, 0, uint8_t(std::max(1.0, 200 * t * t))});
  }
}

// The options page's value widgets: a volume as nine steps with the filled ones lit, the other
// settings as the word of their value.
constexpr int kVolumeSteps = 9;
void draw_volume(Canvas& c, int volume) {
  c.rect(0, 0, c.w(), c.h(), Rgba{16, 18, 30, 200});
  const double step = (c.w() - 40.0) / kVolumeSteps;
  for (int i = 0; i < kVolumeSteps; ++i) {
    const Rgba lit = i < volume ? Rgba{240, 200, 90} : Rgba{70, 70, 90};
    c.rect(4 + i * step, 4, 4 + (i + 1) * step - 3, c.h() - 4, lit);
  }
  c.text(std::to_string(volume), c.w() - 18.0, c.h() / 2.0, 2, kWhite);
}
void draw_value_word(Canvas& c, std::string_view word) {
  c.rect(0, 0, c.w(), c.h(), Rgba{16, 18, 30, 200});
  c.text(word, c.w() / 2.0, c.h() / 2.0, 2, kWhite);
}
// Frames of the confirm buttons' order (19 usual, 20 swapped) and of the input device (39 to
// 41, in the order of the pad families).
constexpr int kButtonOrderFrame = 19, kDeviceFrame = 39;
constexpr const char* kButtonOrders[] = {"Usual", "Swapped"};
constexpr const char* kDevices[] = {"Xbox-style", "PlayStation", "Custom"};
// "Window" shows the window scale, stored as the scale minus 2.
constexpr int kSmallestScale = 2;

// The prompt icons that carry a word: the quit question's no and yes (frames 9 and 10, and the
// "Nope" and "Yep" pictures), a save summary's slot number (frames 12 to 16) and its New Game+
// mark (17).
constexpr int kNoIconFrame = 9, kYesIconFrame = 10, kFirstSlotIconFrame = 12, kLastSlotIconFrame = 16, kReplayIconFrame = 17;
std::string prompt_icon_word(const std::string& animation, int frame) {
  if (animation == "Nope") return "No";
  if (animation == "Yep") return "Yes";
  if (animation != "Default") return "";
  if (frame == kNoIconFrame) return "No";
  if (frame == kYesIconFrame) return "Yes";
  if (frame >= kFirstSlotIconFrame && frame <= kLastSlotIconFrame) return std::to_string(frame - kFirstSlotIconFrame + 1);
  if (frame == kReplayIconFrame) return "NG+";
  return "";
}

// The button prompts' buttons, by frame: the help bubbles show button n of the markup at frame n
// (1 jump, 2 shoot, 3 wrench, 4 pause); the menus and the binding page show frame n + 3 for their
// own button n (2 jump, 3 wrench, 4 shoot, 5 the special), so the confirm and back prompts
// (frames 5 and 6) show the jump and wrench buttons. Such a picture is one per button whatever key
// the player binds to it, so the keyboard's are a key cap that names the button (beside each
// picture the keyboard page's label names the key bound to it, and the dialogue's key words name
// the key); the pads' show the default buttons. The "Extra" pictures are the words of the menus' two prompt rows.
constexpr const char* kPromptKeyButtons[] = {"Jump", "Shoot", "Wrench", "Pause", "Jump", "Wrench", "Shoot", "Special"};
constexpr const char* kPromptPadButtons[] = {"A", "B", "X", "Start", "A", "X", "B", "Y"};
constexpr const char* kExtraPromptWords[] = {"OK", "Back"};
std::string button_prompt_word(const std::string& animation, int frame) {
  if (animation == "Extra") return frame >= 1 && frame <= 2 ? kExtraPromptWords[frame - 1] : "";
  if (frame < 1 || frame > int(std::size(kPromptKeyButtons))) return "";
  if (animation == "kb") return kPromptKeyButtons[frame - 1];
  if (animation == "xb" || animation == "ps" || animation == "switch") return kPromptPadButtons[frame - 1];
  return "";
}

// A key of the keyboard: a light key cap with the word on it.
void draw_key_cap(Canvas& c, const std::string& word) {
  const Rgba cap{226, 226, 234};
  c.rect(0, 0, c.w(), c.h(), Rgba{70, 70, 88});
  c.rect(2, 2, c.w() - 2, c.h() - 5, cap);
  c.rect(2, c.h() - 5, c.w() - 2, c.h() - 2, darker(cap, 0.75));
  c.text(word, c.w() / 2.0, (c.h() - 3) / 2.0, 1, kInk);
}

// A panel with a word as large as fits across it.
void draw_word_panel(Canvas& c, const std::string& word) {
  draw_panel(c);
  const int scale = std::max(1, std::min(c.w() / (int(word.size()) * (kBitmapFontWidth + 1) + 1), c.h() / (2 * kBitmapFontHeight)));
  c.text(word, c.w() / 2.0, c.h() / 2.0, scale, kWhite);
}

// The pieces of "Default3" between a clock's or a result's numbers, by frame: the leading zero,
// the colon, the point, the percent sign and the tweak bonus mark; 0 for the other frames.
char number_piece_char(int frame) {
  switch (frame) {
    case 16: return '0';
    case 17: return ':';
    case 51: return '.';
    case 52: return '%';
    case 53: return '+';
    default: return 0;
  }
}

// The end results' grade picture, by frame: finished, everything found (loot and tweaks at 100),
// fast (the play time's hours low), and the challenge mode won without tweaks.
const char* results_grade_word(int frame) {
  switch (frame) {
    case 2: return "Finished";
    case 3: return "Complete";
    case 4: return "Fast";
    case 5: return "Challenge";
    default: return nullptr;
  }
}

// The credits' banner of their first frame, which the ending's second scene shows from the view's
// top, at its middle, for the rest of the roll: the edge between the roll's half and the scenes'
// half, a light line down the view.
constexpr int kRollDividerFrame = 1;
void draw_roll_divider(Canvas& c) {
  c.rect(0, 0, c.w(), c.h(), Rgba{200, 210, 240, 255});
  c.rect(c.w() - 1, 0, c.w(), c.h(), Rgba{90, 100, 140, 255});
}

// The end results' title piece over their rows (a frame of the HUD's pieces).
constexpr int kResultsTitleFrame = 9;

// The grade picture: a dark panel over the left half of the results, "Grade" and the grade's word.
constexpr int kGradeScale = 8;
void draw_grade(Canvas& c, const std::string& word) {
  c.rect(0, 0, c.w(), c.h(), Rgba{16, 24, 48, 255});
  c.rect(c.w() - 6, 0, c.w(), c.h(), Rgba{120, 130, 180, 255});
  const int big = std::clamp(c.w() / (int(word.size()) * (kBitmapFontWidth + 1) + 4), 1, kGradeScale);
  c.text("Grade", c.w() / 2.0, c.h() * 0.40, std::max(1, big / 2), Rgba{200, 210, 240, 255});
  c.text(word, c.w() / 2.0, c.h() * 0.55, big, Rgba{250, 210, 60, 255});
}

// --- choosing the look -----------------------------------------------------------------------

constexpr int kDemoFrames = demo_prop::text_test_keys;
// The room borders' frame of the props, and the cutscene bars' of the HUD's "Menu".
constexpr int kRoomBorderFrame = 24;
constexpr int kCutsceneBarFrame = 34;

// The ending's still props ask for frames 26 and 27 of the scenery's "Default", which holds 11:
// both show its last.
constexpr int kWreckFrame = 11;

// The effects' frame 23 is the plain square the game tints and stretches into its covers; it must
// fill its box.
constexpr int kCoverFrame = 23;
// Room props the demo rooms and the fights place: the sniper duel's target (frame 6 of "5"), the
// pull arena's cave floor (58 of "5", 59 under the two pull points), the watchman's arena blocks
// (66 of "4").
constexpr const char* kFlashTileAnimation = "5";
constexpr int kDarkFlashTileFrame = 1, kLitFlashTileFrame = 2;
constexpr const char* kTargetAnimation = "5";
constexpr int kTargetFrame = 6;
constexpr const char* kCaveTileAnimation = "5";
constexpr int kCaveTileFrame = 58, kPullPointTileFrame = 59;
constexpr const char* kArenaBlockAnimation = "4";
constexpr int kArenaBlockFrame = 66;
// The station's moon window (86 of "10", 88 once cracked).
constexpr const char* kMoonAnimation = "10";
constexpr int kMoonFrame = 86, kCrackedMoonFrame = 88;
// The HUD's gun icon ("NewGun", its frame the chosen bullet kind: 1 the standard shot, 2 the
// bombs, 3 the usurper, then the later kinds): the arm gun on a small round badge whose colour
// tells the kind at a glance. The HUD shows it twice as wide as its picture.
constexpr Rgba kBulletKindColours[] = {{250, 210, 60, 235},  {240, 110, 50, 235}, {90, 200, 250, 235}, {150, 230, 110, 235},
                                       {220, 120, 230, 235}, {250, 250, 250, 235}, {250, 160, 170, 235}, {160, 170, 250, 235}};
void draw_bullet_icon(Canvas& c, int frame) {
  const int kind = std::clamp(frame, 1, int(std::size(kBulletKindColours)));
  badge(c, kBulletKindColours[kind - 1]);
  draw_gun(c);
  c.outline();
}
// A key the protagonist holds ("Key", shown twice as high as its picture): a ring and a bit.
void draw_held_key(Canvas& c) {
  const Rgba gold{250, 210, 60};
  const double cx = c.w() / 2.0;
  c.ellipse(cx, c.h() * 0.25, c.w() * 0.4, c.h() * 0.22, gold);
  c.ellipse(cx, c.h() * 0.25, c.w() * 0.16, c.h() * 0.09, kClear);
  c.rect(cx - c.w() * 0.12, c.h() * 0.4, cx + c.w() * 0.12, c.h() * 0.95, gold);
  c.rect(cx, c.h() * 0.7, cx + c.w() * 0.4, c.h() * 0.8, gold);
  c.rect(cx, c.h() * 0.85, cx + c.w() * 0.3, c.h() * 0.95, gold);
}

// The HUD's pieces of "NewHUD": the top-left HUD's body (1), the bars' plain fill (2) and tip (5),
// which the game tints; the boss bar's frame (6) and its full and empty hearts (7, 8).
constexpr int kHudBodyFrame = 1, kBarFrame = 2, kBarTipFrame = 5, kBossBarFrame = 6, kFullHeartFrame = 7, kEmptyHeartFrame = 8;
// The menus' cursor arrow, frame 14 of "LastInterface", and the dialogue question's, frame 12 of
// "Menu".
constexpr int kCursorArrowFrame = 14, kChoiceCursorFrame = 12;
// The pieces of "Character Pointer" that tell which character is played: the protagonist's (1)
// and the companion's (2) sign, the arrow that points the way to the other (3), the played one's
// marker (4) and the mark that spins (5).
constexpr int kPartnerArrowFrame = 3, kPlayedMarkerFrame = 4, kSpinMarkFrame = 5;
// Small, round the hot spot, since the game shows them 100 pixels over the played one's feet (at
// his head), at the bottom of the view by the characters' places, and the pointer 72 pixels from
// the other character at twice its picture.
void draw_character_pointer(Canvas& c, int frame) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.16;
  switch (frame) {
    case kPartnerArrowFrame:  // points up at angle 0: the game turns it a quarter past its heading
      c.triangle(cx, cy - r * 1.6, cx - r, cy + r * 0.4, cx + r, cy + r * 0.4, Rgba{255, 230, 90});
      break;
    case kPlayedMarkerFrame: c.triangle(cx - r, cy - r, cx + r, cy - r, cx, cy + r, Rgba{255, 230, 90}); break;
    case kSpinMarkFrame:
      c.ellipse(cx, cy, r, r, Rgba{255, 255, 255});
      c.ellipse(cx, cy, r * 0.55, r * 0.55, kClear);
      c.rect(cx - r * 0.2, cy - r * 1.2, cx + r * 0.2, cy - r * 0.5, Rgba{255, 230, 90});
      break;
    default: {  // the played character's sign: a round badge in his colour
      const Rgba colour = frame == 1 ? character_colour(type_id::Tavik) : character_colour(type_id::N_Yeska);
      c.ellipse(cx, cy, r, r, colour);
      c.ellipse(cx, cy - r * 0.2, r * 0.45, r * 0.45, kSkin);
      break;
    }
  }
  c.outline();
}
// The digit sprites' frames: the digits 0 to 9, then minus and plus.
constexpr int kDigitFrames = 10;
// The clocks and counts of the pause, save and crafting pages mark their numbers below 10 with
// the plus: in their fonts it is the leading zero, so "4" minutes reads "04", not "+4".
bool pads_with_zero(const std::string& font) { return font == "2" || font == "6" || font == "7"; }

bool is_character(const std::string& name) { return starts_with(name, "N_") || starts_with(name, "R_"); }
bool is_enemy(int type_id, const std::string& name) {
  return type_id == type_id::NPC || type_id == type_id::BossPart ||
         (ends_with(name, "Body") && type_id != type_id::PlayerBody && type_id != type_id::ExplosiveBody) ||
         has(name, "EnemyBody");  // the lettered bodies of the areas' enemies ("TowerEnemyBodyA")
}
bool is_panel(int type_id) {
  switch (type_id) {
    case type_id::HudPiece:
    case type_id::MenuElement:
    case type_id::MenuPanel:
    case type_id::PanelTemplate:
    case type_id::TitleWidget:
    case type_id::ButtonPrompt:
    case type_id::PromptIcon:
    case type_id::SlidePreview:
    case type_id::ResultsBanner: return true;
    default: return false;
  }
}

// --- the HUD's own pieces ----------------------------------------------------------------------

// The top-left HUD's body, which stands over the health bar's left end: a round badge with the
// cross of health on it.
void draw_health_badge(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.46;
  c.ellipse(cx, cy, r, r, Rgba{230, 230, 240});
  c.ellipse(cx, cy, r * 0.8, r * 0.8, Rgba{40, 44, 70});
  c.rect(cx - r * 0.18, cy - r * 0.55, cx + r * 0.18, cy + r * 0.55, Rgba{225, 23, 0});
  c.rect(cx - r * 0.55, cy - r * 0.18, cx + r * 0.55, cy + r * 0.18, Rgba{225, 23, 0});
}

// A companion's face in the party row (frame: the face number), dimmer on the pause page.
void draw_party_face(Canvas& c, int face, bool paused) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.44;
  const Rgba colour = character_colour(face * 7 + 3);
  c.ellipse(cx, cy, r, r, paused ? darker(colour, 0.7) : colour);
  c.ellipse(cx, cy + r * 0.12, r * 0.72, r * 0.7, kSkin);
  for (double ex : {cx - r * 0.28, cx + r * 0.28}) c.ellipse(ex, cy, r * 0.1, r * 0.12, kInk);
  c.rect(cx - r * 0.25, cy + r * 0.38, cx + r * 0.25, cy + r * 0.46, kInk);
  c.outline();
}

// A HUD notice's ground: dark, with a light rim, unlike the menus' panels.
void draw_notice_ground(Canvas& c, int w) {
  c.rect(0, 0, w, c.h(), Rgba{200, 205, 225});
  c.rect(2, 2, w - 2, c.h() - 2, Rgba{16, 18, 30, 220});
}
void draw_notice_ground(Canvas& c) { draw_notice_ground(c, c.w()); }

// The checkpoint notice that slides in at the view's bottom right: a flag and "Saved".
void draw_checkpoint_badge(Canvas& c) {
  draw_notice_ground(c);
  const double w = c.w(), h = c.h();
  c.rect(w * 0.3, h * 0.14, w * 0.34, h * 0.62, kWhite);
  c.triangle(w * 0.34, h * 0.14, w * 0.72, h * 0.26, w * 0.34, h * 0.38, Rgba{90, 210, 110});
  c.text("Saved", w / 2.0, h * 0.8, 1, kWhite);
}

// The skip prompt, which the HUD slides in to the view's right edge, where it comes to rest a
// few pixels past it: the word on a notice, with a clear margin on its right so that the notice's
// border stays inside the view.
constexpr int kSkipPromptMargin = 8;
void draw_skip_prompt(Canvas& c) {
  const int w = c.w() - kSkipPromptMargin;
  draw_notice_ground(c, w);
  c.text("Skip", w / 2.0, c.h() / 2.0, 2, kWhite);
}

// --- the stack slots' and the pause pages' pieces --------------------------------------------

// The stack slots' frames of "NewHUD": the tray under the three slots and the cursor over the
// charging one. The HUD shows these and the slot icons at twice their pictures' height (their
// width as drawn), so each is drawn squat.
constexpr int kStackTrayFrame = 3, kStackCursorFrame = 4;
// The party row's frame piece, frame 23 of "Menu"; the area-name banner's bar, frame 9 of the
// effects' "Default2".
constexpr int kPartyFrameFrame = 23, kAreaBannerBarFrame = 9;
// The pit's and the shaft's rising floor, frame 73 of the effects' "Default2"; the near side of a
// boat's hull, frame 1 of the boat pieces' "Random" (frame 2 is the hull).
constexpr int kPitFloorFrame = 73, kBoatNearSideFrame = 1;
// The ring that circles the summoner's wounded creature (the game greys it as it swings away).
constexpr int kCreatureRingFrame = 45;
// The air meter's frame under the protagonist in water, frame 22 of "Menu": a dark gauge with a
// pale blue rim and two bubbles at its right end, the bar laid inside it.
constexpr int kAirMeterFrame = 22;
void draw_air_meter_frame(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba rim{150, 215, 245}, inside{14, 30, 60, 200};
  c.rect(1, 1, w - 1, h - 1, rim);
  c.rect(3, 3, w - 3, h - 3, inside);
  c.ellipse(w - 4, 3, 2.5, 2.5, Rgba{220, 245, 255});
  c.ellipse(w - 9, 1.5, 1.5, 1.5, Rgba{220, 245, 255});
}
// The two charge gauges over the protagonist, frames 3 (the arm gun's heat) and 33 (the
// overdrive) of "Menu": the HUD hangs each from its top-left corner, its middle over his, and lays
// its bar 44 wide and 4 high 16 below the frame's top and 22 left of his middle: a rim round the
// bar's place and the gauge's name above it (as the type's plain square it stood over his head as
// an empty dark box with no word).
constexpr int kHeatGaugeFrame = 3, kOverdriveGaugeFrame = 33;
void draw_overhead_gauge_frame(Canvas& c, std::string_view name) {
  const double w = c.w(), h = c.h();
  const Rgba rim{230, 200, 120}, inside{24, 20, 14, 190};
  c.rect(2, 14, w - 2, h - 2, rim);
  c.rect(3, 15, w - 3, h - 3, inside);
  c.text(name, w / 2.0, 6, 1, kWhite);
}
// The pause pages' frames of "LastInterface": the header's two ends, the tool list's arrows, the
// objective's bar under its line.
constexpr int kHeaderLeftEndFrame = 1, kHeaderRightEndFrame = 2, kLowerArrowFrame = 12, kUpperArrowFrame = 13,
              kObjectiveBarFrame = 43;
// The save and load pages' cursor on the chosen slot's row, frame 11 of "LastInterface", and the
// pulse rings the statue page (27) and the save page (28) send from the chosen row.
constexpr int kSlotCursorFrame = 11, kStatueRingFrame = 27, kSaveRingFrame = 28;
// The crafting components' pictures, components 1 to 4 from frame 19.
constexpr int kFirstComponentFrame = 19;
// The demo's picture of the controls (its opening and its pause), frames 51 to 53 of
// "LastInterface": the first pad family's, the second's (which the game shows by default, a
// keyboard in use or not), a Switch pad's. The demo page hangs it from the view's top-left and
// shows it at twice its size, so it is half the view's.
constexpr int kFirstPadControlsFrame = 51, kSecondPadControlsFrame = 52, kSwitchControlsFrame = 53;

// The controls as a player reads them: a panel over the view's middle, each row the keyboard's
// key, the pad's button and what they do (the default ones; the binding pages change them), and
// how the demo is ended.
void draw_controls_picture(Canvas& c, int frame) {
  struct Row {
    const char* key;
    const char* pad[3];  // the first pad family's, the second's, a Switch pad's
    const char* action;
  };
  static constexpr Row kRows[] = {
      {"Arrows", {"Stick", "Stick", "Stick"}, "Move"}, {"X", {"A", "A", "B"}, "Jump"},
      {"Z", {"X", "X", "Y"}, "Wrench"},                {"C", {"B", "B", "A"}, "Shoot"},
      {"V", {"Y", "Y", "X"}, "Special"},               {"Return", {"Start", "Start", "+"}, "Pause"},
  };
  const int pad = frame - kFirstPadControlsFrame;
  const double w = 380, h = 280, left = (c.w() - w) / 2.0, top = (c.h() - h) / 2.0;
  const Rgba panel{22, 30, 62, 235}, rim{190, 200, 250}, light{240, 240, 250}, gold{250, 210, 90}, sky{150, 200, 255};
  c.rect(left, top, left + w, top + h, panel);
  c.rect(left, top, left + w, top + 2, rim);
  c.rect(left, top + h - 2, left + w, top + h, rim);
  c.rect(left, top, left + 2, top + h, rim);
  c.rect(left + w - 2, top, left + w, top + h, rim);
  constexpr int kScale = 2, kRowHeight = 28;
  c.text("Controls", c.w() / 2.0, top + 24, kScale + 1, light);
  c.text("Keys", left + w * 0.2, top + 56, 1, gold);
  c.text("Pad", left + w * 0.45, top + 56, 1, sky);
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const double y = top + 78 + static_cast<double>(i) * kRowHeight;
    c.text(kRows[i].key, left + w * 0.2, y, kScale, gold);
    c.text(kRows[i].pad[pad], left + w * 0.45, y, kScale, sky);
    c.text(kRows[i].action, left + w * 0.75, y, kScale, light);
  }
  c.text(frame == kSwitchControlsFrame ? "Hold Z and V, or Y and X: end the demo" : "Hold Z and V, or X and Y: end the demo",
         c.w() / 2.0, top + h - 16, 1, light);
}
// The pages' panels that carry words the pages lay over them: the description band under a list
// (the tweaks and crafting pages, the notice of a find or a made tweak), the lists' panels of the
// tweaks (7) and crafting (17) pages, and the statue page's two option plates, the chosen one
// (5) and the other (26); the crafting rows' heading over their parts (23); the statue's banner
// (32 to 34 by its kind) and the ring round it (35).
constexpr int kDescriptionBandFrame = 4, kTweakListPanelFrame = 7, kCraftListPanelFrame = 17;
constexpr int kChosenOptionFrame = 5, kOptionPlateFrame = 26, kPartsHeadingFrame = 23;
constexpr int kFirstStatueBannerFrame = 32, kLastStatueBannerFrame = 34, kStatueBannerRingFrame = 35;
// A save slot's row icon, "Default" frame 11 of the prompt icons, which the list stretches over
// the row of a slot that holds a save.
constexpr int kSavedSlotMarkFrame = 11;
// The tool page's wrench at its upgrade levels: frames 6 to 8 of the HudPiece's "Default" (5 and
// below are the partner markers').
constexpr int kFirstWrenchToolFrame = 6, kLastWrenchToolFrame = 8;

// The tray the stack slots stand in, under the health bar: dark, with a light rim.
void draw_stack_tray(Canvas& c) {
  c.rect(0, 0, c.w(), c.h(), Rgba{200, 205, 225});
  c.rect(1, 1, c.w() - 1, c.h() - 1, Rgba{12, 14, 26, 210});
}

// A stack slot's item: a charged cell, bright while active, dim and hollow once spent.
void draw_stack_cell(Canvas& c, bool active) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.1, h * 0.12, w * 0.86, h * 0.88, active ? Rgba{230, 235, 245} : Rgba{110, 112, 124});
  c.rect(w * 0.86, h * 0.34, w * 0.94, h * 0.66, active ? Rgba{230, 235, 245} : Rgba{110, 112, 124});
  if (active) c.rect(w * 0.18, h * 0.3, w * 0.78, h * 0.7, Rgba{90, 210, 110});
  else c.rect(w * 0.18, h * 0.3, w * 0.78, h * 0.7, Rgba{30, 32, 44});
  c.outline();
}

// The cursor over the slot that charges: four bright corners around it, clear in the middle.
void draw_stack_cursor(Canvas& c) {
  const double w = c.w(), h = c.h(), arm = std::max(3.0, w * 0.3), side = std::max(2.0, h * 0.3);
  const Rgba gold{250, 210, 60};
  for (const double x : {0.0, w - arm}) {
    c.rect(x, 0, x + arm, 2, gold);
    c.rect(x, h - 2, x + arm, h, gold);
  }
  for (const double x : {0.0, w - 2}) {
    c.rect(x, 0, x + 2, side, gold);
    c.rect(x, h - side, x + 2, h, gold);
  }
}

// A thin light ring, clear inside: the pulse ring that grows from a chosen row (clear over the
// row's words), and the ring that circles the summoner's wounded creature.
void draw_pulse_ring(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, rx = c.w() / 2.0 - 1, ry = c.h() / 2.0 - 1;
  c.ellipse(cx, cy, rx, ry, Rgba{220, 225, 250});
  c.ellipse(cx, cy, rx - 2, ry - 2, kClear);
}

// A panel that words stand on: dark, with a thin light rim. The page draws its words in front
// of it, well inside the rim (a line of the band is centred on it).
void draw_word_band(Canvas& c) {
  const Rgba rim{170, 180, 230};
  c.rect(0, 0, c.w(), c.h(), rim);
  c.rect(1, 1, c.w() - 1, c.h() - 1, Rgba{18, 24, 52, 215});
}

// An option plate of the statue page: a rounded bar its label stands on (the label to the right
// of its middle, the screw cursor before it); the chosen one bright, the other dim.
void draw_option_plate(Canvas& c, bool chosen) {
  const double h = c.h(), r = h / 2;
  const Rgba rim = chosen ? Rgba{250, 215, 110} : Rgba{120, 110, 170};
  const Rgba fill = chosen ? Rgba{70, 40, 120, 225} : Rgba{40, 26, 80, 200};
  c.ellipse(r, r, r, r, rim);
  c.ellipse(c.w() - r, r, r, r, rim);
  c.rect(r, 0, c.w() - r, h, rim);
  c.ellipse(r, r, r - 1, r - 1, fill);
  c.ellipse(c.w() - r, r, r - 1, r - 1, fill);
  c.rect(r, 1, c.w() - r, h - 1, fill);
}

// The screw that points at the chosen option's label: a round head with its slot.
void draw_screw(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) / 2.0 - 0.5;
  c.ellipse(cx, cy, r, r, Rgba{235, 225, 200});
  c.line(cx - r * 0.6, cy + r * 0.6, cx + r * 0.6, cy - r * 0.6, std::max(1.0, r * 0.3), Rgba{90, 80, 70});
}

// The statue's banner: the statue on its plinth; the ring round the banner, clear inside.
void draw_statue_emblem(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba stone{200, 195, 215};
  c.rect(w * 0.3, h * 0.74, w * 0.7, h * 0.84, stone);
  c.rect(w * 0.42, h * 0.34, w * 0.58, h * 0.74, stone);
  c.ellipse(w * 0.5, h * 0.26, w * 0.1, h * 0.1, stone);
  c.outline();
}
void draw_banner_ring(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  c.ellipse(cx, cy, cx - 1, cy - 1, Rgba{220, 210, 250});
  c.ellipse(cx, cy, cx - 3, cy - 3, kClear);
}

// The heading over the crafting rows' parts: the word alone, no panel.
void draw_parts_heading(Canvas& c) { c.text("Parts", c.w() / 2.0, c.h() / 2.0, 2, Rgba{250, 220, 120}); }

// The option pages' panel, which slides in from the right to stand under the rows: a dark band
// with a light rim on its left side only. It reaches past the view's right edge and is as tall as
// the view, so the rows it carries, the long ones and those a long list scrolls past its ends,
// run out at the view's edges and cross none of its own.
void draw_option_list_band(Canvas& c) {
  constexpr int kRim = 6;
  c.rect(0, 0, kRim, c.h(), Rgba{190, 200, 250});
  c.rect(kRim, 0, c.w(), c.h(), Rgba{22, 30, 62, 200});
}

// The save and load pages' summary panel (29; 50 for a game saved at its last stage), which the
// summary's slot number, lines, clock and completion stand on: a frame round them, clear inside.
constexpr int kSummaryPanelFrame = 29, kLastStageSummaryPanelFrame = 50;
void draw_summary_frame(Canvas& c, bool last_stage) {
  const Rgba rim = last_stage ? Rgba{250, 210, 60} : Rgba{160, 170, 220};
  c.rect(0, 0, c.w(), c.h(), rim);
  c.rect(2, 2, c.w() - 2, c.h() - 2, kClear);
}
// The pages' label over the slot list (31): a small disk, the mark of a save.
constexpr int kSlotListLabelFrame = 31;
void draw_save_disk(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.1, h * 0.1, w * 0.9, h * 0.9, Rgba{90, 110, 190});
  c.rect(w * 0.28, h * 0.1, w * 0.72, h * 0.38, Rgba{220, 225, 240});
  c.rect(w * 0.24, h * 0.56, w * 0.76, h * 0.86, Rgba{30, 36, 70});
  c.outline();
}

// A saved slot's mark, stretched over its row: clear over the row's words, a small gold coin at
// the row's right end.
void draw_saved_slot_mark(Canvas& c) {
  const double r = std::min(c.w() * 0.04, c.h() * 0.22), x = c.w() * 0.93;
  c.ellipse(x, c.h() / 2.0, r, r, Rgba{250, 210, 60});
  c.ellipse(x, c.h() / 2.0, r * 0.45, r * 0.45, Rgba{200, 150, 30});
}

// One end of the pause pages' header: the band's height (50 of the picture's 64) closed by a
// round end on the outside, under which the band's own end lies.
void draw_header_end(Canvas& c, bool left) {
  const double w = c.w(), top = (c.h() - 50) / 2.0, bottom = top + 50, r = 25;
  const Rgba rim{190, 200, 250}, fill{40, 56, 110, 235};
  const double round_x = left ? r : w - r;
  c.ellipse(round_x, (top + bottom) / 2, r, r, rim);
  c.rect(left ? r : 0, top, left ? w : w - r, bottom, rim);
  c.ellipse(round_x, (top + bottom) / 2, r - 3, r - 3, fill);
  c.rect(left ? r : 0, top + 3, left ? w : w - r, bottom - 3, fill);
  // a notch of the header's colour by the round end, like a tab's grip
  for (int i = 0; i < 3; ++i) {
    const double x = left ? r - 6 + i * 6 : w - r - 6 + i * 6;
    c.rect(x, (top + bottom) / 2 - 8, x + 2, (top + bottom) / 2 + 8, rim);
  }
}

// The tool list's arrow: up over the list, down under it.
void draw_list_arrow(Canvas& c, bool up) {
  const double w = c.w(), h = c.h(), cx = w / 2, half = w * 0.22, tall = h * 0.2;
  const double tip = up ? h / 2 - tall : h / 2 + tall, base = up ? h / 2 + tall : h / 2 - tall;
  c.triangle(cx - half, base, cx + half, base, cx, tip, kWhite);
  c.outline();
}

// The objective's bar under its line: a thin bright rule, darker at its ends.
void draw_objective_bar(Canvas& c) {
  c.rect(0, 0, c.w(), c.h(), Rgba{140, 150, 200});
  c.rect(c.w() * 0.04, 0, c.w() * 0.96, c.h(), Rgba{250, 220, 120});
}

// A tool's icon in the tool list: a white wrench, which the list tints blue unless chosen. The
// list shows it at twice its picture, 36 pixels from the next icon: the wrench takes the
// picture's middle 18 pixels (the picture keeps the sheet's size, which the pieces that show
// the sheet's other frames ease their slides to).
void draw_tool_wrench(Canvas& c) {
  constexpr double kShownSide = 18;
  const double s = std::min({double(c.w()), double(c.h()), kShownSide}), cx = c.w() / 2.0, cy = c.h() / 2.0;
  c.line(cx - s * 0.3, cy + s * 0.3, cx + s * 0.1, cy - s * 0.1, s * 0.16, kWhite);
  c.ellipse(cx + s * 0.18, cy - s * 0.18, s * 0.2, s * 0.2, kWhite);
  c.ellipse(cx + s * 0.28, cy - s * 0.28, s * 0.09, s * 0.09, kClear);
  c.outline();
}

// A tweak's icon (frame t of "Tweaks" for tweak t): a white cog, which the key items page tints
// blue while the tweak is not owned and the crafting list dark green while a recipe lacks a part.
void draw_tweak_cog(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.3;
  constexpr double kPi = 3.14159265358979;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    c.line(cx, cy, cx + std::cos(a) * r * 1.45, cy + std::sin(a) * r * 1.45, r * 0.42, kWhite);
  }
  c.ellipse(cx, cy, r * 1.1, r * 1.1, kWhite);
  c.ellipse(cx, cy, r * 0.42, r * 0.42, kClear);
  c.outline();
}

// The small frame under the rightmost party face: a bracket open to the face above it.
void draw_party_frame(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba rim{230, 230, 240};
  c.rect(0, h - 3, w, h, rim);
  c.rect(0, 0, 3, h, rim);
  c.rect(w - 3, 0, w, h, rim);
  c.outline();
}

// A crafting component's picture (frames 19 to 22 of "LastInterface", components 1 to 4), each the
// thing the demo's words name it (the chest's caption beside it, texts 3593 to 3596): springs, a
// gear, a coil of copper wire and a plate of scrap metal, each its own shape and colour. (The first
// was a hex nut under the caption "Springs", the second a spring for "Gears".)
void draw_component(Canvas& c, int component) {
  const double w = c.w(), h = c.h(), cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
  switch (component) {
    case 1:
      for (int i = 0; i < 4; ++i) {
        const double y0 = cy - r + i * r / 2, y1 = y0 + r / 2;
        c.line(cx - r * 0.7, y0, cx + r * 0.7, y1, std::max(1.5, r * 0.22), Rgba{220, 200, 120});
      }
      break;
    case 2:
      for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4;
        c.line(cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, std::max(2.0, r * 0.34), Rgba{200, 150, 60});
      }
      c.ellipse(cx, cy, r * 0.72, r * 0.72, Rgba{200, 150, 60});
      c.ellipse(cx, cy, r * 0.26, r * 0.26, kInk);
      break;
    case 3:
      c.ellipse(cx, cy, r, r, Rgba{210, 120, 60});
      c.ellipse(cx, cy, r * 0.55, r * 0.55, kInk);
      c.rect(cx - r * 0.15, cy - r, cx + r * 0.15, cy - r * 0.4, Rgba{240, 160, 90});
      break;
    default:
      c.rect(cx - r, cy - r * 0.7, cx + r, cy + r * 0.7, Rgba{130, 140, 160});
      for (const double x : {cx - r * 0.6, cx + r * 0.6}) c.ellipse(x, cy, r * 0.14, r * 0.14, kInk);
      break;
  }
  c.outline();
}

// A tweak not owned yet, frame 1 of "Tweaks" (the key items page tints it blue; the empty
// crafting page's one row shows it too): an empty socket with a question mark, where an owned
// tweak shows its cog.
constexpr int kTweakSocketFrame = 1;
void draw_tweak_socket(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) * 0.36;
  constexpr double kPi = 3.14159265358979;
  for (int i = 0; i < 12; i += 2) {
    const double a = i * kPi / 6, b = (i + 1) * kPi / 6;
    c.line(cx + std::cos(a) * r, cy + std::sin(a) * r, cx + std::cos(b) * r, cy + std::sin(b) * r, std::max(2.0, r * 0.18),
           Rgba{200, 200, 210});
  }
  c.text("?", cx, cy, std::max(1, int(r / 6)), Rgba{200, 200, 210});
}

// The key items page's panels, frames 36 to 38 of "LastInterface", shown twice their pictures:
// the components' panel carries each component's picture over its count (the counts stand from
// 156 right of the panel's left edge, 126 apart, 74 down); the tweaks' panel a heading band over
// its grid; the key items' panel is a plain one.
constexpr int kComponentsPanelFrame = 36, kTweaksPanelFrame = 37;
constexpr double kFirstCountX = 73.5, kCountSpacing = 63, kCountPictureY = 17, kCountPictureSize = 22;
void draw_components_panel(Canvas& c) {
  draw_panel(c);
  for (int n = 1; n <= 4; ++n) {
    Canvas icon{int(kCountPictureSize), int(kCountPictureSize)};
    draw_component(icon, n);
    c.paste(icon, kFirstCountX + (n - 1) * kCountSpacing - kCountPictureSize / 2, kCountPictureY - kCountPictureSize / 2);
  }
}
void draw_tweaks_panel(Canvas& c, int heading_height) {
  draw_panel(c);
  c.rect(0, 0, c.w(), heading_height, Rgba{40, 52, 100, 230});
  c.text("Tweaks", c.w() / 2.0, heading_height / 2.0, 1, kWhite);
}

// A key item's picture beside its name on the key items page (frame n of "keyitem" for key item
// n): a tag on a ring, its colour the item's own.
void draw_key_item(Canvas& c, int item) {
  const double w = c.w(), h = c.h();
  const Rgba colour = character_colour(item * 7 + 3);
  c.ellipse(w * 0.26, h * 0.5, w * 0.16, h * 0.16, kClear);
  c.line(w * 0.1, h * 0.5, w * 0.4, h * 0.5, std::max(1.5, h * 0.08), Rgba{220, 200, 120});
  c.rect(w * 0.4, h * 0.22, w * 0.92, h * 0.78, colour);
  c.ellipse(w * 0.52, h * 0.5, w * 0.06, h * 0.06, kInk);
  c.outline();
}

// The area-name banner's bar, which opens down from the view's left edge under the name: a dark
// band with bright edges, fading out to its right end.
// A generator's gauge: a bar in the middle of the picture, white for the tint the game gives it
// (red while it charges, green once full), in a dark outline, on a faint ground. The game stretches
// the picture's height with the charge, so the bar stands the taller the fuller.
constexpr int kGeneratorGaugeFrame = 54;
void draw_gauge_bar(Canvas& c) {
  c.rect(0, 0, c.w(), c.h(), Rgba{255, 255, 255, 2});
  const double left = c.w() * 0.35, right = c.w() * 0.65;
  c.rect(left - 3, 0, right + 3, c.h(), Rgba{20, 24, 30, 255});
  c.rect(left, 3, right, c.h() - 3, kWhite);
}

void draw_area_banner_bar(Canvas& c) {
  const double w = c.w(), h = c.h();
  for (int x = 0; x < c.w(); ++x) {
    const double fade = std::clamp((w - x) / (w * 0.25), 0.0, 1.0);
    c.rect(x, 0, x + 1, h, Rgba{10, 14, 34, uint8_t(std::lround(40 + 180 * fade))});
    c.rect(x, 0, x + 1, 1, Rgba{250, 220, 120, uint8_t(std::lround(40 + 215 * fade))});
    c.rect(x, h - 1, x + 1, h, Rgba{250, 220, 120, uint8_t(std::lround(40 + 215 * fade))});
  }
}

// Draws the look; false when the image keeps the numbered tile.
bool draw_look(Canvas& c, const PlaceholderImage& p, const std::string& name, const ObjectTypeRow* row) {
  const int t = p.type_id;
  const std::string& anim = p.animation;
  if (draw_title_look(c, p)) return true;
  if (t == type_id::TextBoxPiece) {
    draw_character(c, glyph_char(p.frame + 1));
    return true;
  }
  if (t == type_id::DialoguePortrait) {
    if (anim.size() == 1 && std::isdigit(static_cast<unsigned char>(anim[0]))) {
      const char shown = p.frame < kDigitFrames ? char('0' + p.frame)
                         : p.frame == kDigitFrames ? '-'
                         : pads_with_zero(anim) ? '0'
                                                : '+';
      draw_character(c, shown);
    } else {
      draw_portrait(c, t);
    }
    return true;
  }
  if (t == type_id::Tavik || t == type_id::PlayerBody || is_character(name)) {
    // The protagonist's sprites stand on their feet, about as tall as its standing box; the
    // characters' hot spot is in the middle, where the game puts their feet.
    const bool on_feet = p.feet_hotspot;
    const double feet = on_feet ? c.h() - 1 : c.h() / 2.0;
    const double height = on_feet ? kPersonHeight : t == type_id::N_Usselt ? c.h() / 4.0 : c.h() / 2.0 - 1;
    if (t == type_id::N_Silver) {
      draw_watchman(c, anim, p.frame + 1, height, feet - p.drop);
      return true;
    }
    if (lies_knocked_out(t, anim, p.frame + 1)) {
      draw_lying_figure(c, character_colour(t), feet);
      return true;
    }
    const SwordBossWindUp wind_up = sword_boss_wind_up(t, anim, p.frame + 1);
    const Pose pose = wind_up == SwordBossWindUp::knife_high  ? Pose::arms_up
                      : wind_up == SwordBossWindUp::knife_low ? Pose::crouch
                                                              : pose_of(anim, p.frame);
    draw_figure(c, figure_colour(t), pose, height, feet);
    draw_sword_boss_wind_up(c, wind_up, height, feet);
    if (t == type_id::N_Trastel) draw_gas_mask(c, height, feet);
    if (t == type_id::N_HazardArmor) {
      const bool shooting = anim == "Shoot" && p.frame + 1 < kRifleLoweredFrame;
      draw_rifle(c, shooting, shooting && p.frame + 1 == kRifleFireFrame, height, feet);
    }
    return true;
  }
  if (t == type_id::PlayerArm) {
    draw_arm_overlay(c, anim);
    return true;
  }
  // A boat's pieces: its hull (frame 2) and the hull's near side in front of its riders (1).
  if (t == type_id::BossPart && anim == "Random") {
    draw_boat(c, p.frame + 1 == kBoatNearSideFrame);
    return true;
  }
  // The weak points, and the burrowing boss's head, which shows only while the boss lies stunned
  // and is where its bombs must land: among its body's pieces it has to stand out.
  if (t == type_id::BossPart && (has(anim, "hitpoint") || anim == "Tazoruk Hole")) {
    draw_weak_point(c);
    return true;
  }
  if (t == type_id::TowerEnemyBodyA) {
    draw_turret(c);
    return true;
  }
  if (t == type_id::BlockerBossBody) {
    draw_enemy(c, p.feet_hotspot, t);
    if (blocker_staggers(anim)) draw_stagger_stars(c);
    return true;
  }
  if (is_enemy(t, name)) {
    draw_enemy(c, p.feet_hotspot, t);
    return true;
  }
  if (t == type_id::ExplosiveBody) {
    draw_explosive_body(c, anim);
    return true;
  }
  // The credits' pictures beside their rows, and the pieces the ending and the rooms' scenery
  // show.
  if (t == type_id::ResultsBanner && anim == "Default") {
    draw_credits_portrait(c, p.frame + 1);
    return true;
  }
  if (t == type_id::ScenerySprite && anim == "Default" && p.frame + 1 == kWreckFrame) {
    draw_wreck_piece(c);
    return true;
  }
  if (t == type_id::PlayerShot) {
    draw_player_shot(c, anim);
    return true;
  }
  if (t == type_id::StraitSprite) {
    draw_sky_piece(c, p.frame + 1);
    return true;
  }
  if (t == type_id::NightmareSpot) {
    draw_dark_spot(c);
    return true;
  }
  switch (t) {
    case type_id::SolidWall:
    case type_id::SolidSlab:
    case type_id::SolidTileA:
    case type_id::SolidTileB:
    case type_id::SolidTileC:
    case type_id::SolidTileD: draw_bricks(c, Rgba{128, 120, 112}); return true;
    case type_id::Platform: draw_plank(c); return true;
    case type_id::WaterSprite: draw_water(c); return true;
    default: break;
  }
  if (t == type_id::RoomProp && anim == demo_prop::kAnimation && p.frame < kDemoFrames) {
    switch (p.frame + 1) {
      case demo_prop::ground: draw_ground(c); break;
      case demo_prop::plank: draw_plank(c); break;
      case demo_prop::bricks: draw_bricks(c, Rgba{128, 120, 112}); break;
      case demo_prop::ladder: draw_ladder(c); break;
      case demo_prop::water: draw_water(c); break;
      case demo_prop::spikes: draw_spikes(c); break;
      case demo_prop::wrench: badge(c, Rgba{250, 210, 60, 230}); draw_wrench(c); c.outline(); break;
      case demo_prop::arm_gun: badge(c, Rgba{250, 210, 60, 230}); draw_gun(c); c.outline(); break;
      case demo_prop::crate: draw_crate(c); break;
      case demo_prop::arrow: draw_arrow(c); break;
      case demo_prop::roof: draw_bricks(c, Rgba{90, 84, 100}); break;
      case demo_prop::grass: draw_grass(c, 6, 0.2, Rgba{90, 175, 60}); break;
      case demo_prop::deep_grass: draw_grass(c, 9, 0.05, Rgba{40, 120, 45}); break;
      case demo_prop::text_test_keys: draw_text_test_keys(c); break;
    }
    return true;
  }
  if (t == type_id::RoomProp && anim == kFlashTileAnimation && (p.frame + 1 == kDarkFlashTileFrame || p.frame + 1 == kLitFlashTileFrame)) {
    draw_flash_tile(c, p.frame + 1 == kLitFlashTileFrame);
    return true;
  }
  if (t == type_id::RoomProp && anim == kTargetAnimation && p.frame + 1 == kTargetFrame) {
    draw_target_board(c);
    return true;
  }
  if (t == type_id::RoomProp && anim == kCaveTileAnimation && (p.frame + 1 == kCaveTileFrame || p.frame + 1 == kPullPointTileFrame)) {
    draw_cave_tile(c, p.frame + 1 == kPullPointTileFrame);
    return true;
  }
  if (t == type_id::RoomProp && anim == kArenaBlockAnimation && p.frame + 1 == kArenaBlockFrame) {
    draw_machine_block(c);
    return true;
  }
  if (t == type_id::RoomProp && anim == kMoonAnimation && (p.frame + 1 == kMoonFrame || p.frame + 1 == kCrackedMoonFrame)) {
    draw_moon_window(c, p.frame + 1 == kCrackedMoonFrame);
    return true;
  }
  if (t == type_id::RoomProp && anim == demo_prop::kAnimation && p.frame + 1 == demo_prop::lift_deck) {
    draw_lift_deck(c);
    return true;
  }
  if (t == type_id::RoomProp && anim == demo_prop::kAnimation && p.frame + 1 == kRoomBorderFrame) {
    c.rect(0, 0, c.w(), c.h(), kWhite);  // the game dyes the borders black
    return true;
  }
  if (t == type_id::HudPiece && anim == "Menu" && p.frame + 1 == kCutsceneBarFrame) {
    c.rect(0, 0, c.w(), c.h(), Rgba{0, 0, 0});
    return true;
  }
  if (t == type_id::RoomProp && anim == "a" && p.frame + 1 == 7) {  // the room-less Level's hazard
    draw_spikes(c);
    return true;
  }
  if (t == type_id::Gadget) {
    if (anim == "Heart") draw_heart(c);
    else if (has(anim, "chest")) draw_chest(c);
    else if (anim == "Workbench") draw_bench(c);
    else if (starts_with(anim, "Schematic")) draw_schematic(c);
    else if (anim == "Padlock") draw_padlock(c);
    else if (!draw_gadget_look(c, anim, p.frame + 1)) draw_gadget_mark(c);
    return true;
  }
  if (t == type_id::Effects && anim == "Default2" && p.frame + 1 == kPitFloorFrame) {
    draw_stone_floor(c);
    return true;
  }
  if (t == type_id::Effects && anim == "Default2" && p.frame + 1 == kAreaBannerBarFrame) {
    draw_area_banner_bar(c);
    return true;
  }
  if (t == type_id::Effects && anim == "Default2" && p.frame + 1 == kGeneratorGaugeFrame) {
    draw_gauge_bar(c);
    return true;
  }
  if (t == type_id::Effects && anim == "Default3" && p.frame + 1 == kCreatureRingFrame) {
    draw_pulse_ring(c);
    return true;
  }
  if (t == type_id::Effects && anim == "Default3") {
    if (const char ch = number_piece_char(p.frame + 1); ch != 0) {
      draw_character(c, ch);
      return true;
    }
  }
  if (t == type_id::HudPiece && anim == "NewHUD" && p.frame + 1 == kResultsTitleFrame) {
    draw_word_panel(c, "Results");
    return true;
  }
  // The save and load pages' slot pieces show one frame per slot (a marked slot's second
  // picture too): each carries its slot's number.
  if (t == type_id::HudPiece && (anim == "SaveSlots" || anim == "SaveSlots2")) {
    draw_word_panel(c, "Slot " + std::to_string(p.frame + 1));
    return true;
  }
  if (t == type_id::ResultsBanner && anim == "1") {
    if (p.frame + 1 == kRollDividerFrame) {
      draw_roll_divider(c);
      return true;
    }
    if (const char* grade = results_grade_word(p.frame + 1); grade != nullptr) {
      draw_grade(c, grade);
      return true;
    }
  }
  if (t == type_id::Effects) {
    if (anim == "Get Tools") {
      badge(c, Rgba{250, 210, 60, 230});
      if (p.frame == 0) draw_wrench(c);
      else if (p.frame == 1) draw_charged_wrench(c);
      else c.text(std::to_string(p.frame + 1), c.w() / 2.0, c.h() / 2.0, std::max(1, c.h() / 16), kInk);
      c.outline();
    } else if (anim == "Get Bullets") {
      badge(c, Rgba{250, 150, 60, 230});
      draw_gun(c);
      c.outline();
    } else if (anim == "Elevators" && p.frame + 1 == kCampLiftFrame) {
      draw_camp_lift(c);
    } else if (anim == "Elevators" && p.frame + 1 >= kFirstCampBoxFrame) {
      draw_marked_box(c, p.frame + 1 - kFirstCampBoxFrame);
    } else if (is_weak_point(anim)) {
      draw_open_head(c);
    } else if (anim == "Default" && p.frame + 1 == kHotBlobFrame) {
      draw_hot_blob(c);
    } else if (anim == "Default" && p.frame + 1 == kAlertMarkFrame) {
      draw_alert_mark(c);
    } else if (anim == "Hunting Knife") {
      draw_knife(c, c.w() * 0.3, c.h() / 2.0, c.w() * 0.95, c.h() / 2.0, std::max(2.0, c.h() * 0.25));
    } else {
      draw_soft_disc(c, anim == "Default" && p.frame + 1 == kCoverFrame);
    }
    return true;
  }
  if (std::string area, room; t == type_id::Door && door_label_parts(anim, area, room)) {
    draw_labelled_door(c, area, room);
    return true;
  }
  // The title menu's row bars: the middle piece of each row is the bar its label stands on (the
  // label sits inside it, left of its right end), bright for the cursor's row; the two other
  // pieces of a row show nothing.
  if (t == type_id::TitleWidget && anim == "Slides") {
    const int frame = p.frame + 1;
    if (frame == 2 || frame == 4) {
      const bool cursor = frame == 4;
      c.rect(0, 0, c.w(), c.h(), cursor ? Rgba{250, 200, 90, 235} : Rgba{40, 48, 86, 190});
      c.rect(0, c.h() - 4, c.w(), c.h(), cursor ? Rgba{255, 255, 255, 255} : Rgba{120, 130, 180, 220});
      if (cursor) c.rect(c.w() - 14, 8, c.w() - 6, c.h() - 8, Rgba{255, 255, 255, 255});
    }
    return true;
  }
  if (t == type_id::SlidePreview && anim == "Slide Shine") {
    c.rect(c.w() / 2.0 - 2, 0, c.w() / 2.0 + 2, c.h(), Rgba{255, 255, 255, 220});
    c.rect(0, c.h() / 2.0 - 2, c.w(), c.h() / 2.0 + 2, Rgba{255, 255, 255, 220});
    return true;
  }
  if (t == type_id::TitleWidget && anim == "Slider") {
    draw_volume(c, p.frame);
    return true;
  }
  if (t == type_id::TitleWidget && anim == "Window") {
    draw_value_word(c, "Scale " + std::to_string(p.frame + kSmallestScale));
    return true;
  }
  if (t == type_id::TitleWidget && anim == "Default") {
    const int frame = p.frame + 1;
    if (frame >= kButtonOrderFrame && frame < kButtonOrderFrame + int(std::size(kButtonOrders))) {
      draw_value_word(c, kButtonOrders[frame - kButtonOrderFrame]);
      return true;
    }
    if (frame >= kDeviceFrame && frame < kDeviceFrame + int(std::size(kDevices))) {
      draw_value_word(c, kDevices[frame - kDeviceFrame]);
      return true;
    }
    if (frame >= kFirstLandscapeFrame && frame <= kLastLandscapeFrame) {
      draw_landscape(c, frame - kFirstLandscapeFrame);
      return true;
    }
    if (frame >= kFirstLogoFrame && frame <= kLastLogoFrame) {
      draw_logo(c, frame - kFirstLogoFrame + 1);
      return true;
    }
    if (frame == kOptionListBandFrame) {
      draw_option_list_band(c);
      return true;
    }
    if (frame == kRecordPanelFrame || frame == kMedalRecordPanelFrame) {
      draw_record_panel(c, frame == kMedalRecordPanelFrame);
      return true;
    }
    if (frame == kIntroBackdropFrame || frame == kIntroFlashFrame) {
      c.rect(0, 0, c.w(), c.h(), frame == kIntroFlashFrame ? kWhite : Rgba{10, 12, 24});
      return true;
    }
  }
  if (t == type_id::HudPiece && (anim == "Arrow" || anim == "Arrow2")) {
    draw_prompt_arrow(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Button") {
    draw_advance_prompt(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Character Pointer" && p.frame + 1 <= kSpinMarkFrame) {
    draw_character_pointer(c, p.frame + 1);
    return true;
  }
  if (t == type_id::HudPiece && ((anim == "LastInterface" && p.frame + 1 == kCursorArrowFrame) ||
                                 (anim == "Menu" && p.frame + 1 == kChoiceCursorFrame))) {
    draw_cursor_arrow(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "NewGun") {
    draw_bullet_icon(c, p.frame + 1);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Key") {
    draw_held_key(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "NewHUD") {
    switch (p.frame + 1) {
      case kBarFrame:
      case kBarTipFrame: draw_tinted_fill(c); return true;
      case kBossBarFrame: draw_bar_frame(c); return true;
      case kFullHeartFrame:
      case kEmptyHeartFrame: draw_bar_heart(c, p.frame + 1 == kFullHeartFrame); return true;
      default: break;
    }
  }
  if (t == type_id::TintOverlay) {
    draw_tinted_fill(c);
    return true;
  }
  if (t == type_id::PortraitCard) {
    draw_portrait(c, t);
    return true;
  }
  if (t == type_id::EdgeBar) {
    draw_edge_bar(c);
    return true;
  }
  if (t == type_id::PromptIcon && anim == "Help Balls") {
    draw_help_ball(c, p.frame + 1);
    return true;
  }
  if (t == type_id::PromptIcon && anim == "Default" && p.frame + 1 == kSavedSlotMarkFrame) {
    draw_saved_slot_mark(c);
    return true;
  }
  if (t == type_id::PromptIcon) {
    if (const std::string word = prompt_icon_word(anim, p.frame + 1); !word.empty()) {
      draw_word_panel(c, word);
      return true;
    }
  }
  if (t == type_id::ButtonPrompt) {
    if (const std::string word = button_prompt_word(anim, p.frame + 1); !word.empty()) {
      anim == "kb" ? draw_key_cap(c, word) : draw_word_panel(c, word);
      return true;
    }
  }
  if (t == type_id::HudPiece && anim == "NewHUD" && p.frame + 1 == kHudBodyFrame) {
    draw_health_badge(c);
    return true;
  }
  if (t == type_id::HudPiece && (anim == "Faces" || anim == "Faces2")) {
    draw_party_face(c, p.frame + 1, anim == "Faces2");
    return true;
  }
  if (t == type_id::HudPiece && anim == "Enemies") {
    draw_enemy(c, false);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Checkpoint2") {
    draw_checkpoint_badge(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Skip") {
    draw_skip_prompt(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "NewHUD" && (p.frame + 1 == kStackTrayFrame || p.frame + 1 == kStackCursorFrame)) {
    p.frame + 1 == kStackTrayFrame ? draw_stack_tray(c) : draw_stack_cursor(c);
    return true;
  }
  // The save and load pages' cursor over the chosen slot's row: its corners round the row, clear
  // over the row's words.
  if (t == type_id::HudPiece && anim == "LastInterface" && p.frame + 1 == kSlotCursorFrame) {
    draw_stack_cursor(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "LastInterface" && (p.frame + 1 == kStatueRingFrame || p.frame + 1 == kSaveRingFrame)) {
    draw_pulse_ring(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Menu" && p.frame + 1 == kAirMeterFrame) {
    draw_air_meter_frame(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Menu" && (p.frame + 1 == kHeatGaugeFrame || p.frame + 1 == kOverdriveGaugeFrame)) {
    draw_overhead_gauge_frame(c, p.frame + 1 == kHeatGaugeFrame ? "heat" : "drive");
    return true;
  }
  if (t == type_id::HudPiece && anim == "Menu" && p.frame + 1 == kPartyFrameFrame) {
    draw_party_frame(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "Stacks") {
    draw_stack_cell(c, p.frame % 2 == 0);  // frame 2i - 1 shows item i active, 2i spent
    return true;
  }
  if (t == type_id::HudPiece && anim == "LastInterface") {
    switch (p.frame + 1) {
      case kHeaderLeftEndFrame:
      case kHeaderRightEndFrame: draw_header_end(c, p.frame + 1 == kHeaderLeftEndFrame); return true;
      case kLowerArrowFrame:
      case kUpperArrowFrame: draw_list_arrow(c, p.frame + 1 == kUpperArrowFrame); return true;
      case kObjectiveBarFrame: draw_objective_bar(c); return true;
      case kSummaryPanelFrame:
      case kLastStageSummaryPanelFrame: draw_summary_frame(c, p.frame + 1 == kLastStageSummaryPanelFrame); return true;
      case kSlotListLabelFrame: draw_save_disk(c); return true;
      case kDescriptionBandFrame:
      case kTweakListPanelFrame:
      case kCraftListPanelFrame: draw_word_band(c); return true;
      case kChosenOptionFrame:
      case kOptionPlateFrame: draw_option_plate(c, p.frame + 1 == kChosenOptionFrame); return true;
      case kPartsHeadingFrame: draw_parts_heading(c); return true;
      case kFirstPadControlsFrame:
      case kSecondPadControlsFrame:
      case kSwitchControlsFrame: draw_controls_picture(c, p.frame + 1); return true;
      case kStatueBannerRingFrame: draw_banner_ring(c); return true;
      case kFirstComponentFrame:
      case kFirstComponentFrame + 1:
      case kFirstComponentFrame + 2:
      case kFirstComponentFrame + 3: draw_component(c, p.frame + 1 - kFirstComponentFrame + 1); return true;
      default: break;
    }
    if (p.frame + 1 >= kFirstStatueBannerFrame && p.frame + 1 <= kLastStatueBannerFrame) {
      draw_statue_emblem(c);
      return true;
    }
  }
  if (t == type_id::HudPiece && anim == "Screw") {
    draw_screw(c);
    return true;
  }
  // The crafting page's stocks: "Component1" to "Component4", the parts a recipe's row shows.
  if (t == type_id::HudPiece && anim.size() == std::strlen("Component1") && starts_with(anim, "Component") &&
      anim.back() >= '1' && anim.back() <= '4') {
    draw_component(c, anim.back() - '0');
    return true;
  }
  if (t == type_id::HudPiece && anim == "Default" && p.frame + 1 >= kFirstWrenchToolFrame && p.frame + 1 <= kLastWrenchToolFrame) {
    draw_tool_wrench(c);
    return true;
  }
  if (t == type_id::PromptIcon && anim == "Tweaks" && p.frame + 1 == kTweakSocketFrame) {
    draw_tweak_socket(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "keyitem") {
    draw_key_item(c, p.frame + 1);
    return true;
  }
  if (t == type_id::HudPiece && anim == "LastInterface" && p.frame + 1 == kComponentsPanelFrame) {
    draw_components_panel(c);
    return true;
  }
  if (t == type_id::HudPiece && anim == "LastInterface" && p.frame + 1 == kTweaksPanelFrame) {
    draw_tweaks_panel(c, kTweaksPanelHeading);
    return true;
  }
  if (t == type_id::PromptIcon && anim == "Tweaks") {
    draw_tweak_cog(c);
    return true;
  }
  if (is_panel(t)) {
    draw_panel(c);
    return true;
  }
  if (has(name, "rain") || has(name, "snow") || has(name, "mist") || has(name, "haze")) {
    draw_weather(c);
    return true;
  }
  const bool backdrop = row != nullptr && row->object_class == ObjectClass::tiled_backdrop;
  if (backdrop || has(name, "backdrop") || has(name, "parallax") || has(name, "sky")) {
    draw_backdrop(c, p.handle);
    return true;
  }
  return false;
}

const ObjectTypeRow* type_row(const PlaceholderImage& p) {
  return p.type_id >= 0 && p.type_id < kObjectTypeCount ? &object_type_row(p.type_id) : nullptr;
}

}  // namespace

bool placeholder_has_look(const PlaceholderImage& p) {
  const ObjectTypeRow* row = type_row(p);
  Canvas canvas(std::clamp(p.width, 1, kLargestSide), std::clamp(p.height, 1, kLargestSide));
  return draw_look(canvas, p, row != nullptr ? row->name : "", row);
}

PackImage placeholder_picture(const PlaceholderImage& p) {
  const ObjectTypeRow* row = type_row(p);
  const std::string name = row != nullptr ? row->name : "";
  Canvas canvas(std::clamp(p.width, 1, kLargestSide), std::clamp(p.height, 1, kLargestSide));
  PackImage image;
  if (draw_look(canvas, p, name, row)) {
    image = canvas.image();
  } else {
    image = placeholder_image(p.handle, p.width, p.height);
  }
  PlaceholderImage drawn = p;
  drawn.width = image.width;
  drawn.height = image.height;
  const auto [hotspot_x, hotspot_y] = placeholder_hotspot(drawn);
  image.hotspot_x = static_cast<int16_t>(hotspot_x);
  image.hotspot_y = static_cast<int16_t>(hotspot_y);
  for (const PackPoint& point : placeholder_action_points(image.width, image.height, image.hotspot_x, image.hotspot_y)) {
    image.points.push_back(point);
  }
  return image;
}

bool placeholder_shows_plain_panel(const PlaceholderImage& p) {
  if (!is_panel(p.type_id)) return false;
  const ObjectTypeRow* row = type_row(p);
  Canvas look(std::clamp(p.width, 1, kLargestSide), std::clamp(p.height, 1, kLargestSide)), panel(look.w(), look.h());
  draw_look(look, p, row != nullptr ? row->name : "", row);
  draw_panel(panel);
  return look.image().rgba == panel.image().rgba;
}

bool placeholder_shows_plain_gadget_mark(const PlaceholderImage& p) {
  if (p.type_id != type_id::Gadget) return false;
  const ObjectTypeRow* row = type_row(p);
  Canvas look(std::clamp(p.width, 1, kLargestSide), std::clamp(p.height, 1, kLargestSide)), mark(look.w(), look.h());
  draw_look(look, p, row != nullptr ? row->name : "", row);
  draw_gadget_mark(mark);
  return look.image().rgba == mark.image().rgba;
}

PackImage menu_panel_picture() {
  const NineSliceInit& frame = *object_type_row(type_id::MenuPanel).nine_slice;
  Canvas c(frame.width, frame.height);
  // A panel stands 38 pixels above its text's place, reaches 2 below its lines (26 high each) and
  // 26 past each side of its words. The clear rows keep 16 of the upper border and 14 of the lower
  // one (each within its slice of the frame): a row of the option pages shows from 22 above its
  // place to 14 below, so rows 40 apart stand 4 apart and the thirteenth of a long list (its place
  // at 706) ends on the view's last row. The clear columns keep 12 of each side, so the option
  // pages' cursor arrow, drawn before the rows' panels and swaying from 8 to 36 pixels left of the
  // words, shows beside its row's panel (nearest the words, its tail) instead of under it.
  constexpr int kClearTop = 16, kClearBottom = 14, kClearSide = 12;
  const int bottom = c.h() - kClearBottom, left = kClearSide, right = c.w() - kClearSide;
  // A dark plum, under which the chosen answer's blue reads as clearly as the white lines.
  c.rect(left, kClearTop, right, bottom, Rgba{34, 22, 48, 235});
  c.rect(left, kClearTop, right, kClearTop + 2, Rgba{220, 200, 250});
  c.rect(left, bottom - 2, right, bottom, Rgba{220, 200, 250});
  c.rect(left, kClearTop, left + 2, bottom, Rgba{220, 200, 250});
  c.rect(right - 2, kClearTop, right, bottom, Rgba{220, 200, 250});
  PackImage image = c.image();
  image.hotspot_x = 0;
  image.hotspot_y = 0;
  for (const PackPoint& point : placeholder_action_points(image.width, image.height, 0, 0)) image.points.push_back(point);
  return image;
}
