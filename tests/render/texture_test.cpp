// Generated pictures: painted when first needed in a headless run, at once with a window, the
// same pixels either way.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"

namespace {

void Paint(ko::Texture& t) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if ((x + y) % 3 == 0) t.SetPixel(x, y, ko::Color(0.2f, 0.4f, 0.8f, 1));
}

TEST(TextureTest, AGeneratedPictureIsPaintedWhenFirstNeededAndTheSameEitherWay) {
    std::vector<uint8_t> eager;
    {
        ko::Engine engine;
        engine.settings.headless = false;
        eager = ko::Texture::Generate("eager", 6, 4, Paint)->rgba;
    }
    ASSERT_EQ(eager.size(), 6u * 4u * 4u);

    ko::Engine engine;
    int painted = 0;
    auto lazy = ko::Texture::Generate("lazy", 6, 4, [&painted](ko::Texture& t) {
        ++painted;
        Paint(t);
    });
    EXPECT_EQ(painted, 0);
    EXPECT_FALSE(lazy->HasPixels());
    EXPECT_EQ(lazy->width, 6);  // the size is known before the pixels
    ko::Color c = lazy->GetPixel(3, 0);
    EXPECT_NEAR(c.b, 0.8f, 0.01f);
    EXPECT_EQ(lazy->rgba, eager);
    lazy->GetPixel(1, 1);
    EXPECT_EQ(painted, 1);  // once

    // Editing a picture not painted yet paints it first, so the edit is not lost under it.
    auto edited = ko::Texture::Generate("edited", 6, 4, Paint);
    edited->SetPixel(1, 0, ko::Color::red());
    EXPECT_NEAR(edited->GetPixel(1, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(edited->GetPixel(0, 0).b, 0.8f, 0.01f);
}

TEST(TextureTest, AnUploadedPictureGivesItsPixelsBackUnlessEdited) {
    ko::Engine engine;
    engine.settings.headless = false;
    int painted = 0;
    auto drawn = ko::Texture::Generate("drawn", 6, 4, [&painted](ko::Texture& t) {
        ++painted;
        Paint(t);
    });
    std::vector<uint8_t> first = drawn->rgba;
    ASSERT_TRUE(drawn->ReleasePixels());
    EXPECT_TRUE(drawn->rgba.empty());
    EXPECT_EQ(drawn->version, 1u);  // the renderer's copy stays current
    // Read back, it is painted again, the same.
    EXPECT_NEAR(drawn->GetPixel(3, 0).b, 0.8f, 0.01f);
    EXPECT_EQ(drawn->rgba, first);
    EXPECT_EQ(painted, 2);

    // An edit, through the pixel calls or written directly and touched, is not the painter's
    // any more: those pixels stay.
    auto viaSet = ko::Texture::Generate("set", 6, 4, Paint);
    viaSet->SetPixel(1, 0, ko::Color::red());
    auto viaTouch = ko::Texture::Generate("touched", 6, 4, Paint);
    viaTouch->rgba[0] = 7;
    viaTouch->Touch();
    for (auto* t : {viaSet.get(), viaTouch.get()}) {
        SCOPED_TRACE(t->name);
        EXPECT_FALSE(t->ReleasePixels());
        EXPECT_EQ(t->rgba.size(), 6u * 4u * 4u);
    }
    EXPECT_NEAR(viaSet->GetPixel(1, 0).r, 1.0f, 0.01f);
    // A made picture has no painter to repaint it.
    EXPECT_FALSE(ko::Texture::Create("made", 2, 2)->ReleasePixels());
}

}  // namespace
