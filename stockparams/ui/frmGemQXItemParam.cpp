/*
 * Shows and changes the stock parameters of one item for the screen that opened it.
 * OpenStockParameterEditor writes the code and the marker "Inicio" before it shows the window, and
 * the first focus on the minimum stock field then reads the record. A record that is found fills
 * the labels and fields and enables the change buttons; a code without a record leaves them
 * disabled. Clearing the screen reads the record again, so unsaved entries are dropped.
 */
#include "stockparams/ui/frmGemQXItemParam.h"

#include "common/ui/CallerHold.h"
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

frmGemQXItemParam::frmGemQXItemParam()
    : StockParameterEditor({QStringLiteral("frmGemQXItemParam"), QStringLiteral("N"), QStringLiteral("CadItensP"),
                            QStringLiteral("&Voltar"), true})
{
    BusyPointer busy;
    txtCodigoItem->setReadOnly(true);
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->setVisible(false);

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
        // The marker is cleared before the read, so a later return of the focus to this field does
        // not read the record again over what the user has typed.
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
    PreviewKeys(this, [this](QWidget*, QKeyEvent* k) { return previewKey(k); });

    setSessionCaption(QStringLiteral("Parâmetros de Estoque"), CaptionCompany::ShortName);
    unit_ = GetSystemUnit();
    setChangeButtons(false);
    fields->txtEstoqueMinimo->setFocus();
}

bool frmGemQXItemParam::previewKey(QKeyEvent* key)
{
    if (key->key() != Qt::Key_F2)
        return false;
    chooseCode(focusWidget());
    return true;
}

void frmGemQXItemParam::loadItemParameters()
{
    if (txtCodigoItem->text().trimmed().isEmpty()) {
        MsgBox(kItemCodeBlank, Mb::Exclamation);
        txtCodigoItem->setFocus();
        return;
    }
    // Writing the code back in its key form can emit textChanged. The flag tells the handler in
    // the constructor that this is the same item and not another choice.
    loading_ = true;
    txtCodigoItem->setText(ItemKey(txtCodigoItem->text()));
    loading_ = false;
    std::optional<StockParameterRecord> record;
    try {
        record = ReadFirstStockRecord(SessionDatabase(), StockRecordSelect(CompanyCode, unit_, txtCodigoItem->text()));
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    // An item without a record is no error: the fields are emptied and there is nothing to change
    // or copy.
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

void frmGemQXItemParam::afterSave(std::optional<StockWrite> written)
{
    // A record deleted meanwhile leaves nothing to change.
    if (written != StockWrite::NotRegistered)
        setChangeButtons(true);
    fields->txtEstoqueMinimo->setFocus();
}

void frmGemQXItemParam::limpar()
{
    // The buttons stay off until the read has found the record again.
    setChangeButtons(false);
    loadItemParameters();
    QCoreApplication::processEvents();
    fields->txtEstoqueMinimo->setFocus();
}

frmGemQXItemParam* OpenStockParameterEditor(Screen* caller, const QString& item)
{
    auto* editor = new frmGemQXItemParam;
    // The editor deletes itself when it closes, so the returned pointer must not be used after
    // that.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->txtCodigoItem->setText(PadRight(item, kItemCodeWidth));
    // The marker has to be in place before the window is shown, because the focus that follows
    // triggers the read.
    editor->txtPChave->setText(QStringLiteral("Inicio"));
    HoldCallerFor(caller, editor, MenuItemOfScreen(caller->objectName()));
    ShowChildWindow(editor);
    return editor;
}
