#include "stockparams/ui/frmGemQXItemParam.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/Format.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/DrillDown.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockParameterFields.h"
#include "stockparams/ui/StockScreenParts.h"
#include "stockparams/ui/frmGemQXItemCop.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmGemQXItemParam::frmGemQXItemParam() : Screen(QStringLiteral("frmGemQXItemParam"))
{
    BusyPointer busy;
    setEscapeCloses(false);
    txtCodigoItem = ItemCodeBox(this);
    txtCodigoItem->setReadOnly(true);
    lblDescricao = NamedLabel(this, u"lblDescrição");
    lblDescProcedencia = NamedLabel(this, u"lblDescProcedencia");
    lblDescUnidMedida = NamedLabel(this, u"lblDescUnidMedida");
    fields = new StockParameterFields(this, [this] { FocusFirstEnabled({cmdAlterar, cmdFim}); });
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->setVisible(false);
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Alterar"));
    cmdCopia = CommandButton(this, u"cmdCopia", QStringLiteral("&Copiar Parâmetros"));
    cmdLog = CommandButton(this, u"cmdLog", QStringLiteral("Log de &Operações"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"));
    lblComentario = NamedLabel(this, u"lblComentário");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdCopia, cmdLog})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ItemRow(this, txtCodigoItem, lblDescricao, lblDescProcedencia, lblDescUnidMedida));
    layout->addWidget(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    layout->addWidget(lblComentario);
    resize(900, 420);

    QList<QWidget*> order = fields->tabOrder();
    order << QList<QWidget*>{cmdAlterar, cmdLimpar, cmdFim, cmdCopia, cmdLog, txtCodigoItem};
    SetTabChain(order);

    // The handed item is read when its first field first gets the focus.
    OnGotFocus(fields->txtEstoqueMinimo, [this] {
        if (txtPChave->text() != u"Inicio")
            return;
        txtPChave->clear();
        loadItemParameters();
    });
    // Another code (chosen with F2) is not the record on screen: nothing may be changed
    // or copied under it until it has been read.
    connect(txtCodigoItem, &QLineEdit::textChanged, this, [this] {
        if (!loading_)
            setChangeButtons(false);
    });
    OnPlainHint(cmdAlterar, kChangeParametersHint);
    OnPlainHint(cmdLimpar, kClearHint);
    OnPlainHint(cmdFim, kEndHint);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmGemQXItemParam::alterar);
    connect(cmdCopia, &QPushButton::clicked, this, &frmGemQXItemParam::copiar);
    connect(cmdLog, &QPushButton::clicked, this, &frmGemQXItemParam::showLog);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXItemParam::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget*, QKeyEvent* k) { return previewKey(k); });

    setSessionCaption(QStringLiteral("Parâmetros de Estoque"), CaptionCompany::ShortName);
    unit_ = GetSystemUnit();
    setChangeButtons(false);
    fields->txtEstoqueMinimo->setFocus();
}

void frmGemQXItemParam::setChangeButtons(bool enabled)
{
    cmdAlterar->setEnabled(enabled);
    cmdCopia->setEnabled(enabled);
}

bool frmGemQXItemParam::previewKey(QKeyEvent* key)
{
    if (key->key() != Qt::Key_F2)
        return false;
    QWidget* focused = focusWidget();
    if (focused == txtCodigoItem)
        ChooseItem(txtCodigoItem);
    else if (focused == fields->txtPlanejador)
        fields->choosePlanner();
    return true;
}

void frmGemQXItemParam::loadItemParameters()
{
    if (txtCodigoItem->text().trimmed().isEmpty()) {
        MsgBox(kItemCodeBlank, Mb::Exclamation);
        txtCodigoItem->setFocus();
        return;
    }
    loading_ = true;
    txtCodigoItem->setText(ItemKey(txtCodigoItem->text()));
    loading_ = false;
    std::optional<StockParameterRecord> record;
    try {
        record = ReadFirstStockRecord(StockRecordSelect(unit_, txtCodigoItem->text()));
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    if (!record) {
        fields->clear();
        setChangeButtons(false);
        return;
    }
    lblDescricao->setText(record->description);
    lblDescProcedencia->setText(record->procedencia);
    lblDescUnidMedida->setText(record->unitOfMeasure);
    fields->showRecord(*record);
    setChangeButtons(true);
}

bool frmGemQXItemParam::validateInput() { return fields->validate(); }

void frmGemQXItemParam::alterar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    setChangeButtons(false);
    std::optional<StockWrite> written;
    {
        BusyPointer busy;
        QCoreApplication::processEvents();
        try {
            const QString item = txtCodigoItem->text();
            written = WriteStockParameters(StockUpdateStatement(fields->texts(), unit_, item), unit_, item);
        } catch (const AppError& e) {
            EndAfterError(e);
        }
    }
    QCoreApplication::processEvents();
    if (written == StockWrite::NotRegistered) {
        // Deleted meanwhile: there is no record left to change.
        MsgBox(kItemCodeNotRegistered, Mb::Exclamation);
    } else {
        if (written == StockWrite::Locked)
            ShowLockMessage();
        setChangeButtons(true);
    }
    fields->txtEstoqueMinimo->setFocus();
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmGemQXItemParam::copiar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    const bool passed = validateInput();
    EnableNavButtons(this, QStringLiteral("N"));
    if (!passed)
        return;
    BusyPointer busy;
    OpenStockParameterCopy(this, QStringLiteral("CadItensP"), txtCodigoItem->text(), lblDescricao->text(),
                           lblDescProcedencia->text(), lblDescUnidMedida->text());
}

void frmGemQXItemParam::showLog() { ShowItemLog(unit_, txtCodigoItem->text()); }

void frmGemQXItemParam::limpar()
{
    setChangeButtons(false);
    loadItemParameters();
    QCoreApplication::processEvents();
    fields->txtEstoqueMinimo->setFocus();
}

frmGemQXItemParam* OpenStockParameterEditor(Screen* caller, const QString& item)
{
    auto* editor = new frmGemQXItemParam;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->txtCodigoItem->setText(PadRight(item, kItemCodeWidth));
    editor->txtPChave->setText(QStringLiteral("Inicio"));
    const QString menuItem = MenuItemOfScreen(caller->objectName());
    caller->setEnabled(false);
    SetMenuItemEnabled(menuItem, false);
    QObject::connect(editor, &Screen::unloaded, caller, [caller = QPointer<Screen>(caller), menuItem] {
        if (caller)
            caller->setEnabled(true);
        SetMenuItemEnabled(menuItem, true);
    });
    ShowChildWindow(editor);
    return editor;
}
