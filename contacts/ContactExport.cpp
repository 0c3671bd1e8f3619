/*
 * Turns a list of contact ids into CSV text and saves it where the user chooses. The text is built
 * from fresh database reads, one contact at a time, with category ids replaced by their names. It
 * is complete before the file is written, so a failed read leaves an existing file as it was.
 */
#include "contacts/ContactExport.h"

#include "contacts/ContactStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/UserFiles.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"

#include <QHash>
#include <QStringList>

namespace {

// A field in quotes when it holds a separator, a quote or a line break; quotes doubled.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Example: a,"b" becomes "a,""b""" with the outer quotes added below.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f);
    // Each line, the last one too, ends with CR LF.
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace

QString contactsCsv(const QList<qint64>& ids)
{
    // Read once up front, which saves a query per contact. An id without a category, such as 0,
    // yields an empty cell.
    QHash<qint64, QString> categoryNames;
    for (const ContactStore::Named& c : ContactStore::relationCategories())
        categoryNames.insert(c.id, c.name);
    QString text =
        csvLine({QStringLiteral("好友姓名"), QStringLiteral("关系名称"), QStringLiteral("性别"),
                 QStringLiteral("联系电话"), QStringLiteral("手机"), QStringLiteral("联系地址"),
                 QStringLiteral("邮政编码"), QStringLiteral("EMAIL"), QStringLiteral("QQ或MSN"),
                 QStringLiteral("关系类别"), QStringLiteral("好友生日"), QStringLiteral("生日农历")});
    for (qint64 id : ids) {
        // A contact deleted since the ids were collected is left out, and the export goes on.
        const std::optional<Contact> c = ContactStore::loadContact(id);
        if (!c)
            continue;
        // The values must stay in the order of the twelve headings above.
        text += csvLine({c->name, c->title, c->sex == 0 ? QStringLiteral("男") : QStringLiteral("女"), c->tel,
                         c->mob, c->add, c->zip, c->email, c->msn, categoryNames.value(c->leibie),
                         displayDate(c->birthday), c->nongli});
    }
    return text;
}

void exportContacts(const QList<qint64>& ids, QWidget* parent)
{
    if (ids.isEmpty()) {
        msgInfo(QStringLiteral("没有可导出的联系人！"), parent);
        return;
    }
    const QString path = FileDialogs::instance().saveFile(
        parent, QStringLiteral("导出联系人"), QStringLiteral("联系人.csv"),
        QStringLiteral("CSV 文件 (*.csv)"), FileDialogs::Save::Replace, QStringLiteral(".csv"));
    // An empty path means that no file was chosen, so it ends without a message.
    if (path.isEmpty())
        return;
    QString text;
    if (!guarded([&] { text = contactsCsv(ids); }, parent))
        return;
    // The byte-order mark tells spreadsheet programs that the file is UTF-8.
    QString error;
    if (!UserFiles::writeWhole(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), &error)) {
        msgInfo(QStringLiteral("无法写入文件：") + path + QStringLiteral("\n") + error, parent);
        return;
    }
    msgInfo(QStringLiteral("联系人已导出到：") + path, parent);
}
