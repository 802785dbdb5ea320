#pragma once
// "Acompanhamento da Ordem de Compra": the buyers' contact notes with one supplier,
// newest first, opened by the late-instalment detail right after an expected-date
// change with a new note prepared under the moment of the change. A note is recorded,
// changed (contact and text) or deleted as a whole; "&Limpar" prepares a further note
// under a new time.
#include "common/ui/Screen.h"
#include "purchasing/SupplierContactNotes.h"

class FlexGrid;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QPushButton;

// What the opener hands the screen before it shows it.
struct ContactNoteHandOff {
    QString responsible;      // registration of the signed-in user
    QString responsibleName;  // the user's full name
    QString ddmmyyyy;         // the note's date
    QString hhmmss;           // the note's time
    QString subject;
    QString supplierType;
    QString supplierCode;
};

class frmCeiQXOcaAco : public Screen {
    Q_OBJECT
public:
    explicit frmCeiQXOcaAco(const ContactNoteHandOff& handOff);

    QLineEdit* txtResponsavel;
    QLabel* lblNomeResp;
    MaskEdBox* txtDataIni;
    MaskEdBox* txtInicio;
    QLineEdit* txtContato;
    QLineEdit* txtAssunto;
    QTextEdit* txtObservacoes;  // txtObservações
    FlexGrid* grdconsultaT;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;
    QLineEdit* QChaveRel;
    QLineEdit* SChaveRel;

    void FindNote();
    void incluir();
    void alterar();
    void excluir();
    void limpar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The list's columns, its hidden keys among them.
    static constexpr int kListColumns = 10;

    // Makes the widgets and places them (frmCeiQXOcaAcoLayout.cpp).
    void setUpLayout();

    ContactNoteKey key() const;
    void ShowNote(const ContactNoteHeader& header);
    void LoadGridCota();
    bool ValidateInput();
    bool textKey(QKeyEvent* key);
    void listDoubleClicked(int row);
    void sortOn(int col);
    // What a write came to: the box of one that wrote nothing, then the look-up of the
    // key. A write that went through shows the note as stored.
    void afterWrite(NoteWrite result, bool withPeriod);
    // After a write that wrote nothing (a lock, another user's note of the key, a note
    // gone or a refused delete): the buttons and the list say what is stored, and the
    // boxes keep what the user typed, to be saved again (under a new time, "&Limpar",
    // when another user's note holds the key).
    void keepTyped();

    QString unit_;
    bool firstFocus_ = true;
    bool sortFlag_ = false;
};
