# Settings of the browser build (emcmake cmake, Debian's emscripten), made
# before any target so that every object file, GoogleTest's included, and
# every test program gets them.

# EConvertError is a C++ exception: thrown and caught as WebAssembly
# exceptions, in the compile and at the link (one mode for every object).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# emcc's JavaScript optimiser, run at an optimising link, needs acorn; on
# Debian it is node-acorn under /usr/share/nodejs, which node looks in only
# through NODE_PATH. Given to the link itself, so a plain shell builds too.
if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# The toolchain runs test programs under node, with the options emcmake
# gives (3.1.6 gives --experimental-wasm-threads, which Node 20 refuses and
# no program here needs). Each option is kept only if this node takes it.
# From Node 18 on, the runtime that emcc writes tries fetch() for the .wasm
# beside the program, which fails on a file path; with fetch turned off it
# reads the file. Targets made from here on take the emulator from this
# variable.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 lotsplit_node)
  set(lotsplit_emulator ${lotsplit_node})
  set(lotsplit_node_options ${CMAKE_CROSSCOMPILING_EMULATOR} --no-experimental-fetch)
  list(REMOVE_AT lotsplit_node_options 0)
  list(REMOVE_DUPLICATES lotsplit_node_options)
  foreach(option IN LISTS lotsplit_node_options)
    execute_process(COMMAND ${lotsplit_node} ${option} -e 0
                    RESULT_VARIABLE lotsplit_node_takes_it OUTPUT_QUIET ERROR_QUIET)
    if(lotsplit_node_takes_it EQUAL 0)
      list(APPEND lotsplit_emulator ${option})
    endif()
  endforeach()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${lotsplit_emulator})
  message(STATUS "WebAssembly programs run as: ${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
