// Buffered writing into one output file where every write is checked: the
// first failure aborts the run with the file's name and the system's reason.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class file_writer {
public:
    explicit file_writer(int output_id) : id(output_id) {}
    void write(const void *data, size_t bytes);
    void text(const std::string &s) { write(s.data(), s.size()); }
    // Writes over bytes already written (a header's sizes); false when the
    // file cannot seek (a FIFO), which keeps what was written first.
    bool write_at(off_t offset, const void *data, size_t bytes);
    void flush();
    void close();  // flushes, and closes the output (to disk for a temporary file)

private:
    int id;
    std::vector<uint8_t> buffer;
};
