#pragma once
// Drives the real file dialog of the FileDialogs seam as a user would: once the dialog has listed
// its folder, `act` runs on it (type a name, press the accept button, or cancel). A message box shown
// while the driver lives is recorded and answered with `answer`.

#include <QMessageBox>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

class QFileDialog;

class FileDialogDriver : public QObject
{
public:
    explicit FileDialogDriver(std::function<void(QFileDialog*)> act,
                              QMessageBox::StandardButton answer = QMessageBox::No);
    ~FileDialogDriver() override;

    int listed = 0;        // dialogs that finished listing their folder
    QStringList questions; // texts of the message boxes shown meanwhile

    // Types `name` into the dialog's name box and presses its accept button.
    static void typeAndAccept(QFileDialog* dialog, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QFileDialog* dialog);

    std::function<void(QFileDialog*)> m_act;
    QMessageBox::StandardButton m_answer;
    QSet<const QObject*> m_painted; // dialogs whose file view has painted
};
