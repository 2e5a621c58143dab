#pragma once
// The contact sheet: copies of the drawn pictures, laid out side by side into
// one PNG for the documentation.
#include <string>

#include "Paint.h"

void SheetAdd(const std::string& group, cairo_surface_t* picture, double scale = 1.0);
// Writes the sheet; false when it could not be written.
bool SheetWrite(const std::string& path);
void SheetClear();
