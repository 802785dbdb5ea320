#pragma once
// The hourglass pointer while a guard lives: the shared dialogs while they read, the
// query screens while they fill.

// The hourglass pointer while it lives.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
