// The layout of the address book ("Catalogo de Endereços"): its widgets, where they
// stand, their captions and the tab order. What the screen does with them is in
// AddressBook.cpp.
#include "mail/ui/AddressBook.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "mail/OutgoingMail.h"
#include "mail/ui/MailBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Creates the widgets first, then nests the layouts, then chains the tab order, all steered by
// kind_, which the constructor must have set before calling. Only the general book makes the To
// button and its list; in the other book both pointers stay null, and the loops below as well as
// the rest of the class rely on that. The button loop that turns off auto-default finds the
// buttons through their parent, so a button created after it would be missed.
void AddressBook::setUpLayout()
{
    const bool general = kind_ == Kind::General;

    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, general ? QStringLiteral("E-mails de usuários, selecione a coluna para ordenação. "
                                                      "F2-Copia seleção")
                                     : QStringLiteral("E-mails de usuários, selecione a coluna para ordenação."));
    // Every list takes the width of the PARA, COPIA and COPIAESC columns as its limit.
    const auto list = [this](const QString& name) {
        auto* box = new MailTextBox(MailWidth::List, this);
        box->setObjectName(name);
        OnPlainHint(box, QString());
        return box;
    };
    if (general) {
        cmdPara = CommandButton(this, u"cmdPara", QStringLiteral("&Para >"), QString());
        txtPara = list(QStringLiteral("txtPara"));
    }
    cmdCC = CommandButton(this, u"cmdCC", QStringLiteral("&Cc >"), QString());
    txtCC = list(QStringLiteral("txtCC"));
    cmdCCo = CommandButton(this, u"cmdCCo", QStringLiteral("Cc&o >"), QString());
    txtCCo = list(QStringLiteral("txtCCo"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    // No default button: Enter does nothing of its own here.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    lblComentario = PlainHintLine(this);

    auto* lists = new QGridLayout;
    int row = 0;
    // The row number advances only for a pair that exists, so the grid has no gap: Cc stands in
    // row 1 of the general book and in row 0 of the other.
    for (const auto& [button, box] : {std::pair{cmdPara, txtPara}, std::pair{cmdCC, txtCC}, std::pair{cmdCCo, txtCCo}}) {
        if (!button)
            continue;
        lists->addWidget(button, row, 0, Qt::AlignTop);
        lists->addWidget(box, row, 1);
        ++row;
    }
    auto* top = new QHBoxLayout;
    // Stretch factors of 3 and 2 share the width between the grid and the lists.
    top->addWidget(grdconsulta, 3);
    top->addLayout(lists, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdLimpar);
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    // Only this row stretches, so extra height goes to the grid and the lists, not to the buttons
    // or the hint line.
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(680, 400);
    GrowToFitOnActivation(this);

    QList<QWidget*> order{grdconsulta};
    // Each button is followed by its own list, and a null pair must stay out of the chain.
    for (const auto& [button, box] : {std::pair{cmdPara, txtPara}, std::pair{cmdCC, txtCC}, std::pair{cmdCCo, txtCCo}})
        if (button)
            order << button << box;
    order << cmdLimpar << cmdFim;
    SetTabChain(order);
}
