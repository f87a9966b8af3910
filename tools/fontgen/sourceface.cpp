#include "sourceface.h"

#include "dotcluster.h"
#include "inkpieces.h"

#include "platform/freetypelibrary.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fontgen {
namespace {

// A glyph's small parts (dots, a hamza, a madda, the stroke of a small
// accent: outer contours at most 0.6 em wide and 0.4 em tall, or of little
// area, with their holes) and its body.
struct Split {
  std::vector<bool> small;  // per contour
  std::vector<int> part;    // per contour: the small part it draws (a dot with its hole), -1 for the body
  int parts = 0;
  bool any = false, body = false;
};

struct Box {
  FT_Pos minX, minY, maxX, maxY;
  bool Inside(const Box& o) const { return minX >= o.minX && maxX <= o.maxX && minY >= o.minY && maxY <= o.maxY; }
};

Split SplitContours(const FT_Outline& o, int ppem) {
  Split split;
  const FT_Orientation fill = FT_Outline_Get_Orientation(const_cast<FT_Outline*>(&o));
  const double wide = ppem * 64 * 0.6, tall = ppem * 64 * 0.4;
  // ... and thin strokes (the second stroke of gaf), by their area.
  const double thin = 0.02 * (ppem * 64.0) * (ppem * 64.0);
  std::vector<Box> boxes;
  std::vector<double> areas;
  std::vector<bool> outer;
  int first = 0;
  for (int c = 0; c < o.n_contours; ++c) {
    const int last = o.contours[c];
    double area = 0;
    Box b{o.points[first].x, o.points[first].y, o.points[first].x, o.points[first].y};
    for (int i = first; i <= last; ++i) {
      const FT_Vector& a = o.points[i];
      const FT_Vector& n = o.points[i == last ? first : i + 1];
      area += static_cast<double>(a.x) * static_cast<double>(n.y) - static_cast<double>(n.x) * static_cast<double>(a.y);
      b.minX = std::min(b.minX, a.x), b.maxX = std::max(b.maxX, a.x);
      b.minY = std::min(b.minY, a.y), b.maxY = std::max(b.maxY, a.y);
    }
    first = last + 1;
    boxes.push_back(b);
    areas.push_back(std::abs(area) / 2);
    outer.push_back((area < 0) == (fill == FT_ORIENTATION_TRUETYPE));
  }
  split.small.assign(boxes.size(), false);
  // The largest outer contour is the letter's body whatever its size.
  std::size_t largest = 0;
  for (std::size_t c = 0; c < boxes.size(); ++c)
    if (outer[c] && (!outer[largest] || areas[c] > areas[largest])) largest = c;
  for (std::size_t c = 0; c < boxes.size(); ++c) {
    if (c == largest) continue;
    const bool compact = static_cast<double>(boxes[c].maxX - boxes[c].minX) <= wide &&
                         static_cast<double>(boxes[c].maxY - boxes[c].minY) <= tall;
    split.small[c] = outer[c] && (compact || areas[c] <= thin);
  }
  split.part.assign(boxes.size(), -1);
  for (std::size_t c = 0; c < boxes.size(); ++c)
    if (split.small[c]) split.part[c] = split.parts++;
  // A hole goes with the small part around it, else with the body.
  for (std::size_t c = 0; c < boxes.size(); ++c) {
    if (outer[c]) continue;
    for (std::size_t k = 0; k < boxes.size(); ++k)
      if (split.small[k] && outer[k] && boxes[c].Inside(boxes[k])) {
        split.small[c] = true;
        split.part[c] = split.part[k];
      }
  }
  for (std::size_t c = 0; c < boxes.size(); ++c) (split.small[c] ? split.any : split.body) = true;
  return split;
}

// Grey coverage of the contours of `o` that `keep` selects, on a grid whose
// column 0 is x = `left` pixels and whose row 0 is y = `top` pixels.
std::vector<std::uint8_t> Coverage(const FT_Outline& o, const std::vector<bool>& keep, int left, int top, int width,
                                   int rows) {
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> ends;
  int first = 0;
  for (int c = 0; c < o.n_contours; ++c) {
    const int last = o.contours[c];
    if (keep[static_cast<std::size_t>(c)]) {
      for (int i = first; i <= last; ++i) {
        points.push_back({o.points[i].x - left * 64, o.points[i].y - (top - rows) * 64});
        tags.push_back(o.tags[i]);
      }
      ends.push_back(static_cast<short>(points.size() - 1));
    }
    first = last + 1;
  }
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width * rows), 0);
  if (ends.empty()) return grey;
  FT_Outline part{};
  part.n_points = static_cast<short>(points.size());
  part.n_contours = static_cast<short>(ends.size());
  part.points = points.data();
  part.tags = tags.data();
  part.contours = ends.data();
  part.flags = o.flags;
  FT_Bitmap bm{};
  bm.rows = static_cast<unsigned>(rows);
  bm.width = static_cast<unsigned>(width);
  bm.pitch = width;
  bm.buffer = grey.data();
  bm.num_grays = 256;
  bm.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Outline_Get_Bitmap(platform::FreeTypeLibrary(), &part, &bm);
  return grey;
}

