#pragma once
// "Alteração de Datas de início da OP por Faixa": brings to one new start date (today
// or later) every production order the item's allocations list whose start lies in a
// range that ended before today. "&Alterar" walks the allocations as they were last
// queried, moving each order once with its need date and dependants; a locked or
// refused order is told and left as it was, and the run goes on. "&Voltar" gives the
// allocations back, which query again.
#include "common/ui/Screen.h"

#include <QDate>
#include <QPointer>

class ItemDetailScreen;
class MaskEdBox;
class QLabel;
class QPushButton;

class frmGemQXOpFx : public Screen {
    Q_OBJECT
public:
    explicit frmGemQXOpFx(ItemDetailScreen* caller);

    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    MaskEdBox* txtNovaData;
    QPushButton* cmdCalcular;  // "&Alterar"
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;  // lblComentário

    // The three date checks in turn, without moving the focus.
    bool ValidateInput();

    void checkInitial();
    void checkFinal();
    void checkNewDate();
    void alterar();
    void limpar();

private:
    bool refuse(MaskEdBox* field, bool& failed, const QString& message);

    QPointer<ItemDetailScreen> caller_;
    QString unit_;
    QDate initial_, final_, newDate_;
    bool initialFailed_ = false;
    bool finalFailed_ = false;
    bool newDateFailed_ = false;
};
