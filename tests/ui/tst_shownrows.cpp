// A list follows rows made afresh only when something it shows differs (an id, a cell of any column,
// a colour, a tick, a row more or less); otherwise the very rows stay and nothing moves. A refill keeps
// the highlighted row, or none with the keyboard's place.
#include "support/TestRegistry.h"

#include "ui/Controls.h"
#include "ui/ReportRows.h"
#include "ui/ShownRows.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

enum class Change { Nothing, LastColumn, Colour, Tick, Id, RowAdded, RowGone };

struct Row
{
    qint64 id;
    QString name;
    QString amount;
    bool red = false;
    bool ticked = false;
};

// Builds new items on every call, so two calls with equal input share no pointer; a match between
// them can only come from what the items hold.
ShownRows::Rows made(const QList<Row>& rows)
{
    ShownRows::Rows out;
    for (const Row& r : rows) {
        out.emplace_back(ReportRows::make(r.id, {r.name, r.amount}));
        out.back()->setForeground(2, r.red ? QColor(255, 0, 0) : QColor(115, 115, 115));
        out.back()->setCheckState(0, r.ticked ? Qt::Checked : Qt::Unchecked);
    }
    return out;
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which must
// happen at global scope; addColumn and QFETCH need it to carry a Change.
Q_DECLARE_METATYPE(Change)

class TestShownRows : public QObject
{
    Q_OBJECT
private slots:
    void followRefillsOnlyForWhatShows_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("highlighted"); // else nothing highlighted, the keys on the third row
        QTest::addColumn<bool>("refilled");
        const QList<std::tuple<const char*, Change, bool>> changes{
            {"nothing", Change::Nothing, false},
            {"the last column", Change::LastColumn, true},
            {"a colour", Change::Colour, true},
            {"a tick", Change::Tick, true},
            {"an id", Change::Id, true},
            {"a row added", Change::RowAdded, true},
            {"the first row gone", Change::RowGone, true},
        };
        for (const auto& [name, change, refilled] : changes) {
            QTest::addRow("%s, a row highlighted", name) << change << true << refilled;
            QTest::addRow("%s, none highlighted", name) << change << false << refilled;
        }
    }
    void followRefillsOnlyForWhatShows()
    {
        QFETCH(Change, change);
        QFETCH(bool, highlighted);
        QFETCH(bool, refilled);
        QList<Row> rows;
        for (qint64 id = 1; id <= 5; ++id)
            rows.append(Row{id, QStringLiteral("类别%1").arg(id), QString::number(id * 10)});
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称"), QStringLiteral("差额")}, {2000, 1000});
        ShownRows::fill(&list, made(rows));
        QCOMPARE(ReportRows::selectedId(&list), qint64(1));
        ReportRows::highlight(&list, 3);
        // With id 3 removed the list holds 1, 2, 4, 5, so the keyboard's third row is id 4.
        if (!highlighted) // deleted here
            ReportRows::removeSelected(&list, ReportRows::NothingHighlighted);
        // Kept only to compare addresses, never read later, since a refill may delete the item.
        // The fresh rows are built before follow runs, so none of them can take the address of an
        // item still alive.
        QTreeWidgetItem* first = list.topLevelItem(0);
        const QString keys = list.currentItem()->text(1);

        switch (change) {
        case Change::Nothing:
            // The list has already lost id 3, so the fresh rows must lose it too, or this case
            // would test a missing row.
            if (!highlighted)
                rows.removeAt(2);
            break;
        case Change::LastColumn:
            // Index 4 is id 5, away from the highlighted id 3 and the keyboard's id 4, so the
            // checks of both places still hold.
            rows[4].amount = QStringLiteral("99");
            break;
        case Change::Colour:
            rows[4].red = true;
            break;
        case Change::Tick:
            rows[4].ticked = true;
            break;
        case Change::Id:
            rows[4].id = 50;
            break;
        case Change::RowAdded:
            rows.append(Row{6, QStringLiteral("新"), QStringLiteral("0")});
            break;
        case Change::RowGone:
            // Moves id 3 from index 2 to 1, so a highlight restored by position would land on id 4
            // and fail.
            rows.removeFirst();
            break;
        }
        // With id 1 gone the rows are 2, 3, 4, 5 and id 3 sits at index 1; otherwise it is at
        // index 2.
        if (!highlighted && change != Change::Nothing)
            rows.removeAt(change == Change::RowGone ? 1 : 2); // the row deleted here is gone there too
        // Created after the set-up, so it counts just the signals sent during follow; even a
        // refill must send none.
        QSignalSpy selection(&list, &QTreeWidget::itemSelectionChanged);
        QCOMPARE(ShownRows::follow(&list, made(rows)), refilled);
        QCOMPARE(list.topLevelItem(0) == first, !refilled);
        QCOMPARE(selection.count(), 0);
        QCOMPARE(ReportRows::selectedId(&list), highlighted ? qint64(3) : qint64(0));
        QCOMPARE(list.currentItem()->text(1), keys);
        QVERIFY(ShownRows::same(&list, made(rows)));
    }
};

QUORVEL_TEST(TestShownRows)
#include "tst_shownrows.moc"
