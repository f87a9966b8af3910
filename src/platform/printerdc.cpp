#include "platform/printerdc.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/freetypelibrary.h"
#include "platform/ftfont.h"

namespace platform {

namespace {

// Cairo's PDF and PostScript units are points: 72 to the inch, 254 tenths
// of a millimetre.
constexpr double kPointsPerTenth = 72.0 / 254.0;

cairo_surface_t* S(void* p) { return static_cast<cairo_surface_t*>(p); }
cairo_t* C(void* p) { return static_cast<cairo_t*>(p); }

const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// One cairo face per font file face, for the whole run: the FreeType face
// lives as long as cairo keeps the cairo face. A weight or slant the face
// lacks is drawn here (GlyphOut), never made by cairo: cairo embeds a face
// it made over as an outline font of its own ("CairoFont-N-M"), whose
// widths are its own too.
cairo_font_face_t* CairoFace(const std::string& path, long index) {
  static std::map<std::tuple<std::string, long>, cairo_font_face_t*> faces;
  const auto key = std::make_tuple(path, index);
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  FT_Face ft = nullptr;
  if (OpenFace(path, index, &ft) != 0) {
    faces[key] = nullptr;
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
  if (cairo_font_face_set_user_data(face, &kFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(ft);
    faces[key] = nullptr;
    return nullptr;
  }
  faces[key] = face;
  return face;
}

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<AtomicFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

}  // namespace

// The font GlyphOut last drew with and what it found for it, found anew
// only when another font is selected (a page draws glyph by glyph). No face:
// the font cannot be printed.
struct PrinterDC::Face {
  HFONT font;
  const FreeTypeFont* freeType = nullptr;  // the same font, kept by `font`
  cairo_font_face_t* face = nullptr;
  bool bold = false, slant = false;
  unsigned carrier = 0;  // the carrier's glyph; 0: the face has none
};

// Glyphs drawn in one font and style, shown together when the font, the
// style or the colour of a glyph with an advance changes. Their characters
// go to the file's text layer with them. A glyph without advance in another
// colour (a mark in the marks' colour) does not end the run: it is drawn
// over the run when the run is shown, and its characters ride on carriers
// inside the run. A reader places the glyphs of one run as the file's
// widths of the face give them, which round each glyph's advance down to a
// thousandth of the em: over a long line the run's glyphs lie up to half a
// point left of where they were drawn, and a run begun apart (its first
// glyph placed where it was drawn) would not lie where the run's letters
// do. The carriers of a mark move with its letter.
struct PrinterDC::Cairo {
  cairo_font_face_t* face = nullptr;
  double size = 0;
  bool bold = false;   // emboldened here, by copies of the glyphs either side
  bool slant = false;  // slanted here, by the font matrix
  COLORREF color = 0;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string utf8;
  // Stretches waiting for the glyph after them.
  std::vector<cairo_glyph_t> stretches;
  // Glyphs without text drawn over the run, each in its own colour.
  struct Over {
    cairo_glyph_t glyph;
    COLORREF color;
  };
  std::vector<Over> over;
  // The underlines and strike-outs of the run's glyphs, drawn after it.
  // They wait with the run rather than show it at each glyph: a run of a
  // mark's carriers alone, which have no ink, can be left out of the file
  // with the mark's characters (cairo drops a show of inkless glyphs whose
  // place falls on a whole point).
  struct Bar {
    double x, y, width, thickness;
    COLORREF color;
  };
  std::vector<Bar> bars;
  // Where the last carrier went: further ones at the same pen go a hair
  // further left each, so that a reader keeps them in their order, in one
  // run or in the next.
  double carrierPen = 0, carrierBase = 0;
  int carriers = 0;
  Face selected;
  // A glyph with its characters, and the stretches before it in the line:
  // they are drawn after it, in one cluster, so that the characters cover
  // the stretch and a reader finds no gap inside the word there. A reader
  // takes the cluster's extent from its first glyph's start to its last
  // glyph's end: the glyph, left of the stretches it follows, goes first,
  // the stretches after it from the left. A glyph standing for no letter
  // (a direction mark) leaves the stretches to the letter after it.
  void Put(const cairo_glyph_t& glyph, std::u32string_view chars, bool letter = true) {
    const std::size_t before = utf8.size();
    for (const char32_t c : chars) AppendUtf8(utf8, c);
    glyphs.push_back(glyph);
    const std::size_t taken = letter ? stretches.size() : 0;
    std::sort(stretches.begin(), stretches.end(),
              [](const cairo_glyph_t& a, const cairo_glyph_t& b) { return a.x < b.x; });
    glyphs.insert(glyphs.end(), stretches.begin(), stretches.begin() + static_cast<long>(taken));
    clusters.push_back({static_cast<int>(utf8.size() - before), static_cast<int>(1 + taken)});
    stretches.erase(stretches.begin(), stretches.begin() + static_cast<long>(taken));
  }
  // Stretches that no glyph followed stand alone.
  void EndStretches() {
    for (const cairo_glyph_t& g : stretches) {
      glyphs.push_back(g);
      clusters.push_back({0, 1});
    }
    stretches.clear();
  }
  bool Empty() const { return glyphs.empty() && stretches.empty() && over.empty() && bars.empty(); }
  void Clear() {
    glyphs.clear();
    clusters.clear();
    utf8.clear();
    stretches.clear();
    over.clear();
    bars.clear();
  }
};

PrinterDC::PrinterDC(Target target, SIZE paperTenths, bool color)
    : target_(target), paper_(paperTenths), color_(color), pending_(std::make_unique<Cairo>()) {
  SetMapMode(MM_LOMETRIC);
}

std::unique_ptr<PrinterDC> PrinterDC::ForFile(const std::string& path, SIZE paperTenths, bool color) {
  std::unique_ptr<PrinterDC> dc(new PrinterDC(Target::File, paperTenths, color));
  dc->path_ = path;
  return dc;
}

std::unique_ptr<PrinterDC> PrinterDC::ForQueue(Submit submit, SIZE paperTenths, bool color) {
  std::unique_ptr<PrinterDC> dc(new PrinterDC(Target::Queue, paperTenths, color));
  dc->submit_ = std::move(submit);
  return dc;
}

std::unique_ptr<PrinterDC> PrinterDC::ForImages(const std::string& pattern, SIZE paperTenths, int dpi) {
  std::unique_ptr<PrinterDC> dc(new PrinterDC(Target::Images, paperTenths, true));
  dc->path_ = pattern;
  dc->dpi_ = dpi > 0 ? dpi : 100;
  return dc;
}

PrinterDC::~PrinterDC() {
  if (InDoc()) AbortDoc();
}

int PrinterDC::GetDeviceCaps(int index) const {
  switch (index) {
    case HORZSIZE:
      return paper_.cx / 10;
    case VERTSIZE:
      return paper_.cy / 10;
    case HORZRES:
      return paper_.cx;
    case VERTRES:
      return paper_.cy;
    case NUMCOLORS:
      return color_ ? 256 : 2;
    default:
      return 0;
  }
}

bool PrinterDC::RunAbortProc(int error) { return !abortProc_ || abortProc_(*this, error); }

bool PrinterDC::Failed(const char* what) {
  error_ = what;
  return false;
}

int PrinterDC::StartDoc(std::string_view title) {
  if (InDoc() || paper_.cx <= 0 || paper_.cy <= 0) return Failed("the document cannot start"), SP_ERROR;
  title_ = std::string(title);
  pagesEnded_ = 0;
  error_.clear();
  const double w = paper_.cx * kPointsPerTenth, h = paper_.cy * kPointsPerTenth;
  cairo_surface_t* surface = nullptr;
  bool pdf = target_ == Target::Queue;
  if (target_ == Target::File) {
    // The file a link names is the one replaced; anything but a file (a
    // folder, a device, a pipe) is never replaced by one.
    const std::string target = LinkTarget(path_);
    struct stat st;
    if (target.empty()) return Failed("the links of the file's name lead to no file"), SP_ERROR;
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return Failed("the file's name stands for something that is not a file"), SP_ERROR;
    file_ = std::make_unique<AtomicFile>(LinuxPath{target});
    if (!file_->Ok()) {
      error_ = file_->Error();
      file_.reset();
      return SP_ERROR;
    }
    const bool ps = path_.size() >= 3 && path_.compare(path_.size() - 3, 3, ".ps") == 0;
    pdf = !ps;
    surface = ps ? cairo_ps_surface_create_for_stream(WriteToFile, file_.get(), w, h)
                 : cairo_pdf_surface_create_for_stream(WriteToFile, file_.get(), w, h);
  } else if (target_ == Target::Queue) {
    std::string name = (std::filesystem::temp_directory_path() / "tavelon-print-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) return Failed("no temporary file for the print queue"), SP_ERROR;
    close(fd);
    queuePath_ = name;
    surface = cairo_pdf_surface_create(queuePath_.c_str(), w, h);
  } else {
    const double scale = dpi_ / 254.0;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(paper_.cx * scale + 0.5),
                                         static_cast<int>(paper_.cy * scale + 0.5));
  }
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    file_.reset();
    if (!queuePath_.empty()) std::remove(queuePath_.c_str());
    return Failed("the output file cannot be written"), SP_ERROR;
  }
  if (pdf)
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_.empty() ? "tavelon" : title_.c_str());
  surface_ = surface;
  cr_ = cairo_create(surface);
  const double scale = target_ == Target::Images ? dpi_ / 254.0 : kPointsPerTenth;
  cairo_scale(C(cr_), scale, scale);
  return 1;
}

int PrinterDC::StartPage() {
  if (!InDoc() || inPage_) return SP_ERROR;
  inPage_ = true;
  if (target_ == Target::Images) {
    cairo_save(C(cr_));
    cairo_set_source_rgb(C(cr_), 1, 1, 1);
    cairo_paint(C(cr_));
    cairo_restore(C(cr_));
  }
  return 1;
}

int PrinterDC::EndPage() {
  if (!InDoc() || !inPage_) return SP_ERROR;
  FlushText();
  inPage_ = false;
  ++pagesEnded_;
  if (target_ == Target::Images) {
    char name[4096];
    std::snprintf(name, sizeof name, path_.c_str(), pagesEnded_);
    cairo_surface_flush(S(surface_));
    if (cairo_surface_write_to_png(S(surface_), name) != CAIRO_STATUS_SUCCESS)
      return Failed("a page image cannot be written"), SP_ERROR;
  } else {
    cairo_show_page(C(cr_));
  }
  if (cairo_status(C(cr_)) != CAIRO_STATUS_SUCCESS) return Failed("a page cannot be written"), SP_ERROR;
  return 1;
}

int PrinterDC::EndDoc() {
  if (!InDoc()) return SP_ERROR;
  if (inPage_) EndPage();
  FlushText();
  cairo_destroy(C(cr_));
  cr_ = nullptr;
  cairo_surface_finish(S(surface_));
  const bool ok = cairo_surface_status(S(surface_)) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(S(surface_));
  surface_ = nullptr;
  if (target_ == Target::Images) return ok ? 1 : (Failed("a page image cannot be written"), SP_ERROR);
  if (target_ == Target::File) {
    const std::unique_ptr<AtomicFile> file = std::move(file_);
    if (!ok || !file->Commit()) {
      error_ = file->Ok() ? "the output file cannot be written" : file->Error();
      return SP_ERROR;
    }
    return 1;
  }
  if (!ok) {
    std::remove(queuePath_.c_str());
    return Failed("the output file cannot be written"), SP_ERROR;
  }
  const bool sent = submit_ && submit_(queuePath_, title_);
  std::remove(queuePath_.c_str());
  return sent ? 1 : (Failed("the print queue refused the job"), SP_ERROR);
}

int PrinterDC::AbortDoc() {
  if (!InDoc()) return SP_ERROR;
  pending_->Clear();
  cairo_destroy(C(cr_));
  cr_ = nullptr;
  cairo_surface_finish(S(surface_));
  cairo_surface_destroy(S(surface_));
  surface_ = nullptr;
  inPage_ = false;
  file_.reset();  // its temporary goes with it
  if (target_ == Target::Queue) std::remove(queuePath_.c_str());
  return 1;
}

double PrinterDC::DevX(int x) const { return x; }
double PrinterDC::DevY(int y) const { return GetMapMode() == MM_LOMETRIC ? -y : y; }

void PrinterDC::FlushText() {
  Cairo& p = *pending_;
  p.EndStretches();
  if (p.Empty() || !cr_) {
    p.Clear();
    return;
  }
  cairo_t* cr = C(cr_);
  cairo_set_font_face(cr, p.face);
  cairo_matrix_t m;
  cairo_matrix_init(&m, p.size, 0, p.slant ? -p.size * FreeTypeFont::kSlant : 0, p.size, 0, 0);
  cairo_set_font_matrix(cr, &m);
  // The weight the face lacks, as the layout measured it: the glyphs grow
  // by a 24th of the em, half of it on either side, drawn again a little
  // to the left and to the right. The copies carry no text, in one span
  // each: a reader takes them for neither letters nor gaps, and the file
  // holds glyphs, not outlines.
  const auto show = [&](const std::vector<cairo_glyph_t>& glyphs, const std::string& utf8,
                        const std::vector<cairo_text_cluster_t>& clusters) {
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           cairo_text_cluster_flags_t(0));
    if (!p.bold) return;
    const cairo_text_cluster_t none{0, static_cast<int>(glyphs.size())};
    std::vector<cairo_glyph_t> moved = glyphs;
    for (const double dx : {-p.size / 48, p.size / 48}) {
      for (std::size_t i = 0; i < moved.size(); ++i) moved[i].x = glyphs[i].x + dx;
      cairo_show_text_glyphs(cr, "", 0, moved.data(), static_cast<int>(moved.size()), &none, 1,
                             cairo_text_cluster_flags_t(0));
    }
  };
  if (!p.glyphs.empty()) {
    SetColor(cr, p.color);
    show(p.glyphs, p.utf8, p.clusters);
  }
  // The glyphs drawn over the run, after it, colour by colour; their text
  // is in the run.
  for (std::size_t i = 0; i < p.over.size();) {
    std::vector<cairo_glyph_t> same;
    const COLORREF color = p.over[i].color;
    for (; i < p.over.size() && p.over[i].color == color; ++i) same.push_back(p.over[i].glyph);
    SetColor(cr, color);
    show(same, std::string(), {{0, static_cast<int>(same.size())}});
  }
  for (const Cairo::Bar& bar : p.bars) {
    SetColor(cr, bar.color);
    cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.thickness);
    cairo_fill(cr);
  }
  p.Clear();
}

