/*
 * Gathers small writes in a buffer of at most 64 KiB and sends larger ones straight out, flushing
 * first so that bytes keep their order. Failures end in run_abort; the one result a caller must
 * check is write_at's false.
 */
#include "capture/file_writer.h"

#include <unistd.h>

#include <cerrno>

#include "capture/fd_write.h"
#include "capture/outputs.h"

namespace {

constexpr size_t BUFFER_BYTES = 1 << 16;

void write_all(int id, const uint8_t *p, size_t n)
{
    std::string err;
    int fd = output_fd(id, err);
    if (fd < 0)
        run_abort(err);
    errno = write_within_stall(fd, p, n);
    if (errno)
        run_abort(output_error(id));
}

}  // namespace

void file_writer::write(const void *data, size_t bytes)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    if (buffer.size() + bytes > BUFFER_BYTES)
        flush();
    if (bytes >= BUFFER_BYTES)
        write_all(id, p, bytes);
    else
        buffer.insert(buffer.end(), p, p + bytes);
}

void file_writer::flush()
{
    write_all(id, buffer.data(), buffer.size());
    buffer.clear();
}

bool file_writer::write_at(off_t offset, const void *data, size_t bytes)
{
    // Buffered bytes must reach the file first, as the range to overwrite may still be among them.
    // pwrite leaves the file position alone, so later writes go on where they were.
    flush();
    std::string err;
    int fd = output_fd(id, err);
    ssize_t w = pwrite(fd, data, bytes, offset);
    if (w < 0 && errno == ESPIPE)
        return false;
    if (w != ssize_t(bytes))
        run_abort(output_error(id));
    return true;
}

void file_writer::close()
{
    flush();
    std::string err;
    if (!output_close(id, err))
        run_abort(err);
}
