// The decode workers: what a worker decodes equals a decode on the spot, its
// reports come out on the taking thread, and a queue stops cleanly with work
// queued or never taken (run under ThreadSanitizer by scripts/tsan).
#include "Image/ImageDecodeQueue.h"
#include "Image/ImageDecoders.h"
#include "TestDiagnostics.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

TEST(ImageDecodeQueue, DecodesAsOnTheSpotAndReportsOnTake)
{
    const test_images::Bytes png = test_images::EncodePng(100, 60);
    const test_images::Bytes jpeg = test_images::EncodeJpeg(300, 200, false, false);
    ImageDecodeQueue queue(2);
    queue.Submit("a.png", "png", png);
    queue.Submit("b.jpg", "jpg", jpeg);
    queue.Submit("bad.png", "png", test_images::Bytes {1, 2, 3});
    queue.Submit("a.png", "png", test_images::Bytes {}); // already queued: ignored
    EXPECT_TRUE(queue.Has("a.png"));

    for (const auto& [name, extension, bytes] :
         {std::make_tuple("a.png", "png", &png), std::make_tuple("b.jpg", "jpg", &jpeg)}) {
        ImageDecodeQueue::Result result;
        ASSERT_TRUE(queue.Take(name, result)) << name;
        const DecodedImage spot = DecodeImage(extension, bytes->data(), bytes->size());
        ASSERT_TRUE(result.image.ok()) << name;
        EXPECT_EQ(result.image.width, spot.width);
        EXPECT_EQ(result.image.paddedWidth, spot.paddedWidth);
        EXPECT_EQ(result.image.format, spot.format);
        ASSERT_EQ(result.image.byteCount, spot.byteCount);
        EXPECT_EQ(std::memcmp(result.image.pixels.get(), spot.pixels.get(), spot.byteCount), 0) << name;
        EXPECT_TRUE(result.reports.empty());
    }

    // The worker's report is held, then made here by Replay.
    ImageDecodeQueue::Result bad;
    ASSERT_TRUE(queue.Take("bad.png", bad));
    EXPECT_FALSE(bad.image.ok());
    ASSERT_EQ(bad.reports.size(), 1u);
    testing_support::ExpectedErrors expected({"DecodePng: not a PNG image"});
    ImageDecodeQueue::Replay(bad);

    // Taken once only.
    ImageDecodeQueue::Result again;
    EXPECT_FALSE(queue.Take("a.png", again));
    EXPECT_FALSE(queue.Has("a.png"));
    EXPECT_EQ(queue.TakenCount(), 3);
}

TEST(ImageDecodeQueue, StopsWithWorkQueuedDiscardedOrNeverTaken)
{
    const test_images::Bytes png = test_images::EncodePng(512, 512);
    ImageDecodeQueue queue(1);
    for (int i = 0; i < 8; ++i)
        queue.Submit("image" + std::to_string(i) + ".png", "png", png);
    queue.Discard("image0.png");
    queue.Discard("image7.png");
    EXPECT_FALSE(queue.Has("image7.png"));
    queue.Stop();
    ImageDecodeQueue::Result result;
    EXPECT_FALSE(queue.Take("image3.png", result));

    // Started again by the next submission; the destructor joins it.
    queue.Submit("again.png", "png", png);
    ASSERT_TRUE(queue.Take("again.png", result));
    EXPECT_TRUE(result.image.ok());
    queue.Submit("left.png", "png", png);
}

// A decode taken without waiting once it has ended; a name never submitted
// gives nothing.
TEST(ImageDecodeQueue, TryTakeHandsBackAnEndedDecode)
{
    ImageDecodeQueue queue(1);
    ImageDecodeQueue::Result result;
    EXPECT_FALSE(queue.TryTake("none.png", result));
    queue.Submit("a.png", "png", test_images::EncodePng(64, 64));
    queue.Submit("b.png", "png", test_images::EncodePng(8, 8));
    for (int i = 0; i < 1000000 && !queue.TryTake("a.png", result); ++i)
        std::this_thread::yield();
    EXPECT_FALSE(queue.Has("a.png"));
    EXPECT_TRUE(result.image.ok());
    ASSERT_TRUE(queue.Take("b.png", result));
    EXPECT_TRUE(result.image.ok());
}

} // namespace
