#include "ui/WindowRules.h"

#include "ui/ComboFit.h"
#include "ui/EscapeRule.h"
#include "ui/LineBoxFit.h"
#include "ui/OnceButton.h"

namespace Ui {

void installWindowRules()
{
    installEscapeRule();
    installOnceButtons();
    installComboBoxRule();
    installLineBoxRule();
}

} // namespace Ui
