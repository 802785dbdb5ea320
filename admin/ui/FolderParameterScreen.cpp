/*
 * Implements the screens that edit a single stored row of default folders, one for printing and
 * one for e-mail attachments. FolderParameterScreen holds all the behaviour; the two subclasses
 * supply only texts, field names, the table and whether validation mode is used, then call limpar
 * for the first load. Each write takes the navigation buttons away, checks the fields where there
 * are any to check, runs the statement and then reads the row again, so the edit buttons follow
 * what is stored. A refused write leaves the screen usable, while any other database error goes to
 * EndAfterError.
 */
#include "admin/ui/FolderParameterScreen.h"

#include "admin/FolderParameters.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/TypedTexts.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The folder field's text is cleared of apostrophes when the field is left, before
// its focus colour goes.
class QuotesOnLeave : public QObject {
public:
    // The text box is the parent, so Qt deletes the filter together with it and box_ cannot
    // outlive its target.
    explicit QuotesOnLeave(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && !FocusFollowsWindow(e))
            box_->setText(QuotesToSpaces(box_->text()));
        // Returning false lets the box handle the event itself; the filter only changes the text
        // beforehand.
        return false;
    }

private:
    QLineEdit* box_;
};
}  // namespace

FolderParameterScreen::FolderParameterScreen(const QString& name, const Texts& texts)
    : Screen(name), texts_(texts)
{
    setUpLayout();
    setEscapeCloses(false);
    for (int index = 0; index < int(folders.size()); ++index) {
        QLineEdit* box = folders[index];
        OnFocusHint(box, texts.folderHint);
        new QuotesOnLeave(box);
        OnEnter(box, [this, index] { checkFolder(index); });
        // One flag per box, so checkFolder can use the same index for folders and failed_.
        failed_ << false;
    }

    connect(cmdIncluir, &QPushButton::clicked, this, &FolderParameterScreen::incluir);
    connect(cmdAlterar, &QPushButton::clicked, this, &FolderParameterScreen::alterar);
    connect(cmdExcluir, &QPushButton::clicked, this, &FolderParameterScreen::excluir);
    connect(cmdLimpar, &QPushButton::clicked, this, &FolderParameterScreen::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Copied because the key handler outlives the constructor, while `texts` refers to a temporary
    // made by the subclass.
    const QString menuItem = texts.menuItem;
    PreviewKeys(this, [menuItem](QWidget* control, QKeyEvent* k) {
        return HandleChooserKeys(control, k, {.menuItem = menuItem, .takeUnansweredF2 = false});
    });
    setSessionCaption(texts.title, CaptionCompany::ShortName);
    DisableEditButtons(this);
}

QStringList FolderParameterScreen::typedFolders() const
{
    QStringList texts;
    for (QLineEdit* box : folders)
        texts << box->text();
    return texts;
}

// With showRow the boxes take the stored folders, or become empty when there is no row; without it
// they are left alone and only the buttons are brought up to date.
void FolderParameterScreen::loadRow(bool showRow)
{
    bool found = false;
    try {
        const std::optional<QStringList> row = ReadFolderParameters(SessionDatabase(), texts_.table);
        found = row.has_value();
        for (int i = 0; showRow && i < folders.size(); ++i)
            folders[i]->setText(found ? row->value(i) : QString());
    } catch (const AppError& e) {
        // This one error counts as "no row stored": found is still false, and the buttons are set
        // for that state. After any other error the method returns without enabling them.
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return;
        }
    }
    EnableEditButtonsFor(this, found);
}

// Checks one folder, both when Enter is pressed in its box and when a save validates the boxes. A
// refusal shows the message, marks the box in failed_ and puts the focus back on it.
bool FolderParameterScreen::checkFolder(int index)
{
    QLineEdit* box = folders[index];
    // An access key presses a button without the field losing the focus: its text is
    // cleared of apostrophes here too.
    box->setText(QuotesToSpaces(box->text()));
    if (!IsFolderValid(box->text(), DbDialect)) {
        MsgBox(kInvalidFolder, Mb::OkOnly);
        failed_[index] = true;
        box->setFocus();
        return false;
    }
    failed_[index] = false;
    // During a validation pass the focus must stay where it is; the steps below are for a user
    // moving from box to box with Enter.
    if (texts_.validationMode && validating())
        return true;
    // With two folders, index 0 moves to the second box and index 1 moves on to the buttons.
    if (index + 1 < folders.size())
        folders[index + 1]->setFocus();
    else
        FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool FolderParameterScreen::validateInput()
{
    // Stops at the first refused folder, so the user gets one message and the focus stays on the
    // box it concerns.
    for (int i = 0; i < folders.size(); ++i) {
        const bool passed = texts_.validationMode ? replay([this, i] { return checkFolder(i); }) : checkFolder(i);
        if (!passed)
            return false;
    }
    return true;
}

// Shared by include and alter, which differ only in the flag passed to WriteFolderParameters.
void FolderParameterScreen::save(Write kind)
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QString());
    QList<TypedBox> typed;
    for (int i = 0; i < folders.size(); ++i)
        typed.append({folders[i], texts_.folders[i].label});
    // The length check comes first and, if it fails, the folders are not checked at all. Either
    // failure gives the navigation buttons back and leaves before anything is written.
    if (!TypedTextsFit(typed) || !validateInput()) {
        EnableNavButtons(this, QString());
        return;
    }
    DisableEditButtons(this);
    bool written = true;
    {
        BusyPointer busy;
        try {
            WriteFolderParameters(SessionDatabase(), texts_.table, kind == Write::Include, typedFolders(), DbDialect);
        } catch (const AppError& e) {
            // ShowWriteRefusal returns true when it has dealt with the error itself, and the
            // screen then goes on with `written` false. Otherwise the method returns with the
            // buttons still disabled.
            if (!ShowWriteRefusal(e)) {
                EndAfterError(e);
                return;
            }
            written = false;
        }
    }
    EnableNavButtons(this, QString());
    if (written) {
        limpar();
        return;
    }
    // Nothing was written: the boxes keep what the user typed, to be saved again; the
    // buttons say what is stored.
    DisableEditButtons(this);
    loadRow(false);
    folders.first()->setFocus();
}

