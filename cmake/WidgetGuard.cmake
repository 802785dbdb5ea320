# The build's widget guard: the engine libraries, and the programs made of them alone,
# must build without widgets. qx_widget_free() registers such a target;
# qx_check_widget_free(), called once every target exists, fails the configure when
# one of them links a widget, Gui, print or chart module (directly or through another
# library) or when one of its sources includes a screen header.
#
# A screen header is any header under a folder named ui, however the include spells
# the way there ("purchasing/ui/x.h", "ui/x.h" beside the source, "../purchasing/ui/x.h",
# "./ui/x.h"), or a header of the widget, Gui, print or chart modules
# (<QtWidgets/QLineEdit>, <QtWidgets>): the Qt include root every Qt target sees would
# otherwise let an engine reach them without linking the module.
set(QX_WIDGET_MODULES Qt6::Widgets Qt6::Gui Qt6::PrintSupport Qt6::Charts)
set(QX_SCREEN_INCLUDE_REGEX
    "^[ \t]*#[ \t]*include[ \t]*[<\"](([^\">]*/)?ui/|Qt(Widgets|Gui|PrintSupport|Charts)[/>\"])")

function(qx_widget_free target)
  set_property(GLOBAL APPEND PROPERTY QX_WIDGET_FREE_TARGETS ${target})
endfunction()

# Walks each widget-free target's link closure breadth first, remembering by which
# libraries every one was reached, so the message names the whole path.
function(qx_check_widget_free)
  # Libraries first, in the order they were made (each after those it links), so the
  # message names the library nearest the fault rather than a program built on it.
  get_property(registered GLOBAL PROPERTY QX_WIDGET_FREE_TARGETS)
  set(libraries)
  set(programs)
  foreach(target IN LISTS registered)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    else()
      list(APPEND libraries ${target})
    endif()
  endforeach()
  foreach(root IN LISTS libraries programs)
    set(queue ${root})
    set(seen ${root})
    string(MAKE_C_IDENTIFIER "${root}" id)
    set(path_${id} ${root})
    while(queue)
      list(POP_FRONT queue current)
      string(MAKE_C_IDENTIFIER "${current}" id)
      set(path "${path_${id}}")
      get_target_property(aliased ${current} ALIASED_TARGET)
      get_target_property(type ${current} TYPE)
      get_target_property(imported ${current} IMPORTED)
      set(links)
      if(aliased)
        set(links ${aliased})
      else()
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
          get_target_property(direct ${current} LINK_LIBRARIES)
          if(direct)
            list(APPEND links ${direct})
          endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
          list(APPEND links ${interface})
        endif()
      endif()
      foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(NOT TARGET "${link}" OR link IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${link})
        string(MAKE_C_IDENTIFIER "${link}" id)
        set(path_${id} "${path} -> ${link}")
        if(link IN_LIST QX_WIDGET_MODULES)
          message(FATAL_ERROR "${root} must not link widgets, but links ${link}: ${path_${id}}")
        endif()
        list(APPEND queue ${link})
      endforeach()
    endwhile()

    get_target_property(sources ${root} SOURCES)
    get_target_property(source_dir ${root} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}")
      if(NOT EXISTS "${source}")
        continue()
      endif()
      file(STRINGS "${source}" screen_includes REGEX "${QX_SCREEN_INCLUDE_REGEX}")
      if(screen_includes)
        list(GET screen_includes 0 first)
        string(STRIP "${first}" first)
        message(FATAL_ERROR "${root} must not include screen headers, but ${source} has ${first}")
      endif()
    endforeach()
  endforeach()
endfunction()