const PrinterDC::Face* PrinterDC::SelectedFace() {
  Face& selected = pending_->selected;
  if (GetFont() != selected.font) {
    selected = {};
    selected.font = GetFont();
    const auto* freeType = dynamic_cast<const FreeTypeFont*>(selected.font.get());
    if (freeType && !freeType->IsBitmap()) selected.face = CairoFace(freeType->FacePath(), freeType->FaceIndex());
    if (selected.face) {
      selected.freeType = freeType;
      selected.bold = freeType->SynthesizedBold();
      selected.slant = freeType->SynthesizedItalic();
      selected.carrier = carrier_ >= 0 && freeType->CharWidth(static_cast<std::uint8_t>(carrier_)) == 0
                             ? freeType->GlyphIndex(static_cast<std::uint8_t>(carrier_))
                             : 0;
    }
  }
  return selected.face ? &selected : nullptr;
}

void PrinterDC::JoinRun(const Face& selected, bool anyColor) {
  Cairo& p = *pending_;
  const double size = selected.freeType->PixelsPerEm();
  const bool sameFont =
      p.face == selected.face && p.size == size && p.bold == selected.bold && p.slant == selected.slant;
  if (!p.Empty() && (!sameFont || (!anyColor && p.color != GetTextColor()))) FlushText();
  if (p.Empty()) p.color = GetTextColor();
  p.face = selected.face;
  p.size = size;
  p.bold = selected.bold;
  p.slant = selected.slant;
}

