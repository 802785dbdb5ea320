# The unity build compiles a library's sources several to a unit, so a source that
# forgets an include, or leans on a name of the source before it, still compiles there
# and fails only in the plain build (QX_UNITY_BUILD=OFF). qx_check_sources_alone()
# makes the target qx_sources_alone, which checks every source of the given libraries
# and programs (the tests' among them: the plain build builds them too) on its own, as
# the plain build compiles it but syntax only: no code, no link.
# The test UnitySources.EverySourceCompilesAlone builds it; the build itself does not.
function(qx_check_sources_alone)
  add_library(qx_sources_alone OBJECT EXCLUDE_FROM_ALL)
  set(sources)
  foreach(library IN LISTS ARGN)
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(library_sources ${library} SOURCES)
    get_target_property(source_dir ${library} SOURCE_DIR)
    foreach(source IN LISTS library_sources)
      if(source MATCHES "\\.cpp$")
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}")
        list(APPEND sources "${source}")
        # Each source with its own library's definitions, those of the libraries it
        # links included (the version, the schema's folders, Qt's modules).
        set_property(SOURCE "${source}" TARGET_DIRECTORY qx_sources_alone APPEND PROPERTY
          COMPILE_DEFINITIONS "$<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>")
        # And the source's own (the tests' paths reach one test source that way).
        get_source_file_property(own "${source}" DIRECTORY "${source_dir}" COMPILE_DEFINITIONS)
        if(own)
          set_property(SOURCE "${source}" TARGET_DIRECTORY qx_sources_alone APPEND PROPERTY
            COMPILE_DEFINITIONS "${own}")
        endif()
      endif()
    endforeach()
  endforeach()
  target_sources(qx_sources_alone PRIVATE ${sources})
  # Qt's and the drivers' headers as system headers, as in the build; linking only
  # imported targets, the check waits for nothing else to be built.
  target_link_libraries(qx_sources_alone PRIVATE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::Network ODBC::ODBC SQLite::SQLite3
    GTest::gtest Qt6::Test)
  # The program's sources, held to the build's rule on switches.
  target_compile_options(qx_sources_alone PRIVATE -Werror=switch)
  set_target_properties(qx_sources_alone PROPERTIES
    UNITY_BUILD OFF AUTOMOC OFF
    CXX_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/compile-alone.sh")
endfunction()

# The check as a case of the test run, on the embedded file's side (it needs no
# database). It runs alone, after the cases that are longer in the last run or costed
# higher: compiles beside the other cases, even at the lowest priority, share their
# processors' cores and slowed the whole run, where alone the check takes its minute or two.
function(qx_test_sources_alone)
  if(NOT TARGET qx_sources_alone)
    return()
  endif()
  add_test(NAME UnitySources.EverySourceCompilesAlone
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target qx_sources_alone)
  set_tests_properties(UnitySources.EverySourceCompilesAlone PROPERTIES LABELS embedded RUN_SERIAL TRUE
    TIMEOUT 1800)
endfunction()
