// Source selection on the form: the folder tree read lazily, the search with its count, the file
// list's selection and which entry the preview and the track picture show.
#include "form/file_search.h"
#include "form_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

// The search tests compare only paths, counts and messages, so this content merely gives each log
// a body. Nothing in those tests depends on the date or the fix.
const char* const fixLines = "HFDTE150701\r\nB1101355206343N00006198WA0058700558\r\n";

// Names come in child order, so a comparison with the result checks the sorting too. A placeholder
// child is not skipped: a folder not yet read gives {"y"}.
std::vector<std::string> namesOf(const FolderNode& node) {
    std::vector<std::string> names;
    for (const auto& child : node.children) {
        names.push_back(child->name);
    }
    return names;
}

// The node is const but the child comes back mutable, because the children are held by pointer.
// The reference is good only as long as the parent keeps that child, and expanding the parent
// again replaces its children.
FolderNode& childNamed(const FolderNode& node, std::string_view name) {
    const auto found = std::find_if(node.children.begin(), node.children.end(),
                                    [&](const auto& child) { return child->name == name; });
    // Throwing ends the test with the missing name instead of dereferencing end(). It also happens
    // when the parent was never expanded, since its only child is then the placeholder.
    if (found == node.children.end()) {
        throw std::logic_error("no child " + std::string(name));
    }
    return **found;
}

// A form whose tree holds one drive: the fixture folder.
class TreeFixture : public FormFixture {
public:
    // The tree has three levels below the drive, a folder without subfolders, a dot folder, a
    // plain file and a dangling link, so that one expansion meets each kind of entry. The folders
    // must exist before the tests expand anything, as the tree reads the real disk.
    TreeFixture() {
        for (const char* sub :
             {"Flights/2021", "Flights/2022/June", "Flights/empty", ".xcsoar/logs"}) {
            std::filesystem::create_directories(path(sub));
        }
        write("notes.igc", "x");
        std::filesystem::create_symlink(path("gone"), path("broken")); // a link to nothing
        form.tree().fill({{"fixture", path(""), platform::DriveKind::Removable}});
        drive = form.tree().root().children.at(0).get();
    }
    // Borrowed from the tree, which owns the node. Tests that fill the tree again must not use
    // this pointer afterwards.
    FolderNode* drive = nullptr;
};

// All five drives get the same name and path, so only the kind can account for the different
// images. A RAM disk has no image of its own and shows as a hard disk.
TEST(FolderTree, DrivesShowTheirKindAndOfferToExpand) {
    const std::pair<platform::DriveKind, NodeImage> kinds[] = {
        {platform::DriveKind::Removable, NodeImage::Floppy},
        {platform::DriveKind::Fixed, NodeImage::HardDisk},
        {platform::DriveKind::Network, NodeImage::NetworkDrive},
        {platform::DriveKind::CdRom, NodeImage::CdRom},
        {platform::DriveKind::RamDisk, NodeImage::HardDisk},
    };
    FormFixture f;
    std::vector<platform::Drive> drives;
    for (const auto& [kind, image] : kinds) {
        drives.push_back({"/media/usb", "/media/usb/", kind});
    }
    f.form.tree().fill(drives);
    ASSERT_EQ(f.view.treeRoot, &f.form.tree().root());
    ASSERT_EQ(f.form.tree().root().children.size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const FolderNode& node = *f.form.tree().root().children[i];
        EXPECT_EQ(node.image, kinds[i].second) << i;
        EXPECT_EQ(node.name, "/media/usb");
        EXPECT_EQ(node.path, "/media/usb/");
        // Drives stand in root().children, yet their parent is null rather than the root. Code
        // that walks upwards therefore ends at a drive.
        EXPECT_EQ(node.parent, nullptr);
        ASSERT_EQ(node.children.size(), 1U);
        // The one placeholder child is what lets an unread drive offer to expand. It stands for no
        // real folder, and the first expansion replaces it.
        EXPECT_TRUE(node.children[0]->placeholder);
        EXPECT_EQ(node.children[0]->name, "y");
    }
    EXPECT_EQ(f.view.sourceFolder, FolderTree::unchosenCaption); // nothing selected yet
}

