#pragma once
// Test doubles of the platform seams.

#include "platform/Seams.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>

// Records every text shown; answers questions from a queue (Yes / Ok when the queue is empty).
// `whileAsked`, when set, runs as a question waits for its answer (what another window or program
// does meanwhile), once.
class RecordingMessageBox : public MessageBox
{
public:
    struct Shown
    {
        enum Kind { Info, YesNo, OkCancel } kind;
        QString text;
    };
    QList<Shown> shown;
    QList<Answer> answers;
    std::function<void()> whileAsked;

    void information(const QString& text, QWidget*) override { shown.append({Shown::Info, text}); }
    Answer yesNo(const QString& text, QWidget*) override
    {
        shown.append({Shown::YesNo, text});
        meanwhile();
        return answers.isEmpty() ? Yes : answers.takeFirst();
    }
    Answer okCancel(const QString& text, QWidget*) override
    {
        shown.append({Shown::OkCancel, text});
        meanwhile();
        return answers.isEmpty() ? Ok : answers.takeFirst();
    }
    QStringList texts() const
    {
        QStringList t;
        for (const Shown& s : shown)
            t << s.text;
        return t;
    }
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); }

private:
    void meanwhile()
    {
        if (whileAsked)
            std::exchange(whileAsked, nullptr)();
    }
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime& at) : at(at) {}
    QDateTime at;
    QDateTime now() const override { return at; }
};

class RecordingDesktop : public Desktop
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

class RecordingSound : public Sound
{
public:
    QStringList played;
    void play(const QString& file) override { played << file; }
};

class QueuedFileDialogs : public FileDialogs
{
public:
    QStringList paths; // answers in order; empty text means cancelled
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
    // The real dialog's name rule applies: the suffix ends the name returned.
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, Save,
                     const QString& suffix) override
    {
        return withSuffix(next(), suffix);
    }

private:
    QString next() { return paths.isEmpty() ? QString() : paths.takeFirst(); }
};

// Records every prompt; answers from a queue (the empty text, as Cancel, when it is empty).
class QueuedInputBox : public InputBox
{
public:
    struct Asked
    {
        QString prompt;
        QString title;
        QString defaultText;
    };
    QList<Asked> asked;
    QStringList answers;

    QString ask(const QString& prompt, const QString& title, const QString& defaultText, QWidget*) override
    {
        asked.append({prompt, title, defaultText});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
