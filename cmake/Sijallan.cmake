# One call per component: a static library named after its folder.
#
# A library exposes only the folder it owns: its include root in the build tree holds a link to
# that one folder, so "entries/core/x.h" is reachable from whatever links entries_core and
# nothing else is reachable through the project root. A library that does not link Qt Widgets
# (or links only Qt Core) cannot include their headers either; see sijallan_guard_qt.
function(sijallan_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;RESOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_RESOURCES})
  sijallan_expose_folder(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  sijallan_guard_qt(${name} ${ARG_LINKS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()

# The folder (relative to the project) that holds all of a library's sources becomes its only
# public include root.
function(sijallan_expose_folder name)
  set(folder "")
  foreach(src ${ARGN})
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    if(folder STREQUAL "" OR folder MATCHES "^${dir}/")
      set(folder ${dir})
    elseif(NOT dir STREQUAL folder AND NOT dir MATCHES "^${folder}/")
      message(FATAL_ERROR "${name}: sources in ${folder} and ${dir}; a library owns one folder")
    endif()
  endforeach()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# Qt's headers all sit under one root, so linking Qt Core alone still lets <QtWidgets/QWidget>
# compile. Every module's headers include their module's global header first; a private include
# folder ahead of Qt's stops them there for a library that does not link the module.
function(sijallan_guard_qt name)
  set(links ${ARGN})
  set(guards "")
  if(NOT "Qt6::Widgets" IN_LIST links)
    list(APPEND guards QtWidgets/qtwidgetsglobal.h)
  endif()
  if("Qt6::Core" IN_LIST links AND NOT "Qt6::Gui" IN_LIST links AND NOT "Qt6::Widgets" IN_LIST links)
    list(APPEND guards QtGui/qtguiglobal.h QtNetwork/qtnetworkglobal.h)
  endif()
  if(NOT guards)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/qt-guard/${name})
  foreach(header ${guards})
    get_filename_component(module ${header} DIRECTORY)
    file(CONFIGURE OUTPUT ${dir}/${header}
         CONTENT "#error \"${name} does not link ${module}: its headers are out of reach here\"\n")
  endforeach()
  target_include_directories(${name} BEFORE PRIVATE ${dir})
endfunction()

# A GoogleTest executable registered with CTest; tests that need the server
# get its address from the environment the test script exports.
function(sijallan_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
