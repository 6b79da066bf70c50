// The track window opened from the main window: a double-click on a file list entry shows the
// flight of the first selected entry from the preview's lines at the committed dZ; it follows the
// selection and every committed dZ, and looking changes nothing of the main window. Each time it
// opens it goes beside the main window where that is then.
#include "flight/log_track.h"
#include "form/track_map_save.h"
#include "form/window_placement.h"
#include "picture/prepared_picture.h"
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "support/corpus.h"
#include "window/main_window.h"
#include "window/settings/spin_button.h"
#include "window/source/log_lines_model.h"
#include "window/track/track_view.h"
#include "window/track/track_window.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;

namespace {

// Two real flights and a file that cannot be read as a log.
const char* const thermalling = "go-igc/2023-10-28-XNA-150420-01.igc";
const char* const taskFlight = "go-igc/0183.igc";

bool hasRowStarting(const FigureLayout& figures, std::string_view start) {
    return std::any_of(figures.rows.begin(), figures.rows.end(),
                       [start](const LayoutText& row) { return row.text.starts_with(start); });
}

} // namespace

class TestTrackWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void doubleClickShowsTheFlightOfTheEntry();
    void followsTheSelection();
    void followsEveryCommittedDz();
    void lookingChangesNothingOfTheMainWindow();
    void closedWindowFollowsNothingAndOpensCurrent();
    void unreadableEntrySaysWhyInGerman();
    void entryReadableAgainIsReadOnTheNextClick();
    void reopensBesideTheMainWindowWhereThatIsNow();
    void contextMenuSavesTheMapsThroughTheForm();

private:
    QPoint rowCentre(int row) const { return list_->visualItemRect(list_->item(row)).center(); }
    void click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, modifiers, rowCentre(row));
    }
    void doubleClick(int row) {
        click(row);
        QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    TrackWindow* track() const { return form_->findChild<TrackWindow*>(); }
    // The numbers of climb and glide records the conversion writes for a row's log.
    std::pair<std::size_t, std::size_t> recordsOf(int row, float dZ) const;
    void typeDz(const QString& text);
    void commitDz(const QString& text);

    QTemporaryDir root_;
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> form_;
    QListWidget* list_ = nullptr;
};

