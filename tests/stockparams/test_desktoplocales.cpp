// The planner's screens on a desktop of each locale the program's users may have (a
// Portuguese one first, a German one, an American one and "C"), each in a time zone of
// its own: the stock parameters and the stock coverage show their quantities in the
// program's own forms ("." thousands, "," decimals) and take them typed in those forms,
// whatever the desktop's, and what was typed is stored as typed.
//
// Each desktop is a copy of this test program started with that locale and time zone in
// its environment, as a workstation starts the program, running the screens' own tests
// there, each in a process of its own as every test runs.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(PlannerScreensOnEveryDesktop, ShowAndTakeTheProgramsFormsWhateverTheDesktopsLocaleAndZone)
{
    const struct {
        const char* locale;
        const char* zone;
    } desktops[] = {
        {"pt_BR.UTF-8", "America/Sao_Paulo"},
        {"de_DE.UTF-8", "Europe/Berlin"},
        {"en_US.UTF-8", "Pacific/Kiritimati"},
        {"C", "Pacific/Pago_Pago"},
    };
    // A record read and shown, each field checked as typed; the widest quantities typed
    // with their thousands and stored, listed and read again; the coverage's days shown
    // and its bounds typed and checked.
    const char* const screenTests[] = {
        "Maintenance.AConfirmedItemShowsItsRecordAndMayBeChanged",
        "Maintenance.TheWidestQuantitiesAreStoredReadAndShownAsTheDatabaseKeepsThem",
        "Coverage.TheRangesKeepTheRoundedCoveragesBetweenTheirBounds",
    };
    for (const auto& desktop : desktops) {
        for (const char* screenTest : screenTests) {
            SCOPED_TRACE(std::string(desktop.locale) + " in " + desktop.zone + ": " + screenTest);
            QProcess run;
            run.setProgram(QCoreApplication::applicationFilePath());
            run.setArguments({QStringLiteral("--gtest_filter=") + QString::fromLatin1(screenTest)});
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LANG"), QString::fromLatin1(desktop.locale));
            env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(desktop.locale));
            env.insert(QStringLiteral("TZ"), QString::fromLatin1(desktop.zone));
            run.setProcessEnvironment(env);
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start();
            ASSERT_TRUE(run.waitForFinished(120000));
            const QByteArray output = run.readAll();
            EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
            EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        }
    }
}

}  // namespace
