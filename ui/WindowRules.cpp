/*
 * Gathers five separate rule installers into one call; the wheel rule installs nothing while qApp
 * is null.
 */
#include "ui/WindowRules.h"

#include "ui/ComboFit.h"
#include "ui/EscapeRule.h"
#include "ui/LineBoxFit.h"
#include "ui/OnceButton.h"
#include "ui/WheelRule.h"

namespace Ui {

void installWindowRules()
{
    installEscapeRule();
    installOnceButtons();
    installComboBoxRule();
    installLineBoxRule();
    installWheelRule();
}

} // namespace Ui