bool PrinterDC::GlyphOut(int x, int y, std::uint8_t code, std::u32string_view text, Glyph kind) {
  if (!inPage_) return false;
  const Face* selected = SelectedFace();
  if (!selected) return false;
  Cairo& p = *pending_;
  const FreeTypeFont* font = selected->freeType;
  const LOGFONT& desc = font->Description();
  const double size = font->PixelsPerEm();
  const int advance = font->CharWidth(code);
  const unsigned index = font->GlyphIndex(code);
  // Without a carrier in the face the glyph carries all its characters.
  const unsigned carrier = selected->carrier;
  // A glyph without advance drawn over the run: a mark, in the marks'
  // colour or the run's.
  const bool over = kind == Glyph::Text && advance == 0 && carrier != 0 && index != 0 && index != carrier;
  JoinRun(*selected, over);
  const double pen = DevX(x), base = DevY(y);
  // A code the face has no glyph for (a sign it lacks) takes its advance and
  // draws nothing, rather than the face's empty box.
  if (index == 0) return true;
  if (kind == Glyph::Stretch) {
    p.stretches.push_back({index, pen, base});
    return true;
  }
  if (advance != 0 || p.carrierPen != pen || p.carrierBase != base) p.carriers = 0;
  p.carrierPen = pen;
  p.carrierBase = base;
  if (carrier == 0) {
    p.Put({index, advance == 0 ? pen - size * kHair : pen, base}, text);
  } else if (over) {
    p.over.push_back({{index, pen, base}, GetTextColor()});
    Carry(carrier, size, text);
  } else if (advance == 0) {
    Carry(carrier, size, text);
  } else {
    p.Put({index, pen, base}, text.substr(0, 1));
    if (text.size() > 1) Carry(carrier, size, text.substr(1));
  }
  if (advance != 0 && (desc.lfUnderline || desc.lfStrikeOut)) {
    const double thick = std::max(1.0, size / 18);
    if (desc.lfUnderline) p.bars.push_back({pen, base + size / 10, double(advance), thick, GetTextColor()});
    if (desc.lfStrikeOut) p.bars.push_back({pen, base - size / 4, double(advance), thick, GetTextColor()});
  }
  return true;
}

