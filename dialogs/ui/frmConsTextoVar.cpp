/*
 * Shows one text read-only in a modal window. The public constructors all delegate to the
 * protected one, which builds the window and then fills it, either from a text it is given or from
 * the database. The text is therefore loaded before the Open and Show functions call exec(), and
 * any read error appears before the viewer does.
 */
#include "dialogs/ui/frmConsTextoVar.h"

#include "common/ui/ErrorBox.h"
#include "common/ui/Screen.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ListRows.h"
#include "dialogs/ui/DialogFrame.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmConsTextoVar::frmConsTextoVar(const QString& title, const QString& sql)
    : frmConsTextoVar(QStringLiteral("frmConsTextoVar"), QSize(560, 260), 160, false, title, sql)
{
}

frmConsTextoVarEm::frmConsTextoVarEm(const QString& title, const QString& sql)
    : frmConsTextoVar(QStringLiteral("frmConsTextoVarEm"), QSize(640, 520), 420, true, title, sql)
{
}

// Passes an empty statement and a pointer to the body's text. The pointer is used only during
// construction, so a temporary HeldText is enough.
frmConsTextoVarEm::frmConsTextoVarEm(const QString& title, const HeldText& body)
    : frmConsTextoVar(QStringLiteral("frmConsTextoVarEm"), QSize(640, 520), 420, true, title, QString(), &body.text)
{
}

frmConsTextoVar::frmConsTextoVar(const QString& name, const QSize& size, int textHeight, bool controlCharsAsBlanks,
                                 const QString& title, const QString& sql, const QString* givenText)
{
    BusyPointer busy;
    setObjectName(name);
    // No close box is requested, so the user leaves by the button or by Esc, which QDialog turns
    // into a reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(title);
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
    // A given text, even an empty one, returns before a connection is opened; the test is on the
    // pointer, not on the content.
    if (givenText) {
        txtObservacoes->setPlainText(controlCharsAsBlanks ? ControlCharsToSpaces(*givenText) : *givenText);
        return;
    }
    try {
        // The connection belongs to this block and is released at its end, also when the read
        // throws. In that case text is still empty when it is shown below.
        std::unique_ptr<DbConnection> source = OpenOwnConnection();
        text = ReadFirstText(*source, sql);
    } catch (const AppError& e) {
        ShowError(e);
    }
    txtObservacoes->setPlainText(controlCharsAsBlanks ? ControlCharsToSpaces(text) : text);
}

void OpenTextViewer(const QString& title, const QString& sql)
{
    frmConsTextoVar viewer(title, sql);
    viewer.exec();
}

void OpenMessageViewer(const QString& title, const QString& sql)
{
    frmConsTextoVarEm viewer(title, sql);
    viewer.exec();
}

void ShowMessageText(const QString& title, const QString& text)
{
    // The HeldText wrapper selects the constructor that displays the text. A bare QString would
    // match the other one and be run as a statement.
    frmConsTextoVarEm viewer(title, frmConsTextoVarEm::HeldText{text});
    viewer.exec();
}
