// The real file dialogs on the program folder: the database keeps its locks, and so another program's
// start and close loses nothing; the dialogs speak Chinese.
#include "support/FileDialogDriver.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/NameIcons.h"
#include "platform/QtChinese.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tests open the real dialogs on the folder of a live database and check that the database's
// locks survive, that its files are refused, and that texts and dates appear properly. A
// FileDialogDriver is set up before show() and its callback plays the user; it has to close the
// dialog so that show() can return. What the callback reads goes into captured locals, which are
// checked afterwards. Lock checks compare inodes in /proc/locks with the database's files, and a
// second process then works on the same database.
enum class Kind { Open, Save, Append };

// Returns the chosen path, or an empty string when the dialog is rejected, which the tests rely
// on.
QString show(Kind kind, const QString& folder)
{
    FileDialogs& dialogs = FileDialogs::instance();
    const QString all = QStringLiteral("所有文件 (*)");
    switch (kind) {
    case Kind::Open:
        return dialogs.openFile(nullptr, QStringLiteral("打开"), folder, all);
    case Kind::Save:
        return dialogs.saveFile(nullptr, QStringLiteral("保存"), folder, all, FileDialogs::Save::Replace);
    case Kind::Append:
        return dialogs.saveFile(nullptr, QStringLiteral("追加"), folder, all, FileDialogs::Save::Append);
    }
    return QString();
}

// Inode numbers of the files this process holds POSIX locks on.
QList<quint64> lockedInodes()
{
    // POSIX locks belong to the process, and closing any descriptor of a file drops all its locks
    // on that file. The kernel's table shows what is really still held. If it cannot be read, the
    // list is empty and locksHeld() is false.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pid = QByteArray::number(qint64(getpid()));
    QList<quint64> inodes;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // simplified() folds the padding so the field numbers hold. The sample line gives "1234"
        // as f[4] and "fe:00:5678" as f[5], whose third part yields inode 5678. A waiting request
        // has "->" as f[1] and is skipped.
        const QList<QByteArray> f = line.simplified().split(' ');
        // "1: POSIX  ADVISORY  READ 1234 fe:00:5678 128 128"
        if (f.size() >= 6 && f[1] == "POSIX" && f[4] == pid)
            inodes << f[5].split(':').value(2).toULongLong();
    }
    return inodes;
}

quint64 inodeOf(const QString& file)
{
    struct stat s
    {
    };
    // stat() looks the file up without opening it; opening and closing it here would itself drop
    // the locks being checked. A missing file gives 0.
    return ::stat(QFile::encodeName(file).constData(), &s) == 0 ? quint64(s.st_ino) : 0;
}

