/*
 * Acts on file dialogs and message boxes from inside their own event loops, through an event
 * filter on the whole application. A file dialog's Show event leads to watch(), which waits for
 * its folder to load and its view to paint before running m_act. Paint events fill m_painted,
 * which that wait reads. The filter returns false throughout, so the widgets still get their
 * events.
 */
#include "FileDialogDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

FileDialogDriver::FileDialogDriver(std::function<void(QFileDialog*)> act, QMessageBox::StandardButton answer)
    : m_act(std::move(act)), m_answer(answer)
{
    qApp->installEventFilter(this);
}

FileDialogDriver::~FileDialogDriver()
{
    qApp->removeEventFilter(this);
}

bool FileDialogDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // A list or detail view of a file dialog painting its rows.
        auto* w = qobject_cast<QWidget*>(watched);
        // Rows are painted on the view's viewport, so the view is the parent of the widget that
        // gets the event.
        if (w && qobject_cast<QAbstractItemView*>(w->parentWidget()) &&
            qobject_cast<QFileDialog*>(w->window()))
            m_painted.insert(w->window());
        return false;
    }
    if (event->type() != QEvent::Show)
        return false;
    // Both are shown before their event loop runs: act from inside the loop.
    if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
        watch(dialog);
    } else if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        questions << box->text();
        QPointer<QMessageBox> guard(box);
        QTimer::singleShot(0, this, [this, guard] {
            // A box lacking the m_answer button, such as one with only Ok when the answer is No,
            // is rejected so that its loop still ends.
            if (guard && guard->button(m_answer))
                guard->button(m_answer)->click();
            else if (guard)
                guard->reject();
        });
    }
    return false;
}

void FileDialogDriver::watch(QFileDialog* dialog)
{
    m_painted.remove(dialog); // one shown before at the same place
    auto* model = dialog->findChild<QFileSystemModel*>();
    const QString folder = dialog->directory().absolutePath();
    QPointer<QFileDialog> guard(dialog);
    // Shared by the copies of act, so a folder reported loaded twice still runs m_act once.
    auto done = std::make_shared<bool>(false);
    auto act = [this, guard, done] {
        if (!guard || *done)
            return;
        *done = true;
        ++listed;
        // The view asks for icons and types as it paints; let it paint once before acting.
        (void)QTest::qWaitFor([this, guard] { return !guard || m_painted.contains(guard.data()); });
        if (guard)
            m_act(guard);
    };
    if (!model) { // not Qt's own dialog: nothing to wait for
        QTimer::singleShot(0, this, act);
        return;
    }
    connect(model, &QFileSystemModel::directoryLoaded, this, [folder, act](const QString& path) {
        // The model may load other folders too; only the one open at Show counts.
        if (QDir(path).absolutePath() == folder)
            QTimer::singleShot(0, act);
    });
}

void FileDialogDriver::typeAndAccept(QFileDialog* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !buttons) {
        dialog->reject();
        return;
    }
    edit->setText(name);
    // The first button stands in when none has AcceptRole.
    QAbstractButton* accept = buttons->buttons().value(0);
    for (QAbstractButton* b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
            accept = b;
    QTest::mouseClick(accept, Qt::LeftButton);
}
