// The layout of "Códigos de Funções do Sistema": its widgets, where they stand, their
// captions and the tab order. What the screen does with them is in frmTabQXFun.cpp.
#include "admin/ui/frmTabQXFun.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A label whose text wraps keeps the height its lines need at its width, also once
// the rescaling has enlarged its font: a layout gives it no more than its hint.
class WrappedHeight : public QObject {
public:
    // The label is the parent, so the filter is destroyed with it and nobody has to keep the
    // pointer.
    explicit WrappedHeight(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange) {
            // Gives a negative value when the label's height does not depend on its width, which
            // the test below rules out.
            const int needed = label_->heightForWidth(label_->width());
            // Setting the minimum height can resize the label and bring the filter back here. The
            // comparison ends that cycle as soon as the height already matches.
            if (needed > 0 && needed != label_->minimumHeight())
                label_->setMinimumHeight(needed);
        }
        // The label must still handle the event itself, so it is never consumed.
        return false;
    }

private:
    QLabel* label_;
};

// Makes a box that accepts at most length characters and is fitted to a sample of that many Z's;
// for the code, length 8 gives "ZZZZZZZZ".
QLineEdit* Field(QWidget* screen, const QString& name, int length)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(name);
    box->setMaxLength(length);
    FitWidthTo(box, QString(length, u'Z'));
    return box;
}
}  // namespace

// Creates every widget the class declares. The members have no initial values, so nothing may use
// them before this has run.
void frmTabQXFun::setUpLayout()
{
    lblNota = NamedLabel(this, u"lblNota",
                      QStringLiteral("As informações desta tabela podem ser incluídas automaticamente pela opção "
                                     "\"Incluir/Atualizar Funções\" na opção do menu \"? - Sobre\".  Deverá ser "
                                     "executado módulo a módulo."));
    lblNota->setAlignment(Qt::AlignCenter);
    lblNota->setWordWrap(true);
    // Installed before the bold font is set, so that change already reaches the filter and the
    // height is worked out for the bold text.
    new WrappedHeight(lblNota);
    // font() and palette() give read-only access, so each is copied, changed and set back.
    QFont bold = lblNota->font();
    bold.setBold(true);
    lblNota->setFont(bold);
    QPalette red = lblNota->palette();
    // In blue-green-red order the lowest byte is red, so 0xFF is full red without green or blue.
    red.setColor(QPalette::WindowText, ColorFromBgr(0xFF));
    lblNota->setPalette(red);

    // The object names of several widgets carry accents that the C++ members lack, such as
    // "lblCódigo" for lblCodigo. A search by object name has to use the accented spelling.
    lblCodigo = NamedLabel(this, u"lblCódigo", QStringLiteral("Código da Função"));
    txtCodigo = Field(this, QStringLiteral("txtCódigo"), 8);
    auto* lblDescricao = NamedLabel(this, u"lblDescrição", QStringLiteral("Descrição"));
    txtDescricao = Field(this, QStringLiteral("txtDescrição"), 80);
    auto* lblNome = NamedLabel(this, u"lblNome", QStringLiteral("Nome interno da Função"));
    txtNome = Field(this, QStringLiteral("txtNome"), 80);
    auto* lblModulo = NamedLabel(this, u"lblModulo", QStringLiteral("Módulo"));
    txtModulo = Field(this, QStringLiteral("txtModulo"), 80);

    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir um Código de Função do Sistema"));
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir um Código de Função do Sistema"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar os dados da Função do Sistema"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    cmdAnterior = CommandButton(this, QStringLiteral("cmdAnterior"), QStringLiteral("A&nterior"), kPreviousHint);
    cmdProximo = CommandButton(this, QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"), kNextHint);
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, kListGridHint);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(lblCodigo, 0, 0);
    fields->addWidget(txtCodigo, 1, 0);
    fields->addWidget(lblDescricao, 2, 0);
    fields->addWidget(txtDescricao, 3, 0);
    fields->addWidget(lblNome, 4, 0);
    fields->addWidget(txtNome, 5, 0);
    fields->addWidget(lblModulo, 6, 0);
    fields->addWidget(txtModulo, 7, 0);
    // Column 1 holds nothing and takes the spare width, which leaves the boxes in column 0 at
    // their fitted widths.
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdAnterior, cmdProximo})
        buttons->addWidget(b);
    // Keeps the buttons together on the left when the window is widened.
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNota);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The only item with a stretch factor, so the list gets the extra height when the window
    // grows.
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblComentario);
    SetTabChain({txtCodigo, txtDescricao, txtNome, txtModulo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim,
                 cmdAnterior, cmdProximo, grdconsulta});
    resize(800, 600);
    GrowToFitOnActivation(this);
}
