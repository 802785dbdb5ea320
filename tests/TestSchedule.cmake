# Read by ctest (tests/CMakeLists.txt adds it after the test programs' cases are
# discovered), so it may set properties of the discovered cases. A name that no longer
# names a case is passed over.

# The cases that copy the run's demo (CopyRunDemo in tests/support/QxDemo.h) instead of
# making their own: ctest makes it first, once a run for each database, and adds its
# fixture to any run of one of them. A case that takes the demo but is not listed here
# still passes, making its own demo as a case run alone does.
set(qx_run_demo_cases
  Demo.CalendarAndQuotationsCoverTheYearsAhead
  DemoVirtualStock.EachColumnOfAnItemWithDocumentsAddsUpToItsDetailScreen
  DemoVirtualStock.TheDerivedViewsFollowTheProjectedStockOfEveryItem
  DemoVirtualStock.AnItemWithoutDocumentsKeepsItsMovements
  DisbursementDemo.RequisitionsHaveCostsOfTheirLatestReceiptsAndOrdersTheirPayments
  FreightByCteDemo.TheDemoShowsEveryCaseOfTheQuery
  FreightDemo.ACteNamingADemoUnitAndItsNotesIsAcceptedInThatUnit
  LookupDemo.EverySearchFindsRows
  LotDwellDemo.EveryKindOfStayIsThereAndJoinsWithItsItem
  MaintenanceDemo.TheDemoRecordsListAndPassEveryCheck
  StatisticsPrintDemo.TheHistoriesPrintTheirLargestDemoResult
  TypedPaths.EveryFileChooserTakesAWholePathTypedThroughItsCompletionList)
foreach(case IN LISTS qx_run_demo_cases)
  set_tests_properties(${case} PROPERTIES FIXTURES_REQUIRED run_demo_file)
  set_tests_properties(server/${case} PROPERTIES FIXTURES_REQUIRED run_demo_server)
endforeach()

# The longest cases start first, so none of them is left running alone at the end of a
# run: ctest starts cases by their cost, their seconds in earlier runs of this build
# folder (Testing/Temporary/CTestCostData.txt) or, in a new one, the COST given here,
# the seconds they took on an earlier run with eight at once. A case not named here
# takes a few seconds at most. The run's demo comes first of all (tests/CMakeLists.txt).
set(qx_case_costs
  Demo.IsTheSameOnEveryRunOfADay 90
  server/Demo.IsTheSameOnEveryRunOfADay 120
  server/Demo.DocumentedUsersSignInThroughTheConnectionFile 70
  StatisticsPrintDemo.TheHistoriesPrintTheirLargestDemoResult 15
  server/StatisticsPrintDemo.TheHistoriesPrintTheirLargestDemoResult 15
  TypedPaths.EveryFileChooserTakesAWholePathTypedThroughItsCompletionList 20
  server/TypedPaths.EveryFileChooserTakesAWholePathTypedThroughItsCompletionList 20
  server/KilledRun.ADeletionKilledAtEveryStepLeavesEachOrderWholeOrGone 50
  Demo.EveryValueFitsTheWidthOfItsColumnAndEveryAddressIsWhole 40
  Demo.DocumentedUsersSignInThroughTheConnectionFile 37
  FreightDemo.ARunOverTheDemoCteFolderMeetsEveryKindOfLine 32
  server/FreightDemo.ARunOverTheDemoCteFolderMeetsEveryKindOfLine 90
  server/KilledRun.AtEveryStepOrdersStayWholeInTheirRunAndNothingKeepsOthersWaiting 28
  server/DialectStatements.EveryStatementIsWellFormedInEveryDialectWithTypicalAndEmptyFilters 24
  KilledRun.ADeletionKilledAtEveryStepLeavesEachOrderWholeOrGone 15
  DialectStatements.EveryStatementIsWellFormedInEveryDialectWithTypicalAndEmptyFilters 15
  server/ViewJoins.PaddedAndUnpaddedKeysMeetInEveryJoinWhateverThePlan 13
  server/CteServerRestart.TheServerRestartedUnderAnOpenSessionIsTheConnectionErrorNeverAHalfWrittenDocument 12
  WidgetGuard.RefusesScreenHeadersInEngines 12
  KilledRun.AtEveryStepOrdersStayWholeInTheirRunAndNothingKeepsOthersWaiting 12
  ViewJoins.PaddedAndUnpaddedKeysMeetInEveryJoinWhateverThePlan 11
  server/LookupDemo.EverySearchFindsRows 10
  server/DisbursementDemo.RequisitionsHaveCostsOfTheirLatestReceiptsAndOrdersTheirPayments 7
  DisbursementDemo.RequisitionsHaveCostsOfTheirLatestReceiptsAndOrdersTheirPayments 5)
# The cases of a minute or more make whole demos: on a machine shared with other work they
# may take several times as long, so they get three times the time a case may take.
math(EXPR qx_long_case_timeout "${QX_TEST_TIMEOUT} * 3")
while(qx_case_costs)
  list(POP_FRONT qx_case_costs case cost)
  set_tests_properties(${case} PROPERTIES COST ${cost})
  if(cost GREATER_EQUAL 60)
    set_tests_properties(${case} PROPERTIES TIMEOUT ${qx_long_case_timeout})
  endif()
endwhile()

# In the sanitizers' build, the one case that sends the PostgreSQL driver a connect string
# whose braced value is left open runs with that driver's leak on such a string listed
# (tests/sanitizer-suppressions-leaks-open-brace.txt): every other case still reports a
# leak of the driver. (The sanitizer reads the last list it is given.)
if(DEFINED QX_OPEN_BRACE_LEAKS)
  set_tests_properties(server/RefusedConnectionTest.ConnectionSettingsLeftOpenAreRefusedAsUnreadable PROPERTIES
    ENVIRONMENT_MODIFICATION "QX_TEST_DATABASE=set:server;LSAN_OPTIONS=string_append::suppressions=${QX_OPEN_BRACE_LEAKS}")
endif()
