#pragma once
// "Cadastro de Autorizações": the functions of the numbered menu one active user may use
// in the signed-in company. A user without rows may use every function, so the screen
// warns that such users are not to be entered. The list follows the user field; the
// user's rows can be copied to a range of users (frmTabQXPerCop).
#include "common/ui/Screen.h"

#include <QPointer>

class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class frmTabQXPerCop;

class frmTabQXPer : public Screen {
    Q_OBJECT
public:
    frmTabQXPer();

    QLabel* lblAviso;
    QLabel* lblMatricula;
    QLineEdit* txtMatricula;
    QLabel* lblNomeUsuario;
    QLabel* lblFuncao;
    QLineEdit* txtFuncao;
    QLabel* lblDescricao;
    QLineEdit* txtDescricao;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;
    QPushButton* cmdExcluirTodas;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QPushButton* cmdCopiar;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

    // The user the list was last filled for: the one "&Excluir Todas" and the copy act on.
    QString listedUser() const { return listedUser_; }
    // The copy screen while it is open.
    frmTabQXPerCop* copyScreen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuTabQXPer");

    // Makes the widgets and places them (frmTabQXPerLayout.cpp).
    void setUpLayout();

    enum class Write { Include, Alter };

    void userGotFocus();
    void functionGotFocus();
    void focusUser();
    bool checkUser();
    bool checkFunction();
    bool validateInput();
    void save(Write kind);
    void remove();
    void removeAll();
    void clearScreen();
    void openCopy();
    void fillGrid();
    void setListButtons(bool on);
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);

    bool functionFailed_ = false;
    bool rowFound_ = false;
    bool sortToggle_ = false;
    QString listedUser_;
    QPointer<frmTabQXPerCop> copy_;
};
