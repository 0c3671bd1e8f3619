/*
 * Plays sounds in the order asked, starting the next waiting one from finished().
 */
#include "platform/SoundQueue.h"

void SoundQueue::play(const QString& file)
{
    if (m_playing) {
        m_waiting << file;
        return;
    }
    m_playing = true;
    m_start(file);
}

void SoundQueue::finished()
{
    // Cleared first, or play() would put the file back in the queue.
    m_playing = false;
    if (!m_waiting.isEmpty())
        play(m_waiting.takeFirst());
}
