// The faces' normals; the other vector helpers are inline in the header.
#include "engine3d/vect_mat.h"

void calc_xnorm(type_object &objx)
{
    for (int f = 0; f < objx.num_face; f++)
        calc_face_norm(objx, f);
}
