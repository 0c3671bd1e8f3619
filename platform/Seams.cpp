#include "platform/Seams.h"

#include "platform/NameIcons.h"
#include "platform/SoundQueue.h"
#include "platform/UserFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSoundEffect>
#include <QStyle>
#include <QTemporaryFile>
#include <QTreeView>

namespace {

class RealMessageBox : public MessageBox
{
public:
    void information(const QString& text, QWidget* parent) override
    {
        buildMessageBox(MessageBoxKind::Information, text, parent)->exec();
    }
    Answer yesNo(const QString& text, QWidget* parent) override
    {
        return buildMessageBox(MessageBoxKind::YesNo, text, parent)->exec() == QMessageBox::Yes ? Yes : No;
    }
    Answer okCancel(const QString& text, QWidget* parent) override
    {
        return buildMessageBox(MessageBoxKind::OkCancel, text, parent)->exec() == QMessageBox::Ok ? Ok
                                                                                                  : Cancel;
    }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class RealDesktop : public Desktop
{
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

class RealSound : public Sound
{
public:
    void play(const QString& file) override
    {
        if (!m_effect) {
            m_effect = new QSoundEffect;
            endWithApplication(m_effect);
            QObject::connect(m_effect, &QSoundEffect::playingChanged, m_effect, [this] {
                if (!m_effect->isPlaying())
                    m_queue.finished();
            });
            // A file that cannot be played must not hold up the ones after it.
            QObject::connect(m_effect, &QSoundEffect::statusChanged, m_effect, [this] {
                if (m_effect->status() == QSoundEffect::Error && m_queue.playing())
                    m_queue.finished();
            });
        }
        m_queue.play(file);
    }

private:
    QPointer<QSoundEffect> m_effect;
    SoundQueue m_queue{[this](const QString& file) {
        m_effect->setSource(QUrl::fromLocalFile(file));
        m_effect->play();
    }};
};

// The file list's dates as every other date of the program shows them: Qt writes them in the
// desktop's locale, which reads "14 Dec 2026" on a desktop set to English or C.
class LocalDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != 3 || !files)
            return QIdentityProxyModel::data(index, role);
        const QDateTime modified = files->lastModified(mapToSource(index));
        return modified.isValid() ? modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    }
};

// Qt's widget dialog: a class of our own with its own meta-object is never replaced by the desktop's
// native dialog, which may read the files it lists.
class PlainFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    // `place` is read as Qt's static functions read it: a folder, or a file name proposed in its folder.
    PlainFileDialog(QWidget* parent, const QString& caption, const QString& place, const QString& filter)
        : QFileDialog(parent, caption, folderOf(place), filter)
    {
        // Set before the dialog's first listing is taken in, which happens in the event loop.
        setOptions(DontUseNativeDialog | DontUseCustomDirectoryIcons);
        setIconProvider(NameIconProvider::shared());
        setProxyModel(new LocalDates(this));
        fitDetailColumns();
        const QFileInfo info(QDir::current(), place);
        if (!place.isEmpty() && !info.isDir())
            selectFile(info.fileName());
    }
    QString suffix;

    QString chosen() const { return selectedFiles().value(0); }

    void accept() override
    {
        const QString typed = chosen();
        if (typed.isEmpty() || QFileInfo(typed).isDir()) {
            QFileDialog::accept(); // moves into the folder
            return;
        }
        const QString name = withSuffixIfSaving(typed);
        if (UserFiles::isDatabaseFile(name)) {
            msgInfo(QStringLiteral("这是本程序的数据库文件，请选择别的文件！"), this);
            return;
        }
        // The name box gets the suffix, so the question about an existing file names the final one.
        if (name != typed) {
            if (auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                box->setText(box->text() + name.mid(typed.size()));
            else
                selectFile(name);
        }
        QFileDialog::accept();
    }

private:
    // Qt sizes the detail list's columns for "10/29/81 02:02PM"; the dates here read longer. Size,
    // type and date get what their values need and the name takes the rest, so every date shows whole
    // without scrolling sideways.
    void fitDetailColumns()
    {
        auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!tree)
            return;
        QHeaderView* header = tree->header();
        const QFontMetrics metrics = tree->fontMetrics();
        const int margin =
            2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 1;
        const auto fit = [&](int column, const QString& widest) {
            const int width =
                std::max(metrics.horizontalAdvance(widest) + margin, header->sectionSizeHint(column));
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            header->resizeSection(column, width);
        };
        fit(1, QStringLiteral("1023.99 KiB"));
        fit(2, QStringLiteral("文本文档文件"));
        fit(3, QStringLiteral("0000-00-00 00:00"));
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }

    static QString folderOf(const QString& place)
    {
        if (place.isEmpty())
            return QString();
        const QFileInfo info(QDir::current(), place);
        return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    }
    QString withSuffixIfSaving(const QString& path) const
    {
        return acceptMode() == AcceptSave ? FileDialogs::withSuffix(path, suffix) : path;
    }
};

class RealFileDialogs : public FileDialogs
{
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                     const QString& filter) override
    {
        PlainFileDialog dialog(parent, caption, dir, filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
    }
    QString saveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                     Save use, const QString& suffix) override
    {
        PlainFileDialog dialog(parent, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, use == Save::Append);
        dialog.suffix = suffix;
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
    }
};

