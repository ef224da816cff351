// Stands in for ffmpeg where there is none (a Windows build tested under
// Wine): it reads every "pipe:N" input to its end, each on a thread of its own
// as ffmpeg reads its inputs at its own pace, and writes into its last
// argument (the output file) its arguments and, per input, the bytes read and
// their CRC-32. Built for both systems, the two records of one capture must
// be the same.
#include <unistd.h>  // read(); mingw-w64 has it too
#include <zlib.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct input {
    int fd;
    unsigned long long bytes = 0;
    uLong crc = crc32(0, nullptr, 0);
};

void read_all(input &in)
{
    std::vector<unsigned char> block(1 << 16);
    for (;;) {
        int n = int(read(in.fd, block.data(), unsigned(block.size())));
        if (n <= 0)
            break;
        in.bytes += unsigned(n);
        in.crc = crc32(in.crc, block.data(), uInt(n));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    std::vector<input> inputs;
    std::string record;
    for (int i = 1; i + 1 < argc; i++) {
        record += std::string(argv[i]) + "\n";
        std::string word = argv[i];
        if (word.rfind("pipe:", 0) == 0)
            inputs.push_back({std::stoi(word.substr(5))});
    }
    std::vector<std::thread> readers;
    for (input &in : inputs)
        readers.emplace_back(read_all, std::ref(in));
    for (std::thread &t : readers)
        t.join();
    for (const input &in : inputs)
        record += "pipe:" + std::to_string(in.fd) + " " + std::to_string(in.bytes) + " bytes, CRC-32 " +
                  std::to_string(in.crc) + "\n";
    FILE *out = std::fopen(argv[argc - 1], "wb");
    if (!out || std::fwrite(record.data(), 1, record.size(), out) != record.size() || std::fclose(out) != 0)
        return 1;
    return 0;
}
