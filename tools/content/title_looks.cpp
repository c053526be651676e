#include "tools/content/title_looks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "game/objects/object_types.h"
#include "tools/content/placeholder_canvas.h"

namespace {

using placeholder::Canvas;
using placeholder::Rgba;

using Shade = std::optional<Rgba>;

double degrees(double dy, double dx) { return std::atan2(dy, dx) * 180.0 / std::numbers::pi; }
// How far `angle` lies from the nearest of the angles `phase` + k * `period`, in degrees.
double off_period(double angle, double phase, double period) {
  const double d = std::fmod(angle - phase, period);
  const double m = d < 0 ? d + period : d;
  return std::min(m, period - m);
}
double lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// A toothed wheel: teeth from `root` to `tip` (radii), `teeth` of them centred on `phase` degrees
// (angles measured as the view shows them, clockwise from the right, y down).
struct Wheel {
  double root, tip;
  int teeth;
  double phase;
  // Whether a point at radius r and angle a is on a tooth.
  bool tooth(double r, double a) const {
    if (r <= root || r > tip) return false;
    const double period = 360.0 / teeth;
    const double half = lerp(period * 0.27, period * 0.18, (r - root) / (tip - root));
    return off_period(a, phase, period) <= half;
  }
};

// --- the large cog ---------------------------------------------------------------------------

// One eighth of the cog, pointing right from its hot spot: the ring's sector with its tooth, the
// spoke along the middle out to the ring, and the hub's sector, all light, since the scene dyes
// them the cog's colour.
// Each piece reaches a degree past its eighth on either side, so that no seam opens where two
// turned pieces meet.
constexpr double kCogSector = 23.5;
constexpr double kCogTip = 158, kCogRingOut = 136, kCogRingIn = 104, kCogGroove = 119, kCogHubOut = 36, kCogAxle = 14;
constexpr double kCogSpokeHalf = 8;
void draw_cog_piece(Canvas& c) {
  const double cy = c.h() / 2.0;
  const Wheel ring{kCogRingOut, kCogTip, 8, 0};
  auto in_sector = [&](int x, int y) { return std::abs(degrees(y + 0.5 - cy, x + 0.5)) <= kCogSector; };
  c.paint([&](int x, int y) -> Shade {
    const double dx = x + 0.5, dy = y + 0.5 - cy, r = std::hypot(dx, dy), a = degrees(dy, dx);
    if (std::abs(a) > kCogSector) return std::nullopt;
    if (ring.tooth(r, a)) return Rgba{252, 252, 252};
    if (r > kCogRingIn && r <= kCogRingOut) {
      if (std::abs(r - kCogGroove) < 1.5) return Rgba{176, 176, 176};
      return r > kCogGroove ? Rgba{240, 240, 240} : Rgba{222, 222, 222};
    }
    if (std::abs(dy) <= kCogSpokeHalf && r > kCogHubOut - 2 && r <= kCogRingIn + 2) return std::abs(dy) < 3 ? Rgba{236, 236, 236} : Rgba{206, 206, 206};
    if (r > kCogAxle && r <= kCogHubOut) return Rgba{244, 244, 244};
    return std::nullopt;
  });
  c.outline(Rgba{64, 64, 64}, in_sector);
}

// --- the small gears -------------------------------------------------------------------------

// The gears stand at (920, 340) and (1080, 250), shown at twice their picture, and turn by the
// same angle the opposite ways; their twelve teeth mesh where the line between their centres
// crosses when the phases add up to twice that line's angle plus a half turn, a tooth of one
// against a gap of the other.
constexpr int kGearTeeth = 12;
constexpr double kGearRoot = 39, kGearTip = 52;
constexpr double kGearBX = 920, kGearBY = 340, kGearAX = 1080, kGearAY = 250;
double gear_phase(int frame) {
  if (frame == title_frame::gear_b) return 0;
  const double period = 360.0 / kGearTeeth;
  const double line = degrees(kGearAY - kGearBY, kGearAX - kGearBX);
  const double gap = std::fmod(2 * line + 180.0 + 3600.0, period);
  return gap + period / 2;  // a tooth half a period from the gap
}

void draw_gear(Canvas& c, double phase, double root, double tip, int teeth, Rgba metal, Rgba ink) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const Wheel wheel{root, tip, teeth, phase};
  const Rgba groove{uint8_t(metal.r * 0.75), uint8_t(metal.g * 0.75), uint8_t(metal.b * 0.75)};
  const Rgba hub{uint8_t(std::min(255, metal.r + 24)), uint8_t(std::min(255, metal.g + 24)), uint8_t(std::min(255, metal.b + 24))};
  c.paint([&](int x, int y) -> Shade {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy), a = degrees(dy, dx);
    if (wheel.tooth(r, a)) return metal;
    if (r > root) return std::nullopt;
    if (r < root * 0.13) return std::nullopt;  // the axle's hole
    // Four round holes between hub and rim, turning with the teeth.
    for (int k = 0; k < 4; ++k) {
      const double ha = (phase + 45 + 90 * k) * std::numbers::pi / 180.0;
      if (std::hypot(dx - std::cos(ha) * root * 0.6, dy - std::sin(ha) * root * 0.6) < root * 0.17) return std::nullopt;
    }
    if (std::abs(r - root * 0.8) < 1.2) return groove;
    if (r < root * 0.3) return hub;
    return metal;
  });
  c.outline(ink, [](int, int) { return true; });
}

