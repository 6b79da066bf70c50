// A long log in the preview: its first lines at once, the rest read beside the window and shown
// when the front end hands the ended work back; the track picture waits for the whole log; a log
// picked or converted meanwhile is never replaced by the rest of the one before.
#include "form_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
using testing::FormFixture;

namespace {

class LongLogFixture : public FormFixture {
public:
    LongLogFixture() {
        // More than the preview shows at once: 60,000 fixes of 37 bytes.
        const std::string text = testing::igcLog("150701", 60'000);
        longLog = write("logs/long.igc", text);
        shortLog = write("logs/short.igc", testing::fixLog("HFDTE160701", {100, 120, 140}));
        for (const std::string_view line : LineBuffer(text)) {
            wholeLines.emplace_back(line);
        }
        fillList({longLog, shortLog}, {});
    }
    void select(std::size_t row) {
        form.files().selectionChanged({{row, row}});
        form.fileSelectionChangedByUser();
    }

    std::string longLog;
    std::string shortLog;
    std::vector<std::string> wholeLines;
};

TEST(LongLogPreview, FirstLinesAtOnceThenTheWholeLog) {
    LongLogFixture f;
    ASSERT_GT(std::filesystem::file_size(f.longLog), LogPreview::firstLinesBytes);
    f.select(0);
    const std::vector<std::string> first = f.view.previewLines();
    EXPECT_FALSE(f.form.preview().complete());
    EXPECT_EQ(f.form.preview().entry(), f.longLog);
    ASSERT_GT(first.size(), 1000U);
    ASSERT_LT(first.size(), f.wholeLines.size());
    // Every line shown is whole: the first lines end where a line of the log ends.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), f.wholeLines.begin()));
    EXPECT_EQ(f.view.previewShown, 1);

    ASSERT_TRUE(f.finishWork());
    EXPECT_TRUE(f.form.preview().complete());
    EXPECT_EQ(f.view.previewCompletions, 1);
    EXPECT_EQ(f.view.rowsBeforeCompletion, first.size());
    EXPECT_EQ(f.view.previewLines(), f.wholeLines);
    EXPECT_EQ(f.view.previewShown, 1);
    EXPECT_TRUE(f.view.shown.empty());
}

TEST(LongLogPreview, ShortLogIsWholeAtOnce) {
    LongLogFixture f;
    f.select(1);
    EXPECT_TRUE(f.form.preview().complete());
    EXPECT_EQ(f.view.previewLines().size(), 5U);
    f.form.workEnded(); // as a late message would: nothing waits to be taken
    EXPECT_EQ(f.view.previewCompletions, 0);
    EXPECT_EQ(f.view.previewLines().size(), 5U);
}

TEST(LongLogPreview, TrackPictureWaitsForTheWholeLog) {
    LongLogFixture f;
    f.select(0);
    f.form.openTrackPicture();
    ASSERT_EQ(f.view.trackCalls.size(), 1U);
    EXPECT_EQ(f.view.trackCalls[0].name, f.longLog);
    EXPECT_EQ(f.view.trackCalls[0].text, "Die Datei wird gelesen ...");

    ASSERT_TRUE(f.finishWork());
    ASSERT_EQ(f.view.trackCalls.size(), 2U);
    EXPECT_EQ(f.view.trackCalls[1].name, f.longLog);
    ASSERT_NE(f.view.trackCalls[1].lines, nullptr);
    // The picture shares the preview's lines rather than a copy of them.
    EXPECT_EQ(f.view.trackCalls[1].lines.get(), &f.form.preview().lines());
    EXPECT_EQ(f.view.trackCalls[1].lines->size(), f.wholeLines.size());
}

TEST(LongLogPreview, ALogPickedMeanwhileStays) {
    LongLogFixture f;
    f.select(0);
    f.select(1);
    const std::vector<std::string> shortLines = f.view.previewLines();
    // Whether the long log's rest was read before it was overtaken or is read after, nothing
    // comes of it.
    f.form.workEnded();
    EXPECT_EQ(f.view.previewLines(), shortLines);
    EXPECT_EQ(f.form.preview().entry(), f.shortLog);
    EXPECT_EQ(f.view.previewCompletions, 0);
}

TEST(LongLogPreview, ConversionMeanwhileReadsTheWholeLog) {
    LongLogFixture f;
    f.select(0);
    std::filesystem::create_directories(f.path("out"));
    f.view.setNextSaveAnswer(f.path("out/long.ovl"));
    f.convert();
    EXPECT_EQ(f.view.previewLines(), f.wholeLines);
    EXPECT_FALSE(f.form.preview().entry());
    // Every fix written: 16 bytes a point, in one of the two passes.
    EXPECT_GT(std::filesystem::file_size(f.path("out/long.ovl")), 60'000U * 16);
    f.form.workEnded();
    EXPECT_EQ(f.view.previewCompletions, 0);
    EXPECT_EQ(f.view.previewLines(), f.wholeLines);
}

} // namespace
} // namespace flugweg
