// Logs handed to the window from outside it: named at the start, dropped onto the file list; and
// Enter in the search mask.
#include "form_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

const char* const fixLines = "HFDTE150701\r\nB1101355206343N00006198WA0058700558\r\n";

// Logs in a few folders, and things that are not logs beside them.
class HandedInFixture : public FormFixture {
public:
    HandedInFixture() {
        for (const char* file : {"day/a.igc", "day/B.IGC", "day/notes.txt", "day/later/c.igc",
                                 "day/.backup/d.igc", "other/e.igc", "other/f.igc"}) {
            write(file, fixLines);
        }
        ::mkfifo(path("day/pipe.igc").c_str(), 0600);
    }
    std::vector<std::string> paths(const std::vector<std::string>& relative) const {
        std::vector<std::string> result;
        for (const std::string& name : relative) {
            result.push_back(path(name));
        }
        return result;
    }
    const std::string& pictured() const { return view.trackCalls.back().name; }
};

TEST(HandedInLogs, AtTheStartListedSelectedAndTheFirstPictured) {
    // Order as given, a folder's logs as "Suchen" finds them, each log once.
    struct Case {
        const char* name;
        std::vector<std::string> given;
        std::vector<std::string> listed;
        bool refused;
    };
    const Case cases[] = {
        {"two logs", {"other/f.igc", "other/e.igc"}, {"other/f.igc", "other/e.igc"}, false},
        {"a folder, searched with the mask",
         {"day"},
         {"day/a.igc", "day/B.IGC", "day/later/c.igc"},
         false},
        {"a log twice, and inside a folder given too",
         {"day/later/c.igc", "other/e.igc", "day", "other/e.igc"},
         {"day/later/c.igc", "other/e.igc", "day/a.igc", "day/B.IGC"},
         false},
        {"no log, nothing there, a pipe, a log: the log alone",
         {"day/notes.txt", "day/gone.igc", "day/pipe.igc", "other/e.igc"},
         {"other/e.igc"},
         true},
    };
    for (const Case& c : cases) {
        HandedInFixture f;
        f.form.start(f.paths(c.given), "*.igc");
        const std::vector<std::string> expected = f.paths(c.listed);
        EXPECT_EQ(f.listed(), expected) << c.name;
        EXPECT_EQ(f.selected(), expected) << c.name;
        EXPECT_EQ(f.view.beeps, c.refused ? 1 : 0) << c.name;
        EXPECT_EQ(f.form.preview().entry(), expected.front()) << c.name;
        EXPECT_TRUE(f.view.trackOpen) << c.name;
        ASSERT_FALSE(f.view.trackCalls.empty()) << c.name;
        EXPECT_EQ(f.pictured(), expected.front()) << c.name;
        EXPECT_TRUE(f.view.shown.empty()) << c.name; // no count message as after "Suchen"
    }
}

TEST(HandedInLogs, AtTheStartRelativeToTheCurrentFolder) {
    HandedInFixture f; // the fixture's folder is the current one
    f.form.start({"other/e.igc", "day/later"}, "*.igc");
    EXPECT_EQ(f.listed(), f.paths({"other/e.igc", "day/later/c.igc"}));
}

TEST(HandedInLogs, AtTheStartNothingOfUseOpensNothing) {
    HandedInFixture f;
    f.form.start({}, "*.igc");
    EXPECT_EQ(f.view.beeps, 0); // a plain start
    f.form.start(f.paths({"day/notes.txt", "nowhere"}), "*.igc");
    EXPECT_EQ(f.view.beeps, 1);
    EXPECT_TRUE(f.listed().empty());
    EXPECT_FALSE(f.view.trackOpen);
    EXPECT_EQ(f.view.previewShown, 0);
}

TEST(HandedInLogs, DroppedAreAddedOnceAndBecomeTheSelection) {
    HandedInFixture f;
    f.fillList(f.paths({"other/e.igc", "day/a.igc", "other/f.igc"}), {0, 2});
    // A folder holding a listed log, a listed log, a text file.
    f.form.dropped(f.paths({"day", "other/f.igc", "day/notes.txt"}), "*.igc");
    EXPECT_EQ(f.listed(),
              f.paths({"other/e.igc", "day/a.igc", "other/f.igc", "day/B.IGC", "day/later/c.igc"}));
    EXPECT_EQ(f.selected(), f.paths({"day/a.igc", "other/f.igc", "day/B.IGC", "day/later/c.igc"}));
    EXPECT_EQ(f.view.beeps, 1);
    EXPECT_EQ(f.form.preview().entry(), f.path("day/a.igc")); // the first selected
    EXPECT_FALSE(f.view.trackOpen); // a drop previews; the track window opens by double-click
    EXPECT_TRUE(f.view.shown.empty());
    EXPECT_EQ(f.view.searchStarts, 1); // the folder searched as "Suchen" searches
    EXPECT_EQ(f.view.searchEnds, 1);
}

TEST(HandedInLogs, DroppedWithTheTrackWindowOpenItFollows) {
    HandedInFixture f;
    f.form.start(f.paths({"other/e.igc"}), "*.igc");
    f.form.dropped(f.paths({"other/f.igc"}), "*.igc");
    EXPECT_EQ(f.selected(), f.paths({"other/f.igc"}));
    EXPECT_EQ(f.pictured(), f.path("other/f.igc"));
    // A single log dropped is no search: the window is not marked busy.
    EXPECT_EQ(f.view.searchStarts, 0);
}

TEST(HandedInLogs, DroppedNothingOfUseIsRefusedAndChangesNothing) {
    HandedInFixture f;
    f.fillList(f.paths({"other/e.igc"}), {0});
    f.form.fileSelectionChangedByUser();
    const int previews = f.view.previewShown;
    // A text file, a folder without logs, a log the mask does not match.
    f.write("empty/readme.txt", "x");
    f.form.dropped(f.paths({"day/notes.txt", "empty"}), "*.igc");
    f.form.dropped(f.paths({"other/f.igc"}), "*.txt");
    f.form.dropped({}, "*.igc");
    EXPECT_EQ(f.view.beeps, 3); // the folder without logs is searched, not refused
    EXPECT_EQ(f.listed(), f.paths({"other/e.igc"}));
    EXPECT_EQ(f.selected(), f.paths({"other/e.igc"}));
    EXPECT_EQ(f.view.previewShown, previews);
}

TEST(SearchMask, EnterSearchesAndOtherKeysAreTyped) {
    HandedInFixture f;
    f.form.tree().fill({{"other", f.path("other/"), platform::DriveKind::Fixed}});
    f.form.tree().selectionChanged(f.form.tree().root().children.at(0).get());
    for (const char16_t key : {u'a', u'*', u'\n', u'\x1b'}) {
        EXPECT_TRUE(f.form.searchMaskKeyPress(key, "*.igc")) << int(key);
    }
    EXPECT_TRUE(f.listed().empty());
    EXPECT_FALSE(f.form.searchMaskKeyPress(u'\r', "f*.igc"));
    EXPECT_EQ(f.listed(), f.paths({"other/f.igc"}));
    EXPECT_EQ(f.view.texts(Kind::Information), std::vector<std::string>{"1 Datei(en) gefunden!"});
}

} // namespace
} // namespace flugweg
