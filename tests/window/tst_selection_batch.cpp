// The batch loop over the selected entries of the file list, with a stand-in for the conversion
// of one entry.
#include "window/command/selection_batch.h"

#include <QListWidget>
#include <QTest>
#include <set>
#include <vector>

using namespace flugweg;

namespace {

// How the stand-in treats an entry, by the start of its text.
enum class Result { Remove, KeepUnselected, KeepSelected };

// "keep1" gives KeepUnselected and "stuck" gives KeepSelected; other texts, such as "a", give
// Remove.
Result resultOf(const QString& text) {
    if (text.startsWith(u"keep")) {
        return Result::KeepUnselected;
    }
    return text.startsWith(u"stuck") ? Result::KeepSelected : Result::Remove;
}

} // namespace

// convertSelected() passes a row number to a callback, and the callbacks here remove or unselect
// entries while the loop is still running. The tests check that each selected entry is handed over
// once and in list order despite the shifting rows.
class TestSelectionBatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void handsOverSelectedInOrder_data();
    void handsOverSelectedInOrder();
    void positionsBeyondSixteenBits();
};

void TestSelectionBatch::handsOverSelectedInOrder_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("handed");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("nothing selected")
        << QStringList{"a", "b"} << QList<int>{} << QStringList{} << QStringList{"a", "b"};
    QTest::newRow("neighbours") << QStringList{"a", "b", "c", "d"} << QList<int>{1, 2}
                                << QStringList{"b", "c"} << QStringList{"a", "d"};
    QTest::newRow("all") << QStringList{"a", "b", "c"} << QList<int>{0, 1, 2}
                         << QStringList{"a", "b", "c"} << QStringList{};
    // Removing "a" moves "keep1" to row 0, where it is unselected and stays. "b" then goes from
    // row 1, and "keep2" takes its place there.
    QTest::newRow("a kept entry is passed over once")
        << QStringList{"a", "keep1", "b", "keep2"} << QList<int>{0, 1, 2, 3}
        << QStringList{"a", "keep1", "b", "keep2"} << QStringList{"keep1", "keep2"};
    // "stuck" is still selected after its turn, so a loop that simply took the first selected row
    // would hand it over forever and never reach "a".
    QTest::newRow("an entry left selected ends no loop")
        << QStringList{"stuck", "a"} << QList<int>{0, 1} << QStringList{"stuck", "a"}
        << QStringList{"stuck"};
}

void TestSelectionBatch::handsOverSelectedInOrder() {
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, handed);
    QFETCH(QStringList, left);

    QListWidget list;
    // Needed for several rows to be selected at once; in single selection each setSelected() would
    // drop the row before.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setUniformItemSizes(true); // as ListBox1
    list.addItems(entries);
    for (const int row : selected) {
        list.item(row)->setSelected(true);
    }
    QStringList seen;
    convertSelected(list, [&](int position) {
        // The position refers to the list as it stands now, after earlier removals, and not to the
        // original rows.
        QListWidgetItem* entry = list.item(position);
        seen << entry->text();
        switch (resultOf(entry->text())) {
        case Result::Remove:
            // takeItem() gives up ownership, so the entry has to be deleted here. Its text was
            // read before, and it is not touched afterwards.
            delete list.takeItem(position);
            break;
        case Result::KeepUnselected:
            entry->setSelected(false);
            break;
        case Result::KeepSelected:
            break;
        }
    });

    QCOMPARE(seen, handed);
    QStringList remaining;
    for (int row = 0; row < list.count(); ++row) {
        remaining << list.item(row)->text();
    }
    QCOMPARE(remaining, left);
}

void TestSelectionBatch::positionsBeyondSixteenBits() {
    constexpr int count = 70000;
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        entries << QString::number(i);
    }
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setUniformItemSizes(true); // as ListBox1
    list.addItems(entries);
    // The rows lie on both sides of 65536, which a 16-bit position would turn into 0. The set is
    // sorted, so it also gives the expected order.
    const std::set<int> selected{3, 65535, 65536, 65537, 69999};
    for (const int row : selected) {
        list.item(row)->setSelected(true);
    }

    std::vector<int> handed;
    convertSelected(list, [&](int position) {
        // Each text is the entry's original row, so it identifies the entry even after rows have
        // moved: 65535 is handed over at position 65534, because row 3 is already gone.
        handed.push_back(list.item(position)->text().toInt());
        delete list.takeItem(position);
    });
    QCOMPARE(handed, std::vector<int>(selected.begin(), selected.end()));
    QCOMPARE(list.count(), count - static_cast<int>(selected.size()));
    // Only row 3 was removed before 65534, which moves up by one to 65533. The next three are
    // gone, so 65538 moves up by four to 65534.
    QCOMPARE(list.item(65533)->text(), QStringLiteral("65534"));
    QCOMPARE(list.item(65534)->text(), QStringLiteral("65538"));
}

QTEST_MAIN(TestSelectionBatch)
#include "tst_selection_batch.moc"
