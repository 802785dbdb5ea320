// The layout of the sign-in window: its widgets, where they stand, their captions and
// the tab order. What the screen does with them is in MDIMainLog.cpp.
#include "app/ui/MDIMainLog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

void MDIMainLog::setUpLayout()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);

    mnuConfig = menuBar()->addAction(QStringLiteral("&Configurar"));
    mnuConfig->setObjectName(QStringLiteral("mnuConfig"));
    mnuSai = menuBar()->addAction(QStringLiteral("&Sair"));
    mnuSai->setObjectName(QStringLiteral("mnuSai"));

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    auto* heading = new QLabel(QStringLiteral("Identificação do Usuário"), central);
    heading->setObjectName(QStringLiteral("lblIdentificação"));
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    grid->addWidget(heading, 0, 0, 1, 3);

    lblConexao = new QLabel(QStringLiteral("Conexão"), central);
    lblConexao->setObjectName(QStringLiteral("lblConexao"));
    flConexao = new QListWidget(central);
    flConexao->setObjectName(QStringLiteral("flConexao"));
    flConexao->setFixedHeight(90);
    grid->addWidget(lblConexao, 1, 0);
    grid->addWidget(flConexao, 1, 1, 1, 2);

    lblNome = new QLabel(QStringLiteral("Nome"), central);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    txtNome = new QLineEdit(central);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setMaxLength(15);
    grid->addWidget(lblNome, 2, 0);
    grid->addWidget(txtNome, 2, 1, 1, 2);

    lblSenha = new QLabel(QStringLiteral("Senha"), central);
    lblSenha->setObjectName(QStringLiteral("lblSenha"));
    txtSenha = new QLineEdit(central);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setMaxLength(8);
    txtSenha->setEchoMode(QLineEdit::Password);
    grid->addWidget(lblSenha, 3, 0);
    grid->addWidget(txtSenha, 3, 1);
    cmdAlterarSenha = new QPushButton(QStringLiteral("Alterar Senha"), central);
    cmdAlterarSenha->setObjectName(QStringLiteral("cmdAlterarSenha"));
    grid->addWidget(cmdAlterarSenha, 3, 2);

    lblEmpresa = new QLabel(QStringLiteral("Empresa"), central);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    cboEmpresa = new QComboBox(central);
    cboEmpresa->setObjectName(QStringLiteral("cboEmpresa"));
    cboEmpresa->setEditable(true);
    cboEmpresa->lineEdit()->setReadOnly(true);
    cboEmpresa->setInsertPolicy(QComboBox::InsertAlphabetically);
    grid->addWidget(lblEmpresa, 4, 0);
    grid->addWidget(cboEmpresa, 4, 1);
    lblNomeEmpresa = new QLabel(central);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    grid->addWidget(lblNomeEmpresa, 4, 2);

    lblComentario = new QLabel(central);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    // The hint line keeps the room of its longest text while it is empty, a whole line
    // high, its descenders included, and stands clear of the window's bottom edge: the
    // window is laid out empty and the hint comes later.
    const QFontMetrics hintFont(lblComentario->font());
    lblComentario->setMinimumSize(
        hintFont.horizontalAdvance(QStringLiteral("Conectando ao Servidor de Banco de Dados SYBASEANY. Aguarde...")) + 4,
        hintFont.lineSpacing() + 4);
    grid->addWidget(lblComentario, 5, 0, 1, 3);
    grid->setContentsMargins(grid->contentsMargins() + QMargins(0, 0, 0, hintFont.descent() + 4));
    setCentralWidget(central);

    // Each box is named by its label, for a screen reader as for the eye.
    for (const auto& [label, box] : {std::pair<QLabel*, QWidget*>{lblConexao, flConexao},
                                     {lblNome, txtNome},
                                     {lblSenha, txtSenha},
                                     {lblEmpresa, cboEmpresa}}) {
        label->setBuddy(box);
        box->setAccessibleName(label->text());
    }
}
