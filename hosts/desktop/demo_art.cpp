/*
 * Paints the demo's pictures pixel by pixel into images that start fully transparent. Each drawing
 * function tests pixel centres, hence the + 0.5, against a shape and leaves the pixels outside it
 * untouched; put writes the bytes and shade applies the light. An image that could not be made is
 * returned at once, still invalid.
 */
#include "hosts/desktop/demo_art.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace wl::desktop {

namespace {

void put(Image& img, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* s = img.surface();
    // The eye's square is not limited to the picture, so pixels past the edge are dropped here.
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    // Rows are pitch bytes apart, which may be more than w * 4.
    uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

uint8_t shade(uint8_t c, float f) {
    // Clamped before the cast, because a float too big for a byte has no defined result: 255 * 1.1
    // is about 280.
    return static_cast<uint8_t>(std::clamp(c * f, 0.0f, 255.0f));
}

}  // namespace

Image drawFish(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    Image img = Image::filled(width, height, 0, 0, 0, 0);
    if (!img.valid()) return img;
    const float cx = width * 0.42f, cy = height * 0.5f;
    const float rx = width * 0.38f, ry = height * 0.42f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // The body ends at 0.80 of the width and the tail's tip starts at 0.75, so the two
            // overlap without a gap.
            bool body = dx * dx + dy * dy <= 1.0f;
            // The tail: a triangle behind the body, on the right since the fish faces left.
            float tx = (x + 0.5f - width * 0.75f) / (width * 0.25f);
            bool tail = tx >= 0.0f && tx <= 1.0f && std::fabs(y + 0.5f - cy) <= tx * height * 0.45f;
            if (body || tail) {
                float light = 1.1f - 0.4f * (y + 0.5f) / height;
                put(img, x, y, shade(r, light), shade(g, light), shade(b, light), 255);
            }
        }
    }
    // For 200 by 100 the eye is centred at (40, 40) with a radius of 10.
    const int ex = static_cast<int>(width * 0.2f), ey = static_cast<int>(height * 0.4f);
    const int er = std::max(1, height / 10);
    for (int y = -er; y <= er; ++y) {
        for (int x = -er; x <= er; ++x) {
            if (x * x + y * y <= er * er) put(img, ex + x, ey + y, 20, 20, 40, 255);
        }
    }
    return img;
}

Image drawBubble(int diameter) {
    Image img = Image::filled(diameter, diameter, 0, 0, 0, 0);
    if (!img.valid()) return img;
    const float c = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            if (d > 1.0f) continue;
            // Zero up to three quarters of the radius, then rising to 1 at the edge, which takes
            // alpha from 50 to 220.
            float rim = std::clamp((d - 0.75f) * 4.0f, 0.0f, 1.0f);
            float hx = (x + 0.5f - c * 0.6f) / (c * 0.25f), hy = (y + 0.5f - c * 0.6f) / (c * 0.25f);
            bool highlight = hx * hx + hy * hy <= 1.0f;
            uint8_t a = highlight ? 230 : static_cast<uint8_t>(50 + 170 * rim);
            put(img, x, y, 220, 240, 255, a);
        }
    }
    return img;
}

Image drawButton(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    Image img = Image::filled(width, height, 0, 0, 0, 0);
    if (!img.valid()) return img;
    const float radius = height * 0.35f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance beyond the straight part, zero in the middle; only corners have both parts.
            // At 240 by 96 the radius is 33.6, and pixel (0, 0) gets 33.1 twice, so it is skipped.
            float qx = std::max({radius - x - 0.5f, 0.0f, x + 0.5f - (width - radius)});
            float qy = std::max({radius - y - 0.5f, 0.0f, y + 0.5f - (height - radius)});
            if (qx * qx + qy * qy > radius * radius) continue;
            float light = y < height / 2 ? 1.2f : 0.9f;
            put(img, x, y, shade(r, light), shade(g, light), shade(b, light), 255);
        }
    }
    return img;
}

}  // namespace wl::desktop
