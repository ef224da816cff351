// Feeds arbitrary files to the ASE reader: it must accept or reject each one
// without reading or writing outside its lists and buffer, and a file it
// accepts must have every face index inside the vertex list.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <unistd.h>

#include "../engine3d/loaded_object.h"
#include "engine3d/ase_file.h"

namespace {

int no_key() { return 0; }

std::string input_path()
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/ase_fuzz_" + std::to_string(getpid()) + ".ase";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = input_path();
    ase_key_waiting = no_key;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    std::ostream discard(nullptr);
    loaded_object loaded;
    const type_object &obj = loaded.obj;
    const ase_result r = load_ase_file(path.c_str(), loaded.obj, discard);
    unlink(path.c_str());
    if (r.status == ase_status::ok) {
        for (int i = 0; i < obj.num_face; i++) {
            const type_face &face = obj.face_list[i];
            for (int index : {face.a, face.b, face.c})
                if (index < 0 || index >= obj.num_vert)
                    std::abort();
        }
    } else if (obj.vert_list || obj.face_list) {
        std::abort();
    }
    return 0;
}
