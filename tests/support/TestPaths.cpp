/*
 * Hands the tests the values the build passes to this source as macros, each a string literal
 * turned into a Qt string or byte array at compile time. A changed value takes effect once this
 * source is compiled again, and nothing here checks that a path exists.
 */
#include "tests/support/TestPaths.h"

namespace TestPaths {
QString sourceDir() { return QStringLiteral(QX_SOURCE_DIR); }
QString extPath() { return QStringLiteral(QX_EXT_PATH); }
QString noForeignKeysExtPath() { return QStringLiteral(QX_NOFK_EXT_PATH); }
QString demoPath() { return QStringLiteral(QX_DEMO_PATH); }
QString programPath() { return QStringLiteral(QX_PROGRAM_PATH); }
QString testProgramPath() { return QStringLiteral(QX_TEST_PROGRAM_PATH); }
QString goldenDir() { return QStringLiteral(QX_GOLDEN_DIR); }
QString schemaDir() { return QStringLiteral(QX_SCHEMA_DIR); }
QString pgHost() { return QStringLiteral(QX_TEST_PGHOST); }
QString runDemoDir() { return QStringLiteral(QX_TEST_DEMO_DIR); }
QString schemaTemplateDir() { return QStringLiteral(QX_TEST_SCHEMA_DIR); }
QByteArray odbcSysIni() { return QByteArrayLiteral(QX_ODBCSYSINI); }
}  // namespace TestPaths
