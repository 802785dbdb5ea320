// The layout of "Configurações": its widgets, where they stand, their captions and the
// tab order. What the screen does with them is in frmConfiguracao.cpp.
#include "app/ui/frmConfiguracao.h"

#include "app/ConnectionFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Adds one row: the label in column 0 and the text box across columns 1 and 2. The parent owns
// both widgets; the returned pointer is for the caller's member.
QLineEdit* box(QWidget* parent, QGridLayout* grid, int row, const QString& label, const QString& name)
{
    grid->addWidget(new QLabel(label, parent), row, 0);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    grid->addWidget(e, row, 1, 1, 2);
    return e;
}
}  // namespace

// Fills a grid of three columns, rows 0 to 9. Tab order follows creation order, so the boxes are
// made in the order in which Enter walks through them.
void frmConfiguracao::setUpLayout()
{
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("Configuração"), this);
    // font() gives a copy, so the bold version has to be set back on the label.
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    grid->addWidget(heading, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Localização do Arquivo de Configurações:"), this), 1, 0, 1, 3);
    DriveLocal = new QComboBox(this);
    DriveLocal->setObjectName(QStringLiteral("DriveLocal"));
    DirLocal = new QListWidget(this);
    DirLocal->setObjectName(QStringLiteral("DirLocal"));
    // The lists have no caption on screen; these names tell them apart for a screen reader.
    DirLocal->setAccessibleName(QStringLiteral("Pastas"));
    FileLocal = new QListWidget(this);
    FileLocal->setObjectName(QStringLiteral("FileLocal"));
    FileLocal->setAccessibleName(QStringLiteral("Arquivos"));
    grid->addWidget(DriveLocal, 2, 0, 1, 3);
    grid->addWidget(DirLocal, 3, 0, 1, 2);
    grid->addWidget(FileLocal, 3, 2);
    // The captions are the same constants that save checks the texts against, so changing a
    // constant's text changes the label too.
    txtServidor = box(this, grid, 4, kKeyDialect, QStringLiteral("txtServidor"));
    txtConexao = box(this, grid, 5, kKeyConnectString, QStringLiteral("txtConexão"));
    txtIndicativo = box(this, grid, 6, kKeyDecimal, QStringLiteral("txtIndicativo"));
    // One character, such as "," or "."; a longer text set from code is cut to its first.
    txtIndicativo->setMaxLength(1);
    txtRotesp = box(this, grid, 7, kKeyRoutines, QStringLiteral("txtRotesp"));
    cmdAltera = new QPushButton(QStringLiteral("&Altera"), this);
    cmdAltera->setObjectName(QStringLiteral("cmdAltera"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one instead of just moving to the next box.
    cmdAltera->setAutoDefault(false);
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    cmdFim->setAutoDefault(false);
    grid->addWidget(cmdAltera, 8, 1);
    grid->addWidget(cmdFim, 8, 2);
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    grid->addWidget(lblComentario, 9, 0, 1, 3);
}
