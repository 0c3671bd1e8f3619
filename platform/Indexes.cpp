#include "platform/Indexes.h"

#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "platform/Seams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLockFile>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QWindow>

namespace Indexes {

QList<Statement> delivered()
{
    static const QRegularExpression create(
        QStringLiteral("^create\\s+(?:unique\\s+)?index\\s+(?:if\\s+not\\s+exists\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<Statement> statements;
    for (const QString& sql : Db::splitScript(DeliveredFiles::resourceText(QStringLiteral("schema.sql")))) {
        const QRegularExpressionMatch m = create.match(sql);
        if (m.hasMatch())
            statements.append({m.captured(1), sql});
    }
    return statements;
}

namespace {

// A definition as SQLite keeps it and as the schema writes it compare equal: case, blanks, an
// "if not exists" and a closing semicolon do not count.
QString normalised(QString sql)
{
    static const QRegularExpression ifNotExists(QStringLiteral("\\bif\\s+not\\s+exists\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression aroundMarks(QStringLiteral("\\s*([(),=<>+*/-])\\s*"));
    sql = sql.toLower().remove(ifNotExists).replace(blanks, QStringLiteral(" ")).trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return sql.replace(aroundMarks, QStringLiteral("\\1")).trimmed();
}

// Stored definitions of the file's indexes by lower-case name.
QHash<QString, QString> present()
{
    QHash<QString, QString> stored;
    QSqlQuery q = Db::exec(QStringLiteral("select name, sql from sqlite_master where type='index'"));
    while (Db::next(q))
        stored.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return stored;
}

struct Wanted
{
    Statement statement;
    bool redefine = false; // an index of that name exists with another definition
};

QList<Wanted> lacking()
{
    const QHash<QString, QString> stored = present();
    QList<Wanted> wanted;
    for (const Statement& s : delivered()) {
        const auto found = stored.constFind(s.name.toLower());
        if (found == stored.constEnd())
            wanted.append({s, false});
        else if (normalised(found.value()) != normalised(s.sql))
            wanted.append({s, true});
    }
    return wanted;
}

// The table an index statement names.
QString tableOf(const QString& sql)
{
    static const QRegularExpression on(QStringLiteral("\\bon\\s+\"?(\\w+)\"?"),
                                       QRegularExpression::CaseInsensitiveOption);
    return on.match(sql).captured(1);
}

// How much work each index is: its table's rows, and one for the statement itself.
QList<qint64> weights(const QList<Wanted>& wanted)
{
    QHash<QString, qint64> rows;
    QList<qint64> out;
    for (const Wanted& w : wanted) {
        const QString table = tableOf(w.statement.sql);
        if (!rows.contains(table))
            rows.insert(table,
                        Db::scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toLongLong());
        out << rows.value(table) + 1;
    }
    return out;
}

// The delivered statement made harmless for an index that exists by the time it runs.
QString tolerant(const QString& sql)
{
    static const QRegularExpression head(QStringLiteral("^(create\\s+(?:unique\\s+)?index\\s+)(?!if\\s+not)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    return out.replace(head, QStringLiteral("\\1if not exists "));
}

// Shows the wait message and lets it paint before the first statement holds the thread.
void showPainted(QProgressDialog& wait)
{
    wait.show();
    QElapsedTimer shown;
    shown.start();
    do
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    while (wait.windowHandle() && !wait.windowHandle()->isExposed() && shown.elapsed() < 500);
    wait.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QStringList missing()
{
    QStringList names;
    for (const Wanted& w : lacking())
        names << w.statement.name;
    return names;
}

int addMissing(const std::function<void(qint64, qint64)>& progress)
{
    Db::Transaction t;
    const QList<Wanted> wanted = lacking();
    const QList<qint64> weight = weights(wanted);
    qint64 total = 0;
    for (qint64 w : weight)
        total += w;
    qint64 done = 0;
    for (int i = 0; i < wanted.size(); ++i) {
        if (wanted[i].redefine)
            Db::exec(QStringLiteral("drop index if exists \"%1\"").arg(wanted[i].statement.name));
        Db::exec(tolerant(wanted[i].statement.sql));
        done += weight[i];
        if (progress)
            progress(done, total);
    }
    t.commit();
    return int(wanted.size());
}

QString failureText(const QString& detail)
{
    return QStringLiteral("数据库文件的索引没有更新，文件保持原样，程序照常运行（部分列表可能较慢，下次打开时"
                          "再试）。\n%1")
        .arg(detail);
}

QString workLockPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".indexes.lock");
}

namespace {

constexpr int kSteps = 1000;

// Holds the thread until the other program lets go of the work lock, painting the wait message; the
// lock ends up ours. A lock that cannot be made at all (a folder that cannot be written) is no reason
// to wait: the work then fails or succeeds on its own.
void waitForOtherProgram(QLockFile& work, QProgressDialog& wait)
{
    wait.setLabelText(QStringLiteral("另一个程序正在更新数据库文件（只在第一次打开时进行），请稍候……"));
    wait.setRange(0, 0);
    showPainted(wait);
    while (!work.tryLock(100) && work.error() == QLockFile::LockFailedError)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wait.setLabelText(QStringLiteral("正在更新数据库文件（只在第一次打开时进行），请稍候……"));
    wait.setRange(0, kSteps);
    wait.setValue(0);
}

void addMissingShowing(QProgressDialog& wait)
{
    try {
        addMissing([&wait](qint64 done, qint64 total) {
            wait.setValue(total > 0 ? int(done * kSteps / total) : kSteps);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        wait.close();
        throw;
    }
}

} // namespace

void atOpen()
{
    try {
        if (missing().isEmpty())
            return;
        // Both programs started at once find the same indexes missing: the second waits on this lock
        // for the first, which on a large file holds the write lock longer than SQLite would wait.
        QLockFile work(workLockPath(Db::path()));
        work.setStaleLockTime(0); // a lock left by a program that died is taken over
        // A large file takes seconds, once: the user sees why nothing else has come up yet.
        QProgressDialog wait(QStringLiteral("正在更新数据库文件（只在第一次打开时进行），请稍候……"),
                             QString(), 0, kSteps);
        wait.setWindowTitle(MessageBox::caption());
        wait.setWindowModality(Qt::ApplicationModal);
        wait.setMinimumDuration(0);
        wait.setAutoClose(false);
        wait.setValue(0);
        if (!work.tryLock(0) && work.error() == QLockFile::LockFailedError)
            waitForOtherProgram(work, wait);
        else
            showPainted(wait);
        addMissingShowing(wait);
    } catch (const DbError& e) {
        msgInfo(failureText(e.message()));
    }
}

} // namespace Indexes
