#pragma once
// The operation log of an item (LOGALOGI), newest first: the caller's statement selects
// ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao and ALOGI_Matricula of one company, unit and
// item without an ORDER BY; the list orders it by date and time, latest first.
#include "dialogs/ui/ListDialog.h"

class QLabel;

class frmGridLogItem : public ListDialog {
    Q_OBJECT
public:
    frmGridLogItem(const QString& title, const QString& sql);

    QLabel* lblMensagem;

protected:
    void prepareGrid() override;
    bool readRows(DbConnection& source, const std::function<int()>& nextRow) override;
    void widenColumns() override;
    SortChoice sortFor(int col, bool toggle) const override;

private:
    QString sql_;
};

// Shows the log list `sql` selects, captioned `title`.
void OpenItemLog(const QString& title, const QString& sql);