// Runs `sql` in another process on `file`, as the other program would; its first value.
QString otherProgram(const QString& file, const QString& sql)
{
    QProcess p;
    // Starts this same test executable again. It must be a separate process, because POSIX locks
    // do not conflict within one.
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--other-program"), file, sql});
    // The failure text is returned as if it were the value, so the caller's QCOMPARE fails and
    // prints the reason.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    QString database() const { return f->file(QStringLiteral("mylive.jxq")); }
    bool locksHeld() const
    {
        // In WAL mode SQLite keeps locks on both the main file and the shared memory file, so
        // losing either one counts as a loss.
        const QList<quint64> held = lockedInodes();
        return held.contains(inodeOf(database())) &&
               held.contains(inodeOf(database() + QStringLiteral("-shm")));
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        FileDialogs::install(nullptr); // the real dialogs
    }
    // Without this, the next init() would build its new Fixture while the old one still existed.
    void cleanup() { f.reset(); }

    void dialogOnTheProgramFolderKeepsTheDatabase_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("open") << Kind::Open;
        QTest::newRow("save") << Kind::Save;
        QTest::newRow("append") << Kind::Append;
    }
    void dialogOnTheProgramFolderKeepsTheDatabase()
    {
        QFETCH(Kind, kind);
        Db::exec(QStringLiteral("create table t (v TEXT)"));
        Db::exec(QStringLiteral("insert into t values ('before')"));
        // Confirms WAL mode and held locks beforehand, so a later failure can be laid to the
        // dialog.
        QVERIFY(QFile::exists(database() + QStringLiteral("-wal")));
        QVERIFY(locksHeld());

        FileDialogDriver driver([](QFileDialog* d) { d->reject(); });
        QCOMPARE(show(kind, f->folder()), QString());
        QCOMPARE(driver.listed, 1);
        QVERIFY(driver.questions.isEmpty());
        QVERIFY(locksHeld());

        // The other program starts and ends: it must not take itself for the last user.
        QCOMPARE(otherProgram(database(), QStringLiteral("select count(*) from t")), QStringLiteral("1"));
        // A process that closes as the last user checkpoints and deletes the log. The file still
        // being there shows that our locks were seen.
        QVERIFY(QFile::exists(database() + QStringLiteral("-wal")));
        Db::exec(QStringLiteral("insert into t values ('after')"));
        // The row 'after' was written once the other process had gone. Reading it from a new
        // process shows that our connection still writes to the files others open, not to a
        // deleted log.
        QCOMPARE(otherProgram(database(), QStringLiteral("select group_concat(v) from t")),
                 QStringLiteral("before,after"));
    }

    // Typed by hand, a database file is refused and the dialog stays open.
    void databaseFilesCannotBeChosen_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        // Each row pairs one of the three database files with a different kind of dialog.
        QTest::newRow("open the database") << Kind::Open << "mylive.jxq";
        QTest::newRow("append to the log") << Kind::Append << "mylive.jxq-wal";
        QTest::newRow("replace the shared memory") << Kind::Save << "mylive.jxq-shm";
    }
    void databaseFilesCannotBeChosen()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, name);
        Db::exec(QStringLiteral("create table t (v TEXT)"));
        bool stillOpen = false;
        FileDialogDriver driver([&](QFileDialog* d) {
            FileDialogDriver::typeAndAccept(d, name);
            // Has to be read before reject(), which hides the dialog in any case.
            stillOpen = d->isVisible();
            d->reject();
        });
        QCOMPARE(show(kind, f->folder()), QString());
        QVERIFY(stillOpen);
        // Comparing the whole list also proves that the refusal was told exactly once.
        QCOMPARE(f->messages().texts(), QStringList{"这是本程序的数据库文件，请选择别的文件！"});
        // Refusing a name must not open and close the file either, as that would drop the locks.
        QVERIFY(locksHeld());
    }

    void dialogsSpeakChinese()
    {
        QVERIFY(installQtChinese());
        QString lookIn, save, cancel, modified;
        const QString listed = f->file(QStringLiteral("listed.txt"));
        // The temporary QFile closes at the end of the statement and leaves an empty file for the
        // dialog to list.
        QVERIFY(QFile(listed).open(QIODevice::WriteOnly));
        FileDialogDriver driver([&](QFileDialog* d) {
            auto* files = qobject_cast<QFileSystemModel*>(d->proxyModel()->sourceModel());
            // Column 3 of QFileSystemModel is the modification date. The model gathers file
            // details in the background, so the text is waited for before it is read.
            const QModelIndex date = d->proxyModel()->mapFromSource(files->index(listed, 3));
            (void)QTest::qWaitFor([&] { return !date.data().toString().isEmpty(); });
            modified = date.data().toString();
            // The object names are those of Qt's own widget dialog; a native system dialog would
            // have no such children.
            lookIn = d->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
            auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            save = buttons->button(QDialogButtonBox::Save)->text();
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            d->reject();
        });
        show(Kind::Save, f->folder());
        // Only the start is compared, which leaves room for a colon or a shortcut letter after the
        // word.
        QVERIFY2(lookIn.startsWith(QStringLiteral("查找范围")), qPrintable(lookIn));
        QVERIFY2(save.startsWith(QStringLiteral("保存")), qPrintable(save));
        QVERIFY2(cancel.startsWith(QStringLiteral("取消")), qPrintable(cancel));
        // Four-digit year, two-digit parts and no seconds: "2031-03-05 14:07" matches, "2031/3/5
        // 14:07" does not.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"))
                     .match(modified)
                     .hasMatch(),
                 qPrintable(modified));
        // Words Qt's translation lacks, and dates in the list and in date boxes.
        QCOMPARE(NameIconProvider::shared()->type(QFileInfo(f->folder())), QStringLiteral("文件夹"));
        // A default-constructed QLocale is the application's default, so this checks the locale
        // that date boxes pick up.
        QCOMPARE(QLocale().monthName(12, QLocale::ShortFormat), QStringLiteral("12月"));
    }

    // The detail list shows every file's date whole, without scrolling sideways.
    void datesShowWhole()
    {
        QVERIFY(installQtChinese());
        // The long name competes with the date column for width.
        const QString listed = f->file(QStringLiteral("一份名字相当长的年度工作总结和明年计划.txt"));
        QVERIFY(QFile(listed).open(QIODevice::WriteOnly));
        QString date;
        int needed = 0, column = 0, right = 0, shown = 0;
        FileDialogDriver driver([&](QFileDialog* d) {
            auto* tree = d->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* files = qobject_cast<QFileSystemModel*>(d->proxyModel()->sourceModel());
            const QModelIndex index = d->proxyModel()->mapFromSource(files->index(listed, 3));
            (void)QTest::qWaitFor([&] { return !index.data().toString().isEmpty(); });
            date = index.data().toString();
            // Kept so that measure() can tell the new layout from the old one, which might pass by
            // being wider.
            const int before = tree->viewport()->width();
            d->resize(430, d->height()); // narrower than it opens
            // Writes into the outer variables on every try, so the last measurements remain for
            // the checks after the dialog has closed, even if the wait timed out.
            const auto measure = [&] {
                needed = tree->fontMetrics().horizontalAdvance(date);
                // Takes off the item's text margin on both sides: with a focus margin of 2, that
                // is 2 * (2 + 1) = 6, so a column of 130 leaves 124 for the date.
                column = tree->columnWidth(3) -
                         2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
                // The right edge of the date column within the viewport; if it lies beyond the
                // viewport's width, the date would need scrolling.
                right = tree->header()->sectionViewportPosition(3) + tree->columnWidth(3);
                shown = tree->viewport()->width();
                return shown != before && needed <= column && right <= shown;
            };
            // Laid out for its new width (what it shows then is checked below).
            (void)QTest::qWaitFor(measure);
            d->reject();
        });
        show(Kind::Open, f->folder());
        // An empty date would measure 0 wide and pass the width check below without proving
        // anything.
        QVERIFY(!date.isEmpty());
        QVERIFY2(needed <= column,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(date).arg(column).arg(needed)));
        QVERIFY2(right <= shown, qPrintable(QStringLiteral("ends at %1 of %2").arg(right).arg(shown)));
    }
};

QUORVEL_TEST(TestFileDialogs)
#include "tst_filedialogs.moc"
