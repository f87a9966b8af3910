/*
 * Keeps the process-wide list of added font files with their faces and a reference count. Adding a
 * new file has ReadFace open the faces one after another through FreeType and copy out what is
 * needed, so no FreeType handle stays open. Files are told apart by the exact text of their path,
 * while families are looked up without regard to case.
 */
#include "platform/fontresources.h"

#include <algorithm>

#include "platform/freetypelibrary.h"
#include "platform/nocase.h"
#include FT_WINFONTS_H

namespace platform {
namespace {

bool ReadFace(const std::string& path, long index, FontFace& out, long& count) {
  FT_Face face = nullptr;
  if (OpenFace(path, index, &face) != 0) return false;
  // Set as soon as the face opens, even if it is rejected further down, so the caller's loop
  // learns the real number of faces.
  count = face->num_faces;
  out.path = path;
  out.index = index;
  out.family = face->family_name ? face->family_name : "";
  out.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  out.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  out.pixelHeight = 0;
  const bool scalable = FT_IS_SCALABLE(face);
  if (!scalable) {
    FT_WinFNT_HeaderRec header;
    // For bitmap fonts the Windows header, where there is one, overrides the style flags: weight
    // 600 and up counts as bold. Other bitmap formats give the height of their first strike.
    if (FT_Get_WinFNT_Header(face, &header) == 0) {
      out.pixelHeight = header.pixel_height;
      out.bold = header.weight >= 600;
      out.italic = header.italic != 0;
    } else if (face->num_fixed_sizes > 0) {
      out.pixelHeight = face->available_sizes[0].height;
    }
  }
  // The family name belongs to the face and goes with it, so it had to be copied before this.
  FT_Done_Face(face);
  return !out.family.empty() && (scalable || out.pixelHeight > 0);
}

}  // namespace

FontResources& FontResources::Instance() {
  static FontResources resources;
  return resources;
}

int FontResources::Add(const std::string& path) {
  for (Entry& e : entries_)
    if (e.path == path) {
      ++e.references;
      return static_cast<int>(e.faces.size());
    }
  Entry entry;
  entry.path = path;
  long count = 1;
  // `count` starts at 1 to get face 0 opened, which then supplies the true number; the cap bounds
  // the work whatever number a file claims.
  for (long i = 0; i < count && i < 1024; ++i) {
    FontFace face;
    if (!ReadFace(path, i, face, count)) {
      // A failing first face rejects the file; a later one is merely left out.
      if (i == 0) return 0;
      continue;
    }
    entry.faces.push_back(face);
  }
  if (entry.faces.empty()) return 0;
  entry.references = 1;
  entries_.push_back(entry);
  return static_cast<int>(entries_.back().faces.size());
}

bool FontResources::Remove(const std::string& path) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
  if (it == entries_.end()) return false;
  // The faces stay findable until as many removals as additions have been made.
  if (--it->references == 0) entries_.erase(it);
  return true;
}

// Returns copies in the order of adding, so the result outlives a later Remove.
std::vector<FontFace> FontResources::Find(const std::string& family) const {
  std::vector<FontFace> found;
  for (const Entry& e : entries_)
    for (const FontFace& f : e.faces)
      if (EqualsNoCase(f.family, family)) found.push_back(f);
  return found;
}

bool FontResources::IsAdded(const std::string& path) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
}

int AddFontResource(const std::string& path) { return FontResources::Instance().Add(path); }
bool RemoveFontResource(const std::string& path) { return FontResources::Instance().Remove(path); }

}  // namespace platform