class RealInputBox : public InputBox
{
public:
    QString ask(const QString& prompt, const QString& title, const QString& defaultText,
                QWidget* parent) override
    {
        const QString caption = title.isEmpty() ? MessageBox::caption() : title;
        QInputDialog dialog(parent);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        // Wide enough for the whole caption beside the title bar's icon and buttons: the desktop
        // shortens a title that does not fit, and draws it bold, often larger than the dialog's font.
        // (The box's layout sets its own minimum width, so the width is given as a size.)
        QFont bold = dialog.font();
        bold.setBold(true);
        const int wide =
            QFontMetrics(bold).horizontalAdvance(caption) * 6 / 5 + 8 * dialog.fontMetrics().height();
        const QSize hint = dialog.sizeHint();
        dialog.resize(std::max(hint.width(), wide), hint.height());
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }
};

template <typename Seam, typename Real> std::unique_ptr<Seam>& slot()
{
    static std::unique_ptr<Seam> current;
    if (!current)
        current = std::make_unique<Real>();
    return current;
}

template <typename Seam, typename Real> void installInto(std::unique_ptr<Seam> replacement)
{
    slot<Seam, Real>() = replacement ? std::move(replacement) : std::make_unique<Real>();
}

QString g_caption;
QString g_programFolder;

QPointer<QWidget>& mainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

// A window still loading is not on screen yet, and a box over it would open in the screen's corner.
QWidget* boxParent(QWidget* parent)
{
    QWidget* main = MainWindow::get();
    if (parent && !parent->window()->isVisible() && main && main->isVisible())
        return main;
    return parent;
}

} // namespace

std::unique_ptr<QMessageBox> buildMessageBox(MessageBoxKind kind, const QString& text, QWidget* parent)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (kind == MessageBoxKind::YesNo)
        buttons = QMessageBox::Yes | QMessageBox::No;
    else if (kind == MessageBoxKind::OkCancel)
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, MessageBox::caption(), text, buttons,
                                             boxParent(parent));
    // Qt's own captions follow the system language, which need not be Chinese.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {{QMessageBox::Ok, "确定"},
                                                                            {QMessageBox::Cancel, "取消"},
                                                                            {QMessageBox::Yes, "是(&Y)"},
                                                                            {QMessageBox::No, "否(&N)"}};
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* b = box->button(button))
            b->setText(QString::fromUtf8(caption));
    }
    // Qt sizes the box for its message; a title bar draws the caption in bold beside an icon and
    // its buttons, so a short message cut the title. The box is at least that wide.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(title.horizontalAdvance(box->windowTitle()) + 8 * title.height(), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

namespace MainWindow {
void set(QWidget* window)
{
    mainWindowSlot() = window;
}
QWidget* get()
{
    return mainWindowSlot().data();
}
} // namespace MainWindow

void endWithApplication(QObject* object)
{
    object->setParent(QCoreApplication::instance());
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [guard = QPointer<QObject>(object)] { delete guard.data(); });
}

MessageBox& MessageBox::instance()
{
    return *slot<MessageBox, RealMessageBox>();
}
void MessageBox::install(std::unique_ptr<MessageBox> box)
{
    installInto<MessageBox, RealMessageBox>(std::move(box));
}
void MessageBox::setCaption(const QString& caption)
{
    g_caption = caption;
}
QString MessageBox::caption()
{
    return g_caption;
}

void msgInfo(const QString& text, QWidget* parent)
{
    MessageBox::instance().information(text, parent);
}
bool msgYesNo(const QString& text, QWidget* parent)
{
    return MessageBox::instance().yesNo(text, parent) == MessageBox::Yes;
}
bool msgOkCancel(const QString& text, QWidget* parent)
{
    return MessageBox::instance().okCancel(text, parent) == MessageBox::Ok;
}

Clock& Clock::instance()
{
    return *slot<Clock, SystemClock>();
}
void Clock::install(std::unique_ptr<Clock> clock)
{
    installInto<Clock, SystemClock>(std::move(clock));
}

Desktop& Desktop::instance()
{
    return *slot<Desktop, RealDesktop>();
}
void Desktop::install(std::unique_ptr<Desktop> desktop)
{
    installInto<Desktop, RealDesktop>(std::move(desktop));
}

Sound& Sound::instance()
{
    return *slot<Sound, RealSound>();
}
void Sound::install(std::unique_ptr<Sound> sound)
{
    installInto<Sound, RealSound>(std::move(sound));
}

FileDialogs& FileDialogs::instance()
{
    return *slot<FileDialogs, RealFileDialogs>();
}
void FileDialogs::install(std::unique_ptr<FileDialogs> dialogs)
{
    installInto<FileDialogs, RealFileDialogs>(std::move(dialogs));
}
QString FileDialogs::withSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

InputBox& InputBox::instance()
{
    return *slot<InputBox, RealInputBox>();
}
void InputBox::install(std::unique_ptr<InputBox> box)
{
    installInto<InputBox, RealInputBox>(std::move(box));
}
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent)
{
    return InputBox::instance().ask(prompt, title, defaultText, parent);
}

namespace ProgramFolder {
QString path()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath();
}
void setPath(const QString& path)
{
    g_programFolder = path;
}
QString file(const QString& name)
{
    return QDir(path()).filePath(name);
}
bool writable(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quorvel-XXXXXX")));
    return probe.open();
}
QString notWritableText(const QString& folder)
{
    return QStringLiteral("程序文件夹 %1 无法写入，程序不能运行。请把程序放在可以写入的文件夹里再运行。")
        .arg(QDir::toNativeSeparators(folder));
}
} // namespace ProgramFolder

#include "Seams.moc"