// A reader of the file's text (pdftotext) orders the characters of a line
// by where they stand; one standing exactly where a glyph does (give or
// take the rounding of positions) can go to either side of it, and a hair
// to the left puts it after the glyph in a right-to-left line. A mark
// inside the glyph's box is taken as the glyph's own, and then turned
// round with it in a right-to-left line: the hair keeps it out, however
// the positions are rounded. Characters that ride on carriers at one pen
// go a hair further left each, in their order.
void PrinterDC::Carry(unsigned carrier, double size, std::u32string_view chars) {
  Cairo& p = *pending_;
  for (const char32_t c : chars)
    p.Put({carrier, p.carrierPen - size * kHair * ++p.carriers, p.carrierBase}, std::u32string_view(&c, 1));
}

bool PrinterDC::RightToLeftMark(int x, int y, int width) {
  if (!inPage_) return false;
  const Face* selected = SelectedFace();
  if (!selected || selected->carrier == 0) return false;
  JoinRun(*selected, true);
  const double size = selected->freeType->PixelsPerEm(), pen = DevX(x), base = DevY(y);
  if (width == 0) {
    if (pending_->carrierPen != pen || pending_->carrierBase != base) pending_->carriers = 0;
    pending_->carrierPen = pen;
    pending_->carrierBase = base;
    Carry(selected->carrier, size, U"\u200F");
    return true;
  }
  // Inside the glyph to come, where a reader takes the mark for a word of
  // its own that the glyph overlaps (which no reader takes for a blank):
  // near its right end, far enough from its start that the glyph is a word
  // apart too, or, in a narrow glyph, near its start.
  const double w = DevX(width), near = size * 2 * kHair;
  const double at = w > size / 5 + near ? w - near : std::min(size * 0.09, w / 2);
  pending_->Put({selected->carrier, pen + at, base}, U"\u200F", false);
  return true;
}

