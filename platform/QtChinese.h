#pragma once
// Qt's own texts (file dialogs, standard buttons) in Chinese, from the translation Qt installs, and
// Chinese month and day names in date boxes whatever the desktop's language.
// Both programs call it once at start, after the application object exists.

// False when the translation is not installed; Qt's texts then stay English.
bool installQtChinese();