// The table separates the two hidden flags. For ".xcsoar" the entry has hidden set by its dot but
// hiddenAttribute clear, and it must still show, so the decision has to rest on hiddenAttribute
// and system, not on hidden.
TEST(FolderTree, OnlyFoldersWithoutTheHiddenOrSystemMarkShow) {
    struct Case {
        bool folder, hiddenAttribute, system;
        const char* name;
        bool shown;
    };
    const Case cases[] = {
        {true, false, false, "Flights", true},
        {true, false, false, ".xcsoar", true},
        {true, true, false, "Archiv", false},
        {true, false, true, "System Volume Information", false},
        {false, false, false, "a.igc", false},
    };
    for (const Case& c : cases) {
        platform::DirectoryEntry entry;
        entry.name = c.name;
        entry.folder = c.folder;
        entry.hidden = c.hiddenAttribute || c.name[0] == '.';
        entry.hiddenAttribute = c.hiddenAttribute;
        entry.system = c.system;
        EXPECT_EQ(showsInTree(entry), c.shown) << c.name;
    }
}

// One expansion reads one level only: the children that appear carry placeholders again until they
// are expanded themselves.
TEST(FolderTree, ExpandingReadsTheSubfoldersEveryTime) {
    TreeFixture f;
    f.form.tree().expanding(*f.drive);
    // Dot folders stay, files and a broken link do not; in name order.
    EXPECT_EQ(namesOf(*f.drive), (std::vector<std::string>{".xcsoar", "Flights"}));
    EXPECT_EQ(f.view.subfoldersShown, std::vector<const FolderNode*>{f.drive});
    for (const auto& child : f.drive->children) {
        EXPECT_EQ(child->image, NodeImage::ClosedFolder);
        // Folder paths end in a slash, so a file name or mask can be appended to them directly.
        EXPECT_EQ(child->path, f.path(child->name) + '/');
        EXPECT_EQ(child->parent, f.drive);
        EXPECT_EQ(namesOf(*child), std::vector<std::string>{"y"});
    }
    EXPECT_EQ(f.drive->image, NodeImage::Floppy); // a drive keeps its image

    // Made after the first reading, so it can appear below only if the second expansion goes back
    // to the disk instead of reusing the children it has.
    std::filesystem::create_directories(f.path("Alps"));
    f.form.tree().collapsed(*f.drive);
    f.form.tree().expanding(*f.drive);
    EXPECT_EQ(namesOf(*f.drive), (std::vector<std::string>{".xcsoar", "Alps", "Flights"}));
}

TEST(FolderTree, FolderImagesFollowExpandingAndCollapsing) {
    TreeFixture f;
    f.form.tree().expanding(*f.drive);
    FolderNode& flights = childNamed(*f.drive, "Flights");
    f.form.tree().expanding(flights);
    EXPECT_EQ(flights.image, NodeImage::OpenFolder);
    EXPECT_EQ(namesOf(flights), (std::vector<std::string>{"2021", "2022", "empty"}));
    f.form.tree().collapsed(flights);
    EXPECT_EQ(flights.image, NodeImage::ClosedFolder);
    // The children stay until the next expansion replaces them.
    EXPECT_EQ(namesOf(flights), (std::vector<std::string>{"2021", "2022", "empty"}));

    // A folder without subfolders no longer offers to expand.
    FolderNode& empty = childNamed(flights, "empty");
    // Reading finds no subfolder, so the placeholder goes and nothing takes its place. The image
    // still turns to the open folder, as the node was expanded all the same.
    f.form.tree().expanding(empty);
    EXPECT_TRUE(empty.children.empty());
    EXPECT_EQ(empty.image, NodeImage::OpenFolder);
}

