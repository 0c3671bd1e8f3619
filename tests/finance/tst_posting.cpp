/*
 * Checks that money postings keep account balances, records and categories consistent, and that
 * refused or failed operations leave the tables unchanged. The helpers in the unnamed namespace
 * seed accounts and build records, the tests drive PostingStore and FinanceStore, and the results
 * are read back as integer cents or as a text snapshot taken before and after. The database behind
 * Db is the shared state: a fixture is set up before each test row, accounts are created before
 * the records that name them, and failure triggers are installed only after seeding.
 */
#include "FinanceSeed.h"
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"

#include <QRandomGenerator>
#include <QTest>
#include <functional>
#include <limits>

using namespace Finance;

namespace {

// Tests use this fixed date instead of the real one. A transfer is given no date, yet transfers()
// expects its rows under this day, so the value has to match the date the posting code sees while
// a fixture is active.
const QDate Today(2026, 12, 13);

// The outcome of addAccount is not looked at here, so callers have to pass a name that no account
// or leftover record holds. The id comes back through the out parameter.
qint64 account(const QString& name, qint64 cents)
{
    Account a;
    a.zhname = name;
    a.leixing = QStringLiteral("现金");
    a.cents = cents;
    a.addtime = Today;
    qint64 id = 0;
    PostingStore::addAccount(a, &id);
    return id;
}

// Dereferences the loaded account without a check, so the account must still exist. It reads the
// stored row again on each call, which is how tests see what a posting did.
qint64 balance(qint64 accountId)
{
    return PostingStore::loadAccount(accountId)->cents;
}

// A record points at its account by name, not by id, which is why renames have to reach the
// records. The id is 0 because the store assigns it. Several tests rely on the default reason when
// they delete records by reason.
MoneyRecord record(int kind, const QString& accountName, qint64 cents,
                   const QString& reason = QStringLiteral("工资"))
{
    return MoneyRecord{
        0, reason, kind, accountName, QStringLiteral("类别"), cents, Today, QStringLiteral("备注")};
}

// Every row of the tables a posting may touch, as text.
QString snapshot()
{
    // These are the same four tables that failAtWrite guards. A table added to one list belongs in
    // the other too, or a partial write there would go unnoticed.
    return Seed::snapshot({"zhanghao", "shouzhi", "shouzhitype", "zhanghaotype"});
}

// Makes the `n`-th write (1-based) to zhanghao, shouzhi, shouzhitype or zhanghaotype fail.
void failAtWrite(int n)
{
    // Temp objects belong to the database connection, so a second call on the same connection
    // would fail on the existing table. That is why the failure test builds a new fixture for each
    // n.
    Db::exec(QStringLiteral("create temp table countdown (n integer)"));
    Db::exec(QStringLiteral("insert into countdown values (?)"), {n});
    for (const char* table : {"zhanghao", "shouzhi", "shouzhitype", "zhanghaotype"}) {
        for (const char* event : {"insert", "update", "delete"}) {
            // SQLite triggers run once per affected row, so a delete of two rows counts as two
            // writes. With n = 2 the first write lowers the counter to 1 and passes, the second
            // reaches 0 and aborts. The abort undoes only the current statement; taking back
            // earlier ones is left to the operation's own transaction, which is what the test
            // examines.
            Db::exec(
                QStringLiteral("create temp trigger fail_%1_%2 before %2 on main.%1 begin "
                               "update countdown set n = n - 1; "
                               "select raise(abort, 'injected') where (select n from countdown) = 0; end")
                    .arg(QLatin1String(table), QLatin1String(event)));
        }
    }
}

// Per account: base (created or last set balance) plus what its records add.
qint64 expectedBalance(const QString& name, qint64 base)
{
    // Each amount is rounded to whole cents before summing, so no floating point error builds up.
    // Kind 1 subtracts; other kinds add their stored amount with its sign, so a transfer out has
    // to be stored as negative. Base 1000 with an income of 2.50 and an expense of 1.00 gives 1000
    // + 250 - 100 = 1150. Without records the sum is null and coalesce makes it 0.
    return base + Db::scalar(QStringLiteral(
                                 "select coalesce(sum(case when shouzhi = 1 then -cast(round(moneys * 100) "
                                 "as integer) else cast(round(moneys * 100) as integer) end), 0) "
                                 "from shouzhi where zhanghao = ?"),
                             {name})
                      .toLongLong();
}

// A readable balance that one more posting takes past the limit.
QVariant nearLimit()
{
    // It lies 100 cents under the limit, and the tests post 200, which would end 100 cents above
    // it. The value itself must stay readable, so that the refusal comes from the result and not
    // from the stored balance.
    return Money::toValue(Money::maxCents - 100);
}

} // namespace

