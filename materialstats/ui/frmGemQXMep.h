#pragma once
// "Movimentação de Estoque por Produto": per item of a family, item and document range
// and an optional period of months, in the signed-in company and the default unit, a
// header row and the item's movement month by month (optionally per lot) with a running
// balance from 0; sorted by a title click, printed and exported.
#include "common/ui/Screen.h"
#include "materialstats/ProductMovement.h"

class FlexGrid;
class MaskEdBox;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;

class frmGemQXMep : public Screen {
    Q_OBJECT
public:
    frmGemQXMep();
    ~frmGemQXMep() override;

    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblCodigoItem;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLabel* lblPeriodo;
    MaskEdBox* txtEntregaInicial;
    MaskEdBox* txtEntregaFinal;
    QLabel* lblDocumento;
    QLineEdit* txtDocumentoInicial;
    QLineEdit* txtDocumentoFinal;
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
    void geraArq();
    void limpar();

    // The query that filled the grid (the report prints its filters).
    const ProductMovementQuery& shownQuery() const { return shown_; }

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXMep");
    // The grid's title rows.
    static constexpr int kTitleRows = 2;

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    void initialPeriodCheck();
    void finalPeriodCheck();
    bool periodCheck(MaskEdBox* box);
    void choosePeriod(MaskEdBox* box);
    bool validateInput();
    void detailClicked();
    bool previewKey(QWidget* control, QKeyEvent* key);
    void fill(const ProductMovementQuery& query);
    void gridClicked(int row, int col);
    int printRow(ReportPage& page, int row) const;

    QString unit_;
    bool sortOn_ = false;
    bool initialError_ = false;
    bool finalError_ = false;
    ProductMovementQuery shown_;
};
