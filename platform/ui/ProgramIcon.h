#pragma once
// The program's own icon, for every window (title bars, the main window's children, the
// desktop's task list): drawn here, so the program carries no picture file. Without it
// every child window in the main window shows the toolkit's logo in its title bar.
#include <QIcon>

QIcon ProgramIcon();
// Makes it the icon of every window; call once the application object exists.
void UseProgramIcon();
