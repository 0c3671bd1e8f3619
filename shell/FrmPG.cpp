/*
 * Shows the maxims of one guide as read-only plain text. showGuide has loadGuide fill the window
 * only when it is new, then brings it to the front. The window deletes itself on closing, so the
 * returned pointer must not be used after that.
 */
#include "shell/FrmPG.h"

#include "platform/Guarded.h"
#include "today/GuideContentStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/Windows.h"

#include <QTextEdit>

const char* const FrmPG::NotFound = "没有找到对应资料";

FrmPG::FrmPG(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPG"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form1"));
    resize(twips(8295), twips(6045));

    RichTextBox1 = Ui::placed(new QTextEdit(this), "RichTextBox1", 45, 90, 8205, 5910);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setReadOnly(true);
}

FrmPG* FrmPG::showGuide(qint64 xiangdaoId)
{
    bool fresh = false;
    FrmPG* reader = Windows::get<FrmPG>(&fresh);
    if (fresh)
        reader->loadGuide(xiangdaoId);
    Windows::bringUp(reader);
    return reader;
}

void FrmPG::loadGuide(qint64 xiangdaoId)
{
    guarded(
        [&] {
            const std::optional<GuideArticle> g = GuideContentStore::article(xiangdaoId);
            if (!g) {
                RichTextBox1->setPlainText(QString::fromUtf8(NotFound));
                return;
            }
            setWindowTitle(g->title);
            QString text;
            // Each maxim is followed by a blank line, the last one too. A guide found without
            // maxims gives an empty text, not NotFound.
            for (const QString& maxim : g->maxims)
                text += maxim + QStringLiteral("\n\n");
            RichTextBox1->setPlainText(text);
        },
        this);
}
