#pragma once
// A screen that opens a lookup, named as the program's screens are: named boxes,
// F2 in any of them opens the lookup, and Enter in a box is that box's check, which
// notes the box and the text it found ("txtProdutoFinal=03.001.0001     ").
#include "common/ui/Screen.h"
#include "tests/dialogs/DialogDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

class LookupCaller : public Screen {
public:
    LookupCaller(const QString& name, const QStringList& boxes, std::function<void()> onF2) : Screen(name)
    {
        int y = 10;
        for (const QString& boxName : boxes) {
            auto* box = new QLineEdit(this);
            box->setObjectName(boxName);
            box->move(10, y);
            y += 30;
            OnEnter(box, [this, box] { checks << box->objectName() + u'=' + box->text(); });
            OnKey(box, [onF2](QKeyEvent* k) {
                if (k->key() != Qt::Key_F2)
                    return false;
                onF2();
                return true;
            });
        }
        resize(400, y + 20);
        show();
        activateWindow();
        QApplication::processEvents();
    }

    QLineEdit* box(const QString& name) const { return findChild<QLineEdit*>(name); }

    // F2 in the box, then whatever the event queue still holds (the Enter a lookup
    // handed back).
    void pressF2In(const QString& name)
    {
        box(name)->setFocus();
        QTest::keyClick(box(name), Qt::Key_F2);
        QApplication::processEvents();
    }

    QStringList checks;
};

// Runs a lookup's query as the user does, by its button.
template <typename D>
void Process(D& lookup)
{
    QTest::mouseClick(lookup.cmdConsultar, Qt::LeftButton);
}

// Types into a box as the user does: into the focused box, its old text gone.
inline void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}

// A click on a check box's own square: a click on the blank beside its caption
// does not toggle it.
inline void ClickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The codes of a result grid's rows, trailing blanks off.
inline QStringList Codes(const FlexGrid& grid, int col)
{
    QStringList codes;
    for (const QString& cell : Column(grid, col))
        codes << cell.trimmed();
    return codes;
}
