#pragma once
// The signals a workstation ends a program with: SIGTERM (a desktop's log-out, a
// launcher or a service manager ending it), SIGHUP (its terminal or its session gone)
// and SIGINT (Ctrl+C in its terminal). Left to their default action they end the
// process on the spot, with nothing closed: its rows in the database stay behind it.
//
// Caught here, a signal ends nothing by itself. Its handler only writes the signal's
// number into a pipe, the one thing a handler may safely do at any moment; the event
// loop reads the pipe and, from then on, hands the end to the program at rest: each time
// the loop that runs (the main one, a box's, a dialog's) has done all it had to do and
// would wait. So a long step that lets the loop turn on its way (processEvents) is never
// cut in the middle, and a box or a dialog in front is there to be answered.
//
// A second signal (any of the three) ends the process by that signal's default action at
// once, wherever the program is: a program waiting inside a call that does not return (a
// server that answers nothing) never comes to rest, and whoever sends a second signal
// wants it ended. A SIGHUP and a SIGTERM, in either order, are one: a desktop's log-out
// (systemd ending the session) sends both at once, and means one end.
//
// A test sends the process a real signal (kill, raise): the handler and the pipe are
// what they are in the program.
#include <functional>

namespace TerminationSignals {
// From now on the three signals are caught; from the first one on, `atRest` runs each
// time the program is at rest, until it answers true (the end is under way, or over).
// A second signal ends the process by its default action. Called again, `atRest`
// replaces the earlier one.
// Needs the application object.
void catchSignals(std::function<bool()> atRest);
// The signals' default actions back, and a signal caught forgotten.
void release();
// The first signal caught since catchSignals; 0 before any.
int caught();
}  // namespace TerminationSignals
