// The layout of "Importação de Despesas de Frete da NRM - Arquivos XML": its widgets,
// where they stand, their captions and the tab order. What the screen does with them is
// in frmCeiQXFreteXML.cpp.
#include "freight/ui/frmCeiQXFreteXML.h"

#include "common/ui/ScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The folder box and the button beside it both show this text.
const QString kFolderHint = QStringLiteral("Selecione o local onde se encontra o arquivo a importar");
const QString kFileHint = QStringLiteral("Selecione o arquivo a importar");
const QString kProcessHint = QStringLiteral("Critica do arquivo de CTE-e selecionado");
const QString kEndProgramHint = QStringLiteral("Termina o programa");
}  // namespace

// Widgets are made first, since the labels, the rows and the tab chain below all take their
// pointers. Each gets this screen as its parent, so Qt deletes it with the screen.
void frmCeiQXFreteXML::setUpLayout()
{
    Dir1 = new QLineEdit(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setMinimumWidth(420);
    cmdPasta = CommandButton(this, QStringLiteral("cmdPasta"), QStringLiteral("..."), kFolderHint);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Arquivos"));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOcorrencias = new QListWidget(this);
    // The object name has the accent that the member lacks, so a lookup by name has to spell it
    // with "ê".
    lstOcorrencias->setObjectName(QStringLiteral("lstOcorrências"));
    lstOcorrencias->setAccessibleName(QStringLiteral("Ocorrências"));
    lstOcorrencias->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Qt measure one row and reuse its size, which keeps long lists quick. It holds only
    // while every row has the same height.
    lstOcorrencias->setUniformItemSizes(true);
    cmdProcessar = CommandButton(this, QStringLiteral("cmdProcessar"), QStringLiteral("&Processar"), kProcessHint);
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndProgramHint);
    lblComentario = HintLine(this);

    // Made without a parent; addLayout hands it to the outer layout, which then owns it.
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Dir1, 1);
    folderRow->addWidget(cmdPasta);
    auto* fields = new QGridLayout;
    fields->addWidget(NamedLabel(this, QStringLiteral("lblPasta"), QStringLiteral("Pasta"), Dir1), 0, 0);
    fields->addLayout(folderRow, 0, 1);
    // File1 is several lines tall, and without AlignTop the caption would stand at the middle of
    // its height.
    fields->addWidget(NamedLabel(this, QStringLiteral("lblArquivo"), QStringLiteral("Arquivo"), File1), 1, 0,
                      Qt::AlignTop);
    fields->addWidget(File1, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    // The stretch comes before the buttons, so it takes the spare width and pushes them to the
    // right edge.
    buttons->addStretch();
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    // The factors 1 here and 2 on lstOcorrencias share the spare height: of 300 spare pixels,
    // about 100 go to the fields and 200 to the occurrences, minimum sizes permitting.
    layout->addLayout(fields, 1);
    layout->addWidget(NamedLabel(this, QStringLiteral("lblOcorrências"), QStringLiteral("Ocorrências de Processamento"),
                                 lstOcorrencias));
    layout->addWidget(lstOcorrencias, 2);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(760, 560);

    // The hints show without the focus colours.
    OnPlainHint(Dir1, kFolderHint);
    OnPlainHint(File1, kFileHint);
    SetTabChain({Dir1, cmdPasta, File1, lstOcorrencias, cmdProcessar, cmdLimpar, cmdFim});
}
