// The layout of "Consulta Autorizações a Funções": its widgets, where they stand, their
// captions and the tab order. What the screen does with them is in frmTabQXConPer.cpp.
#include "admin/ui/frmTabQXConPer.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Creates the widgets as children of the screen and stores them in the members the other methods
// use. It has to run first in the constructor, since those pointers have no value before it.
void frmTabQXConPer::setUpLayout()
{
    // Holds the addresses of the members, so that the loop can set them; filters() would only copy
    // pointers not yet set. The order must be that of kFilters.
    QLineEdit** boxes[] = {&txtEmpresaInicial,   &txtEmpresaFinal,  &txtMatriculaInicial, &txtMatriculaFinal, &txtFuncaoInicial, &txtFuncaoFinal};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QLineEdit(QString::fromUtf8(kFilters[i].value), this);
        b->setObjectName(QString::fromLatin1(kFilters[i].name));
        // The same width that settledRange passes on for the box, so typed text cannot be longer
        // than the filter.
        b->setMaxLength(kFilters[i].width);
        FitWidthTo(b, QString(kFilters[i].width, u'W'));
        *boxes[i] = b;
    }
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
    cmdImprimir = CommandButton(this, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
    cmdConsultar = CommandButton(this, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                 QStringLiteral("Iniciar a consulta conforme parâmetros informados"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    const QString labels[] = {QStringLiteral("Empresa"), QStringLiteral("Matrícula"), QStringLiteral("Função")};
    // Valid only from here on, after the loop has set all six members.
    const QList<QLineEdit*> all = filters();
    for (int pair = 0; pair < 3; ++pair) {
        fields->addWidget(new QLabel(labels[pair], this), pair, 0);
        // Row pair takes boxes 2 * pair and 2 * pair + 1: for pair 1, the user row, these are
        // boxes 2 and 3.
        fields->addWidget(all[2 * pair], pair, 1);
        fields->addWidget(all[2 * pair + 1], pair, 2);
    }
    // The empty column 3 takes the spare width, so the boxes stay beside their labels.
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // Only the grid stretches, so it gets the extra height.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    SetTabChain({txtEmpresaInicial, txtEmpresaFinal, txtMatriculaInicial, txtMatriculaFinal, txtFuncaoInicial,
                 txtFuncaoFinal, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim, grdconsulta});
    resize(980, 600);
    GrowToFitOnActivation(this);
}
