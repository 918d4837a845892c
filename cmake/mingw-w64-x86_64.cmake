# Cross-compiles for 64-bit Windows with mingw-w64 and runs the test programs under Wine.
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The "-posix" builds carry the winpthreads thread model; the plain compilers use the win32
# model, which has no std::thread or std::mutex.
set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The wine wrapper script prints a warning on every start; the loader itself does not.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0A00")
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0A00")
# Static programs need no mingw DLLs next to them, under Wine or on a user's machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

get_property(darvane_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT darvane_in_try_compile)
  # Programs start at wmain / wWinMain. CMake's own probe programs (try_compile) define main,
  # so the option is given to the project's executables only.
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-municode>")

  # The header-only libraries are installed in /usr/include, which must never reach the mingw
  # compiler (glibc's headers there would shadow mingw's). A folder of links to just those
  # libraries, made in the build tree, stands in for it.
  set(DARVANE_MINGW_HEADERS ${CMAKE_BINARY_DIR}/mingw-headers)
  file(MAKE_DIRECTORY ${DARVANE_MINGW_HEADERS})
  foreach(header_dir nlohmann toml++ CLI)
    if(EXISTS /usr/include/${header_dir} AND NOT EXISTS ${DARVANE_MINGW_HEADERS}/${header_dir})
      file(CREATE_LINK /usr/include/${header_dir} ${DARVANE_MINGW_HEADERS}/${header_dir} SYMBOLIC)
    endif()
  endforeach()
  include_directories(SYSTEM ${DARVANE_MINGW_HEADERS})
endif()
