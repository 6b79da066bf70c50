// The worker that pictures a log off the window's thread: the same picture as one made at once,
// only the latest request handed out, the lines let go of when done, and the picture's positions
// read in extended precision on the worker's thread too; and the track windows' requests of it.
#include "conversion/fix_reader.h"
#include "picture/picture_worker.h"
#include "picture/track_picture_requests.h"
#include "support/corpus.h"
#include "support/x87_control.h"

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>

namespace flugweg {
namespace {

using namespace std::chrono_literals;

// Counts the worker's calls of `ready` and waits for them.
class ReadySignal {
public:
    std::function<void()> callback() {
        return [this] {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
            changed_.notify_all();
        };
    }
    bool waitFor(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, 60s, [&] { return count_ >= count; });
    }
    int count() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

std::shared_ptr<const LineBuffer> shared(std::string text) {
    return std::make_shared<const LineBuffer>(std::move(text));
}

void expectSamePicture(const PreparedPicture& made, const PreparedPicture& expected) {
    EXPECT_EQ(made.fixCount, expected.fixCount);
    EXPECT_EQ(made.climbCount, expected.climbCount);
    EXPECT_EQ(made.glideCount, expected.glideCount);
    EXPECT_EQ(made.dZ, expected.dZ);
    ASSERT_EQ(made.mapLines.size(), expected.mapLines.size());
    for (std::size_t i = 0; i < made.mapLines.size(); ++i) {
        EXPECT_EQ(made.mapLines[i].pass, expected.mapLines[i].pass) << i;
        EXPECT_EQ(made.mapLines[i].points, expected.mapLines[i].points) << i;
    }
    ASSERT_EQ(made.taskMarks.size(), expected.taskMarks.size());
}

TEST(PictureWorker, MakesThePictureMadeAtOnce) {
    const auto lines = std::make_shared<const LineBuffer>(testing::readBytes(
        std::filesystem::path(FLUGWEG_CORPUS_DIR) / "go-igc/2023-10-28-XNA-150420-01.igc"));
    ASSERT_GT(lines->size(), 1000U);
    ReadySignal ready;
    PictureWorker worker(ready.callback());
    EXPECT_FALSE(worker.take().has_value());
    worker.request(lines, 5.0f);
    ASSERT_TRUE(ready.waitFor(1));
    EXPECT_FALSE(worker.busy());
    std::optional<PictureHandle> picture = worker.take();
    ASSERT_TRUE(picture.has_value() && *picture != nullptr);
    expectSamePicture(**picture, *makePreparedPicture(*lines, 5.0f));
    EXPECT_FALSE(worker.take().has_value()) << "a picture is handed out once";
}

// A log of `fixes` fixes, one a second, climbing 1 m a fix.
std::shared_ptr<const LineBuffer> fixLog(int fixes) {
    std::string text = "HFDTE150701\r\n";
    for (int second = 0; second < fixes; ++second) {
        char line[64];
        std::snprintf(line, sizeof line, "B%02d%02d%02d5206343N00%06dEA%05d%05d\r\n",
                      10 + second / 3600 % 12, second / 60 % 60, second % 60, 1000 + second % 1000,
                      1000 + second % 50000, 1000 + second % 50000);
        text += line;
    }
    return shared(std::move(text));
}

TEST(PictureWorker, HandsOutOnlyTheLatestRequestAndLetsGoOfTheLines) {
    // A long log first, then a short one at once: the long one's picture, if it is made at all,
    // is dropped, and neither log's lines are held once the worker is done.
    auto longLog = fixLog(200000);
    auto shortLog = shared("HFDTE150701\r\nB1100005206343N00612345EA0010001000\r\n"
                           "B1100015206343N00612346EA0010501050\r\n");
    const std::weak_ptr<const LineBuffer> longHeld = longLog;
    const std::weak_ptr<const LineBuffer> shortHeld = shortLog;

    ReadySignal ready;
    PictureWorker worker(ready.callback());
    worker.request(std::move(longLog), 0.0f);
    // Not asked whether it is busy now: the short log may be pictured already, when the worker
    // had not yet begun the long one.
    worker.request(std::move(shortLog), 0.0f);
    ASSERT_TRUE(ready.waitFor(1));
    std::optional<PictureHandle> picture = worker.take();
    ASSERT_TRUE(picture.has_value() && *picture != nullptr);
    EXPECT_EQ((*picture)->fixCount, 2U);
    EXPECT_TRUE(shortHeld.expired());
    // The long log may still be being pictured; the worker lets go of it when that ends.
    for (int wait = 0; wait < 6000 && !longHeld.expired(); ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(longHeld.expired());
    EXPECT_EQ(ready.count(), 1) << "the dropped picture was announced";
}

TEST(PictureWorker, CancelDropsWhatWasAskedFor) {
    ReadySignal ready;
    PictureWorker worker(ready.callback());
    worker.request(shared("HFDTE150701\r\nB1100005206343N00612345EA0010001000\r\n"), 0.0f);
    worker.cancel();
    EXPECT_FALSE(worker.busy());
    EXPECT_FALSE(worker.take().has_value());
    // A later request is pictured as usual. The first one may have been made and announced
    // before the cancel: that announcement hands out nothing, the next one the picture.
    worker.request(shared("HFDTE150701\r\nB1100005206343N00612345EA0010001000\r\n"), 0.0f);
    std::optional<PictureHandle> picture;
    for (int announced = 1; !picture && announced <= 2 && ready.waitFor(announced); ++announced) {
        picture = worker.take();
    }
    EXPECT_TRUE(picture.has_value());
}

TEST(TrackPictureRequests, AShortLogIsMadeAtOnceAndOnlyANewDzMakesItAgain) {
    ReadySignal ready;
    TrackPictureRequests requests(ready.callback());
    using Next = TrackPictureRequests::Next;
    EXPECT_EQ(requests.setDz(5.0f), Next::Nothing) << "no log yet";

    const auto log = fixLog(300);
    EXPECT_EQ(requests.showLog(log, 0.0f), Next::MakeNow);
    EXPECT_FALSE(requests.drawing());
    expectSamePicture(*requests.makeNow(), *makePreparedPicture(*log, 0.0f));
    EXPECT_EQ(requests.setDz(0.0f), Next::Nothing);
    EXPECT_EQ(requests.setDz(2.0f), Next::MakeNow);
    EXPECT_EQ(requests.makeNow()->dZ, 2.0f);

    requests.clear();
    EXPECT_EQ(requests.setDz(7.0f), Next::Nothing);
    EXPECT_EQ(ready.count(), 0) << "nothing was made beside the window";
}

TEST(TrackPictureRequests, ALongLogIsMadeBesideTheWindowAndHandedOutOnce) {
    ReadySignal ready;
    TrackPictureRequests requests(ready.callback());
    using Next = TrackPictureRequests::Next;
    const auto log = fixLog(static_cast<int>(PictureWorker::backgroundLines));
    ASSERT_GE(log->size(), PictureWorker::backgroundLines);

    EXPECT_EQ(requests.showLog(log, 5.0f), Next::Wait);
    EXPECT_TRUE(requests.drawing());
    EXPECT_EQ(requests.setDz(5.0f), Next::Nothing) << "the picture asked for is on its way";
    ASSERT_TRUE(ready.waitFor(1));
    std::optional<PictureHandle> picture = requests.take();
    ASSERT_TRUE(picture.has_value() && *picture != nullptr);
    EXPECT_EQ((*picture)->dZ, 5.0f);
    EXPECT_FALSE(requests.drawing());
    EXPECT_FALSE(requests.take().has_value());

    // A short log while a long one is being made: it is made at once, and the long one's
    // picture is never handed out in its place.
    EXPECT_EQ(requests.setDz(10.0f), Next::Wait);
    EXPECT_EQ(requests.showLog(fixLog(10), 10.0f), Next::MakeNow);
    EXPECT_FALSE(requests.drawing());
    EXPECT_FALSE(requests.take().has_value());
}

#ifdef FLUGWEG_TEST_X87
TEST(PictureWorker, PicturesInExtendedPrecisionWhateverTheThreadStartsWith) {
    // A position that differs in its last bit when read at 53 bits. The worker's thread starts
    // with the precision of the thread that makes it (Linux) or at 53 bits (Windows).
    constexpr std::uint64_t latitudeBits = 0x400f66c684fbc479;
    const auto lines = shared("HFDTE150701\r\nB1200000355511N15537012EA0100001000\r\n"
                              "B1200010355511N15537012EA0100001000\r\n");
    ReadySignal ready;
    std::optional<PictureWorker> worker;
    {
        const testing::X87Precision reduced(testing::x87Bits53);
        const std::optional<TrackFix> unguarded =
            readFixLine("B1200000355511N15537012EA0100001000");
        ASSERT_TRUE(unguarded.has_value());
        ASSERT_NE(std::bit_cast<std::uint64_t>(static_cast<double>(unguarded->latitude)),
                  latitudeBits)
            << "53 bits read the same position; this test would see nothing";
        worker.emplace(ready.callback());
    }
    worker->request(lines, 0.0f);
    ASSERT_TRUE(ready.waitFor(1));
    const std::optional<PictureHandle> picture = worker->take();
    ASSERT_TRUE(picture.has_value() && *picture != nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>((*picture)->mapBox.top), latitudeBits);
}
#endif

} // namespace
} // namespace flugweg
