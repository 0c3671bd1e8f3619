#include "platform/Db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <cmath>
#include <memory>

namespace {
const char* const kConnection = "quorvel";
int g_transactionDepth = 0;
bool g_rollbackOnly = false;
quint64 g_statements = 0;
// The look at data_version, prepared once per open: the program asks every second, and a parse each
// time would cost more than the answer.
std::unique_ptr<QSqlQuery> g_versionQuery;

QSqlDatabase connection()
{
    return QSqlDatabase::database(QLatin1String(kConnection), false);
}

// SQLite's primary result code of a failure, or -1 when the driver gave none.
int sqliteCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// SQLite's "corrupt" is also what a read that went wrong once says (a disk error, a page read while
// it was being changed), so damage is claimed only when SQLite's own check of the file finds it.
bool damageFound()
{
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return sqliteCode(q.lastError()) == SqliteCorrupt;
    if (!q.next())
        return sqliteCode(q.lastError()) == SqliteCorrupt;
    return q.value(0).toString() != QLatin1String("ok");
}

// The failure of `what`, in words; the driver's own text follows on a line of its own.
DbError failure(const QString& what, const QSqlError& error, const QString& advice = QString())
{
    const int code = sqliteCode(error);
    if (code == SqliteBusy || code == SqliteLocked)
        return DbError(QStringLiteral("数据库正被另一个程序写入，等待超时。请稍后再试一次。"));
    QString text = what + QStringLiteral("。");
    if (code == SqliteCorrupt && damageFound())
        text += QStringLiteral("SQLite 的检查发现数据库文件已经损坏。");
    else
        text += advice;
    const QString detail = error.text().trimmed();
    return DbError(detail.isEmpty() ? text : text + QStringLiteral("\n详细信息：") + detail);
}

[[noreturn]] void fail(const QString& what, const QSqlError& error, const QString& advice = QString())
{
    throw failure(what, error, advice);
}

enum class Schema { Ours, Foreign, Unreadable };

// Reads the schema before anything may write, so a file of another kind is left untouched. Only a
// file SQLite finds no database in, or one without `requiredTable`, is another kind; one that cannot
// be read (its folder refuses the files SQLite makes beside it, a disk error) is no judgement on it.
Schema readSchema(const QString& requiredTable, QSqlError* error)
{
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        *error = q.lastError();
        return sqliteCode(*error) == SqliteNotADatabase ? Schema::Foreign : Schema::Unreadable;
    }
    if (requiredTable.isEmpty())
        return Schema::Ours;
    q.prepare(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"));
    q.addBindValue(requiredTable);
    if (!q.exec() || !q.next()) {
        *error = q.lastError();
        return Schema::Unreadable;
    }
    return q.value(0).toInt() > 0 ? Schema::Ours : Schema::Foreign;
}

// The journal mode SQLite actually took, which is the old one when WAL cannot be set up.
QString switchToWal()
{
    QSqlQuery q = Db::exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    return Db::next(q) ? q.value(0).toString() : QString();
}

// Ends the open transaction, if any; nothing to report when there is none.
void rollback()
{
    QSqlQuery q(connection());
    q.exec(QStringLiteral("ROLLBACK"));
}

void execRaw(const QString& sql, const QString& what)
{
    ++g_statements;
    QSqlQuery q(connection());
    if (!q.exec(sql))
        fail(what, q.lastError());
}
} // namespace

