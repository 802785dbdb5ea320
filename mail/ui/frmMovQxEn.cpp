#include "mail/ui/frmMovQxEn.h"

#include "common/Format.h"
#include "common/ui/CallerHold.h"
#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "mail/SentMailHistory.h"
#include "mail/ui/AddressBook.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

const QString kChangeRequestClosingScreen = QStringLiteral("frmCeiQxBxsAtu");

namespace {
// The caption beside the grid, one letter to a line.
const QString kTitles =
    QStringLiteral("<Para|<Assunto|^Enviado em|<Mensagem|<Copia|<Copia Oculta|<Anexo|<Anexo|");
}  // namespace

frmMovQxEn::frmMovQxEn(QWidget* opener)
    : MailComposeScreen(QStringLiteral("frmMovQxEn"),
                    {.rule = RecipientRule::ToList, .readingField = MailBox::Subject, .toHanded = true,
                     .holdsNavigation = false}),
      opener_(opener)
{
    setUpLayout();
    setAttribute(Qt::WA_DeleteOnClose);
    grdconsulta->hide();
    wireCompose(txtAssunto, [this] { subjectGotFocus(); }, cmdVerNovas);
    OnKey(txtMensagem, [this](QKeyEvent* k) { return bodyKey(k); });

    connect(grdconsulta, &FlexGrid::clicked, this, &frmMovQxEn::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmMovQxEn::gridDoubleClicked);
    connect(cmdVerNovas, &QPushButton::clicked, this, &frmMovQxEn::LoadSentMail);

    // The company's name as held, trailing blanks and all.
    setWindowTitle(QStringLiteral("Envio de E-mails - ") + UserId.trimmed() + QStringLiteral(" (") + CompanyName +
                   QStringLiteral(") - ") + GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    setSendButtons(false);
}

void frmMovQxEn::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    if (!placed_) {
        placed_ = true;
        // At the opener's left edge, a sixteenth of the opener's height from the top.
        if (opener_) {
            QWidget* from = ScreenFrame(opener_);
            ScreenFrame(this)->move(from->x(), from->height() / 16);
        }
    }
    // The window opens with the focus in the subject box, which reads the sender and
    // the history: once it stands with its opener's list written in.
    focus_->windowShown();
}

void frmMovQxEn::closeEvent(QCloseEvent* e)
{
    // An opener that waits for the window through its hold (HoldCallerFor) comes back
    // through it, as its rules say; only one that disabled itself is enabled here.
    const auto* held = qobject_cast<const Screen*>(opener_.data());
    QPointer<QWidget> opener = opener_ && xParamTela->text() == kChangeRequestClosingScreen &&
                                       opener_->objectName() == kChangeRequestClosingScreen &&
                                       !(held && IsCallerHeld(held))
                                   ? opener_
                                   : nullptr;
    Screen::closeEvent(e);
    if (!e->isAccepted() || !opener)
        return;
    opener_.clear();
    opener->setEnabled(true);
    ScreenFrame(opener)->setEnabled(true);
    // Back in front, above the screens the opener itself keeps disabled.
    ShowChildWindow(opener);
}

void frmMovQxEn::subjectGotFocus()
{
    QPointer<frmMovQxEn> self(this);
    LoadSender();
    if (!self)
        return;
    FieldGotFocus(txtAssunto, QStringLiteral("Informe o assunto"));
    txtAssunto->selectAll();
}

void frmMovQxEn::LoadSender()
{
    const Outcome<MailSender> read = ReadMailSender(SessionDatabase(), UserId);
    if (read.notice.closeMainWindow) {
        ShowNotice(read.notice);
        return;
    }
    sender_ = read.value;
    if (!read.value.registered) {
        setSendButtons(false);
        ShowNotice(read.notice);
        return;
    }
    xUsuario->setText(read.value.address);
    if (!read.value.canSend()) {
        grdconsulta->setEnabled(false);
        grdconsulta->hide();
        setSendButtons(false);
        ShowNotice(read.notice);
        return;
    }
    setSendButtons(true);
    LoadSentMail();
}

