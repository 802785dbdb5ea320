# The test of the sources-alone check (cmake/SourcesAlone.cmake): builds the fixture
# project's unity-built library on the sources of each case below, then runs the
# check's test script on it and holds its verdict and its list of checked sources to
# what the case expects.
#
#   cmake -DQX_SOURCE_DIR=<sources> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P RunCases.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable QX_SOURCE_DIR WORK_DIR GENERATOR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunCases.cmake needs -D${variable}=...")
  endif()
endforeach()

# The library's sources in the order CMake batches them: a, b and c make the first unit,
# d the second; e_own, of a definition of its own, is compiled outside the units.
set(includes_string "#include <string>\n")
set(a "${includes_string}std::string fixtureA() { return \"a\"; }\n")
set(b_alone "${includes_string}std::string fixtureB() { return \"b\"; }\n")
# Compiles in its unit only, after a's include.
set(b_leaning "std::string fixtureB() { return \"b\"; }\n")
set(c "int fixtureC() { return 3; }\n")
set(d "int fixtureD() { return 4; }\n")
set(e_own "int fixtureE() { return FIXTURE_OWN; }\n")

set(failures)
# Builds the fixture on the given text of b and runs the check's test on it; sets
# `result`, `output` and `checked` (the sources the check compiles alone) in the caller.
function(run_case name b later_batch)
  set(project_dir "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${project_dir}")
  foreach(source a c d e_own)
    file(WRITE "${project_dir}/source/${source}.cpp" "${${source}}")
  endforeach()
  file(WRITE "${project_dir}/source/b.cpp" "${b}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${project_dir}/build"
            "-DQX_SOURCE_DIR=${QX_SOURCE_DIR}" "-DFIXTURE_SOURCES=${project_dir}/source"
            "-DFIXTURE_LATER_BATCH=${later_batch}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(code EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${project_dir}/build" --target fixture
      RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  endif()
  if(NOT code EQUAL 0)
    set(result "fixture" PARENT_SCOPE)
    set(output "the fixture did not build:\n${out}" PARENT_SCOPE)
    return()
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${project_dir}/build" -P "${QX_SOURCE_DIR}/cmake/SourcesAloneCase.cmake"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(result ${code} PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
  file(STRINGS "${project_dir}/build/sources-alone/checked.txt" listed)
  set(names)
  foreach(path IN LISTS listed)
    cmake_path(GET path FILENAME file)
    list(APPEND names ${file})
  endforeach()
  set(checked "${names}" PARENT_SCOPE)
endfunction()

# Every source compiles alone: the check passes, and compiles alone only b and c (a and
# d begin their units, e_own is outside them).
run_case(alone "${b_alone}" "")
if(NOT result EQUAL 0)
  list(APPEND failures "with every source complete the check failed:\n${output}")
elseif(NOT checked STREQUAL "b.cpp;c.cpp")
  list(APPEND failures "the check compiled alone \"${checked}\", not \"b.cpp;c.cpp\"")
endif()

# b leans on a's include: the build goes through, the check fails on b.
run_case(leaning "${b_leaning}" "")
if(result EQUAL 0 OR NOT result MATCHES "^[0-9]+$" OR NOT output MATCHES "b\\.cpp:[0-9]+:[0-9]+: error")
  list(APPEND failures "the check let through b, which compiles only after a:\n${output}")
endif()

# The units batched otherwise than the check took them (two to a unit: d now follows c):
# the test fails before compiling anything, naming d.
run_case(regrouped "${b_alone}" 2)
string(FIND "${output}" "d.cpp follows another source and is not checked alone" named)
if(result EQUAL 0 OR NOT result MATCHES "^[0-9]+$" OR named EQUAL -1)
  list(APPEND failures "the check ran on units batched otherwise than it took them:\n${output}")
endif()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
message(STATUS "3 cases of the sources-alone check")
