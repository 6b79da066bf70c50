// "Konvertieren": the template once per run, the question, and which entries the batch takes.
#include "convert_fixture.h"
#include "window/directory_list_box.h"
#include "window/drive_combo_box.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using Kind = flugweg::testing::ShownDialog::Kind;

// Drives the convert button of a main form with scripted dialogs, then checks the recorded
// dialogs, the list, the labels and the files on disk. Answers are queued before the press,
// because the click runs through its dialogs before it returns. A run goes from the template
// dialog to the question and then to one save dialog per selected entry. The tests also stop it
// early: a cancelled or unusable template closes the window, while a "no" to the question leaves
// it open with the list as it was.
class TestConvertCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void templateAskedOncePerRun();
    void templateDialogStartsInSourceFolder();
    void templateMovesTargetFolderAndDrive();
    void longerTemplateUsesItsFirstBytes();
    void cancelledTemplateClosesWithoutWord();
    void badTemplateClosesAfterMessage_data();
    void badTemplateClosesAfterMessage();
    void noSelectionStillAsks();
    void answerNoConvertsNothing();
    void onlyUnselectedEntriesStay();

private:
    // Made anew in init and dropped in cleanup, which Qt Test calls around each test function and
    // each data row, so a template loaded by one test is not still loaded in the next.
    std::unique_ptr<testing::ConvertFixture> fixture_;
};

void TestConvertCommand::init() {
    fixture_ = std::make_unique<testing::ConvertFixture>();
}

void TestConvertCommand::cleanup() {
    fixture_.reset();
}

void TestConvertCommand::templateAskedOncePerRun() {
    auto& f = *fixture_;
    const std::string log = f.write("logs/a.igc", testing::fixLog("HFDTE150701", {100, 120}));
    for (int batch = 0; batch < 3; ++batch) {
        // Converted entries leave the list, so the same log has to be put back and selected before
        // each batch.
        f.fillList({log}, {0});
        f.dialogs.setNextSaveAnswer(f.path("out/batch" + std::to_string(batch) + ".ovl"));
        std::filesystem::create_directories(f.path("out"));
        f.convert();
        QVERIFY(f.form->isVisible());
    }
    // The dialog record is not cleared between the batches, so these counts cover all three: one
    // template dialog against three questions and three save dialogs.
    QCOMPARE(f.dialogs.texts(Kind::OpenTemplate).size(), std::size_t(1));
    QCOMPARE(f.dialogs.texts(Kind::Question),
             std::vector<QString>(3, QStringLiteral("Alle markierten Dateien konvertieren?")));
    QCOMPARE(f.dialogs.texts(Kind::SaveOverlay).size(), std::size_t(3));
    QCOMPARE(f.form->templatePath(), f.templatePath);
    QCOMPARE(f.dialogs.unanswered(), 0);
    for (const char* name : {"out/batch0.ovl", "out/batch1.ovl", "out/batch2.ovl"}) {
        QVERIFY2(std::filesystem::is_regular_file(f.path(name)), name);
    }
}

void TestConvertCommand::templateDialogStartsInSourceFolder() {
    auto& f = *fixture_;
    std::filesystem::create_directories(f.path("flights/2015"));
    f.dialogs.setNextQuestionAnswer(false);
    // Before a folder is chosen in the tree the dialog has no start folder of its own.
    f.dialogs.setNextOpenAnswer(std::nullopt);
    // Cancelling the template ends the command before the question and closes the window, which is
    // why the form is shown again below.
    f.convertButton->click();
    QCOMPARE(f.dialogs.shown().at(0).argument, std::string());

    // Open the tree down to the folder, as a user would, and choose it.
    f.form->show();
    auto* tree = control<QTreeWidget>(*f.form, "TreeView1");
    const std::string folder = f.path("flights/2015");
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && node == nullptr; ++i) {
        if (tree->topLevelItem(i)->text(0) == QStringLiteral("/")) {
            node = tree->topLevelItem(i);
        }
    }
    QVERIFY(node != nullptr);
    // relative_path() drops the leading slash, since the root node is already found:
    // "/tmp/x/flights/2015" is walked as "tmp", "x", "flights", "2015".
    for (const auto& part : std::filesystem::path(folder).relative_path()) {
        // Expanded before its children are counted, so the walk also works where a node gets its
        // children only when it is opened.
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && next == nullptr; ++i) {
            if (node->child(i)->text(0) == QString::fromStdString(part.string())) {
                next = node->child(i);
            }
        }
        QVERIFY2(next != nullptr, part.c_str());
        node = next;
    }
    tree->setCurrentItem(node);

    // Without this, entry 0 of the record would still be the cancelled dialog with its empty start
    // folder.
    f.dialogs.clear();
    f.dialogs.setNextOpenAnswer(f.templatePath);
    f.dialogs.setNextQuestionAnswer(false);
    f.convertButton->click();
    QCOMPARE(f.dialogs.shown().at(0).kind, Kind::OpenTemplate);
    // The start folder is handed over with a slash at its end.
    QCOMPARE(f.dialogs.shown().at(0).argument, folder + '/');
}