void PrinterDC::FillSolidRect(const RECT& r, COLORREF c) {
  if (!inPage_) return;
  FlushText();
  cairo_t* cr = C(cr_);
  const double x0 = DevX(r.left), x1 = DevX(r.right), y0 = DevY(r.top), y1 = DevY(r.bottom);
  SetColor(cr, c);
  cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
  cairo_fill(cr);
}

POINT PrinterDC::MoveTo(int x, int y) { return std::exchange(current_, POINT{x, y}); }

bool PrinterDC::LineTo(int x, int y) {
  if (!inPage_) return false;
  FlushText();
  cairo_t* cr = C(cr_);
  SetColor(cr, GetPen().color);
  cairo_set_line_width(cr, std::max(1, GetPen().width));
  cairo_move_to(cr, DevX(current_.x), DevY(current_.y));
  cairo_line_to(cr, DevX(x), DevY(y));
  cairo_stroke(cr);
  current_ = {x, y};
  return true;
}

bool PrinterDC::DrawBitmap(const Bitmap& bmp, const RECT& r) {
  if (!inPage_ || bmp.Width() <= 0 || bmp.Height() <= 0) return false;
  FlushText();
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bmp.Width(), bmp.Height());
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] = bmp.At(x, y);
  cairo_surface_mark_dirty(img);
  cairo_t* cr = C(cr_);
  const double x0 = DevX(r.left), x1 = DevX(r.right), y0 = DevY(r.top), y1 = DevY(r.bottom);
  cairo_save(cr);
  cairo_translate(cr, std::min(x0, x1), std::min(y0, y1));
  cairo_scale(cr, std::abs(x1 - x0) / bmp.Width(), std::abs(y1 - y0) / bmp.Height());
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
  return true;
}

}  // namespace platform
