/*
 * Runs the picture store and the export store against real files and a real table. Each test
 * starts with a new Fixture and an existing picture folder, and gives the fixture up at the end.
 * The picture tests store a name or create an empty file, then read back the path, the stored name
 * or the next free name, because the path depends on both the row and the file on disk.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "today/ExportStore.h"
#include "today/PictureStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestPictureStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    static void touch(const QString& path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // Opening a file for writing does not create its folder, so touch relies on this.
        QDir().mkpath(PictureStore::folder());
    }
    void cleanup() { f.reset(); }

    void insertThenUpdateAndFallBack()
    {
        const QString fallback = QDir(PictureStore::folder()).filePath("brandolin.jpg");
        QCOMPARE(PictureStore::currentPath(), fallback);
        PictureStore::remember("a.bmp");
        QCOMPARE(PictureStore::currentPath(), fallback); // file missing
        touch(QDir(PictureStore::folder()).filePath("a.bmp"));
        QCOMPARE(PictureStore::currentPath(), QDir(PictureStore::folder()).filePath("a.bmp"));
        PictureStore::remember("b.bmp");
        // The second remember replaces the first name, so the table stays at one row.
        QCOMPARE(Db::scalar("select count(*) from drmpic").toInt(), 1);
        QCOMPARE(PictureStore::storedName(), QStringLiteral("b.bmp"));
        PictureStore::remember("../../etc/passwd");
        QCOMPARE(PictureStore::currentPath(), fallback);
    }

    void namesAreUnique()
    {
        const QDateTime at(QDate(2026, 12, 3), QTime(7, 5, 9));
        const QString dir = PictureStore::folder();
        QCOMPARE(PictureStore::newName(at, dir), QStringLiteral("20261203070509.bmp"));
        touch(QDir(dir).filePath("20261203070509.bmp"));
        // The plain name is taken now, and the suffix for the second picture starts at 2.
        QCOMPARE(PictureStore::newName(at, dir), QStringLiteral("20261203070509-2.bmp"));
    }

    // The export: "■  " and the title, CR LF, UTF-8 without a byte-order mark, appended.
    void exportBytesAndAppend()
    {
        const QString path = f->file("list.txt");
        QString error;
        QVERIFY(ExportStore::append(path, {"a", "@团队"}, &error));
        QVERIFY(ExportStore::append(path, {"c"}, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xe2\x96\xa0  a\r\n\xe2\x96\xa0  @\xe5\x9b\xa2\xe9\x98\x9f\r\n"
                                            "\xe2\x96\xa0  c\r\n"));
        // The folder "missing" does not exist, so append must return false and fill in the error.
        QVERIFY(!ExportStore::append(f->file("missing/x.txt"), {"a"}, &error));
        QVERIFY(!error.isEmpty());
    }
};

QUORVEL_TEST(TestPictureStore)
#include "tst_picturestore.moc"
