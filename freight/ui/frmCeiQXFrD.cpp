/*
 * Keeps the freight-expense documents of a note: manual ones can be added, changed and deleted,
 * imported ones only shown and deleted. Enter walks the boxes through the check methods: a passed
 * note loads the document list, and a passed document key decides which edit buttons go on. A save
 * replays those same checks in validation mode, where they settle and test but do not move the
 * focus on, and then writes. Those button states, the key boxes and manual_ are the state the
 * methods share, so a key box getting the focus turns the buttons off again.
 */
#include "freight/ui/frmCeiQXFrD.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/UserFolders.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "common/ui/TypedTexts.h"
#include "common/ui/UserFolders.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmBuscaCFT.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "freight/FreightRecords.h"
#include "freight/ui/frmCeiQXFrDd.h"
#include "platform/DbSession.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LimitedTextBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The document list: title, title alignment, cell alignment.
struct DocumentColumn {
    const char* title;
    int titleAlignment;
    int cellAlignment;
};
// Indexed by column number, so the entries must stay in the order of DocumentCol. The loops look
// up an entry only for columns below DocumentCol::Shown; the columns after those get an empty
// title and no fitting.
const DocumentColumn kDocumentColumns[] = {
    {"Chave", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {"Nº Cte", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {"Emissão", GridData::AlignCenterCenter, GridData::AlignCenterCenter},
    {"", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {"", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {"Transportadora", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {"Vlr. Frete", GridData::AlignRightTop, GridData::AlignRightCenter},
    {"Vlr. Frete Fat.", GridData::AlignRightTop, GridData::AlignRightCenter},
    {"Nat. Operação", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {"Anexo", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
};
constexpr int kDocumentColumnCount = DocumentCol::Count;
constexpr int kAttachmentColumn = DocumentCol::Attachment;

// One function for the whole process, shared by every instance of the screen. While it is empty,
// chooseAttachment opens the real file dialog.
std::function<QString(const QString&)>& FileDialogSeam()
{
    static std::function<QString(const QString&)> seam;
    return seam;
}

// What a document's values look like in the boxes.
QString BoxValue(const Decimal& value) { return FormatNumber(value, QStringLiteral("##,###,##0.00")); }
}  // namespace

// Replaces the attachment dialog for open and future screens alike. The function gets the starting
// folder and returns the chosen path, or an empty string for a cancelled choice; setting an empty
// function brings the real dialog back.
void frmCeiQXFrD::setFileDialogSeam(std::function<QString(const QString&)> seam)
{
    FileDialogSeam() = std::move(seam);
}

frmCeiQXFrD::frmCeiQXFrD() : Screen(QStringLiteral("frmCeiQXFrD"))
{
    BusyPointer busy;
    setUpLayout();
    setEscapeCloses(false);
    txtTipoEmpresa->setText(QStringLiteral("T"));
    // The same start text limpar puts back in both value boxes.
    for (QLineEdit* value : {txtValorFrete, txtValorFreteF})
        value->setText(QStringLiteral("0.00"));

    // Hints.
    OnFocusHint(txtEmpresa,
                QStringLiteral("Informe o código da Empresa. F2 - Consulta Empresas com despesas de frete de NRMs"));
    OnFocusHint(txtUnidade, QStringLiteral("Informe o código da Unidade. F2 - Consulta Empresas/Unidade com despesas "
                                           "de frete de NRMs"));
    OnFocusHint(txtNF, QStringLiteral("Informe o número da NRM. F2- Consulta NRMs com despesas de frete."));
    OnFocusHint(txtChaveDoc, QStringLiteral("Informe a chave do documento."));
    OnFocusHint(txtNumDoc, QStringLiteral("Informe o número do documento de registro das despesas."));
    OnFocusHint(txtDataIni, QStringLiteral("Informe a data de emissão do documento. F2 - Consulta Calendário"));
    OnFocusHint(txtCodigoEmpresa, QStringLiteral("Informe o código da Transportadora. F2- Consulta Empresa "));
    OnFocusHint(txtValorFrete, QStringLiteral("Informe o valor do frete."));
    OnFocusHint(txtValorFreteF, QStringLiteral("Informe o valor."));
    OnFocusHint(txtNatOper, QStringLiteral("Informe a natureza de operação do registro das despesas. F2 - Consulta "
                                           "Naturezas de Operação previamente usadas."));
    OnFocusHint(txtObservacao, QStringLiteral("Informe uma observação se desejado."));

    // Getting the focus, a key field reopens itself and the key fields after it.
    OnGotFocus(txtEmpresa, [this] { keyFieldGotFocus(0); });
    OnGotFocus(txtUnidade, [this] { keyFieldGotFocus(1); });
    OnGotFocus(txtNF, [this] { keyFieldGotFocus(2); });
    OnGotFocus(txtChaveDoc, [this] { keyFieldGotFocus(3); });

    // The Enter chain.
    OnEnter(txtEmpresa, [this] { checkCompany(); });
    OnEnter(txtUnidade, [this] { checkUnit(); });
    OnEnter(txtNF, [this] { checkNote(); });
    OnEnter(txtChaveDoc, [this] { checkKey(); });
    // The number has no refusing check of its own: it is only brought to its settled form.
    // ValidateDocumento repeats that step directly, because the replay does not run this handler.
    OnEnter(txtNumDoc, [this] {
        SetSettledText(txtNumDoc, DocumentNumber(txtNumDoc->text()));
        if (!validating())
            txtDataIni->setFocus();
    });
    OnEnter(txtDataIni, [this] { checkEmissionDate(); });
    OnEnter(txtCodigoEmpresa, [this] { checkCarrier(); });
    OnEnter(txtValorFrete, [this] { checkValue(txtValorFrete); });
    OnEnter(txtValorFreteF, [this] { checkValue(txtValorFreteF); });
    OnEnter(txtNatOper, [this] {
        SetSettledText(txtNatOper, DocumentNature(txtNatOper->text()));
        if (!validating())
            txtObservacao->setFocus();
    });
    // Which button gets the focus follows from the last key check: a new key has left cmdIncluir
    // on, a manual document cmdAlterar. With an imported document both are off, and the focus
    // falls to cmdFim.
    OnEnter(txtObservacao, [this] {
        if (!validating())
            FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim});
    });
    // Enter opens the file dialog and does not test a typed path; ValidateDocumento does that when
    // the document is saved.
    OnEnter(txtArqLog, [this] { chooseAttachment(); });
    OnKey(txtArqLog, [this](QKeyEvent* k) {
        // Ctrl+K leaves the box without opening the dialog.
        if (k->key() == Qt::Key_K && (k->modifiers() & Qt::ControlModifier)) {
            FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim});
            return true;
        }
        return false;
    });
    txtDataIni->installEventFilter(this);
    txtArqLog->installEventFilter(this);
    cmdAlterar->installEventFilter(this);

    connect(grdconsultaT, &FlexGrid::clicked, this, &frmCeiQXFrD::documentsClicked);
    connect(grdconsultaT, &FlexGrid::doubleClicked, this, &frmCeiQXFrD::documentsDoubleClicked);
    connect(grdconsulta, &FlexGrid::clicked, this, &frmCeiQXFrD::linesClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmCeiQXFrD::linesDoubleClicked);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navigate(true); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navigate(false); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmCeiQXFrD::incluir);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmCeiQXFrD::alterar);
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { excluir(false); });
    connect(cmdExcluirImp, &QPushButton::clicked, this, [this] { excluir(true); });
    connect(cmdLimpar, &QPushButton::clicked, this, &frmCeiQXFrD::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Despesas de Frete"), CaptionCompany::ShortName);
    // Starts from the folder kept for this user under the same key ValidateDocumento saves to.
    attachmentFolder_ = UsableUserDefaultFolder(UserId, kFolderFreightAttachment);
    // Nothing can be saved or deleted until a key check, or a double click on the list's blank
    // row, turns a button on.
    disableAllEditButtons();
}

