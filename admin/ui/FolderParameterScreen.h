#pragma once
// What the two folder-parameter screens share: one or two folder fields checked on
// Enter and before a save, the information frame in blue, the row of a one-row table
// loaded to decide the edit buttons, and "&Incluir", "&Alterar", "&Excluir", "&Limpar"
// and "&Fim". Each screen names its table.
#include "admin/FolderParameters.h"
#include "common/ui/Screen.h"

#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

class FolderParameterScreen : public Screen {
    Q_OBJECT
public:
    QList<QLineEdit*> folders;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void incluir();
    void alterar();
    void excluir();
    void limpar();

protected:
    struct Folder {
        QString name;   // txtLocalAnexos
        QString label;
    };
    struct Texts {
        QString title;
        QString menuItem;
        QList<Folder> folders;
        QString folderHint;
        QString frameTitle;
        QStringList information;
        QString includeHint, alterHint, deleteHint;
        // The checks before a save run in validation mode, the focus staying put.
        bool validationMode = false;
        // The table whose row the folders show, in the order of `folders`.
        FolderTable table = FolderTable::Print;
    };
    FolderParameterScreen(const QString& name, const Texts& texts);

private:
    // Makes the widgets and places them (FolderParameterScreenLayout.cpp).
    void setUpLayout();

    enum class Write { Include, Alter };
    // Reads the row: the edit buttons for a stored row or none, and, unless `showRow` is
    // false, the boxes its folders (emptied when there is none).
    void loadRow(bool showRow = true);
    bool checkFolder(int index);
    bool validateInput();
    void save(Write kind);
    QStringList typedFolders() const;

    Texts texts_;
    QList<bool> failed_;
};

// "Parâmetros para Impressão": the default folder of the print files.
class frmTabQXImp : public FolderParameterScreen {
    Q_OBJECT
public:
    frmTabQXImp();
};

// "Parâmetros para anexos de Emails": the two default folders of e-mail attachments.
class frmTabQXImpEmail : public FolderParameterScreen {
    Q_OBJECT
public:
    frmTabQXImpEmail();
};
