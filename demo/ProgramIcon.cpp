/*
 * Hands the compiled-in XPM picture to the toolkit as the application's icon.
 */
#include "demo/ProgramIcon.h"

#include "vadilanguage/visual/QtBackend.h"

#include "demo/images/icon.xpm"

void SetProgramIcon() { VadiLanguage::SetApplicationIcon(icon_xpm); }
