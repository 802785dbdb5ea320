#pragma once
// "Despesas de Frete da NRM": the expense lines of one manual freight document, one
// line per expense type with its value, and their total. The freight-document screen
// opens it for the document it has selected and stays disabled until "&Voltar", the
// only way out, hands control back to it.
#include "common/ui/Screen.h"
#include "freight/FreightDocuments.h"

#include <QPointer>
#include <functional>

class AppError;
class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class frmCeiQXFrD;

class frmCeiQXFrDd : public Screen {
    Q_OBJECT
public:
    explicit frmCeiQXFrDd(frmCeiQXFrD* caller);

    QLineEdit* txtEmpresa;
    QLineEdit* txtUnidade;
    QLineEdit* txtNF;
    QLabel* lblDescNFF;
    QLineEdit* txtChaveDoc;
    QLabel* lblCodigoDesp;
    QLineEdit* txtCodigoDesp;
    QLabel* lblDescDespesa;
    QLineEdit* txtDespesa;
    QLabel* lblTotalDespesas;
    QLabel* lblGrid1;
    FlexGrid* grdconsulta;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;  // "&Voltar"
    QLabel* lblComentario;

    bool checkCode();
    bool checkValue();
    bool ValidateDespesaDoc();
    void LoadGridComissao();
    Decimal GetTotalDespesas();
    void incluir();
    void alterar();
    void excluir();
    void limpar();
    void voltar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Makes the widgets and places them (frmCeiQXFrDdLayout.cpp).
    void setUpLayout();

    FreightDocumentKey documentKey() const;
    void codeGotFocus();
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);
    void afterWrite();
    // "&Incluir" and "&Alterar": the line check replayed, after which `button` must
    // still be on; then the line written by `write` and the lines read again under the
    // hourglass. A lock gives its message and an error `passes` accepts is let go; any
    // other ends the program.
    void writeLine(QPushButton* button, const std::function<void()>& write,
                   const std::function<bool(const AppError&)>& passes);

    QPointer<frmCeiQXFrD> caller_;
    bool codeFailed_ = false;
    bool valueFailed_ = false;
    bool sortToggle_ = false;
    bool leaving_ = false;
};

// Opens the expense lines of the manual document the caller has confirmed: the caller
// and its menu item are disabled until "&Voltar".
frmCeiQXFrDd* OpenExpenseLines(frmCeiQXFrD* caller);