DbError::DbError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace Db {

void open(const QString& path, const QString& requiredTable)
{
    close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QLatin1String(kConnection));
            fail(QStringLiteral("无法打开数据库文件 %1").arg(path), error);
        }
    }
    QSqlError error;
    switch (readSchema(requiredTable, &error)) {
    case Schema::Ours:
        break;
    case Schema::Foreign:
        close();
        throw DbError(QStringLiteral("文件 %1 不是本程序的数据库，无法打开。该文件没有被改动。").arg(path));
    case Schema::Unreadable: {
        const DbError e = failure(QStringLiteral("无法读取数据库文件 %1").arg(path), error);
        close();
        throw e;
    }
    }
    const QString mode = switchToWal();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        close();
        throw DbError(QStringLiteral("数据库文件 %1 无法切换到共享写入模式（%2），请确认程序文件夹可以写入。")
                          .arg(path, mode.isEmpty() ? QStringLiteral("无结果") : mode));
    }
    startCountingCommits(connection());
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // A large file is read through the system's page cache rather than copied into our own.
    exec(QStringLiteral("PRAGMA mmap_size=67108864"));
    exec(QStringLiteral("PRAGMA cache_size=-16384"));
    g_transactionDepth = 0;
    g_rollbackOnly = false;
}

void close()
{
    g_versionQuery.reset(); // before its connection goes
    stopCountingCommits();
    if (!QSqlDatabase::contains(QLatin1String(kConnection)))
        return;
    {
        QSqlDatabase db = connection();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    g_transactionDepth = 0;
}

bool isOpen()
{
    return QSqlDatabase::contains(QLatin1String(kConnection)) && connection().isOpen();
}

QString path()
{
    return isOpen() ? connection().databaseName() : QString();
}

QSqlQuery exec(const QString& sql, const QVariantList& values)
{
    if (!isOpen())
        throw DbError(QStringLiteral("数据库没有打开"));
    ++g_statements;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(QStringLiteral("数据库语句无法执行"), query.lastError());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        fail(QStringLiteral("数据库操作失败"), query.lastError());
    return query;
}

bool next(QSqlQuery& q)
{
    if (q.next())
        return true;
    // QSQLITE reports a failed step as the end of the rows and keeps the error beside it.
    if (q.lastError().isValid())
        fail(QStringLiteral("读取数据时出错，没有读完"), q.lastError(), QStringLiteral("请再试一次。"));
    return false;
}

QVariant scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = exec(sql, values);
    return next(q) ? q.value(0) : QVariant();
}

qint64 insert(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = exec(sql, values);
    return q.lastInsertId().toLongLong();
}

int change(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = exec(sql, values);
    return q.numRowsAffected();
}

quint64 statementCount()
{
    return g_statements;
}

qint64 dataVersion()
{
    if (!isOpen())
        throw DbError(QStringLiteral("数据库没有打开"));
    if (!g_versionQuery) {
        auto query = std::make_unique<QSqlQuery>(connection());
        query->setForwardOnly(true);
        if (!query->prepare(QStringLiteral("PRAGMA data_version")))
            fail(QStringLiteral("数据库语句无法执行"), query->lastError());
        g_versionQuery = std::move(query);
    }
    ++g_statements;
    QSqlQuery& q = *g_versionQuery;
    if (!q.exec())
        fail(QStringLiteral("数据库操作失败"), q.lastError());
    const qint64 version = next(q) ? q.value(0).toLongLong() : -1;
    q.finish(); // no read left open between looks
    return version;
}

QString likeClause(const QString& column)
{
    return column + QStringLiteral(" like ? escape '\\'");
}

namespace {
QString likeEscaped(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}
} // namespace

QString likeContains(const QString& text)
{
    return QLatin1Char('%') + likeEscaped(text) + QLatin1Char('%');
}

QString likeStartsWith(const QString& text)
{
    return likeEscaped(text) + QLatin1Char('%');
}

QStringList splitScript(const QString& script)
{
    QStringList statements;
    QString current;
    enum { Plain, Single, Double, LineComment, BlockComment } state = Plain;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < script.size() ? script.at(i + 1) : QChar();
        switch (state) {
        case Plain:
            if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                state = LineComment;
                ++i;
                continue;
            }
            if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = BlockComment;
                ++i;
                continue;
            }
            if (c == QLatin1Char(';')) {
                if (!current.trimmed().isEmpty())
                    statements << current.trimmed();
                current.clear();
                continue;
            }
            if (c == QLatin1Char('\''))
                state = Single;
            else if (c == QLatin1Char('"'))
                state = Double;
            current += c;
            break;
        case Single:
        case Double:
            current += c;
            if ((state == Single && c == QLatin1Char('\'')) || (state == Double && c == QLatin1Char('"')))
                state = Plain; // a doubled quote re-enters the quoted state on the next character
            break;
        case LineComment:
            if (c == QLatin1Char('\n')) {
                state = Plain;
                current += c;
            }
            break;
        case BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                state = Plain;
                ++i;
            }
            break;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void runScript(const QString& script)
{
    Transaction tx;
    for (const QString& statement : splitScript(script))
        exec(statement);
    tx.commit();
}