// Coverage at which a pixel counts as part of a piece of the glyph at all,
// and from which it is inked.
constexpr std::uint8_t kFaint = 24;
constexpr std::uint8_t kInked = 100;
// Pixels a dot may move away from its fellows.
constexpr int kDotReach = 3;

// The grid a glyph is rendered on: column 0 is x = `left` pixels, row 0 is
// y = `top` pixels.
struct Grid {
  int left, top, width, rows;
};

std::vector<std::vector<std::size_t>> Pieces(const std::vector<std::uint8_t>& grey, int width, int rows) {
  return InkPieces(grey, width, rows, kFaint);
}

// Grey to one bit from a little under half coverage (thin strokes of small
// Arabic letters then keep their joins); a piece that reaches that nowhere (a
// faint dot, a hair-thin kashida or kasra) keeps a pixel in each of its
// columns, so that no part of a glyph vanishes at small sizes: the one in
// the row of its darkest pixel where the piece reaches that row (a dot stays
// a level dot, not a slash), else the column's darkest.
std::vector<std::uint8_t> Threshold(const std::vector<std::uint8_t>& grey, int width, int rows) {
  std::vector<std::uint8_t> bits(grey.size());
  for (std::size_t i = 0; i < grey.size(); ++i) bits[i] = grey[i] >= kInked ? 1 : 0;
  const auto w = static_cast<std::size_t>(width);
  std::vector<bool> inPiece(grey.size(), false);
  const auto pieces = Pieces(grey, width, rows);
  for (const auto& piece : pieces) {
    if (std::any_of(piece.begin(), piece.end(), [&](std::size_t k) { return bits[k] != 0; })) continue;
    std::vector<std::size_t> darkest(w, grey.size());
    std::size_t top = piece.front();
    for (std::size_t k : piece) {
      inPiece[k] = true;
      std::size_t& d = darkest[k % w];
      if (d == grey.size() || grey[k] > grey[d]) d = k;
      if (grey[k] > grey[top]) top = k;
    }
    for (std::size_t x = 0; x < w; ++x) {
      if (darkest[x] == grey.size()) continue;
      const std::size_t level = (top / w) * w + x;
      bits[inPiece[level] ? level : darkest[x]] = 1;
    }
    for (std::size_t k : piece) inPiece[k] = false;
  }
  // A thin upright stroke that falls between two columns (alef's stem at
  // some sizes) is under the threshold in both: in a piece at least three
  // times as tall as it is wide, a row whose coverage adds up to most of an
  // inked pixel keeps its darkest one.
  for (const auto& piece : pieces) {
    std::size_t left = w, right = 0, top = grey.size(), bottom = 0;
    for (std::size_t k : piece) {
      left = std::min(left, k % w), right = std::max(right, k % w);
      top = std::min(top, k / w), bottom = std::max(bottom, k / w);
    }
    if (bottom - top + 1 < 3 * (right - left + 1)) continue;
    std::vector<int> sum(static_cast<std::size_t>(rows), 0);
    std::vector<std::size_t> darkest(static_cast<std::size_t>(rows), grey.size());
    std::vector<bool> inked(static_cast<std::size_t>(rows), false);
    for (std::size_t k : piece) {
      const std::size_t y = k / w;
      sum[y] += grey[k];
      if (bits[k]) inked[y] = true;
      if (darkest[y] == grey.size() || grey[k] > grey[darkest[y]]) darkest[y] = k;
    }
    for (std::size_t y = 0; y < sum.size(); ++y)
      if (!inked[y] && sum[y] >= kInked * 3 / 4 && darkest[y] < grey.size()) bits[darkest[y]] = 1;
  }
  return bits;
}

