#include "dialogs/ui/frmConsTextoVar.h"

#include "common/ui/ErrorBox.h"
#include "common/ui/Screen.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ui/DialogFrame.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmConsTextoVar::frmConsTextoVar() : frmConsTextoVar(QStringLiteral("frmConsTextoVar"), QSize(560, 260), 160, false) {}

frmConsTextoVarEm::frmConsTextoVarEm()
    : frmConsTextoVar(QStringLiteral("frmConsTextoVarEm"), QSize(640, 520), 420, true)
{
}

frmConsTextoVarEm::frmConsTextoVarEm(const QString& title, const QString& text)
    : frmConsTextoVar(QStringLiteral("frmConsTextoVarEm"), QSize(640, 520), 420, true, &text)
{
    setWindowTitle(title);
}

frmConsTextoVar::frmConsTextoVar(const QString& name, const QSize& size, int textHeight, bool controlCharsAsBlanks,
                                 const QString* givenText)
{
    BusyPointer busy;
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(LookupTitle);
    txtObservacoes = new QPlainTextEdit(this);
    txtObservacoes->setObjectName(QStringLiteral("txtObservações"));
    txtObservacoes->setReadOnly(true);
    txtObservacoes->setFocusPolicy(Qt::StrongFocus);
    txtObservacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtObservacoes->setFixedHeight(textHeight);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    txtObservacoes->setFont(courier);
    cmdFim = new QPushButton(QStringLiteral("&Voltar"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    cmdFim->setDefault(true);
    connect(cmdFim, &QPushButton::clicked, this, &QDialog::reject);
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtObservacoes);
    layout->addWidget(cmdFim, 0, Qt::AlignHCenter);
    layout->addWidget(lblComentario);
    resize(size);
    PlaceOnScreen(this, 2, 2);
    RescaleAndFix(this);
    OnFocusHint(txtObservacoes, QStringLiteral(" "));
    txtObservacoes->setFocus();

    // A query that fails shows the error box over an empty text; the viewer stays.
    QString text;
    if (givenText) {
        txtObservacoes->setPlainText(controlCharsAsBlanks ? ControlCharsToSpaces(*givenText) : *givenText);
        return;
    }
    try {
        std::unique_ptr<DbConnection> source = OpenOwnConnection();
        DbReader record = source->read(LookupSql);
        if (!record.eof())
            text = record.text(0);
    } catch (const AppError& e) {
        ShowError(e);
    }
    txtObservacoes->setPlainText(controlCharsAsBlanks ? ControlCharsToSpaces(text) : text);
}

void OpenTextViewer()
{
    frmConsTextoVar viewer;
    viewer.exec();
}

void OpenMessageViewer()
{
    frmConsTextoVarEm viewer;
    viewer.exec();
}

void ShowMessageText(const QString& title, const QString& text)
{
    frmConsTextoVarEm viewer(title, text);
    viewer.exec();
}
