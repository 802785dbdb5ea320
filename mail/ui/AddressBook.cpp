/*
 * Runs the address book from opening to close. The constructor copies the compose window's lists
 * into the book, puts that window on hold and fills the grid; the add buttons then append the
 * selected row's address to one of the book's own lists. Nothing reaches the compose window until
 * the book closes, when the hold's write step calls writeListsBack. The To button and list are
 * null in the handed-recipient book, so code that touches them tests for that first.
 */
#include "mail/ui/AddressBook.h"

#include "common/ui/CallerHold.h"
#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "mail/MailUsers.h"
#include "mail/OutgoingMail.h"
#include "mail/ui/MailBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kNoContacts = QStringLiteral("Sem Contatos");

QString nameOf(AddressBook::Kind kind)
{
    return kind == AddressBook::Kind::General ? QStringLiteral("frmMovEMLCx") : QStringLiteral("frmMovQxCx");
}

// A blank list is replaced, so no separator leads the text: blank plus b gives b, while a plus b
// gives a;b.
QString listWithAddress(const QString& list, const QString& address)
{
    return list.trimmed().isEmpty() ? address : list + u';' + address;
}
}  // namespace

// The order matters: the widgets must exist before they are connected, the lists are read before
// the hold is set, and the grid is filled last, once its size is known.
AddressBook::AddressBook(Kind kind, QWidget* compose) : Screen(nameOf(kind)), kind_(kind), compose_(compose)
{
    setUpLayout();
    setEscapeCloses(false);
    setAttribute(Qt::WA_DeleteOnClose);

    connect(grdconsulta, &FlexGrid::clicked, this, &AddressBook::gridClicked);
    if (cmdPara)
        connect(cmdPara, &QPushButton::clicked, this, [this] { addAddress(txtPara); });
    connect(cmdCC, &QPushButton::clicked, this, [this] { addAddress(txtCC); });
    connect(cmdCCo, &QPushButton::clicked, this, [this] { addAddress(txtCCo); });
    connect(cmdLimpar, &QPushButton::clicked, this, &AddressBook::clearLists);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    if (kind_ == Kind::General) {
        PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) {
            if (k->key() != Qt::Key_F2)
                return false;
            // F2 is consumed wherever the focus stands in the book, but it copies only from the
            // grid.
            if (control == grdconsulta)
                CopyGridToClipboard(grdconsulta);
            return true;
        });
    }

    setWindowTitle(QStringLiteral("Catalogo de Endereços"));
    setAddButtons(false);
    if (compose_) {
        // The book starts from the lists the compose window holds: closing it writes its
        // lists back, so nothing typed there is lost by going back without choosing.
        const auto readBack = [this](const char* name, MailTextBox* list) {
            if (!list)
                return;
            if (const auto* box = compose_->findChild<QLineEdit*>(QString::fromLatin1(name)))
                list->setText(box->text().trimmed());
        };
        readBack("txtPara", txtPara);
        readBack("txtCC", txtCC);
        readBack("txtCCo", txtCCo);
        // The compose window waits for the book, looking as it did. When the book
        // closes, however it closes, its lists replace the compose window's and the
        // compose window's "&Enviar" gets the focus.
        if (auto* screen = qobject_cast<Screen*>(compose_.data()))
            HoldCallerFor(screen, this, QString(),
                          {.write =
                               [book = QPointer<AddressBook>(this)] {
                                   if (book)
                                       book->writeListsBack();
                               },
                           .focus = FocusOn(screen->findChild<QWidget*>(QStringLiteral("cmdAlterar")))});
    }
    // Rescaled at once, so that the list is laid out in the size it shows in.
    setRescaleOnActivation(!RescaleForm(this));
    // Forces the pending layout now, so that FillAddressBook measures its columns against the
    // grid's real width.
    this->layout()->activate();
    FillAddressBook();
}

void AddressBook::setAddButtons(bool on)
{
    for (QPushButton* b : {cmdPara, cmdCC, cmdCCo})
        if (b)
            b->setEnabled(on);
}

