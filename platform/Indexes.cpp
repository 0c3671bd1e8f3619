#include "platform/Indexes.h"

#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "platform/Seams.h"

#include <QProgressDialog>
#include <QRegularExpression>
#include <QSet>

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
QSet<QString> present()
{
    QSet<QString> names;
    QSqlQuery q = Db::exec(QStringLiteral("select name from sqlite_master where type='index'"));
    while (q.next())
        names.insert(q.value(0).toString().toLower());
    return names;
}

QList<Statement> lacking()
{
    const QSet<QString> have = present();
    QList<Statement> wanted;
    for (const Statement& s : delivered()) {
        if (!have.contains(s.name.toLower()))
            wanted << s;
    }
    return wanted;
}
} // namespace

QStringList missing()
{
    QStringList names;
    for (const Statement& s : lacking())
        names << s.name;
    return names;
}

int addMissing(const std::function<void(int, int)>& progress)
{
    const QList<Statement> wanted = lacking();
    if (wanted.isEmpty())
        return 0;
    Db::Transaction t;
    for (int i = 0; i < wanted.size(); ++i) {
        Db::exec(wanted[i].sql);
        if (progress)
            progress(i + 1, int(wanted.size()));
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

void atOpen()
{
    try {
        QStringList names = missing();
        if (names.isEmpty())
            return;
        // A large file takes seconds, once: the user sees why nothing else has come up yet.
        QProgressDialog wait(QStringLiteral("正在更新数据库文件（只在第一次打开时进行），请稍候……"),
                             QString(), 0, int(names.size()));
        wait.setWindowTitle(MessageBox::caption());
        wait.setWindowModality(Qt::ApplicationModal);
        wait.setMinimumDuration(0);
        wait.setAutoClose(false);
        wait.setValue(0);
        try {
            addMissing([&wait](int done, int) { wait.setValue(done); });
        } catch (...) {
            wait.close();
            throw;
        }
    } catch (const DbError& e) {
        msgInfo(failureText(e.message()));
    }
}

} // namespace Indexes
