#pragma once
// Enter on a focused command button presses it, in every window of the program, as
// Space does. Qt presses a button on Enter only in a dialog (or when a screen makes
// the button auto-default); everywhere else the key was lost. One filter on the
// application does it for every window: the start installs it, every screen and
// dialog base asks for it again (a no-op after the first time), and it installs itself
// when the application object is made in a program that links it.
//
// A button that already reacts to Enter (a dialog's default or auto-default button) is
// left to Qt, so no button is pressed twice; Enter in a text field keeps its own
// meaning, since only keys aimed at a button are looked at.

// Installs the filter on the application once; later calls do nothing.
void InstallEnterOnButtons();
