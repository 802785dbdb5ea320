/* An SQLite extension for the tests: loaded through a connect string (LoadExt=), it
 * makes its connection pass over every setting of the foreign_keys pragma without a
 * word, as an SQLite built without foreign keys (SQLITE_OMIT_FOREIGN_KEY) or a host
 * that forbids the setting does. The pragma then reads back 0 on that connection,
 * whatever was asked. */
#include <sqlite3ext.h>
/* SQLITE_EXTENSION_INIT1 without its external name: a process that loads this beside
 * the program's own extension holds two of them. */
static const sqlite3_api_routines* sqlite3_api = 0;

static int passOverForeignKeySettings(void* unused, int action, const char* pragma, const char* value,
                                      const char* database, const char* trigger)
{
    (void)unused;
    (void)database;
    (void)trigger;
    if (action == SQLITE_PRAGMA && value && pragma && sqlite3_stricmp(pragma, "foreign_keys") == 0)
        return SQLITE_IGNORE;
    return SQLITE_OK;
}

#ifdef _WIN32
__declspec(dllexport)
#endif
int sqlite3_qxnofkext_init(sqlite3* db, char** error, const sqlite3_api_routines* api)
{
    (void)error;
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_set_authorizer(db, passOverForeignKeySettings, 0);
}