// Handles the events of the three widgets the constructor installed this filter on; apart from the
// double click, they still go on to the base class.
bool frmCeiQXFrD::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtDataIni && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e)) {
        // Completes a short typed year in place. The Enter check runs while the box still has the
        // focus, so it sees the digits as typed and writes back its own settled value.
        txtDataIni->setText(ExpandYearDdmmyy(txtDataIni->clipText()));
    } else if (watched == txtArqLog && e->type() == QEvent::MouseButtonDblClick) {
        chooseAttachment();
        // Consuming the event keeps the line edit from also selecting the word under the pointer.
        return true;
    } else if (watched == cmdAlterar && e->type() == QEvent::FocusIn) {
        alterarGotFocus();
    }
    return Screen::eventFilter(watched, e);
}

// The F2 choosers narrow from box to box: units are listed for the company typed, notes for the
// company and unit, document keys for all three. The lambdas read the boxes when the key is
// pressed, so a chooser follows the current text, checked or not.
bool frmCeiQXFrD::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsultaT, grdconsulta}, .choices =
        {{Qt::Key_F2, {txtEmpresa},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma Empresa"), FreightDocCompanyChooserSql()); }},
         {Qt::Key_F2, {txtUnidade},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Unidade"), FreightDocUnitChooserSql(txtEmpresa->text()));
          }},
         {Qt::Key_F2, {txtNF},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma NRM"),
                              FreightDocNoteChooserSql(txtEmpresa->text(), txtUnidade->text()));
          }},
         {Qt::Key_F2, {txtChaveDoc},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Chave de documento"),
                              FreightDocKeyChooserSql(txtEmpresa->text(), txtUnidade->text(), txtNF->text()));
          }},
         {Qt::Key_F2, {txtNatOper},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Natureza de Operação"), FreightDocNatureChooserSql());
          }},
         {Qt::Key_F2, {txtCodigoEmpresa, txtTipoEmpresa}, [](QWidget*) { OpenPartnerLookup({3}); }},
         {Qt::Key_F2, {txtDataIni}, [this](QWidget*) { OpenCalendar(txtDataIni); }}}});
}

