// The layout of "Performance do Fornecedor": the supplier and arrival-date ranges
// beside the model and the detail boxes, above the frame's grid, buttons and hint line.
#include "purchasestats/ui/frmCeiQxPFr.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds both supplier boxes alike. The start text goes in before the limit is set, and QLineEdit
// cuts text it already holds to a new limit, so a start longer than five characters would be
// shortened.
QLineEdit* SupplierBox(QWidget* screen, const QString& name, const QString& start)
{
    auto* box = new QLineEdit(start, screen);
    box->setObjectName(name);
    box->setMaxLength(5);
    // The sample is five wide letters to match the limit of five above; the two change together.
    FitWidthTo(box, QStringLiteral("WWWWW"));
    return box;
}

}  // namespace

void frmCeiQxPFr::setUpLayout()
{
    lblFornecedor = new QLabel(QStringLiteral("Fornecedor"), this);
    txtCodigoEmpresaInicial = SupplierBox(this, QStringLiteral("txtCódigoEmpresaInicial"), kFirstSupplier);
    txtCodigoEmpresaFinal = SupplierBox(this, QStringLiteral("txtCódigoEmpresaFinal"), kLastSupplier);
    lblChegada = new QLabel(QStringLiteral("Dt. de Chegada"), this);
    txtInicial = DateBox(this, QStringLiteral("txtInicial"));
    txtFinal = DateBox(this, QStringLiteral("txtFinal"));

    fraModelo = new QGroupBox(QStringLiteral("Modelo"), this);
    // Constructed on fraModelo, the layout installs itself there. The radio buttons are children
    // of the same box, so Qt unchecks one when the other is chosen.
    auto* model = new QHBoxLayout(fraModelo);
    const QString captions[] = {QStringLiteral("Qualidade"), QStringLiteral("Prazo")};
    for (int i = 0; i < 2; ++i) {
        optRel[i] = new QRadioButton(captions[i], fraModelo);
        // The index is both the array position and the suffix of the name: optRel_0 is "Qualidade"
        // and optRel_1 is "Prazo", so reordering the captions changes what each index stands for.
        optRel[i]->setObjectName(QStringLiteral("optRel_%1").arg(i));
        model->addWidget(optRel[i]);
        OnPlainHint(optRel[i], QString());
    }
    chkDetalheP = new QCheckBox(QStringLiteral("Detalhado por Produto"), this);
    chkDetalheP->setObjectName(QStringLiteral("chkDetalheP"));
    chkDetalhe = new QCheckBox(QStringLiteral("Detalhado por Produto/NRM"), this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));

    auto* filters = new QGridLayout;
    filters->addWidget(lblFornecedor, 0, 0);
    filters->addWidget(txtCodigoEmpresaInicial, 1, 0);
    filters->addWidget(txtCodigoEmpresaFinal, 2, 0);
    filters->addWidget(lblChegada, 0, 1);
    filters->addWidget(txtInicial, 1, 1);
    filters->addWidget(txtFinal, 2, 1);
    // Starting at row 0, column 2, the group box spans three rows, the height of a label over its
    // two boxes.
    filters->addWidget(fraModelo, 0, 2, 3, 1);
    auto* details = new QVBoxLayout;
    details->addWidget(chkDetalheP);
    details->addWidget(chkDetalhe);
    filters->addLayout(details, 0, 3, 3, 1);
    // Column 4 holds nothing and is the one column with a stretch, so spare width gathers at the
    // right instead of spreading the filters apart.
    filters->setColumnStretch(4, 1);
    placeFrame(filters,
               {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, txtInicial, txtFinal, optRel[0], optRel[1], chkDetalheP,
                chkDetalhe},
               QSize(1000, 600));
}
