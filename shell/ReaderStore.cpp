/*
 * Opens the article file as a named SQLite connection and reads from it. MagazineConnection owns
 * only the name; Qt's registry holds the connection, and run() looks it up for every query.
 * searchNews returns rows without their content, and article() fetches title and content for one
 * id. Failures to open, prepare or execute surface as DbError.
 */
#include "shell/ReaderStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// Values bind by position, so their order must match the question marks in sql. Results can be
// walked once, forwards only.
QSqlQuery run(const MagazineConnection& db, const QString& sql, const QVariantList& values)
{
    // The false keeps the lookup from opening a closed connection.
    QSqlQuery q(QSqlDatabase::database(db.name(), false));
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // One test covers both steps; exec() is not tried after a failed prepare().
    if (!ok || !q.exec())
        throw DbError(QStringLiteral("无法读取杂志文章：%1").arg(q.lastError().text().trimmed()));
    return q;
}

} // namespace

// The random part of the name lets several connections to the file exist side by side.
MagazineConnection::MagazineConnection(const QString& file)
    : m_name(QStringLiteral("magazine-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    {
        // The inner block destroys this handle before removeDatabase, which must not run while a
        // handle is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        // Read-only also means a missing file is an error instead of a new empty database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open())
            return;
    }
    // The destructor does not run when a constructor throws, so the registration is removed here.
    QSqlDatabase::removeDatabase(m_name);
    // The driver words its failure in English; the user is told what is wrong with the file.
    const QString reason =
        QFileInfo::exists(file) ? QStringLiteral("文件无法读取") : QStringLiteral("文件不存在");
    throw DbError(QStringLiteral("无法打开杂志文件 %1：%2。").arg(file, reason));
}

MagazineConnection::~MagazineConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QString MagazineConnection::defaultFile()
{
    return ProgramFolder::file(QStringLiteral("magazine.mdb"));
}

namespace ReaderStore {

QList<NewsRow> searchNews(const MagazineConnection& db, NewsField field, const QString& keyword)
{
    // Column names come only from this fixed list, while the keyword is bound as a value. For All
    // the column stays empty, so no where clause is added.
    QString column;
    switch (field) {
    case NewsField::All:
        break;
    case NewsField::Title:
        column = QStringLiteral("标题");
        break;
    case NewsField::Author:
        column = QStringLiteral("作者");
        break;
    case NewsField::Magazine:
        column = QStringLiteral("杂志");
        break;
    case NewsField::Content:
        column = QStringLiteral("内容");
        break;
    }
    QString sql = QStringLiteral("select id, 标题, 作者, 杂志 from news");
    QVariantList values;
    if (!column.isEmpty()) {
        sql += QStringLiteral(" where ") + Db::likeClause(column);
        values << Db::likeContains(keyword);
    }
    sql += QStringLiteral(" order by 发布时间 desc");
    QSqlQuery q = run(db, sql, values);
    QList<NewsRow> rows;
    while (Db::next(q))
        rows.append(
            {Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2)), Db::text(q.value(3))});
    return rows;
}

std::optional<Article> article(const MagazineConnection& db, qint64 id)
{
    QSqlQuery q = run(db, QStringLiteral("select 标题, 内容 from news where id=?"), {id});
    // An id without a row gives an empty optional, not an error.
    if (!Db::next(q))
        return std::nullopt;
    return Article{Db::text(q.value(0)), Db::text(q.value(1))};
}

} // namespace ReaderStore
