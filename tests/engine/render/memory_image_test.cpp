// Pictures decoded from memory (downloaded avatars): what decodes, what is refused before a pixel
// is decoded, and the cut to the round avatar frames.
#include "config/LogCapture.h"
#include "engine/render/MemoryImage.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace memory_image_test {

using engine::Color32;

// A w × h picture whose top-left pixel is red, bottom-left green, the rest blue, encoded as PNG or JPEG.
std::string Encode(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    // SDL counts rows from the top, so the bottom-left pixel is at y = h - 1.
    SDL_Rect top{0, 0, 1, 1}, bottom{0, h - 1, 1, 1};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    // SDL_RWFromMem writes into a block that cannot grow, so it is sized ahead: 5 bytes for each
    // 4-byte pixel, plus 4096 for headers, which dominate in tiny pictures.
    std::string bytes(4096 + static_cast<std::size_t>(w) * h * 5, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 tells SDL_image not to close the stream, as its position is still needed on the next
    // line.
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 95) : IMG_SavePNG_RW(s, rw, 0);
    // After saving, the write position is the encoded length. It has to be read before the stream
    // is closed.
    const auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << IMG_GetError();
    // Drops the unused zeros. Without this the truncated case, cut at half the size, could keep
    // the whole picture and lose only padding.
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

TEST(MemoryImage, DecodesPngAndJpegAndRefusesEverythingElse) {
    const std::string png = Encode(3, 2, false);
    struct Case {
        const char* name;
        std::string bytes;
        int width = 0, height = 0; // 0: refused
        const char* why = "";
    };
    std::string huge = png;
    // Still starts with a complete, valid PNG and is one byte over the limit, so its size is the
    // only reason to refuse it.
    huge.resize(engine::MemoryImageDecoder::kMaxBytes + 1, '\0');
    const Case cases[] = {
        {"png", png, 3, 2},
        {"jpeg", Encode(16, 8, true), 16, 8},
        {"largest", Encode(1024, 2, false), 1024, 2},
        {"empty", "", 0, 0, "no bytes"},
        {"text", "<html>sorry</html>", 0, 0, "neither PNG nor JPEG"},
        {"gif", "GIF89a\x01\x00\x01\x00", 0, 0, "neither PNG nor JPEG"},
        {"png signature only", png.substr(0, 8), 0, 0, "header is cut short"},
        {"truncated png", png.substr(0, png.size() / 2), 0, 0, "does not decode"},
        {"wide png", Encode(1025, 2, false), 0, 0, "1025x2 is outside"},
        {"tall jpeg", Encode(8, 1100, true), 0, 0, "8x1100 is outside"},
        {"over the byte limit", huge, 0, 0, "over the limit"},
    };
    auto decoder = engine::MakeSdlImageDecoder();
    for (const Case& c : cases) {
        // A fresh capture for each case, so the line counts below belong to this picture alone.
        testing_config::LogCapture log;
        auto texture = decoder->Decode(c.bytes, c.name);
        if (c.width == 0) {
            // A refusal gives a null texture and exactly one warning, which carries the caller's
            // name for the picture and the reason.
            EXPECT_FALSE(texture) << c.name;
            ASSERT_EQ(log.Lines().size(), 1u) << c.name;
            EXPECT_NE(log.Lines()[0].find(std::string("warning|[engine] picture ") + c.name + " is not shown: "),
                      std::string::npos)
                << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
            continue;
        }
        ASSERT_TRUE(texture) << c.name;
        EXPECT_TRUE(log.Lines().empty()) << c.name;
        // Only the size is compared for all formats. Exact colours are checked below on the PNG,
        // since JPEG is lossy.
        EXPECT_EQ(texture->width(), c.width) << c.name;
        EXPECT_EQ(texture->height(), c.height) << c.name;
    }
    // Row 0 is the bottom row.
    auto texture = decoder->Decode(png, "png");
    ASSERT_TRUE(texture);
    // Encoded with red on top and green at the bottom, the 3x2 picture reads green at y = 0 and
    // red at y = 1: the decoder turns the rows over.
    EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(texture->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel32(2, 1), (Color32{0, 0, 255, 255}));
}

TEST(MemoryImage, RoundCutTakesTheCentredSquareScaledDownInsideACircle) {
    // The centred square of a 600x400 picture is 400 wide and spans x = 100 to 499, so the red
    // columns 0 to 99 fall just outside it.
    engine::Texture2D wide(600, 400, {0, 0, 255, 255});
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 100; ++x) wide.SetPixel32(x, y, {255, 0, 0, 255}); // left margin: cut off
    auto cut = engine::RoundCut(wide, 256);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 256);
    EXPECT_EQ(cut->height(), 256);
    EXPECT_EQ(cut->GetPixel32(128, 128), (Color32{0, 0, 255, 255}));
    // Column 2 of 256 comes from about x = 104, which is blue. Had the full width been squeezed
    // in, it would come from about x = 6 and be red.
    EXPECT_EQ(cut->GetPixel32(2, 128), (Color32{0, 0, 255, 255})) << "the margin outside the square is gone";
    EXPECT_EQ(cut->GetPixel32(0, 0).a, 0) << "corners are outside the circle";
    EXPECT_EQ(cut->GetPixel32(255, 255).a, 0);
    EXPECT_EQ(cut->GetPixel32(128, 255).a, 255) << "the circle touches the square's sides";
    int soft = 0;
    // Walks from the corner to the centre. The circle of radius 128 crosses this diagonal near i =
    // 37, and only pixels it cuts through may be partly transparent.
    for (int i = 0; i < 128; ++i) soft += cut->GetPixel32(i, i).a > 0 && cut->GetPixel32(i, i).a < 255;
    EXPECT_GE(soft, 1) << "a soft edge on the diagonal";
    EXPECT_LE(soft, 2) << "one pixel wide";
    // Small pictures keep their size.
    EXPECT_EQ(engine::RoundCut(engine::Texture2D(40, 50), 256)->width(), 40);
}

TEST(MemoryImage, WithoutADecoderNothingDecodes) {
    testing_config::LogCapture log;
    EXPECT_FALSE(engine::MemoryImageDecoder::Fallback().Decode(Encode(2, 2, false), "a"));
    EXPECT_FALSE(engine::MemoryImageDecoder::Fallback().Decode(Encode(2, 2, false), "b"));
    // Two pictures with different names are refused, yet the notice is not repeated for the second
    // one.
    EXPECT_LE(log.Lines().size(), 1u) << "said once";
}

} // namespace memory_image_test
