#pragma once
// "Despesas de Frete": the freight documents of one receiving note. The user confirms
// the note by company, unit and number, sees its documents and selects one by its key
// (typed, chosen or double-clicked), sees its fields and its expense lines, moves from
// note to note, includes, changes and deletes manual documents, deletes imported ones
// whole, and opens the expense lines of a confirmed manual document.
//
// The manual flag held by the screen tells what the selected key is: "S" a new key or
// a manual document, "N" an imported one. The buttons the key check enables are the
// only way to a write, and every write checks them again after replaying the checks,
// since another user may have changed the note meanwhile.
#include "common/ui/Screen.h"
#include "freight/FreightDocuments.h"

#include <functional>

class AppError;
class FlexGrid;
class MaskEdBox;
class QLabel;
class QLineEdit;
class LimitedTextBox;
class QPushButton;

class frmCeiQXFrD : public Screen {
    Q_OBJECT
public:
    frmCeiQXFrD();

    // The menu item that opens the screen; it waits, disabled with the screen, while the
    // expense lines the screen opened are open.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXFrD");

    QLabel* lblEmpresa;
    QLineEdit* txtEmpresa;
    QLabel* lblUnidade;
    QLineEdit* txtUnidade;
    QLabel* lblNF;
    QLineEdit* txtNF;
    QLabel* lblDescNFF;
    QLabel* lblChaveDoc;
    QLineEdit* txtChaveDoc;
    QLineEdit* txtNumDoc;
    MaskEdBox* txtDataIni;
    QLineEdit* txtCodigoEmpresa;  // "txtCódigoEmpresa"
    QLabel* lblNomeEmpresa;
    QLabel* lblCNPJCPFTransp;
    QLineEdit* txtValorFrete;
    QLineEdit* txtValorFreteF;
    QLineEdit* txtNatOper;
    LimitedTextBox* txtObservacao;
    QLineEdit* txtArqLog;
    QLineEdit* txtTipoEmpresa;  // hidden: the partner type the carrier is looked up under
    QLineEdit* txtPChave;       // hidden: "S" when the expense lines were changed
    FlexGrid* grdconsultaT;     // the note's documents
    FlexGrid* grdconsulta;      // the selected document's expense lines
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;  // "cmdPróximo"
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdExcluirImp;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // The manual flag of the selected document ("S", "N" or "" after "&Limpar").
    const QString& manualFlag() const { return manual_; }
    // The folder the attachment dialog starts in.
    const QString& attachmentFolder() const { return attachmentFolder_; }

    // Tests choose the attachment without the dialog: the seam gets the start folder
    // and gives back the chosen file's path, or "" for a cancel.
    static void setFileDialogSeam(std::function<QString(const QString& startFolder)> seam);

    // The checks, as Enter runs them; true when the field passed.
    bool checkCompany();
    bool checkUnit();
    bool checkNote();
    bool checkKey();
    bool checkCarrier();
    bool checkEmissionDate();
    bool checkValue(QLineEdit* box);

    void LoadGridDocumentos();
    void LoadGridDespesasDoc();
    void ShowDocumento(const FreightDocumentRow& row);
    // The checks before a save; with the save's button, the replay stops as soon as the
    // replayed key check has switched that button off.
    bool ValidateDocumento(QPushButton* save = nullptr);

    void incluir();
    void alterar();
    void excluir(bool imported);
    void navigate(bool previous);
    void limpar();
    void chooseAttachment();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The expense lines' columns: type, value and its hidden sort key.
    static constexpr int kLineColumns = 3;

    // Makes the widgets and places them (frmCeiQXFrDLayout.cpp).
    void setUpLayout();

    FreightDocumentKey documentKey() const;
    ManualDocumentFields documentFields() const;
    void keyFieldGotFocus(int position);
    void setEditButtons(bool include, bool alter, bool imported);
    void disableAllEditButtons();
    // The box of an input a check refused.
    QWidget* boxOf(FreightDocumentField field) const;
    // A refusal shown, its flag raised, the window active and the refused input's box
    // focused.
    void refuse(const Notice& refusal, bool& flag);
    // The Enter check of a key box: the box takes the stored form the check gives; a
    // refusal is shown. The caller marks the label and moves on.
    bool checkKeyPart(QLineEdit* box, bool& failed, const std::function<Outcome<QString>()>& check);
    void documentsClicked(int row, int col);
    void documentsDoubleClicked(int row, int col);
    void linesClicked(int row, int col);
    void linesDoubleClicked(int row, int col);
    void openAttachmentOfRow(int row);
    void setFolderFromPath(const QString& path, bool alsoFileName);
    bool previewKey(QWidget* control, QKeyEvent* key);
    void alterarGotFocus();
    void afterWrite(QWidget* focus);
    // "&Incluir" and "&Alterar": the document check replayed, after which `button` must
    // still be on; then the save under the hourglass, its message shown (a lock), the
    // list read again and the focus on `focus`. An error the save does not handle ends
    // the program.
    void writeDocument(QPushButton* button, DocumentSave save, QWidget* focus);
    void fitLinesWidth();

    QString manual_;
    bool companyFailed_ = false;
    bool unitFailed_ = false;
    bool noteFailed_ = false;
    bool keyFailed_ = false;
    bool dateFailed_ = false;
    bool carrierFailed_ = false;
    bool freightFailed_ = false;
    bool billedFailed_ = false;
    QString attachmentFolder_;
    QString dialogFileName_;   // the full path of the file last chosen in the dialog
    QString dialogFileTitle_;  // its bare name
    bool sortToggle_ = false;
};
