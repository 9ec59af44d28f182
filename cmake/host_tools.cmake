# Programs the build runs on this machine to make files for the game
# (tools/), built against the machine's own SDL2 family:
#   hookfin_host_tool(<variable> <name> <source>
#                     MODULES <pkg-config module>... TARGETS <target>...
#                     DEPENDS <file>...)
# sets <variable> to the command that runs the program. A desktop build
# builds it as one of its targets, linked to TARGETS; a page build
# (emscripten) compiles it with the machine's own C++ compiler against
# Debian's packages of MODULES. DEPENDS: headers it includes.
if(EMSCRIPTEN)
  find_program(HOOKFIN_HOST_CXX NAMES c++ g++ PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(HOOKFIN_HOST_PKG_CONFIG pkg-config PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()

function(hookfin_host_tool variable name source)
  cmake_parse_arguments(PARSE_ARGV 3 tool "" "" "MODULES;TARGETS;DEPENDS")
  if(EMSCRIPTEN)
    # emcmake points pkg-config at emscripten's own folders: the tool wants
    # the machine's.
    execute_process(
      COMMAND env -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_SYSROOT_DIR
              ${HOOKFIN_HOST_PKG_CONFIG} --cflags --libs ${tool_MODULES}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${name} is built with the machine's ${tool_MODULES}: install their -dev packages (scripts/packages.sh)")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(program ${CMAKE_BINARY_DIR}/host-tools/${name})
    add_custom_command(OUTPUT ${program}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host-tools
      COMMAND ${HOOKFIN_HOST_CXX} -std=c++17 -O1 -I${PROJECT_SOURCE_DIR}/src ${source} -o ${program} ${flags}
      DEPENDS ${source} ${tool_DEPENDS}
      VERBATIM)
    set(${variable} ${program} PARENT_SCOPE)
  else()
    if(NOT TARGET ${name})
      add_executable(${name} ${source})
      target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
      target_link_libraries(${name} PRIVATE ${tool_TARGETS})
    endif()
    set(${variable} ${name} PARENT_SCOPE)
  endif()
endfunction()
