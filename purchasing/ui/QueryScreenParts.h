#pragma once
// What the purchasing query screens build alike.
#include <QString>

class QLineEdit;
class QWidget;

// A box the user never sees that hands a key to another screen or takes one back.
QLineEdit* HiddenBox(QWidget* parent, const char* name, const QString& text = QString());
