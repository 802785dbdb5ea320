#pragma once
// Where the build put what the tests use: the source tree, the SQLite extension, the
// demo generator, the golden files. Kept out of the test sources' compile flags so a
// test compiles the same in every build folder (and a compiler cache can reuse it).
#include <QByteArray>
#include <QString>

namespace TestPaths {
QString sourceDir();
QString extPath();
// The SQLite extension with which a connection's foreign keys stay off
// (tests/support/NoForeignKeysExt.c).
QString noForeignKeysExtPath();
QString demoPath();
// The program, build/bin/qx of this build folder.
QString programPath();
// The tests' build of the program (tests/program/main.cpp), which answers its boxes as a
// test names them (tests/support/ProgramProcess.h).
QString testProgramPath();
QString goldenDir();
QString schemaDir();
QString pgHost();
QString runDemoDir();
// Where the tests keep the empty schema they copy (tests/support/TestDb.cpp).
QString schemaTemplateDir();
QByteArray odbcSysIni();
}  // namespace TestPaths
