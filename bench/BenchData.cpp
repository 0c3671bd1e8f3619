/*
 * Builds the program folders the benchmarks run on and keeps them in a cache, one per task count
 * and version. `folder` looks for a finished folder first; when there is none it installs the
 * delivered files into a side folder, has `fill` write the rows and then renames the result into
 * place. `Rows` makes the rows and passes them through `Writer`, which holds a single transaction
 * open until `commit`. The values come from a generator with fixed seeds, so the order of the
 * calls and the number of draws decide every row after them. A change to either needs a new
 * kGeneratorVersion, or old cached files stay in use.
 */
#include "bench/BenchData.h"

#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "tasks/TaskCodes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <random>

namespace {

// Bump when the rows change, so cached files are rebuilt.
const int kGeneratorVersion = 5;

// The lists below are drawn from by index, so adding, removing or moving an entry changes the
// generated rows as much as a change in the code does.
const QStringList kWords = {QStringLiteral("写报告"), QStringLiteral("买菜"),   QStringLiteral("整理文件"),
                            QStringLiteral("回电话"), QStringLiteral("读书"),   QStringLiteral("开会"),
                            QStringLiteral("跑步"),   QStringLiteral("交水费"), QStringLiteral("备课"),
                            QStringLiteral("约朋友"), QStringLiteral("修电脑"), QStringLiteral("看医生")};
// Goods take their category from this list by number (`i % 6`), so every table that names a
// product can work out its category again without looking it up.
const QStringList kCategories = {QStringLiteral("工作"), QStringLiteral("生活"), QStringLiteral("学习"),
                                 QStringLiteral("家庭"), QStringLiteral("健康"), QStringLiteral("其他")};
const QStringList kPeople = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                             QStringLiteral("赵六")};

// Inserts through statements prepared once, on a connection of its own, in one transaction.
class Writer
{
public:
    // The random connection name keeps this connection apart from any other in the process. The
    // transaction begun here spans all inserts; committing row by row would make SQLite sync the
    // file for each one.
    explicit Writer(const QString& file) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (!db.open() || !db.transaction())
            throw DbError(QStringLiteral("cannot open %1: %2").arg(file, db.lastError().text()));
    }
    // Qt wants no query or database handle of a connection alive when it is removed. That holds
    // because the queries are locals of the `Rows` methods and are gone by now. Without an earlier
    // `commit`, the open transaction is lost with the connection.
    ~Writer() { QSqlDatabase::removeDatabase(m_name); }

    // The returned query belongs to this connection and is meant to be reused: the callers prepare
    // once before their loop and only bind new values for each row.
    QSqlQuery prepare(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.prepare(sql))
            throw DbError(q.lastError().text() + QStringLiteral(": ") + sql);
        return q;
    }
    // Values are bound by position, so their order must match the question marks of the statement,
    // not the names of the columns. Columns filled by a literal in the SQL take no place in the
    // list.
    static void run(QSqlQuery& q, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            throw DbError(q.lastError().text());
    }
    void exec(const QString& sql)
    {
        QSqlQuery q = prepare(sql);
        run(q, {});
    }
    // Until this succeeds the file holds none of the rows. Closing here lets go of the file before
    // `folder` renames the directory around it.
    void commit()
    {
        QSqlDatabase db = QSqlDatabase::database(m_name);
        if (!db.commit())
            throw DbError(db.lastError().text());
        db.close();
    }

private:
    QString m_name;
};

// Each method fills one area of the program. They share the generator, so an extra draw in one of
// them shifts the values of all that follow, up to the new seed in `busyShop`.
class Rows
{
public:
    Rows(Writer& w, int tasks) : m_w(w), m_tasks(tasks) {}

