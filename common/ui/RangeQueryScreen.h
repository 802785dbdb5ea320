#pragma once
// What every query screen with range filters shares: the result grid, the five query
// buttons and the hint line as members; the buttons wired to the query, the print, the
// export, the clearing and the end; F1 (the help of the screen's menu item) and F2 (the
// chooser of a range box, a copy of the grid's selection); the caption and the unit
// read once the screen stands. A kind of query screen (the inventory queries by family
// and item, the stock queries, the disbursement forecasts) adds its ranges and their
// choosers; a screen its own filters, the query, the print and the clearing.
#include "common/ui/Screen.h"

#include <functional>

class FlexGrid;
class QKeyEvent;
class QLabel;
class QPushButton;

class RangeQueryScreen : public Screen {
    Q_OBJECT
public:
    FlexGrid* grdconsulta = nullptr;
    QPushButton* cmdGeraArq = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;
    QLabel* lblComentario = nullptr;

    virtual void consultar() = 0;
    virtual void imprimir() = 0;
    virtual void geraArq() = 0;
    virtual void limpar() = 0;

    const QString& menuItem() const { return menuItem_; }

protected:
    // `menuItem` is the screen's menu item (F1).
    RangeQueryScreen(const QString& name, const QString& menuItem);

    // Once the screen's controls exist: the buttons wired, F1 and F2 taken by the
    // screen, "&Consultar" on, the caption `title` shown and the unit read.
    void wireQueryScreen(const QString& title);

    // F2 in one of the screen's own boxes; false when `control` is none of them.
    virtual bool chooseOwn(QWidget* control);
    // F2 in a box of the kind's ranges; nothing in any other control.
    virtual void chooseRange(QWidget* control) = 0;

    const QString& unit() const { return unit_; }

private:
    bool previewKey(QWidget* control, QKeyEvent* key);

    QString menuItem_;
    QString unit_;
};
