#pragma once
// "Permissão de Acesso a Empresas": the companies of the group each user may sign in
// to. The sign-in offers a user exactly these companies; the list shows every company
// of the user in the user field, whatever the signed-in company.
#include "common/ui/Screen.h"

class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTabQXPerEmp : public Screen {
    Q_OBJECT
public:
    frmTabQXPerEmp();

    QLabel* lblMatricula;
    QLineEdit* txtMatricula;
    QLabel* lblNomeUsuario;
    QLabel* lblCodigoEmpresa;
    QLineEdit* txtCodigoEmpresa;
    QLabel* lblDescricao;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuTabQXPerEmp");

    // Makes the widgets and places them (frmTabQXPerEmpLayout.cpp).
    void setUpLayout();

    enum class Write { Include, Alter };

    void userGotFocus();
    void companyGotFocus();
    // The focus onto a field, with what its getting the focus does also when it has it.
    void focusUser();
    void focusCompany();
    bool checkUser();
    bool checkCompany();
    bool validateInput();
    void save(Write kind);
    void remove();
    void clearScreen();
    void fillGrid();
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);

    bool companyFailed_ = false;
    bool accessFound_ = false;
    bool sortToggle_ = false;
};
