// The layout of the item lookup: the filter boxes and the pairs of record check boxes
// in the "Selecionar por" frame, the grid, the buttons and the hint line.
#include "dialogs/ui/frmBuscaItem.h"

#include "dialogs/ui/DialogFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the five filter boxes here, while the check boxes, the grid, the buttons and the hint
// label are only placed, so those must already exist when this runs. Adding a widget to the
// frame's grid makes the frame its parent, even though the filter boxes are created with the
// dialog as theirs.
void frmBuscaItem::setUpLayout()
{
    // Starts with a blank because it is appended directly to the full stop of each hint.
    const QString wildcards = QStringLiteral(" Use % ou _ para definir filtros");
    txtCommodity = LookupBox(this, QStringLiteral("txtCommodity"), 10,
                             QStringLiteral("Escolha o Commodity Code.") + wildcards);
    txtCodigoItem = LookupBox(this, QStringLiteral("txtCodigoItem"), 16,
                              QStringLiteral("Escolha o Código de Item que deseja consultar.") + wildcards);
    txtDescricao = LookupBox(this, QStringLiteral("txtDescricao"), 55,
                             QStringLiteral("Escolha a descrição que deseja consultar.") + wildcards);
    txtProcedencia = LookupBox(this, QStringLiteral("txtProcedencia"), 1,
                               QStringLiteral("Escolha a Procedência.") + wildcards);
    txtStatus = LookupBox(this, QStringLiteral("txtStatus"), 2,
                          QStringLiteral("Escolha o Status que deseja consultar.") + wildcards);

    auto* frame = new QGroupBox(QStringLiteral("Selecionar por"), this);
    auto* fields = new QGridLayout(frame);
    const auto label = [frame](const QString& text) { return new QLabel(text, frame); };
    fields->addWidget(label(QStringLiteral("Commodity Code")), 0, 0);
    fields->addWidget(txtCommodity, 0, 1);
    fields->addWidget(label(QStringLiteral("Código de Item")), 0, 2);
    fields->addWidget(txtCodigoItem, 0, 3);
    fields->addWidget(label(QStringLiteral("Descrição")), 1, 0);
    // Spans columns 1 to 3, so the long description box ends level with the boxes in column 3 of
    // the other rows.
    fields->addWidget(txtDescricao, 1, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("Procedência")), 2, 0);
    fields->addWidget(txtProcedencia, 2, 1);
    fields->addWidget(label(QStringLiteral("Status")), 2, 2);
    fields->addWidget(txtStatus, 2, 3);
    // The pairs side by side, four to a row.
    const CheckBoxArray* pairs[] = {&chkRC, &chkOC, &chkNRM, &chkOP, &chkPV, &chkEstruturaEng, &chkFOEng, &chkEstqV};
    int place = 0;
    for (const CheckBoxArray* pair : pairs) {
        // Rows 0 to 2 hold the filter boxes, so the pairs begin at row 3, and each group of four
        // takes two rows, one per member. For chkEstruturaEng place is 5: row 3 + 2 * 1 = 5 and
        // column 1, with its second box in row 6.
        const int row = 3 + 2 * (place / 4);
        const int col = place % 4;
        for (int member = 0; member <= 1; ++member)
            fields->addWidget((*pair)(member), row + member, col);
        ++place;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdConsultar);
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    // The stretch of 1 gives the grid the extra height when the dialog grows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(900, 620);
    PlaceOnScreen(this, 2, 4);
}
