// The layout of "Consulta Conexões Ativas": its widgets, where they stand, their
// captions and the tab order. What the screen does with them is in frmConTabCon.cpp.
#include "admin/ui/frmConTabCon.h"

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

namespace {
// Makes a framed, right-aligned label for a total; the name is what the label can be found by.
QLabel* Counter(QWidget* screen, const QString& name)
{
    QLabel* label = NamedLabel(screen, name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for seven digits with their separators plus 12 pixels, so the frame does not
    // change size between small and large totals.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999")) + 12);
    return label;
}
}  // namespace

// Assigns every widget pointer of the screen, so it must run before the constructor fills the
// boxes or connects the buttons. Creation order does not decide the tab order, which is set
// explicitly at the end.
void frmConTabCon::setUpLayout()
{
    const auto box = [this](const QString& name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        // The same fifteen characters as the highest value the screen puts in the end boxes; a
        // shorter limit would cut that value.
        b->setMaxLength(15);
        // W is among the widest letters, so a full code of fifteen characters fits in view.
        FitWidthTo(b, QString(15, u'W'));
        return b;
    };
    txtMatriculaInicial = box(QStringLiteral("txtMatriculaInicial"));
    txtMatriculaFinal = box(QStringLiteral("txtMatriculaFinal"));
    txtFuncaoInicial = box(QStringLiteral("txtFuncaoInicial"));
    txtFuncaoFinal = box(QStringLiteral("txtFuncaoFinal"));
    lblTotalConexao = Counter(this, QStringLiteral("lblTotalConexao"));
    lblTotalUsuario = Counter(this, QStringLiteral("lblTotalUsuario"));
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
    cmdGeraArq = CommandButton(this, QStringLiteral("cmdGeraArq"), QStringLiteral("&Gera Arq."));
    cmdImprimir = CommandButton(this, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
    cmdConsultar = CommandButton(this, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                 QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Matrícula"), this), 0, 0);
    fields->addWidget(txtMatriculaInicial, 0, 1);
    fields->addWidget(txtMatriculaFinal, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Aplicativo"), this), 1, 0);
    fields->addWidget(txtFuncaoInicial, 1, 1);
    fields->addWidget(txtFuncaoFinal, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Nº de conexões"), this), 0, 4);
    fields->addWidget(lblTotalConexao, 0, 5);
    fields->addWidget(new QLabel(QStringLiteral("Nº de usuários"), this), 1, 4);
    fields->addWidget(lblTotalUsuario, 1, 5);
    // Columns 3 and 6 hold no widgets. Stretching them shares the spare width between the gap
    // before the totals and the right margin, so the boxes are not pulled apart.
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The grid alone has a stretch factor, so extra height goes to the rows and not to the fields
    // or buttons.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    // The grid comes last in the tab order although it stands above the buttons.
    SetTabChain({txtMatriculaInicial, txtMatriculaFinal, txtFuncaoInicial, txtFuncaoFinal, cmdGeraArq, cmdImprimir,
                 cmdConsultar, cmdLimpar, cmdFim, grdconsulta});
    resize(900, 560);
    GrowToFitOnActivation(this);
}