// Built from the boxes on each call, so loading lines, saving and deleting act on the key shown
// now and not on the document last loaded. That is why the edit buttons must go off as soon as a
// key box gets the focus.
FreightDocumentKey frmCeiQXFrD::documentKey() const
{
    // The parts padded or filled to their widths, as the table keys them; the boxes keep
    // them without the padding.
    return {DocumentCompany(txtEmpresa->text()), DocumentUnit(txtUnidade->text()), DocumentNote(txtNF->text()),
            FreightDocumentKeyText(txtChaveDoc->text())};
}

// Hands over the texts as they stand in the boxes, with the date as the mask's bare digits. The
// carrier goes in by the number and name on the labels, not by its code, so checkCarrier must have
// filled them first.
ManualDocumentFields frmCeiQXFrD::documentFields() const
{
    ManualDocumentFields f;
    f.number = txtNumDoc->text();
    f.carrierNumber = lblCNPJCPFTransp->text();
    f.carrierName = lblNomeEmpresa->text();
    f.nature = txtNatOper->text();
    f.freight = txtValorFrete->text();
    f.billed = txtValorFreteF->text();
    f.emission = txtDataIni->clipText();
    f.observation = txtObservacao->toPlainText();
    f.attachment = txtArqLog->text();
    return f;
}

void frmCeiQXFrD::disableAllEditButtons()
{
    DisableEditButtons(this);
    cmdExcluirImp->setEnabled(false);
}

// `alter` covers both changing and deleting a manual document. The callers here turn on exactly
// one of the three arguments, so the button that is on also records what the last key check found:
// new, manual or imported. ValidateDocumento and writeDocument read that state back from the
// buttons.
void frmCeiQXFrD::setEditButtons(bool include, bool alter, bool imported)
{
    cmdIncluir->setEnabled(include);
    cmdAlterar->setEnabled(alter);
    cmdExcluir->setEnabled(alter);
    cmdExcluirImp->setEnabled(imported);
}

// A later key part depends on the earlier ones, so going back to one takes away its own mark and
// those after it. With position 1, the unit, note and document key lose their marks while the
// company keeps its own.
void frmCeiQXFrD::keyFieldGotFocus(int position)
{
    disableAllEditButtons();
    QLabel* labels[] = {lblEmpresa, lblUnidade, lblNF, lblChaveDoc};
    for (int i = position; i < 4; ++i)
        MarkKeyLabel(labels[i], false);
}

// Turns the field a notice names into the box to focus. There is no default case, which lets a
// compiler warn when a new field is left out; a value outside the list gives null.
QWidget* frmCeiQXFrD::boxOf(FreightDocumentField field) const
{
    switch (field) {
    case FreightDocumentField::Company: return txtEmpresa;
    case FreightDocumentField::Unit: return txtUnidade;
    case FreightDocumentField::Note: return txtNF;
    case FreightDocumentField::Key: return txtChaveDoc;
    case FreightDocumentField::EmissionDate: return txtDataIni;
    case FreightDocumentField::Carrier: return txtCodigoEmpresa;
    case FreightDocumentField::Freight: return txtValorFrete;
    case FreightDocumentField::BilledFreight: return txtValorFreteF;
    case FreightDocumentField::Attachment: return txtArqLog;
    }
    return nullptr;
}

// The common end of a refused check. The message comes first, then the caller's failure flag is
// set, and the window is made active again before the focus goes to the box of the field the
// notice names.
void frmCeiQXFrD::refuse(const Notice& refusal, bool& flag)
{
    ShowNotice(refusal);
    flag = true;
    activateWindow();
    FocusBox(NoticeBox(refusal, [this](FreightDocumentField field) { return boxOf(field); }));
}

