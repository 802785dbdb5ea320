# Precompiled headers, made once and reused by every target of a kind: parsing the Qt
# and standard headers is about a third of each source's compile. A precompiled header
# is only valid for the flags it was made with, so each kind has its owner: the
# static libraries (-fPIC) reuse qx_pch_core or qx_pch_screens, the test programs
# (-fPIE) reuse the first of them. A compiler cache takes them with the sloppiness
# set in CMakeLists.txt.
option(QX_PRECOMPILED_HEADERS "Share precompiled headers between targets" ON)

if(QX_PRECOMPILED_HEADERS)
  add_library(qx_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Owner.cpp)
  target_link_libraries(qx_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(qx_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Core.h)
  add_library(qx_pch_screens STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Owner.cpp)
  target_link_libraries(qx_pch_screens PRIVATE Qt6::Widgets)
  target_precompile_headers(qx_pch_screens PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Screens.h)
endif()

# qx_use_pch(target core|screens|tests): the target reuses the shared header of its
# kind; the first test program to ask makes the tests' one.
function(qx_use_pch target kind)
  if(NOT QX_PRECOMPILED_HEADERS)
    return()
  endif()
  if(kind STREQUAL "tests")
    get_property(owner GLOBAL PROPERTY QX_PCH_TESTS_OWNER)
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Tests.h)
      set_property(GLOBAL PROPERTY QX_PCH_TESTS_OWNER ${target})
    endif()
  elseif(kind STREQUAL "own-core")
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Core.h)
  elseif(kind STREQUAL "own-screens")
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Screens.h)
  else()
    target_precompile_headers(${target} REUSE_FROM qx_pch_${kind})
  endif()
endfunction()
