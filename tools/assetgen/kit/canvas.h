#pragma once
// A drawing surface that owns its cairo objects. Pixels are premultiplied ARGB (cairo's own format);
// PNG output carries no time stamp or other run-dependent data, so the same drawing gives the same
// bytes on every run.

#include <cairo.h>

#include <cstdint>
#include <string>

namespace wl::gen {

class Canvas {
  public:
    // A fully transparent canvas of width x height pixels (each at least 1).
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Reads a PNG; an unreadable file gives a 1 x 1 transparent canvas and ok() false.
    static Canvas fromPng(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool ok() const { return ok_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Writes the canvas as PNG, creating the parent folders. False when the file could not be written.
    bool writePng(const std::string& path) const;

    // Premultiplied 0xAARRGGBB of one pixel; 0 outside the canvas.
    uint32_t pixel(int x, int y) const;
    // Alpha 0..255 of one pixel.
    int alpha(int x, int y) const { return static_cast<int>(pixel(x, y) >> 24); }

    // Draws `other` with its top-left corner at (x, y), in pixels, y down.
    void paint(const Canvas& other, double x, double y, double opacity = 1.0);

  private:
    Canvas() = default;
    void release();

    int width_ = 0;
    int height_ = 0;
    bool ok_ = true;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace wl::gen
