/*
 * Wraps one cairo image surface and its drawing context as a single owned pair that moves but
 * never copies. Drawing goes through the context, while PNG output and pixel reads flush the
 * surface first so that pending drawing is included. A moved-from canvas has null handles and zero
 * size.
 */
#include "kit/canvas.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace wl::gen {

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(surface_);
    ok_ = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

Canvas::~Canvas() {
    release();
}

Canvas::Canvas(Canvas&& other) noexcept {
    *this = std::move(other);
}

// The self-check matters because release() would otherwise destroy the very surface being moved.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        release();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        ok_ = other.ok_;
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

void Canvas::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

Canvas Canvas::fromPng(const std::string& path) {
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface rather than null, so it still has to be destroyed.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        Canvas empty(1, 1);
        empty.ok_ = false;
        return empty;
    }
    Canvas canvas(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    cairo_set_source_surface(canvas.cr_, loaded, 0, 0);
    // SOURCE copies the pixels, alpha included; OVER is put back for later drawing.
    cairo_set_operator(canvas.cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(canvas.cr_);
    cairo_set_operator(canvas.cr_, CAIRO_OPERATOR_OVER);
    cairo_surface_destroy(loaded);
    return canvas;
}

bool Canvas::writePng(const std::string& path) const {
    std::error_code ignored;
    // A folder error is ignored because the write below then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

uint32_t Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Rows are stride bytes apart, which may exceed width * 4. With stride 40, pixel (3, 2) lies
    // at byte 92.
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

void Canvas::paint(const Canvas& other, double x, double y, double opacity) {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
}

}  // namespace wl::gen
