#pragma once
// PNG files, 8-bit RGBA, written without time stamps so the same picture gives the same bytes.

#include "Canvas.h"

#include <string>

bool WritePngFile(const std::string& path, const Canvas& picture);
