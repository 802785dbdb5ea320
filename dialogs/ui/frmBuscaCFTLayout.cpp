// The layout of the company lookup: the company types above the "Selecionar por" frame
// of filter boxes and status boxes, the grid, the buttons and the hint line.
#include "dialogs/ui/frmBuscaCFT.h"

#include "dialogs/ui/DialogFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Runs once, from the constructor, after the base class and the check box arrays are built, since
// it places their controls along with the boxes it creates.
void frmBuscaCFT::setUpLayout()
{
    const QString wildcards = QStringLiteral(" Use % ou _ para definir filtros");
    // The limit of 5 equals the length to which the code is zero-filled when the focus leaves the
    // box.
    txtCodigo = LookupBox(this, QStringLiteral("txtCódigo"), 5,
                          QStringLiteral("Escolha o código que deseja consultar.") + wildcards);
    txtNome = LookupBox(this, QStringLiteral("txtNome"), 20,
                        QStringLiteral("Escolha o Nome Abreviado que deseja consultar.") + wildcards);
    txtRazao = LookupBox(this, QStringLiteral("txtRazão"), 55,
                         QStringLiteral("Escolha a Razão Social que deseja consultar.") + wildcards);
    // The limits of 14 here and 11 for the CPF are the digit counts of those numbers, which leaves
    // no room for punctuation.
    txtCGC = LookupBox(this, QStringLiteral("txtCGC"), 14,
                       QStringLiteral("Escolha o CNPJ que deseja consultar.") + wildcards);
    txtCPF = LookupBox(this, QStringLiteral("txtCPF"), 11,
                       QStringLiteral("Escolha o CPF que deseja consultar.") + wildcards);

    auto* types = new QGroupBox(QStringLiteral("Tipo de Empresa"), this);
    auto* typeRow = new QHBoxLayout(types);
    // Adding a box to this layout makes the group box its Qt parent in place of the dialog.
    for (int member = CheckTipo.first(); member <= CheckTipo.last(); ++member)
        typeRow->addWidget(CheckTipo(member));

    auto* frame = new QGroupBox(QStringLiteral("Selecionar por"), this);
    auto* fields = new QGridLayout(frame);
    const auto label = [frame](const QString& text) { return new QLabel(text, frame); };
    fields->addWidget(label(QStringLiteral("Código")), 0, 0);
    fields->addWidget(txtCodigo, 0, 1);
    fields->addWidget(label(QStringLiteral("Nome Abreviado")), 0, 2);
    fields->addWidget(txtNome, 0, 3);
    fields->addWidget(label(QStringLiteral("Razão Social")), 1, 0);
    // Spans columns 1 to 3, so the company name gets the width of the two boxes above it and the
    // label between them.
    fields->addWidget(txtRazao, 1, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("CNPJ")), 2, 0);
    fields->addWidget(txtCGC, 2, 1);
    fields->addWidget(label(QStringLiteral("CPF")), 2, 2);
    fields->addWidget(txtCPF, 2, 3);
    // The status boxes share a fifth column, one on each of the first two rows.
    fields->addWidget(chkStatus(0), 0, 4);
    fields->addWidget(chkStatus(1), 1, 4);

    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width and pushes both buttons to the right.
    buttons->addStretch();
    buttons->addWidget(cmdConsultar);
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(types);
    layout->addWidget(frame);
    // Only the grid has a stretch factor, so extra height goes to the rows when the dialog grows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(960, 620);
    PlaceOnScreen(this, 2, 2);
}
