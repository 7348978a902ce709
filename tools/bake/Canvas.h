// A transparent Cairo surface to draw on, and the way between Cairo's pixels and ours.
#pragma once

#include "Image.h"
#include "Owned.h"

#include <cairo.h>

namespace bake {

class Canvas {
public:
    Canvas(int width, int height);

    cairo_t* cairo() const { return cairo_.get(); }
    void draw(const Image& image, int x, int y);
    Image image() const;

private:
    Owned<cairo_surface_t, cairo_surface_destroy> surface_;
    Owned<cairo_t, cairo_destroy> cairo_;
};

} // namespace bake
