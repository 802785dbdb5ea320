// The layout of "Material com Obsolescência": the two day counts, the document boxes
// and the where-used box beside the family and item ranges, above the frame's grid,
// buttons and hint line.
#include "inventory/ui/frmGemQXObs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

void frmGemQXObs::setUpLayout()
{
    // Both day fields start from kDaysStart, so changing that constant moves both starting values
    // together. The box itself comes from codeBox with a width of 6; the right alignment is all
    // that is added here.
    const auto dayBox = [this](const char16_t* name, const QString& hint) {
        QLineEdit* box = codeBox(name, 6, kDaysStart, hint);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    lblDiasLimiteMin = new QLabel(QStringLiteral("Mínimo Obs. (dias)"), this);
    txtDiasLimiteMin = dayBox(u"txtDiasLimiteMin", QStringLiteral("Informe o número de dias mínimo para obsolescência."));
    lblDiasLimiteMax = new QLabel(QStringLiteral("Consumo (dias)"), this);
    txtDiasLimiteMax = dayBox(u"txtDiasLimiteMax", QStringLiteral("Informe o número de dias para calculo do consumo."));

    fraDocumentos = new QGroupBox(QStringLiteral("Doc. Consumo Prev."), this);
    auto* documents = new QHBoxLayout(fraDocumentos);
    const QString captions[] = {QStringLiteral("Firmes"), QStringLiteral("Planejados")};
    for (int i = 0; i < 2; ++i) {
        chkOpcao[i] = new QCheckBox(captions[i], fraDocumentos);
        // The index is part of the object name: chkOpção_0 is "Firmes" and chkOpção_1 is
        // "Planejados". A lookup by object name needs the accented spelling, which differs from
        // the member chkOpcao.
        chkOpcao[i]->setObjectName(QStringLiteral("chkOpção_%1").arg(i));
        chkOpcao[i]->setChecked(true);
        documents->addWidget(chkOpcao[i]);
    }
    chkDetalhe = new QCheckBox(QStringLiteral("Onde é consumido?"), this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));

    auto* own = new QGridLayout;
    own->addWidget(lblDiasLimiteMin, 0, 2);
    own->addWidget(txtDiasLimiteMin, 1, 2);
    own->addWidget(lblDiasLimiteMax, 0, 3);
    own->addWidget(txtDiasLimiteMax, 1, 3);
    // The group box spans rows 0 to 2 of column 4. The labels stand in row 0 with their fields
    // below them in row 1, and the where-used box shares that row 1 in column 5.
    own->addWidget(fraDocumentos, 0, 4, 3, 1);
    own->addWidget(chkDetalhe, 1, 5);
    placeFrame(own, {txtDiasLimiteMin, txtDiasLimiteMax, chkOpcao[0], chkOpcao[1], chkDetalhe}, QSize(1000, 600));
}
