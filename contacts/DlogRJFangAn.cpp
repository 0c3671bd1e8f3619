/*
 * Shows the text of one plan in a read-only box; the caller sets PlanId first and then calls
 * FillRichTextBox.
 */
#include "contacts/DlogRJFangAn.h"

#include "contacts/ContactStore.h"
#include "platform/Guarded.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"

#include <QPlainTextEdit>
#include <QTextDocument>

DlogRJFangAn::DlogRJFangAn(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "DlogRJFangAn", QStringLiteral("人际关系方案汇总"), 7200, 5400);
    RichTextBox1 = Ui::placed(new QPlainTextEdit(this), "RichTextBox1", 0, 0, 7200, 5400);
    RichTextBox1->setReadOnly(true);
    // The box fills the dialog: a margin keeps the text off its border.
    RichTextBox1->document()->setDocumentMargin(twips(120));
}

void DlogRJFangAn::FillRichTextBox()
{
    QString text;
    const qint64 plan = PlanId;
    guarded([&] { text = ContactStore::planSummary(plan); }, this);
    // After a failed read the text is still empty, so the box is cleared instead of keeping an
    // earlier plan.
    RichTextBox1->setPlainText(text);
}
