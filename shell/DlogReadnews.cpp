#include "shell/DlogReadnews.h"
#include "ui/Controls.h"

#include "platform/Guarded.h"
#include "shell/ReaderStore.h"
#include "ui/Helpers.h"
#include "ui/Site.h"
#include "ui/Windows.h"

#include <QTextEdit>
#include <QUrl>

DlogReadnews::DlogReadnews(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DlogReadnews"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(9015), twips(6825));

    RichTextBox1 = Ui::placed(new QTextEdit(this), "RichTextBox1", 90, 90, 8835, 6630);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setReadOnly(true);
}

DlogReadnews* DlogReadnews::showArticle(qint64 id)
{
    bool fresh = false;
    DlogReadnews* reader = Windows::get<DlogReadnews>(&fresh);
    if (fresh)
        reader->loadArticle(id);
    Windows::bringUp(reader);
    return reader;
}

void DlogReadnews::loadArticle(qint64 id)
{
    guarded(
        [&] {
            const MagazineConnection db;
            if (const std::optional<ReaderStore::Article> a = ReaderStore::article(db, id)) {
                setWindowTitle(a->title);
                RichTextBox1->setPlainText(displayText(a->content, Site::address()));
            }
        },
        this);
}

QString DlogReadnews::displayText(const QString& content, const QString& siteAddress)
{
    QString text = content;
    text.replace(QLatin1String("<BR>"), QLatin1String("\n"), Qt::CaseSensitive);
    // "/news" paths are pages of the web site. The offline site has none of them, so with it they
    // stay as written instead of becoming addresses of files that do not exist.
    if (!QUrl(siteAddress).isLocalFile())
        text.replace(QLatin1String("/news"), siteAddress + QLatin1String("/news"), Qt::CaseSensitive);
    return text;
}
