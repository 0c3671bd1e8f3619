/*
 * Builds a modal dialog that puts together the full path of a file from a folder and a typed name.
 * Each folder change, whether from the place box, the folder list or the reset on showing, goes
 * through setFolder, which stores m_folder and then redraws the place box, the list and the path
 * label from it. Typing only refreshes the label. Saving checks the name and keeps the path for
 * the caller to read; cancelling empties it. FileExt must be set before the dialog is shown, or
 * the label lacks the extension until the next refresh.
 */
#include "ui/DlgFile.h"

#include "platform/Seams.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Marks the entry of the place box that names the folder the list shows when it is no root place.
constexpr int kShownFolder = Qt::UserRole + 1;

// The root already ends in a slash: "/" and "a" give "/a", while "/home" and "a" give "/home/a".
QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

DlgFile::DlgFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgFile"));
    setWindowTitle(QStringLiteral("导出保存到"));
    setModal(true);

    Label3 = new QLabel(QStringLiteral("保存路径："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Label1 = new QLabel(QStringLiteral("请输入文件名："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // A folder and a file name are quickly chosen again: Esc still cancels the choice.
    Ui::escapeDiscards(this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    // A long path must not widen the dialog; the tooltip still shows it whole.
    Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Command1 = new QPushButton(QStringLiteral("保存"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Enter in the folder list opens a folder; it must not save as well.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    const QString home = QDir::cleanPath(QDir::homePath());
    Drive1->addItem(home, home);
    if (home != QStringLiteral("/"))
        Drive1->addItem(QStringLiteral("/"), QStringLiteral("/"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(Drive1);
    layout->addWidget(Dir1, 1);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    resize(twips(5400), twips(5400));

    // Connected only after the places were added, because the first addItem moves the current
    // index from -1 to 0 and would already call chooseDrive.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &DlgFile::chooseDrive);
    // The path is copied out of the item before setFolder runs, since refilling the list deletes
    // that item.
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setFolder(item->data(Qt::UserRole).toString()); });
    connect(Text1, &QLineEdit::textChanged, this, &DlgFile::showPath);
    connect(Command1, &QPushButton::clicked, this, &DlgFile::save);
    connect(Command2, &QPushButton::clicked, this, &DlgFile::cancel);

    load();
}

void DlgFile::load()
{
    {
        // With signals blocked, the folder is set once by the direct chooseDrive call below, which
        // also works when index 0 was already current and no signal would come.
        const QSignalBlocker blockDrive(Drive1);
        const QSignalBlocker blockName(Text1);
        Drive1->setCurrentIndex(0);
        Text1->clear();
    }
    chooseDrive(0);
    if (m_folder.isEmpty()) // no usable home folder
        setFolder(QStringLiteral("/"));
}

void DlgFile::chooseDrive(int index)
{
    if (index < 0)
        return;
    setFolder(Drive1->itemData(index).toString());
}

// A path that is empty, no folder or unreadable changes nothing. Otherwise m_folder is set first,
// because the three calls after it read it.
void DlgFile::setFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isReadable())
        return;
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    showFolderInPlaces();
    fillFolders();
    showPath();
}

// Keeps at most one extra entry, always last. With places "/home/u" and "/", moving to
// "/home/u/docs" adds a third entry, moving on to "/home/u/docs/x" rewrites it, and moving to "/"
// removes it.
void DlgFile::showFolderInPlaces()
{
    // Without this, selecting an entry here would call chooseDrive and so setFolder again.
    const QSignalBlocker block(Drive1);
    const int last = Drive1->count() - 1;
    const bool extra = last >= 0 && Drive1->itemData(last, kShownFolder).toBool();
    const int place = Drive1->findData(m_folder);
    // findData may hit the extra entry itself; only a match on a root place makes that entry
    // superfluous.
    if (place >= 0 && !(extra && place == last)) {
        if (extra)
            Drive1->removeItem(last);
        Drive1->setCurrentIndex(place);
        return;
    }
    if (!extra) {
        Drive1->addItem(QString());
        Drive1->setItemData(Drive1->count() - 1, true, kShownFolder);
    }
    const int shown = Drive1->count() - 1;
    Drive1->setItemText(shown, m_folder);
    Drive1->setItemData(shown, m_folder);
    Drive1->setCurrentIndex(shown);
}

void DlgFile::fillFolders()
{
    Dir1->clear();
    if (m_folder != QStringLiteral("/")) {
        auto* up = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent),
                                       QStringLiteral(".."), Dir1);
        // Cleaning resolves the parent: "/home/u/.." becomes "/home".
        up->setData(Qt::UserRole, QDir::cleanPath(m_folder + QStringLiteral("/..")));
    }
    // Hidden folders are left out, as QDir::Hidden is not asked for.
    const QStringList names = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(icon, name, Dir1);
        item->setData(Qt::UserRole, joinPath(m_folder, name));
    }
}

QString DlgFile::fullPath() const
{
    return joinPath(m_folder, Text1->text() + FileExt);
}

void DlgFile::showPath()
{
    Label2->setText(fullPath());
    Label2->setToolTip(Label2->text());
}

// A slash in the name would lead out of the chosen folder. A refused name keeps the dialog open
// and m_filename unchanged.
void DlgFile::save()
{
    const QString name = Text1->text();
    QString refusal;
    if (name.isEmpty())
        refusal = QStringLiteral("请输入文件名！");
    else if (name.contains(QLatin1Char('/')))
        refusal = QStringLiteral("文件名不能包含“/”！");
    else if (name.contains(QChar(u'\0')))
        refusal = QStringLiteral("文件名不能包含空字符！");
    if (!refusal.isEmpty()) {
        msgInfo(refusal, this);
        Text1->setFocus();
        return;
    }
    m_filename = fullPath();
    accept();
}

void DlgFile::cancel()
{
    m_filename.clear();
    // The base version is named explicitly, as the override calls cancel and would recurse without
    // end.
    QDialog::reject();
}

void DlgFile::reject()
{
    cancel();
}

// Spontaneous show events come from the window system, as when a minimised window is restored;
// reloading then would wipe the typed name.
void DlgFile::showEvent(QShowEvent* event)
{
    // Every showing starts afresh, as the dialog is unloaded when it closes; FileExt may have
    // changed since the last one.
    if (!event->spontaneous())
        load();
    QDialog::showEvent(event);
}
