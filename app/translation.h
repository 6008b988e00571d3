#pragma once

// The interface speaks Chinese, its texts' own language, unless the first of the desktop's
// languages (LANGUAGE, then LC_ALL, LC_MESSAGES or LANG) is English: then it speaks English, and
// so do Qt's own dialogs. What the program draws, prints or writes stays Chinese either way.
bool englishInterface();

// Installs the English texts, ours and Qt's, on the running application when the interface is
// English, and nothing otherwise. Call it once the application object exists and before any text
// of the interface is made; the translators live as long as the application.
void installInterfaceTranslation();
