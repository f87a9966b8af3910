#include "platform/freetypelibrary.h"

#include <stdexcept>

namespace platform {
namespace {

struct LibraryHolder {
    FT_Library library = nullptr;
    LibraryHolder()
    {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not be initialised");
    }
    ~LibraryHolder() { FT_Done_FreeType(library); }
    LibraryHolder(const LibraryHolder&) = delete;
    LibraryHolder& operator=(const LibraryHolder&) = delete;
};

}  // namespace

FT_Library FreeTypeLibrary()
{
    static LibraryHolder holder;
    return holder.library;
}

}  // namespace platform