// Each level has to be expanded before a child of it can be looked up, hence the chain from the
// drive to "2022" before "June" is selected.
TEST(FolderTree, SelectionIsTheSourceFolderAndTheTemplateDialogsStart) {
    TreeFixture f;
    f.form.tree().selectionChanged(f.drive);
    EXPECT_EQ(f.view.sourceFolder, f.path(""));
    f.form.tree().expanding(*f.drive);
    FolderNode& flights = childNamed(*f.drive, "Flights");
    f.form.tree().expanding(flights);
    FolderNode& y2022 = childNamed(flights, "2022");
    f.form.tree().expanding(y2022);
    f.form.tree().selectionChanged(&childNamed(y2022, "June"));
    EXPECT_EQ(f.view.sourceFolder, f.path("Flights/2022/June/"));
    EXPECT_EQ(f.form.tree().templateStartFolder(), f.path("Flights/2022/June/"));

    // A selection of no node leaves an empty source folder, not the caption shown before any
    // choice. The search treats the two differently, so they must not be merged.
    f.form.tree().selectionChanged(nullptr); // no node: no folder
    EXPECT_EQ(f.view.sourceFolder, "");
    EXPECT_EQ(f.form.tree().templateStartFolder(), "");
}

TEST(FolderTree, SelectionInAClosedOrReplacedBranchMovesToItsNode) {
    TreeFixture f;
    f.form.tree().expanding(*f.drive);
    FolderNode& flights = childNamed(*f.drive, "Flights");
    f.form.tree().expanding(flights);
    f.form.tree().selectionChanged(&childNamed(flights, "2021"));

    // Collapsing hides the selected "2021", so the selection moves to the collapsed node, and the
    // view's selection and the source folder have to follow it.
    f.form.tree().collapsed(flights);
    EXPECT_EQ(f.form.tree().selected(), &flights);
    EXPECT_EQ(f.view.treeSelection, &flights);
    EXPECT_EQ(f.view.sourceFolder, f.path("Flights/"));

    // Possible without expanding again, because collapsing left the children in place.
    f.form.tree().selectionChanged(&childNamed(flights, "2022"));
    // The selected "2022" node is about to be replaced. If the selection stayed on it, the tree
    // would hold a pointer to a node that is gone.
    f.form.tree().expanding(flights); // replaces the children: the selection goes up
    EXPECT_EQ(f.form.tree().selected(), &flights);
    EXPECT_EQ(f.view.sourceFolder, f.path("Flights/"));
}

// Filling discards the nodes, so a selection kept across it would point at a removed one. The
// source folder becomes empty here, whereas a fill with nothing selected before leaves the caption
// standing.
TEST(FolderTree, RefillingTakesTheSelectionAway) {
    TreeFixture f;
    f.form.tree().selectionChanged(f.drive);
    f.form.tree().fill({{"fixture", f.path(""), platform::DriveKind::Fixed}});
    EXPECT_EQ(f.form.tree().selected(), nullptr);
    EXPECT_EQ(f.view.sourceFolder, "");
}