// The cells of the parts that melt into one piece at this size (dots of one
// letter), thresholded part by part and moved apart so that each stays a
// dot of its own. Empty when they cannot be set apart.
std::vector<std::size_t> PartedDots(const FT_Outline& o, const Split& split, const std::vector<int>& members,
                                    const Grid& g) {
  std::vector<Dot> dots;
  for (int m : members) {
    std::vector<bool> keep(split.part.size());
    for (std::size_t c = 0; c < keep.size(); ++c) keep[c] = split.part[c] == m;
    const auto grey = Coverage(o, keep, g.left, g.top, g.width, g.rows);
    const auto bits = Threshold(grey, g.width, g.rows);
    Dot dot;
    double weight = 0;
    std::size_t darkest = 0;
    for (std::size_t k = 0; k < grey.size(); ++k) {
      if (grey[k] > grey[darkest]) darkest = k;
      if (grey[k] < kFaint) continue;
      dot.x += grey[k] * static_cast<double>(k % static_cast<std::size_t>(g.width));
      dot.y += grey[k] * static_cast<double>(k / static_cast<std::size_t>(g.width));
      weight += grey[k];
    }
    if (weight == 0) continue;
    dot.x /= weight, dot.y /= weight;
    // A dot too faint to reach the threshold anywhere is its darkest pixel.
    if (grey[darkest] < kInked)
      dot.cells = {darkest};
    else
      for (std::size_t k = 0; k < bits.size(); ++k)
        if (bits[k]) dot.cells.push_back(k);
    dots.push_back(std::move(dot));
  }
  if (dots.size() < 2) return {};
  // Dots of a pixel or two that melted become a pixel each, which part the
  // closest (the smallest ∴ is three pixels); larger dots keep their shape
  // unless they cannot part within reach.
  const bool tiny = std::all_of(dots.begin(), dots.end(), [](const Dot& d) { return d.cells.size() <= 2; });
  std::vector<std::size_t> cells =
      tiny ? CompactDots(dots, g.width, g.rows) : SpreadDots(dots, g.width, g.rows, kDotReach);
  if (!cells.empty()) return cells;
  for (Dot& d : dots) {
    std::size_t centre = d.cells.front();
    double best = 1e9;
    for (std::size_t k : d.cells) {
      const double dx = static_cast<double>(k % static_cast<std::size_t>(g.width)) - d.x;
      const double dy = static_cast<double>(k / static_cast<std::size_t>(g.width)) - d.y;
      if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, centre = k;
    }
    d.cells = {centre};
  }
  return SpreadDots(dots, g.width, g.rows, kDotReach);
}

