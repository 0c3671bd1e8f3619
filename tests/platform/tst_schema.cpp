// The delivered database and article file: every table and column, the defaults inserts rely
// on, and the rows the programs expect to find on first start.
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/PasswordHash.h"
#include "platform/Seams.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

QStringList columnsOf(const QString& table)
{
    QStringList names;
    QSqlQuery q = Db::exec(QStringLiteral("pragma table_info(\"%1\")").arg(table));
    while (q.next())
        names << q.value(QStringLiteral("name")).toString();
    return names;
}

// Goes through Db::integer(), so a NULL result counts as 0. The values are bound in the order of
// the question marks.
qint64 count(const QString& sql, const QVariantList& values = {})
{
    return Db::integer(Db::scalar(sql, values));
}

// Splits at every single blank: a doubled blank would give an empty name and a missing one would
// join two names.
QStringList cols(const char* list)
{
    return QString::fromUtf8(list).split(QLatin1Char(' '));
}

} // namespace

// Each test works on a new Fixture. Rows inserted by one test therefore do not disturb another
// that counts delivered rows or expects a table to be empty.
class TestSchema : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    // Column order matters where a join is read by position (mubiao, shouzhi, spsh).
    void everyTableHasItsColumns_data()
    {
        // The tag of each row is the table's name; the test reads it back to know which table to
        // ask.
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("user") << cols("id password logindate xiangdao tanchu mima jiuxing");
        // The literals join into one text, so each line but the last has to end in a blank.
        // Without it "xuhao" and "zhongyao" would become one column.
        QTest::newRow("renwu") << cols(
            "id title content grop zhuangtai today intime lastday juese mubiao xuhao "
            "zhongyao jinpo myday type1 xunhuan weipai rwtype paytime startday "
            "starttime wangluo");
        QTest::newRow("rwtype") << cols("id rwtype");
        QTest::newRow("rerenwu") << cols("id content renwuid djdate");
        QTest::newRow("xiangdao") << cols("id title content ltype paixu imageurl wancheng");
        QTest::newRow("chengzhang") << cols("hisname zhuangtai ksdate");
        QTest::newRow("drmpic") << cols("drmid picname");
        QTest::newRow("juese") << cols("id name content");
        QTest::newRow("juesenote") << cols("id content djdate juese");
        QTest::newRow("mubiao") << cols("id title content ksdate jsdate juese zhuangtai progress wcdate");
        QTest::newRow("lmubiao") << cols("id title ksdate jsdate quanzhong wczt");
        QTest::newRow("remubiao") << cols("id content djdate mubiao");
        QTest::newRow("file2mubiao") << cols("id fileurl mubiaoid");
        QTest::newRow("news2mubiao") << cols("newsid mubiaoid");
        QTest::newRow("mengxiang") << cols("title drmid");
        QTest::newRow("fangfa") << cols("id title content addtime ltype");
        QTest::newRow("fftype") << cols("id fftype");
        QTest::newRow("tiwen") << cols("id title content ctype");
        QTest::newRow("huida") << cols("cdate cid pcontent");
        QTest::newRow("ganwu") << cols("id obtype content");
        QTest::newRow("ceping") << cols("id title ltype content lingfen yifen sanfen wancheng");
        QTest::newRow("ceriqi") << cols("id ctype cdate memo");
        QTest::newRow("cefen") << cols("cdate cid grade");
        QTest::newRow("renji") << cols(
            "id name sex tel mob add zip email msn title leibie birthday nongli renge");
        QTest::newRow("gxlb") << cols("id gxlb");
        QTest::newRow("rjxx") << cols("id renji title content type1 addtime");
        QTest::newRow("mybook") << cols("id title addtime btype uid");
        QTest::newRow("mybook2") << cols("tid wenti mycontent");
        QTest::newRow("zhanghao") << cols("id zhname leixing moneys addtime haoma beizhu");
        QTest::newRow("zhanghaotype") << cols("id typename");
        QTest::newRow("shouzhi") << cols("id yuanyin shouzhi zhanghao leixing moneys addtime beizhu");
        QTest::newRow("shouzhitype") << cols("id shouzhi typename");
        QTest::newRow("yusuan") << cols("y_year y_month y_type y_value");
        QTest::newRow("zidong") << cols("id shouzhi leixing yuanyin moneys");
        QTest::newRow("spkc") << cols("id spmc splb spsl cbj bz");
        QTest::newRow("splb") << cols("id typename");
        QTest::newRow("spsh") << cols("id spmc splb shsl shrq bz");
        QTest::newRow("spcg") << cols("id splb spmc cgsl cbj zfzh gys cgrq bz");
        QTest::newRow("spxs") << cols("id splb spmc xssl xsjg srzh xsrq kehu bz");
        QTest::newRow("gys") << cols("gys");
        QTest::newRow("kehu") << cols("kehu");
    }
    void everyTableHasItsColumns()
    {
        QFETCH(QStringList, columns);
        // The whole lists are compared, so a missing, an added and a moved column all fail.
        QCOMPARE(columnsOf(QString::fromUtf8(QTest::currentDataTag())), columns);
    }

    void noUnknownTables()
    {
        // One for each table listed above; a new table needs its row there and a higher number
        // here. SQLite keeps sqlite_sequence itself for AUTOINCREMENT, so it is left out.
        QCOMPARE(count(QStringLiteral("select count(*) from sqlite_master where type='table' "
                                      "and name<>'sqlite_sequence'")),
                 41);
    }

    // What a row reads back as when its insert leaves the column out. "today" is the local day
    // the database itself stamps; a null expectation means the column must stay empty.
    void defaultsOfOmittedColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");
        auto row = [](const char* table, const char* column, const QVariant& expected) {
            // Gives tags such as "renwu.myday", so that a failure names the table and the column.
            QTest::addRow("%s.%s", table, column)
                << QString::fromLatin1(table) << QString::fromLatin1(column) << expected;
        };
        // This text is a marker, not a value to compare: the test knows it by its type, text, and
        // then checks for the current day. Numbers are compared as they are, and an empty QVariant
        // asks for NULL.
        const QVariant today(QStringLiteral("today"));
        for (const char* c :
             {"zhuangtai", "juese", "mubiao", "xuhao", "zhongyao", "jinpo", "type1", "paytime"})
            row("renwu", c, 0);
        row("renwu", "myday", 5);
        for (const char* c : {"content", "today", "intime", "lastday", "xunhuan", "weipai", "startday",
                              "starttime", "wangluo"})
            row("renwu", c, QVariant());
        row("rerenwu", "djdate", today);
        row("rjxx", "addtime", today);
        row("lmubiao", "wczt", 0);
        row("ceping", "wancheng", 0);
        row("xiangdao", "wancheng", 0);
        row("xiangdao", "imageurl", QVariant());
    }
    void defaultsOfOmittedColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        // The day is taken before the insert and again at the check, so a run across midnight
        // accepts either one.
        const QDate before = QDate::currentDate();
        // "default values" names no column at all, so every default applies at once. The returned
        // id then finds the row again.
        const qint64 id = Db::insert(QStringLiteral("insert into %1 default values").arg(table));
        // Names of tables and columns cannot be bound as values, hence arg(); the id is bound.
        const QVariant value =
            Db::scalar(QStringLiteral("select %1 from %2 where id=?").arg(column, table), {id});
        if (expected.typeId() == QMetaType::QString) {
            const QDate stamped = QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
            QVERIFY2(stamped == before || stamped == QDate::currentDate(), qPrintable(value.toString()));
        } else if (expected.isNull()) {
            // Empty means NULL here; an empty text would fail.
            QVERIFY2(value.isNull(), qPrintable(value.toString()));
        } else {
            QCOMPARE(Db::integer(value), expected.toLongLong());
        }
    }

    // The statements hand over numbers as text and compare text without regard to case.
    void columnsConvertAndCompareAsStatementsNeed()
    {
        const qint64 note =
            Db::insert(QStringLiteral("insert into fangfa (title) values (?)"), {QStringLiteral("笔记")});
        // Both numbers are handed over as text, while the query below binds 7 as a number. In a
        // column without a type, SQLite would keep the text '7', which does not equal the number
        // 7, and the count would be 0.
        Db::exec(QStringLiteral("insert into news2mubiao (newsid, mubiaoid) values (?, ?)"),
                 {QString::number(note), QStringLiteral("7")});
        QCOMPARE(count(QStringLiteral("select count(*) from fangfa where id in "
                                      "(select newsid from news2mubiao where mubiaoid=?)"),
                       {7}),
                 1);
        Db::exec(QStringLiteral("insert into shouzhi (moneys) values (?)"), {QStringLiteral("12.50")});
        // The text "12.50" must be stored as the number 12.5. Left as text, it would sort and
        // compare character by character.
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select typeof(moneys) from shouzhi"))),
                 QStringLiteral("real"));

        Db::exec(
            QStringLiteral("insert into renwu (title, grop, weipai) values ('a', 4, 'I'), ('b', 4, '张三')"));
        // 'I' and 'i' have to count as equal, which leaves one row that differs. With a
        // case-sensitive column both rows would differ and the count would be 2.
        QCOMPARE(count(QStringLiteral("select count(*) from renwu where weipai<>?"), {QStringLiteral("i")}),
                 1);
        // "add" is a word of SQL itself, so the column has to stand in quotes wherever it is
        // named.
        Db::exec(QStringLiteral("insert into renji (name, \"add\") values (?, ?)"),
                 {QStringLiteral("李四"), QStringLiteral("北京路1号")});
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select \"add\" from renji"))),
                 QStringLiteral("北京路1号"));
    }

    void loginRowIsDelivered()
    {
        QCOMPARE(count(QStringLiteral("select count(*) from user")), 1);
        QSqlQuery q = Db::exec(QStringLiteral("select * from user where id=1"));
        QVERIFY(q.next());
        const QString stored = Db::text(q.value(QStringLiteral("password")));
        // Guards the next comparison: with an empty default password, "stored differs from it"
        // would prove next to nothing.
        QVERIFY(!Fixture::defaultPassword().isEmpty());
        QVERIFY(stored != Fixture::defaultPassword());
        QVERIFY(PasswordHash::verify(Fixture::defaultPassword(), stored));
        QVERIFY(!PasswordHash::verify(QStringLiteral("wrong"), stored));
        const QDate lastLogin = Db::date(q.value(QStringLiteral("logindate")));
        QVERIFY(lastLogin.isValid());
        // The delivered login day must lie before today as the Clock gives it, so that the first
        // start counts as a new day.
        QVERIFY(lastLogin < Clock::today());
        for (const char* c : {"xiangdao", "tanchu", "mima", "jiuxing"}) {
            // Checked apart from the value, because Db::integer() reads NULL as 0 and the next
            // line alone could not tell the two.
            QVERIFY2(!q.value(QString::fromLatin1(c)).isNull(), c);
            QCOMPARE(Db::integer(q.value(QString::fromLatin1(c))), 0);
        }
    }

    void fixedRowsAreDelivered()
    {
        // The first row by id is the one looked at, and the count below makes it the sole one.
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select rwtype from rwtype order by id limit 1"))),
                 QStringLiteral("其他"));
        QCOMPARE(count(QStringLiteral("select count(*) from rwtype")), 1);
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select fftype from fftype order by id limit 1"))),
                 QStringLiteral("日志"));
        // Counted twice, with and without the condition, so that a second row with another name or
        // state fails too.
        QCOMPARE(count(QStringLiteral("select count(*) from chengzhang")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from chengzhang where hisname=? and zhuangtai=0"),
                       {QStringLiteral("Merrowind")}),
                 1);

        // Everything else is the user's own data and starts empty.
        const QStringList seeded{QStringLiteral("user"),     QStringLiteral("rwtype"),
                                 QStringLiteral("fftype"),   QStringLiteral("chengzhang"),
                                 QStringLiteral("xiangdao"), QStringLiteral("tiwen"),
                                 QStringLiteral("ceping"),   QStringLiteral("sqlite_sequence")};
        // The names come from the file itself, not from the list of columns above, so a table
        // added later is also checked for being empty.
        QStringList tables;
        QSqlQuery q = Db::exec(QStringLiteral("select name from sqlite_master where type='table'"));
        while (q.next())
            tables << q.value(0).toString();
        for (const QString& table : tables) {
            // The listed tables are skipped: they ship with rows, and sqlite_sequence fills as
            // soon as an AUTOINCREMENT table has had one.
            if (!seeded.contains(table))
                QVERIFY2(count(QStringLiteral("select count(*) from \"%1\"").arg(table)) == 0,
                         qPrintable(table));
        }
    }

    // The plan runs days 0 to 361; day d shows the maxim numbered d + 57.
    void everyPlanDayHasAMaxim()
    {
        const QVariantList kind{QStringLiteral("Merrowind")};
        // Day 0 takes number 57 and day 361 takes 418, which makes 418 - 57 + 1 = 362 numbers.
        // Counting distinct ones keeps a duplicate from hiding a gap, and a maxim with blank text
        // does not count.
        QCOMPARE(count(QStringLiteral("select count(distinct paixu) from xiangdao where ltype=? "
                                      "and paixu between 57 and 418 and trim(content)<>''"),
                       kind),
                 362);
        // A maxim outside the range would belong to no day of the plan, so there may be none.
        QCOMPARE(count(QStringLiteral(
                           "select count(*) from xiangdao where ltype=? and paixu not between 57 and 418"),
                       kind),
                 0);
    }

    // A challenge's guide article is made of the maxims titled like it.
    void challengesHaveGuideArticles()
    {
        const QVariantList kind{QStringLiteral("Talsk训练")};
        QVERIFY(count(QStringLiteral("select count(*) from xiangdao where ltype=?"), kind) >= 10);
        // All challenges are delivered as not yet done.
        QCOMPARE(count(QStringLiteral("select count(*) from xiangdao where ltype=? and wancheng<>0"), kind),
                 0);
        // Counts the challenges that have text but no maxim of the same title; one such row would
        // open an empty guide. Challenges with blank content are left out of the demand.
        QCOMPARE(
            count(QStringLiteral("select count(*) from xiangdao c where c.ltype=? and trim(c.content)<>'' "
                                 "and not exists (select 1 from xiangdao m where m.ltype='Merrowind' "
                                 "and m.title=c.title)"),
                  kind),
            0);
        QVERIFY(count(QStringLiteral("select count(*) from xiangdao where ltype=?"),
                      {QStringLiteral("教程")}) > 0);
    }

    void journalPromptsAndSelfTestItems()
    {
        QVERIFY(count(QStringLiteral("select count(*) from tiwen where ctype=0")) >= 3);
        // The test for NULL stands by itself because trim(NULL)='' yields NULL, not true, and such
        // a row would slip through.
        QCOMPARE(count(QStringLiteral("select count(*) from tiwen where ctype=0 "
                                      "and (trim(title)='' or trim(content)='' or content is null)")),
                 0);
        QVERIFY(count(QStringLiteral("select count(*) from tiwen where ctype=1")) >= 3);
        // The other kind is the reverse: a title is needed and content must be absent, be it NULL
        // or empty text.
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from tiwen where ctype=1 and (trim(title)='' or content<>'')")),
                 0);
        QCOMPARE(count(QStringLiteral("select count(*) from tiwen where ctype not in (0, 1)")), 0);

        QVERIFY(count(QStringLiteral("select count(*) from ceping")) >= 10);
        // All demands on a self-test item sit in one condition, joined by "or": a row that breaks
        // any of them is counted, and the count must be 0.
        QCOMPARE(count(QStringLiteral(
                           "select count(*) from ceping where ltype<>? or wancheng<>0 or trim(title)='' "
                           "or trim(content)='' or trim(lingfen)='' or trim(yifen)='' "
                           "or trim(sanfen)=''"),
                       {QStringLiteral("时间管理")}),
                 0);
    }

    void magazineOpensWithArticles()
    {
        const QString name = QStringLiteral("magazine-check");
        {
            // The inner block ends the life of db and both queries before removeDatabase(). Qt
            // warns about a connection still in use if one of them is alive at that point.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(f->file(QStringLiteral("magazine.mdb")));
            // Has to be set before open(). Read-only also means that a missing file fails to open,
            // where SQLite would otherwise create an empty one.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select * from news order by 发布时间 desc")));
            int rows = 0;
            int withBreaks = 0;
            int withSitePaths = 0;
            QDateTime previous;
            while (q.next()) {
                ++rows;
                // Column names outside ASCII are looked up by name, so a renamed column reads as
                // empty and fails here as well.
                for (const char* c : {"标题", "作者", "杂志", "内容"})
                    QVERIFY2(!q.value(QString::fromUtf8(c)).toString().trimmed().isEmpty(), c);
                // Any other way of writing the time gives an invalid QDateTime. The fixed form
                // also makes the order by text the order in time.
                const QDateTime published = QDateTime::fromString(
                    q.value(QStringLiteral("发布时间")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                QVERIFY(published.isValid());
                // The first row has no predecessor and passes. After it the times must strictly
                // fall: two articles of the same second would have no settled order.
                QVERIFY(!previous.isValid() || published < previous);
                previous = published;
                const QString text = q.value(QStringLiteral("内容")).toString();
                // Adds 1 for each article that contains the text; at least one with breaks and one
                // with such a path must be among them.
                withBreaks += text.contains(QStringLiteral("<BR>"));
                withSitePaths += text.contains(QStringLiteral("/news"));
            }
            // The number of articles may change within 8 to 12; the row count is printed when it
            // does not fit.
            QVERIFY2(rows >= 8 && rows <= 12, qPrintable(QString::number(rows)));
            QVERIFY(withBreaks > 0);
            QVERIFY(withSitePaths > 0);

            QSqlQuery search(db);
            search.prepare(QStringLiteral("select count(*) from news where 标题 like ?"));
            // The wildcards are part of the bound value, so the word may stand anywhere in the
            // title. Exactly one article may match.
            search.addBindValue(QStringLiteral("%四象限%"));
            // next() runs only after a successful exec(), and it has to run before value(0) can be
            // read.
            QVERIFY(search.exec() && search.next());
            QCOMPARE(search.value(0).toInt(), 1);
        }
        QSqlDatabase::removeDatabase(name);
    }
};

QUORVEL_TEST(TestSchema)
#include "tst_schema.moc"
