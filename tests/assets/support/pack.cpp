/*
 * Turns asset files into plain values that tests can compare: sizes, pixels, samples, seconds,
 * peaks and sprite frames. Each reader resolves its name through packPath, opens the file afresh
 * and reports failure in its return value instead of asserting. The two sound decoders depend on
 * the mixer that the registered environment opens before the first test, and they interpret
 * decoded bytes by that mixer's output format. The WAV reader and the plist reader parse files
 * themselves and need no SDL state.
 */
#include "assets/support/pack.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wl::packtest {
namespace {

// SDL, its image loader and the mixer, opened once for the whole suite on the dummy drivers.
class MediaEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The pack is checked on machines without sound hardware; decoding needs an open mixer only.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The driver variable has to be set before this call, because SDL picks its audio driver
        // here. The overwrite flag of 0 above keeps a driver already chosen in the environment.
        SDL_Init(SDL_INIT_AUDIO);
        IMG_Init(IMG_INIT_PNG);
        Mix_Init(MIX_INIT_MP3);
        mixerOpen_ = Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
    }
    void TearDown() override {
        // Closes only what this environment opened, and before the libraries beneath it shut down.
        if (mixerOpen_) Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }

  private:
    bool mixerOpen_ = false;
};

// Registration happens during static initialisation, so it precedes the test run. GoogleTest takes
// ownership of the object and deletes it; the pointer must not be deleted here.
const ::testing::Environment* const kMedia = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);

}  // namespace

std::string packPath(const std::string& relative) {
    if (!relative.empty() && relative[0] == '/') return relative;  // already a full path
    return std::string(WAVELORN_ASSET_DIR) + "/" + relative;
}

bool packFileExists(const std::string& relative) {
    // A directory at that path counts as absent.
    return std::filesystem::is_regular_file(packPath(relative));
}

ImageInfo decodeImage(const std::string& relative) {
    ImageInfo info;
    SDL_Surface* s = IMG_Load(packPath(relative).c_str());
    if (!s) return info;
    info = {true, s->w, s->h};
    SDL_FreeSurface(s);
    return info;
}

Pixels loadPixels(const std::string& relative) {
    Pixels p;
    SDL_Surface* loaded = IMG_Load(packPath(relative).c_str());
    if (!loaded) return p;
    // Conversion to one fixed 32-bit format lets palette, RGB and RGBA images all be compared as
    // the same kind of word.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.data.resize(static_cast<size_t>(s->w) * s->h);
    // Rows are copied one at a time because a surface's pitch may exceed width * 4; a single block
    // copy would then carry padding into the pixels.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&p.data[static_cast<size_t>(y) * s->w],
                    static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return p;
}

