#pragma once

// The program's icon, shown with the window and in the task bar: a globe behind a computer whose
// screen carries a spark. Set before the window is created, as the program's start does.
void SetProgramIcon();
