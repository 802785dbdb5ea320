// The layout of "Requisições de Compras": its widgets, where they stand, their captions
// and the tab order. What the screen does with them is in frmCeiQXCRc.cpp.
#include "purchasing/ui/frmCeiQXCRc.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmCeiQXCRc::setUpLayout()
{
    Label1 = new QLabel(QStringLiteral("Total"), this);
    Label5 = new QLabel(QStringLiteral("Saldo"), this);
    lblTotalSaldo = NamedLabel(this, u"lblTotalSaldo");
    lblTotalSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalSaldo->setFrameShape(QFrame::Panel);
    lblTotalSaldo->setFrameShadow(QFrame::Sunken);
    lblTotalSaldo->setMinimumWidth(lblTotalSaldo->fontMetrics().horizontalAdvance(QStringLiteral(" 999.999.999,999 ")));
    footer()->insertWidget(0, Label1);
    footer()->insertWidget(1, Label5);
    footer()->insertWidget(2, lblTotalSaldo);
    resize(QSize(900, 520));
}
