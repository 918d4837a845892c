# GoogleTest for both trees, and the Wine test prefix of the Windows tree.
#
#   darvane_add_wine_test(<name> <target> [ARGS <args...>])
#     Runs the Windows program <target> under Wine in the build tree's private prefix. The
#     prefix is made once by the setup fixture "wine_prefix" and shares one persistent
#     wineserver with every other Wine test. Drive Z: (the whole Linux file system) is removed
#     from it; B: is this build tree (the programs are B:\<folder>\<name>.exe) and S: the
#     scratch folder DARVANE_WINE_SCRATCH for files the tests write. HOME is a folder beside the
#     prefix, so that nothing Wine writes to a home folder reaches this machine's.
#
# Included by every folder that adds tests. The variables below are set in the including folder's
# scope each time; GoogleTest of the Windows tree and the prefix's fixture are made only once.

if(WIN32)
  get_property(darvane_googletest_added GLOBAL PROPERTY darvane_googletest_added)
  if(NOT darvane_googletest_added)
    set_property(GLOBAL PROPERTY darvane_googletest_added ON)
    # GoogleTest built for the target from the sources Debian ships.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gmock ALIAS gmock)
    endif()
  endif()
else()
  find_package(GTest REQUIRED)
endif()

set(DARVANE_WINE_LOADER /usr/lib/wine/wine64)
set(DARVANE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(DARVANE_WINE_SCRATCH ${CMAKE_BINARY_DIR}/wine/scratch)
# winemenubuilder is off: Wine starts it on every shell notification of changed file
# associations, and it writes desktop menus and MIME types into the home folder.
set(DARVANE_WINE_ENVIRONMENT
  WINEPREFIX=${DARVANE_WINE_PREFIX}
  HOME=${CMAKE_BINARY_DIR}/wine/home
  WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=")

get_property(darvane_wine_fixture_added GLOBAL PROPERTY darvane_wine_fixture_added)
if(WIN32 AND NOT darvane_wine_fixture_added)
  set_property(GLOBAL PROPERTY darvane_wine_fixture_added ON)
  set(prefix_script ${CMAKE_CURRENT_LIST_DIR}/wine/wine-prefix.sh)
  # Holds the prefix's desktop through the run (see the source); the set-up starts it from
  # <build>/wine/desktop_keeper.exe.
  add_executable(wine_desktop_keeper WIN32 ${CMAKE_CURRENT_LIST_DIR}/wine/desktop_keeper_win32.cpp)
  target_link_libraries(wine_desktop_keeper PRIVATE shell32)
  set_target_properties(wine_desktop_keeper PROPERTIES
    OUTPUT_NAME desktop_keeper RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine)
  add_test(NAME wine_prefix_setup
    COMMAND sh ${prefix_script} setup ${DARVANE_WINE_PREFIX} ${DARVANE_WINE_SCRATCH} ${CMAKE_BINARY_DIR})
  add_test(NAME wine_prefix_cleanup
    COMMAND sh ${prefix_script} cleanup ${DARVANE_WINE_PREFIX})
  set_tests_properties(wine_prefix_setup PROPERTIES
    FIXTURES_SETUP wine_prefix ENVIRONMENT "${DARVANE_WINE_ENVIRONMENT}" LABELS wine)
  set_tests_properties(wine_prefix_cleanup PROPERTIES
    FIXTURES_CLEANUP wine_prefix ENVIRONMENT "${DARVANE_WINE_ENVIRONMENT}" LABELS wine)
endif()

function(darvane_add_wine_test name target)
  cmake_parse_arguments(T "" "" "ARGS" ${ARGN})
  # Without the private prefix the program would run in the user's ~/.wine, with drive Z:.
  if(NOT DARVANE_WINE_ENVIRONMENT MATCHES "WINEPREFIX=")
    message(FATAL_ERROR "darvane_add_wine_test(${name}): include(DarvaneTesting) in this folder first")
  endif()
  add_test(NAME ${name} COMMAND ${target} ${T_ARGS} ${T_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "${DARVANE_WINE_ENVIRONMENT}"
    LABELS wine)
endfunction()