void FolderParameterScreen::incluir() { save(Write::Include); }

void FolderParameterScreen::alterar() { save(Write::Alter); }

void FolderParameterScreen::excluir()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QString());
    {
        BusyPointer busy;
        DisableEditButtons(this);
        try {
            DeleteFolderParameters(SessionDatabase(), texts_.table);
        } catch (const AppError& e) {
            // A lock, or the row another user deleted since it was shown.
            if (e.isDeleteRefused()) {
                // A refused delete has its own message; other errors get the same treatment as in
                // save.
                MsgBox(kFolderDeleteRefused, Mb::Exclamation);
            } else if (!ShowWriteRefusal(e)) {
                EndAfterError(e);
                return;
            }
        }
    }
    EnableNavButtons(this, QString());
    // Reached after a refusal as well as after a delete, so the boxes show whatever row is stored
    // now, or nothing.
    limpar();
}

// Drops what was typed and shows the stored row again. The edit buttons go off first, so they stay
// off if the read ends in an error.
void FolderParameterScreen::limpar()
{
    DisableEditButtons(this);
    loadRow();
    folders.first()->setFocus();
}

// ---- the two screens ----------------------------------------------------------------

frmTabQXImp::frmTabQXImp()
    : FolderParameterScreen(
          QStringLiteral("frmTabQXImp"),
          Texts{QStringLiteral("Parâmetros para Impressão"),
                QStringLiteral("mnuTabQXImp"),
                {{QStringLiteral("txtLocalAnexos"), QStringLiteral("Diretório padrão para Anexos")}},
                QStringLiteral("Informe o caminho 'default' dos arquivos a utilizar para impressão."),
                QStringLiteral("Arquivos e Subdirectórios que deverão se encontrar no diretório"),
                {QStringLiteral("ERPQXCOPY.BAT - Orientador da impressão de pre-impressos")},
                QStringLiteral("Incluir o Diretório padrão para Anexos"),
                QStringLiteral("Alterar o Diretório padrão para Anexos"),
                QStringLiteral("Excluir o Diretório padrão para Anexos"),
                false,
                FolderTable::Print})
{
    // The first load waits until the base constructor has connected the boxes and buttons.
    limpar();
}


// The order of the two fields is their index everywhere: loadRow fills them from values 0 and 1 of
// the stored row, and typedFolders returns them in the same order for writing. Swapping them here
// would swap the two stored folders.
frmTabQXImpEmail::frmTabQXImpEmail()
    : FolderParameterScreen(
          QStringLiteral("frmTabQXImpEmail"),
          Texts{QStringLiteral("Parâmetros para anexos de Emails"),
                QStringLiteral("mnuTabQXImpEmail"),
                {{QStringLiteral("txtLocalEmails"), QStringLiteral("Diretório padrão para primeira opção de Anexo")},
                 {QStringLiteral("txtLocalAnexos"), QStringLiteral("Diretório padrão para segunda opção de Anexo")}},
                QStringLiteral("Informe o caminho 'default' onde deverá ser guardado o anexo do email."),
                QStringLiteral("Lembretes"),
                {QStringLiteral("A utilização dos diretórios para anexos é um facilitador para utilização do envio de "
                                "Email fora da rede da Empresa."),
                 QStringLiteral("O aplicativo de envio deverá ter acesso de leitura nos diretórios para efetuar o "
                                "envio do email.")},
                QStringLiteral("Incluir os Diretórios padrão para anexos de Emails"),
                QStringLiteral("Alterar o Diretório padrão para anexos de Emails"),
                QStringLiteral("Excluir os Diretórios padrão para anexos de Emails"),
                true,
                FolderTable::Mail})
{
    limpar();
}
