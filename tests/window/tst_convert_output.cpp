// What the window writes: the template state carried from file to file and batch to batch, and
// the same bytes as flugweg-convert for the same logs, template and dz.
#include "convert_fixture.h"
#include "support/corpus.h"
#include "support/overlay_records.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using Kind = flugweg::testing::ShownDialog::Kind;

namespace {

struct Expected {
    std::uint8_t kindByte;
    std::uint8_t sequenceByte;
    std::vector<int> fixes; // indexes of the log's fixes
};

// Fix i of fixLog() lies i thousandths of a minute north and east of 47 N 11 E.
TrackPoint fixPoint(int i) {
    return {11.0 + i / 60000.0, 47.0 + i / 60000.0};
}

void checkRecords(const std::string& file, const std::vector<Expected>& expected) {
    const auto records = testing::parseOverlayRecords(file);
    QVERIFY(records.has_value());
    QCOMPARE(records->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const testing::OverlayRecord& record = (*records)[i];
        QCOMPARE(record.kindByte, expected[i].kindByte);
        QCOMPARE(record.sequenceByte, expected[i].sequenceByte);
        QCOMPARE(record.points.size(), expected[i].fixes.size());
        for (std::size_t p = 0; p < record.points.size(); ++p) {
            const TrackPoint want = fixPoint(expected[i].fixes[p]);
            QCOMPARE(record.points[p].longitude, want.longitude);
            QCOMPARE(record.points[p].latitude, want.latitude);
        }
    }
}

} // namespace

class TestConvertOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void kindByteCarriesOver();
    void sameBytesAsConverter();

private:
    std::unique_ptr<testing::ConvertFixture> fixture_;
};

void TestConvertOutput::init() {
    fixture_ = std::make_unique<testing::ConvertFixture>();
}

void TestConvertOutput::cleanup() {
    fixture_.reset();
}

void TestConvertOutput::kindByteCarriesOver() {
    auto& f = *fixture_;
    // The template's KindByte is 7. Fixes at 100, 110, 105, 103, 120, 130 m with dz 0.
    const std::string six = testing::fixLog("HFDTE150701", {100, 110, 105, 103, 120, 130});
    const std::vector<std::string> logs{f.write("a.igc", six), f.write("b.igc", six)};
    f.fillList(logs, {0, 1});
    f.dialogs.setNextSaveAnswer(f.path("a.ovl"));
    f.dialogs.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();
    // A later batch of the same run.
    f.fillList({f.write("c.igc", six)}, {0});
    f.dialogs.setNextSaveAnswer(f.path("c.ovl"));
    f.convert();
    QCOMPARE(f.dialogs.texts(Kind::OpenTemplate).size(), std::size_t(1));
    QCOMPARE(f.dialogs.texts(Kind::Error).size(), std::size_t(0));

    const std::string templ = testing::readFile(f.templatePath);
    for (const char* name : {"a.ovl", "b.ovl", "c.ovl"}) {
        const std::string file = testing::readFile(f.path(name));
        QCOMPARE(file.substr(0, OverlayTemplate::headerSize),
                 templ.substr(0, OverlayTemplate::headerSize));
        // The first record carries the template's KindByte only in the first file of the run;
        // after that the glide pass of the file before has left 5.
        const std::uint8_t firstKind = std::string(name) == "a.ovl" ? 7 : 5;
        checkRecords(file, {{firstKind, 2, {0, 1, 2}}, {1, 3, {4, 5}}, {5, 3, {2, 3, 4}}});
        if (QTest::currentTestFailed()) {
            qWarning("in %s", name);
            return;
        }
    }
    // The rest of the object header comes from the template.
    const auto records = testing::parseOverlayRecords(testing::readFile(f.path("c.ovl")));
    std::string head = templ.substr(OverlayTemplate::headerSize, OverlayTemplate::objectHeaderSize);
    head[8] = 5;
    head[10] = 2;
    QCOMPARE((*records)[0].objectHeader, head);
}

void TestConvertOutput::sameBytesAsConverter() {
    auto& f = *fixture_;
    // A spread of real logs from every source, in list order.
    const auto corpus = testing::corpusLogs();
    if (corpus.empty()) {
        QSKIP("no real logs in FLUGWEG_CORPUS_DIR");
    }
    std::vector<std::string> logs;
    for (std::size_t i = 0; i < corpus.size() && logs.size() < 12; i += corpus.size() / 12 + 1) {
        logs.push_back(corpus[i].string());
    }

    auto* dz = control<QLineEdit>(*f.form, "EditdZ");
    dz->setFocus();
    dz->selectAll();
    QTest::keyClicks(dz, QStringLiteral("2.5"));
    QTest::keyClick(dz, Qt::Key_Return);
    QCOMPARE(f.form->dz(), 2.5F);

    std::filesystem::create_directories(f.path("window"));
    std::vector<std::string> written;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        written.push_back(f.path("window/" + std::to_string(i) + ".ovl"));
        f.dialogs.setNextSaveAnswer(written.back());
    }
    std::set<int> all;
    for (int row = 0; row < static_cast<int>(logs.size()); ++row) {
        all.insert(row);
    }
    f.fillList(logs, all);
    f.convert();
    QCOMPARE(f.dialogs.texts(Kind::Error).size(), std::size_t(0));
    QVERIFY(f.listed().isEmpty());

    // The converter prints every file it wrote, in the order of the logs.
    QStringList arguments{QStringLiteral("--template"),
                          QString::fromStdString(f.templatePath),
                          QStringLiteral("--dz"),
                          QStringLiteral("2.5"),
                          QStringLiteral("--overwrite"),
                          QStringLiteral("--output-dir"),
                          QString::fromStdString(f.path("converter"))};
    for (const std::string& log : logs) {
        arguments << QString::fromStdString(log);
    }
    std::filesystem::create_directories(f.path("converter"));
    QProcess converter;
    converter.start(QStringLiteral(FLUGWEG_CONVERT), arguments);
    QVERIFY(converter.waitForFinished(120000));
    QCOMPARE(converter.exitCode(), 0);
    const QStringList outputs =
        QString::fromUtf8(converter.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(outputs.size(), static_cast<qsizetype>(logs.size()));

    std::size_t withSegments = 0;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const std::string mine = testing::readFile(written[i]);
        const std::string theirs =
            testing::readFile(outputs[static_cast<qsizetype>(i)].toStdString());
        QVERIFY2(mine == theirs, logs[i].c_str());
        withSegments += mine.size() > OverlayTemplate::headerSize ? 1 : 0;
    }
    QVERIFY(withSegments >= logs.size() - 1);
}

QTEST_MAIN(TestConvertOutput)
#include "tst_convert_output.moc"
