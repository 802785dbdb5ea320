#pragma once
// The sign-in window: connection file, registration, password and company.
#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class frmAltSen;

class MDIMainLog : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMainLog(bool startedWithCommandLine);

    // The checks of the sign-in; true when the session values are loaded.
    bool ValidateLogin();
    // A failed check of this window or of the password change; the third ends the program.
    void registerFailure();
    int failures() const { return failures_; }

    // The registration as typed, cleaned and padded to 15: every statement uses this.
    QString cleanName() const;

    void chooseFile();
    void passwordStep();
    void signIn();
    void refreshFileList();
    void openPasswordChange();
    // The password-change window hands back the password the box should now hold.
    void passwordChangeClosed(const QString& password);

    QListWidget* flConexao;
    QLabel* lblConexao;
    QLineEdit* txtNome;
    QLabel* lblNome;
    QLineEdit* txtSenha;
    QLabel* lblSenha;
    QComboBox* cboEmpresa;
    QLabel* lblEmpresa;
    QLabel* lblNomeEmpresa;
    QPushButton* cmdAlterarSenha;
    QLabel* lblComentario;
    QAction* mnuConfig;
    QAction* mnuSai;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Makes the widgets and places them (MDIMainLogLayout.cpp).
    void setUpLayout();

    void selectByKey(QChar key);
    void nextCompany();
    void refuseAfterThreeFailures();
    void setConnectedFields(bool enabled);
    // Closes the window after the box of a failure (an error, the sign-in refused, no
    // connection file): the program ends as a failed start (EndProgramAfterFailure).
    void closeAfterFailure();

    bool startedWithCommandLine_;
    bool openedDatabase_ = false;
    // The last file chosen gave no connection (invalid, or its connection refused); a
    // file is being chosen (see refreshFileList).
    bool choiceRefused_ = false;
    bool choosing_ = false;
    bool closing_ = false;
    bool closingAfterFailure_ = false;
    int failures_ = 0;
};

// The configuration code: a connection file whose connect string is this code opens
// no database and only allows editing the connection files.
QString ConfigurationCode();
