#pragma once
// "Requisição de Compras em aberto": the purchase requisitions of the signed-in
// company's default unit that no purchase-order line has taken yet, one row per
// requisition, within an issue-date range, material families and applications, by
// effectiveness, lateness and quotations; sorted by any title, printed, exported, and
// the double click opening the requisitions drill-down menu for the row's item (its
// requisition instalments, quotations, purchase-order deliveries and stock
// parameters). The screen and its menu item stay disabled until the menu or the screen
// it opened closes.
#include "common/ui/Screen.h"
#include "platform/DbSession.h"
#include "purchasing/OpenRequisitions.h"
#include "purchasing/ui/QueryScreenParts.h"

#include <memory>

class FlexGrid;
class GridData;
class MaskEdBox;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;

class frmCeiQXRCs : public Screen {
    Q_OBJECT
public:
    frmCeiQXRCs();

    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtAplicacaoInicial;  // txtAplicaçãoInicial
    QLineEdit* txtAplicacaoFinal;    // txtAplicaçãoFinal
    QCheckBox* chkOpcao[2];          // chkOpção: "A Efetivar", "Efetivadas"
    QCheckBox* chkCotacao;
    QCheckBox* chkAtraso;

    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // The hidden hand-off boxes the drill-down menu reads and its screens write back.
    QLineEdit* PChaveRel;
    QLineEdit* SChaveRel;
    QLineEdit* TChaveRel;
    QLineEdit* CChaveRel;
    QLineEdit* QChaveRel;

    void consultar();
    void imprimir();
    void limpar();
    bool checkInitialDate();
    bool checkFinalDate();
    bool checkOptions();

    // The filters and options of the last query that passed its checks.
    const OpenRequisitionFilters& queriedFilters() const { return queried_; }

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXRCs");

    // Makes the widgets and places them (frmCeiQXRCsLayout.cpp).
    void setUpLayout();

    bool previewKey(QWidget* control, QKeyEvent* key);
    bool validateInput();
    void optionClicked();
    void filterBoxClicked();
    void fillGrid();
    void sortOn(int col);
    void openDrillDown(int row);
    int printRow(ReportPage& page, const GridData& data, int row) const;

    QString unit_;
    OpenRequisitionFilters queried_;
    bool sortFlag_ = false;
    std::unique_ptr<DateRangeChecks> dates_;
    bool optionFailed_ = false;
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
