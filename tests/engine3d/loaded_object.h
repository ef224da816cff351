// An object whose lists the ASE reader allocates and that releases them.
#pragma once

#include "engine3d/vect_mat.h"

struct loaded_object {
    type_object obj{};

    loaded_object() = default;
    loaded_object(const loaded_object &) = delete;
    loaded_object &operator=(const loaded_object &) = delete;
    ~loaded_object()
    {
        delete[] obj.vert_list;
        delete[] obj.xvert_list;
        delete[] obj.face_list;
        delete[] obj.face_norm;
        delete[] obj.xface_norm;
        delete[] obj.flat_col_list;
    }
};
