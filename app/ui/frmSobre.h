#pragma once
// The about window: the program's name and version, the screen that was active, and
// the button that writes every numbered menu item into the function catalogue.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmSobre : public QDialog {
    Q_OBJECT
public:
    explicit frmSobre(QWidget* parent = nullptr);

    // "Incluir/Atualizar &Funções": one catalogue row per numbered menu item.
    void registerFunctions();

    QLabel* lblProduto;
    QLabel* lblVersao;
    QLabel* lblModulo;
    QLineEdit* txtDescricao;
    QLineEdit* txtPrograma;
    QPushButton* cmdCarga;
    QPushButton* cmdok;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Makes the widgets and places them (frmSobreLayout.cpp).
    void setUpLayout();

    bool rescalePending_ = true;
    bool placed_ = false;
};
