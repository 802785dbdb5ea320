#pragma once
// "Alteração de Datas de previsão de PV por Faixa": every changeable instalment of the
// orders listed on the sales-order deliveries of an item whose expected date lies in a
// past range (and whose contractual date is not after it) gets one new date, today or a
// later production working day. Closing it gives the deliveries screen back, which
// queries again.
#include "common/ui/Screen.h"

#include <QPointer>
#include <QStringList>

class ItemDetailScreen;
class MaskEdBox;
class QLabel;
class QPushButton;

class frmGemQXPvFx : public Screen {
    Q_OBJECT
public:
    explicit frmGemQXPvFx(ItemDetailScreen* caller);

    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    MaskEdBox* txtNovaData;
    QPushButton* cmdCalcular;  // "&Alterar"
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;  // lblComentário

    bool checkInitial();
    bool checkFinal();
    bool checkNewDate();
    void alterar();
    void limpar();

    // The order numbers of the caller's grid, row by row, as the change takes them.
    QStringList listedOrders() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<ItemDetailScreen> caller_;
    QString unit_;
    QString initial_;  // "YYYYMMDD" of the last checks that passed
    QString final_;
    QString newDate_;
    bool initialFailed_ = false;
    bool finalFailed_ = false;
    bool newDateFailed_ = false;
    bool placed_ = false;
};

// The screen for the caller's listed orders, deleted when it closes.
frmGemQXPvFx* MakeDeliveryRangeChange(ItemDetailScreen* caller);
