#pragma once
// "Dados do Fornecedor/Parcela da OC Detalhado": one late instalment chosen on the
// late-instalments list with its supplier's master data, purchasing addresses and
// terms, the order's issue date and buyer, the instalment's dates and quantities, and
// all the supplier's late instalments within the list's days band. From here the buyer
// changes the instalment's expected date (a new order revision, then a contact note)
// and queues a late-delivery notice per late instalment.
#include "common/ui/Screen.h"
#include "purchasing/ui/LateInstalmentDetailLink.h"

class FlexGrid;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct SupplierDetailShown;

class frmCeiQXOcaDet : public Screen {
    Q_OBJECT
public:
    explicit frmCeiQXOcaDet(const LateInstalmentHandOff& handOff);

    QLineEdit* txtOC;
    QLineEdit* txtTipoOc;
    QLineEdit* txtLinhaOC;
    QLineEdit* txtParcelaOC;
    QLineEdit* txtComprador;
    QLabel* lblDescComprador;
    QLabel* lblProduto;
    QLabel* lblEmissao;
    QLabel* lblNecessidade;
    QLabel* lblContratual;
    QLabel* lblPrevista;
    QLabel* lblQtdEnc;
    QLabel* lblQtdRecebida;
    QLabel* lblQtdAceita;
    QLabel* lblTipoEmpresa;
    QLabel* lblCodigoEmpresa;
    QLabel* lblRazaoSocial;
    QLabel* lblNomeAbreviado;
    QLabel* lblEndereco;
    QLabel* lblCNPJ;
    QLabel* lblInscricaoEstadual;
    QLabel* lblInscricaoMunicipal;
    QLabel* lblStatus;
    QLabel* lblDataCadastro;
    QLabel* lblDataAtu;
    QLabel* lblContato[3];
    QLabel* lblFone[3];
    QLabel* lblTelex[3];
    QLabel* lblFax[2];
    QLabel* lblEmailFornecedor;
    QLabel* lblTransportadora;
    QLabel* lblCondTransporte;
    QLabel* lblCondEntrega;
    QLabel* lblDataAtuC;
    MaskEdBox* txtNovaData;
    FlexGrid* grdconsultaT;
    QPushButton* cmdAlterar;
    QPushButton* cmdEmailForn;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // The instalment shown now (the hand-off as switched by the grid).
    const LateInstalmentHandOff& handOff() const { return h_; }

    void load();
    void LoadGridOCAtraso();
    bool checkNewDate();
    void changeExpectedDate();
    void sendLateNotices();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Makes the widgets and places them (frmCeiQXOcaDetLayout.cpp).
    void setUpLayout();

    void showSupplier(const SupplierDetailShown& supplier);
    void switchInstalment(int row);
    bool previewKey(QWidget* control, QKeyEvent* key);

    QString unit_;
    QString issueDate_;     // "YYYYMMDD", empty until read
    QString expectedDate_;  // "YYYYMMDD", empty until read
    QString userName_;
    QString userEmail_;
    bool newDateFailed_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool loadOnFocus_ = false;
    LateInstalmentHandOff h_;
};
