# Shared build rules: every target of ours gets the same warnings and, in the test build,
# the same sanitizers, so a fault found in one library cannot hide in another.

function(gx_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # ./test and CI stop on any warning; a player's build with another compiler version goes on.
  if(GX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12's optimiser takes std::string's own operator+ (a literal plus a temporary) for
    # an overlapping copy of 2^63 bytes (GCC bug 105651, fixed in GCC 13). Only this
    # compiler, only this warning.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(GX_FUZZ)
    # Coverage for libFuzzer in everything it reaches; only the fuzz targets link its main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(GX_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# gx_library(NAME SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(gx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  gx_target_defaults(${name})
endfunction()

# gx_test(NAME SOURCES ... DEPS ... [LABELS ...])
function(gx_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gx_target_defaults(${name})
  set(env "")
  if("gui" IN_LIST ARG_LABELS)
    # Mesa writes compiled shaders to its disk cache from a thread of its own; still at work
    # when a windowed test ends, it crashed the leak checker's stop of every thread.
    set(env "MESA_SHADER_CACHE_DISABLE=true")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${env}")
endfunction()

# gx_embed_text(TARGET FILE NAME): compiles FILE (relative to the current source folder) into
# TARGET as `std::string_view NAME()`, rebuilt whenever the file changes.
function(gx_embed_text target file name)
  set(input ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DINPUT_NAME=${file} -DOUTPUT=${output} -DNAME=${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
