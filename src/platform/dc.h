#pragma once
// A device context: where drawing lands (a surface and the origin of the
// DC on it), what may be touched (visible area and clip region), and the
// selected pen, brush, font and colours. Window, client, paint, memory and
// screen DCs are all this one class built over different surfaces.
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/font.h"
#include "platform/pen.h"
#include "platform/region.h"
#include "platform/rop.h"

namespace platform {

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int TA_NOUPDATECP = 0;
constexpr int TA_UPDATECP = 1;
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;
constexpr int ETO_OPAQUE = 2;
constexpr int ETO_CLIPPED = 4;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int FLOODFILLBORDER = 0;
constexpr int FLOODFILLSURFACE = 1;
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
constexpr int ERROR_REGION = 0;

class DC {
 public:
  // A memory DC with the default 1x1 monochrome bitmap selected.
  DC();
  // A DC drawing on `surface` with its origin at `origin`, limited to
  // `visible` (surface coordinates).
  DC(std::shared_ptr<Bitmap> surface, POINT origin, Region visible);
  static std::unique_ptr<DC> CreateCompatible(const DC* = nullptr) { return std::make_unique<DC>(); }

  // Object selection; each returns what was selected before.
  std::shared_ptr<Bitmap> SelectBitmap(std::shared_ptr<Bitmap> bmp);
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  HFONT SelectFont(HFONT font);
  const std::shared_ptr<Bitmap>& GetBitmap() const { return surface_; }
  const Pen& GetPen() const { return st_.pen; }
  const Brush& GetBrush() const { return st_.brush; }
  const HFONT& GetFont() const { return st_.font; }

  COLORREF SetTextColor(COLORREF c);
  COLORREF SetBkColor(COLORREF c);
  int SetBkMode(int mode);
  int SetTextAlign(int align);
  int SetROP2(int mode);
  int SetStretchBltMode(int mode);
  int SetMapMode(int mode);
  int GetMapMode() const { return st_.mapMode; }
  COLORREF GetTextColor() const { return st_.text; }
  COLORREF GetBkColor() const { return st_.bk; }
  int GetBkMode() const { return st_.bkMode; }

  POINT SetViewportOrg(int x, int y);
  POINT OffsetViewportOrg(int dx, int dy);
  POINT GetViewportOrg() const { return st_.viewport; }

  // Clipping; regions are in device coordinates (unaffected by the
  // viewport origin). A null region removes the clip.
  int SelectClipRgn(const Region* rgn);
  int IntersectClipRect(const RECT& r);
  int ExcludeClipRect(const RECT& r);
  RECT GetClipBox() const;
  bool PtVisible(int x, int y) const;

  int SaveDC();
  bool RestoreDC(int level);

  // Pixels and shapes, in logical coordinates.
  COLORREF SetPixel(int x, int y, COLORREF c);
  COLORREF GetPixel(int x, int y) const;
  POINT MoveTo(int x, int y);
  bool LineTo(int x, int y);
  bool Rectangle(int l, int t, int r, int b);
  bool Ellipse(int l, int t, int r, int b);
  bool Polygon(std::span<const POINT> pts);
  bool Polyline(std::span<const POINT> pts);
  bool Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  bool Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  void FillRect(const RECT& r, const Brush& brush);
  void FrameRect(const RECT& r, const Brush& brush);
  void InvertRect(const RECT& r);
  void FillSolidRect(const RECT& r, COLORREF c);
  bool FillRgn(const Region& rgn, const Brush& brush);
  bool PaintRgn(const Region& rgn) { return FillRgn(rgn, st_.brush); }
  bool ExtFloodFill(int x, int y, COLORREF c, int type);
  bool FloodFill(int x, int y, COLORREF border) { return ExtFloodFill(x, y, border, FLOODFILLBORDER); }
  // XOR frames for dragging: removes the last frame (when given) and
  // draws the new one, each `size` thick, with the halftone brush.
  void DrawDragRect(const RECT& r, SIZE size, const RECT* last, SIZE lastSize);

  // Block transfers with any ternary raster operation.
  bool BitBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, DWORD_ROP rop);
  bool StretchBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, int sw, int sh, DWORD_ROP rop);
  bool PatBlt(int x, int y, int w, int h, DWORD_ROP rop);

  // Text of 8-bit glyph codes through the selected font. Without a font
  // only the opaque rectangle is drawn.
  bool ExtTextOut(int x, int y, int options, const RECT* rect, std::string_view text, const int* dx = nullptr);
  bool TextOut(int x, int y, std::string_view text) { return ExtTextOut(x, y, 0, nullptr, text); }
  SIZE GetTextExtent(std::string_view text) const;
  bool GetCharWidth(int first, int last, int* widths) const;
  TEXTMETRIC GetTextMetrics() const;

  // Device point of a logical one, and the clip in surface coordinates.
  POINT LPtoDP(POINT p) const { return {p.x + st_.viewport.x, p.y + st_.viewport.y}; }
  const Region& EffectiveClip() const;

 private:
  struct State {
    Pen pen;
    Brush brush = Brush::Solid(RGB(255, 255, 255));
    HFONT font;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int align = TA_TOP;
    int rop2 = R2_COPYPEN;
    int stretchMode = COLORONCOLOR;
    int mapMode = MM_TEXT;
    POINT viewport{};
    POINT current{};
    std::optional<Region> clip;
  };

  // Surface-space helpers.
  bool Visible(int sx, int sy) const;
  void Plot(int sx, int sy, Pixel p);
  void PenPixel(int lx, int ly, int step);
  // The surface rectangle drawing may touch when the clip is one
  // rectangle, for the paths that write straight into the surface; none
  // for a clip of several rectangles.
  std::optional<RECT> SimpleClipBox() const;
  void FillSpans(const Region& deviceArea, const Brush& brush);
  void DrawOutline(std::span<const POINT> pts, bool closed);
  void FillPolygon(std::span<const POINT> pts);
  BrushColors Colors() const { return {st_.text, st_.bk, st_.bkMode == OPAQUE}; }
  Pixel BrushPixelForSurface(Pixel p) const;
  // What `brush` puts at surface point (sx, sy), its pattern lined up
  // with the DC's device origin; none where it leaves the point alone.
  std::optional<Pixel> BrushPixel(const Brush& brush, int sx, int sy, const BrushColors& colors) const;
  Pixel SourcePixel(const DC& src, int sx, int sy) const;
  bool Blit(int x, int y, int w, int h, const DC* src, int sx, int sy, int sw, int sh, DWORD_ROP rop);

  std::shared_ptr<Bitmap> surface_;
  POINT origin_{};
  Region visible_;
  State st_;
  std::vector<State> saved_;
  mutable std::optional<Region> effective_;
};

}  // namespace platform
