#include "skinpainter.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include <algorithm>
#include <filesystem>

#include "foundation/datafilename.h"
#include "foundation/fontsample.h"
#include "foundation/fonttable.h"
#include "foundation/textcut.h"
#include "platform/atomicfile.h"
#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/screen.h"
#include "skinglyphs.h"
#include "skins/skincheck.h"
#include "skins/skinlayout.h"
#include "skins/skintext.h"

namespace skingen {

namespace {

using skins::Glyph;
using skins::Look;
using skins::Piece;
using skins::Rect;
using skins::Role;

// The look beyond the five colours every screen shares.
constexpr KxColor kPanel{245, 242, 220};    // inside a window: tab bodies, pages, the stock area
constexpr KxColor kLight{252, 250, 238};    // the lit edge of raised things
constexpr KxColor kGroove{232, 227, 193};   // scroll tracks and empty progress bars
constexpr KxColor kShadow{160, 154, 110};   // caption shadows
constexpr KxColor kDarkEdge{128, 122, 64};  // the shaded edge of sunken things
constexpr KxColor kCancelRed{150, 32, 22};

void Source(cairo_t* cr, KxColor c, double alpha = 1) {
  cairo_set_source_rgba(cr, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0, alpha);
}

void Stop(cairo_pattern_t* p, double at, KxColor c) {
  cairo_pattern_add_color_stop_rgb(p, at, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0);
}

// A gradient from `from` to `to` down (or across) the rectangle.
void Gradient(cairo_t* cr, double x, double y, double w, double h, KxColor from, KxColor to, bool across = false) {
  cairo_pattern_t* p =
      across ? cairo_pattern_create_linear(x, 0, x + w, 0) : cairo_pattern_create_linear(0, y, 0, y + h);
  Stop(p, 0, from);
  Stop(p, 1, to);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// A one-pixel frame on the pixels along the rectangle's edge.
void Frame(cairo_t* cr, double x, double y, double w, double h, KxColor topLeft, KxColor bottomRight) {
  cairo_set_line_width(cr, 1);
  Source(cr, bottomRight);
  cairo_move_to(cr, x + w - 0.5, y);
  cairo_line_to(cr, x + w - 0.5, y + h - 0.5);
  cairo_line_to(cr, x, y + h - 0.5);
  cairo_stroke(cr);
  Source(cr, topLeft);
  cairo_move_to(cr, x + 0.5, y + h - 1);
  cairo_line_to(cr, x + 0.5, y + 0.5);
  cairo_line_to(cr, x + w - 1, y + 0.5);
  cairo_stroke(cr);
}

struct Box {
  double x, y, w, h;
};
Box BoxOf(const Rect& r) { return {double(r.left), double(r.top), double(r.Width()), double(r.Height())}; }

class Painter {
 public:
  Painter(cairo_t* cr, foundation::Language language, bool mirrored)
      : cr_(cr), rightToLeft_(foundation::IsRightToLeft(language)), mirrored_(mirrored) {}

  void Paint(const Piece& p) {
    const Box b = BoxOf(p.rect);
    switch (p.role) {
      case Role::Window:
        Window(b);
        break;
      case Role::Panel:
        Panel(b);
        break;
      case Role::Field:
        Field(b);
        break;
      case Role::Face:
        Face(b, p.look, p.glyph, p.inner);
        break;
      case Role::Track:
        Track(b, p);
        break;
      case Role::Thumb:
        Halves(b, [&](cairo_t* cr, Box half) { Knob(cr, half, p.vertical); });
        break;
      case Role::Mark:
        Halves(b, [&](cairo_t* cr, Box half) {
          Source(cr, skins::kCaptionGreen);
          if (p.glyph == Glyph::Dot) {
            // A plain mark in the text: a dot as tall as its line band,
            // seen at a glance.
            cairo_arc(cr, half.x + half.w / 2, half.y + half.h / 2, std::min(half.w, half.h) * 0.48, 0,
                      2 * std::numbers::pi);
            cairo_fill(cr);
            return;
          }
          DrawGlyph(cr, p.glyph, half.x, half.y, std::min(half.w, half.h), rightToLeft_);
        });
        break;
      case Role::TabHeader:
        Header(b, p);
        break;
      case Role::Border:
        Border(b, p);
        break;
      case Role::ProgressBack:
        Groove(b);
        break;
      case Role::ProgressBar:
        Bar(b, p);
        break;
      case Role::Strip:
        Strip(p);
        break;
      case Role::KeyPad:
        KeyPad(p);
        break;
      case Role::Cut:
        break;
    }
  }

 private:
  void Window(Box b) {
    Gradient(cr_, b.x, b.y, b.w, b.h, {248, 245, 222}, {236, 231, 194});
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_fill(cr_);
    cairo_set_line_width(cr_, 2);
    Source(cr_, skins::kOlive);
    cairo_rectangle(cr_, b.x + 1, b.y + 1, b.w - 2, b.h - 2);
    cairo_stroke(cr_);
    Frame(cr_, b.x + 2, b.y + 2, b.w - 4, b.h - 4, kLight, kDarkEdge);
  }

  void Panel(Box b) {
    Source(cr_, kPanel);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_fill(cr_);
    Frame(cr_, b.x, b.y, b.w, b.h, skins::kOlive, skins::kOlive);
    Frame(cr_, b.x + 1, b.y + 1, b.w - 2, b.h - 2, kLight, {226, 220, 184});
  }

  void Field(Box b) {
    Source(cr_, skins::kFieldYellow);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_fill(cr_);
    Frame(cr_, b.x, b.y, b.w, b.h, kDarkEdge, foundation::kWhite);
  }

  void Groove(Box b) {
    Gradient(cr_, b.x, b.y, b.w, b.h, {222, 216, 178}, kGroove);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_fill(cr_);
    Frame(cr_, b.x, b.y, b.w, b.h, kDarkEdge, foundation::kWhite);
  }

  void Face(Box b, Look look, Glyph glyph, const Rect& inner = {0, 0, -1, -1}) {
    const double r = std::min(5.0, std::min(b.w, b.h) / 5);
    KxColor top{251, 249, 236}, bottom{224, 217, 168}, glyphColor = skins::kCaptionGreen;
    if (look == Look::Hover) {
      top = {255, 253, 232};
      bottom = {244, 228, 140};
      glyphColor = {0, 122, 30};
    } else if (look == Look::Pressed) {
      top = {206, 199, 150};
      bottom = {236, 231, 196};
    } else if (look == Look::Disabled) {
      top = {236, 234, 222};
      bottom = {218, 215, 196};
      glyphColor = {168, 164, 140};
    }
    if (glyph == Glyph::Cancel) glyphColor = look == Look::Hover ? KxColor{196, 40, 24} : kCancelRed;
    RoundedPath(cr_, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1, r);
    Gradient(cr_, b.x, b.y, b.w, b.h, top, bottom);
    cairo_fill_preserve(cr_);
    cairo_set_line_width(cr_, 1);
    Source(cr_, look == Look::Pressed ? KxColor{60, 57, 12} : skins::kOlive);
    cairo_stroke(cr_);
    // The lit edge inside a raised face, the shade inside a pressed one.
    RoundedPath(cr_, b.x + 1.5, b.y + 1.5, b.w - 3, b.h - 3, std::max(0.0, r - 1));
    Source(cr_, look == Look::Pressed ? KxColor{150, 143, 96} : foundation::kWhite, look == Look::Pressed ? 0.7 : 0.8);
    cairo_stroke(cr_);
    if (glyph == Glyph::None) return;
    const double shift = look == Look::Pressed ? 1 : 0;
    Source(cr_, glyphColor);
    GlyphIn(b, inner, glyph, shift, 0.56);
  }

  // The glyph in `inner` (relative to the box), or centred in the box.
  void GlyphIn(Box b, const Rect& inner, Glyph glyph, double shift, double scale) {
    Box area = b;
    if (inner.right >= inner.left)
      area = {b.x + inner.left, b.y + inner.top, double(inner.Width()), double(inner.Height())};
    const double size = std::min(area.w, area.h) * (inner.right >= inner.left ? 1.0 : scale);
    DrawGlyph(cr_, glyph, area.x + (area.w - size) / 2 + shift, area.y + (area.h - size) / 2 + shift, size,
              rightToLeft_);
  }

  // A page's tab: rounded on the side away from the page, which it joins
  // (below a header above the page, beside one on its left edge). The
  // header of the page shown is lit and lies on the page's colour.
  void Header(Box b, const Piece& p) {
    cairo_new_path(cr_);
    const double r = std::min(7.0, std::min(b.w, b.h) / 3);
    const double pi = std::numbers::pi;
    if (p.vertical) {
      // Joins the page on its right.
      cairo_move_to(cr_, b.x + b.w, b.y + 0.5);
      cairo_arc_negative(cr_, b.x + r + 0.5, b.y + r + 0.5, r, 3 * pi / 2, pi);
      cairo_arc_negative(cr_, b.x + r + 0.5, b.y + b.h - r - 0.5, r, pi, pi / 2);
      cairo_line_to(cr_, b.x + b.w, b.y + b.h - 0.5);
    } else {
      // Joins the page above it.
      cairo_move_to(cr_, b.x + 0.5, b.y);
      cairo_arc_negative(cr_, b.x + r + 0.5, b.y + b.h - r - 0.5, r, pi, pi / 2);
      cairo_arc_negative(cr_, b.x + b.w - r - 0.5, b.y + b.h - r - 0.5, r, pi / 2, 0);
      cairo_line_to(cr_, b.x + b.w - 0.5, b.y);
    }
    if (p.selected)
      Gradient(cr_, b.x, b.y, b.w, b.h, kPanel, {252, 246, 214}, p.vertical);
    else
      Gradient(cr_, b.x, b.y, b.w, b.h, {226, 220, 182}, {206, 199, 150}, p.vertical);
    cairo_fill_preserve(cr_);
    cairo_set_line_width(cr_, 1);
    Source(cr_, skins::kOlive);
    cairo_stroke(cr_);
    if (p.glyph == Glyph::None) return;
    Source(cr_, p.selected ? skins::kNavy : KxColor{72, 82, 140});
    GlyphIn(b, p.inner, p.glyph, 0, 0.7);
  }

  // The screen around the program's area: a dark olive ground with a
  // lattice of thin light lines, and a gold rule along the edge that faces
  // the area (inner: the side, as a rectangle of one pixel's width or
  // height inside the piece; empty for none).
  void Border(Box b, const Piece& p) {
    // One flat ground, so that the pieces meet without a seam.
    Source(cr_, {78, 74, 24});
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_fill(cr_);
    cairo_save(cr_);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_clip(cr_);
    cairo_set_line_width(cr_, 1);
    Source(cr_, {150, 142, 74}, 0.45);
    // Diamonds: lines both ways at 45 degrees, every `step` pixels.
    const double step = 24;
    for (double d = -b.h; d < b.w + b.h; d += step) {
      cairo_move_to(cr_, b.x + d + 0.5, b.y);
      cairo_line_to(cr_, b.x + d + b.h + 0.5, b.y + b.h);
      cairo_move_to(cr_, b.x + d + 0.5, b.y + b.h);
      cairo_line_to(cr_, b.x + d + b.h + 0.5, b.y);
    }
    cairo_stroke(cr_);
    cairo_restore(cr_);
    if (p.inner.right < p.inner.left) return;
    const Box rule{b.x + p.inner.left, b.y + p.inner.top, double(p.inner.Width()), double(p.inner.Height())};
    Source(cr_, {214, 190, 96});
    cairo_rectangle(cr_, rule.x, rule.y, rule.w, rule.h);
    cairo_fill(cr_);
  }

  void Track(Box b, const Piece& p) {
    Groove(b);
    const double button = p.buttonSize;
    if (p.vertical) {
      Face({b.x, b.y, b.w, button}, Look::Normal, Glyph::Up);
      Face({b.x, b.y + b.h - button, b.w, button}, Look::Normal, Glyph::Down);
    } else {
      Face({b.x, b.y, button, b.h}, Look::Normal, Glyph::Left);
      Face({b.x + b.w - button, b.y, button, b.h}, Look::Normal, Glyph::Right);
    }
  }

  // A thumb's knob, its grip across the bar.
  static void Knob(cairo_t* cr, Box b, bool vertical) {
    RoundedPath(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1, 3);
    Gradient(cr, b.x, b.y, b.w, b.h, {226, 214, 146}, {170, 158, 84}, vertical);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    Source(cr, skins::kOlive);
    cairo_stroke(cr);
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    Source(cr, kLight);
    for (int i = -1; i <= 1; ++i) {
      if (vertical) {
        cairo_move_to(cr, b.x + 4, std::floor(cy) + 3 * i + 0.5);
        cairo_line_to(cr, b.x + b.w - 4, std::floor(cy) + 3 * i + 0.5);
      } else {
        cairo_move_to(cr, std::floor(cx) + 3 * i + 0.5, b.y + 4);
        cairo_line_to(cr, std::floor(cx) + 3 * i + 0.5, b.y + b.h - 4);
      }
      cairo_stroke(cr);
    }
  }

  // Picture (left) and mask (right) of what `draw` draws.
  template <class Draw>
  void Halves(Box b, Draw draw) {
    const int half = int(b.w) / 2;
    Masked({b.x, b.y, double(half), b.h}, b.x + half, b.y, draw);
  }

  // A picture and its mask, the mask at (maskX, maskY). What `draw` covers
  // is the shape: the mask is black inside it and white outside, the
  // picture is the drawing inside it and black outside, with no soft edge,
  // so that the two agree on every pixel when drawn with SRCAND and then
  // SRCPAINT.
  template <class Draw>
  void Masked(Box picture, double maskX, double maskY, Draw draw) {
    const int width = int(picture.w), height = int(picture.h);
    cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* sc = cairo_create(shape);
    cairo_set_antialias(sc, CAIRO_ANTIALIAS_NONE);
    cairo_translate(sc, -picture.x, -picture.y);
    cairo_set_source_rgb(sc, 0, 0, 0);
    draw(sc, picture);
    cairo_destroy(sc);
    cairo_surface_flush(shape);
    unsigned char* data = cairo_image_surface_get_data(shape);
    const int stride = cairo_image_surface_get_stride(shape);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) data[y * stride + x] = data[y * stride + x] ? 255 : 0;
    cairo_surface_mark_dirty(shape);

    cairo_save(cr_);
    Source(cr_, foundation::kBlack);
    cairo_rectangle(cr_, picture.x, picture.y, picture.w, picture.h);
    cairo_fill(cr_);
    Source(cr_, foundation::kWhite);
    cairo_rectangle(cr_, maskX, maskY, picture.w, picture.h);
    cairo_fill(cr_);
    Source(cr_, foundation::kBlack);
    cairo_mask_surface(cr_, shape, maskX, maskY);
    cairo_push_group(cr_);
    draw(cr_, picture);
    cairo_pop_group_to_source(cr_);
    cairo_mask_surface(cr_, shape, picture.x, picture.y);
    cairo_restore(cr_);
    cairo_surface_destroy(shape);
  }

  // A tree's icon: an open book (0), a page (1) or a closed book (2).
  // A file list's icon `icon` in box b, drawn on a grid of 16 units so that
  // every size keeps its shapes: a folder (open with its flap lifted), a
  // page (a document with lines of text), a drive with its lamp, a house,
  // a screen on its foot, a computer with its keyboard.
  static void FileIcon(cairo_t* cr, Box b, int icon) {
    const double u = b.w / 16;
    auto box = [&](double l, double t, double r, double bottom, KxColor fill, KxColor line) {
      cairo_rectangle(cr, b.x + l * u, b.y + t * u, (r - l) * u, (bottom - t) * u);
      Source(cr, fill);
      cairo_fill(cr);
      cairo_set_line_width(cr, std::max(1.0, u));
      cairo_rectangle(cr, b.x + l * u + 0.5 * u, b.y + t * u + 0.5 * u, (r - l - 1) * u, (bottom - t - 1) * u);
      Source(cr, line);
      cairo_stroke(cr);
    };
    auto fill = [&](double l, double t, double r, double bottom, KxColor color) {
      cairo_rectangle(cr, b.x + l * u, b.y + t * u, (r - l) * u, (bottom - t) * u);
      Source(cr, color);
      cairo_fill(cr);
    };
    const KxColor folderLine{120, 90, 10}, grey{90, 90, 90}, dark{40, 40, 40}, metal{200, 200, 190};
    switch (icon) {
      case 0:
      case 1:
        box(1, 3, 7, 6, {230, 190, 80}, folderLine);
        box(1, 5, 15, 14, {245, 210, 100}, folderLine);
        if (icon == 1) box(3, 8, 16, 14, {252, 230, 150}, folderLine);
        break;
      case 2:
      case 3:
        box(3, 1, 13, 15, foundation::kWhite, grey);
        if (icon == 3)
          for (int row = 4; row <= 11; row += 2) fill(5, row, 11, row + 1, skins::kNavy);
        break;
      case 4:
        box(1, 5, 15, 12, metal, {70, 70, 70});
        fill(11, 8, 13, 10, {0, 160, 40});
        break;
      case 5:
        box(3, 7, 13, 15, skins::kCream, skins::kOlive);
        for (int i = 0; i < 6; ++i) fill(8 - i - 1, 2 + i, 8 + i + 1, 3 + i, {170, 40, 30});
        fill(7, 10, 10, 15, folderLine);
        break;
      case 6:
        box(1, 2, 15, 12, {60, 110, 180}, dark);
        fill(6, 12, 10, 15, grey);
        break;
      case 7:
        box(2, 1, 14, 10, {190, 200, 210}, dark);
        fill(4, 3, 12, 8, {40, 90, 160});
        box(1, 11, 15, 15, metal, dark);
        break;
      default:
        break;
    }
  }

  static void TreeIcon(cairo_t* cr, Box b, int icon) {
    const double x = b.x, y = b.y, w = b.w, h = b.h;
    cairo_set_line_width(cr, 1);
    if (icon == 1) {
      // A page with its corner turned down and lines of text.
      cairo_move_to(cr, x + 3, y + 1);
      cairo_line_to(cr, x + w - 6, y + 1);
      cairo_line_to(cr, x + w - 3, y + 4);
      cairo_line_to(cr, x + w - 3, y + h - 1);
      cairo_line_to(cr, x + 3, y + h - 1);
      cairo_close_path(cr);
      Source(cr, foundation::kWhite);
      cairo_fill_preserve(cr);
      Source(cr, skins::kOlive);
      cairo_stroke(cr);
      Source(cr, skins::kCaptionGreen);
      for (double ly = y + 6; ly < y + h - 3; ly += 3) {
        cairo_rectangle(cr, x + 5, ly, w - 10, 1);
        cairo_fill(cr);
      }
      return;
    }
    if (icon == 2) {
      // A closed book: its cover, the pages' edge and the spine.
      cairo_rectangle(cr, x + 2, y + 2, w - 4, h - 3);
      Source(cr, skins::kCream);
      cairo_fill(cr);
      cairo_rectangle(cr, x + 2, y + 1, w - 6, h - 4);
      Source(cr, skins::kCaptionGreen);
      cairo_fill(cr);
      cairo_rectangle(cr, x + 2, y + 1, 2, h - 4);
      Source(cr, skins::kOlive);
      cairo_fill(cr);
      return;
    }
    // An open book: two pages bent from the spine.
    for (int side = 0; side < 2; ++side) {
      const double dir = side ? 1 : -1, mid = x + w / 2;
      cairo_move_to(cr, mid, y + 4);
      cairo_line_to(cr, mid + dir * (w / 2 - 1), y + 2);
      cairo_line_to(cr, mid + dir * (w / 2 - 1), y + h - 3);
      cairo_line_to(cr, mid, y + h - 1);
      cairo_close_path(cr);
      Source(cr, foundation::kWhite);
      cairo_fill_preserve(cr);
      Source(cr, skins::kCaptionGreen);
      cairo_stroke(cr);
    }
  }

  void Bar(Box b, const Piece& p) {
    Source(cr_, kPanel);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_fill(cr_);
    Box bar = b;
    if (p.inner.right >= p.inner.left)
      bar = {b.x + p.inner.left, b.y + p.inner.top, double(p.inner.Width()), double(p.inner.Height())};
    Gradient(cr_, bar.x, bar.y, bar.w, bar.h, {82, 112, 238}, {0, 14, 132}, p.vertical);
    cairo_rectangle(cr_, bar.x, bar.y, bar.w, bar.h);
    cairo_fill(cr_);
    // A gloss along the bar.
    Source(cr_, foundation::kWhite, 0.35);
    if (p.vertical)
      cairo_rectangle(cr_, bar.x + bar.w * 0.2, bar.y, bar.w * 0.2, bar.h);
    else
      cairo_rectangle(cr_, bar.x, bar.y + bar.h * 0.2, bar.w, bar.h * 0.2);
    cairo_fill(cr_);
  }

  void Strip(const Piece& p) {
    const Box b = BoxOf(p.rect);
    const int rowsOfFrames = (p.frames + p.framesPerRow - 1) / p.framesPerRow;
    const double fw = b.w / p.framesPerRow, fh = b.h / rowsOfFrames;
    auto frameBox = [&](int f) {
      return Box{b.x + (f % p.framesPerRow) * fw, b.y + (f / p.framesPerRow) * fh, fw, fh};
    };
    if (p.strip == skins::StripKind::TreeIcons || p.strip == skins::StripKind::FileIcons) {
      const bool files = p.strip == skins::StripKind::FileIcons;
      const int icons = p.frames / 2;
      for (int i = 0; i < icons; ++i) {
        const Box mask = frameBox(icons + i);
        Masked(frameBox(i), mask.x, mask.y,
               [i, files](cairo_t* cr, Box at) { files ? FileIcon(cr, at, i) : TreeIcon(cr, at, i); });
      }
      return;
    }
    for (int f = 0; f < p.frames; ++f) {
      const Box frame{b.x + (f % p.framesPerRow) * fw, b.y + (f / p.framesPerRow) * fh, fw, fh};
      if (p.strip == skins::StripKind::Switch)
        SwitchFrame(frame, p, f);
      else
        OptionFrame(frame, p, f);
    }
  }

  // The pad's panel and every key on it, up or down; the look with the
  // focus lights the keys and rings each with a dotted golden frame.
  void KeyPad(const Piece& p) {
    const Box b = BoxOf(p.rect);
    Source(cr_, kPanel);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_fill(cr_);
    const bool down = p.look == Look::Pressed;
    for (const platform::RECT& k : skins::KeyRects(p)) {
      const Box key{b.x + k.left, b.y + k.top, double(k.Width()), double(k.Height())};
      Face(key, down ? Look::Pressed : p.focused ? Look::Hover : Look::Normal, Glyph::None);
      if (!p.focused) continue;
      Source(cr_, down ? KxColor{244, 228, 140} : KxColor{196, 150, 20});
      for (double x = key.x + 3; x < key.x + key.w - 3; x += 2) {
        cairo_rectangle(cr_, x, key.y + 3, 1, 1);
        cairo_rectangle(cr_, x, key.y + key.h - 4, 1, 1);
      }
      for (double y = key.y + 3; y < key.y + key.h - 3; y += 2) {
        cairo_rectangle(cr_, key.x + 3, y, 1, 1);
        cairo_rectangle(cr_, key.x + key.w - 4, y, 1, 1);
      }
      cairo_fill(cr_);
    }
  }

  void OptionFrame(Box f, const Piece& p, int selected) {
    Source(cr_, p.focused ? KxColor{252, 248, 226} : kPanel);
    cairo_rectangle(cr_, f.x, f.y, f.w, f.h);
    cairo_fill(cr_);
    RoundedPath(cr_, f.x + 0.5, f.y + 0.5, f.w - 1, f.h - 1, 4);
    cairo_set_line_width(cr_, 1);
    Source(cr_, p.focused ? skins::kOlive : KxColor{200, 194, 150});
    cairo_stroke(cr_);
    // The cells as the option group lays them out.
    const int w = int(f.w) / p.columns, h = int(f.h) / p.rows;
    const bool mirror = mirrored_ && rightToLeft_;
    for (int i = 0; i < p.columns * p.rows; ++i) {
      const int c = mirror ? p.columns - (i % p.columns) - 1 : i % p.columns;
      const int r = i / p.columns;
      const double left = f.x + c * w + 3, top = f.y + r * h - 1;
      const double cx = mirror ? left + w - 16 : left + 13, cy = top + h / 2.0;
      cairo_arc(cr_, cx, cy, 7, 0, 2 * std::numbers::pi);
      Source(cr_, foundation::kWhite);
      cairo_fill_preserve(cr_);
      Source(cr_, skins::kOlive);
      cairo_stroke(cr_);
      if (i == selected) {
        cairo_arc(cr_, cx, cy, 4, 0, 2 * std::numbers::pi);
        Source(cr_, skins::kNavy);
        cairo_fill(cr_);
      }
    }
  }

  void SwitchFrame(Box f, const Piece& p, int frame) {
    Source(cr_, kPanel);
    cairo_rectangle(cr_, f.x, f.y, f.w, f.h);
    cairo_fill(cr_);
    double t = p.frames > 1 ? double(frame) / (p.frames - 1) : 1;
    const KxColor off{206, 200, 164};
    const KxColor on = skins::kNavy;
    auto mix = [&](int a, int c) { return int(a + (c - a) * t + 0.5); };
    const KxColor fill{mix(off.Red(), on.Red()), mix(off.Green(), on.Green()), mix(off.Blue(), on.Blue())};
    const double inset = 3, h = f.h - 2 * inset, w = f.w - 2 * inset;
    RoundedPath(cr_, f.x + inset + 0.5, f.y + inset + 0.5, w - 1, h - 1, h / 2);
    Source(cr_, fill);
    cairo_fill_preserve(cr_);
    cairo_set_line_width(cr_, p.focused ? 2 : 1);
    Source(cr_, p.focused ? skins::kOlive : KxColor{150, 144, 100});
    cairo_stroke(cr_);
    if (mirrored_ && rightToLeft_) t = 1 - t;
    const double radius = h / 2 - 3;
    const double cx = f.x + inset + h / 2 + t * (w - h), cy = f.y + f.h / 2;
    cairo_arc(cr_, cx, cy, radius, 0, 2 * std::numbers::pi);
    Source(cr_, kLight);
    cairo_fill_preserve(cr_);
    cairo_set_line_width(cr_, 1);
    Source(cr_, skins::kOlive);
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  bool rightToLeft_;
  bool mirrored_;
};

}  // namespace
}  // namespace skingen

namespace skingen {

namespace {

// What a cut caption keeps free on each side of its place.
constexpr int kCutGap = 2;

// The stock area is the colour of the panels that its faces are shown on.
void PaintShapes(const skins::Table& table, int sheet, foundation::Language language, cairo_t* cr) {
  Source(cr, kPanel);
  cairo_paint(cr);
  Painter painter(cr, language, table.mirrorRightToLeft);
  auto picture = [](const Piece& p) {
    return p.role == Role::Window || p.role == Role::Panel || p.role == Role::Border;
  };
  // Pictures first, then what lies on them.
  for (const Piece& p : table.pieces)
    if (skins::Table::OnSheet(p.sheets, sheet) && picture(p)) painter.Paint(p);
  for (const Piece& p : table.pieces)
    if (skins::Table::OnSheet(p.sheets, sheet) && !picture(p)) painter.Paint(p);
}

// The rows a line of glyphs inks, from the top of its font's cell (first
// and last; last < first when it inks none). Marks above and tails below
// reach past what the advances and the cell's height say.
std::pair<int, int> InkRows(KxFontManager& fonts, const std::string& glyphs, int font, foundation::Language language) {
  KxFontRecord record;
  if (!fonts.GetFontInfo(font, record, language)) return {0, -1};
  const int pad = record.height;
  const int width = std::max(0, fonts.GetTextWidth(glyphs, font, language)) + 2 * pad;
  const auto scratch = platform::Bitmap::Create(width, record.height + 2 * pad);
  scratch->Fill(platform::ToPixel(platform::RGB(255, 255, 255)));
  platform::DC dc(scratch, {0, 0}, platform::Region(scratch->Bounds()));
  foundation::DrawGlyphLine(fonts, dc, foundation::IsRightToLeft(language) ? width - pad : pad, pad, glyphs, font,
                            language, {platform::RGB(0, 0, 0), platform::RGB(0, 0, 0)});
  int first = 0, last = -1;
  bool any = false;
  for (int y = 0; y < scratch->Height(); ++y)
    for (int x = 0; x < scratch->Width(); ++x)
      if (platform::ToColorRef(scratch->At(x, y)) != platform::RGB(255, 255, 255)) {
        if (!any) first = y - pad;
        last = y - pad;
        any = true;
        break;
      }
  return {first, last};
}

// Where a caption's line has the top of its font's cell: centred in the
// caption's height, moved as little as keeps the ink inside it (a hamza
// above an alef, a waw's tail) where the ink is not taller than it.
int CellTop(const skins::Caption& c, const KxFontRecord& record, std::pair<int, int> ink) {
  int top = c.rect.top + (c.rect.Height() - record.height) / 2;
  const auto [first, last] = ink;
  if (last < first || last - first + 1 > c.rect.Height()) return top;
  if (top + first < c.rect.top) top = c.rect.top - first;
  if (top + last > c.rect.bottom) top = c.rect.bottom - last;
  return top;
}

void PaintCaptions(const skins::Table& table, int sheet, foundation::Language sheetLanguage, KxFontManager& fonts,
                   platform::DC& dc) {
  for (const skins::Caption& c : table.captions) {
    if (!c.onBitmap || !skins::Table::OnSheet(c.sheets, sheet)) continue;
    const foundation::Language language = c.script.value_or(sheetLanguage);
    const bool rightToLeft = foundation::IsRightToLeft(language);
    std::string glyphs = skins::LineGlyphs(c.text[foundation::LanguageIndex(sheetLanguage)], language);
    const int font =
        skins::FittingFont(fonts, glyphs, c.font[foundation::LanguageIndex(language)], language, c.rect.Width());
    KxFontRecord record;
    if (!fonts.GetFontInfo(font, record, language)) continue;
    // Too long for its place even so: cut at its reading end, where the
    // continuation mark shows that it goes on, a little in from both edges
    // (the place of a key's caption reaches its frame).
    const int room =
        fonts.GetTextWidth(glyphs, font, language) > c.rect.Width() ? c.rect.Width() - 2 * kCutGap : c.rect.Width();
    glyphs = foundation::CutToFit(glyphs, room, language,
                                  [&](std::string_view text) { return fonts.GetTextWidth(text, font, language); });
    const int width = std::max(0, fonts.GetTextWidth(glyphs, font, language));
    int left = c.rect.left;
    const bool atStart = c.align == skins::Align::Start, atEnd = c.align == skins::Align::End;
    if (c.align == skins::Align::Centre)
      left = c.rect.left + (c.rect.Width() - width) / 2;
    else if (atStart == rightToLeft)
      left = c.rect.right + 1 - width;
    (void)atEnd;
    // Wider than its place only when even the mark is: its beginning shows.
    if (width > c.rect.Width()) left = rightToLeft ? c.rect.right + 1 - width : c.rect.left;
    const int top = CellTop(c, record, InkRows(fonts, glyphs, font, language));
    const int x = rightToLeft ? left + width : left;
    // What no size fits is cut at its place, never drawn over its
    // neighbours.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect({c.rect.left, c.rect.top - 2, c.rect.right + 1, c.rect.bottom + 2});
    if (c.shadow) foundation::DrawGlyphLine(fonts, dc, x + 1, top + 1, glyphs, font, language, {kShadow, kShadow});
    foundation::DrawGlyphLine(fonts, dc, x, top, glyphs, font, language, {c.color, c.color});
    dc.RestoreDC(saved);
  }
}

std::vector<std::uint8_t> BmpOf(const platform::Bitmap& bitmap) {
  platform::Dib dib = *platform::Dib::Create(bitmap.Width(), bitmap.Height(), 24);
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint8_t* row = dib.RowFromTop(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      const platform::COLORREF c = platform::ToColorRef(bitmap.At(x, y));
      row[3 * x] = static_cast<std::uint8_t>(platform::GetBValue(c));
      row[3 * x + 1] = static_cast<std::uint8_t>(platform::GetGValue(c));
      row[3 * x + 2] = static_cast<std::uint8_t>(platform::GetRValue(c));
    }
  }
  return dib.ToBmpFile();
}

}  // namespace

std::shared_ptr<platform::Bitmap> PaintSheet(const skins::Table& written, int sheet, foundation::Language language,
                                             KxFontManager& fonts) {
  const skins::Table table = skins::ForLanguage(written, language);
  const int width = table.SheetWidth(sheet), height = table.SheetHeight(sheet);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  PaintShapes(table, sheet, language, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto bitmap = platform::Bitmap::Create(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::copy(row, row + width, bitmap->Row(y));
  }
  cairo_surface_destroy(surface);
  platform::DC dc(bitmap, {0, 0}, platform::Region(bitmap->Bounds()));
  PaintCaptions(table, sheet, language, fonts, dc);
  return bitmap;
}

std::string PreviewName(const skins::Table& table, int sheet, foundation::Language language) {
  std::string name = table.name;
  if (table.sheets.size() > 1) name += "-" + table.sheets[static_cast<std::size_t>(sheet)].name;
  return name + "-" + std::string(foundation::LanguageCode(language)) + ".png";
}

std::string GenerateTable(const skins::Table& table, const std::string& libraryFolder, const std::string& previewFolder,
                          KxFontManager& fonts) {
  if (std::string problem = skins::CheckTable(table); !problem.empty()) return problem;
  std::error_code ignored;
  std::filesystem::create_directories(libraryFolder + "/DATA", ignored);
  if (!previewFolder.empty()) std::filesystem::create_directories(previewFolder, ignored);
  for (int sheet = 0; sheet < static_cast<int>(table.sheets.size()); ++sheet)
    for (const foundation::Language language : foundation::kAllLanguages) {
      const auto bitmap = PaintSheet(table, sheet, language, fonts);
      const std::vector<std::uint8_t> bytes = BmpOf(*bitmap);
      const std::string path =
          libraryFolder + "/DATA/" +
          foundation::DataFileLeaf(
              table.sheets[static_cast<std::size_t>(sheet)].dataFile[foundation::LanguageIndex(language)]);
      std::string error;
      if (!platform::WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error))
        return "cannot write " + path + ": " + error;
      if (!previewFolder.empty()) {
        const std::string preview = previewFolder + "/" + PreviewName(table, sheet, language);
        if (!platform::WriteBitmapPng(*bitmap, preview)) return "cannot write " + preview;
      }
    }
  return {};
}

}  // namespace skingen
