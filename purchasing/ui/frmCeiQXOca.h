#pragma once
// "Consulta OCs em Atraso": the open purchase-order instalments of the signed-in
// company's default unit that are a band of days late, within ranges of order type,
// supplier, application, buyer and item; the list in a short layout or detailed by
// supplier, sorted by any title, printed, exported, and the double click handing the
// chosen instalment to its supplier's detail.
#include "common/ui/Screen.h"
#include "purchasing/LateInstalments.h"

class FlexGrid;
class GridData;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;

class frmCeiQXOca : public Screen {
    Q_OBJECT
public:
    frmCeiQXOca();

    QLabel* lblTipoOC;
    QLineEdit* txtTipoOCInicial;
    QLineEdit* txtTipoOCFinal;
    QLabel* lblTipo;
    QLineEdit* txtTipoEmpresaInicial;
    QLineEdit* txtTipoEmpresaFinal;
    QLabel* lblEmpresa;
    QLineEdit* txtCodigoEmpresaInicial;  // txtCódigoEmpresaInicial
    QLineEdit* txtCodigoEmpresaFinal;    // txtCódigoEmpresaFinal
    QLabel* lblAplicacao;
    QLineEdit* txtAplicacaoInicial;  // txtAplicaçãoInicial
    QLineEdit* txtAplicacaoFinal;    // txtAplicaçãoFinal
    QLabel* lblComprador;
    QLineEdit* txtCompradorInicial;
    QLineEdit* txtCompradorFinal;
    QLabel* lblProduto;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLabel* lblDias;
    QLabel* lblMinimo;
    QLabel* lblMaximo;
    QLineEdit* txtDiasLimiteMin;
    QLineEdit* txtDiasLimiteMax;
    QCheckBox* chkDetalhe;

    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // The hidden hand-off boxes the detail reads and writes back.
    QLineEdit* MChaveRel;
    QLineEdit* NChaveRel;
    QLineEdit* OChaveRel;
    QLineEdit* PChaveRel;
    QLineEdit* QChaveRel;
    QLineEdit* SChaveRel;
    QLineEdit* TChaveRel;

    void consultar();
    void imprimir();
    void geraArq();
    void limpar();

    bool checkDaysMin();
    bool checkDaysMax();

    // The filters of the last query that passed its checks.
    const LateInstalmentFilters& queriedFilters() const { return queried_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool previewKey(QWidget* control, QKeyEvent* key);
    bool choose(QWidget* control);
    bool validateInput();
    void fillGrid();
    void layOutGrid();
    void sortOn(int col);
    void openDetail(int row);
    void detailToggled();
    int printRow(ReportPage& page, const GridData& data, int row) const;

    QString unit_;
    LateInstalmentFilters queried_;
    bool detailedQuery_ = false;
    bool sortFlag_ = false;
    bool minFailed_ = false;
    bool maxFailed_ = false;
};
