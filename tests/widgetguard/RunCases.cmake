# The widget guard's test: configures the fixture project on engine sources holding the
# includes of the cases below, and checks that the configure stops on every screen or
# widget header and goes through on the others.
#
#   cmake -DQX_SOURCE_DIR=<sources> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P RunCases.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable QX_SOURCE_DIR WORK_DIR GENERATOR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunCases.cmake needs -D${variable}=...")
  endif()
endforeach()

# Each case: the include line, then "refused" or "accepted".
set(cases
  "#include \"purchasing/ui/frmCeiQXOca.h\"|refused"
  "#include <purchasing/ui/frmCeiQXOca.h>|refused"
  "#include \"ui/frmCeiQXOca.h\"|refused"
  "  #  include \"ui/frmCeiQXOca.h\"|refused"
  "#include \"./ui/frmCeiQXOca.h\"|refused"
  "#include \"../purchasing/ui/frmCeiQXOca.h\"|refused"
  "#include \"../../qx/freight/ui/frmCeiQXFrD.h\"|refused"
  "#include <QtWidgets/QLineEdit>|refused"
  "#include <QtWidgets>|refused"
  "#include <QtGui/QColor>|refused"
  "#include <QtPrintSupport/QPrinter>|refused"
  "#include <QtCharts/QChart>|refused"
  "#include \"common/Decimal.h\"|accepted"
  "#include \"purchasing/LateInstalments.h\"|accepted"
  "#include <QtCore/QString>|accepted"
  "#include <QString>|accepted"
  "#include \"gui/Helper.h\"|accepted"
  "#include \"build/ui_frmCeiQXOca.h\"|accepted"
  "// #include \"ui/frmCeiQXOca.h\"|accepted"
)

set(failures)
set(passing)
set(index 0)
# Configures the fixture on an engine source of the given lines; sets `result` and
# `refused` (whether the guard stopped it) in the caller.
function(configure_engine name lines)
  set(project_dir "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${project_dir}")
  list(JOIN lines "\n" text)
  file(WRITE "${project_dir}/source/Engine.cpp" "${text}\n\nint engine() { return 0; }\n")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${project_dir}/build"
            "-DQX_SOURCE_DIR=${QX_SOURCE_DIR}" "-DENGINE_SOURCE=${project_dir}/source/Engine.cpp"
    RESULT_VARIABLE code
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  string(FIND "${errors}" "must not include screen headers" refusal)
  set(result ${code} PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
  if(refusal EQUAL -1)
    set(refused FALSE PARENT_SCOPE)
  else()
    set(refused TRUE PARENT_SCOPE)
  endif()
endfunction()

# Each refusal stops the configure, so each gets one of its own; the includes that must
# pass share one source.
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 line)
  list(GET parts 1 expected)
  math(EXPR index "${index} + 1")
  if(expected STREQUAL "accepted")
    list(APPEND passing "${line}")
    continue()
  endif()
  configure_engine(case${index} "${line}")
  if(result EQUAL 0 OR NOT refused)
    list(APPEND failures "configure went through (or failed otherwise) with: ${line}\n${errors}")
  endif()
endforeach()
configure_engine(passing "${passing}")
if(NOT result EQUAL 0)
  list(APPEND failures "configure stopped with the includes that must pass:\n${errors}")
endif()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
message(STATUS "${index} includes checked")
