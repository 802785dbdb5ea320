// The layout of "Permissão para Status de Pedidos": the function, the status boxes, the
// grid, the buttons and the hint line.
#include "stockparams/ui/frmGemQXPSt.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// No tab chain is set here, so Qt's default applies and Tab follows the order in which the widgets
// are created. Moving a creation moves its place in that order.
void frmGemQXPSt::setUpLayout()
{
    lblFuncao = new QLabel(QStringLiteral("Função"), this);
    lblFuncao->setObjectName(QStringLiteral("lblFuncao"));
    txtFuncao = new QComboBox(this);
    txtFuncao->setObjectName(QStringLiteral("txtFuncao"));
    txtFuncao->setEditable(true);
    // Typed text must not become an entry of the list: checkFunction accepts whatever findText
    // finds there, so an inserted text would pass as a function.
    txtFuncao->setInsertPolicy(QComboBox::NoInsert);
    txtFuncao->addItems(PlanningFunctionTexts());
    // Adding entries to an empty combo box selects the first one. The index of -1 undoes that, so
    // the user has to choose.
    txtFuncao->setCurrentIndex(-1);
    // The box completes nothing: a partial name stays partial.
    txtFuncao->setCompleter(nullptr);
    // As wide as the longest function.
    const QFontMetrics metrics(txtFuncao->font());
    // Widths are compared as drawn, not by character count, since "WWW" can be wider than "iiii".
    // The empty start value has width 0, so the first function with text replaces it.
    QString longest;
    for (const QString& function : PlanningFunctionTexts())
        if (metrics.horizontalAdvance(function) > metrics.horizontalAdvance(longest))
            longest = function;
    FitWidthTo(txtFuncao, longest);

    fraStatus = new QGroupBox(QStringLiteral("Status"), this);
    fraStatus->setObjectName(QStringLiteral("fraStatus"));
    auto* statusRow = new QHBoxLayout(fraStatus);
    // The order of the captions must match that of SalesOrderStatuses, because showing and saving
    // pair box and status by position alone.
    const char16_t* statusCaptions[] = {u"Novo", u"Liberado", u"Suspenso"};
    for (int i = 0; i < 3; ++i) {
        chkStatus[i] = new QCheckBox(QString::fromUtf16(statusCaptions[i]), fraStatus);
        chkStatus[i]->setObjectName(QStringLiteral("chkStatus_%1").arg(i));
        // All the boxes start ticked, the same state that clearing the screen restores.
        chkStatus[i]->setChecked(true);
        statusRow->addWidget(chkStatus[i]);
    }
    statusRow->addStretch();

    grdconsulta = ResultGrid(this);

    cmdAnterior = CommandButton(this, QStringLiteral("cmdAnterior"), QStringLiteral("A&nterior"), kPreviousHint);
    cmdProximo = CommandButton(this, QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"), kNextHint);
    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir permissão para status da função selecionada"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar permissão para status da função selecionada"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);

    auto* functionRow = new QHBoxLayout;
    functionRow->addWidget(lblFuncao);
    functionRow->addWidget(txtFuncao);
    functionRow->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAnterior, cmdProximo, cmdIncluir, cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(functionRow);
    layout->addWidget(fraStatus);
    // The grid is the only part with a stretch, so it takes the height gained when the window
    // grows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(640, 420);
    GrowToFitOnActivation(this);
}
