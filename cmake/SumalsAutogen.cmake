# sumals_autogen_follows_sources(<target> <sources>)
# For targets whose sources are globbed: when a header appears (after a pull, say), CMake
# re-globs, but with Ninja the target's autogen step is not run again, and the link then misses
# the new class's meta-object code. When the list of sources differs from the one of the last
# configure, the autogen step's stamp is removed so that the next build runs moc again.
include_guard(GLOBAL)

function(sumals_autogen_follows_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${sources}")
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${content}\n")
    file(WRITE ${list_file} "${content}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()
