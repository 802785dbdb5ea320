// The layout of "Consulta Funções": its widgets, where they stand, their captions and
// the tab order. What the screen does with them is in frmGridConFun.cpp.
#include "admin/ui/frmGridConFun.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Creates the widgets as children of the screen, which deletes them with itself. The constructor
// calls it before anything else, because the header leaves the widget pointers without a value
// until then.
void frmGridConFun::setUpLayout()
{
    txtFuncaoInicial = new QLineEdit(this);
    txtFuncaoInicial->setObjectName(QStringLiteral("txtFuncaoInicial"));
    txtFuncaoInicial->setMaxLength(80);
    // The box is sized for 50 wide letters but accepts 80 characters, so a long text scrolls
    // inside it.
    FitWidthTo(txtFuncaoInicial, QString(50, u'W'));
    chkTodos = new QCheckBox(QStringLiteral("Mostar os menus independente da pesquisa"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    // The texts of the two hidden boxes are placeholders: the constructor overwrites them with the
    // table names of the program. Neither box is put in a layout or in the tab chain.
    txtArqMatr = new QLineEdit(QStringLiteral("ARQMATR"), this);
    txtArqMatr->setObjectName(QStringLiteral("txtArqMatr"));
    txtArqMatr->setVisible(false);
    txtArqMenu = new QLineEdit(QStringLiteral("ARQMENU"), this);
    txtArqMenu->setObjectName(QStringLiteral("txtArqMenu"));
    txtArqMenu->setVisible(false);
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a opção de menu "
                                            "para abrir um programa. F2-Copia seleção"));
    cmdImprimir = CommandButton(this, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
    cmdConsultar = CommandButton(this, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                 QStringLiteral("Iniciar a consulta conforme os parâmetros informados"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Descrição da Função"), this), 0, 0);
    fields->addWidget(txtFuncaoInicial, 0, 1);
    // Column 1 puts the tick box under the text box and leaves the label column empty beside it.
    fields->addWidget(chkTodos, 1, 1);
    // Column 2 holds nothing and takes the spare width, which keeps the label and the box together
    // on the left.
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // Only the grid has a stretch factor, so it takes the extra height of a larger window.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    // Follows the order on the screen, except that the grid comes last, after the buttons.
    SetTabChain({txtFuncaoInicial, chkTodos, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim, grdconsulta});
    resize(720, 560);
    GrowToFitOnActivation(this);
}
