#pragma once
// The frame of a stock query screen (the analysis against the parameters, the
// coverage, and the projected-stock screens to come): the shared filters, the result
// grid, the five query buttons and the hint line as members; the layout with the
// screen's own filters beside the ranges; the tab chain and the Enter chain through
// them; F1 and F2; the caption; the unit; "&Gera Arq.". A screen builds its own
// filters, calls finishSetUp and supplies the query, the print and the clearing.
#include "common/ui/Screen.h"
#include "stockparams/ui/StockQueryParts.h"

#include <QSize>

class FlexGrid;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QPushButton;

class StockQueryScreen : public Screen {
    Q_OBJECT
public:
    StockQueryFilterControls filters;
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    virtual void consultar() = 0;
    virtual void imprimir() = 0;
    void geraArq();
    virtual void limpar() = 0;

protected:
    // `menuItem` is the screen's menu item (F1); `gridHint` the grid's hint.
    StockQueryScreen(const QString& name, const QString& menuItem, const QString& gridHint);

    // Once the screen's own filters exist: `own` holds them at columns 2 and on, the
    // option frames follow at `optionsColumn`; `ownBoxes` are the screen's own boxes in
    // tab order, the Enter of the last procedência box going to the first of them. The
    // screen opens at `size` with its caption, and reads the unit.
    void finishSetUp(QGridLayout* own, int optionsColumn, const QList<QWidget*>& ownBoxes, QSize size,
                     const QString& title);

    // F2 in one of the screen's own boxes; false when `control` is none of them.
    virtual bool chooseOwn(QWidget* control);

    // Runs one check the way a query's check before it runs: in validation mode, so
    // that on success the focus stays where it is.
    bool replayCheck(const std::function<bool()>& check);
    // The checks before a query: the ranges, then the screen's own, then the documents.
    bool validateQuery(const std::function<bool()>& ownChecks);

    const QString& unit() const { return unit_; }

private:
    bool previewKey(QWidget* control, QKeyEvent* key);

    QString menuItem_;
    QString unit_;
};