// Runs the check of the company, unit or note box. It gives false in two ways: a refusal sets
// `failed` and returns the focus to a box, while a database error goes to EndAfterError and leaves
// `failed` false.
bool frmCeiQXFrD::checkKeyPart(QLineEdit* box, bool& failed, const std::function<Outcome<QString>()>& check)
{
    failed = false;
    Outcome<QString> checked;
    try {
        checked = check();
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    // A null string means there is nothing to write back, while an empty one that is not null does
    // replace the text. This comes before the refusal, so a refused code can already stand in its
    // settled form.
    if (!checked.value.isNull())
        SetSettledText(box, checked.value);
    if (!checked.notice.isEmpty()) {
        refuse(checked.notice, failed);
        return false;
    }
    return true;
}

// The label is marked before the focus moves on. The unit box then getting the focus takes away
// marks from position 1 on, so the company's mark stays.
bool frmCeiQXFrD::checkCompany()
{
    if (!checkKeyPart(txtEmpresa, companyFailed_,
                      [this] { return CheckDocumentCompany(SessionDatabase(), txtEmpresa->text()); }))
        return false;
    MarkKeyLabel(lblEmpresa, true);
    if (!validating())
        txtUnidade->setFocus();
    return true;
}

bool frmCeiQXFrD::checkUnit()
{
    if (!checkKeyPart(txtUnidade, unitFailed_, [this] {
            return CheckDocumentUnit(SessionDatabase(), txtEmpresa->text(), txtUnidade->text());
        }))
        return false;
    MarkKeyLabel(lblUnidade, true);
    if (!validating())
        txtNF->setFocus();
    return true;
}

// Besides checking the note, this brings up its documents. It does so in a replay too, so the list
// is read again whenever a save is validated and shows what other users stored meanwhile.
bool frmCeiQXFrD::checkNote()
{
    // Cleared before the check, because only a list with documents fills it again; a refused note
    // or one without documents leaves it blank.
    lblDescNFF->clear();
    if (!checkKeyPart(txtNF, noteFailed_, [this] {
            return CheckDocumentNote(SessionDatabase(), txtEmpresa->text(), txtUnidade->text(), txtNF->text());
        }))
        return false;
    MarkKeyLabel(lblNF, true);
    LoadGridDocumentos();
    if (!validating())
        txtChaveDoc->setFocus();
    return true;
}

// Looks the whole key up and sets the screen to what it finds. `found` must hold a document for
// the imported and manual kinds, since it is dereferenced there without a test.
bool frmCeiQXFrD::checkKey()
{
    keyFailed_ = false;
    DocumentKeyCheck checked;
    try {
        checked = CheckDocumentKey(SessionDatabase(), documentKey());
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    SetSettledText(txtChaveDoc, checked.key);
    switch (checked.kind) {
    case DocumentKeyCheck::New:
        setEditButtons(true, false, false);
        manual_ = kManualDocument;
        break;
    case DocumentKeyCheck::Imported:
        if (!validating())
            ShowNotice(checked.notice);
        // An imported document is shown even in a replay, so the boxes then hold the stored values
        // in place of those typed. ShowDocumento also takes manual_ from the row, which is why
        // this case does not set it.
        ShowDocumento(*checked.found);
        setEditButtons(false, false, true);
        break;
    // In a replay the stored document must not be shown: it would overwrite the typed changes that
    // are about to be saved. manual_ is therefore set here and not left to ShowDocumento.
    case DocumentKeyCheck::Manual:
        if (!validating())
            ShowDocumento(*checked.found);
        manual_ = kManualDocument;
        setEditButtons(false, true, false);
        break;
    }
    MarkKeyLabel(lblChaveDoc, true);
    // The number box is not a key field, so moving there leaves the buttons just set as they are.
    if (!validating())
        txtNumDoc->setFocus();
    return true;
}

// The name and number are cleared first, so a refused carrier or a database error leaves both
// empty. Unlike in the key checks, a notice alone is no refusal: `passed` decides, and a carrier
// that passes can still bring a message, shown at the end.
bool frmCeiQXFrD::checkCarrier()
{
    carrierFailed_ = false;
    lblNomeEmpresa->clear();
    lblCNPJCPFTransp->clear();
    CarrierCheck checked;
    try {
        checked = CheckCarrier(SessionDatabase(), txtTipoEmpresa->text(), txtCodigoEmpresa->text());
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    if (!checked.code.isNull())
        txtCodigoEmpresa->setText(checked.code);
    if (!checked.passed) {
        refuse(checked.notice, carrierFailed_);
        return false;
    }
    lblNomeEmpresa->setText(checked.name);
    lblCNPJCPFTransp->setText(checked.number);
    ShowNotice(checked.notice);
    if (!validating())
        txtValorFrete->setFocus();
    return true;
}

bool frmCeiQXFrD::checkEmissionDate()
{
    dateFailed_ = false;
    // The date is judged against the server's clock, not the workstation's. An empty result leaves
    // the typed digits in the box.
    const Outcome<QString> checked = CheckEmissionDate(txtDataIni->clipText(), GetServerNow());
    if (!checked.value.isEmpty())
        txtDataIni->setText(checked.value);
    if (!checked.notice.isEmpty()) {
        refuse(checked.notice, dateFailed_);
        return false;
    }
    if (!validating())
        txtCodigoEmpresa->setFocus();
    return true;
}

// Serves both value boxes; which one it was given picks the failure flag, the field named in a
// refusal and the next box. The settled value is written only after a pass, so a refused text
// stays as it was typed.
bool frmCeiQXFrD::checkValue(QLineEdit* box)
{
    bool& flag = box == txtValorFrete ? freightFailed_ : billedFailed_;
    flag = false;
    const Outcome<QString> checked = CheckFreightValueField(
        box->text(), box == txtValorFrete ? FreightDocumentField::Freight : FreightDocumentField::BilledFreight,
        DbDecimalSeparator);
    if (!checked.notice.isEmpty()) {
        refuse(checked.notice, flag);
        return false;
    }
    box->setText(checked.value);
    if (!validating())
        (box == txtValorFrete ? static_cast<QWidget*>(txtValorFreteF) : txtNatOper)->setFocus();
    return true;
}

// Puts a stored document in the boxes, then checks its carrier and loads its expense lines. The
// key boxes and manual_ must be filled before the lines are loaded, because LoadGridDespesasDoc
// reads its document from them.
void frmCeiQXFrD::ShowDocumento(const FreightDocumentRow& row)
{
    SetSettledText(txtEmpresa, row.key.company);
    SetSettledText(txtUnidade, row.key.unit);
    SetSettledText(txtNF, row.key.note);
    SetSettledText(txtChaveDoc, row.key.key);
    SetSettledText(txtNumDoc, row.number);
    // Written as eight digits, so 5 March 2024 becomes "05032024"; a document without a valid date
    // leaves the box blank.
    txtDataIni->setText(row.received.isValid() ? row.received.toString(QStringLiteral("ddMMyyyy")) : QString());
    lblCNPJCPFTransp->setText(row.carrierNumber);
    lblNomeEmpresa->setText(row.carrierName);
    txtNatOper->setText(WithoutTrailingBlanks(row.nature));
    txtObservacao->setPlainText(WithoutTrailingBlanks(row.observation));
    txtValorFrete->setText(BoxValue(row.freight));
    txtValorFreteF->setText(BoxValue(row.billed));
    manual_ = row.manual;

    if (row.attachment.trimmed().isEmpty()) {
        txtArqLog->clear();
    } else {
        txtArqLog->setText(UndoubleBackslashes(row.attachment));
        setFolderFromPath(txtArqLog->text(), false);
    }

    // The carrier as registered now: its current name and number, or its message.
    txtCodigoEmpresa->setText(FindCarrierCode(SessionDatabase(), lblCNPJCPFTransp->text()));
    // Run as a replay so that a pass does not send the focus to the freight value; where the focus
    // ends is left to the caller.
    replay([this] { checkCarrier(); });
    LoadGridDespesasDoc();
}

// Makes the folder of an attachment the one the next file dialog starts in. A path without a
// folder, or with one that does not exist, leaves the current folder as it is.
void frmCeiQXFrD::setFolderFromPath(const QString& path, bool alsoFileName)
{
    const QString folder = AttachmentFolderOf(path.trimmed());
    if (folder.isEmpty())
        return;
    if (!FolderExists(folder))
        return;
    attachmentFolder_ = folder;
    if (alsoFileName) {
        dialogFileName_ = path;
        dialogFileTitle_.clear();
    }
}

// Fills the document list for the company, unit and note in the boxes. The grid stays hidden and
// disabled while it is rebuilt, and is shown again only when the fill comes through. The width
// helpers take 2 for this grid and 1 for the expense lines' grid.
void frmCeiQXFrD::LoadGridDocumentos()
{
    BusyPointer busy;
    FlexGrid* grid = grdconsultaT;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    grid->setCols(kDocumentColumnCount);
    ClearFormGridColWidths(2, this, kDocumentColumnCount);
    for (int c = 0; c < kDocumentColumnCount; ++c) {
        // The test on Shown comes first, so the title table is not read past its entries. Columns
        // with an empty title are not fitted to one and keep the cleared width until the rows are
        // fitted.
        const QString title = c < DocumentCol::Shown ? QString::fromUtf8(kDocumentColumns[c].title) : QString();
        if (!title.isEmpty())
            FitFormGridCell(2, this, 0, c, kDocumentColumns[c].titleAlignment, title);
        grid->setTextMatrix(0, c, title);
    }
    std::vector<ListedDocument> documents;
    try {
        documents = ReadNoteDocuments(SessionDatabase(), txtEmpresa->text(), txtUnidade->text(), txtNF->text());
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    const auto fill = [&] {
        // A note without documents gets one blank row. It is more than filler:
        // documentsDoubleClicked takes a row with an empty key as the start of a new document.
        if (documents.empty()) {
            grid->addRow();
        } else {
            const ListedDocument& first = documents.front();
            // The description is the same for the whole list, so it is taken from the first
            // document.
            lblDescNFF->setText(NoteDescription(first.issue, first.partnerType, first.partner, first.partnerName));
            CarrierCodeCache carriers(SessionDatabase());
            GridFitter fitter(2, this);
            // Row 0 holds the titles, so the first document added is row 1; `n` must go up once
            // with each added row, or the fitter would measure for the wrong one.
            int n = 1;
            for (const ListedDocument& d : documents) {
                const QStringList cells = ListedDocumentCells(d, carriers.code(d.carrierNumber));
                grid->addRow(cells);
                for (int c = 0; c < DocumentCol::Shown; ++c) {
                    // Dates and the carrier type are measured by a fixed sample. Other cells lose
                    // their trailing blanks first, so that padding from the database does not
                    // widen a column.
                    const QString sample = c == DocumentCol::Received      ? QStringLiteral("99/99/9999")
                                           : c == DocumentCol::CarrierType ? QStringLiteral("T")
                                                                           : WithoutTrailingBlanks(cells[c]);
                    fitter.fit(n, c, kDocumentColumns[c].cellAlignment, sample);
                }
                ++n;
            }
        }
    };
    if (FillQueryRows(fill, {}, kGridFullPartial) == QueryFill::Ended)
        return;
    if (grid->rows() > 1) {
        // The title row is fixed once a row stands below it. documentsClicked sorts only while
        // exactly one row is fixed.
        grid->setFixedRows(1);
        grid->setRow(1);
        grid->setFixedCols(1);
        grid->setCol(0);
    }
    grid->setEnabled(true);
    grid->setVisible(true);
}

// Fills the expense lines of the document named by the key boxes and manual_; both must be settled
// before the call. The grid is hidden during the fill, as the document list is.
void frmCeiQXFrD::LoadGridDespesasDoc()
{
    BusyPointer busy;
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    grid->setCols(kLineColumns);
    ClearFormGridColWidths(1, this, kLineColumns);
    FitFormGridCell(1, this, 0, 0, GridData::AlignLeftCenter, QStringLiteral("Tipo de Despesa"));
    grid->setTextMatrix(0, 0, QStringLiteral("Tipo de Despesa"));
    FitFormGridCell(1, this, 0, 1, GridData::AlignRightTop, QStringLiteral("Valor"));
    grid->setTextMatrix(0, 1, QStringLiteral("Valor"));
    // Column 2 has no title and is not fitted; linesClicked uses it to sort the values.
    grid->setTextMatrix(0, 2, QString());
    const auto fill = [&] {
        // The fitter starts with the first line; a document without lines shows one blank row.
        std::unique_ptr<GridFitter> fitter;
        // Lines go into the grid as they are read, and each new one is the last row, hence rows()
        // - 1 for the fitter.
        ReadDocumentLines(SessionDatabase(), documentKey(), manual_, DbDecimalSeparator, [&](const DocumentLine& line) {
            if (!fitter)
                fitter = std::make_unique<GridFitter>(1, this);
            const QStringList cells = DocumentLineCells(line);
            grid->addRow(cells);
            const int n = grid->rows() - 1;
            fitter->fit(n, 0, GridData::AlignLeftCenter, WithoutTrailingBlanks(cells[0]));
            fitter->fit(n, 1, GridData::AlignRightCenter, cells[1]);
        });
        if (!fitter)
            grid->addRow();
    };
    if (FillQueryRows(fill, {}, kGridFullPartial) == QueryFill::Ended)
        return;
    if (grid->rows() > 1) {
        grid->setFixedRows(1);
        grid->setRow(1);
        grid->setFixedCols(0);
        grid->setCol(0);
    }
    // Must follow the fitting, since it shares out the room the two fitted columns leave.
    fitLinesWidth();
    grid->setEnabled(true);
    grid->setVisible(true);
}

// Widens the expense-type column to fill the grid, less a margin of 400 twips. In a grid 6000
// twips wide the room is 5600: with columns of 2000 and 1200, the first grows to 4400. Columns
// that already take up the room are left alone, so nothing is narrowed.
void frmCeiQXFrD::fitLinesWidth()
{
    const int room = FlexGrid::pixelsToTwips(grdconsulta->width()) - 400;
    if (grdconsulta->colWidth(0) + grdconsulta->colWidth(1) < room)
        grdconsulta->setColWidth(0, room - grdconsulta->colWidth(1));
}

// Settles the free texts, replays the Enter checks and tests the attachment path; true means the
// document may be written. `save` is the button that started the save, or null to leave its state
// out of the test.
bool frmCeiQXFrD::ValidateDocumento(QPushButton* save)
{
    SetSettledText(txtNumDoc, DocumentNumber(txtNumDoc->text()));
    SetSettledText(txtNatOper, DocumentNature(txtNatOper->text()));
    SetSettledText(txtObservacao, DocumentObservation(txtObservacao->toPlainText()));

    // The order counts: each check builds on the boxes settled before it, and && stops at the
    // first refusal. checkKey sets the edit buttons anew, so `save` must be tested after it.
    const bool valid = replay([this, save] {
        // A key the replayed check no longer allows this save for ends the replay.
        return checkCompany() && checkUnit() && checkNote() && checkKey() && (!save || save->isEnabled()) &&
               checkEmissionDate() && checkCarrier() && checkValue(txtValorFrete) && checkValue(txtValorFreteF);
    });
    if (!valid && keyFailed_)
        txtChaveDoc->setFocus();
    else if (!valid && dateFailed_)
        txtDataIni->setFocus();

    // Tested even when the replay has failed, so its message can follow a refusal from the checks.
    const Notice attachment = CheckAttachmentPath(txtArqLog->text());
    if (!ShowNotice(attachment, [this](FreightDocumentField field) { return boxOf(field); }))
        return false;
    if (!txtArqLog->text().trimmed().isEmpty())
        SaveUserDefaultFolder(UserId, kFolderFreightAttachment,
                              dialogFileName_.left(dialogFileName_.size() - dialogFileTitle_.size()));
    return valid;
}

// Reads the list again so that it shows the write, then moves the focus. Both callers pass a key
// box, and its focus handler keeps the edit buttons off until the key is checked again.
void frmCeiQXFrD::afterWrite(QWidget* focus)
{
    LoadGridDocumentos();
    focus->setFocus();
    EnableNavButtons(this, QStringLiteral("S"));
}

// The common path of including and changing. The navigation buttons are off for its duration, and
// the early returns for unfit texts and failed checks turn them on again.
void frmCeiQXFrD::writeDocument(QPushButton* button, DocumentSave save, QWidget* focus)
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    // Done before the replay, so a text that does not fit stops the save before any check goes to
    // the database.
    if (!TypedTextsFit({{txtChaveDoc, QStringLiteral("Chave do Documento")},
                        {txtNumDoc, QStringLiteral("Nº Documento")},
                        {txtNatOper, QStringLiteral("Natureza da Operação")},
                        {txtObservacao, QStringLiteral("Observacao")},
                        {txtArqLog, QStringLiteral("Nome do Arquivo Anexo")}})) {
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    // For example, a new key that another user has stored as a manual document comes back from
    // checkKey as manual: cmdIncluir goes off, cmdAlterar on, and the replay ends there. The
    // buttons then tell which message fits.
    if (!ValidateDocumento(button) || !button->isEnabled()) {
        // The replayed key check found the key taken since its Enter: by an imported
        // CT-e, or, for a new document, by another user's manual one; or, for a change,
        // the document deleted by another user (the replay has read the list again).
        if (cmdExcluirImp->isEnabled())
            MsgBox(kImportedOnlyDeleted, Mb::Exclamation);
        else if (save == DocumentSave::Include && cmdAlterar->isEnabled())
            MsgBox(kIncludedMeanwhileMessage, Mb::Exclamation);
        else if (save == DocumentSave::Change && cmdIncluir->isEnabled())
            MsgBox(kChangedMeanwhileMessage, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    // Off before the write, so the same document cannot be sent a second time by another click.
    disableAllEditButtons();
    {
        BusyPointer busy;
        try {
            // A refusal by the save arrives as a notice and not as an exception, so afterWrite
            // still runs and the list shows what is really stored.
            ShowNotice(SaveManualDocument(SessionDatabase(), save, documentKey(), documentFields(), UserId,
                                          GetServerNow().date(), DbDialect, DbDecimalSeparator));
        } catch (const AppError& e) {
            EndAfterError(e);
            return;
        }
    }
    afterWrite(focus);
}

void frmCeiQXFrD::incluir()
{
    // The replayed key check tells whether the key is still new: another user may
    // have saved it meanwhile, or imported a CT-e with it. A key stored by another user
    // between the check and the write is refused by the table's key: the box says so,
    // the fields keep what was typed and the list shows what is stored.
    writeDocument(cmdIncluir, DocumentSave::Include, txtChaveDoc);
}

void frmCeiQXFrD::alterar()
{
    // Only a manual document found again by the replayed key check is changed.
    writeDocument(cmdAlterar, DocumentSave::Change, txtNF);
}

// `imported` picks the question asked and is passed on to the deletion. The document is the one
// named by the key boxes, with no replay of the checks before it.
void frmCeiQXFrD::excluir(bool imported)
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    if (MsgBox(DeleteDocumentQuestion(imported)) == Mb::Yes) {
        disableAllEditButtons();
        BusyPointer busy;
        try {
            ShowNotice(DeleteFreightDocument(SessionDatabase(), documentKey(), imported));
        } catch (const AppError& e) {
            EndAfterError(e);
            return;
        }
    }
    // Reached after a "no" as well: the list is read again, and the note box getting the focus
    // turns the edit buttons off, so the key has to be passed again before another edit.
    EnableNavButtons(this, QStringLiteral("S"));
    LoadGridDocumentos();
    txtNF->setFocus();
}

// Goes to the previous or next note, starting from the key parts padded as the table holds them.
// When the neighbour brings a document it is shown whole; otherwise only the carrier in the box is
// checked again.
void frmCeiQXFrD::navigate(bool previous)
{
    NeighbourNote neighbour;
    try {
        neighbour = FindNeighbourNote(SessionDatabase(), DocumentCompany(txtEmpresa->text()),
                                      DocumentUnit(txtUnidade->text()), DocumentNote(txtNF->text()), previous,
                                      DbDialect);
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    SetSettledText(txtEmpresa, neighbour.company);
    SetSettledText(txtUnidade, neighbour.unit);
    SetSettledText(txtNF, neighbour.note);
    const std::optional<FreightDocumentRow>& found = neighbour.found;
    if (found)
        ShowDocumento(*found);
    else
        replay([this] { checkCarrier(); });
    // Comes after the boxes have taken the neighbour's codes, because the list is read by them.
    // The focus then goes to the key box, which turns the edit buttons off until Enter checks the
    // key.
    LoadGridDocumentos();
    txtChaveDoc->setFocus();
}

void frmCeiQXFrD::limpar()
{
    disableAllEditButtons();
    for (QLabel* label : {lblEmpresa, lblUnidade, lblNF, lblChaveDoc})
        MarkKeyLabel(label, false);
    for (QLineEdit* box : {txtEmpresa, txtUnidade, txtNF, txtChaveDoc, txtNumDoc, txtNatOper, txtArqLog})
        box->clear();
    txtDataIni->clear();
    lblDescNFF->clear();
    lblNomeEmpresa->clear();
    lblCNPJCPFTransp->clear();
    txtCodigoEmpresa->setText(QStringLiteral("00000"));
    txtValorFrete->setText(QStringLiteral("0.00"));
    txtValorFreteF->setText(QStringLiteral("0.00"));
    txtObservacao->clear();
    manual_.clear();
    // Both loads read the boxes, and this one manual_ as well, so they must come after the
    // clearing. A grid with nothing to show ends up with one blank row.
    LoadGridDespesasDoc();
    LoadGridDocumentos();
    txtEmpresa->setFocus();
}

void frmCeiQXFrD::chooseAttachment()
{
    const QString chosen = FileDialogSeam() ? FileDialogSeam()(attachmentFolder_)
                                            : FileDialogs::openFileName(this, attachmentFolder_,
                                                                        QStringLiteral("Todos os Arquivos (*)"));
    // A cancelled choice changes nothing, neither the path in the box nor the focus.
    if (chosen.isEmpty())
        return;
    // Name and title are kept as a pair so that the folder can be had by cutting the title's
    // length off the name: "C:/docs/a.pdf" without "a.pdf" gives "C:/docs/".
    dialogFileName_ = chosen;
    dialogFileTitle_ = QFileInfo(chosen).fileName();
    txtArqLog->setText(chosen);
    FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim});
}

// Opens the file of a listed document without loading that document into the boxes. The list holds
// the path with its backslashes doubled, so they are made single before it is opened.
void frmCeiQXFrD::openAttachmentOfRow(int row)
{
    const QString path = grdconsultaT->textMatrix(row, kAttachmentColumn);
    if (path.trimmed().isEmpty())
        txtArqLog->clear();
    else
        ShowNotice(OpenFreightAttachment(UndoubleBackslashes(path)));
    txtNumDoc->setFocus();
}

// A click on a title sorts the list; clicks on other rows, or before the title row is fixed, do
// nothing. Dates and values are sorted by key columns of their own, since as text 01/02/2024 would
// come before 15/01/2024. Both grids share sortToggle_.
void frmCeiQXFrD::documentsClicked(int row, int col)
{
    if (row != 0 || grdconsultaT->fixedRows() != 1)
        return;
    using namespace DocumentCol;
    if (col == Received || col == Freight || col == Billed)
        SortListGrid(grdconsultaT, col == Received ? ReceivedKey : col == Freight ? FreightKey : BilledKey,
                     TitleSort::Number, sortToggle_);
    else if (col >= 0 && col < DocumentCol::Shown)
        SortListGrid(grdconsultaT, col, TitleSort::Text, sortToggle_);
}

// The value title sorts by the numbers in column 2 and not by the text shown, where 1000 would
// come before 200.
void frmCeiQXFrD::linesClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    if (col == 0)
        SortListGrid(grdconsulta, 0, TitleSort::Text, sortToggle_);
    else if (col == 1)
        SortListGrid(grdconsulta, 2, TitleSort::Number, sortToggle_);
}

void frmCeiQXFrD::documentsDoubleClicked(int row, int col)
{
    if (row < 1)
        return;
    FlexGrid* g = grdconsultaT;
    // The blank row of an empty list starts a new document: only cmdIncluir goes on and the focus
    // skips the key boxes. This test comes before the attachment column's, so it holds for a
    // double click in any column.
    if (g->textMatrix(row, DocumentCol::Key).isEmpty()) {
        for (QLabel* label : {lblEmpresa, lblUnidade, lblNF, lblChaveDoc})
            MarkKeyLabel(label, false);
        setEditButtons(true, false, false);
        txtNumDoc->setFocus();
        return;
    }
    if (col == kAttachmentColumn) {
        openAttachmentOfRow(row);
        return;
    }
    SetSettledText(txtChaveDoc, g->textMatrix(row, DocumentCol::Key));
    txtNumDoc->setText(g->textMatrix(row, DocumentCol::Number));
    txtDataIni->setText(g->textMatrix(row, DocumentCol::Received));
    txtCodigoEmpresa->setText(g->textMatrix(row, DocumentCol::CarrierCode));
    lblNomeEmpresa->setText(g->textMatrix(row, DocumentCol::CarrierName));
    txtValorFrete->setText(g->textMatrix(row, DocumentCol::Freight));
    txtValorFreteF->setText(g->textMatrix(row, DocumentCol::Billed));
    txtNatOper->setText(g->textMatrix(row, DocumentCol::Nature));
    const QString attachment = g->textMatrix(row, kAttachmentColumn);
    txtArqLog->setText(attachment);
    if (!attachment.trimmed().isEmpty())
        setFolderFromPath(attachment, true);
    for (QLabel* label : {lblEmpresa, lblUnidade, lblNF, lblChaveDoc})
        MarkKeyLabel(label, true);
    // The row's values are only a first filling: for a stored document checkKey reads it again and
    // ShowDocumento replaces them. If it was deleted meanwhile, they stay in the boxes and the key
    // counts as new.
    checkKey();
    txtNumDoc->setFocus();
}

// cmdAlterar is on only when the key check found a manual document, and only then may its lines be
// edited. Otherwise manual_ decides which refusal is shown.
void frmCeiQXFrD::linesDoubleClicked(int row, int)
{
    if (row < 1)
        return;
    if (cmdAlterar->isEnabled()) {
        OpenExpenseLines(this);
        return;
    }
    ShowNotice(ExpenseLinesRefusal(manual_), [this](FreightDocumentField field) { return boxOf(field); });
}

// Answers a one-time request to read the lines again: "S" in txtPChave asks for it. It is set to
// "N" before the reload, so the button getting the focus later does not read them again.
void frmCeiQXFrD::alterarGotFocus()
{
    if (txtPChave->text() != u"S")
        return;
    txtPChave->setText(QStringLiteral("N"));
    LoadGridDespesasDoc();
}
