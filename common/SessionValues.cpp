#include "common/SessionValues.h"

#include "common/SessionRegistry.h"

#include <QCoreApplication>
#include <QStringList>

QString DbDialect;
QString ConnectString;
QString DbDecimalSeparator;
QString SpecificRoutines;
QString ConnectionFileName;
QString ModuleCall;

QString UserId;
QString CompanyCode;
QString CompanyName;
QString CompanyShortName;
QString CompanyCurrency;
bool UserHasFunctionList = false;
QString AutoArrangeWindows;
QString CompanyPartnerType;
QString CompanyPartnerCode;
QString BillingAddressNo;
QString OrderAddressNo;
QString AttachmentFolder;

QString ActiveProgram;
QString ActiveProgramTitle;

DbConnection& SessionDatabase()
{
    // Made once and never destroyed: the program's end closes it (CloseSession) on its
    // way out of its entry, however the run ended, and a function's static object would
    // otherwise be destroyed at the process's end in no set order with the objects its
    // close touches.
    static auto* const db = new DbConnection;
    return *db;
}

void OpenSession()
{
    QCoreApplication::processEvents();
    EndSession(SessionDatabase());
    SessionDatabase().close();
    QCoreApplication::processEvents();
    SessionDatabase().setDialect(DbDialect);
    SessionDatabase().open(ConnectString);
    QCoreApplication::processEvents();
}

void CloseSession()
{
    EndSession(SessionDatabase());
    SessionDatabase().close();
}

std::unique_ptr<DbConnection> OpenOwnConnection()
{
    auto c = std::make_unique<DbConnection>();
    c->setDialect(DbDialect);
    c->open(ConnectString);
    return c;
}

DbConnection& KeptOwnConnection(std::unique_ptr<DbConnection>& own)
{
    if (!own || !own->isOpen() || own->isLost())
        own = OpenOwnConnection();
    else
        own->reopenIfEndedBeforeNextRead();
    return *own;
}

long long RunWrite(DbConnection& db, const QStringList& statements)
{
    DbTransaction t(db);
    long long rows = 0;
    for (const QString& s : statements)
        rows += t.execute(s);
    t.commit();
    return rows;
}

long long RunWrite(DbConnection& db, const QString& statement) { return RunWrite(db, QStringList{statement}); }

long long RunWrite(const QStringList& statements) { return RunWrite(SessionDatabase(), statements); }

long long RunWrite(const QString& statement) { return RunWrite(QStringList{statement}); }
