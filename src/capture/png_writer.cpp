/*
 * Compresses the whole picture in memory before the output is opened, so a failed compression
 * aborts the run without creating a writer.
 */
#include "capture/png_writer.h"

#include "capture/file_writer.h"
#include "capture/outputs.h"
#include "platform/png.h"

void write_png(int output_id, const uint32_t *pixels, int w, int h)
{
    std::vector<uint8_t> png = encode_png(pixels, w, h);
    if (png.empty())
        run_abort("cannot compress the picture for " + output_target(output_id));
    file_writer out(output_id);
    out.write(png.data(), png.size());
    out.close();
}
