# The unity build compiles a library's sources several to a unit, so a source that
# forgets an include, or leans on a name of the source before it, still compiles there
# and fails only in the plain build (QX_UNITY_BUILD=OFF). qx_check_sources_alone()
# makes the target qx_sources_alone, which checks on its own, as the plain build
# compiles it but syntax only (no code, no link), every source of the given libraries
# and programs (the tests' among them: the plain build builds them too) that the build
# itself compiles only after another source:
# - a target that is not unity-built (the programs, the tests' support) compiles each
#   of its sources alone, with the flags the plain build gives it;
# - so does a unity-built target each source that CMake keeps out of its units (one
#   with compile definitions, options, flags or include folders of its own, or marked
#   SKIP_UNITY_BUILD_INCLUSION);
# - and a unit's first source comes before anything else of its unit file, with its
#   target's flags, as in the plain build.
# What is left, the second and later sources of each unit, is about two thirds of the
# sources and of the check's time. Which source is first follows CMake's batching (the
# target's sources in their order, so many to a unit); the test holds that to the unit
# files CMake wrote before it compiles anything (SourcesAloneCase.cmake), so a change in
# the batching, or a unity-built target not given here, fails the test instead of
# leaving a source unchecked.
# Nearly all of a check's time is reading the Qt, GoogleTest and project headers a
# source includes. A precompiled header of them would not be faithful: the compiler
# reads it before the source's first line, and every source begins with its own
# project header, so the Qt headers would come before what the source and its header
# include and let through one that forgets an include of Qt's. The checks go through
# the build's compiler cache instead (ccache, when the build uses it; compile-alone.sh):
# a source whose text, flags and headers are all those of a check that passed, in this
# clone or another, is not read again, and a failed check is never kept. A check the
# cache does not hold costs what it cost without it.
# The test UnitySources.EverySourceCompilesAlone builds it; the build itself does not.
# The check's launcher and its test's script lie beside this file.
set(QX_SOURCES_ALONE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(qx_check_sources_alone)
  set(sources)
  set(libraries)
  set(unit_folders)
  foreach(library IN LISTS ARGN)
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(unity ${library} UNITY_BUILD)
    if(NOT unity)
      continue()
    endif()
    get_target_property(binary_dir ${library} BINARY_DIR)
    list(APPEND unit_folders "${binary_dir}/CMakeFiles/${library}.dir/Unity")
    get_target_property(mode ${library} UNITY_BUILD_MODE)
    get_target_property(batch ${library} UNITY_BUILD_BATCH_SIZE)
    if(NOT batch AND NOT batch STREQUAL "0")
      set(batch 8)
    endif()
    get_target_property(library_sources ${library} SOURCES)
    get_target_property(source_dir ${library} SOURCE_DIR)
    # The check gives each source its library's definitions as a property of the source
    # in the check's folder; in the library's own folder that would take the source out
    # of the library's units.
    if(source_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      message(FATAL_ERROR "qx_check_sources_alone: ${library} lies in the folder that checks it")
    endif()
    # The place of each source in its target's units, counting only those CMake puts in one.
    set(position 0)
    foreach(source IN LISTS library_sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}")
      get_source_file_property(skip "${source}" DIRECTORY "${source_dir}" SKIP_UNITY_BUILD_INCLUSION)
      if(skip)
        continue()
      endif()
      set(own_flags FALSE)
      foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(own "${source}" DIRECTORY "${source_dir}" ${property})
        if(NOT own STREQUAL "NOTFOUND" AND NOT own STREQUAL "")
          set(own_flags TRUE)
        endif()
      endforeach()
      if(own_flags)
        continue()
      endif()
      if(mode AND NOT mode STREQUAL "BATCH")
        # Units of the target's own grouping: every source is checked.
        set(first FALSE)
      elseif(batch EQUAL 0)
        set(first FALSE)
        if(position EQUAL 0)
          set(first TRUE)
        endif()
      else()
        math(EXPR place "${position} % ${batch}")
        set(first FALSE)
        if(place EQUAL 0)
          set(first TRUE)
        endif()
      endif()
      math(EXPR position "${position} + 1")
      if(first)
        continue()
      endif()
      list(APPEND sources "${source}")
      list(APPEND libraries ${library})
    endforeach()
  endforeach()
  if(NOT sources)
    # Units of one source each: the build compiles every source alone.
    return()
  endif()
  add_library(qx_sources_alone OBJECT EXCLUDE_FROM_ALL ${sources})
  foreach(source library IN ZIP_LISTS sources libraries)
    # Each source with its own library's definitions, those of the libraries it
    # links included (the version, the schema's folders, Qt's modules).
    set_property(SOURCE "${source}" TARGET_DIRECTORY qx_sources_alone APPEND PROPERTY
      COMPILE_DEFINITIONS "$<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>")
  endforeach()
  # What the test holds the unit files to: the sources checked here, and where the
  # unity-built targets' unit files are.
  string(REPLACE ";" "\n" checked "${sources}")
  string(REPLACE ";" "\n" folders "${unit_folders}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sources-alone/checked.txt CONTENT "${checked}\n" @ONLY)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sources-alone/unit-folders.txt CONTENT "${folders}\n" @ONLY)
  # Qt's and the drivers' headers as system headers, as in the build; linking only
  # imported targets, the check waits for nothing else to be built.
  target_link_libraries(qx_sources_alone PRIVATE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::Network ODBC::ODBC SQLite::SQLite3
    GTest::gtest Qt6::Test)
  # The program's sources, held to the build's rule on switches.
  target_compile_options(qx_sources_alone PRIVATE -Werror=switch)
  # The build's compiler cache after the check's own launcher.
  set(launcher "${QX_SOURCES_ALONE_DIR}/compile-alone.sh")
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  set_target_properties(qx_sources_alone PROPERTIES
    UNITY_BUILD OFF AUTOMOC OFF
    CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()

# The check as a case of the test run, on the embedded file's side (it needs no
# database). It runs alone, after the cases that are longer in the last run or costed
# higher: compiles beside the other cases, even at the lowest priority, share their
# processors' cores and slowed the whole run. Alone, the check takes a few seconds
# when the cache holds the checks of an earlier run, and some minutes from nothing.
function(qx_test_sources_alone)
  if(NOT TARGET qx_sources_alone)
    return()
  endif()
  add_test(NAME UnitySources.EverySourceCompilesAlone
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${QX_SOURCES_ALONE_DIR}/SourcesAloneCase.cmake)
  set_tests_properties(UnitySources.EverySourceCompilesAlone PROPERTIES LABELS embedded RUN_SERIAL TRUE
    TIMEOUT 1800)
  # The check itself, on a small fixture project (tests/sourcesalone): three configures
  # of a quarter of a minute or so, started among the longer cases.
  add_test(NAME UnitySources.AloneCheckFindsWhatTheUnitsHide
    COMMAND ${CMAKE_COMMAND} -DQX_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/tests/sourcesalone
            "-DGENERATOR=${CMAKE_GENERATOR}" -P ${CMAKE_SOURCE_DIR}/tests/sourcesalone/RunCases.cmake)
  set_tests_properties(UnitySources.AloneCheckFindsWhatTheUnitsHide PROPERTIES LABELS embedded COST 15)
endfunction()
