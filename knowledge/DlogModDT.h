#pragma once
// Changing a stored tree note. Typing, node-menu changes, moves, in-place edits and another
// category count as changes, and closing with a change not saved asks whether to save. Esc closes it
// as it closes a dialog. A stored text that does not read back cleanly is shown as far as it reads
// and can never be saved over the note. Several may be open on one note; each writes only what was
// changed in it.

#include "knowledge/TreeNoteEditor.h"

class DlogModDT : public TreeNoteEditor
{
    Q_OBJECT
public:
    DlogModDT();

    // A new editor on note `noteId`, loaded and shown; null (after a message) when the note is gone.
    static DlogModDT* open(qint64 noteId);

    qint64 NoteId = 0;
    // Something was changed here and not saved (a box typed back to what it showed is no change).
    bool ContentChanged() const { return changedSinceShown(); }
    QPushButton* Command2; // "保存到TXT文本文件"
    QTimer* Timer2;        // puts the focus into the title once the window is up

    bool load();           // false (after a message) when the note is gone
    bool Command7_Click(); // "修改"; false when refused or failed
    bool damaged() const { return m_damaged; }

protected:
    qint64 storedNote() const override { return NoteId; }
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_damaged = false;
};
