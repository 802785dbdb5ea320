#pragma once
// "Importação de Despesas de Frete da NRM - Arquivos XML": imports the CT-e of every
// XML file of a folder. Each file's CT-e blocks are checked, their freight spread over
// the receiving notes they cover and stored; each event is a line of the occurrence
// list, the run's only log, which runs append to until "&Limpar". The folder of the
// last run is offered again at the next loading.
#include "common/ui/Screen.h"
#include "freight/CteImport.h"

#include <QElapsedTimer>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmCeiQXFreteXML : public Screen {
    Q_OBJECT
public:
    frmCeiQXFreteXML();

    // The folder chooser: the folder typed (Enter lists it) or picked with cmdPasta.
    QLineEdit* Dir1;
    QPushButton* cmdPasta;
    // The "*.xml" files of the folder, by name.
    QListWidget* File1;
    QListWidget* lstOcorrencias;
    QPushButton* cmdProcessar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // Lists the files of the folder and makes it the chooser's folder.
    void setFolder(const QString& folder);
    // The folder whose files File1 lists.
    const QString& listedFolder() const { return listedFolder_; }

    bool CheckImportFolder();
    void AddLogLine(const QString& text);

    void processar();
    void limpar();

    // Tests pick a folder without the dialog: it gives back the chosen folder or "".
    static void setFolderDialogSeam(std::function<QString(const QString& start)> seam);

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXFreteXML");

    // Makes the widgets and places them (frmCeiQXFreteXMLLayout.cpp).
    void setUpLayout();

    void chooseFolder();

    QString listedFolder_;
    QElapsedTimer lastPaint_;
};
