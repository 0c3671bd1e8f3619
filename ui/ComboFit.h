#pragma once
// Combo boxes whose entries are longer than the box. The list that drops down is always wide enough
// to show every entry whole; the closed box shows a cut entry ending in "…" (two goods that differ
// only after the cut must not look the same) and its whole text in a tooltip. A box the user types
// into shows the whole text in a tooltip when it is longer than the box.

#include <QString>

class QComboBox;

namespace Ui {

// Puts the rule in force for every combo box of the application; call once, after the application
// object exists.
void installComboBoxRule();

// Puts the rule on one combo box (done for every box once the rule is installed).
void fitComboBox(QComboBox* box);

// The text the closed box shows: its current text, ending in "…" when cut to the box's width.
QString comboShownText(const QComboBox* box);

} // namespace Ui
