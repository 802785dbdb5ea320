#pragma once
// Driving the shared dialogs as a user would: a caller window with a field whose F2
// opens a dialog and whose Enter check notes what it saw, and steps run on a modal
// dialog once it stands on the screen with its first fill done.
#include "common/ui/Screen.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>

// Runs `act` on the modal dialog of type D once it is up and active and, for a list,
// its first fill has ended; `act` is expected to close it. A dialog left open fails the test
// and is closed, so that a faulty step cannot hang the run.
template <typename D>
void WhenShown(std::function<void(D&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        bool ready = dialog && dialog->isActiveWindow();
        if constexpr (requires { dialog->fillPending(); })
            ready = ready && !dialog->fillPending();
        if (!ready) {
            WhenShown<D>(act);  // look again once the queue has moved on
            return;
        }
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
}

// A screen with one field: F2 in the field runs `onF2`; Enter runs the field's check,
// which records the text it found.
template <typename Field = QLineEdit>
struct CallerWindow {
    QWidget window;
    Field* field;
    QStringList checks;

    explicit CallerWindow(std::function<void(Field*)> onF2)
    {
        field = new Field(&window);
        field->setObjectName(QStringLiteral("txtCampo"));
        field->move(40, 60);
        OnEnter(field, [this] { checks << field->text(); });
        OnKey(field, [this, onF2](QKeyEvent* k) {
            if (k->key() != Qt::Key_F2)
                return false;
            onF2(field);
            return true;
        });
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        field->setFocus();
    }

    // F2 in the field, then whatever the event queue still holds for it (the Enter a
    // dialog handed back).
    void pressF2()
    {
        QTest::keyClick(field, Qt::Key_F2);
        QApplication::processEvents();
    }
};

inline QPoint CellCentre(FlexGrid& grid, int row, int col) { return grid.cellRect(row, col).center(); }

inline void ClickCell(FlexGrid& grid, int row, int col)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, row, col));
}

// A double click as the mouse makes it: a click first, then the double click.
inline void DoubleClickCell(FlexGrid& grid, int row, int col)
{
    ClickCell(grid, row, col);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, row, col));
}

inline QStringList Column(const FlexGrid& grid, int col)
{
    QStringList cells;
    for (int r = 1; r < grid.rows(); ++r)
        cells << grid.textMatrix(r, col);
    return cells;
}

inline QStringList Texts(std::initializer_list<const char*> utf8)
{
    QStringList out;
    for (const char* t : utf8)
        out << QString::fromUtf8(t);
    return out;
}