void TestConvertCommand::templateMovesTargetFolderAndDrive() {
    auto& f = *fixture_;
    const std::string templ = f.write("templates/nested/t.ovl", testing::templateBytes());
    auto* drives = control<DriveComboBox>(*f.form, "DriveComboBox2");
    QVERIFY(drives->count() > 0);
    // With no drive chosen beforehand, an index of 0 or more afterwards can only come from loading
    // the template.
    drives->setCurrentIndex(-1);

    f.dialogs.setNextOpenAnswer(templ);
    f.dialogs.setNextQuestionAnswer(false);
    f.convertButton->click();

    const QString folder = QString::fromStdString(f.path("templates/nested"));
    QCOMPARE(control<QLabel>(*f.form, "Panel3")->text(), folder);
    // Loading the template also moves the working directory of the whole process, not just what
    // the form displays.
    QCOMPARE(QDir::currentPath(), folder);
    QCOMPARE(
        QString::fromStdString(control<DirectoryListBox>(*f.form, "DirectoryListBox2")->folder()),
        folder);
    // The drive of the template: one whose root holds its path.
    QVERIFY(drives->currentIndex() >= 0);
    // The combo box index is used directly as an index into drives(), so both must keep the same
    // order.
    const std::string& root =
        drives->drives()[static_cast<std::size_t>(drives->currentIndex())].root;
    QVERIFY2(templ.starts_with(root), root.c_str());
}

void TestConvertCommand::longerTemplateUsesItsFirstBytes() {
    auto& f = *fixture_;
    const std::string bytes = testing::templateBytes(4000, 3);
    f.write("template.ovl", bytes);
    f.dialogs.setNextOpenAnswer(f.templatePath);
    f.dialogs.setNextQuestionAnswer(false);
    f.convertButton->click();

    QCOMPARE(f.form->templatePath(), f.templatePath);
    const auto& block = f.form->overlayTemplate().bytes;
    // Only the length of the loaded block is compared, so the rest of the 4000 bytes may differ or
    // be ignored. The cast matters where char is signed: a byte 0xFF would be read as -1 and never
    // equal 255.
    QVERIFY(std::equal(block.begin(), block.end(), bytes.begin(),
                       [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    QCOMPARE(f.form->overlayTemplate().kindByte(), std::uint8_t(3));
}

void TestConvertCommand::cancelledTemplateClosesWithoutWord() {
    auto& f = *fixture_;
    f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {100, 120}))}, {0});
    f.dialogs.setNextOpenAnswer(std::nullopt);
    f.convertButton->click();

    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.dialogs.shown().size(), std::size_t(1)); // the template dialog alone
    QCOMPARE(f.dialogs.shown()[0].kind, Kind::OpenTemplate);
    // "Standard" is what templatePath() gives as long as no template has been loaded.
    QCOMPARE(f.form->templatePath(), std::string("Standard"));
    QCOMPARE(f.listed().size(), 1);
}

void TestConvertCommand::badTemplateClosesAfterMessage_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("184 bytes") << "short";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("gone after the dialog") << "missing";
}

// The row's word selects what is put at the path before the dialog names it. "missing" matches no
// branch, so nothing is created there.
void TestConvertCommand::badTemplateClosesAfterMessage() {
    QFETCH(QString, kind);
    auto& f = *fixture_;
    const std::string templ = f.path("bad.ovl");
    if (kind == "short") {
        f.write("bad.ovl", testing::templateBytes(184));
    } else if (kind == "empty") {
        f.write("bad.ovl", "");
    } else if (kind == "folder") {
        std::filesystem::create_directories(templ);
    }
    f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {100, 120}))}, {0});
    // Taken before the press, to show that a template that fails to load does not move the target
    // folder.
    const QString panel3 = control<QLabel>(*f.form, "Panel3")->text();

    // The message comes while the window is still open.
    bool openAtMessage = false;
    // Runs while the dialog is being shown, which is the only moment to see the window still open;
    // after the click it is already closed. The flag stays false if no error dialog comes up at
    // all.
    f.dialogs.setReaction([&](const testing::ShownDialog& shown) {
        if (shown.kind == Kind::Error) {
            openAtMessage = f.form->isVisible();
        }
    });
    f.dialogs.setNextOpenAnswer(templ);
    f.convertButton->click();

    const auto errors = f.dialogs.texts(Kind::Error);
    QCOMPARE(errors.size(), std::size_t(1));
    QVERIFY2(errors[0].startsWith(QString::fromStdString(templ) + u'\n'), qPrintable(errors[0]));
    // The 1 is the line break after the path, so at least one more character must follow: a path
    // of 20 characters needs a message of 22 or more.
    QVERIFY(errors[0].size() > static_cast<qsizetype>(templ.size()) + 1); // and why
    QVERIFY(openAtMessage);
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.dialogs.texts(Kind::Question).size(), std::size_t(0));
    QCOMPARE(f.form->templatePath(), std::string("Standard"));
    QCOMPARE(control<QLabel>(*f.form, "Panel3")->text(), panel3);
}

