/*
 * Opening reserves the file, creates the writer and only then hooks frame presentation, which adds
 * one numbered line per frame; closing undoes this and commits the output, so it needs an earlier
 * successful open.
 */
#include "capture/shown_timeline.h"

#include <memory>

#include "capture/outputs.h"
#include "capture/timeline.h"
#include "core/music.h"
#include "platform/gfx.h"

namespace {

std::unique_ptr<timeline_writer> writer;
long shown = 0;

void on_present(int64_t presented_ns)
{
    int row = mp_patpos;  // the row first, as the cues read them
    int pos = mp_sngpos;
    writer->frame_at(shown++, presented_ns / 1000, pos, row, screen);
}

}  // namespace

bool shown_timeline_open(const std::string &file, std::string &err)
{
    int id = output_reserve(file, "--timeline", err);
    if (id < 0)
        return false;
    writer = std::make_unique<timeline_writer>(id);
    set_gfx_present_hook(on_present);
    return true;
}

bool shown_timeline_close(std::string &err)
{
    // Unhooked first, since on_present dereferences the writer that is reset below.
    set_gfx_present_hook(nullptr);
    writer->finish();
    writer.reset();
    return outputs_commit(err);
}
