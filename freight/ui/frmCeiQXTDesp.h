#pragma once
// "Tipos de Despesas de frete": the freight expense types, each a two-character code,
// a name and an inactive flag; the expense lines of manual freight documents name
// their type. The list below shows every type; a code typed and confirmed with Enter
// is included, changed or deleted.
#include "common/ui/Screen.h"

#include <functional>

struct ExpenseType;
enum class ExpenseTypeField;
class FlexGrid;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCeiQXTDesp : public Screen {
    Q_OBJECT
public:
    frmCeiQXTDesp();

    QLabel* lblCodigo;     // "lblCódigo"
    QLineEdit* txtCodigo;  // "txtCódigo"
    QLabel* lblDescricao;  // "lblDescrição"
    QLineEdit* txtDescricao;  // "txtDescrição"
    QGroupBox* Frame1;
    QCheckBox* chkInativa;
    FlexGrid* grdconsulta;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;  // "cmdPróximo"
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    bool checkCode();
    bool ValidateDespesa();
    void LoadGridDespesas();
    void incluir();
    void alterar();
    void excluir();
    void navigate(bool previous);
    void limpar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXTDesp");

    // Makes the widgets and places them (frmCeiQXTDespLayout.cpp).
    void setUpLayout();

    void codeGotFocus();
    void ShowDespesa(const ExpenseType& type);
    // The type as the boxes hold it.
    ExpenseType typed() const;
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);
    void finishWrite();
    // The box of a field a refusal names.
    std::function<QWidget*(ExpenseTypeField)> boxOf();

    bool codeFailed_ = false;
    bool sortToggle_ = false;
};
