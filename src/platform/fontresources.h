#pragma once
// The fonts that have been added to the process with AddFontResource, and
// the faces they hold. Font files are outside input: a file FreeType cannot
// read adds nothing and is reported as a failure, never trusted further.
#include <string>
#include <vector>

namespace platform {

struct FontFace {
  std::string path;
  long index = 0;  // face index inside the file
  std::string family;
  bool bold = false;
  bool italic = false;
  int pixelHeight = 0;  // cell height of a bitmap strike; 0 for scalable faces
};

class FontResources {
 public:
  static FontResources& Instance();

  // Adds every face of a font file; returns how many (0 on failure). Adding
  // the same file again only counts a reference, as the system does.
  int Add(const std::string& path);
  // Drops one reference; false when the file was not added.
  bool Remove(const std::string& path);
  // Faces whose family name equals `family`, ignoring case.
  std::vector<FontFace> Find(const std::string& family) const;
  bool IsAdded(const std::string& path) const;

 private:
  struct Entry {
    std::string path;
    int references = 0;
    std::vector<FontFace> faces;
  };
  std::vector<Entry> entries_;
};

int AddFontResource(const std::string& path);
bool RemoveFontResource(const std::string& path);

}  // namespace platform
