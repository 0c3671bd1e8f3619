#pragma once
// Small helpers of the task editor tests: rows to start from and as stored, the user's way of choosing
// list entries, the state of a dialog's controls read by object name, and pictures of its tabs.

#include "platform/Db.h"
#include "support/Seed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QSqlRecord>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QVariantMap>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace TaskEditSupport {

inline qint64 addRole(const QString& name)
{
    return Db::insert(QStringLiteral("insert into juese (name) values (?)"), {name});
}

inline qint64 addGoal(const QString& title, qint64 role, int state)
{
    return Db::insert(QStringLiteral("insert into mubiao (title, juese, zhuangtai) values (?, ?, ?)"),
                      {title, role, state});
}

inline void addTasks(qint64 goal, int count, int state = 0)
{
    for (int i = 0; i < count; ++i)
        Db::insert(QStringLiteral("insert into renwu (title, grop, zhuangtai, mubiao) values ('t', 0, ?, ?)"),
                   {state, goal});
}

inline int taskCount()
{
    return int(Db::integer(Db::scalar(QStringLiteral("select count(*) from renwu"))));
}

// Column names to values, written as {{"grop", 5}, {"title", "x"}}.
inline QVariantMap columns(std::initializer_list<std::pair<const char*, QVariant>> list)
{
    QVariantMap m;
    for (const auto& [k, v] : list)
        m.insert(QString::fromUtf8(k), v);
    return m;
}

// Inserts a task with these columns (every other column takes its default).
inline qint64 addTask(const QVariantMap& columns)
{
    return Seed::row(QStringLiteral("renwu"), columns);
}

inline qint64 addMemoRow(qint64 task, const QString& content, const QString& day)
{
    return Db::insert(QStringLiteral("insert into rerenwu (content, renwuid, djdate) values (?, ?, ?)"),
                      {content, task, day});
}

// Every column of the first row of `sql` as stored (text columns as text, NULL as an invalid
// QVariant); empty when there is none.
inline QVariantMap firstRow(const QString& sql, const QVariantList& values = {})
{
    QVariantMap row;
    QSqlQuery q = Db::exec(sql, values);
    if (!q.next())
        return row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i), q.value(i));
    return row;
}

inline QVariantMap newestTask()
{
    return firstRow(QStringLiteral("select * from renwu order by id desc limit 1"));
}

// Empty when the row is gone.
inline QVariantMap taskRow(qint64 id)
{
    return firstRow(QStringLiteral("select * from renwu where id = ?"), {id});
}

// A stored value as text, "NULL" for an empty column.
inline QString stored(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

// The user picks an entry: the index changes and the combo reports the choice.
inline void pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline void pickText(QComboBox* box, const QString& text)
{
    pick(box, box->findText(text));
}

inline QStringList entries(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; box && i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// What a control shows, by object name: check boxes and options "1"/"0", texts, a combo's text, the
// slider's position, a date as yyyy-MM-dd. "enabled:Name" gives "1"/"0" for the control's enabled
// state; "entries:Name" the entries of a list joined by "|".
inline QString controlState(QWidget* dialog, const QString& key)
{
    QString name = key;
    QString what;
    if (key.contains(QLatin1Char(':'))) {
        what = key.section(QLatin1Char(':'), 0, 0);
        name = key.section(QLatin1Char(':'), 1);
    }
    QWidget* w = dialog->findChild<QWidget*>(name);
    if (!w)
        return QStringLiteral("<no %1>").arg(name);
    if (what == QLatin1String("enabled"))
        return w->isEnabled() ? QStringLiteral("1") : QStringLiteral("0");
    if (what == QLatin1String("entries"))
        return entries(qobject_cast<QComboBox*>(w)).join(QLatin1Char('|'));
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<QSlider*>(w))
        return QString::number(s->value());
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    return QStringLiteral("<unknown %1>").arg(name);
}

inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows a window and waits until it has the keyboard, so focus moves can be checked.
inline bool showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// The dialog a test works on (null once it has deleted itself), shown by showDialog() and saved by the
// user's click on its OK button. A test class derives from it next to QObject.
template <typename Dialog> struct DialogUnderTest
{
    QPointer<Dialog> d;

    Dialog* showDialog(Dialog* dialog)
    {
        d = dialog;
        d->show();
        return d;
    }
    void save() { QTest::mouseClick(d->OKButton, Qt::LeftButton); }
};

// Grabs every tab of `tabs` on `dialog`; the pictures are written as <name>-<tab>.png when
// QUORVEL_SHOTS names a folder.
inline void grabEachTab(QWidget* dialog, QTabWidget* tabs, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVEL_SHOTS");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QTRY_VERIFY(tabs->widget(tab)->isVisible());
        const QPixmap shot = dialog->grab();
        QVERIFY(!shot.isNull());
        if (!folder.isEmpty())
            shot.save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(tab));
    }
}

} // namespace TaskEditSupport