    // The order matters beyond the random values: `tasks` uses the role and goal ids set in
    // `roles`, `memos` the task ids, and `busyShop` the accounts and goods added before it.
    // `busyShop` stays last because it seeds the generator anew.
    void all()
    {
        setting();
        roles();
        tasks();
        memos();
        contacts();
        money();
        notes();
        journal();
        stock();
        goals();
        busyShop();
    }

private:
    // Gives 0 to n - 1 with one draw; n must be above 0. It takes the remainder rather than
    // std::uniform_int_distribution, whose results the standard leaves to each library, while the
    // sequence of mt19937 is fixed.
    int pick(int n) { return int(m_rng() % unsigned(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    QString dayText(int offset) const { return Db::dateText(BenchData::today().addDays(offset)); }
    // A day of the last ten years.
    QString pastDay() { return dayText(-pick(3650)); }
    // For example "买菜 4711". Titles may repeat; no code here relies on them being unique.
    QString title() { return kWords.at(pick(kWords.size())) + QStringLiteral(" %1").arg(pick(100000)); }

    void setting()
    {
        // Yesterday's login: the first login of "today" runs its duties.
        m_w.exec(QStringLiteral("update user set logindate='%1' where id=1").arg(dayText(-1)));
        // These are the same names `tasks` writes into the rwtype column, so each task's type is
        // found in this table.
        QSqlQuery q = m_w.prepare(QStringLiteral("insert into rwtype (rwtype) values (?)"));
        for (const QString& c : kCategories)
            Writer::run(q, {c});
    }

    // Ids are given outright so that `tasks` can compute them: role 3 is 1003 and its goals are
    // 1030 to 1034. With 8 roles of 5 goals the goal ids run from 1010 to 1084. The dates reach
    // 400 days to either side of today, so all forty are running.
    void roles()
    {
        QSqlQuery role =
            m_w.prepare(QStringLiteral("insert into juese (id, name, content) values (?, ?, '')"));
        QSqlQuery goal = m_w.prepare(QStringLiteral(
            "insert into mubiao (id, title, content, ksdate, jsdate, juese, zhuangtai, progress) "
            "values (?, ?, '', ?, ?, ?, 0, 0)"));
        for (int r = 1; r <= 8; ++r) {
            Writer::run(role, {1000 + r, QStringLiteral("角色%1").arg(r)});
            for (int g = 0; g < 5; ++g)
                Writer::run(goal, {1000 + r * 10 + g, QStringLiteral("目标%1-%2").arg(r).arg(g),
                                   dayText(-400), dayText(400), 1000 + r});
        }
    }

    // Every row starts out as a closed, done task with past dates; `shape` then overwrites the
    // fields that differ for its kind.
    void tasks()
    {
        QSqlQuery q = m_w.prepare(QStringLiteral("insert into renwu (title, content, grop, zhuangtai, today, "
                                                 "intime, lastday, juese, mubiao, zhongyao, "
                                                 "jinpo, myday, type1, xunhuan, weipai, rwtype) values (?, "
                                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < m_tasks; ++i) {
            // 0 means no role and no goal, which is one task in nine. Otherwise the goal is one of
            // the five of that same role: role 3 gives juese 1003 and mubiao 1030 to 1034.
            const int role = pick(9);
            // The order follows the column list above, and `shape` changes entries by their index,
            // so a column added in the middle must be added in three places. The first 30 tasks
            // get myday 1, 2, 3 in turn, ten of each; the rest get NoKey. A QVariant made from a
            // bare QMetaType is a null string and is stored as NULL.
            QVariantList v{title(),
                           QStringLiteral("内容"),
                           TaskCodes::Closed,
                           TaskCodes::Done,
                           pastDay(),
                           QVariant(QMetaType(QMetaType::QString)),
                           pastDay(),
                           role == 0 ? 0 : 1000 + role,
                           role == 0 ? 0 : 1000 + role * 10 + pick(5),
                           pick(2),
                           pick(2),
                           i < 30 ? 1 + i % 3 : TaskCodes::NoKey,
                           0,
                           QVariant(QMetaType(QMetaType::QString)),
                           TaskCodes::userMarkMoved(),
                           kCategories.at(pick(kCategories.size()))};
            // One roll from 0 to 99 settles the kind of the task, so the limits in `shape` read as
            // running percentages.
            shape(v, pick(100));
            Writer::run(q, v);
        }
    }

    // 70% closed, 10% done copies of recurring tasks, 1% recurring, the rest open in the six lists.
    void shape(QVariantList& v, int roll)
    {
        // Indexes into `v`, counted from 0 in the order of the insert's columns.
        enum { Grop = 2, Status = 3, Today = 4, Intime = 5, Type1 = 12, Xunhuan = 13, Weipai = 14 };
        // The bucket stays Closed as set in `tasks`; only the status varies, with about one in ten
        // given up.
        if (roll < 70) {
            v[Status] = chance(90) ? TaskCodes::Done : TaskCodes::GivenUp;
            return;
        }
        v[Status] = TaskCodes::Open;
        if (roll < 80) { // done copy: stays in the schedule bucket, closed
            v[Grop] = TaskCodes::Schedule;
            v[Status] = TaskCodes::Done;
            return;
        }
        // Only a roll of 80 gets here, hence the 1%. The recurrence key is made from the same type
        // and date that go into the row, so the two always agree.
        if (roll < 81) {
            const int type1 = 1 + pick(4);
            const QDate next = BenchData::today().addDays(pick(30));
            v[Grop] = TaskCodes::Schedule;
            v[Type1] = type1;
            v[Today] = Db::dateText(next);
            v[Xunhuan] = TaskCodes::recurrenceKey(type1, next);
            return;
        }
        // Schedule stands twice among the seven entries, so it gets two sevenths of the open
        // tasks. Rolls 81 to 99 reach this point, which makes about 5.4% of all tasks.
        static const int buckets[] = {TaskCodes::Inbox,     TaskCodes::DoNow,    TaskCodes::Reference,
                                      TaskCodes::Delegated, TaskCodes::Schedule, TaskCodes::Schedule,
                                      TaskCodes::Todo};
        const int grop = buckets[pick(7)];
        v[Grop] = grop;
        v[Today] = QVariant(QMetaType(QMetaType::QString));
        if (grop == TaskCodes::Schedule || grop == TaskCodes::DoNow) {
            // From 30 days ago to 59 days ahead, so about a third are overdue. Six in ten also get
            // a time on the quarter hour from 08:00:00 to 19:45:00: draws of 1 and 3 give
            // 09:45:00. The others keep a NULL time.
            v[Today] = dayText(pick(90) - 30);
            if (chance(60))
                v[Intime] = QStringLiteral("%1:%2:00")
                                .arg(8 + pick(12), 2, 10, QLatin1Char('0'))
                                .arg(pick(4) * 15, 2, 10, QLatin1Char('0'));
        } else if (grop == TaskCodes::Delegated) {
            // Delegated tasks fall due between today and 59 days ahead, and the mark that `tasks`
            // put into weipai gives way to a person's name.
            v[Today] = dayText(pick(60));
            v[Weipai] = kPeople.at(pick(kPeople.size()));
        }
    }

    // Memos point at task ids 1 to m_tasks, which are right only if renwu was empty before `tasks`
    // ran. This is one reason `fill` needs a freshly built file.
    void memos()
    {
        QSqlQuery q =
            m_w.prepare(QStringLiteral("insert into rerenwu (content, renwuid, djdate) values (?, ?, ?)"));
        for (int i = 0; i < m_tasks / 5; ++i)
            Writer::run(q, {QStringLiteral("进展记录 %1").arg(i), 1 + pick(m_tasks), pastDay()});
    }

    // Uses the numbers 0 to m_tasks / 50 - 1; `moreContacts` goes on from there, so the two never
    // give out the same number.
    void contacts()
    {
        QSqlQuery q = contactInsert();
        for (int i = 0; i < m_tasks / 50; ++i)
            contact(q, i);
    }
    QSqlQuery contactInsert()
    {
        return m_w.prepare(QStringLiteral(
            "insert into renji (name, sex, tel, leibie, birthday, nongli) values (?, ?, ?, ?, ?, ?)"));
    }
    // `i` ends up in both the name and the telephone number, which keeps contacts apart although
    // only four names are drawn from.
    void contact(QSqlQuery& q, int i)
    {
        static const QStringList months = {QStringLiteral("正月"), QStringLiteral("三月"),
                                           QStringLiteral("八月")};
        // Days stop at 28 so that every month drawn gives a valid date.
        const QDate birthday = QDate(1950 + pick(60), 1 + pick(12), 1 + pick(28));
        Writer::run(q,
                    {kPeople.at(pick(kPeople.size())) + QString::number(i), pick(2),
                     QStringLiteral("010-%1").arg(10000000 + i), pick(5), Db::dateText(birthday),
                     months.at(pick(months.size())) + QStringLiteral("初%1").arg(QChar(0x4e00 + pick(3)))});
    }

    void money()
    {
        // Other rows refer to an account by its name, 账户0 to 账户4, so the count of five here must
        // match each `pick(5)` that builds such a name. The accounts are dated 3650 days back, one
        // day before the oldest day `pastDay` can give, so no record predates its account.
        QSqlQuery account = m_w.prepare(QStringLiteral(
            "insert into zhanghao (zhname, leixing, moneys, addtime) values (?, '现金', 1000, ?)"));
        for (int a = 0; a < 5; ++a)
            Writer::run(account, {QStringLiteral("账户%1").arg(a), dayText(-3650)});
        QSqlQuery q = m_w.prepare(QStringLiteral(
            "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime, beizhu) "
            "values (?, ?, ?, ?, ?, ?, '')"));
        // Amounts are drawn in hundredths, from 0.00 to 999.99.
        for (int i = 0; i < m_tasks / 2; ++i)
            Writer::run(q, {kWords.at(pick(kWords.size())), pick(2), QStringLiteral("账户%1").arg(pick(5)),
                            kCategories.at(pick(kCategories.size())), pick(100000) / 100.0, pastDay()});
    }

    // Goes into the same table as the day logs of `journal`; ltype tells them apart, since 日志 is
    // not among the categories.
    void notes()
    {
        QSqlQuery q = m_w.prepare(
            QStringLiteral("insert into fangfa (title, content, addtime, ltype) values (?, ?, ?, ?)"));
        for (int i = 0; i < m_tasks / 20; ++i)
            Writer::run(q, {title(), QStringLiteral("笔记内容"), pastDay(),
                            kCategories.at(pick(kCategories.size()))});
    }

    // Ten years of journaling: a day log most days, answers to the delivered guides, and a
    // self-test run a month.
    void journal()
    {
        QSqlQuery log = m_w.prepare(QStringLiteral(
            "insert into fangfa (title, content, addtime, ltype) values (?, '今天的日志', ?, '日志')"));
        QSqlQuery answer =
            m_w.prepare(QStringLiteral("insert into huida (cdate, cid, pcontent) values (?, ?, ?)"));
        QSqlQuery score =
            m_w.prepare(QStringLiteral("insert into cefen (cdate, cid, grade) values (?, ?, ?)"));
        QSqlQuery run =
            m_w.prepare(QStringLiteral("insert into ceriqi (ctype, cdate, memo) values ('时间管理', ?, '')"));
        // The number of days does not depend on the task count: even the smallest file gets about
        // 2,900 logs and 11,000 answers.
        for (int d = 0; d < 3650; ++d) {
            const QString day = dayText(-d);
            if (chance(80))
                Writer::run(log, {day + QStringLiteral("日志"), day});
            for (int guide = 1; guide <= 6; ++guide) {
                if (chance(50))
                    Writer::run(answer, {day, guide, title()});
            }
            // Days 0, 30, 60 and so on up to 3630 give 122 runs of 20 scores each. A grade comes
            // out as 0, 1 or 3, about a third each, and never 2.
            if (d % 30 == 0) {
                for (int item = 1; item <= 20; ++item)
                    Writer::run(score, {day, item, pick(3) == 2 ? 3 : pick(2)});
                Writer::run(run, {day});
            }
        }
    }

    // Goods in six categories with ten years of purchases, sales and losses of them.
    void stock()
    {
        QSqlQuery category = m_w.prepare(QStringLiteral("insert into splb (typename) values (?)"));
        for (const QString& name : kCategories)
            Writer::run(category, {name});
        QSqlQuery goods = m_w.prepare(
            QStringLiteral("insert into spkc (spmc, splb, spsl, cbj, bz) values (?, ?, ?, ?, '')"));
        // At least ten goods, so that `pick(goodsCount)` has something to draw from in a small
        // file; 100,000 tasks give 2,000 goods.
        const int goodsCount = std::max(10, m_tasks / 50);
        for (int i = 0; i < goodsCount; ++i)
            Writer::run(goods, {goodsName(i), kCategories.at(i % kCategories.size()), pick(500),
                                pick(10000) / 100.0});
        QSqlQuery buy = m_w.prepare(QStringLiteral("insert into spcg (splb, spmc, cgsl, cbj, zfzh, gys, "
                                                   "cgrq, bz) values (?, ?, ?, ?, ?, ?, ?, '')"));
        for (int i = 0; i < m_tasks / 10; ++i) {
            // The goods number yields both name and category, as in the stock rows: number 8 is
            // 商品8 in category 8 % 6 = 2, 学习. Drawing the category separately would break that
            // match.
            const int g = pick(goodsCount);
            Writer::run(buy, {kCategories.at(g % kCategories.size()), goodsName(g), 1 + pick(50),
                              pick(10000) / 100.0, QStringLiteral("账户%1").arg(pick(5)),
                              kPeople.at(pick(kPeople.size())), pastDay()});
        }
        QSqlQuery sell = m_w.prepare(QStringLiteral("insert into spxs (splb, spmc, xssl, xsjg, srzh, xsrq, "
                                                    "kehu, bz) values (?, ?, ?, ?, ?, ?, ?, '')"));
        for (int i = 0; i < m_tasks / 5; ++i) {
            const int g = pick(goodsCount);
            Writer::run(sell, {kCategories.at(g % kCategories.size()), goodsName(g), 1 + pick(20),
                               pick(20000) / 100.0, QStringLiteral("账户%1").arg(pick(5)), pastDay(),
                               kPeople.at(pick(kPeople.size()))});
        }
        QSqlQuery loss = m_w.prepare(
            QStringLiteral("insert into spsh (spmc, splb, shsl, shrq, bz) values (?, ?, ?, ?, '')"));
        for (int i = 0; i < m_tasks / 100; ++i) {
            const int g = pick(goodsCount);
            Writer::run(loss, {goodsName(g), kCategories.at(g % kCategories.size()), 1 + pick(5), pastDay()});
        }
        QSqlQuery supplier = m_w.prepare(QStringLiteral("insert into gys (gys) values (?)"));
        QSqlQuery customer = m_w.prepare(QStringLiteral("insert into kehu (kehu) values (?)"));
        // The same four people are listed as suppliers and as customers, because the purchases and
        // sales above draw both from kPeople.
        for (const QString& person : kPeople) {
            Writer::run(supplier, {person});
            Writer::run(customer, {person});
        }
    }
    static QString goodsName(int i) { return QStringLiteral("商品%1").arg(i); }

    // Ten years of goals beside the forty the tasks name: mostly ended, some running, planned ahead
    // or still without dates; and long-term goals in every state.
    void goals()
    {
        QSqlQuery goal = m_w.prepare(QStringLiteral(
            "insert into mubiao (title, content, ksdate, jsdate, juese, zhuangtai, progress, wcdate) "
            "values (?, '计划', ?, ?, ?, ?, ?, ?)"));
        const QVariant none(QMetaType(QMetaType::QString));
        for (int i = 0; i < m_tasks / 50; ++i) {
            // Below 70 the goal has ended, 70 to 84 it began in the last 200 days, 85 to 94 it
            // starts between today and 199 days ahead, and from 95 on it has no dates.
            const int roll = pick(100);
            const int start = roll < 70 ? -pick(3650) : roll < 85 ? -pick(200) : pick(200);
            const int length = 7 + pick(180);
            // The indexes used below count the bound values, not the columns: content is a literal
            // in the SQL, so 1 and 2 are the dates, 4 the status and 6 the completion date.
            QVariantList v{title(), dayText(start), dayText(start + length), 1001 + pick(8), 0, pick(11) * 10,
                           none};
            if (roll < 70) { // ended: done or given up near its deadline
                v[4] = chance(85) ? 1 : 2;
                // Up to nine days before the deadline, but not after today: a goal begun 2 days
                // ago with 100 days to go would otherwise end in the future, and gets offset 0
                // instead.
                v[6] = dayText(std::min(start + length - pick(10), 0));
            } else if (roll >= 95) { // pending: no dates
                v[1] = none;
                v[2] = none;
            }
            Writer::run(goal, v);
        }
        QSqlQuery longGoal = m_w.prepare(QStringLiteral(
            "insert into lmubiao (title, ksdate, jsdate, quanzhong, wczt) values (?, ?, ?, ?, ?)"));
        // At least five, else one per 2,000 tasks (50 at 100k). Each lasts between one and about
        // eleven years, so some have passed their end and others still run.
        for (int i = 0; i < std::max(5, m_tasks / 2000); ++i) {
            const int start = -pick(3650);
            Writer::run(longGoal,
                        {title(), dayText(start), dayText(start + 365 + pick(3650)), 1 + pick(10), pick(3)});
        }
    }

    // A busy shop beside the ten years above, drawn from a generator of its own so those rows stay as
    // they were: as many money records, sales and purchases as tasks over the last three years, 13 in
    // a thousand of them in this month so far (13,000 at 1M); ten times the contacts; the categories,
    // account type and budgets the finance window lists.
    void busyShop()
    {
        // Because of the new seed, a draw added to the methods before this one leaves the rows
        // below as they are.
        m_rng.seed(20261214);
        financeLists();
        denseMoney();
        denseTrades();
        moreContacts();
    }

    // Types for shouzhi = 0; `expenseKinds` holds those for 1. `financeLists` and `denseMoney`
    // both choose by that number, so each money record has a type listed for its direction.
    static const QStringList& incomeKinds()
    {
        static const QStringList k = {QStringLiteral("工资"), QStringLiteral("奖金"),
                                      QStringLiteral("销售收入"), QStringLiteral("利息"),
                                      QStringLiteral("其他收入")};
        return k;
    }
    static const QStringList& expenseKinds()
    {
        static const QStringList k = {QStringLiteral("餐饮"),     QStringLiteral("交通"),
                                      QStringLiteral("采购支出"), QStringLiteral("房租"),
                                      QStringLiteral("水电"),     QStringLiteral("其他支出")};
        return k;
    }

    void financeLists()
    {
        m_w.exec(QStringLiteral("insert into zhanghaotype (typename) values ('现金')"));
        QSqlQuery kind =
            m_w.prepare(QStringLiteral("insert into shouzhitype (shouzhi, typename) values (?, ?)"));
        QSqlQuery budget = m_w.prepare(
            QStringLiteral("insert into yusuan (y_year, y_month, y_type, y_value) values (?, ?, ?, ?)"));
        for (int k = 0; k < 2; ++k) {
            for (const QString& name : k == 0 ? incomeKinds() : expenseKinds()) {
                Writer::run(kind, {k, name});
                // This month and the 35 before it, back to January 2024, for each of the 11 types:
                // 396 budgets, in hundreds from 1,000 to 50,900.
                for (int m = 0; m < 36; ++m) {
                    const QDate month = BenchData::today().addMonths(-m);
                    Writer::run(budget, {month.year(), month.month(), name, 100 * (10 + pick(500))});
                }
            }
        }
    }

    // Day `i` of `count` rows spread evenly, in date order, over the three years before this month,
    // then this month up to today.
    QString denseDay(qint64 i, qint64 count)
    {
        const QDate today = BenchData::today();
        const QDate monthStart(today.year(), today.month(), 1);
        // For 100,000 rows this is 1,300. Row 98,700 is the first of this month, and 1,300 rows
        // over 13 days make 100 a day. Below 77 rows it comes to 0; the test that follows is then
        // false for every valid `i`, so the division by it is not reached.
        const qint64 thisMonth = count * 13 / 1000;
        if (i >= count - thisMonth)
            return Db::dateText(monthStart.addDays((i - (count - thisMonth)) * today.day() / thisMonth));
        const QDate start = monthStart.addYears(-3);
        // The earlier rows cover the 1,096 days from 2023-12-01: of 98,700 rows the last lands on
        // day 1,095, 2026-11-30, so none slips into this month. The qint64 parameters keep the
        // product from overflowing an int at around two million rows.
        return Db::dateText(start.addDays(i * start.daysTo(monthStart) / (count - thisMonth)));
    }

    void denseMoney()
    {
        QSqlQuery q = m_w.prepare(QStringLiteral(
            "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime, beizhu) "
            "values (?, ?, ?, ?, ?, ?, '')"));
        // `denseDay` rises with `i`, so these records are inserted in date order, unlike the
        // scattered days of `money`.
        for (int i = 0; i < m_tasks; ++i) {
            const int kind = pick(2);
            const QStringList& kinds = kind == 0 ? incomeKinds() : expenseKinds();
            Writer::run(q, {kWords.at(pick(kWords.size())), kind, QStringLiteral("账户%1").arg(pick(5)),
                            kinds.at(pick(kinds.size())), pick(100000) / 100.0, denseDay(i, m_tasks)});
        }
    }

    // Sales and purchases of a thousand goods (all of them in a smaller file) with 500 customers and
    // 50 suppliers.
    void denseTrades()
    {
        // Must not exceed the goodsCount of `stock`, or trades would name goods that have no stock
        // row. At 100k only the first 1,000 of 2,000 goods are traded; at 10k it is all 200.
        const int goods = std::min(1000, std::max(10, m_tasks / 50));
        QSqlQuery customer = m_w.prepare(QStringLiteral("insert into kehu (kehu) values (?)"));
        QSqlQuery supplier = m_w.prepare(QStringLiteral("insert into gys (gys) values (?)"));
        for (int i = 0; i < 500; ++i)
            Writer::run(customer, {customerName(i)});
        for (int i = 0; i < 50; ++i)
            Writer::run(supplier, {supplierName(i)});
        QSqlQuery sell = m_w.prepare(QStringLiteral("insert into spxs (splb, spmc, xssl, xsjg, srzh, xsrq, "
                                                    "kehu, bz) values (?, ?, ?, ?, ?, ?, ?, '')"));
        for (int i = 0; i < m_tasks; ++i) {
            const int g = pick(goods);
            Writer::run(sell, {kCategories.at(g % kCategories.size()), goodsName(g), 1 + pick(20),
                               pick(20000) / 100.0, QStringLiteral("账户%1").arg(pick(5)),
                               denseDay(i, m_tasks), customerName(pick(500))});
        }
        QSqlQuery buy = m_w.prepare(QStringLiteral("insert into spcg (splb, spmc, cgsl, cbj, zfzh, gys, "
                                                   "cgrq, bz) values (?, ?, ?, ?, ?, ?, ?, '')"));
        for (int i = 0; i < m_tasks; ++i) {
            const int g = pick(goods);
            Writer::run(buy, {kCategories.at(g % kCategories.size()), goodsName(g), 1 + pick(50),
                              pick(10000) / 100.0, QStringLiteral("账户%1").arg(pick(5)),
                              supplierName(pick(50)), denseDay(i, m_tasks)});
        }
    }
    // The lists and the trades both build names through these two helpers, so every customer and
    // supplier in a trade is also in its list.
    static QString customerName(int i) { return QStringLiteral("客户%1").arg(i); }
    static QString supplierName(int i) { return QStringLiteral("供应商%1").arg(i); }

    // Up to a fifth of the tasks (20,000 at 100k, 200,000 at 1M).
    void moreContacts()
    {
        QSqlQuery q = contactInsert();
        // Starts at the number where `contacts` stopped: at 100k it adds 2,000 to 19,999.
        for (int i = m_tasks / 50; i < m_tasks / 5; ++i)
            contact(q, i);
    }

    // Only a reference: the writer must outlive this object, as it does in `fill`.
    Writer& m_w;
    int m_tasks;
    std::mt19937 m_rng{20261213};
};

// Cached files are rebuilt when the delivered schema or the rows change.
QString version()
{
    // Ten hex digits of a hash over the schema text and the generator number. Either change gives
    // a new folder name, so an outdated folder is passed over rather than overwritten, and stays
    // on disk.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(DeliveredFiles::resourceText(QStringLiteral("schema.sql")).toUtf8());
    h.addData(QByteArray::number(kGeneratorVersion));
    return QString::fromLatin1(h.result().toHex().left(10));
}

} // namespace

namespace BenchData {

// A fixed day rather than the system clock: all dates are offsets from it, so a cached file
// remains right whenever it is used.
QDate today()
{
    return QDate(2026, 12, 13);
}

// If a row fails, the exception leaves before `commit` and the file keeps none of them.
void fill(const QString& file, int tasks)
{
    Writer w(file);
    Rows(w, tasks).all();
    w.commit();
}

// Millions are tested first, or 1,000,000 would read 1000k. Only whole multiples are shortened, so
// different counts never share a name: 1,500,000 gives 1500k and 1,500 stays 1500.
QString sizeName(int tasks)
{
    if (tasks >= 1000000 && tasks % 1000000 == 0)
        return QStringLiteral("%1M").arg(tasks / 1000000);
    if (tasks >= 1000 && tasks % 1000 == 0)
        return QStringLiteral("%1k").arg(tasks / 1000);
    return QString::number(tasks);
}

QString folder(const QString& cacheRoot, int tasks)
{
    const QString target = QDir(cacheRoot).filePath(sizeName(tasks) + QStringLiteral("-") + version());
    // The database's presence is enough to call the folder complete, because a folder gets this
    // name only by the rename below, after all rows are committed.
    if (QFileInfo::exists(QDir(target).filePath(QStringLiteral("mylive.jxq"))))
        return target;
    const QString part = target + QStringLiteral(".part");
    // Clears what an interrupted run may have left, so that `fill` meets a freshly installed
    // database.
    QDir(part).removeRecursively();
    DeliveredFiles::install(part);
    fill(QDir(part).filePath(QStringLiteral("mylive.jxq")), tasks);
    // A folder without the database may still stand here, and the rename would fail on it.
    QDir(target).removeRecursively();
    if (!QDir().rename(part, target))
        throw DbError(QStringLiteral("cannot move %1 to %2").arg(part, target));
    return target;
}

} // namespace BenchData
