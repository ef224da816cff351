// ASE text written the way 3D Studio MAX exports it: a header, the scene and
// material blocks, then one GEOMOBJECT per mesh with its node transform, the
// counts, the vertex and face lists, texture vertices and faces, normals.
#pragma once

#include <array>
#include <string>
#include <vector>

struct ase_mesh {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<int, 3>> faces;
    std::vector<int> vertex_order;  // the order of the vertex lines; empty: 0, 1, 2 ...
};

std::string ase_export(const std::vector<ase_mesh> &objects);

// A file of `count_v` vertices and `count_f` faces on a grid, for bulk tests.
ase_mesh ase_grid_mesh(int count_v, int count_f);

// A file in the temporary directory holding `text`, removed with the object.
struct temp_file {
    std::string path;
    temp_file(const std::string &stem, const std::string &text);
    ~temp_file();
    temp_file(const temp_file &) = delete;
    temp_file &operator=(const temp_file &) = delete;
};