TEST(FileSearch, SplitsThePatternAtItsLastSeparator) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/flights/2021/*.igc", "/flights/2021/", "*.igc"},
        {"/*.igc", "/", "*.igc"},
        {"/flights/", "/flights/", ""},
        {"logs/*.igc", "logs/", "*.igc"},
        {"*.igc", "", "*.igc"},
        {"/a:b/c:*.igc", "/a:b/", "c:*.igc"}, // a colon is part of a name here
    };
    for (const auto& [pattern, folder, mask] : cases) {
        const SearchPattern split = splitSearchPattern(pattern);
        EXPECT_EQ(split.folder, folder) << pattern;
        EXPECT_EQ(split.mask, mask) << pattern;
    }
}

// A folder of logs: files of a folder in name order (case aside), then its subfolders depth
// first; hidden files are listed, dot folders, pipes and links to folders are not searched.
class SearchFixture : public FormFixture {
public:
    // The files are written out of order and with mixed case, so the expected lists prove the
    // sorting. "skip.igc.bak" checks that a mask has to match the whole name. The pipe is named
    // like a log, so only its file type keeps it out of the results; opening it for reading would
    // block without a writer.
    SearchFixture() {
        for (const char* file : {"b.igc", "A.IGC", ".hidden.igc", "notes.txt", "Flights/c.igc",
                                 "Flights/2021/x.igc", "Flights/2021/y.IGC", "aa/e.igc",
                                 ".backup/d.igc", "Flights/.git/f.igc", "Flights/skip.igc.bak"}) {
            write(std::string("logs/") + file, fixLines);
        }
        ::mkfifo(path("logs/pipe.igc").c_str(), 0600);
        // Following this link would list the logs under Flights a second time, as zz-link/c.igc
        // and so on.
        std::filesystem::create_directory_symlink(path("logs/Flights"), path("logs/zz-link"));
        form.tree().fill({{"logs", path("logs/"), platform::DriveKind::Fixed}});
        // The search starts from the folder of the selected node, so the drive has to be selected
        // and not just filled in.
        form.tree().selectionChanged(form.tree().root().children.at(0).get());
    }
    std::vector<std::string> paths(const std::vector<std::string>& relative) const {
        std::vector<std::string> result;
        for (const std::string& name : relative) {
            result.push_back(path("logs/" + name));
        }
        return result;
    }
};

TEST(FileSearch, ListsInOrderAndReportsTheCount) {
    // In the order, "A.IGC" precedes "b.igc" although it was written later, and "aa" precedes
    // "Flights", which plain byte order would reverse. "?" stands for exactly one character, so
    // "?.igc" leaves out ".hidden.igc". A mask may carry a folder, taken below the chosen one.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"*.igc",
         {".hidden.igc", "A.IGC", "b.igc", "aa/e.igc", "Flights/c.igc", "Flights/2021/x.igc",
          "Flights/2021/y.IGC"}},
        {"*.*",
         {".hidden.igc", "A.IGC", "b.igc", "notes.txt", "aa/e.igc", "Flights/c.igc",
          "Flights/skip.igc.bak", "Flights/2021/x.igc", "Flights/2021/y.IGC"}},
        {"?.igc",
         {"A.IGC", "b.igc", "aa/e.igc", "Flights/c.igc", "Flights/2021/x.igc",
          "Flights/2021/y.IGC"}},
        {"Flights/*.igc", {"Flights/c.igc", "Flights/2021/x.igc", "Flights/2021/y.IGC"}},
        {"*.ovl", {}},
    };
    SearchFixture f;
    for (const auto& [mask, expected] : cases) {
        // Only the messages are cleared between masks. The list is left as it was, so each search
        // must replace the previous result rather than add to it.
        f.view.shown.clear();
        f.form.search(mask);
        EXPECT_EQ(f.listed(), f.paths(expected)) << mask;
        EXPECT_EQ(f.form.foundCount(), static_cast<std::int32_t>(expected.size()));
        EXPECT_EQ(
            f.view.texts(Kind::Information),
            std::vector<std::string>{std::to_string(expected.size()) + " Datei(en) gefunden!"});
        EXPECT_EQ(f.view.shown.size(), 1U);
    }
}

TEST(FileSearch, IsBusyFromTheStartUntilTheMessage) {
    SearchFixture f;
    f.form.search("*.igc"); // a list to empty
    // Both start values are the wrong answers, so the test also fails if the message never comes
    // and the reaction never runs.
    bool searchingAtMessage = true;
    std::size_t listedAtMessage = 0;
    int progressesBefore = f.view.searchProgresses;
    f.view.reaction = [&](const testing::Shown&) {
        searchingAtMessage = f.view.searching;
        listedAtMessage = f.view.listed.size();
    };
    f.form.search("*.igc");
    // Two, because the first search, which filled the list, is counted as well.
    EXPECT_EQ(f.view.searchStarts, 2);
    EXPECT_EQ(f.view.searchEnds, 2);
    EXPECT_GT(f.view.searchProgresses, progressesBefore); // the window paints meanwhile
    EXPECT_FALSE(searchingAtMessage);
    EXPECT_EQ(listedAtMessage, 7U);
}

TEST(FileSearch, WithoutAChosenFolderTheCaptionIsARelativeFolder) {
    // Before any node is chosen the caption is searched as a folder of that name in the current
    // folder; after the selection went to no node nothing is searched.
    FormFixture f;
    const std::string unchosen = FolderTree::unchosenCaption;
    f.write(unchosen + "/z.igc", fixLines);
    // A log beside the caption's folder: it would be listed if the current folder itself were
    // searched.
    f.write("y.igc", fixLines);
    f.form.search("*.igc");
    EXPECT_EQ(f.listed(), std::vector<std::string>{unchosen + "/z.igc"});
    EXPECT_EQ(f.view.texts(Kind::Information).back(), "1 Datei(en) gefunden!");

    f.form.tree().fill({{"fixture", f.path(""), platform::DriveKind::Fixed}});
    // Choosing a node and then none replaces the caption with an empty source folder. The search
    // then finds nothing and still reports its count of 0, although y.igc lies in the fixture
    // folder.
    f.form.tree().selectionChanged(f.form.tree().root().children.at(0).get());
    f.form.tree().selectionChanged(nullptr);
    f.form.search("*.igc");
    EXPECT_TRUE(f.listed().empty());
    EXPECT_EQ(f.view.texts(Kind::Information).back(), "0 Datei(en) gefunden!");
}

// Six small logs in the list, none selected.
class ListFixture : public FormFixture {
public:
    ListFixture() {
        for (int i = 0; i < 6; ++i) {
            logs.push_back(write("list/" + std::to_string(i) + ".igc", lines(i)));
        }
        fillList(logs, {});
    }
    // The first line names the row, "A0" to "A5", so the preview's first line tells which file was
    // read.
    static std::string lines(int i) {
        // Appended, not "A" + ...: GCC 12 warns falsely (-Wrestrict) on a literal before a string.
        std::string text = "A";
        text += std::to_string(i);
        text += "\r\nHFDTE150701\r\n";
        return text;
    }
    // Two steps, as from the window: the list takes the new ranges, then the form is told that the
    // user made the change, which brings the preview up to date. The first step alone reads
    // nothing. A range includes both its ends, so {2, 2} is one row.
    void select(const std::vector<FileList::Range>& ranges) {
        form.files().selectionChanged(ranges);
        form.fileSelectionChangedByUser();
    }
    std::string previewFirstLine() const {
        const auto shown = view.previewLines();
        // Before any preview there is no line to index, so an empty string stands for it.
        return shown.empty() ? std::string() : shown[0];
    }
    std::vector<std::string> logs;
};

TEST(FileList, PreviewIsTheFirstSelectedEntry) {
    ListFixture f;
    f.select({{2, 2}});
    EXPECT_EQ(f.previewFirstLine(), "A2");
    f.select({{1, 1}, {3, 3}, {5, 5}});
    EXPECT_EQ(f.previewFirstLine(), "A1");
    EXPECT_EQ(f.form.preview().entry(), f.logs[1]);
    EXPECT_TRUE(f.view.shown.empty());
}

// With all rows selected the first selected entry is row 0, yet the preview must stay at row 3.
// The count of 1 shows that nothing was read again.
TEST(FileList, AlleSelectsEverythingAndKeepsThePreview) {
    ListFixture f;
    f.select({{3, 3}});
    f.form.selectAll();
    EXPECT_EQ(f.selected(), f.logs);
    EXPECT_EQ(f.previewFirstLine(), "A3"); // not the first entry's lines
    EXPECT_EQ(f.view.previewShown, 1);
}

TEST(FileList, TakingTheOnlySelectionAwayKeepsThePreview) {
    ListFixture f;
    f.select({{2, 2}});
    f.select({});
    EXPECT_EQ(f.previewFirstLine(), "A2");
    EXPECT_EQ(f.view.previewShown, 1);
}

TEST(FileList, UnreadableEntryIsReportedAndThePreviewStays) {
    ListFixture f;
    f.select({{0, 0}});
    std::filesystem::remove(f.logs[3]);
    // Two ways to fail: row 3 no longer exists, row 4 becomes a folder under the same path. Both
    // must give the same message and leave the preview and its entry at row 0.
    std::filesystem::remove(f.logs[4]);
    std::filesystem::create_directory(f.logs[4]);
    f.select({{3, 3}});
    f.select({{4, 4}});
    EXPECT_EQ(f.view.texts(Kind::Error),
              (std::vector<std::string>{"File Input error.", "File Input error."}));
    EXPECT_EQ(f.previewFirstLine(), "A0");
    EXPECT_EQ(f.form.preview().entry(), f.logs[0]);
    f.select({{1, 1}});
    EXPECT_EQ(f.previewFirstLine(), "A1");
}

TEST(FileList, EntryIsOpenedByItsPathAsListed) {
    FormFixture f;
    // The umlaut and the upper-case extension must reach the file system unchanged; on one that
    // tells case apart, an altered path would not open.
    const std::string log = f.write("Flüge/Flug6.IGC", "A6\r\n");
    f.fillList({log}, {});
    f.form.files().selectionChanged({{0, 0}});
    f.form.fileSelectionChangedByUser();
    EXPECT_TRUE(f.view.shown.empty());
    EXPECT_EQ(f.view.previewLines(), std::vector<std::string>{"A6"});
}

TEST(TrackPicture, ShowsThePreviewedEntryAtTheCommittedDz) {
    ListFixture f;
    f.select({{2, 2}});
    EXPECT_TRUE(f.view.trackCalls.empty()); // not open: not asked

    f.commit(f.form.dz(), "15");
    f.form.openTrackPicture();
    ASSERT_EQ(f.view.trackCalls.size(), 1U);
    EXPECT_EQ(f.view.trackCalls[0].name, f.logs[2]);
    EXPECT_EQ(f.view.trackCalls[0].dZ, 15.0F);
    EXPECT_EQ(f.view.previewShown, 1); // already previewed: not read again

    // Every commit of dZ, typed or stepped, reaches it; Dmin does not.
    f.form.dz().stepUp();
    f.commit(f.form.dmin(), "3");
    ASSERT_EQ(f.view.trackCalls.size(), 2U); // the spin step commits once
    EXPECT_TRUE(f.view.trackCalls[1].dzOnly);
    // The committed 15 plus one spin step of 5. The call is marked dzOnly because the entry shown
    // stays the same.
    EXPECT_EQ(f.view.trackCalls[1].dZ, 20.0F);

    // A newly selected entry is previewed and pictured.
    f.select({{4, 5}});
    EXPECT_EQ(f.view.trackCalls.back().name, f.logs[4]);
}

TEST(TrackPicture, ClosedByTheUserItIsAskedNothingUntilItOpensAgain) {
    ListFixture f;
    f.select({{2, 2}});
    f.form.openTrackPicture();
    ASSERT_EQ(f.view.trackCalls.size(), 1U);

    // From here on a commit of dZ, a new selection and the end of work must all leave the count at
    // 1.
    f.form.trackWindowClosed();
    f.commit(f.form.dz(), "25");
    f.select({{3, 3}});
    f.form.workEnded();
    EXPECT_EQ(f.view.trackCalls.size(), 1U);

    // Opened again: the entry selected now, at the dZ committed while it was closed.
    f.form.openTrackPicture();
    ASSERT_EQ(f.view.trackCalls.size(), 2U);
    EXPECT_EQ(f.view.trackCalls[1].name, f.logs[3]);
    EXPECT_EQ(f.view.trackCalls[1].dZ, 25.0F);
}

TEST(TrackPicture, OpeningPreviewsTheFirstSelectedEntryOnce) {
    ListFixture f;
    f.form.openTrackPicture(); // nothing selected: nothing opens
    EXPECT_FALSE(f.view.trackOpen);

    // Without the user's notification the entry is selected but not read, so opening the picture
    // has to read it. The count of 1 below shows that it does so once.
    f.form.files().selectionChanged({{1, 1}}); // selected without a preview yet
    f.form.openTrackPicture();
    EXPECT_TRUE(f.view.trackOpen);
    EXPECT_EQ(f.view.previewShown, 1);
    ASSERT_EQ(f.view.trackCalls.size(), 1U);
    EXPECT_EQ(f.view.trackCalls[0].name, f.logs[1]);
}

TEST(TrackPicture, SaysInGermanWhyTheSelectedEntryCannotBeRead) {
    ListFixture f;
    f.select({{0, 0}});
    f.form.openTrackPicture();
    std::filesystem::remove(f.logs[2]);
    f.select({{2, 2}});
    ASSERT_EQ(f.view.trackCalls.size(), 2U);
    // The picture and the preview part here: the picture names the entry that failed, while the
    // preview keeps the last one that could be read.
    EXPECT_EQ(f.view.trackCalls[1].name, f.logs[2]);
    EXPECT_EQ(f.view.trackCalls[1].text,
              "Diese Datei kann nicht gelesen werden:\nDatei oder Ordner nicht gefunden");
    EXPECT_EQ(f.form.preview().entry(), f.logs[0]);

    // Opening it again on the same entry says so again; a readable entry is pictured after it.
    f.form.openTrackPicture();
    EXPECT_EQ(f.view.trackCalls.back().text, f.view.trackCalls[1].text);
    f.select({{1, 1}});
    EXPECT_EQ(f.view.trackCalls.back().name, f.logs[1]);
    EXPECT_TRUE(f.view.trackCalls.back().text.empty());
}

TEST(TrackPicture, EntryReadableAgainIsReadWhenPickedOrOpenedAgain) {
    ListFixture f;
    f.select({{0, 0}});
    f.form.openTrackPicture();
    for (const std::size_t row : {2U, 3U}) {
        // Renaming keeps the content, so after the way back the same first line is expected.
        const std::string away = f.logs[row] + ".away";
        std::filesystem::rename(f.logs[row], away);
        f.select({{row, row}});
        ASSERT_EQ(f.view.trackCalls.back().name, f.logs[row]);
        ASSERT_FALSE(f.view.trackCalls.back().text.empty());
        std::filesystem::rename(away, f.logs[row]);
        // Readable again: a click that changes no selection (row 2), or opening the picture
        // again (row 3), reads it and pictures it.
        if (row == 2) {
            f.form.fileEntryPickedAgain();
        } else {
            f.form.openTrackPicture();
        }
        EXPECT_EQ(f.view.trackCalls.back().name, f.logs[row]);
        EXPECT_TRUE(f.view.trackCalls.back().text.empty());
        EXPECT_EQ(f.previewFirstLine(), "A" + std::to_string(row));
        EXPECT_EQ(f.form.preview().entry(), f.logs[row]);
    }
    // One message for each failed selection, rows 2 and 3. The successful readings afterwards add
    // none.
    EXPECT_EQ(f.view.texts(Kind::Error),
              (std::vector<std::string>{"File Input error.", "File Input error."}));
    // The preview holds it now: picking it again reads nothing.
    const int previews = f.view.previewShown;
    f.form.fileEntryPickedAgain();
    EXPECT_EQ(f.view.previewShown, previews);
    // Nothing selected: nothing to read.
    f.select({});
    f.form.fileEntryPickedAgain();
    EXPECT_EQ(f.view.previewShown, previews);
}

TEST(TrackPicture, ConvertedLinesBelongToNoEntry) {
    // After a conversion the preview holds the converted log: opening the picture on a listed
    // entry reads that entry again rather than picturing the converted log under its name.
    ListFixture f;
    const std::string converted = f.write("list/c.igc", testing::fixLog("HFDTE150701", {1, 2}));
    f.fillList({f.logs[0], converted}, {1});
    f.view.setNextSaveAnswer(f.path("c.ovl"));
    f.convert();
    // No entry is recorded for converted lines. If the converted log's path stayed here, opening
    // the picture on that row would take the lines shown for the file's own.
    EXPECT_FALSE(f.form.preview().entry());
    const int previews = f.view.previewShown;

    // Selected without the user's notification, so the one extra preview counted below can only
    // come from opening the picture.
    f.form.files().selectionChanged({{0, 0}});
    f.form.openTrackPicture();
    EXPECT_EQ(f.view.previewShown, previews + 1);
    ASSERT_FALSE(f.view.trackCalls.empty());
    EXPECT_EQ(f.view.trackCalls.back().name, f.logs[0]);
    EXPECT_EQ(f.previewFirstLine(), "A0");
}

} // namespace
} // namespace flugweg
