#pragma once
// Asks where an exported text file is to be written: a root place, a folder and a file name.
// The caller sets FileExt, runs the dialog modally and reads Filename ("" when cancelled).

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;

class DlgFile : public QDialog
{
    Q_OBJECT
public:
    explicit DlgFile(QWidget* parent = nullptr);

    QLabel* Label3;
    QComboBox* Drive1; // root places (the home folder and "/"), and the folder the list shows
    QListWidget* Dir1; // ".." and the subfolders of the current folder; activating one moves there
    QLabel* Label1;
    QLineEdit* Text1; // file name without extension
    QLabel* Label2;   // the full path being built
    QPushButton* Command1;
    QPushButton* Command2;

    // Extension added to the typed name, point included (".txt").
    QString FileExt;
    // The chosen full path once the dialog has closed; "" when it was cancelled.
    QString Filename() const { return m_filename; }

    // The dialog's rules; the controls call them and so may tests.
    void load();                         // start state of every showing: home folder, no name
    void chooseDrive(int index);         // a root place picked in Drive1
    void setFolder(const QString& path); // Dir1 moves to a folder (stays put when it cannot be read)
    QString folder() const { return m_folder; }
    QString fullPath() const; // folder, "/", name and FileExt with no doubled separator
    void showPath();          // Label2 follows the folder and the name
    void save();              // "保存"
    void cancel();            // "取消"

    // Closing the window any other way counts as "取消".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillFolders();
    void showFolderInPlaces(); // Drive1 names the folder the list shows

    QString m_folder;
    QString m_filename;
};
