#pragma once
// Sounds played one after the other: a sound asked for while another plays waits for it to end,
// so a second reminder never cuts the first one short.

#include <QStringList>
#include <functional>

class SoundQueue
{
public:
    // `start` begins playing a file; the owner calls finished() when it has ended.
    explicit SoundQueue(std::function<void(const QString& file)> start) : m_start(std::move(start)) {}

    void play(const QString& file);
    void finished();

    bool playing() const { return m_playing; }
    QStringList waiting() const { return m_waiting; }

private:
    std::function<void(const QString&)> m_start;
    QStringList m_waiting;
    bool m_playing = false;
};