// QtTest runs the private slots as tests, apart from init, cleanup and those ending in _data,
// which supply the rows for the slot with the matching name.
class TestPosting : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Runs before each test function and before each data row, so rows do not see each other's
    // accounts or records.
    void init() { f = std::make_unique<Fixture>(); }
    // Drops the fixture before the next init builds one; the assignment there alone would
    // construct the new fixture while the old one was still alive.
    void cleanup() { f.reset(); }

    // Generated sequences of every operation, account deletes and reused names among them, keep each
    // balance equal to its base plus its records; a name still carried by records of a deleted
    // account is never taken by a new or renamed account.
    void balancesFollowRecords()
    {
        QRandomGenerator random(20261213);
        // A small pool makes repeated names common. The quote checks that names are bound as
        // values, and the pair differing only in case must count as one account name.
        const QStringList names{"现金", "银行卡", "O'Neil", "钱包", "o'neil", "信用卡"};
        QMap<qint64, qint64> base; // live accounts and their bases
        // True when records carry the name but no live account does, which is the state left
        // behind by deleting an account that had records.
        auto orphaned = [](const QString& name) {
            return Db::scalar(
                       QStringLiteral("select count(*) from shouzhi where zhanghao = ? and zhanghao not in "
                                      "(select zhname from zhanghao)"),
                       {name})
                       .toLongLong() > 0;
        };
        // A live account with the name wins over leftover records. exceptId lets an account keep
        // its own name when renamed to itself; a new account passes 0.
        auto expectedCheck = [&](const QString& name, qint64 exceptId) {
            return PostingStore::accountNameTaken(name, exceptId) ? AccountChange::NameTaken
                   : orphaned(name)                               ? AccountChange::NameInRecords
                                                                  : AccountChange::Done;
        };
        auto anyName = [&] { return names.at(random.bounded(int(names.size()))); };
        auto addAccount = [&](qint64 cents) {
            Account a;
            a.zhname = anyName();
            a.cents = cents;
            // Worked out before the call, because a successful add makes the name taken and would
            // change the answer.
            const AccountChange expected = expectedCheck(a.zhname, 0);
            qint64 id = 0;
            QCOMPARE(PostingStore::addAccount(a, &id), expected);
            if (expected == AccountChange::Done)
                base[id] = cents;
        };
        // A repeated name is refused, so fewer than three accounts may exist after this loop.
        for (int i = 0; i < 3; ++i)
            addAccount(random.bounded(100000));
        // Needs at least one live account, as there is no valid index into an empty list. The loop
        // below tests base.isEmpty() before any branch that calls this.
        auto anyId = [&] { return base.keys().at(random.bounded(int(base.size()))); };
        auto anyAccount = [&] { return PostingStore::loadAccount(anyId())->zhname; };
        // Gives 0 when no record matches, and the callers then skip their step.
        auto anyRecord = [&]() -> qint64 {
            return Db::scalar(
                       QStringLiteral("select id from shouzhi where shouzhi < 3 order by random() limit 1"))
                .toLongLong();
        };
        for (int step = 0; step < 600; ++step) {
            // Values 0 to 2 all add a record, about three steps in ten, so that changes, deletes
            // and renames have records to work on.
            const int op = random.bounded(10);
            // The range runs from -500 to 199999, so negative amounts and balances occur as well.
            // The transfer branch takes the absolute value.
            const qint64 cents = random.bounded(-500, 200000);
            if (base.isEmpty())
                addAccount(cents);
            else if (op <= 2)
                PostingStore::addRecord(record(random.bounded(2), anyAccount(), cents));
            else if (op == 3) {
                // The picked record may belong to a deleted account. Then there is no old balance
                // to reverse, and only the new account may move. The kind passed here is ignored,
                // as the stored one stays.
                if (const qint64 id = anyRecord())
                    PostingStore::changeRecord(id, record(0, anyAccount(), cents));
            } else if (op == 4) {
                if (const qint64 id = anyRecord())
                    PostingStore::deleteRecord(id);
            } else if (op == 5) {
                // Both ids may be the same, and the source may hold too little. The answer is not
                // examined, since the balances must add up whether the transfer was made or
                // refused.
                PostingStore::transfer(anyId(), anyId(), qAbs(cents));
            } else if (op == 6) {
                const qint64 id = anyId();
                Account a = *PostingStore::loadAccount(id);
                a.zhname = anyName();
                const AccountChange expected = expectedCheck(a.zhname, id);
                // The base stays as it is after a rename: the records have to take the new name
                // along, or the sum for that name would lose them and the check below would fail.
                QCOMPARE(PostingStore::updateAccount(id, a, false), expected);
            } else if (op == 7) {
                const qint64 id = anyId();
                Account a = *PostingStore::loadAccount(id);
                a.cents = cents;
                PostingStore::updateAccount(id, a, true);
                // Setting a balance by hand moves the base, not the records. If the records add up
                // to 300 and the balance is set to 1000, the base becomes 700, and 700 + 300 gives
                // 1000 again at the check.
                base[id] = cents - (expectedBalance(a.zhname, 0));
            } else if (op == 8) {
                // The last account is deleted only in about one of four attempts, so the empty
                // state is reached now and then without dominating the run.
                if (base.size() > 1 || random.bounded(4) == 0) {
                    const qint64 id = anyId();
                    QVERIFY(PostingStore::deleteAccount(id));
                    base.remove(id);
                }
            } else {
                addAccount(cents);
            }
            // Checks all live accounts after each step, not just the one used, so an amount posted
            // to the wrong account shows up at the step that caused it.
            for (auto it = base.cbegin(); it != base.cend(); ++it) {
                const Account a = *PostingStore::loadAccount(it.key());
                QVERIFY2(
                    a.cents == expectedBalance(a.zhname, it.value()),
                    qPrintable(QStringLiteral("step %1 op %2 account %3").arg(step).arg(op).arg(a.zhname)));
            }
        }
        // Proves that the run really left records without an account; otherwise the rule about
        // reused names would not have been exercised.
        QVERIFY(Db::scalar("select count(*) from shouzhi where zhanghao not in (select zhname from zhanghao)")
                    .toInt() > 0);
    }

    // A stored balance or record amount that cannot be read, or a result beyond the limit, refuses
    // the posting and leaves every row as it was.
    void postingsBeyondTheLimitAreRefused_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("operation");
        const QVariant limit = nearLimit();
        // Three kinds of unreadable balance for each operation. 1e17 yuan would be 1e19 cents,
        // more than a qint64 can hold (about 9.22e18) and far past the 2^53 up to which a double
        // holds each whole number.
        for (const char* op :
             {"add", "change", "delete", "transfer in", "transfer out", "transfer out 2 yuan"}) {
            const QString name = QString::fromLatin1(op);
            QTest::newRow(qPrintable(name + " on text")) << QVariant(QStringLiteral("abc")) << name;
            QTest::newRow(qPrintable(name + " beyond exact")) << QVariant(1e17) << name;
            QTest::newRow(qPrintable(name + " on infinity"))
                << QVariant(std::numeric_limits<double>::infinity()) << name;
        }
        // Only operations that raise the balance of A can pass the limit, so delete and transfer
        // out have no row here.
        QTest::newRow("add passes the limit") << limit << "add";
        QTest::newRow("change passes the limit") << limit << "change";
        QTest::newRow("transfer passes the limit") << limit << "transfer in";
        // Here the record's amount is damaged instead of a balance, so the stored column stays
        // empty and is not used.
        QTest::newRow("bad record amount") << QVariant() << "bad record";
    }

    void postingsBeyondTheLimitAreRefused()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, operation);
        // A receives the damaged or near-limit balance. B starts at 100000 and the income of 500
        // brings it to 100500, the value it must still have at the end.
        const qint64 a = account("A", 0);
        const qint64 b = account("B", 100000);
        const qint64 rec = PostingStore::addRecord(record(Income, "B", 500));
        // Bad values are written straight to the tables, and only after seeding, so that the
        // seeding itself works on readable amounts.
        if (operation == "bad record")
            Db::exec("update shouzhi set moneys = 'x' where id = ?", {rec});
        else
            Db::exec("update zhanghao set moneys = ? where id = ?", {stored, a});
        // Only the name in the record changes, so the 500 stays in the balance of B.
        if (operation == "delete") // the record to delete sits on the unreadable account
            Db::exec("update shouzhi set zhanghao = 'A' where id = ?", {rec});
        const QString before = snapshot();
        // A transfer answers which balance it cannot read; the rest throw.
        const QMap<QString, std::function<TransferResult()>> run{
            {"add", [] { return PostingStore::addRecord(record(Income, "A", 200)), TransferResult::Done; }},
            {"change",
             [rec] {
                 // The comma drops the store's own answer, and Done merely fits the map's
                 // signature. Returning at all makes the test fail, since this operation has to
                 // throw.
                 return PostingStore::changeRecord(rec, record(Income, "A", 200)), TransferResult::Done;
             }},
            {"delete", [rec] { return PostingStore::deleteRecord(rec), TransferResult::Done; }},
            {"transfer in", [a, b] { return PostingStore::transfer(b, a, 200); }},
            {"transfer out", [a, b] { return PostingStore::transfer(a, b, 0); }},
            // An unreadable balance is not "not enough": the transfer says it cannot be read.
            {"transfer out 2 yuan", [a, b] { return PostingStore::transfer(a, b, 200); }},
            {"bad record", [rec] { return PostingStore::deleteRecord(rec), TransferResult::Done; }},
        };
        const bool readable = stored == nearLimit();
        // A holds the damaged balance. It is the receiving side for "transfer in" and the paying
        // side for the other transfers. The zero-cent transfer out shows that the balance is
        // judged even when no amount could be too large for it.
        const TransferResult unreadable =
            operation == "transfer in" ? TransferResult::InUnreadable : TransferResult::OutUnreadable;
        try {
            // The names in the data rows must match the keys of the map. An unknown key gives an
            // empty function, and calling that throws std::bad_function_call, which the handler
            // below does not catch.
            const TransferResult result = run[operation]();
            QVERIFY2(operation.startsWith("transfer") && !readable, "posting was not refused");
            QCOMPARE(int(result), int(unreadable));
        } catch (const DbError& e) {
            // Transfers may throw only when the balance was readable and the sum would pass the
            // limit; on an unreadable balance they have to answer with a result.
            QVERIFY(!operation.startsWith("transfer") || readable);
            QVERIFY2(e.message().contains(QStringLiteral("没有")), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(balance(b), qint64(100500));
    }

    // A failure at any write of an operation leaves every table as it was.
    void failureLeavesEverythingAsBefore_data()
    {
        QTest::addColumn<QString>("operation");
        // Each name must be a key of the map in the test below.
        for (const char* op : {"add", "change", "delete", "deleteByReason", "replaceByReason", "transfer",
                               "editAccount", "renameAccountType", "ensureCategory"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }

    void failureLeavesEverythingAsBefore()
    {
        QFETCH(QString, operation);
        const QMap<QString, std::function<void(qint64, qint64, qint64)>> run{
            {"add", [](qint64, qint64, qint64) { PostingStore::addRecord(record(Expense, "A", 700)); }},
            {"change",
             [](qint64, qint64, qint64 rec) { PostingStore::changeRecord(rec, record(0, "B", 900)); }},
            {"delete", [](qint64, qint64, qint64 rec) { PostingStore::deleteRecord(rec); }},
            {"deleteByReason",
             [](qint64, qint64, qint64) { PostingStore::deleteRecordsByReason("采购单编号：1"); }},
            {"replaceByReason",
             [](qint64, qint64, qint64) {
                 PostingStore::replaceRecordsByReason("采购单编号：1",
                                                      record(Expense, "B", 300, "采购单编号：1"));
             }},
            {"transfer", [](qint64 a, qint64 b, qint64) { PostingStore::transfer(a, b, 500); }},
            {"editAccount",
             [](qint64 a, qint64, qint64) {
                 // Changes name and amount together, so that the account row and the records
                 // carrying its name both have to be written.
                 Account acc = *PostingStore::loadAccount(a);
                 acc.zhname = "C";
                 acc.cents = 1;
                 PostingStore::updateAccount(a, acc, true);
             }},
            {"renameAccountType", [](qint64, qint64, qint64) { FinanceSeed::renameAccountType(1, "储蓄"); }},
            {"ensureCategory",
             [](qint64, qint64, qint64) { FinanceStore::ensureCategory(Expense, "采购支出"); }},
        };
        int writes = 0;
        // Lets the first write fail, then the second, and so on until the operation gets through.
        // An operation with three writes fails for n = 1, 2 and 3 and completes at n = 4, so
        // writes becomes 3.
        for (int n = 1;; ++n) {
            Fixture fresh;
            const qint64 a = account("A", 10000);
            const qint64 b = account("B", 2000);
            // The seeded accounts use this type name, so renaming the type has accounts to update
            // as well. The rename refers to id 1, which has to be this row.
            FinanceStore::addAccountType(QStringLiteral("现金"));
            const qint64 rec = PostingStore::addRecord(record(Income, "A", 1000));
            // Two records on different accounts share the reason, so the operations by reason
            // change several rows and can be stopped halfway.
            PostingStore::addRecord(record(Expense, "A", 100, "采购单编号：1"));
            PostingStore::addRecord(record(Expense, "B", 200, "采购单编号：1"));
            const QString before = snapshot();
            // Installed after the seeding and the snapshot, so the countdown counts only the
            // writes of the operation under test.
            failAtWrite(n);
            try {
                run[operation](a, b, rec);
            } catch (const DbError&) {
                QCOMPARE(snapshot(), before);
                continue;
            }
            writes = n - 1;
            // Guards against an operation that reports success without changing anything, for
            // which the earlier comparisons would prove nothing.
            QVERIFY(snapshot() != before);
            break;
        }
        // Fails if no trigger fired at all, since the operation would then complete at n = 1 with
        // 0 writes.
        QVERIFY(writes >= 1);
    }

    void transfers_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("result");
        // The limit is inclusive: 10000 out of 10000 may go and leaves 0, while 10001 is refused.
        QTest::newRow("whole balance") << "A"
                                       << "B" << qint64(10000) << int(TransferResult::Done);
        QTest::newRow("a cent too much") << "A"
                                         << "B" << qint64(10001) << int(TransferResult::NotEnough);
        QTest::newRow("same account, zero") << "A"
                                            << "A" << qint64(0) << int(TransferResult::SameAccount);
        QTest::newRow("account deleted meanwhile") << "A"
                                                   << "gone" << qint64(100) << int(TransferResult::NoAccount);
    }

    void transfers()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, cents);
        QFETCH(int, result);
        QMap<QString, qint64> ids{
            {"A", account("A", 10000)}, {"B", account("B", 5)}, {"gone", account("gone", 0)}};
        // The id stays in the map after the delete, standing for an account that was chosen and
        // then removed.
        PostingStore::deleteAccount(ids["gone"]);
        QCOMPARE(int(PostingStore::transfer(ids[from], ids[to], cents)), result);
        // Starts before Today, so a row written by a refused transfer would be listed here.
        const QList<TransferRow> rows = FinanceStore::transfersSince(QDate(2026, 12, 1));
        if (result != int(TransferResult::Done)) {
            QVERIFY(rows.isEmpty());
            QCOMPARE(balance(ids["A"]), qint64(10000));
            return;
        }
        QCOMPARE(balance(ids["A"]), qint64(0));
        // 5 + 10000. The paying row comes first in the list and carries a negative amount, the
        // receiving row a positive one.
        QCOMPARE(balance(ids["B"]), qint64(10005));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].yuanyin, QStringLiteral("转帐支出"));
        QCOMPARE(rows[0].zhname, QStringLiteral("A"));
        QCOMPARE(rows[0].cents, qint64(-10000));
        QCOMPARE(rows[1].yuanyin, QStringLiteral("转帐收入"));
        QCOMPARE(rows[1].cents, qint64(10000));
        QCOMPARE(rows[1].addtime, Today);
        const MoneyRecord stored = *PostingStore::loadRecord(rows[0].id);
        QCOMPARE(stored.shouzhi, int(Transfer));
        QVERIFY(stored.leixing.isEmpty());
    }

    // The stored values are reversed, whatever the caller shows; the kind decides the direction.
    void changeMovesOldAndNewAccount_data()
    {
        // The columns a and b hold how far A moves when the record leaves it and the final balance
        // of B. For an income, A gives back 10000 and B gains 8000; for an expense both signs turn
        // round.
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::newRow("income") << int(Income) << qint64(-10000) << qint64(8000);
        QTest::newRow("expense") << int(Expense) << qint64(10000) << qint64(-8000);
    }

    void changeMovesOldAndNewAccount()
    {
        QFETCH(int, kind);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        const qint64 idA = account("A", 0);
        const qint64 idB = account("B", 0);
        const qint64 rec = PostingStore::addRecord(record(kind, "A", 10000));
        const qint64 afterAdd = balance(idA);
        // Reversing and posting the same amount cancel out. In the expense row, using the passed
        // kind would move A from -10000 to 10000, so an unchanged balance shows that the stored
        // kind was used.
        QVERIFY(PostingStore::changeRecord(rec, record(Income /* ignored: kind stays */, "A", 10000)));
        QCOMPARE(balance(idA), afterAdd);
        QVERIFY(PostingStore::changeRecord(rec, record(Income, "B", 8000, "新原因")));
        QCOMPARE(balance(idA) - afterAdd, a);
        QCOMPARE(balance(idB), b);
        const MoneyRecord stored = *PostingStore::loadRecord(rec);
        QCOMPARE(stored.shouzhi, kind);
        QCOMPARE(stored.yuanyin, QStringLiteral("新原因"));
        QVERIFY(PostingStore::deleteRecord(rec));
        QCOMPARE(balance(idB), qint64(0));
        // The record is gone by now, so both calls must answer false and must not reverse its
        // amount a second time.
        QVERIFY(!PostingStore::changeRecord(rec, record(Income, "B", 1)));
        QVERIFY(!PostingStore::deleteRecord(rec));
        QCOMPARE(balance(idB), qint64(0));
    }

    // The finance window's add and modify check, in the transaction that writes, that an account or
    // category the user chose exists; a record keeps its own gone ones, but no new amount is posted
    // to a gone account. A refusal writes nothing.
    void checkedSavesPostNothingOnWhatIsGone_data()
    {
        QTest::addColumn<QString>("was"); // the stored record's account; empty: 新增
        QTest::addColumn<QString>("wasCategory");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("check");
        // A starts at 10000, and a stored record on A takes 1000 off before the save is tried. A
        // refused change therefore shows 9000, and a change to 700 shows 10000 - 700 = 9300.
        QTest::addColumn<qint64>("balanceA");
        const int done = int(RecordCheck::Done), noAccount = int(RecordCheck::NoAccount);
        const int noCategory = int(RecordCheck::NoCategory), accountGone = int(RecordCheck::AccountGone);
        QTest::newRow("add to a gone account") << ""
                                               << ""
                                               << "B"
                                               << "餐饮" << qint64(500) << noAccount << qint64(10000);
        QTest::newRow("add to a gone category") << ""
                                                << ""
                                                << "A"
                                                << "旧类" << qint64(500) << noCategory << qint64(10000);
        // An empty category means none was chosen, so there is nothing to look up and the expense
        // is posted.
        QTest::newRow("add without category") << ""
                                              << ""
                                              << "A"
                                              << "" << qint64(500) << done << qint64(9500);
        // Found only as itself: "a" is not account A.
        QTest::newRow("add, name in another case") << ""
                                                   << ""
                                                   << "a"
                                                   << "餐饮" << qint64(500) << noAccount << qint64(10000);
        QTest::newRow("own gone account, same amount") << "B"
                                                       << "餐饮"
                                                       << "B"
                                                       << "餐饮" << qint64(1000) << done << qint64(10000);
        QTest::newRow("own gone account, new amount")
            << "B"
            << "餐饮"
            << "B"
            << "餐饮" << qint64(700) << accountGone << qint64(10000);
        // The old 1000 was posted to B, so A pays only the new 700.
        QTest::newRow("off a gone account") << "B"
                                            << "餐饮"
                                            << "A"
                                            << "餐饮" << qint64(700) << done << qint64(9300);
        QTest::newRow("own gone category, new amount") << "A"
                                                       << "旧类"
                                                       << "A"
                                                       << "旧类" << qint64(700) << done << qint64(9300);
        QTest::newRow("onto a gone category") << "A"
                                              << "餐饮"
                                              << "A"
                                              << "旧类" << qint64(1000) << noCategory << qint64(9000);
        QTest::newRow("onto a gone account") << "A"
                                             << "餐饮"
                                             << "B"
                                             << "餐饮" << qint64(1000) << noAccount << qint64(9000);
    }

    void checkedSavesPostNothingOnWhatIsGone()
    {
        QFETCH(QString, was);
        QFETCH(QString, wasCategory);
        QFETCH(QString, account);
        QFETCH(QString, category);
        QFETCH(qint64, cents);
        QFETCH(int, check);
        QFETCH(qint64, balanceA);
        // The global qualifier is needed because the fetched column named account hides the helper
        // function.
        const qint64 a = ::account("A", 10000);
        const qint64 b = ::account("B", 0);
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"));
        qint64 old = 0;
        FinanceStore::addCategory(Expense, QStringLiteral("旧类"), &old);
        // The record has to be stored before its account and category are deleted, so that it
        // keeps names which no longer exist.
        const qint64 rec = was.isEmpty() ? 0
                                         : PostingStore::addRecord({0, "r", Expense, was, wasCategory, 1000,
                                                                    Today, QStringLiteral("N")});
        PostingStore::deleteAccount(b);
        FinanceStore::deleteCategory(old, QStringLiteral("旧类"));
        const QString before = snapshot();
        const MoneyRecord r{0, "r", Expense, account, category, cents, Today, QStringLiteral("N")};
        // A change passes the record as it was loaded along with the new values, so a name the
        // record already had can be told from a newly chosen one.
        const RecordSave saved =
            was.isEmpty() ? PostingStore::addCheckedRecord(r)
                          : PostingStore::changeCheckedRecord(rec, *PostingStore::loadRecord(rec), r);
        QCOMPARE(int(saved.check), check);
        QCOMPARE(balance(a), balanceA);
        if (check != int(RecordCheck::Done)) {
            QCOMPARE(snapshot(), before);
            // The returned name says which choice is missing: the category for NoCategory, the
            // account for the other refusals.
            QCOMPARE(saved.name, check == int(RecordCheck::NoCategory) ? category : account);
            return;
        }
        const MoneyRecord stored = *PostingStore::loadRecord(saved.id);
        QCOMPARE(stored.zhanghao, account);
        QCOMPARE(stored.leixing, category);
        QCOMPARE(stored.cents, cents);
    }

    void accountNamesAreUniqueAndRenamesCarryToRecords()
    {
        const qint64 cash = account("Cash", 1000);
        const qint64 bank = account("银行", 0);
        Account dup;
        dup.zhname = QStringLiteral("cash"); // the column compares case-blind
        QCOMPARE(PostingStore::addAccount(dup), AccountChange::NameTaken);
        PostingStore::addRecord(record(Income, "Cash", 250));
        PostingStore::addRecord(record(Income, "银行", 50));
        Account a = *PostingStore::loadAccount(bank);
        a.zhname = QStringLiteral("CASH");
        QCOMPARE(PostingStore::updateAccount(bank, a, false), AccountChange::NameTaken);
        QCOMPARE(PostingStore::loadAccount(bank)->zhname, QStringLiteral("银行"));

        // A balance posted after the account was chosen survives an edit that keeps the amount.
        a = *PostingStore::loadAccount(cash);
        // Posted after a was loaded, so a.cents is stale at 1250. With false the update must not
        // write it back: 1000 + 250 - 100 leaves 1150.
        PostingStore::addRecord(record(Expense, "Cash", 100));
        a.zhname = QStringLiteral("钱包");
        QCOMPARE(PostingStore::updateAccount(cash, a, false), AccountChange::Done);
        QCOMPARE(balance(cash), qint64(1150));
        const QList<MoneyRecord> rows = PostingStore::records(Income, Today, Today); // newest first
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].zhanghao, QStringLiteral("银行"));
        QCOMPARE(rows[1].zhanghao, QStringLiteral("钱包"));
        QCOMPARE(PostingStore::accountNames(), (QStringList{"钱包", "银行"}));
        a.cents = 50000;
        QCOMPARE(PostingStore::updateAccount(cash, a, true), AccountChange::Done);
        QCOMPARE(balance(cash), qint64(50000));

        // Deleting an account leaves its records; they then move no balance.
        QVERIFY(PostingStore::deleteAccount(cash));
        // An update by an id that no longer exists must report this instead of creating the
        // account again.
        QCOMPARE(PostingStore::updateAccount(cash, a, true), AccountChange::Gone);
        // Its name stays with those records: no new or renamed account adopts them.
        Account reuse;
        reuse.zhname = QStringLiteral("钱包");
        QCOMPARE(PostingStore::addAccount(reuse), AccountChange::NameInRecords);
        Account renamed = *PostingStore::loadAccount(bank);
        renamed.zhname = QStringLiteral("钱包");
        QCOMPARE(PostingStore::updateAccount(bank, renamed, false), AccountChange::NameInRecords);
        QCOMPARE(PostingStore::loadAccount(bank)->zhname, QStringLiteral("银行"));
        QCOMPARE(PostingStore::accountNames(), QStringList{"银行"});
        // Three records used the default reason: 250 and 100 on the deleted account and 50 on 银行.
        // Only the 50 still has a balance to reverse, so 银行 goes back to 0. With no record left
        // under 钱包, the name becomes free again.
        QCOMPARE(PostingStore::deleteRecordsByReason(QStringLiteral("工资")), 3);
        QCOMPARE(balance(bank), qint64(0));
        QCOMPARE(PostingStore::addAccount(reuse), AccountChange::Done);
    }

    void recordsByReasonAndMissingCategories()
    {
        const qint64 a = account("A", 0);
        const qint64 b = account("B", 0);
        PostingStore::addRecord(record(Expense, "A", 5000, "采购单编号：7"));
        // The longer number starts with the same digits, so matching by prefix instead of the
        // whole reason would remove this record too.
        PostingStore::addRecord(record(Expense, "A", 100, "采购单编号：70"));
        const qint64 replaced = PostingStore::replaceRecordsByReason(
            "采购单编号：7", record(Expense, "B", 6000, "采购单编号：7"));
        QCOMPARE(PostingStore::loadRecord(replaced)->zhanghao, QStringLiteral("B"));
        QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 2);
        // The replaced 5000 goes back to A, leaving only the 100 of the other order. The new
        // record takes 6000 from B.
        QCOMPARE(balance(a), qint64(-100));
        QCOMPARE(balance(b), qint64(-6000));
        QCOMPARE(PostingStore::deleteRecordsByReason("采购单编号：7"), 1);
        QCOMPARE(PostingStore::deleteRecordsByReason("采购单编号：7"), 0);
        QCOMPARE(balance(b), qint64(0));

        QVERIFY(!FinanceStore::categoryExists(Expense, "采购支出"));
        // True means that the category was created by this call; a second call finds it and
        // answers false.
        QVERIFY(FinanceStore::ensureCategory(Expense, "采购支出"));
        QVERIFY(!FinanceStore::ensureCategory(Expense, "采购支出"));
        QVERIFY(FinanceStore::ensureCategory(Income, "采购支出")); // kinds are apart
        QCOMPARE(FinanceStore::categories(Expense).size(), 1);
        QCOMPARE(FinanceStore::categories(Expense).first().name, QStringLiteral("采购支出"));
    }

    // Inside a caller's transaction, an answer that writes nothing must not spoil the caller's work.
    void refusalsInsideAnOuterTransactionKeepItsWork()
    {
        const qint64 a = account("A", 100);
        FinanceStore::ensureCategory(Expense, "采购支出");
        Db::Transaction tx;
        PostingStore::addRecord(record(Expense, "A", 40));
        QVERIFY(!FinanceStore::ensureCategory(Expense, "采购支出"));
        QCOMPARE(PostingStore::transfer(a, a, 1), TransferResult::SameAccount);
        QCOMPARE(PostingStore::transfer(a, 999, 1), TransferResult::NoAccount);
        // An account's own name counts as taken when the account is added again, because an add
        // makes no exception for an existing id.
        QCOMPARE(PostingStore::addAccount(*PostingStore::loadAccount(a)), AccountChange::NameTaken);
        QVERIFY(!PostingStore::deleteRecord(999));
        tx.commit();
        // 100 - 40. Had one of the refusals rolled back the outer transaction, the expense would
        // be lost and the balance would still be 100.
        QCOMPARE(balance(a), qint64(60));
    }

    // A thousand postings of 0.10 make exactly 100.00, and hostile names post like any other.
    void manyPostingsStayExact()
    {
        const qint64 a = account("x'; drop table zhanghao; --", 0);
        // One transaction around all postings means that each one has to build on the uncommitted
        // balance left by the one before.
        Db::Transaction tx;
        for (int i = 0; i < 1000; ++i)
            PostingStore::addRecord(record(Income, "x'; drop table zhanghao; --", 10));
        tx.commit();
        // Adding 0.1 a thousand times as doubles ends slightly below 100, while whole cents give
        // 1000 * 10 = 10000.
        QCOMPARE(balance(a), qint64(10000));
        QCOMPARE(Db::scalar("select moneys from zhanghao where id = ?", {a}).toDouble(), 100.0);
    }

    void dayReadAndAccountTypes()
    {
        account("A", 0);
        PostingStore::addRecord(record(Income, "A", 1025, "奖金"));
        PostingStore::addRecord(record(Expense, "A", 300, "午饭"));
        MoneyRecord other = record(Income, "A", 1, "昨天");
        // A record on the day before must not appear in the day's list, although its kind and
        // account match.
        other.addtime = Today.addDays(-1);
        PostingStore::addRecord(other);
        const QList<DayMoney> income = FinanceStore::dayRecords(Today, Income);
        QCOMPARE(income.size(), 1);
        QCOMPARE(income[0].yuanyin, QStringLiteral("奖金"));
        QCOMPARE(income[0].cents, qint64(1025));
        QCOMPARE(FinanceStore::dayRecords(Today, Expense).size(), 1);

        const qint64 cash = FinanceStore::addAccountType(QStringLiteral("现金"));
        FinanceStore::addAccountType(QStringLiteral("现金")); // duplicates are allowed
        QVERIFY(FinanceSeed::renameAccountType(cash, QStringLiteral("零钱")));
        QCOMPARE(PostingStore::accounts().first().leixing, QStringLiteral("零钱"));
        // A delete refers to the name the list showed: renamed since, nothing goes.
        QCOMPARE(FinanceStore::deleteAccountType(cash, QStringLiteral("现金")),
                 RecordEdits::Result::ChangedSinceShown);
        QCOMPARE(FinanceStore::deleteAccountType(cash, QStringLiteral("零钱")), RecordEdits::Result::Done);
        QCOMPARE(FinanceStore::deleteAccountType(cash, QStringLiteral("零钱")), RecordEdits::Result::Gone);
        // Deleting a type leaves the accounts that use it alone, unlike a rename, which changes
        // their type text.
        QCOMPARE(PostingStore::accounts().first().leixing, QStringLiteral("零钱"));
        // What remains is the duplicate 现金, so the rename and the delete touched only the row with
        // the given id.
        QCOMPARE(FinanceStore::accountTypes().size(), 1);
        QVERIFY(!FinanceSeed::renameAccountType(cash, QStringLiteral("x")));
    }
};

// The test class is defined in a .cpp file, so the generated moc code has to be included here,
// after the class it refers to.
QUORVEL_TEST(TestPosting)
#include "tst_posting.moc"
