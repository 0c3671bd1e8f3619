#pragma once
// The end of every save of a record from its edit boxes into a list beside them: the answer comes
// first, while the boxes still hold what was typed, so a refusal rescues the typed long text (to the
// clipboard, said so) before the list, read again, lets a record gone meanwhile go and empties them.

#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"

#include <functional>

namespace Ui {

// The boxes after the save of `sent` to record `id` answered `result`, `stored` read right after it
// (see ShownRecord::answer); then `refill` reads the list again. Saved and still held, the boxes show the
// record as stored (trimmed, numbered). True when it saved.
template <typename R>
bool answerThenRefill(ShownRecord<R>& shown, const ReportRows::Held& held, qint64 id, const Edits<R>& sent,
                      RecordEdits::Result result, const std::optional<R>& stored, const QString& what,
                      QWidget* parent, const std::function<void()>& refill)
{
    const bool saved = shown.answer(sent, result, stored, what, parent);
    refill();
    if (saved && held.id() == id)
        shown.show(*stored, Follow::All);
    return saved;
}

} // namespace Ui
