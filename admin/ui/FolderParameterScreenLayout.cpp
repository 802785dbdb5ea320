// The layout of a folder-parameter screen: its widgets, where they stand, their captions
// and the tab order. What the screen does with them is in FolderParameterScreen.cpp.
#include "admin/ui/FolderParameterScreen.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the widgets from texts_, so texts_ must be filled before this runs. Boxes join folders in
// the order of texts_.folders, which is also the order of the table's folders, so an index means
// the same folder in all three. It must run once, since a second call would append the boxes
// again.
void FolderParameterScreen::setUpLayout()
{
    auto* layout = new QVBoxLayout(this);
    for (const Folder& f : texts_.folders) {
        auto* label = new QLabel(f.label, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(f.name);
        // The eighty letters only give the box its width; no maximum length is set here.
        FitWidthTo(box, QString(80, u'Z'));
        layout->addWidget(label);
        layout->addWidget(box);
        folders << box;
    }
    auto* frame = new QGroupBox(texts_.frameTitle, this);
    auto* lines = new QVBoxLayout(frame);
    for (const QString& text : texts_.information) {
        auto* line = new QLabel(text, frame);
        QPalette blue = line->palette();
        // The colour value has blue in its high byte, so 0xFF0000 is blue here, where an RGB
        // reading would make it red.
        blue.setColor(QPalette::WindowText, ColorFromBgr(0xFF0000));
        line->setPalette(blue);
        lines->addWidget(line);
    }
    layout->addWidget(frame);

    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), texts_.includeHint);
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"), texts_.alterHint);
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"), texts_.deleteHint);
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    // The folder boxes lead the tab order however many there are: one folder gives a chain of six
    // widgets, two give seven.
    QList<QWidget*> chain(folders.begin(), folders.end());
    chain << cmdIncluir << cmdAlterar << cmdExcluir << cmdLimpar << cmdFim;
    SetTabChain(chain);
    resize(720, 300);
    GrowToFitOnActivation(this);
}
