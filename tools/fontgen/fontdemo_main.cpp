// fontdemo: draws the font demonstration sheet from a generated library's
// fonts into a PNG; `fontdemo LIBRARY-FOLDER OUT.png [WIDTH HEIGHT [FROM-Y]]`
// (FROM-Y writes only the part of the sheet from that row down).
#include <cairo.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/kxfontsample.h"
#include "foundation/kxlibraryfontmanager.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: fontdemo LIBRARY-FOLDER OUT.png [WIDTH HEIGHT [FROM-Y]]\n");
        return 2;
    }
    const int width = argc >= 5 ? std::atoi(argv[3]) : 1024;
    const int height = argc >= 5 ? std::atoi(argv[4]) : 3200;
    const int from = argc == 6 ? std::atoi(argv[5]) : 0;
    if (width < 16 || height < 16 || width > 8000 || height > 8000 || from < 0 || from >= height) {
        std::fprintf(stderr, "fontdemo: size out of range\n");
        return 2;
    }
    KxLibraryFontManager fonts(argv[1]);
    fonts.OpenErabData();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    cairo_surface_flush(surface);
    platform::TextTarget target{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)), width, height,
                                stride, 0, 0, width, height};
    const int used = KxDrawFontSample(fonts, target);
    cairo_surface_mark_dirty(surface);
    const int rows = std::max(1, std::min(height, used + 4) - from);
    cairo_surface_t* out = cairo_surface_create_for_rectangle(surface, 0, from, width, rows);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, rows);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, out, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(copy, argv[2]);
    cairo_surface_destroy(copy);
    cairo_surface_destroy(out);
    cairo_surface_destroy(surface);
    fonts.FreeFonts();
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "fontdemo: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
