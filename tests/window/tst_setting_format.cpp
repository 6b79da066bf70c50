#include "window/settings/setting_format.h"

#include <QTest>
#include <clocale>
#include <cmath>
#include <limits>

using flugweg::formatSetting;

class TestSettingFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void pointInEveryLocale();
};

void TestSettingFormat::formats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // The window's own forms.
    QTest::newRow("Dmin start") << double(0.1F) << 3 << " 0.100";
    QTest::newRow("dZ start") << 0.0 << 0 << "     0";
    QTest::newRow("dZ 25") << 25.0 << 0 << "    25";
    QTest::newRow("spin 5.00") << 5.0 << 2 << "  5.00";
    QTest::newRow("spin -0.05") << double(-0.05F) << 2 << " -0.05";
    // Halves go away from zero, where printf would go to the even neighbour.
    QTest::newRow("2.5 up") << 2.5 << 0 << "     3";
    QTest::newRow("0.5 up") << 0.5 << 0 << "     1";
    QTest::newRow("-2.5 away") << -2.5 << 0 << "    -3";
    QTest::newRow("0.125 two decimals") << 0.125 << 2 << "  0.13";
    QTest::newRow("0.0625 three decimals") << 0.0625 << 3 << " 0.063";
    // Judged on the exact binary value: 0.15 is stored a little below the half.
    QTest::newRow("float 1.005 below half") << double(1.005F) << 2 << "  1.00";
    QTest::newRow("double 0.15 below half") << 0.15 << 1 << "   0.1";
    QTest::newRow("float 0.15 above half") << double(0.15F) << 1 << "   0.2";
    // Carries run through the point and grow the number.
    QTest::newRow("9.9996 carries") << 9.9996 << 3 << "10.000";
    QTest::newRow("999.5 carries") << 999.5 << 0 << "  1000";
    // No sign on what is shown as zero.
    QTest::newRow("-0") << -0.0 << 0 << "     0";
    QTest::newRow("-0.4") << -0.4 << 0 << "     0";
    QTest::newRow("-0.0004") << -0.0004 << 3 << " 0.000";
    QTest::newRow("-0.0005 rounds away") << -0.0005000001 << 3 << "-0.001";
    // Wider than six characters: no padding, nothing cut.
    QTest::newRow("wide") << 1234567.0 << 0 << "1234567";
    QTest::newRow("wide decimals") << 123.25 << 3 << "123.250";
    QTest::newRow("largest float") << double(std::numeric_limits<float>::max()) << 0
                                   << "340282346638528859811704183484516925440";
    QTest::newRow("smallest float")
        << double(std::numeric_limits<float>::denorm_min()) << 3 << " 0.000";
}

void TestSettingFormat::formats() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(formatSetting(value, decimals)), expected);
}

void TestSettingFormat::pointInEveryLocale() {
    // A locale with a decimal comma must not leak into the fields.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (german == nullptr) {
        german = std::setlocale(LC_ALL, "de_DE");
    }
    if (german == nullptr) {
        QSKIP("no German locale installed to test a decimal comma against");
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string shown = formatSetting(0.5, 3);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    QCOMPARE(QString::fromStdString(shown), QStringLiteral(" 0.500"));
}

QTEST_GUILESS_MAIN(TestSettingFormat)
#include "tst_setting_format.moc"
