// The layout of "Despesas de Frete da NRM": its widgets, where they stand, their captions
// and the tab order. What the screen does with them is in frmCeiQXFrDd.cpp.
#include "freight/ui/frmCeiQXFrDd.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Read-only and out of focus reach, because OpenExpenseLines fills these boxes from the caller and
// documentKey() reads them back as the document's key. QLineEdit cuts text set from code at
// `length` too, so the limit must hold the longest value: a shorter one would silently change the
// key that the database calls receive.
QLineEdit* LockedBox(QWidget* parent, const QString& name, int length, int widthChars)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    // The limit and the room are separate: `widthChars` sizes the box by a run of wide letters, 3
    // giving "WWW", while `length` alone decides how much text it takes.
    KeepRoomForValue(box, QString(widthChars, u'W'));
    return box;
}

// A framed label for text the screen fills in. The width is a minimum, so a layout may stretch the
// panel, and OpenExpenseLines later raises it for a long lblDescNFF. It is measured with the font
// the label has here; a font set afterwards would not change it.
QLabel* Panel(QWidget* parent, const QString& name, int widthChars)
{
    QLabel* label = NamedLabel(parent, name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString(widthChars, u'X')));
    return label;
}
}  // namespace

// Must run first in the constructor: the widget pointers have no value until they are assigned
// here, and the hints, event filters and connections made next use them. The screen is the
// widgets' parent, so Qt deletes them with it.
void frmCeiQXFrDd::setUpLayout()
{
    txtEmpresa = LockedBox(this, QStringLiteral("txtEmpresa"), 8, 3);
    txtUnidade = LockedBox(this, QStringLiteral("txtUnidade"), 8, 8);
    txtNF = LockedBox(this, QStringLiteral("txtNF"), 10, 10);
    lblDescNFF = Panel(this, QStringLiteral("lblDescNFF"), 30);
    txtChaveDoc = LockedBox(this, QStringLiteral("txtChaveDoc"), 44, 36);
    txtCodigoDesp = new QLineEdit(this);
    txtCodigoDesp->setObjectName(QStringLiteral("txtCodigoDesp"));
    // The limit also applies to codes put in by checkCode and by a double click on the grid, so a
    // code longer than two characters would be cut.
    txtCodigoDesp->setMaxLength(2);
    KeepRoomForValue(txtCodigoDesp, QStringLiteral("WWW"));
    lblCodigoDesp = NamedLabel(this, QStringLiteral("lblCodigoDesp"), QStringLiteral("Código da despesa"));
    lblCodigoDesp->setBuddy(txtCodigoDesp);
    // More than a display: checkCode puts the expense type's name here, and the insert, update and
    // delete of a line pass this text to the database call.
    lblDescDespesa = Panel(this, QStringLiteral("lblDescDespesa"), 30);
    txtDespesa = new QLineEdit(this);
    txtDespesa->setObjectName(QStringLiteral("txtDespesa"));
    txtDespesa->setMaxLength(13);
    txtDespesa->setAlignment(Qt::AlignRight);
    // The sample has 14 characters, one more than the box accepts, so a value of full length shows
    // without scrolling.
    KeepRoomForValue(txtDespesa, QStringLiteral("99.999.999,999"));
    lblTotalDespesas = Panel(this, QStringLiteral("lblTotalDespesas"), 14);
    lblTotalDespesas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalDespesas->setAutoFillBackground(true);
    {
        // A label fills its background with the Window colour, so that role takes the Base colour
        // and the total looks like an entry box. The fill shows because autoFillBackground is on.
        QPalette window = lblTotalDespesas->palette();
        window.setColor(QPalette::Window, window.color(QPalette::Base));
        lblTotalDespesas->setPalette(window);
    }
    lblGrid1 = NamedLabel(this, QStringLiteral("lblGrid1"), QStringLiteral("Despesas de Frete da NRM"));
    {
        QFont title(QStringLiteral("MS Sans Serif"));
        title.setPointSizeF(9.75);
        title.setBold(true);
        title.setItalic(true);
        lblGrid1->setFont(title);
        QPalette red = lblGrid1->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        lblGrid1->setPalette(red);
    }
    auto* redLine = new QFrame(this);
    redLine->setFrameShape(QFrame::HLine);
    redLine->setStyleSheet(QStringLiteral("color: red; background-color: red;"));
    redLine->setFixedHeight(2);

    // Created without columns here; LoadGridComissao gives it titles and rows when the code box
    // gets the focus.
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta,
                QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação."));
    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir uma nova despesa."));
    // Its hint stays on the line after the button lets the focus go.
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar o valor da despesa."));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Voltar"), kEndHint);
    lblComentario = HintLine(this);

    auto* document = new QGridLayout;
    document->addWidget(NamedLabel(this, QStringLiteral("lblEmpresa"), QStringLiteral("Emp.")), 0, 0);
    // Layouts made without a parent are adopted by addLayout, which also takes over their
    // deletion.
    auto* note = new QHBoxLayout;
    note->addWidget(txtEmpresa);
    note->addWidget(NamedLabel(this, QStringLiteral("lblUnidade"), QStringLiteral("Unidade")));
    note->addWidget(txtUnidade);
    note->addWidget(NamedLabel(this, QStringLiteral("lblNF"), QStringLiteral("Nº da NRM")));
    note->addWidget(txtNF);
    // The stretch of 1 gives the row's spare width to the description and leaves the boxes before
    // it at their own size.
    note->addWidget(lblDescNFF, 1);
    document->addLayout(note, 0, 1);
    document->addWidget(NamedLabel(this, QStringLiteral("lblChaveDoc"), QStringLiteral("Chave do Documento")), 1, 0);
    // Without the alignment the box would stretch over the whole column, which is as wide as the
    // note's row.
    document->addWidget(txtChaveDoc, 1, 1, Qt::AlignLeft);
    document->addWidget(lblCodigoDesp, 2, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(txtCodigoDesp);
    code->addWidget(lblDescDespesa, 1);
    document->addLayout(code, 2, 1);
    document->addWidget(NamedLabel(this, QStringLiteral("lblDespesa"), QStringLiteral("Valor Despesa")), 3, 0);
    document->addWidget(txtDespesa, 3, 1, Qt::AlignLeft);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(NamedLabel(this, QStringLiteral("lblTotal"), QStringLiteral("Total em Despesas")));
    total->addWidget(lblTotalDespesas);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(document);
    layout->addWidget(lblGrid1);
    layout->addWidget(redLine);
    // The one row with a stretch factor, so extra window height goes to the list.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(total);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(760, 480);
    // The locked boxes are left out, as they take no focus. The chain follows the order of work:
    // code, value, list, then the buttons.
    SetTabChain({txtCodigoDesp, txtDespesa, grdconsulta, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim});
}