// --- the corner mark, the panels and the shades ----------------------------------------------

constexpr Rgba kWarmEdge{255, 196, 110};
void draw_band(Canvas& c, Rgba fill, Rgba edge, int edge_rows) {
  c.rect(0, 0, c.w(), c.h(), fill);
  c.rect(0, 0, c.w(), edge_rows, edge);
  c.rect(0, edge_rows, c.w(), edge_rows + 2, Rgba{uint8_t(edge.r / 2), uint8_t(edge.g / 2), uint8_t(edge.b / 2), edge.a});
}

// The right panel, behind the row list: see-through enough for the gears behind it, with a warm
// edge down its left side.
void draw_right_panel(Canvas& c) {
  c.rect(0, 0, c.w(), c.h(), Rgba{22, 16, 36, 120});
  c.rect(0, 0, 4, c.h(), kWarmEdge);
  c.rect(10, 0, 12, c.h(), Rgba{255, 196, 110, 110});
}

// --- the cog pattern -------------------------------------------------------------------------

// Light cogs on a clear tile that wraps on every side (the scene shows it at a fifth of full
// opacity over the tinted background).
struct PatternCog {
  double x, y, root, tip;
  int teeth;
};
constexpr PatternCog kPatternCogs[] = {{70, 70, 44, 56, 10}, {190, 175, 50, 62, 12}, {205, 45, 20, 28, 8}, {60, 205, 24, 32, 8}};
void draw_cog_pattern(Canvas& c) {
  const double size = c.w();
  c.paint([&](int x, int y) -> Shade {
    for (const PatternCog& cog : kPatternCogs) {
      auto wrapped = [&](double d) { return d - size * std::round(d / size); };
      const double dx = wrapped(x + 0.5 - cog.x), dy = wrapped(y + 0.5 - cog.y);
      const double r = std::hypot(dx, dy);
      const Wheel wheel{cog.root, cog.tip, cog.teeth, 0};
      if (wheel.tooth(r, degrees(dy, dx)) || (r <= cog.root && r > cog.root * 0.45)) return Rgba{255, 214, 170};
    }
    return std::nullopt;
  });
}

}  // namespace

bool draw_title_look(Canvas& c, const PlaceholderImage& p) {
  if (p.type_id == type_id::CogBackdrop) {
    draw_cog_pattern(c);
  } else if (p.type_id != type_id::TitleWidget || p.animation != "Default") {
    return false;
  } else {
    switch (p.frame + 1) {
      case title_frame::cog_piece: draw_cog_piece(c); break;
      case title_frame::gear_a:
      case title_frame::gear_b:
        draw_gear(c, gear_phase(p.frame + 1), kGearRoot, kGearTip, kGearTeeth, Rgba{228, 200, 128}, Rgba{56, 40, 20});
        break;
      case title_frame::corner_mark: draw_gear(c, 0, 13, 18, 8, Rgba{250, 236, 204}, Rgba{60, 30, 14}); break;
      case title_frame::lower_panel: draw_band(c, Rgba{32, 20, 40, 220}, kWarmEdge, 4); break;
      case title_frame::lower_strip: draw_band(c, Rgba{18, 12, 26, 235}, Rgba{200, 120, 70}, 2); break;
      case title_frame::right_panel: draw_right_panel(c); break;
      case title_frame::shade: c.rect(0, 0, c.w(), c.h(), Rgba{8, 6, 14}); break;
      case title_frame::exit_cover: c.rect(0, 0, c.w(), c.h(), Rgba{255, 255, 255}); break;
      default: return false;
    }
  }
  return true;
}
