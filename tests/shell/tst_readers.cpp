/*
 * Exercises the magazine article list and its reader window, the opening of help pages and the
 * guide article window against a throwaway folder. Every test starts with a new Fixture whose
 * magazine file is refilled with four known articles, so expected ids, order and texts can be
 * written out. Window tests follow the user's way from FrmZazhi's search to DlogReadnews by double
 * click, while others call ReaderStore, Site or openSitePage directly. Messages and opened
 * addresses are recorded by the fixture and checked there, and a test expecting silence checks
 * that the message list is empty.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "platform/Guarded.h"
#include "platform/Ini.h"
#include "shell/DlogReadnews.h"
#include "shell/FrmPG.h"
#include "shell/FrmZazhi.h"
#include "shell/ReaderStore.h"
#include "ui/Site.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

class TestReaders : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Replaces the delivered articles of the test folder's magazine.mdb with known ones.
    void writeArticles()
    {
        {
            // The inner block ends the life of `db` and `q` before removeDatabase, which Qt
            // requires: a connection still referred to is reported as in use. The separate
            // connection name leaves other connections alone. Despite its ending the file is
            // opened as SQLite.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-magazine"));
            db.setDatabaseName(f->file(QStringLiteral("magazine.mdb")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("delete from news")));
            // Ids and dates run in different orders on purpose: newest first is 2, 1, 3, 4.
            // Articles 1 and 2 differ in the case of their break marks, and article 4 has Null for
            // author, magazine and content.
            const QList<QVariantList> rows = {
                {1, QStringLiteral("时间管理入门"), QStringLiteral("张三"), QStringLiteral("效率生活"),
                 QStringLiteral("第一段<BR>第二段<BR>见/news/a.html和/old/news/b"),
                 QStringLiteral("2024-03-01 08:00:00")},
                {2, QStringLiteral("GTD实践"), QStringLiteral("李四"), QStringLiteral("商业周刊"),
                 QStringLiteral("Getting Things Done<br>小写"), QStringLiteral("2025-01-02 09:00:00")},
                {3, QStringLiteral("Time Boxing"), QStringLiteral("王五"), QStringLiteral("效率生活"),
                 QStringLiteral("专注每一段时间"), QStringLiteral("2023-05-05 10:00:00")},
                {4, QStringLiteral("无名文章"), QVariant(), QVariant(), QVariant(),
                 QStringLiteral("2022-01-01 00:00:00")},
            };
            for (const QVariantList& r : rows) {
                QVERIFY(q.prepare(QStringLiteral(
                    "insert into news (id, 标题, 作者, 杂志, 内容, 发布时间) values (?, ?, ?, ?, ?, ?)")));
                for (const QVariant& v : r)
                    q.addBindValue(v);
                QVERIFY(q.exec());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test-magazine"));
    }

    static QList<qint64> listed(FrmZazhi* w)
    {
        QList<qint64> ids;
        // Column 0 holds the article's id as text; it is hidden from the user but is what the
        // tests identify rows by.
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            ids << w->ListView1->topLevelItem(i)->text(0).toLongLong();
        return ids;
    }
    static void doubleClickRow(FrmZazhi* w, int index)
    {
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(index));
        // A hidden column has no visible rectangle to click, so the row is aimed at through column
        // 1.
        const QRect r =
            w->ListView1->visualRect(w->ListView1->model()->index(index, 1)); // column 0 is hidden
        // A double click is a press followed by the double-click event.
        QTest::mousePress(w->ListView1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(w->ListView1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->ListView1->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Site::address() gives the delivered folder as a file URL in text form, so the expected value
    // is built the same way.
    QString siteFolder() const { return QUrl::fromLocalFile(f->file(QStringLiteral("site"))).toString(); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // The articles must be in place before a window is created, since FrmZazhi fills its list
        // as it loads.
        writeArticles();
    }
    void cleanup()
    {
        // Windows are closed while the fixture they were opened against still exists.
        Windows::closeAll();
        f.reset();
    }

    void loadListsEverythingNewestFirst()
    {
        FrmZazhi* w = Windows::get<FrmZazhi>();
        // The hint 搜索方向 at index 0 and four fields behind it. The search rows below rely on these
        // positions: 1 title, 2 author, 3 magazine, 4 content.
        QCOMPARE(w->Combo1->count(), 5);
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("搜索方向"));
        QCOMPARE(w->Combo1->itemText(4), QStringLiteral("文章内容"));
        QCOMPARE(listed(w), (QList<qint64>{2, 1, 3, 4}));
        QTreeWidgetItem* last = w->ListView1->topLevelItem(3);
        QCOMPARE(last->text(1), QStringLiteral("无名文章"));
        QCOMPARE(last->text(2), QString()); // a Null author shows empty
        QVERIFY(!last->icon(1).isNull());
        QVERIFY(w->ListView1->isColumnHidden(0));
        // With "搜索方向" a typed keyword is ignored.
        w->Text1->setText(QStringLiteral("张三"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(listed(w), (QList<qint64>{2, 1, 3, 4}));
        QVERIFY(f->messages().shown.isEmpty());
    }

    void search_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("title") << 1 << QStringLiteral("管理") << QList<qint64>{1};
        QTest::newRow("title ignores ASCII case") << 1 << QStringLiteral("time") << QList<qint64>{3};
        // A blank is neither trimmed nor treated as an empty keyword. Of the four titles only
        // "Time Boxing" contains one, so article 3 alone is found.
        QTest::newRow("title blank is a keyword") << 1 << QStringLiteral(" ") << QList<qint64>{3};
        QTest::newRow("author") << 2 << QStringLiteral("李") << QList<qint64>{2};
        // Results keep the newest-first order inside a search too: article 1 is from 2024 and
        // article 3 from 2023.
        QTest::newRow("magazine") << 3 << QStringLiteral("效率") << QList<qint64>{1, 3};
        QTest::newRow("content") << 4 << QStringLiteral("专注") << QList<qint64>{3};
        // The search runs over the stored text, marks included, and ignores ASCII case: article 1
        // has <BR> and article 2 has <br>, so both are found.
        QTest::newRow("content across marks") << 4 << QStringLiteral("<br>") << QList<qint64>{2, 1};
        // Pasted into the statement, this keyword would turn the condition true for every row. As
        // a bound or escaped text it matches no title.
        QTest::newRow("quote is plain text") << 1 << QStringLiteral("' or '1'='1") << QList<qint64>{};
        QTest::newRow("no match") << 2 << QStringLiteral("赵六") << QList<qint64>{};
    }
    void search()
    {
        QFETCH(int, field);
        QFETCH(QString, keyword);
        QFETCH(QList<qint64>, ids);
        FrmZazhi* w = Windows::get<FrmZazhi>();
        w->Combo1->setCurrentIndex(field);
        w->Text1->setText(keyword);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(listed(w), ids);
        QVERIFY(f->messages().shown.isEmpty());
    }

    void emptyKeywordIsRefused()
    {
        FrmZazhi* w = Windows::get<FrmZazhi>();
        // A real field has to be chosen, because at index 0 the keyword is not looked at and the
        // search lists everything.
        w->Combo1->setCurrentIndex(2);
        w->Text1->clear();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{QString::fromUtf8(FrmZazhi::NoKeyword)});
        // The four articles listed when the window loaded are gone after the refusal; the old
        // result does not stay under the new search.
        QCOMPARE(w->ListView1->topLevelItemCount(), 0);
    }

    void downloadButtonOnlyTells()
    {
        FrmZazhi* w = Windows::get<FrmZazhi>();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().startsWith(QStringLiteral("这个功能已经移到网站上，")));
        QVERIFY(f->desktop().opened.isEmpty());
    }

    void readerShowsTextWithBreaksAndSiteAddress()
    {
        FrmZazhi* w = Windows::get<FrmZazhi>();
        w->show();
        // Row numbers follow the list, not the ids: with the order 2, 1, 3, 4, index 1 is article
        // 1 and index 0 is article 2.
        doubleClickRow(w, 1); // article 1
        QPointer<DlogReadnews> reader = Windows::find<DlogReadnews>();
        QVERIFY(reader && reader->isVisible());
        QCOMPARE(reader->windowTitle(), QStringLiteral("时间管理入门"));
        // The offline site has no "/news" pages: the paths stay as written, leading nowhere wrong.
        QCOMPARE(reader->RichTextBox1->toPlainText(),
                 QStringLiteral("第一段\n第二段\n见/news/a.html和/old/news/b"));

        // Open already: brought forward with the article it shows.
        doubleClickRow(w, 0);
        // The same window is still there and keeps article 1, although article 2 was
        // double-clicked.
        QCOMPARE(Windows::find<DlogReadnews>(), reader.data());
        QCOMPARE(reader->windowTitle(), QStringLiteral("时间管理入门"));
        reader->close();
        // A deferred deletion waits for the event loop. Delivering it here lets the guarded
        // pointer turn null and makes sure the next double click builds a new reader.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!reader);

        doubleClickRow(w, 0); // article 2, after closing
        reader = Windows::find<DlogReadnews>();
        QCOMPARE(reader->windowTitle(), QStringLiteral("GTD实践"));
        // Only the capital <BR> becomes a line break; the small one stays in the text as written,
        // although the search treats both alike.
        QCOMPARE(reader->RichTextBox1->toPlainText(), QStringLiteral("Getting Things Done<br>小写"));
        QVERIFY(f->messages().shown.isEmpty());
    }

    void readerWithoutSelectionOpensNothing()
    {
        FrmZazhi* w = Windows::get<FrmZazhi>();
        // Current item and selection are separate in Qt, so both are cleared to leave no row that
        // could count as chosen.
        w->ListView1->setCurrentItem(nullptr);
        w->ListView1->clearSelection();
        w->openSelected();
        QVERIFY(!Windows::find<DlogReadnews>());
    }

    void newsPathsFollowTheSiteSetting()
    {
        WriteIni(QStringLiteral("option"), QStringLiteral("site"), f->file(QStringLiteral("comm.ini")),
                 QStringLiteral("https://help.example.org/"));
        // The address ends in a slash and the path begins with one, yet the result has a single
        // slash between them.
        QCOMPARE(DlogReadnews::displayText(QStringLiteral("看/news/1.asp"), Site::address()),
                 QStringLiteral("看https://help.example.org/news/1.asp"));
        openSitePage(QStringLiteral("/news/1.asp"));
        // A path without a leading slash must lead to the same place under the site as one with
        // it.
        openSitePage(QStringLiteral("shuoming/4.asp"));
        QCOMPARE(f->desktop().opened,
                 (QList<QUrl>{QUrl(QStringLiteral("https://help.example.org/news/1.asp")),
                              QUrl(QStringLiteral("https://help.example.org/shuoming/4.asp"))}));
    }

    void helpPagesOpenFromTheDeliveredFolder_data()
    {
        // The file is the path with ".html" added, so /shuoming/7.asp becomes
        // site/shuoming/7.asp.html. An empty path and a lone slash both mean index.html, and a
        // leading slash makes no difference.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::newRow("home") << QString() << QStringLiteral("site/index.html");
        QTest::newRow("home slash") << QStringLiteral("/") << QStringLiteral("site/index.html");
        QTest::newRow("tasks") << QStringLiteral("/shuoming/7.asp")
                               << QStringLiteral("site/shuoming/7.asp.html");
        QTest::newRow("goals") << QStringLiteral("shuoming/4.asp")
                               << QStringLiteral("site/shuoming/4.asp.html");
        QTest::newRow("finance") << QStringLiteral("/shuoming/9.asp")
                                 << QStringLiteral("site/shuoming/9.asp.html");
        QTest::newRow("contacts") << QStringLiteral("shuoming/10.asp")
                                  << QStringLiteral("site/shuoming/10.asp.html");
        QTest::newRow("knowledge") << QStringLiteral("/shuoming/zhishi.asp")
                                   << QStringLiteral("site/shuoming/zhishi.asp.html");
    }
    void helpPagesOpenFromTheDeliveredFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        openSitePage(path);
        QCOMPARE(f->desktop().opened.size(), 1);
        const QUrl url = f->desktop().opened.first();
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), f->file(file));
        // A correct address is not enough: the page must really be among the files the fixture
        // lays out.
        QVERIFY2(QFile::exists(url.toLocalFile()), qPrintable(url.toLocalFile()));
    }

    void siteFolderOutsideTheProgramFolder()
    {
        QTemporaryDir other;
        // The setting takes a plain folder path as well as a web address, and pages then become
        // local files in that folder.
        WriteIni(QStringLiteral("option"), QStringLiteral("site"), f->file(QStringLiteral("comm.ini")),
                 other.path());
        // The temporary folder is empty, so the address is formed without the page having to
        // exist.
        QCOMPARE(Site::pageUrl(QStringLiteral("/shuoming/7.asp")).toLocalFile(),
                 QDir(other.path()).filePath(QStringLiteral("shuoming/7.asp.html")));
        // Without the key the delivered folder is used.
        QFile::remove(f->file(QStringLiteral("comm.ini")));
        // The other folder was in use a moment ago in the same process, so this also shows that
        // the setting is read again and not remembered.
        QCOMPARE(Site::address(), siteFolder());
    }

    void missingMagazineFileIsReportedNotCreated()
    {
        QVERIFY(QFile::remove(f->file(QStringLiteral("magazine.mdb"))));
        FrmZazhi* w = Windows::get<FrmZazhi>();
        QCOMPARE(w->ListView1->topLevelItemCount(), 0);
        // In the user's language, not the driver's.
        QCOMPARE(f->messages().texts(),
                 QStringList{failureText(QStringLiteral("无法打开杂志文件 %1：文件不存在。")
                                             .arg(f->file(QStringLiteral("magazine.mdb"))))});
        // SQLite by default creates a file that is missing when it is opened. An empty one left
        // here would hide the real problem at the next start.
        QVERIFY(!QFile::exists(f->file(QStringLiteral("magazine.mdb"))));
        // Once the file is back, the search works.
        DeliveredFiles::createMagazine(f->file(QStringLiteral("magazine.mdb")));
        // The same window is used again, so the earlier failure must not have been kept.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // Still the one message from the first attempt: the successful search adds none.
        QCOMPARE(f->messages().shown.size(), 1);
        // The recreated file holds the delivered articles and not the four from writeArticles, so
        // only their presence is checked.
        QVERIFY(w->ListView1->topLevelItemCount() > 0);
    }

    void magazineStaysReadOnly()
    {
        MagazineConnection db;
        QSqlQuery q(QSqlDatabase::database(db.name()));
        // The query goes through the connection the program itself opens, so it is that connection
        // which has to refuse the write.
        QVERIFY(!q.exec(QStringLiteral("delete from news")));
        // No field and an empty keyword list everything, and all four articles are still there.
        QCOMPARE(ReaderStore::searchNews(db, ReaderStore::NewsField::All, QString()).size(), 4);
    }

    void articleSearchTakesTypedTextLiterally()
    {
        MagazineConnection db;
        QSqlQuery q(QSqlDatabase::database(db.name()));
        // % and _ are wildcards in LIKE. None of the contents holds any of the three characters,
        // so the count is 0 each time, whereas an unescaped % would find the three articles whose
        // content is not Null.
        for (const QString& typed : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("'")}) {
            // instr compares character by character and serves as the literal yardstick. The quote
            // is doubled only for this statement, where it stands inside a quoted text.
            QVERIFY(q.exec(QStringLiteral("select count(*) from news where instr(内容, '%1') > 0")
                               .arg(typed == QStringLiteral("'") ? QStringLiteral("''") : typed)));
            QVERIFY(q.next());
            QCOMPARE(ReaderStore::searchNews(db, ReaderStore::NewsField::Content, typed).size(),
                     q.value(0).toInt());
        }
    }

    void guideArticle()
    {
        // A challenge and its mottos belong together by title alone, and the apostrophe checks
        // that the title passes through the lookup unharmed. The two mottos are told apart by
        // their place, 901 before 902.
        const qint64 challenge = Db::insert(
            QStringLiteral(
                "insert into xiangdao (title, content, ltype, paixu) values (?, ?, 'Talsk训练', 900)"),
            {QStringLiteral("It's 坚持"), QStringLiteral("挑战自己的文字")});
        Db::exec(QStringLiteral(
                     "insert into xiangdao (title, content, ltype, paixu) values (?, ?, 'Merrowind', 901)"),
                 {QStringLiteral("It's 坚持"), QStringLiteral("第一条")});
        Db::exec(QStringLiteral(
                     "insert into xiangdao (title, content, ltype, paixu) values (?, ?, 'Merrowind', 902)"),
                 {QStringLiteral("It's 坚持"), QStringLiteral("第二条")});
        QPointer<FrmPG> pg = FrmPG::showGuide(challenge);
        QCOMPARE(pg->windowTitle(), QStringLiteral("It's 坚持"));
        // The window shows the mottos in order, each followed by an empty line. The challenge's
        // own content does not appear.
        QCOMPARE(pg->RichTextBox1->toPlainText(), QStringLiteral("第一条\n\n第二条\n\n"));
        // Open already: keeps its article.
        QCOMPARE(FrmPG::showGuide(challenge + 1000), pg.data());
        QCOMPARE(pg->windowTitle(), QStringLiteral("It's 坚持"));
        pg->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // With the window closed, the same unknown id is now looked up, and the window opens with
        // its default title and the not-found text.
        pg = FrmPG::showGuide(challenge + 1000);
        QCOMPARE(pg->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(pg->RichTextBox1->toPlainText(), QString::fromUtf8(FrmPG::NotFound));
        pg->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const qint64 lonely = Db::insert(
            QStringLiteral(
                "insert into xiangdao (title, content, ltype, paixu) values (?, ?, 'Talsk训练', 903)"),
            {QStringLiteral("没有格言的挑战"), QStringLiteral("x")});
        pg = FrmPG::showGuide(lonely);
        QCOMPARE(pg->windowTitle(), QStringLiteral("没有格言的挑战"));
        // A challenge that exists but has no motto gives an empty text, not the not-found one.
        QCOMPARE(pg->RichTextBox1->toPlainText(), QString());
        QVERIFY(f->messages().shown.isEmpty());
    }
};

QUORVEL_TEST(TestReaders)
#include "tst_readers.moc"
