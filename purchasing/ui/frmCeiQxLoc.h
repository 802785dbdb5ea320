#pragma once
// "Solicitações de alteração de data contratual em OCs": the contractual-date change
// requests of the unit, open and concluded, for ranges of buyers and orders; with the
// detail option each request is followed by its order's supplier and item. Sorted by
// a title, printed and exported.
#include "common/ui/Screen.h"
#include "purchasing/ChangeRequests.h"
#include "platform/DbSession.h"

#include <memory>

class FlexGrid;
class GridData;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;
struct RequestGridShape;

class frmCeiQxLoc : public Screen {
    Q_OBJECT
public:
    frmCeiQxLoc();

    QLineEdit* txtCompradorInicial;
    QLineEdit* txtCompradorFinal;
    QLineEdit* txtOcInicial;
    QLineEdit* txtOcFinal;
    QCheckBox* chkDetalhe;
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void limpar();

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXLoc");

    // The grid's columns and the detail lines' places.
    static const RequestGridShape& gridShape();

    // Makes the widgets and places them (frmCeiQxLocLayout.cpp).
    void setUpLayout();

    bool ValidateInput();
    void FillGrid();
    bool previewKey(QWidget* control, QKeyEvent* key);
    void detailClicked();
    int printRow(ReportPage& page, const GridData& data, int row) const;

    QString unit_;
    ChangeRequestFilters queried_;
    bool detailedQuery_ = false;
    bool sortFlag_ = false;
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
