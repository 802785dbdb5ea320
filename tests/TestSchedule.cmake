# Read by ctest (tests/CMakeLists.txt adds it after the test programs' cases are
# discovered), so it may set properties of the discovered cases. A name that no longer
# names a case is passed over.

# The cases that copy the run's demo (CopyRunDemo in tests/support/QxDemo.h) instead of
# making their own: ctest makes it first, once a run for each database, and adds its
# fixture to any run of one of them. A case that takes the demo but is not listed here
# still passes, making its own demo as a case run alone does.
set(qx_run_demo_cases
  DemoVirtualStock.EachColumnOfAnItemWithDocumentsAddsUpToItsDetailScreen
  DemoVirtualStock.TheDerivedViewsFollowTheProjectedStockOfEveryItem
  DemoVirtualStock.AnItemWithoutDocumentsKeepsItsMovements
  DisbursementDemo.RequisitionsHaveCostsOfTheirLatestReceiptsAndOrdersTheirPayments
  FreightByCteDemo.TheDemoShowsEveryCaseOfTheQuery
  FreightDemo.ACteNamingADemoUnitAndItsNotesIsAcceptedInThatUnit
  LookupDemo.EverySearchFindsRows
  LotDwellDemo.EveryKindOfStayIsThereAndJoinsWithItsItem
  MaintenanceDemo.TheDemoRecordsListAndPassEveryCheck)
foreach(case IN LISTS qx_run_demo_cases)
  set_tests_properties(${case} PROPERTIES FIXTURES_REQUIRED run_demo_file)
  set_tests_properties(server/${case} PROPERTIES FIXTURES_REQUIRED run_demo_server)
endforeach()