// Rebuilds the grid from nothing while it is hidden and disabled. The title row counts as an
// ordinary row until the rows are in, and is fixed only at the end.
void AddressBook::FillAddressBook()
{
    FlexGrid& g = *grdconsulta;
    g.setEnabled(false);
    g.hide();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(1);
    g.setCols(2);
    ClearFormGridColWidths(1, this, 2);
    g.setFormatString(QStringLiteral("<Nome|<Endereço"));

    // The sender is looked up by object name; with no compose window, or no such box, it counts as
    // blank and the database is not read.
    const QLineEdit* senderBox = compose_ ? compose_->findChild<QLineEdit*>(QStringLiteral("xUsuario")) : nullptr;
    const QString sender = senderBox ? senderBox->text() : QString();
    bool any = false;
    if (!sender.trimmed().isEmpty()) {
        try {
            std::unique_ptr<GridFitter> fitter;
            any = FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
                return ReadAddressBook(SessionDatabase(), [&](const AddressBookEntry& e) {
                    const int row = nextRow();
                    g.setTextMatrix(row, 0, e.name);
                    fitter->fit(row, 0, GridData::AlignLeftCenter, WithoutTrailingBlanksView(e.name));
                    // The address column is the ERP's CHAR: shown, sorted and copied (F2)
                    // without the blanks that pad it.
                    g.setTextMatrix(row, 1, e.address);
                    fitter->fit(row, 1, GridData::AlignLeftCenter, e.address);
                });
            });
        } catch (const AppError& e) {
            // NoCurrentRecord is taken as an empty book and goes on to the placeholder row; any
            // other error ends the fill here, with the grid still hidden.
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return;
            }
        }
    } else {
        g.addRow();
    }
    // Whichever way the grid came out empty, it becomes the title row and one placeholder row.
    // That row has no address, so the add buttons stay disabled with it.
    if (!any) {
        g.setRows(2);
        g.setTextMatrix(1, 0, kNoContacts);
        g.setTextMatrix(1, 1, QString());
        FitFormGridCell(1, this, 1, 0, FlexGrid::AlignLeftCenter, kNoContacts);
    }
    setAddButtons(any);
    if (g.rows() > 1) {
        // gridClicked takes a click as a title click only while there is one fixed row. Selecting
        // row 1 gives the add buttons a row to work on without a click first.
        g.setFixedRows(1);
        g.setFixedCols(kind_ == Kind::General ? 1 : 0);
        g.setRow(1);
        g.setCol(0);
        widenAddressColumn();
    }
    g.setEnabled(true);
    g.show();
}

// Gives the address column whatever the two columns leave free. In twips: a grid 6000 wide has
// room for 5600; columns of 2000 and 2500 use 4500, so the address column grows by 1100 to 3600. A
// second call then finds nothing left to add, and columns already wider than the room stay as they
// are.
void AddressBook::widenAddressColumn()
{
    FlexGrid& g = *grdconsulta;
    const int room = FlexGrid::pixelsToTwips(g.width()) - 400;
    const int used = g.colWidth(0) + g.colWidth(1);
    if (used < room)
        g.setColWidth(1, g.colWidth(1) + room - used);
}

void AddressBook::gridClicked(int row, int col)
{
    // Only a click on the title row sorts; clicks on the entries just select.
    if (row != 0 || grdconsulta->fixedRows() != 1 || col < 0)
        return;
    sort_.sort(grdconsulta, col, TitleSort::Generic);
}

void AddressBook::addAddress(MailTextBox* list)
{
    const FlexGrid& g = *grdconsulta;
    // Row 0 holds the titles and must not be taken for an entry.
    if (g.row() < 1 || g.row() >= g.rows())
        return;
    const QString address = g.textMatrix(g.row(), 1).trimmed();
    list->setText(listWithAddress(list->text(), address));
}

// Empties the book's lists only; the compose window's are emptied when the book closes and writes
// these back.
void AddressBook::clearLists()
{
    for (MailTextBox* list : {txtPara, txtCC, txtCCo})
        if (list)
            list->clear();
}

void AddressBook::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    if (placed_)
        return;
    // Placed on the first show only, so a later show leaves the book where the user moved it.
    placed_ = true;
    // A quarter of the room less a quarter of the book, across and down: the main
    // window's area, or the screen for a book shown on its own.
    QWidget* frame = ScreenFrame(this);
    const QSize room = frame->parentWidget() && frame != this ? frame->parentWidget()->size() : ScreenSize();
    // Room 1200 wide and a book 680 wide give 300 - 170 = 130 from the left; a book larger than
    // the room would give a negative offset and is held at 0.
    frame->move(std::max(0, room.width() / 4 - frame->width() / 4), std::max(0, room.height() / 4 - frame->height() / 4));
    // The grid takes its shown width only once the window stands.
    QTimer::singleShot(0, this, &AddressBook::widenAddressColumn);
}

// Empty lists are written too, which is how a cleared list clears its box. A list this book lacks
// is skipped, so the handed-recipient book leaves the compose window's To box alone.
void AddressBook::writeListsBack()
{
    if (!compose_)
        return;
    const auto writeBack = [this](const char* name, MailTextBox* list) {
        if (!list)
            return;
        if (auto* box = compose_->findChild<QLineEdit*>(QString::fromLatin1(name)))
            SetBoxText(box, list->text().trimmed());
    };
    writeBack("txtPara", txtPara);
    writeBack("txtCC", txtCC);
    writeBack("txtCCo", txtCCo);
}
