#pragma once
// A paste by the pointer into a one-line box: the middle button's (the text selected
// elsewhere, where the system keeps one, Clipboard::selectionText) or a drop. It lands
// where the pointer is, and in place of the box's selection when the pointer is on the
// selected text, as Ctrl+V, Shift+Insert and the box's menu put it in place of that
// selection. Qt's line edit drops the selection first and puts the text beside it, so the
// same paste into a box the focus routine had selected whole gave one text by the keys
// and another by the mouse.
//
// The masked box does it in its own handlers (MaskEdBox), where a paste enters whole or
// not at all. One filter on the application does it for every other one-line box: the
// start installs it, every screen asks for it again (a no-op after the first time), and
// it installs itself when the application object is made in a program that links it.
#include <QPointF>

class QLineEdit;

// Whether the pointer at `pos` (in the box's coordinates) is on the box's selected text
// (or past the end of a text selected to its end).
bool PointerOnSelection(QLineEdit* box, const QPointF& pos);

// Installs the filter on the application once; later calls do nothing.
void InstallPointerPaste();
