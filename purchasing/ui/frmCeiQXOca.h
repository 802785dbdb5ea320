#pragma once
// "Consulta OCs em Atraso": the open purchase-order instalments of the signed-in
// company's default unit that are a band of days late, within ranges of order type,
// supplier, application, buyer and item; the list in a short layout or detailed by
// supplier, sorted by any title, printed, exported, and the double click handing the
// chosen instalment to its supplier's detail.
#include "common/ui/Screen.h"
#include "purchasing/LateInstalments.h"
#include "platform/DbSession.h"

#include <memory>

class FlexGrid;
class GridData;
class QCheckBox;
class QLabel;
class QLineEdit;
struct OrderRangeBoxes;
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
    static constexpr int kItemWidth = 16;
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXOca");

    // The filter boxes in Enter order.
    enum Box {
        TipoOCInicial, TipoOCFinal, TipoEmpresaInicial, TipoEmpresaFinal, CodigoEmpresaInicial, CodigoEmpresaFinal,
        AplicacaoInicial, AplicacaoFinal, CompradorInicial, CompradorFinal, ProdutoInicial, ProdutoFinal,
        DiasLimiteMin, DiasLimiteMax, BoxCount
    };
    struct Field {
        const char16_t* name;
        const char* start;
        int width;
        const char* hint;
    };
    static constexpr Field kFields[BoxCount] = {
        {u"txtTipoOCInicial", "", 1,
         "Informe o Tipo de Ordem de Compra inicial. F2 - Consulta Tipos de Ordem de Compra."},
        {u"txtTipoOCFinal", "Z", 1, "Informe o Tipo de Ordem de Compra Final. F2 - Consulta Tipos de Ordem de Compra."},
        {u"txtTipoEmpresaInicial", "F", 1, "Informe o tipo de Empresa Inicial"},
        {u"txtTipoEmpresaFinal", "T", 1, "Informe o tipo de Empresa Final"},
        {u"txtCódigoEmpresaInicial", "00000", 5, "Informe o Código do Cliente inicial. F2 - Consulta Clientes"},
        {u"txtCódigoEmpresaFinal", "99999", 5, "Informe o Código do Cliente Final. F2 - Consulta Clientes"},
        {u"txtAplicaçãoInicial", "", 15, "Informe o Código da Aplicação inicial. F2 - Consulta Aplicações."},
        {u"txtAplicaçãoFinal", "ZZZZZZZZZZZZZZZ", 15, "Informe o código da Aplicação Final. F2 - Consulta Aplicações."},
        {u"txtCompradorInicial", "", 2, "Informe o código do Comprador inicial. F2 - Consulta Compradores."},
        {u"txtCompradorFinal", "ZZ", 2, "Informe o código do Comprador Final. F2 - Consulta Compradores."},
        {u"txtProdutoInicial", "", 16, "Informe o código do item inicial. F2 - Consulta códigos de Itens."},
        {u"txtProdutoFinal", "ZZZZZZZZZZZZZZZZ", 16, "Informe o código do item final. F2 - Consulta códigos de Itens."},
        {u"txtDiasLimiteMin", "0", 6, "Informe o número de dias mínimo de atraso."},
        {u"txtDiasLimiteMax", "999999", 6, "Informe o número de dias máximo de atraso."},
    };

    // Makes the widgets and places them (frmCeiQXOcaLayout.cpp).
    void setUpLayout();

    bool previewKey(QWidget* control, QKeyEvent* key);
    bool choose(QWidget* control);
    // The order-range boxes, which the query checks and reads.
    OrderRangeBoxes orderRangeBoxes() const;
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
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
