#pragma once
// The user's input held away from the windows that stand now, for good: the program
// has been told to end (an error's box said so) and ends once the handler that said so
// is over. Until then the rest of that handler runs on its screens, which stay, but
// nothing the user does reaches them and starts new work: no key, click, wheel, menu
// or window close of the window system, no shortcut, no drop, and no action of a screen
// reader (TakesNoInput, BlockedInput.h). A dialog held so is answered by the end itself,
// as Esc answers it (LoopReturn.h). A window shown later (a box the handler still shows)
// takes its input as usual.
class QWidget;

void HoldInputOfStandingWindows();
// The widget is in a window whose input is held.
bool InputHeld(const QWidget* widget);

namespace HeldInputSeam {
void release();  // the input goes back to every window (tests)
}  // namespace HeldInputSeam
