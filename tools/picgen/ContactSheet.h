#pragma once
// The contact sheet: every picture as a labelled thumbnail on one page, for the README.

#include "Canvas.h"

#include <string>
#include <vector>

struct SheetEntry {
    std::string file;
    int width, height;
    const Canvas* thumb;
};

// The picture fitted into a thumbnail cell.
Canvas Thumbnail(const Canvas& picture);
Canvas ContactSheet(const std::vector<SheetEntry>& entries);
// A still of the play screen assembled from the pictures, for looking at them in place.
Canvas PlayScreenMockup();
