#pragma once

#include <cstddef>
#include <memory>

#include "vadilanguage/core/Application.h"

namespace VadiLanguage {

// The application object's backend on Qt. It makes the Qt application object unless one exists
// already, and copies argc and argv for it. Initialize registers the visual classes. Run shows the
// main form and runs Qt's event loop until the main form is closed or Terminate is called; then it
// frees the application's forms and the Qt application object it made, so that the program ends
// with the loop. A program that returns from main without Run has them freed as main returns,
// before any static object goes. ShowError shows a Qt message box with a stop icon and one OK button.
std::unique_ptr<TApplicationBackend> CreateQtBackend(int& argc, char** argv);

// What the file watches of the program have done, for a test that waits for a watch to be done with
// a change rather than for a fixed time: how many watches there are, how many notices of a change
// they have had, how many wait for a burst of writes to end, and how often one has looked at its
// file after that.
struct TFileWatchActivity {
  size_t Watches = 0;
  size_t Notices = 0;
  size_t Waiting = 0;
  size_t Looks = 0;
};
TFileWatchActivity FileWatchActivity();

// The program's icon, shown with its windows and in the task bar, from XPM data such as
// static const char* const icon_xpm[]. Raises EConvertError for data that is no image.
void SetApplicationIcon(const char* const* xpm);

}  // namespace VadiLanguage
