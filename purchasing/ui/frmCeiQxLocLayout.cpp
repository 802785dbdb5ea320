// The layout of "Solicitações de alteração de data contratual em OCs": its widgets,
// where they stand, their captions and the tab order. What the screen does with them is
// in frmCeiQxLoc.cpp.
#include "purchasing/ui/frmCeiQxLoc.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Sets each public widget pointer of the class. The header gives them no initial value, so nothing
// may read them before this has run.
void frmCeiQxLoc::setUpLayout()
{
    grdconsulta = ResultGrid(this);
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);

    // The lambda sets maxLength to the real field width, so a longer code can't be typed.
    const auto box = [this](const char* name, int width) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(width);
        // A two-character box is drawn three W's wide, though it still accepts only two
        // characters; the ten-character boxes get ten.
        FitWidthTo(b, QString(std::max(width, 3), u'W'));
        return b;
    };
    txtCompradorInicial = box("txtCompradorInicial", 2);
    txtCompradorFinal = box("txtCompradorFinal", 2);
    txtOcInicial = box("txtOcInicial", 10);
    txtOcFinal = box("txtOcFinal", 10);
    chkDetalhe = new QCheckBox(QStringLiteral("Detalhe da Ordem de Compra"), this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Comprador"), this), 0, 0, Qt::AlignBottom);
    filters->addWidget(txtCompradorInicial, 1, 0);
    filters->addWidget(txtCompradorFinal, 2, 0);
    filters->addWidget(new QLabel(QStringLiteral("Nº OC"), this), 0, 1, Qt::AlignBottom);
    filters->addWidget(txtOcInicial, 1, 1);
    filters->addWidget(txtOcFinal, 2, 1);
    // Spans rows 1 and 2, so the option stands beside both ends of the ranges.
    filters->addWidget(chkDetalhe, 1, 2, 2, 1);
    // The empty fourth column takes the spare width and keeps the filters together at the left.
    filters->setColumnStretch(3, 1);
    LayOutQueryScreen(this, filters, grdconsulta, buttons.inOrder(), lblComentario);
    // Qt's default tab order follows creation, and the grid and buttons are created first; this
    // chain puts the filters before them.
    SetTabChain(QList<QWidget*>{txtCompradorInicial, txtCompradorFinal, txtOcInicial, txtOcFinal, chkDetalhe,
                                grdconsulta} +
                buttons.inOrder());
}
