# sumals_add_qtest(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>])
# A QtTest program run by ctest on the offscreen platform. Unless ENV sets LC_ALL, the test
# process runs in the en_US locale so that number formats and collation do not follow the
# machine's default C locale. An ENV entry SUMALS_DEFAULT_LOCALE=<name> also makes <name> the
# application's default locale (QLocale::setDefault) from the start of the process.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
set(SUMALS_TESTING_DIR ${CMAKE_CURRENT_LIST_DIR})

function(sumals_add_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets ${T_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
  add_test(NAME ${name} COMMAND ${name})
  set(env QT_QPA_PLATFORM=offscreen)
  set(has_lc OFF)
  foreach(e IN LISTS T_ENV)
    if(e MATCHES "^LC_ALL=")
      set(has_lc ON)
    endif()
    if(e MATCHES "^SUMALS_DEFAULT_LOCALE=")
      target_sources(${name} PRIVATE ${SUMALS_TESTING_DIR}/testing/DefaultLocaleFromEnvironment.cpp)
    endif()
  endforeach()
  if(NOT has_lc)
    list(APPEND env LC_ALL=en_US.UTF-8)
  endif()
  list(APPEND env ${T_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS native)
endfunction()

# The locales a test program runs in when what it checks depends on them: English, French, and
# each of them as the system locale (LC_ALL) under the other as the application's default one.
set(SUMALS_LOCALE_VARIANTS en fr en_fr fr_en)

# sumals_locale_env(<variant> <out-var>): the ENV entries of one of SUMALS_LOCALE_VARIANTS.
function(sumals_locale_env variant out)
  if(variant STREQUAL "en")
    set(env LC_ALL=en_US.UTF-8)
  elseif(variant STREQUAL "fr")
    set(env LC_ALL=fr_FR.UTF-8)
  elseif(variant STREQUAL "en_fr")
    set(env LC_ALL=en_US.UTF-8 SUMALS_DEFAULT_LOCALE=fr_FR)
  elseif(variant STREQUAL "fr_en")
    set(env LC_ALL=fr_FR.UTF-8 SUMALS_DEFAULT_LOCALE=en_US)
  else()
    message(FATAL_ERROR "sumals_locale_env: unknown locale variant ${variant}")
  endif()
  set(${out} ${env} PARENT_SCOPE)
endfunction()