Transaction::Transaction()
{
    if (g_transactionDepth == 0) {
        g_rollbackOnly = false;
        if (!isOpen())
            throw DbError(QStringLiteral("数据库没有打开"));
        execRaw(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("无法开始数据库事务"));
    }
    ++g_transactionDepth;
}

Transaction::~Transaction()
{
    if (!m_done) {
        // An inner scope that fails spoils the whole action.
        g_rollbackOnly = true;
        --g_transactionDepth;
        if (g_transactionDepth == 0 && isOpen())
            rollback();
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    --g_transactionDepth;
    if (g_transactionDepth > 0)
        return;
    if (g_rollbackOnly) {
        rollback();
        throw DbError(QStringLiteral("数据库操作失败，修改已撤销"));
    }
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        rollback();
        fail(QStringLiteral("无法保存数据库修改"), error);
    }
}

QString dateText(const QDate& d)
{
    int year = 0;
    int month = 0;
    int day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || year < 1000 || year > 9999)
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    // Written by hand: long lists format a date per row, and the general formatter is slow.
    QString text(10, QLatin1Char('-'));
    QChar* c = text.data();
    for (int i = 3; i >= 0; --i, year /= 10)
        c[i] = QLatin1Char(char('0' + year % 10));
    c[5] = QLatin1Char(char('0' + month / 10));
    c[6] = QLatin1Char(char('0' + month % 10));
    c[8] = QLatin1Char(char('0' + day / 10));
    c[9] = QLatin1Char(char('0' + day % 10));
    return text;
}

QString timeText(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString dateTimeText(const QDateTime& dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(dateText(d)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant textValue(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

QVariant timeValue(const QTime& t)
{
    return t.isValid() ? QVariant(timeText(t)) : QVariant(QMetaType(QMetaType::QString));
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

namespace {
// Digits of s[from, from + count), or -1 when one is not a digit.
int digits(QStringView s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}
} // namespace

QDate date(const QVariant& v)
{
    const QString s = text(v).trimmed();
    if (s.isEmpty())
        return {};
    // The stored form yyyy-MM-dd is read by hand (long lists read a date per row).
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        const int year = digits(s, 0, 4);
        const int month = digits(s, 5, 2);
        const int day = digits(s, 8, 2);
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QTime time(const QVariant& v)
{
    QString s = text(v).trimmed();
    if (s.isEmpty())
        return {};
    if (s.size() >= 19 && s.at(10) == QLatin1Char(' '))
        s = s.mid(11); // a date-time column read as a time
    // The stored form HH:mm:ss is read by hand, like dates (lists and reminders read one per row).
    if (s.size() == 8 && s.at(2) == QLatin1Char(':') && s.at(5) == QLatin1Char(':')) {
        const int hour = digits(s, 0, 2);
        const int minute = digits(s, 3, 2);
        const int second = digits(s, 6, 2);
        if (hour >= 0 && minute >= 0 && second >= 0)
            return QTime(hour, minute, second);
    }
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t : QTime::fromString(s, QStringLiteral("HH:mm"));
}

QDateTime dateTime(const QVariant& v)
{
    const QString s = text(v).trimmed();
    if (s.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt.isValid() ? dt : QDateTime(date(v), QTime(0, 0));
}

double number(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    bool ok = false;
    double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

qint64 integer(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    return qRound64(number(v));
}

bool flag(const QVariant& v)
{
    return integer(v) != 0;
}

} // namespace Db
