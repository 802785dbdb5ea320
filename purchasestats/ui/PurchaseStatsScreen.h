#pragma once
// The frame of a purchasing-statistics query screen: the filters above, the result
// grid, the five query buttons and the hint line; the tab chain; F1, and F2 handed to
// the screen's own fields or copying the grid's selection; the caption and the unit;
// "&Gera Arq.". A screen's layout builds its filters and calls placeFrame; its
// constructor wires them, calls finishSetUp and supplies the query, the print, the
// clearing and its choosers.
#include "common/ui/RangeQueryScreen.h"

#include <QList>
#include <QSize>
#include <functional>

class FlexGrid;
class QKeyEvent;
class QLabel;
class QLayout;
class QPushButton;

class PurchaseStatsScreen : public RangeQueryScreen {
    Q_OBJECT
public:
    void geraArq() override;

protected:
    // `menuItem` is the screen's menu item (F1, the report's header, and disabled with
    // the screen during an export when `exportDisablesMenuItem`); `gridHint` the grid's.
    PurchaseStatsScreen(const QString& name, const QString& menuItem, const QString& gridHint,
                        bool exportDisablesMenuItem);

    // The layout around the filters: `filters` above the grid, `fields` the filter
    // controls in tab order; the screen opens at `size`. `underGrid`, when given, lies
    // under the result grid, before the buttons.
    void placeFrame(QLayout* filters, const QList<QWidget*>& fields, QSize size, QWidget* underGrid = nullptr);

    // Once the filters are wired: the buttons and keys wired, "&Consultar" on, the
    // caption `title` shown and the unit read.
    void finishSetUp(const QString& title);

    // F2 in one of the screen's own controls; false when `control` is none of them.
    virtual bool choose(QWidget* control) = 0;
    void chooseRange(QWidget* control) override { choose(control); }

    // A changed option: a query whose rows are on the grid ("&Imprimir" on) runs again;
    // otherwise the focus goes to `focus` or, without one, to "&Consultar" while it is on.
    // Nothing while the checks replay.
    void requeryOrFocus(QWidget* focus);

private:
    // Creates the grid, the buttons and the hint line (PurchaseStatsScreenLayout.cpp).
    void setUpFrameLayout(const QString& gridHint);

    bool exportDisablesMenuItem_;
};