void TestConvertCommand::noSelectionStillAsks() {
    auto& f = *fixture_;
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    // Nothing is selected, yet the template and the question still come; the batch is then empty,
    // so no save dialog follows and both entries stay.
    f.fillList(logs, {});
    f.convert();
    QCOMPARE(f.dialogs.texts(Kind::OpenTemplate).size(), std::size_t(1));
    QCOMPARE(f.dialogs.texts(Kind::Question).size(), std::size_t(1));
    QCOMPARE(f.dialogs.texts(Kind::SaveOverlay).size(), std::size_t(0));
    QCOMPARE(f.listed().size(), 2);
}

void TestConvertCommand::answerNoConvertsNothing() {
    auto& f = *fixture_;
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2})),
                                        f.write("c.igc", testing::fixLog("HFDTE170701", {1, 2}))};
    f.fillList(logs, {0, 2});
    const QStringList before = f.listed();
    const QStringList selectedBefore = f.selected();
    f.convert(false);

    QCOMPARE(f.listed(), before);
    QCOMPARE(f.selected(), selectedBefore);
    QCOMPARE(f.dialogs.texts(Kind::SaveOverlay).size(), std::size_t(0));
    // No row in the preview means that not even the first selected log was loaded.
    QCOMPARE(f.preview->model()->rowCount(), 0);
    QCOMPARE(f.form->templatePath(), f.templatePath); // stays loaded
    QVERIFY(f.form->isVisible());

    // The next press goes straight to the question.
    f.dialogs.setNextQuestionAnswer(false);
    // No template answer is queued for this press, as the loaded one is used again. The counts
    // below include the first press, hence one template dialog and two questions.
    f.convertButton->click();
    QCOMPARE(f.dialogs.texts(Kind::OpenTemplate).size(), std::size_t(1));
    QCOMPARE(f.dialogs.texts(Kind::Question).size(), std::size_t(2));
}

void TestConvertCommand::onlyUnselectedEntriesStay() {
    auto& f = *fixture_;
    std::vector<std::string> logs;
    for (const char* day : {"15", "16", "17", "18", "19"}) {
        logs.push_back(
            f.write(std::string(day) + ".igc",
                    testing::fixLog("HFDTE" + std::string(day) + "0701", {100, 120, 140})));
    }
    // Selects the logs of days 15, 16 and 18, so those of 17 and 19, at indexes 2 and 4, must
    // remain.
    f.fillList(logs, {0, 1, 3});
    std::filesystem::create_directories(f.path("out"));
    for (const char* name : {"out/1.ovl", "out/2.ovl", "out/3.ovl"}) {
        // One answer per selected entry, used up in the order the save dialogs appear.
        f.dialogs.setNextSaveAnswer(f.path(name));
    }
    f.convert();

    QCOMPARE(f.listed(),
             (QStringList{QString::fromStdString(logs[2]), QString::fromStdString(logs[4])}));
    QVERIFY(f.selected().isEmpty());
    // Each entry in list order.
    std::vector<std::string> asked;
    for (const auto& shown : f.dialogs.shown()) {
        if (shown.kind == Kind::SaveOverlay) {
            asked.push_back(shown.argument);
        }
    }
    // The suggested name is the log's date turned round to year, month, day: HFDTE150701 gives
    // 010715.ovl.
    QCOMPARE(asked, (std::vector<std::string>{"010715.ovl", "010716.ovl", "010718.ovl"}));
    QCOMPARE(f.dialogs.texts(Kind::Error).size(), std::size_t(0));
    // The preview shows the log converted last, Panel3 the folder written to.
    QCOMPARE(f.previewLine(0), QStringLiteral("AXXX001 Flugweg test"));
    // The opening line, the date line and one line for each of the three altitudes make five rows.
    QCOMPARE(f.preview->model()->rowCount(), 5);
    QCOMPARE(control<QLabel>(*f.form, "Panel3")->text(), QString::fromStdString(f.path("out")));
    for (const char* name : {"out/1.ovl", "out/2.ovl", "out/3.ovl"}) {
        // A file of just the header size would hold no flight, so each must be larger.
        QVERIFY2(std::filesystem::file_size(f.path(name)) > OverlayTemplate::headerSize, name);
    }
}

QTEST_MAIN(TestConvertCommand)
#include "tst_convert_command.moc"
