#pragma once
// "Parâmetros de Estoque", read-only: one item's stock-parameter record, shown for the
// selected row of another screen (the coverage, the virtual-stock analyses by family,
// the open requisitions), with the item's operation log. Closing it gives the caller
// back with "Voltar" in its QChaveRel and the focus on its "&Consultar".
#include "common/ui/Screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmTabConPi : public Screen {
    Q_OBJECT
public:
    frmTabConPi();

    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    QLabel* lblDescProcedencia;
    QLabel* lblDescUnidMedida;
    QLineEdit* txtEstoqueMinimo;
    QLineEdit* txtEstoqueMaximo;
    QLineEdit* txtPontoRessup;
    QLineEdit* txtResEstoque;
    QLineEdit* txtLoteMinimo;
    QLineEdit* txtLoteMaximo;
    QLineEdit* txtPedMultiplo;
    QLineEdit* txtPrazoEntrega;
    QLineEdit* txtCicloFab;
    QLineEdit* txtAntecipa;
    QLineEdit* txtPeriodicidade;
    QLineEdit* txtPlanejador;
    QLabel* lblNomePlanejador;
    QLineEdit* txtLeadTime;
    QLineEdit* txtTipoAplc;
    QLineEdit* ChaveTela;  // hidden: the caller's name
    QPushButton* cmdLog;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // Reads the record of the item in txtProduto (each time txtProduto gets the focus).
    void loadItemParameters();
    void showLog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString unit_;
    bool placed_ = false;
};

// The view for an item of a caller's selected row; the caller (and its menu item)
// stays disabled until the view closes.
frmTabConPi* OpenStockParameterView(Screen* caller, const QString& item, const QString& description);
// Makes the view known to the drill-down menus; the program calls it at start-up.
void RegisterStockParameterView();
