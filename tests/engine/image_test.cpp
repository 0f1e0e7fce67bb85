/*
 * Checks that a picture's claimed size is read from its header and judged before any pixels are
 * decoded. Small real pictures are saved, read back and patched to claim other sizes, then passed
 * to the header reader, the size rule and the decoder. A second test decodes huge claims in a
 * child process to measure peak memory, then loads one through a texture cache and looks for the
 * note of a missing file.
 */
#include "engine/graphics/image.h"

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/graphics/texture_cache.h"
#include "support/harness.h"

namespace wl::test {
namespace {

std::vector<uint8_t> slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return {text.begin(), text.end()};
}

// Bitwise CRC-32 as PNG uses it, low bit first: the register starts as all ones and is inverted at
// the end.
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Most significant byte first, as PNG stores its numbers: 8192 is 0x2000 and becomes 00 00 20 00.
void putBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// A real little picture whose header then claims another size, with a valid checksum: a decoder
// believes it until the data runs out.
std::vector<uint8_t> pngClaiming(GameHarness& h, uint32_t width, uint32_t height) {
    const std::string path = h.storeFolder() + "/claim.png";
    EXPECT_TRUE(Image::filled(4, 4, 10, 20, 30, 255).savePng(path));
    std::vector<uint8_t> png = slurp(path);
    // After the 8-byte signature and a 4-byte length, the chunk type sits at 12, the width at 16
    // and the height at 20. The checksum at 29 covers the type and 13 data bytes, 17 in all, so it
    // has to be computed after both sizes are written.
    putBigEndian32(png.data() + 16, width);
    putBigEndian32(png.data() + 20, height);
    putBigEndian32(png.data() + 29, crc32(png.data() + 12, 17));
    return png;
}

std::vector<uint8_t> jpegClaiming(GameHarness& h, uint16_t width, uint16_t height) {
    const std::string path = h.storeFolder() + "/claim.jpg";
    Image img = Image::filled(4, 4, 10, 20, 30, 255);
    EXPECT_EQ(IMG_SaveJPG(img.surface(), path.c_str(), 90), 0);
    std::vector<uint8_t> jpg = slurp(path);
    // Starts past the two-byte start marker and looks for a baseline (c0) or progressive (c2)
    // frame header. Height comes before width there, after the marker, a 2-byte length and a
    // precision byte. The loop bound keeps i + 8, the last byte written, inside the data.
    for (size_t i = 2; i + 9 < jpg.size(); ++i) {
        if (jpg[i] == 0xff && (jpg[i + 1] == 0xc0 || jpg[i + 1] == 0xc2)) {
            jpg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpg[i + 6] = static_cast<uint8_t>(height);
            jpg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpg[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    }
    return jpg;
}

TEST(Image, HeadersPastWhatTheGameCanDrawAreRefusedBeforeDecoding) {
    GameHarness h;
    // Each side is limited, not just the area: 8193 x 16 is about 131,000 pixels and is still
    // refused, while 8192 x 8192 passes.
    const struct {
        bool jpeg;
        uint32_t width, height;
        bool allowed;
    } cases[] = {
        {false, 4, 4, true},          {false, 8192, 8192, true},  // 64 megapixels exactly
        {false, 8193, 16, false},     {false, 16, 8193, false},      {false, 30000, 30000, false},
        {false, 60000, 60000, false}, {false, 0x7fffffff, 1, false}, {false, 0, 4, false},
        {true, 4, 4, true},           {true, 8192, 8192, true},      {true, 65535, 65535, false},
        {true, 9000, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.jpeg ? " jpeg" : " png"));
        std::vector<uint8_t> bytes =
            c.jpeg ? jpegClaiming(h, static_cast<uint16_t>(c.width), static_cast<uint16_t>(c.height))
                   : pngClaiming(h, c.width, c.height);
        int w = -1, hgt = -1;
        // Reading a size and allowing it are separate steps: 0 x 4 is read successfully and then
        // refused.
        ASSERT_TRUE(Image::headerSize(bytes.data(), bytes.size(), w, hgt));
        EXPECT_EQ(static_cast<uint32_t>(w), c.width);
        EXPECT_EQ(static_cast<uint32_t>(hgt), c.height);
        EXPECT_EQ(Image::pictureSizeAllowed(w, hgt), c.allowed);
        // Just the 4 x 4 rows hold all the pixels they claim. The 8192 x 8192 ones pass the size
        // rule but their data runs out, so nothing is expected of decoding them.
        if (c.width == 4) {
            EXPECT_TRUE(Image::decode(bytes).valid());
        }
        if (!c.allowed) {
            EXPECT_FALSE(Image::decode(bytes).valid());
        }
    }
    // Bytes that are no PNG or JPEG say no size, and are not decoded.
    const std::string text = "BM not a picture";
    int w = 0, hgt = 0;
    EXPECT_FALSE(Image::headerSize(reinterpret_cast<const uint8_t*>(text.data()), text.size(), w, hgt));

    // The renderer's own limit counts too, where it is known.
    std::vector<uint8_t> wide = pngClaiming(h, 2048, 16);
    EXPECT_FALSE(Image::pictureSizeAllowed(2048, 16, 1024));
    EXPECT_FALSE(Image::decode(wide, 1024).valid());
    EXPECT_TRUE(Image::pictureSizeAllowed(1024, 1024, 1024));
    EXPECT_TRUE(Image::pictureSizeAllowed(2048, 16));
}

// Measured in a child of its own, so the peak is that of the decodes alone.
TEST(Image, AHugeHeaderCostsNoMemoryAndReadsAsAMissingPicture) {
    GameHarness h;
    const std::string root = h.storeFolder() + "/pack";
    ASSERT_EQ(::mkdir(root.c_str(), 0700), 0);
    // At four bytes a pixel, 30000 x 30000 would need 3.6 GB and 60000 x 60000 14.4 GB, far over
    // the 64 MB allowed below.
    for (uint32_t side : {30000u, 60000u}) {
        std::vector<uint8_t> png = pngClaiming(h, side, side);
        std::ofstream(root + "/huge" + std::to_string(side) + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child answers through its exit status: 0 when neither picture decoded, 1 when one did.
    // Leaving by _exit skips the exit handlers and static destructors copied from the parent.
    if (child == 0) {
        bool any = false;
        for (const char* name : {"huge30000.png", "huge60000.png"})
            any = any || Image::decode(slurp(root + "/" + name)).valid();
        ::_exit(any ? 1 : 0);
    }
    int status = 0;
    struct rusage use {};
    // wait4 is used because it also returns the resource usage of this one child.
    ASSERT_EQ(::wait4(child, &status, 0, &use), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct rusage mine {};
    ::getrusage(RUSAGE_SELF, &mine);
    // The child starts as a copy of this process: whatever it adds is the decodes'.
    EXPECT_LT(use.ru_maxrss - mine.ru_maxrss, 64 * 1024) << "peak kilobytes " << use.ru_maxrss;

    HarnessDesc d;
    d.assetRoot = root;
    GameHarness game(d);
    EXPECT_FALSE(game.textures().load("huge30000.png"));
    // No frame is stepped after the load, so the note has to be in the trace by the time load
    // returns.
    int missing = 0;
    for (const auto& line : game.lines("missing"))
        missing += line["kind"] == "file" && line["name"] == "huge30000.png";
    EXPECT_EQ(missing, 1);
}

}  // namespace
}  // namespace wl::test
