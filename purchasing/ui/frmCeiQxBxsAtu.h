#pragma once
// "Encerra alterando a data contratual da OC?": the buyer closes one of his open
// contractual-date change requests, chosen on his list of open requests. "&Sim" closes
// it and moves the instalment to the new date (a new order revision with its approval
// reset), then notifies planner, buyer and supplier; "&Não" closes it without touching
// the order and notifies the planner; "&Email" opens the compose window addressed to
// the supplier's purchasing addresses. The dialog has no close box: "&Voltar" is the
// way back to the list.
//
// The request is loaded when the dialog stands, and again whenever "&Limpar" gets the
// focus while a reload is pending (after a load that ended on a message) and on every
// click of "&Limpar". Once "&Sim" has closed the request, "Nova Data" keeps showing the
// date the order took, which may differ from the date the request asked for.
#include "common/ui/Screen.h"
#include "purchasing/ChangeRequestClosing.h"
#include "purchasing/ui/ChangeRequestClosingLink.h"

#include <functional>

class MailTextBox;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCeiQxBxsAtu : public Screen {
    Q_OBJECT
public:
    explicit frmCeiQxBxsAtu(const ChangeRequestHandOff& handOff);

    QLineEdit* txtTipoOc;
    QLineEdit* txtOC;
    QLineEdit* txtLinhaOC;
    QLineEdit* txtParcelaOC;
    MaskEdBox* txtDataCont;
    MaskEdBox* txtNovaData;
    QLineEdit* txtPlanejador;
    QLabel* lblDescPlanejador;
    MailTextBox* txtDescricao;
    QPushButton* cmdEmail;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void LoadRequest();
    // The Enter check of "Nova Data"; true when the date passed.
    bool checkNewDate();
    bool ValidateInput();
    // "&Sim", "&Não", "&Email", "&Limpar".
    void closeWithNewDate();
    void closeWithoutChange();
    void openCompose();
    void reload();

    bool reloadPending() const { return reloadPending_; }
    const ClosingLoad& loaded() const { return load_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The observation's column width.
    static constexpr int kObservationWidth = 1000;

    // Makes the widgets and places them (frmCeiQxBxsAtuLayout.cpp).
    void setUpLayout();

    void DisableCloseButtons();
    ClosingKey key() const;
    void prepareObservation();
    ClosingNotice notice() const;
    // The closing of "&Sim" and "&Não" written under the hourglass: the request's key, the
    // new date it was loaded with, the observation, the user and the server's time, and what
    // `own` adds. False when the dialog went meanwhile or an error ends the program.
    bool writeClosing(const std::function<void(ClosingWrite&)>& own, ClosingResult& result);
    // What follows the write: the message of a request gone or locked; otherwise, when
    // `notify`, the notices `queue` sends. Then the dialog finishes, unless it went or the
    // program ends.
    void afterClosing(ClosingResult result, bool notify, const std::function<Notice()>& queue);
    // The end of "&Sim" and "&Não", whatever came of them.
    void finishClosing();

    ChangeRequestHandOff handOff_;
    QString unit_;
    ClosingLoad load_;
    // "DDMMYYYY": the date "&Sim" gave the order, once it committed.
    QString appliedDate_;
    ClosingUser user_;
    QString buyer_;
    QString plannerName_, plannerAddress_;
    QString buyerName_, buyerAddress_;
    QString observation_;  // as ValidateInput leaves it: 1000 characters
    bool reloadPending_ = true;
    bool dateFailed_ = false;
    bool loading_ = false;
    bool placed_ = false;
    bool shown_ = false;
    bool loadedOnFocus_ = false;
};