std::vector<int16_t> readPcm16(const std::string& relative, int* rate) {
    std::vector<int16_t> samples;
    std::ifstream in(packPath(relative), std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // A file that can't be opened leaves the buffer empty and ends here. The size test must come
    // first, since the comparisons read up to byte 12. 44 is the 12-byte RIFF header, a fmt chunk
    // of 8 + 16 and a data header of 8.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return samples;
    size_t at = 12;
    // Zero bits means no fmt chunk has been seen yet, so a data chunk that comes before it is
    // passed over.
    uint32_t channels = 1, bits = 0;
    while (at + 8 <= b.size()) {
        const uint32_t size = u32(at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            channels = u16(at + 10);
            if (rate) *rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && bits == 16 && channels > 0) {
            // Stepping a whole frame keeps the first channel only: in stereo i moves by 4 bytes.
            // The bound is the nearer of the chunk's end and the file's end, so a truncated file
            // yields its complete frames.
            for (size_t i = at + 8; i + 2 * channels <= std::min(b.size(), at + 8 + size); i += 2 * channels)
                samples.push_back(static_cast<int16_t>(u16(i)));
            break;
        }
        // RIFF chunks are padded to an even length that the size field leaves out: a size of 5
        // advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return samples;
}

double decodeSoundSeconds(const std::string& relative) {
    Mix_Chunk* chunk = Mix_LoadWAV(packPath(relative).c_str());
    if (!chunk) {
        std::fprintf(stderr, "%s: %s\n", relative.c_str(), Mix_GetError());
        return -1;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Mix_LoadWAV has already converted the sound to the mixer's output format, so the frame size
    // comes from the queried spec and not from the file. At 22050 Hz, 16-bit mono, 44100 bytes are
    // 44100 / 2 / 22050 = 1 second.
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const double seconds = bytesPerFrame > 0 && rate > 0 ? double(chunk->alen) / bytesPerFrame / rate : 0.0;
    Mix_FreeChunk(chunk);
    return seconds;
}

double decodeSoundPeak(const std::string& relative) {
    Mix_Chunk* chunk = Mix_LoadWAV(packPath(relative).c_str());
    if (!chunk) return -1;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    int peak = -1;
    // Samples are read only as native signed 16-bit; with another mixer format the peak stays -1,
    // the same result as a failed decode.
    if (format == AUDIO_S16SYS) {
        std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
        std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
        peak = 0;
        for (int16_t v : samples)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    Mix_FreeChunk(chunk);
    // Widening to int before abs lets -32768 become 32768, which gives exactly 1.0; the largest
    // positive sample, 32767, falls just short of it.
    return peak < 0 ? -1 : peak / 32768.0;
}

SheetInfo readSheet(const std::string& relative) {
    SheetInfo sheet;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(packPath(relative).c_str()) != tinyxml2::XML_SUCCESS) return sheet;
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!top) return sheet;
    // Gives an empty string for a null or textless element, so the scans below match nothing and
    // leave their defaults.
    auto text = [](const tinyxml2::XMLElement* e) {
        return std::string(e && e->GetText() ? e->GetText() : "");
    };
    // A plist dict is a flat run of key and value siblings. Each key's value is the next element,
    // and keys nested inside a value are not visited by this loop.
    for (const tinyxml2::XMLElement* k = top->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = k->NextSiblingElement();
        if (!value) continue;
        if (text(k) == "frames") {
            for (const tinyxml2::XMLElement* f = value->FirstChildElement("key"); f;
                 f = f->NextSiblingElement("key")) {
                const tinyxml2::XMLElement* dict = f->NextSiblingElement("dict");
                if (!dict) continue;
                FrameRect r;
                for (const tinyxml2::XMLElement* p = dict->FirstChildElement("key"); p;
                     p = p->NextSiblingElement("key")) {
                    const tinyxml2::XMLElement* v = p->NextSiblingElement();
                    if (!v) continue;
                    if (text(p) == "frame")
                        std::sscanf(text(v).c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.width, &r.height);
                    // A plist boolean is an empty element, <true/> or <false/>, so its value is
                    // the tag name and not its text.
                    if (text(p) == "rotated") r.rotated = std::string(v->Name()) == "true";
                    if (text(p) == "offset") std::sscanf(text(v).c_str(), "{%d,%d}", &r.offsetX, &r.offsetY);
                    if (text(p) == "sourceColorRect") {
                        // The size is scanned only to complete the pattern; just the origin is
                        // kept.
                        int w = 0, h = 0;
                        std::sscanf(text(v).c_str(), "{{%d,%d},{%d,%d}}", &r.trimX, &r.trimY, &w, &h);
                    }
                    if (text(p) == "sourceSize")
                        std::sscanf(text(v).c_str(), "{%d,%d}", &r.sourceWidth, &r.sourceHeight);
                }
                // A frame name that occurs twice keeps the later entry.
                sheet.frames[text(f)] = r;
            }
        } else if (text(k) == "metadata") {
            for (const tinyxml2::XMLElement* m = value->FirstChildElement("key"); m;
                 m = m->NextSiblingElement("key")) {
                const tinyxml2::XMLElement* v = m->NextSiblingElement();
                if (text(m) == "textureFileName") sheet.texture = text(v);
                if (text(m) == "size")
                    std::sscanf(text(v).c_str(), "{%d,%d}", &sheet.pageWidth, &sheet.pageHeight);
            }
        }
    }
    // Set once the top-level dict has been walked, even when it held no frames, so callers must
    // check the frames separately.
    sheet.ok = true;
    return sheet;
}

}  // namespace wl::packtest
