// The preview's rows: lines of the line buffer, decoded as UTF-8 where valid, else as
// Windows-1252.
#include "conversion/line_buffer.h"
#include "window/source/log_lines_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace flugweg;

// The decoding is tested on the bare function, the splitting into rows and the reset through the
// model.
class TestLogLinesModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void rowsAreTheBufferLines();
    void newLinesResetTheRows();
};

void TestLogLinesModel::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("B1101355206343N00006198WA0058700558")
                           << QStringLiteral("B1101355206343N00006198WA0058700558");
    QTest::newRow("empty") << QByteArray() << QString();
    // The same text comes in both encodings: C3 BC here and the single byte FC further down must
    // both give ü.
    QTest::newRow("utf-8 umlauts") << QByteArray("HFPLTPILOT:J\xc3\xbcrgen M\xc3\xa4\xc3\x9f")
                                   << QStringLiteral("HFPLTPILOT:Jürgen Mäß");
    QTest::newRow("utf-8 euro") << QByteArray("\xe2\x82\xac 5") << QStringLiteral("€ 5");
    QTest::newRow("utf-8 four bytes")
        << QByteArray("\xf0\x9f\x98\x80") << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("1252 umlauts") << QByteArray("HFPLTPILOT:J\xfcrgen M\xe4\xdf")
                                  << QStringLiteral("HFPLTPILOT:Jürgen Mäß");
    QTest::newRow("1252 euro") << QByteArray("\x80 5") << QStringLiteral("€ 5");
    // The codes 80 to 9F tell Windows-1252 from Latin-1, where they are control characters.
    QTest::newRow("1252 quotes and dashes")
        << QByteArray("\x84Z\x93 \x96 \x8a\x9f") << QStringLiteral("„Z“ – ŠŸ");
    // These five have no character in Windows-1252; each becomes the control character of the same
    // number, so no byte is dropped.
    QTest::newRow("1252 unused codes")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
    // One invalid byte makes the whole line Windows-1252, valid pairs included.
    QTest::newRow("mixed") << QByteArray("\xc3\xbc \xfc") << QStringLiteral("Ã¼ ü");
    // E2 82 begins the three bytes of the euro sign; with the third missing, each byte is read on
    // its own.
    QTest::newRow("cut sequence") << QByteArray("a\xe2\x82") << QStringLiteral("aâ‚");
    // C0 AF would be "/" in two bytes, a longer form than needed, which UTF-8 forbids.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QStringLiteral("À¯");
    // Would decode to U+D800, half of a surrogate pair and no character.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("í\u00a0€");
    // Would be U+110000, one past the last code point.
    QTest::newRow("beyond unicode")
        << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("ô\u0090€€");
    QTest::newRow("lone continuation") << QByteArray("x\xa9") << QStringLiteral("x©");
}

void TestLogLinesModel::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(
        decodeLogLine(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
        text);
}

void TestLogLinesModel::rowsAreTheBufferLines() {
    LogLinesModel model;
    QCOMPARE(model.rowCount(), 0);
    // Every kind of line end; each line decoded on its own; a NUL ends the text.
    const char bytes[] = "AXCS\r\nHFPLTPILOT:M\xfcller\rHFCM2:J\xc3\xbcrgen\n\nB1\0B2\n";
    // The length keeps the NUL inside the text and drops only the one that ends the literal; built
    // from the pointer alone, the string would stop at B1 and the NUL would go untested.
    const LineBuffer lines(std::string(bytes, sizeof bytes - 1));
    model.showLines(lines);
    // CR LF counts as one line end, a lone CR or LF as one each, so the double LF gives the empty
    // fourth line. B1 is the fifth, though the NUL cuts it off before any line end.
    QCOMPARE(model.rowCount(), 5);
    const QStringList expected{"AXCS", "HFPLTPILOT:Müller", "HFCM2:Jürgen", "", "B1"};
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.data(model.index(row, 0)).toString(), expected[row]);
    }
    QVERIFY(!model.data(model.index(5, 0)).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    QCOMPARE(model.rowCount(model.index(0, 0)), 0); // a list: no row has children
    QCOMPARE(model.lines().size(), std::size_t{5});
}

void TestLogLinesModel::newLinesResetTheRows() {
    LogLinesModel model;
    const LineBuffer three(std::string("a\nb\nc\n"));
    const LineBuffer one(std::string("only\n"));
    model.showLines(three);
    // Attached after the first showLines(), so that only the second one is counted.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.showLines(one);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("only"));
}

QTEST_MAIN(TestLogLinesModel)
#include "tst_log_lines_model.moc"
