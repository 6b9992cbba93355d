#pragma once
// The complete list of pictures the generator writes: every catalogue picture, the particle
// textures and the window icon, each with its file under the program folder and its size.

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

struct PictureJob {
    std::string file;  // relative to the program folder, e.g. "pic/menu/Buttons_m_play.png"
    int width = 0, height = 0;
    std::function<Canvas()> draw;
    bool onSheet = true;  // shown on the contact sheet
};

std::vector<PictureJob> BuildCatalogue();