void TestTrackWindow::init() {
    QVERIFY(root_.isValid());
    for (const auto& [name, log] :
         {std::pair{"a.igc", thermalling}, std::pair{"b.igc", taskFlight}}) {
        const std::string bytes =
            testing::readBytes(std::filesystem::path(FLUGWEG_CORPUS_DIR) / log);
        QVERIFY(!bytes.empty());
        QVERIFY(testing::writeFixtureFile(
            root_.path() + u'/' + QLatin1String(name),
            QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    }
    QVERIFY(testing::writeFixtureFile(root_.path() + QStringLiteral("/c.igc"),
                                      "AXXX\r\nHFDTE010715\r\n"));
    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    list_ = control<QListWidget>(*form_, "fileList");
    auto* tree = control<QTreeWidget>(*form_, "folderTree");
    tree->setCurrentItem(testing::revealFolder(*tree, root_.path()));
    QTest::mouseClick(control<QPushButton>(*form_, "searchButton"), Qt::LeftButton);
    QCOMPARE(list_->count(), 3);
    dialogs_.clear();
}

void TestTrackWindow::cleanup() {
    form_.reset();
}

std::pair<std::size_t, std::size_t> TestTrackWindow::recordsOf(int row, float dZ) const {
    const LogTrack picture =
        readLogTrack(LineBuffer(testing::readBytes(list_->item(row)->text().toStdString())), dZ);
    return {picture.count(PassMode::Climb), picture.count(PassMode::Glide)};
}

void TestTrackWindow::typeDz(const QString& text) {
    form_->activateWindow(); // the track window took the focus when it opened
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* edit = control<QLineEdit>(*form_, "dzField");
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void TestTrackWindow::commitDz(const QString& text) {
    typeDz(text);
    QTest::keyClick(control<QLineEdit>(*form_, "dzField"), Qt::Key_Return);
}

void TestTrackWindow::doubleClickShowsTheFlightOfTheEntry() {
    QVERIFY(track() == nullptr); // nothing is made before it is asked for
    doubleClick(1);
    QVERIFY(track() != nullptr);
    QTRY_VERIFY(track()->isVisible());
    QCOMPARE(track()->logName(), list_->item(1)->text());
    QVERIFY(track()->windowTitle().endsWith(list_->item(1)->text()));
    // Drawn from the preview's own lines.
    const auto* preview =
        static_cast<const LogLinesModel*>(control<QListView>(*form_, "previewList")->model());
    QCOMPARE(preview->lines().text().size(),
             std::filesystem::file_size(list_->item(1)->text().toStdString()));
    const PreparedPicture* picture = track()->view()->picture();
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->dZ, 0.0f);
    QCOMPARE((std::pair{picture->climbCount, picture->glideCount}), recordsOf(1, 0.0f));
    QVERIFY(dialogs_.shown.empty());
}

void TestTrackWindow::followsTheSelection() {
    doubleClick(0);
    QTRY_VERIFY(track()->isVisible());
    click(1);
    QCOMPARE(track()->logName(), list_->item(1)->text());
    QCOMPARE(
        (std::pair{track()->view()->picture()->climbCount, track()->view()->picture()->glideCount}),
        recordsOf(1, 0.0f));
    // A second selected entry below leaves the first one shown; one above takes its place.
    click(2, Qt::ControlModifier);
    QCOMPARE(track()->logName(), list_->item(1)->text());
    click(0, Qt::ControlModifier);
    QCOMPARE(track()->logName(), list_->item(0)->text());
    // "Alle" is the program's change: the preview and the picture stay.
    QTest::mouseClick(control<QPushButton>(*form_, "selectAllButton"), Qt::LeftButton);
    QCOMPARE(track()->logName(), list_->item(0)->text());
}

void TestTrackWindow::followsEveryCommittedDz() {
    doubleClick(0);
    QTRY_VERIFY(track()->isVisible());
    const PreparedPicture* atZero = track()->view()->picture();
    typeDz(QStringLiteral("5"));
    QCOMPARE(track()->view()->picture(), atZero); // typed, not yet committed
    QTest::keyClick(control<QLineEdit>(*form_, "dzField"), Qt::Key_Return);
    QCOMPARE(form_->dz(), 5.0f);
    QCOMPARE(track()->view()->picture()->dZ, 5.0f);
    QCOMPARE(
        (std::pair{track()->view()->picture()->climbCount, track()->view()->picture()->glideCount}),
        recordsOf(0, 5.0f));
    // The figures below the picture are those of the committed dZ (the row may wrap after it).
    QVERIFY(hasRowStarting(track()->view()->figures(), "Steigen bei dZ 5 m:"));

    // The spin button's step, and leaving the field with another value.
    auto* spin = control<SpinButton>(*form_, "dzSpin");
    QTest::mouseClick(spin, Qt::LeftButton, {}, spin->halfRect(SpinButton::Half::Up).center());
    QCOMPARE(form_->dz(), 10.0f);
    QCOMPARE(track()->view()->picture()->dZ, 10.0f);
    // Left with a fraction, the field shows whole metres, and the picture is drawn at what it
    // shows.
    typeDz(QStringLiteral("2,4"));
    control<QLineEdit>(*form_, "dminField")->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(form_->dz(), 2.0f);
    QCOMPARE(control<QLineEdit>(*form_, "dzField")->text().trimmed(), QStringLiteral("2"));
    QCOMPARE(track()->view()->picture()->dZ, 2.0f);
    QVERIFY(hasRowStarting(track()->view()->figures(), "Gleiten bei dZ 2 m:"));
}

void TestTrackWindow::lookingChangesNothingOfTheMainWindow() {
    std::map<QString, QRect> places;
    for (const QWidget* child : control<QWidget>(*form_, "controlPanel")
                                    ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        places[child->objectName()] = child->geometry();
    }
    const QSize size = form_->size();
    const auto before = form_->form().command().loadedTemplate();
    doubleClick(1);
    QTRY_VERIFY(track()->isVisible());
    commitDz(QStringLiteral("5"));
    click(0);
    for (const QWidget* child : control<QWidget>(*form_, "controlPanel")
                                    ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QCOMPARE(child->geometry(), places.at(child->objectName()));
    }
    QCOMPARE(form_->size(), size);
    QVERIFY(!before && !form_->form().command().loadedTemplate());
    QVERIFY(track()->isWindow());
}

void TestTrackWindow::closedWindowFollowsNothingAndOpensCurrent() {
    doubleClick(0);
    QTRY_VERIFY(track()->isVisible());
    track()->close();
    QVERIFY(track()->view()->picture() == nullptr); // its copy of the lines is let go
    click(1);
    commitDz(QStringLiteral("5"));
    QVERIFY(track()->view()->picture() == nullptr);
    doubleClick(1);
    QTRY_VERIFY(track()->isVisible());
    QCOMPARE(track()->logName(), list_->item(1)->text());
    QCOMPARE(track()->view()->picture()->dZ, 5.0f);
}

void TestTrackWindow::unreadableEntrySaysWhyInGerman() {
    doubleClick(0);
    QTRY_VERIFY(track()->isVisible());
    QFile::remove(list_->item(1)->text());
    click(1);
    QCOMPARE(dialogs_.shown.size(), 1u); // the preview's own message
    QCOMPARE(track()->view()->picture(), nullptr);
    QCOMPARE(track()->windowTitle(), QStringLiteral("Flugweg – ") + list_->item(1)->text());
    QCOMPARE(track()->view()->text(), QStringLiteral("Diese Datei kann nicht gelesen werden:\n"
                                                     "Datei oder Ordner nicht gefunden"));
    // A log without positions is shown as such.
    click(2);
    QCOMPARE(track()->logName(), list_->item(2)->text());
    QVERIFY(track()->view()->picture()->empty());
}

void TestTrackWindow::entryReadableAgainIsReadOnTheNextClick() {
    doubleClick(0);
    QTRY_VERIFY(track()->isVisible());
    const QString path = list_->item(1)->text();
    QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
    click(1);
    QCOMPARE(track()->view()->picture(), nullptr);
    QVERIFY(track()->view()->text().startsWith(QStringLiteral("Diese Datei")));
    dialogs_.clear();
    // Back in place: a click on the same entry, which changes no selection, reads it again.
    QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
    click(1);
    QVERIFY(track()->view()->picture() != nullptr);
    QCOMPARE(track()->logName(), path);
    QCOMPARE(
        (std::pair{track()->view()->picture()->climbCount, track()->view()->picture()->glideCount}),
        recordsOf(1, 0.0f));
    QVERIFY(dialogs_.shown.empty());
    // Read once, a further click reads nothing more and keeps the picture.
    const PreparedPicture* shown = track()->view()->picture();
    click(1);
    QCOMPARE(track()->view()->picture(), shown);
}

void TestTrackWindow::reopensBesideTheMainWindowWhereThatIsNow() {
    doubleClick(0);
    QTRY_VERIFY(track()->isVisible());
    const QRect first = track()->frameGeometry();
    track()->close();
    form_->move(450, 300);
    QTRY_COMPARE(form_->pos(), QPoint(450, 300));
    doubleClick(1);
    QTRY_VERIFY(track()->isVisible());
    const QRect main = form_->frameGeometry();
    const QRect placed = track()->frameGeometry();
    QVERIFY2(placed != first, "placed where it was first opened");
    const QRect screen = form_->screen()->availableGeometry();
    const auto rect = [](const QRect& r) {
        return ScreenRect{r.left(), r.top(), r.width(), r.height()};
    };
    const ScreenRect expected = placeBeside(rect(main), rect(screen), first.width(), first.height(),
                                            track()->minimumWidth());
    QCOMPARE(rect(placed), expected);
    QVERIFY2(!placed.intersects(main), "over the main window");
    // An open window stays where the pilot put it.
    track()->move(screen.topLeft());
    QTRY_COMPARE(track()->pos(), screen.topLeft());
    doubleClick(0);
    QCOMPARE(track()->pos(), screen.topLeft());
}

QTEST_MAIN(TestTrackWindow)
void TestTrackWindow::contextMenuSavesTheMapsThroughTheForm() {
    doubleClick(1);
    QTRY_VERIFY(track()->isVisible());
    // The menu is the form's, item for item (KMZ where the build writes it).
    const QList<QAction*> actions = track()->actions();
    const std::vector<MapSaveItem> items = mapSaveItems();
    QCOMPARE(static_cast<std::size_t>(actions.size()), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        QCOMPARE(actions[static_cast<int>(i)]->text(), QString::fromStdString(items[i].text));
    }
    QCOMPARE(actions.front()->text(), QStringLiteral("Als KML speichern…"));
    QCOMPARE(actions.back()->text(), QStringLiteral("Als GPX speichern…"));
    QCOMPARE(track()->contextMenuPolicy(), Qt::ActionsContextMenu);

    const std::string kml = (root_.path() + QStringLiteral("/flight.kml")).toStdString();
    dialogs_.setNextSaveAnswer(kml);
    actions.front()->trigger();
    dialogs_.setNextSaveAnswer(std::nullopt);
    actions.back()->trigger(); // cancelled
    QCOMPARE(dialogs_.texts(testing::Shown::Kind::SaveMap),
             (std::vector<std::string>{"KML", "GPX"}));
    QVERIFY(testing::readBytes(kml).starts_with("<?xml"));
    QVERIFY(dialogs_.texts(testing::Shown::Kind::Error).empty());
}

#include "tst_track_window.moc"
