// The three meshes of a data directory as the show's own reader and renderer
// draw them, placed and turned as their scenes place and turn them.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

struct scene_backdrops {
    picture phaser[2], closing, frame_on;
};

// Four frames of each: the earth before the phasers, the missile tumbling at
// depth -712, and the closing pair over the closing picture and its frame.
// Empty when a mesh file cannot be read.
std::vector<picture> mesh_views(const std::string &data_dir, const scene_backdrops &backdrops);