// Renders an outline whose small parts are drawn apart from its body: each
// part keeps at least its darkest pixel however faint it comes out, parts
// that melt together at this size (the three dots of peh) are moved apart
// from each other, and a part that would touch the body at this size moves
// away from it (up when it sits above the body's middle, else down), so
// that a dot or a hamza never melts into the letter or into its neighbour.
void RenderApart(const FT_Outline& o, const Split& split, Ink& ink) {
  FT_BBox box;
  FT_Outline_Get_CBox(const_cast<FT_Outline*>(&o), &box);
  constexpr int kRoom = 4;  // rows a part may move away from the body
  const int margin = kRoom + kDotReach;
  const int left = static_cast<int>(std::floor(box.xMin / 64.0)) - kDotReach;
  const int top = static_cast<int>(std::ceil(box.yMax / 64.0)) + margin;
  const int width = std::max(1, static_cast<int>(std::ceil(box.xMax / 64.0)) - left + kDotReach);
  const int rows = top - static_cast<int>(std::floor(box.yMin / 64.0)) + margin;
  const Grid grid{left, top, width, rows};
  std::vector<bool> bodyContours(split.small.size());
  for (std::size_t c = 0; c < split.small.size(); ++c) bodyContours[c] = !split.small[c];
  const auto bodyGrey = Coverage(o, bodyContours, left, top, width, rows);
  const auto partGrey = Coverage(o, split.small, left, top, width, rows);
  const std::size_t n = bodyGrey.size();
  const std::vector<std::uint8_t> body = Threshold(bodyGrey, width, rows);
  const std::vector<std::uint8_t> part = Threshold(partGrey, width, rows);
  double bodyRows = 0, bodyCount = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (body[i]) bodyRows += static_cast<double>(i / static_cast<std::size_t>(width)), ++bodyCount;
  const double bodyMiddle = bodyCount > 0 ? bodyRows / bodyCount : rows / 2.0;
  std::vector<std::uint8_t> out = body;
  // Which piece each part's darkest pixel falls in.
  const auto pieces = Pieces(partGrey, width, rows);
  std::vector<int> pieceAt(n, -1);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t k : pieces[i]) pieceAt[k] = static_cast<int>(i);
  std::vector<std::vector<int>> members(pieces.size());
  for (int m = 0; m < split.parts; ++m) {
    std::vector<bool> keep(split.part.size());
    for (std::size_t c = 0; c < keep.size(); ++c) keep[c] = split.part[c] == m;
    const auto grey = Coverage(o, keep, left, top, width, rows);
    const auto darkest = static_cast<std::size_t>(std::max_element(grey.begin(), grey.end()) - grey.begin());
    if (grey[darkest] >= kFaint && pieceAt[darkest] >= 0)
      members[static_cast<std::size_t>(pieceAt[darkest])].push_back(m);
  }
  // The parts piece by piece.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::vector<std::size_t> inked;
    if (members[i].size() > 1) inked = PartedDots(o, split, members[i], grid);
    if (inked.empty())
      for (std::size_t k : pieces[i])
        if (part[k]) inked.push_back(k);
    if (inked.empty()) continue;
    double middle = 0;
    for (std::size_t k : inked) middle += static_cast<double>(k / static_cast<std::size_t>(width));
    middle /= static_cast<double>(inked.size());
    const int step = middle < bodyMiddle ? -1 : 1;
    auto touches = [&](int shift) {
      for (std::size_t k : inked) {
        const int x = static_cast<int>(k % static_cast<std::size_t>(width));
        const int y = static_cast<int>(k / static_cast<std::size_t>(width)) + shift;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < width && ny < rows && body[static_cast<std::size_t>(ny * width + nx)])
              return true;
          }
      }
      return false;
    };
    int shift = 0;
    while (touches(shift) && std::abs(shift + step) <= kRoom - 1) shift += step;
    if (touches(shift)) {
      // Held on both sides (a dot inside jeem's bowl): it stays, and the
      // body gives up the pixels around it instead.
      shift = 0;
      for (std::size_t k : inked) {
        const int x = static_cast<int>(k % static_cast<std::size_t>(width));
        const int y = static_cast<int>(k / static_cast<std::size_t>(width));
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < width && ny < rows) out[static_cast<std::size_t>(ny * width + nx)] = 0;
          }
      }
    }
    for (std::size_t k : inked) out[k + static_cast<std::size_t>(shift * width)] = 1;
  }
  // The ink's own box.
  int minX = width, minY = rows, maxX = -1, maxY = -1;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x)
      if (out[static_cast<std::size_t>(y * width + x)])
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  if (maxX < 0) return;
  ink.left = left + minX;
  ink.top = top - minY;
  ink.width = maxX - minX + 1;
  ink.rows = maxY - minY + 1;
  ink.bits.assign(static_cast<std::size_t>(ink.width * ink.rows), 0);
  for (int y = 0; y < ink.rows; ++y)
    for (int x = 0; x < ink.width; ++x)
      ink.bits[static_cast<std::size_t>(y * ink.width + x)] =
          out[static_cast<std::size_t>((y + minY) * width + x + minX)];
}

}  // namespace