void frmMovQxEn::LoadSentMail()
{
    FlexGrid& g = *grdconsulta;
    g.setEnabled(false);
    g.hide();
    g.setRow(0);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(1);
    g.setCols(SentCol::Count);
    ClearFormGridColWidths(1, this, SentCol::Count);
    g.setFormatString(kTitles);
    g.setColWidth(SentCol::SortKey, 0);
    g.setRows(1);

    BusyPointer busy;
    // A full grid shows the rows it took, without a word; none taken, it stays hidden.
    const QueryFill fill = FillQueryRows(
        [&] {
            std::unique_ptr<GridFitter> fitter;
            const auto fillRows = [&](const std::function<int()>& nextRow) {
                const auto put = [&](const SentMailCells& cells) {
                    const int row = nextRow();
                    for (int c = 0; c < SentCol::SortKey; ++c) {
                        const int align = c == SentCol::Date ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter;
                        fitter->fit(row, c, align, cells[size_t(c)]);
                        g.setTextMatrix(row, c, cells[size_t(c)]);
                    }
                    g.setTextMatrix(row, SentCol::SortKey, cells[SentCol::SortKey]);
                };
                return ReadSentMailHistory(SessionDatabase(), xUsuario->text(), txtPara->text(), DbDialect, put);
            };
            FillGridRows(this, fitter, fillRows);
        },
        {.fullMessage = QString()});
    if (fill == QueryFill::Ended || (fill == QueryFill::GridFull && g.rows() <= 1))
        return;
    finishGrid();
}

void frmMovQxEn::finishGrid()
{
    FlexGrid& g = *grdconsulta;
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRow(1);
    g.setCol(0);
    widenHiddenCopyColumn();
    g.setEnabled(true);
    g.show();
}

void frmMovQxEn::widenHiddenCopyColumn()
{
    // The grid's width the shown columns leave, less a margin, goes to "Copia Oculta".
    FlexGrid& g = *grdconsulta;
    const int room = FlexGrid::pixelsToTwips(g.width()) - 400;
    int used = 0;
    for (int c = 0; c < SentCol::SortKey; ++c)
        used += g.colWidth(c);
    if (used < room)
        g.setColWidth(SentCol::Bcc, g.colWidth(SentCol::Bcc) + room - used);
}

void frmMovQxEn::gridClicked(int row, int col)
{
    FlexGrid& g = *grdconsulta;
    if (row != 0 || col < 0 || col >= SentCol::SortKey || g.fixedRows() != 1 || g.rows() < 2)
        return;
    if (col == SentCol::Date)
        sort_.sort(&g, SentCol::SortKey, TitleSort::Number);
    else
        sort_.sort(&g, col, TitleSort::Text);
}

void frmMovQxEn::gridDoubleClicked(int row, int col)
{
    const FlexGrid& g = *grdconsulta;
    if (row < 1 || row >= g.rows())
        return;
    if (g.textMatrix(row, SentCol::Attachment1).isEmpty() && g.textMatrix(row, SentCol::Attachment2).isEmpty())
        return;
    if (col != SentCol::Attachment1 && col != SentCol::Attachment2)
        return;
    const QString path = g.textMatrix(row, col);
    if (!path.trimmed().isEmpty())
        ShowMailAttachment(path);
}

bool frmMovQxEn::bodyKey(QKeyEvent* k)
{
    const bool lineBreak = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text() == u"\n" ||
                           k->text() == u"\r";
    if (!lineBreak)
        return false;
    // Enter leaves the body for the send, or for the end when there is nothing to send.
    if (cmdAlterar->isEnabled())
        cmdAlterar->setFocus(Qt::OtherFocusReason);
    else if (cmdFim->isEnabled())
        cmdFim->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmMovQxEn::openAddressBook()
{
    auto* book = new frmMovQxCx(this);
    ShowChildWindow(book);
}
