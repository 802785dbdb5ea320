#pragma once
// "Encerrar solicitações de alteração de data contratual em OCs": the open
// contractual-date change requests of the signed-in buyer, for a range of request or
// contractual dates, of orders and of planners; a double click hands a request to the
// dialog that closes it. Only a user registered as a buyer, with requests in the unit,
// may use it.
#include "common/ui/Screen.h"
#include "purchasing/ChangeRequests.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "platform/DbSession.h"

#include <memory>

class FlexGrid;
class GridData;
class MaskEdBox;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;
struct RequestGridShape;

class frmCeiQxBxs : public Screen {
    Q_OBJECT
public:
    frmCeiQxBxs();

    QRadioButton* optData[2];
    QLabel* lblDataInicial;
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLineEdit* txtOcInicial;
    QLineEdit* txtOcFinal;
    QLineEdit* txtPlanejadorInicial;
    QLineEdit* txtPlanejadorFinal;
    QCheckBox* chkDetalhe;
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;
    QLineEdit* PChaveRel;
    QLineEdit* SChaveRel;
    QLineEdit* TChaveRel;
    QLineEdit* QChaveRel;
    QLineEdit* RChaveRel;
    QLineEdit* UChaveRel;
    QLineEdit* VChaveRel;

    // True when it refused the user (the screen then closes).
    bool LoadSignedInBuyer();
    bool checkInitialDate();
    bool checkFinalDate();
    void consultar();
    void imprimir();
    void limpar();

    QString buyer() const { return buyer_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXBxs");

    // The grid's columns and the detail lines' places.
    static const RequestGridShape& gridShape();

    // Makes the widgets and places them (frmCeiQxBxsLayout.cpp).
    void setUpLayout();

    bool ValidateInput();
    void LoadGridAEncerrar();
    bool previewKey(QWidget* control, QKeyEvent* key);
    void optionChosen(int index);
    void detailClicked();
    void openClosing(int row);
    int printRow(ReportPage& page, const GridData& data, int row) const;

    QString unit_;
    QString buyer_;
    QString buyerName_;
    OpenRequestFilters queried_;
    bool detailedQuery_ = false;
    bool sortFlag_ = false;
    std::unique_ptr<DateRangeChecks> dates_;
    bool closing_ = false;
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
