#pragma once
// Editing the connection files of a folder: pick a file, change its four values,
// write it back scrambled.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmConfiguracao : public QDialog {
    Q_OBJECT
public:
    explicit frmConfiguracao(QWidget* parent = nullptr);

    // Moves the folder list (and the file list under it) to a folder.
    bool setFolder(const QString& folder);
    void chooseFile(const QString& name);
    void save();
    QString currentFile() const { return currentFile_; }
    QString folder() const { return folder_; }

    QComboBox* DriveLocal;
    QListWidget* DirLocal;
    QListWidget* FileLocal;
    QLineEdit* txtServidor;
    QLineEdit* txtConexao;
    QLineEdit* txtIndicativo;
    QLineEdit* txtRotesp;
    QPushButton* cmdAltera;
    QPushButton* cmdFim;
    QLabel* lblComentario;

private:
    // Makes the widgets and places them (frmConfiguracaoLayout.cpp).
    void setUpLayout();

    void fillFolders();
    void fillFiles();

    QString folder_;
    QString currentFile_;
};
