#pragma once
// The ODBC side the parts of the database session share, and nothing else of the
// program includes: the driver manager's headers, the one environment every connection
// is allocated in, and the plain copies between the program's texts and the driver's
// wide characters. The rest of the program reaches the database through
// platform/DbSession.h alone.
#include <QString>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use two-byte wide characters");

// The ODBC 3 environment of every connection of the process, allocated once.
inline SQLHENV sharedEnvironment()
{
    static SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h);
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

// The program's text as the driver's wide characters, for a statement or a connect string.
inline std::u16string toWide(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

// A plain copy: the driver's text needs no byte-order detection.
inline QString fromWide(const SQLWCHAR* p, qsizetype chars)
{
    return QString(reinterpret_cast<const QChar*>(p), chars);
}