struct SourceFace::Impl {
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

SourceFace::SourceFace(const std::string& path, Hinting hinting)
    : impl_(std::make_unique<Impl>()), path_(path), hinting_(hinting) {
  if (FT_New_Face(platform::FreeTypeLibrary(), path.c_str(), 0, &impl_->face) != 0)
    throw std::runtime_error("cannot open font " + path + " (run tools/install-deps.sh)");
  // A face of our own print fonts maps the symbol area (0xF000 + code).
  if (FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE) != 0 && impl_->face->num_charmaps > 0)
    FT_Set_Charmap(impl_->face, impl_->face->charmaps[0]);
}

SourceFace::~SourceFace() = default;

bool SourceFace::Has(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

int SourceFace::SmallParts(char32_t c) const {
  constexpr int kPpem = 64;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0 || FT_Set_Pixel_Sizes(face, 0, kPpem) != 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return 0;
  return SplitContours(face->glyph->outline, kPpem).parts;
}

bool SourceFace::UnscaledOutline(char32_t c, Outline& out) const {
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  const FT_Outline& o = face->glyph->outline;
  out = {};
  for (int i = 0; i < o.n_points; ++i) {
    const int tag = FT_CURVE_TAG(o.tags[i]);
    if (tag == FT_CURVE_TAG_CUBIC) return false;
    out.x.push_back(o.points[i].x);
    out.y.push_back(o.points[i].y);
    out.onCurve.push_back(tag == FT_CURVE_TAG_ON);
  }
  for (int k = 0; k < o.n_contours; ++k) out.ends.push_back(o.contours[k]);
  out.advance = face->glyph->advance.x;
  return !out.ends.empty();
}

Ink SourceFace::Render(char32_t c, int ppem, double slant, bool embolden, const Squeeze& squeeze) const {
  Ink ink;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) return ink;
  const FT_Int32 flags = hinting_ == Hinting::Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING;
  if (FT_Load_Glyph(face, index, flags) != 0) return ink;
  FT_GlyphSlot slot = face->glyph;
  ink.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (slant != 0.0) {
      FT_Matrix shear{0x10000, static_cast<FT_Fixed>(slant * 0x10000), 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
    if (embolden) FT_Outline_Embolden(&slot->outline, ppem * 2);
    if (squeeze.below != 1.0 || squeeze.above != 1.0) {
      const double knee = squeeze.knee * 64.0;
      FT_Outline& o = slot->outline;
      for (int i = 0; i < o.n_points; ++i) {
        FT_Pos& y = o.points[i].y;
        if (y < 0)
          y = static_cast<FT_Pos>(std::lround(static_cast<double>(y) * squeeze.below));
        else if (static_cast<double>(y) > knee)
          y = static_cast<FT_Pos>(std::lround(knee + (static_cast<double>(y) - knee) * squeeze.above));
      }
    }
  }
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE && hinting_ == Hinting::Outline) {
    const Split split = SplitContours(slot->outline, ppem);
    if (split.any) {
      RenderApart(slot->outline, split, ink);
      return ink;
    }
  }
  const FT_Render_Mode mode = hinting_ == Hinting::Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  if (FT_Render_Glyph(slot, mode) != 0) return ink;
  const FT_Bitmap& bm = slot->bitmap;
  ink.left = slot->bitmap_left;
  ink.top = slot->bitmap_top;
  ink.width = static_cast<int>(bm.width);
  ink.rows = static_cast<int>(bm.rows);
  ink.bits = Threshold(platform::CoverageOf(bm), ink.width, ink.rows);
  return ink;
}

}  // namespace fontgen
