// The layout of the application lookup: the entry and exit boxes above the
// "Selecionar por" frame of filter boxes and situation boxes, the grid, the buttons
// and the hint line.
#include "dialogs/ui/frmGridAplicacao.h"

#include "dialogs/ui/DialogFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Runs once, from the constructor, after the check box arrays exist and before any signal or Enter
// chain is set up. The widgets are created with the dialog as parent; adding them to a layout that
// belongs to a group box makes Qt reparent them to that box, so none has to be deleted by hand.
void frmGridAplicacao::setUpLayout()
{
    // Appended to the hints of four boxes. The status box takes a single character and its hint
    // goes without the wildcard advice.
    const QString wildcards = QStringLiteral(" Use % ou _ para definir filtros");
    txtCodigo = LookupBox(this, QStringLiteral("txtCódigo"), 15,
                          QStringLiteral("Escolha o código que deseja consultar.") + wildcards);
    txtNome = LookupBox(this, QStringLiteral("txtNome"), 20,
                        QStringLiteral("Escolha a descrição abreviada que deseja consultar.") + wildcards);
    txtStatus = LookupBox(this, QStringLiteral("txtStatus"), 1, QStringLiteral("Escolha o status que deseja consultar."));
    txtRazao = LookupBox(this, QStringLiteral("txtRazão"), 55,
                         QStringLiteral("Escolha a descrição que deseja consultar.") + wildcards);
    txtCentroCustos = LookupBox(this, QStringLiteral("txtCentroCustos"), 15,
                                QStringLiteral("Escolha o centro de Custos que deseja consultar.") + wildcards);

    auto* allows = new QGroupBox(QStringLiteral("Permite"), this);
    auto* allowsRow = new QHBoxLayout(allows);
    allowsRow->addWidget(CheckTipo(1));
    allowsRow->addWidget(CheckTipo(2));

    auto* frame = new QGroupBox(QStringLiteral("Selecionar por"), this);
    auto* fields = new QGridLayout(frame);
    // Each caption gets the frame as its parent, which therefore owns it.
    const auto label = [frame](const QString& text) { return new QLabel(text, frame); };
    fields->addWidget(label(QStringLiteral("Código")), 0, 0);
    fields->addWidget(txtCodigo, 0, 1);
    fields->addWidget(label(QStringLiteral("Descrição Abreviada")), 0, 2);
    fields->addWidget(txtNome, 0, 3);
    fields->addWidget(label(QStringLiteral("Status")), 0, 4);
    fields->addWidget(txtStatus, 0, 5);
    fields->addWidget(label(QStringLiteral("Descrição")), 1, 0);
    // Starts in column 1 and spans five columns, up to column 5, so the long description runs
    // under the whole first row of fields.
    fields->addWidget(txtRazao, 1, 1, 1, 5);
    fields->addWidget(label(QStringLiteral("Centro de Custo")), 2, 0);
    fields->addWidget(txtCentroCustos, 2, 1);
    // Both situation boxes share the third row with the cost centre, leaving column 2 empty.
    fields->addWidget(chkSituacao(0), 2, 3);
    fields->addWidget(chkSituacao(1), 2, 4);

    auto* buttons = new QHBoxLayout;
    // The leading stretch takes the spare width and pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(cmdConsultar);
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(allows);
    layout->addWidget(frame);
    // The only item with a stretch factor, so extra height goes to the grid when the dialog is
    // enlarged.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(980, 600);
    PlaceOnScreen(this, 2, 2);
}
