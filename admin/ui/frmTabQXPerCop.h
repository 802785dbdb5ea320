#pragma once
// "Copiar Autorizações": copies the function authorisations the caller's user holds in
// the signed-in company to every other active user of a range, adding the functions
// each target lacks or replacing each target's rows. Opened only by the authorisation
// screen, which stays disabled (its window with it) until this screen closes.
#include "common/ui/Screen.h"

#include <functional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTabQXPerCop : public Screen {
    Q_OBJECT
public:
    frmTabQXPerCop();

    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLabel* lblInicial;
    QLineEdit* txtMatriculaInicial;
    QLabel* lblFinal;
    QLineEdit* txtMatriculaFinal;
    QCheckBox* chkSubstituir;
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // Runs before each target's write; a test seam for a lock taken between targets.
    std::function<void(const QString&)> beforeTarget;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the widgets and places them (frmTabQXPerCopLayout.cpp).
    void setUpLayout();

    bool validateInput();
    void copy();
    void clearScreen();
    bool previewKey(QWidget* control, QKeyEvent* key);
};

// Opens the copy for the caller's user (`origin`, the user its list shows, with its
// name); the caller waits for it (HoldCallerFor): disabled, with its look, until the
// copy closes, however it closes.
frmTabQXPerCop* OpenAuthorisationCopy(Screen* caller, const QString& origin, const QString& name);
