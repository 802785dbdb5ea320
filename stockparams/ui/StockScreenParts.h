#pragma once
// What only the stock-parameter screens share beyond common/ScreenParts.h: the item
// code box and the row that shows the item, F2 in an item-code field, the hint of the
// change and the item's operation log; and the boxes fitted to their longest value,
// dates among them, that the query screens of other folders take too.
#include <QString>

class MaskEdBox;
class QHBoxLayout;
class Screen;
class QLabel;
class QLineEdit;
class QWidget;

// The hint of "&Alterar" on both editors.
extern const QString kChangeParametersHint;  // "Alterar parâmetros de estoque de um Item no cadastro"

// The item code box `txtCódigoItem`, as long as an item code.
QLineEdit* ItemCodeBox(QWidget* screen);
// The item as the editors show it above the fields: "Código do Item" with its box and
// description, then "Procedência" and "Unid. Medida" with theirs.
QHBoxLayout* ItemRow(QWidget* screen, QLineEdit* code, QLabel* description, QLabel* procedencia,
                     QLabel* unitOfMeasure);

// F2 in an item-code field: the item lookup, which writes the chosen code into the
// field and hands it Enter; the focus is on the field while the lookup is open.
void ChooseItem(QWidget* field);

// "Log de &Operações": the operation log of the item in the unit.
void ShowItemLog(const QString& unit, const QString& item);

// Keeps a box (or a list box) exactly wide enough for `longest` (its longest value in its display
// form) in whatever font it has: the rescaling at the first activation enlarges fonts,
// and the width follows.
void FitWidthTo(QWidget* box, const QString& longest);
// A date box "##/##/####", empty, as wide as a date.
MaskEdBox* DateBox(QWidget* screen, const QString& name);
// The hint line `lblComentário` of the editors, the view and the copy: a plain label
// always one line high in its font, also while it is empty.
QLabel* PlainHintLine(QWidget* screen);

// After every activation the screen's frame grows to the size the screen was given
// (the rescaling on the first activation enlarges it and its fonts) and to what its
// layout needs, so that no caption, value or button is cut; it never shrinks.
void GrowToFitOnActivation(Screen* screen);
