# The widget guard's test: configures the fixture project once per include an engine
# source may hold, and checks that the configure stops on every screen or widget header
# and goes through on the others.
#
#   cmake -DQX_SOURCE_DIR=<sources> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P RunCases.cmake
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
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 line)
  list(GET parts 1 expected)
  math(EXPR index "${index} + 1")
  set(project_dir "${WORK_DIR}/case${index}")
  file(REMOVE_RECURSE "${project_dir}")
  file(WRITE "${project_dir}/source/Engine.cpp" "${line}\n\nint engine() { return 0; }\n")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${project_dir}/build"
            "-DQX_SOURCE_DIR=${QX_SOURCE_DIR}" "-DENGINE_SOURCE=${project_dir}/source/Engine.cpp"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  string(FIND "${errors}" "must not include screen headers" refusal)
  if(expected STREQUAL "refused" AND (result EQUAL 0 OR refusal EQUAL -1))
    list(APPEND failures "configure went through (or failed otherwise) with: ${line}\n${errors}")
  elseif(expected STREQUAL "accepted" AND NOT result EQUAL 0)
    list(APPEND failures "configure stopped with: ${line}\n${errors}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
message(STATUS "${index} includes checked")
