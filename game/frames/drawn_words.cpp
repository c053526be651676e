#include "game/frames/drawn_words.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/kinds.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"
#include "game/objects/alterable_names/interface.h"
#include "runtime/platform/images.h"
#include "runtime/scene/frame_draw.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/nine_slice.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/sprite.h"

namespace {

// A box in view pixels, from the view's top left; x1 and y1 exclusive.
struct ViewBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool inside(const ViewBox& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
  bool meets(const ViewBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  ViewBox joined(const ViewBox& o) const {
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  std::string text() const {
    return std::to_string(x0) + "," + std::to_string(y0) + " to " + std::to_string(x1) + "," + std::to_string(y1);
  }
};

constexpr ViewBox kView{0, 0, FrameDrawer::kViewWidth, FrameDrawer::kViewHeight};

// Pixels of a glyph's ink another picture must cover to hide part of a letter.
constexpr int kCoveredPixels = 6;
// A picture fainter than this (alpha of 255) hides nothing.
constexpr int kFaintestCover = 24;
// A picture over the whole view at least this opaque shades what is drawn before it.
constexpr int kShadeAlpha = 128;

int scroll_x(const FrameObject& o) { return trunc_i32(o.frame->applied_scroll_x * o.layer->coef_x); }
int scroll_y(const FrameObject& o) { return trunc_i32(o.frame->applied_scroll_y * o.layer->coef_y); }

// An object's box in the view: the box its shape keeps in its layer, less the scroll the layer
// follows (the drawing's own offset).
ViewBox view_box(const FrameObject& o) {
  const int sx = scroll_x(o), sy = scroll_y(o);
  if (o.collision != nullptr) {
    const Box& b = o.collision->box;
    return {b.x1 - sx, b.y1 - sy, b.x2 - sx, b.y2 - sy};
  }
  return {o.x - sx, o.y - sy, o.x + o.width - sx, o.y + o.height - sy};
}

const Sprite* as_sprite(const FrameObject& o) {
  return object_type_row(o.type_id).object_class == ObjectClass::sprite ? static_cast<const Sprite*>(&o) : nullptr;
}

// An image's pixels a player sees: alpha from kSeenAlpha (the placeholder pictures' clear pixels
// keep an alpha of 1, inside the collision mask). A texture keeps no pixels, so an uploaded
// image's are read again from the pack.
constexpr int kSeenAlpha = 32;

// An image's RGBA as the pack holds it, read again once per image and kept; empty when its entry
// cannot be read again.
const std::vector<uint8_t>& pack_pixels(const Image& image) {
  static auto* known = new std::unordered_map<int, std::vector<uint8_t>>();
  const auto found = known->find(image.handle);
  if (found != known->end()) return found->second;
  ActionPoint points[kMaxActionPoints];
  Image fresh(&image_store(), image.handle, points);
  fresh.load();
  std::vector<uint8_t> rgba;
  if (fresh.has_pixels() && fresh.width == image.width && fresh.height == image.height) {
    rgba.assign(fresh.pixel_data(), fresh.pixel_data() + size_t(image.width) * size_t(image.height) * 4);
  }
  return known->emplace(image.handle, std::move(rgba)).first->second;
}

// An image's RGBA: its own pixels while it keeps them, else the pack's; null when neither is had.
const uint8_t* rgba_of(const Image& image) {
  if (image.has_pixels()) return image.pixel_data();
  if (!image.uploaded()) return nullptr;
  const std::vector<uint8_t>& rgba = pack_pixels(image);
  return rgba.empty() ? nullptr : rgba.data();
}

// An image's pixels as the check reads them, found once per object looked at.
class ImagePixels {
 public:
  explicit ImagePixels(const Image* image) : image_(image) {
    if (image == nullptr) return;
    // Without pixels or a texture an image draws nothing; one whose entry cannot be read again
    // counts as seen all over.
    drawn_ = image->has_pixels() || image->uploaded();
    rgba_ = drawn_ ? rgba_of(*image) : nullptr;
  }
  bool inked(int ix, int iy) const {
    if (!drawn_ || ix < 0 || iy < 0 || ix >= image_->width || iy >= image_->height) return false;
    return rgba_ == nullptr || rgba_[(size_t(iy) * size_t(image_->width) + size_t(ix)) * 4 + 3] >= kSeenAlpha;
  }

 private:
  const Image* image_;
  bool drawn_ = false;
  const uint8_t* rgba_ = nullptr;
};

// Where a frame pixel falls in one axis of a nine-slice's image: the corners keep their size (up
// to half the object's), the middle stretches, as the nine-slice draws itself.
int nine_slice_image_pixel(int at, int from, int size, int border_low, int border_high, int image_size) {
  const int low = std::min(border_low, size / 2), high = std::min(border_high, size / 2);
  const int edges[4] = {from, from + low, from + size - high, from + size};
  const int image_edges[4] = {0, border_low, image_size - border_high, image_size};
  for (int i = 0; i < 3; ++i) {
    if (at < edges[i] || at >= edges[i + 1]) continue;
    const double share = (at - edges[i] + 0.5) / double(edges[i + 1] - edges[i]);
    return image_edges[i] + trunc_i32(std::floor(share * (image_edges[i + 1] - image_edges[i])));
  }
  return -1;
}

// Whether an object draws a view pixel: a sprite where its image (placed at its hot spot, scaled
// and turned as it is drawn) has ink, a nine-slice where its stretched image has, any other
// picture over its whole box. Made once for an object, asked pixel by pixel.
class ObjectPixels {
 public:
  explicit ObjectPixels(const FrameObject& o)
      : nine_(object_type_row(o.type_id).object_class == ObjectClass::nine_slice ? static_cast<const NineSlice*>(&o) : nullptr),
        sprite_(as_sprite(o)), pixels_(nine_ != nullptr ? nine_->image : sprite_ != nullptr ? sprite_->image : nullptr),
        sx_(scroll_x(o)), sy_(scroll_y(o)) {
    if (sprite_ != nullptr) {
      const double turn = sprite_->collision_shape.angle * M_PI / 180.0;
      cos_ = std::cos(turn), sin_ = std::sin(turn);
    }
  }
  bool inked_at(int px, int py) const {
    if (nine_ != nullptr) {
      if (nine_->image == nullptr) return false;
      const Image& image = *nine_->image;
      return pixels_.inked(nine_slice_image_pixel(px + sx_, nine_->x, nine_->width, nine_->border_left, nine_->border_right, image.width),
                           nine_slice_image_pixel(py + sy_, nine_->y, nine_->height, nine_->border_top, nine_->border_bottom, image.height));
    }
    if (sprite_ == nullptr) return true;
    if (sprite_->image == nullptr || sprite_->scale_x == 0 || sprite_->scale_y == 0) return false;
    const double dx = px + 0.5 + sx_ - sprite_->x, dy = py + 0.5 + sy_ - sprite_->y;
    const double u = dx * cos_ - dy * sin_, w = dx * sin_ + dy * cos_;
    return pixels_.inked(trunc_i32(std::floor(u / sprite_->scale_x)) + sprite_->image->hotspot_x,
                         trunc_i32(std::floor(w / sprite_->scale_y)) + sprite_->image->hotspot_y);
  }

 private:
  const NineSlice* nine_;
  const Sprite* sprite_;
  ImagePixels pixels_;
  int sx_, sy_;
  double cos_ = 1, sin_ = 0;
};

// Whether a sprite's image has any ink at all (a space glyph has none), kept per image.
bool has_ink(const FrameObject& o) {
  const Sprite* s = as_sprite(o);
  if (s == nullptr || s->image == nullptr) return false;
  // Only the pack's pictures are kept: an image that holds its own pixels is asked each time.
  static auto* known = new std::unordered_map<int, bool>();
  if (!s->image->has_pixels()) {
    if (const auto found = known->find(s->image->handle); found != known->end()) return found->second;
  }
  const ImagePixels pixels(s->image);
  bool ink = false;
  for (int iy = 0; iy < s->image->height && !ink; ++iy) {
    for (int ix = 0; ix < s->image->width && !ink; ++ix) ink = pixels.inked(ix, iy);
  }
  if (!s->image->has_pixels()) known->emplace(s->image->handle, ink);
  return ink;
}

bool shown(const FrameObject& o) {
  return (o.flags & kDrawableMask) == kDrawableBits && o.layer != nullptr && o.layer->visible && o.color.a != 0 &&
         o.frame != nullptr;
}

bool is_glyph(const FrameObject& o) { return o.type_id == type_id::TextBoxPiece; }

bool is_prompt(const FrameObject& o) {
  return o.type_id == type_id::ButtonPrompt ||
         (o.type_id == type_id::HudPiece && value(o, alt::HudPiece::kind) == hud_piece_kind::skip_prompt);
}

// What a picture is, for a finding: its type, a HUD piece's kind, a sprite's animation.
std::string picture_name(const FrameObject& o) {
  std::string name = object_type_row(o.type_id).name;
  if (o.type_id == type_id::HudPiece) name += " kind " + std::to_string(trunc_i32(value(o, alt::HudPiece::kind)));
  if (const Sprite* s = as_sprite(o); s != nullptr) name += " (" + s->get_animation_name() + ")";
  return name;
}

// The glyphs of one box (a dialogue box, a menu row, a caption) and where they stand.
struct ShownText {
  double owner = 0;
  ViewBox box;                 // every glyph with ink, in view or not
  std::vector<size_t> drawn;   // the glyphs the draw draws, by their place in the draw list
};

// The draw list and the texts of the pass, kept from pass to pass so that a run's check allocates
// only when a pass shows more than any before it.
struct Scratch {
  std::vector<FrameObject*> drawn;
  std::vector<ViewBox> boxes;  // each drawn picture's
  std::vector<ShownText> texts;
  std::vector<size_t> covers;                           // interface pictures that may hide letters
  std::vector<std::pair<size_t, ViewBox>> panels;       // menu panels, as far as they show
  std::vector<std::pair<size_t, ViewBox>> frames;       // pages' frames, their insides
};

Scratch& scratch() {
  static Scratch* s = new Scratch();
  return *s;
}

ShownText& text_of(std::vector<ShownText>& texts, double owner) {
  for (ShownText& t : texts) {
    if (t.owner == owner) return t;
  }
  texts.push_back(ShownText{owner, {}, {}});
  return texts.back();
}

// The dialogue text id a box of glyphs shows (its menu element's or number box's), 0 for none.
int text_id_of(GameFrame& frame, double owner) {
  int id = 0;
  for_each_instance(frame, type_id::MenuElement, [&](FrameObject& e) {
    if (id == 0 && value(e, alt::MenuElement::element_id) == owner) id = trunc_i32(value(e, alt::MenuElement::text_id));
  });
  for_each_instance(frame, type_id::Textbox, [&](FrameObject& b) {
    if (id == 0 && value(b, alt::Textbox::owner_id) == owner) id = trunc_i32(value(b, alt::Textbox::text_id));
  });
  return id;
}

// The pictures of the interface: panels, pieces, prompts, icons and the title's widgets. One of
// them drawn over a text's letters hides them; the world's pictures (a spark, a burst) pass.
constexpr int kInterfaceTypes[] = {type_id::HudPiece,    type_id::MenuPanel,   type_id::PanelTemplate, type_id::TitleWidget,
                                   type_id::ButtonPrompt, type_id::PromptIcon, type_id::SlidePreview,  type_id::ResultsBanner,
                                   type_id::MapIcon,      type_id::DialoguePortrait};

bool is_interface(const FrameObject& o) {
  return std::find(std::begin(kInterfaceTypes), std::end(kInterfaceTypes), o.type_id) != std::end(kInterfaceTypes);
}

// The border a page's frame draws: an interface picture, shown at its size and unturned, that draws
// a border of one colour round its whole box (from each side's middle, a run of the colour the
// left side's middle has, at most a quarter of the side, then another colour). Found once per
// image; none for any other picture.
struct Border {
  int left = 0, top = 0, right = 0, bottom = 0;
};

std::optional<Border> border_of(const Image& image) {
  const uint8_t* rgba = rgba_of(image);
  if (rgba == nullptr || image.width < 8 || image.height < 8) return std::nullopt;
  const auto pixel = [&](int x, int y) { return rgba + (size_t(y) * size_t(image.width) + size_t(x)) * 4; };
  const uint8_t* edge = pixel(0, image.height / 2);
  if (edge[3] < kSeenAlpha) return std::nullopt;
  const auto same = [&](const uint8_t* p) { return std::equal(p, p + 4, edge); };
  // The border's width from one side: the run of the edge colour from (x, y) in steps of (dx, dy).
  const auto run = [&](int x, int y, int dx, int dy, int side) {
    int n = 0;
    while (n <= side / 4 && same(pixel(x + dx * n, y + dy * n))) ++n;
    return n > side / 4 ? 0 : n;
  };
  const Border b{run(0, image.height / 2, 1, 0, image.width), run(image.width / 2, 0, 0, 1, image.height),
                 run(image.width - 1, image.height / 2, -1, 0, image.width), run(image.width / 2, image.height - 1, 0, -1, image.height)};
  if (b.left == 0 || b.right == 0 || b.top == 0 || b.bottom == 0) return std::nullopt;
  return b;
}

// The inside of a page's frame: its box less the border its picture draws.
std::optional<ViewBox> frame_inside(const FrameObject& o, const ViewBox& box) {
  const Sprite* s = as_sprite(o);
  if (s == nullptr || s->image == nullptr || !is_interface(o) || s->scale_x != 1 || s->scale_y != 1 ||
      s->collision_shape.angle != 0) {
    return std::nullopt;
  }
  std::optional<Border> border;
  if (s->image->has_pixels()) {
    border = border_of(*s->image);
  } else {
    static auto* known = new std::unordered_map<int, std::optional<Border>>();
    const auto found = known->find(s->image->handle);
    border = found != known->end() ? found->second : known->emplace(s->image->handle, border_of(*s->image)).first->second;
  }
  if (!border) return std::nullopt;
  return ViewBox{box.x0 + border->left, box.y0 + border->top, box.x1 - border->right, box.y1 - border->bottom};
}

// How far a picture shows: its box narrowed to the seen pixels along its middle row and column.
ViewBox seen_extent(const FrameObject& o) {
  const ViewBox box = view_box(o);
  ViewBox seen{box.x1, box.y1, box.x0, box.y0};
  const int middle_x = (box.x0 + box.x1) / 2, middle_y = (box.y0 + box.y1) / 2;
  const ObjectPixels pixels(o);
  for (int x = box.x0; x < box.x1; ++x) {
    if (pixels.inked_at(x, middle_y)) seen.x0 = std::min(seen.x0, x), seen.x1 = std::max(seen.x1, x + 1);
  }
  for (int y = box.y0; y < box.y1; ++y) {
    if (pixels.inked_at(middle_x, y)) seen.y0 = std::min(seen.y0, y), seen.y1 = std::max(seen.y1, y + 1);
  }
  return seen;
}

// The pictures the check reads, as the next draw draws them: the glyphs, the interface's pictures
// and what may shade the whole view, each visible on a shown layer and meeting the view, in the
// draw's order (the layers back to front, each by depth). The rest of the frame (the world's
// sprites and tiles) is neither words nor drawn over them.
void list_drawn(GameFrame& frame, std::vector<FrameObject*>& out) {
  out.clear();
  const auto take = [&](int type, bool whole_view_only) {
    for_each_instance(frame, type, [&](FrameObject& o) {
      if ((o.flags & kDrawableMask) != kDrawableBits || o.layer == nullptr || !o.layer->visible || o.layer->blend_color.a == 0 ||
          o.frame == nullptr || is_default_layer(o.layer)) {
        return;
      }
      const ViewBox box = view_box(o);
      if (box.meets(kView) && (!whole_view_only || kView.inside(box))) out.push_back(&o);
    });
  };
  take(type_id::TextBoxPiece, false);
  for (const int type : kInterfaceTypes) take(type, false);
  for (const int type : {type_id::ScrollingPattern, type_id::TitleFader, type_id::TintOverlay, type_id::Effects}) take(type, true);
  std::sort(out.begin(), out.end(), [](const FrameObject* a, const FrameObject* b) {
    return a->layer->index != b->layer->index ? a->layer->index < b->layer->index : a->depth_key < b->depth_key;
  });
}

bool own_panel(const FrameObject& o, double owner) {
  return o.type_id == type_id::MenuPanel && value(o, alt::MenuPanel::owner_id) == owner;
}

// The pixels of a glyph's ink that a picture drawn after it covers.
// Whether the cover inks at least kCoveredPixels of the glyph's ink. It stops counting there: a
// line under a panel stays so for hundreds of passes, glyph after glyph.
bool covers_letter(const FrameObject& glyph, const FrameObject& cover) {
  const ViewBox a = view_box(glyph), b = view_box(cover);
  const ViewBox both{std::max({a.x0, b.x0, kView.x0}), std::max({a.y0, b.y0, kView.y0}), std::min({a.x1, b.x1, kView.x1}),
                     std::min({a.y1, b.y1, kView.y1})};
  const ObjectPixels letter(glyph), over(cover);
  int covered = 0;
  for (int y = both.y0; y < both.y1; ++y) {
    for (int x = both.x0; x < both.x1; ++x) {
      if (letter.inked_at(x, y) && over.inked_at(x, y) && ++covered == kCoveredPixels) return true;
    }
  }
  return false;
}

std::string edges_crossed(const ViewBox& b) {
  std::string edges;
  const auto add = [&](bool crossed, const char* edge) {
    if (crossed) edges += std::string(edges.empty() ? "" : " and ") + edge;
  };
  add(b.x0 < kView.x0, "left");
  add(b.x1 > kView.x1, "right");
  add(b.y0 < kView.y0, "top");
  add(b.y1 > kView.y1, "bottom");
  return edges;
}

}  // namespace

std::vector<DrawnWordsFinding> drawn_words_findings(GameFrame& frame) {
  std::vector<DrawnWordsFinding> findings;
  Scratch& s = scratch();
  list_drawn(frame, s.drawn);
  s.texts.clear();
  s.covers.clear();
  s.panels.clear();
  s.frames.clear();
  s.boxes.clear();
  size_t last_shade = 0;
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const FrameObject& o = *s.drawn[i];
    s.boxes.push_back(view_box(o));
    if (!shown(o)) continue;
    const ViewBox& box = s.boxes.back();
    if (is_glyph(o)) {
      if (has_ink(o)) text_of(s.texts, value(o, alt::TextBoxPiece::owner_id)).drawn.push_back(i);
      continue;
    }
    // A picture over the whole view (a fade, a page's shade) hides play, not a row's words.
    const bool whole_view = kView.inside(box);
    if (whole_view && o.color.a * o.layer->blend_color.a >= kShadeAlpha * 255) last_shade = i;
    if (!is_interface(o)) continue;
    if (!whole_view && o.color.a >= kFaintestCover && o.layer->blend_color.a >= kFaintestCover) s.covers.push_back(i);
    if (o.type_id == type_id::MenuPanel) s.panels.push_back({i, seen_extent(o)});
    if (const std::optional<ViewBox> inside = frame_inside(o, box)) s.frames.push_back({i, *inside});
    if (is_prompt(o) && !box.inside(kView)) {
      // An animated prompt's frames may differ in size: its place is what holds.
      findings.push_back({picture_name(o) + " crosses the view's " + edges_crossed(box) + " edge", box.text(),
                          std::to_string(o.x) + "," + std::to_string(o.y)});
    }
  }
  if (s.texts.empty()) return findings;
  for_each_instance(frame, type_id::TextBoxPiece, [&](FrameObject& glyph) {
    if (!shown(glyph) || !has_ink(glyph)) return;
    for (ShownText& t : s.texts) {
      if (t.owner == value(glyph, alt::TextBoxPiece::owner_id)) t.box = t.box.joined(view_box(glyph));
    }
  });
  for (const ShownText& t : s.texts) {
    const std::string name = "text " + std::to_string(text_id_of(frame, t.owner));
    const std::string held = t.box.text();
    const size_t first = t.drawn.front();
    if (!t.box.inside(kView)) findings.push_back({name + " crosses the view's " + edges_crossed(t.box) + " edge", held, held});
    // The menu panels drawn before its first glyph that it stands on (as far as they show): it lies
    // inside one of them.
    bool on_panel = false, inside_one = false;
    for (const auto& [i, panel] : s.panels) {
      if (i > first || !panel.meets(t.box)) continue;
      on_panel = true;
      inside_one = inside_one || t.box.inside(panel);
    }
    if (on_panel && !inside_one) findings.push_back({name + " crosses its panel", held, held});
    // The frames drawn before it whose box holds its middle: it lies inside each one's border, and
    // so does its own panel, as far as it shows (part of the row).
    const int middle_x = (t.box.x0 + t.box.x1) / 2, middle_y = (t.box.y0 + t.box.y1) / 2;
    for (const auto& [i, inside] : s.frames) {
      const ViewBox& around = s.boxes[i];
      if (i > first || middle_x < around.x0 || middle_x >= around.x1 || middle_y < around.y0 || middle_y >= around.y1) continue;
      const std::string frame_name = picture_name(*s.drawn[i]);
      if (!t.box.inside(inside)) findings.push_back({name + " crosses the frame of " + frame_name, held, held});
      for (const auto& [p, panel] : s.panels) {
        if (p > i && own_panel(*s.drawn[p], t.owner) && !panel.empty() && !panel.inside(inside)) {
          findings.push_back({name + "'s panel crosses the frame of " + frame_name, panel.text(), held});
        }
      }
    }
    // A text behind a page's shade (a picture over the whole view drawn after it) is play under
    // the page, not the page's words: what the page draws over it hides nothing a player reads.
    if (last_shade > first) continue;
    // What is drawn after a glyph and covers its ink.
    std::vector<std::string> under;
    for (const size_t g : t.drawn) {
      for (auto c = std::upper_bound(s.covers.begin(), s.covers.end(), g); c != s.covers.end(); ++c) {
        const FrameObject& cover = *s.drawn[*c];
        if (!s.boxes[*c].meets(s.boxes[g]) || own_panel(cover, t.owner)) continue;
        // A text found under this picture already is not measured again by its other letters.
        const std::string what = name + " under " + picture_name(cover);
        if (std::find(under.begin(), under.end(), what) != under.end()) continue;
        if (!covers_letter(*s.drawn[g], cover)) continue;
        under.push_back(what);
        findings.push_back({what, s.boxes[*c].text(), held});
      }
    }
  }
  return findings;
}
