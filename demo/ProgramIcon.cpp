#include "demo/ProgramIcon.h"

#include "vadilanguage/visual/QtBackend.h"

#include "demo/images/icon.xpm"

void SetProgramIcon() { rad::SetApplicationIcon(icon_xpm); }
