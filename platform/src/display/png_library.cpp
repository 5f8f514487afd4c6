// libpng loaded the first time a picture file is read or written, not by every
// process that starts: the calls the picture files make are defined here and go on to
// the library's own functions.
#include <png.h>

#include "internal/on_demand.h"

namespace {

void* Png() {
    static const char* const names[] = {"libpng16.so.16", "libpng16.so", nullptr};
    static void* library = platform::LoadOnDemand(names);
    return library;
}

}  // namespace

PPDUI_ON_DEMAND_CALL(Png, int, png_image_begin_read_from_memory,
                     (png_imagep image, png_const_voidp memory, size_t size), (image, memory, size),
                     0)
PPDUI_ON_DEMAND_CALL(Png, int, png_image_finish_read,
                     (png_imagep image, png_const_colorp background, void* buffer,
                      png_int_32 stride, void* colormap),
                     (image, background, buffer, stride, colormap), 0)
PPDUI_ON_DEMAND_VOID_CALL(Png, png_image_free, (png_imagep image), (image))
PPDUI_ON_DEMAND_CALL(Png, int, png_image_write_to_file,
                     (png_imagep image, const char* file, int convert, const void* buffer,
                      png_int_32 stride, const void* colormap),
                     (image, file, convert, buffer, stride, colormap), 0)
