// PNG output through cairo, whose RGB24 layout matches our surfaces. The
// picture is encoded in memory and then replaces the file whole.
#include <cairo.h>

#include <cstring>

#include "platform/atomicfile.h"
#include "platform/screen.h"

namespace platform {

bool WriteBitmapPng(const Bitmap& bmp, const std::string& path) {
  if (bmp.Width() <= 0 || bmp.Height() <= 0) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bmp.Width(), bmp.Height());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < bmp.Height(); ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride, bmp.Row(y), static_cast<size_t>(bmp.Width()) * 4);
  cairo_surface_mark_dirty(s);
  std::string png;
  const auto append = [](void* closure, const unsigned char* bytes, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
    return CAIRO_STATUS_SUCCESS;
  };
  bool ok = cairo_surface_write_to_png_stream(s, append, &png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok && WriteFileAtomically(LinuxPath{path}, png);
}

}  // namespace platform
