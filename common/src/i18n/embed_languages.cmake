# Turns the language tables in languages/<code>.toml into one C++ source, so that the texts
# travel inside the program and translators edit plain TOML files. The order of the list is
# the order in which a language code is searched.
set(DARVANE_LANGUAGE_CODES ar de en es fr it ja nl pl pt ru tr zh)

function(darvane_embed_languages target)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/languages)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/i18n/embedded_languages.cpp)
  set(delimiter darvane_toml)
  set(rows "")
  foreach(code IN LISTS DARVANE_LANGUAGE_CODES)
    set(file ${dir}/${code}.toml)
    file(READ ${file} text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${file} holds the raw-string delimiter ${delimiter}")
    endif()
    string(APPEND rows "    {\"${code}\", R\"${delimiter}(${text})${delimiter}\"},\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endforeach()

  set(content "// Generated from common/src/i18n/languages/*.toml by embed_languages.cmake.\n")
  string(APPEND content "#include \"i18n/language_tables.h\"\n\nnamespace darvane {\nnamespace {\n")
  string(APPEND content "constexpr language_table tables[] = {\n${rows}};\n}  // namespace\n\n")
  string(APPEND content "std::span<const language_table> embedded_language_tables() { return tables; }\n\n")
  string(APPEND content "}  // namespace darvane\n")

  # Written only when it changed, so that a new configure run does not rebuild it.
  set(old "")
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${out} "${content}")
  endif()
  target_sources(${target} PRIVATE ${out})
endfunction()
