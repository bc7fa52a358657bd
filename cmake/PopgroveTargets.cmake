# Helpers shared by every folder's CMakeLists.txt.

# Warnings and sanitizers for a target of our own code.
function(popgrove_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(POPGROVE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 misfires in optimised builds: -Wrestrict, -Wstringop-overflow and -Warray-bounds on libstdc++'s string
    # and vector code, -Wmismatched-new-delete on coroutine frames with their own operator delete.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds -Wno-mismatched-new-delete)
  endif()
  if(POPGROVE_SANITIZE)
    # GCC 12 reports false maybe-uninitialized warnings inside libstdc++ (std::regex, std::function)
    # once sanitizer instrumentation is inlined; the dev build keeps the warning.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  popgrove_unity(${target})
  popgrove_extern_templates(${target})
endfunction()

# The JSON library's and fmt's heaviest templates are generated once instead of in every file that
# parses, dumps or logs (src/engine/templates/ExternTemplates.h): most of the build's code generation.
option(POPGROVE_EXTERN_TEMPLATES "Generate the JSON and fmt templates once (src/engine/templates)" ON)
function(popgrove_extern_templates target)
  if(POPGROVE_EXTERN_TEMPLATES)
    target_compile_options(${target} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/src/engine/templates/ExternTemplates.h")
    target_link_libraries(${target} PRIVATE popgrove_templates)
  endif()
endfunction()

if(POPGROVE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Unity builds: compiling several sources of a target as one translation unit parses the shared
# headers (the JSON library, spdlog, the standard library) once per batch instead of once per file,
# which is most of the build's time. Batches stay small so that an edit recompiles little and a
# name clash between two files' anonymous namespaces stays rare (rename the helper when one shows).
# A target opts out with set_target_properties(T PROPERTIES UNITY_BUILD OFF).
option(POPGROVE_UNITY "Compile each target's sources in batches (unity build)" ON)
set(POPGROVE_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
function(popgrove_unity target)
  if(POPGROVE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${POPGROVE_UNITY_BATCH})
    # GCC takes a .cpp included into a batch for a header and then warns about every class that
    # uses a type from that file's anonymous namespace (test fixtures, coroutine frames).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# popgrove_library(NAME SOURCES... [DEPS ...] [PUBLIC_DEPS ...] [ROOT dir]): one static library per
# subsystem. Headers are included as "folder/File.h" from ROOT (src/ by default), which is therefore
# part of the interface. DEPS are what the sources use; PUBLIC_DEPS what the library's own headers
# include (consumers then get their include paths too). Everything else stays private.
function(popgrove_library name)
  cmake_parse_arguments(ARG "" "ROOT" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  if(NOT ARG_ROOT)
    set(ARG_ROOT ${PROJECT_SOURCE_DIR}/src)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${ARG_ROOT})
  # Every subsystem logs (and formats its messages) through spdlog.
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS} spdlog::spdlog)
  popgrove_target_options(${name})
endfunction()

# popgrove_test(NAME SOURCES... DEPS ... [LABELS ...] [TIMEOUT s] [PREFIX p]): one GoogleTest program
# per subsystem. ctest lists every test case on its own (named PREFIX.Suite.Case, PREFIX defaulting to
# the first label), found when the tests run, so that configuring stays fast and a new case needs
# no CMake change. TIMEOUT is per case.
function(popgrove_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;PREFIX" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} spdlog::spdlog GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  popgrove_target_options(${name})
  # A test program compiles one translation unit per folder: its files share a fixture header and
  # the cost of parsing the test and JSON libraries is paid once. Files of one folder must not
  # define the same name in their anonymous namespaces (shared helpers go in the folder's header).
  if(POPGROVE_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(path ${source} ABSOLUTE)
      get_filename_component(folder ${path} DIRECTORY)
      file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
      string(MAKE_C_IDENTIFIER "${folder}" group)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_PREFIX)
    list(GET ARG_LABELS 0 ARG_PREFIX)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${ARG_PREFIX}."
    EXTRA_ARGS --gtest_brief=1
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  # List-valued properties do not survive gtest_discover_tests' PROPERTIES; a script of our own,
  # read by ctest after the discovered list, sets them on every case of the program.
  set(env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy POPGROVE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
      POPGROVE_BINARY_DIR=${PROJECT_BINARY_DIR})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${script} "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES TIMEOUT ${ARG_TIMEOUT}\n    LABELS \"${ARG_LABELS}\"\n    ENVIRONMENT \"${env}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Adds every direct subfolder of DIR that has a CMakeLists.txt, so that folders can be added
# without editing a shared list. A missing DIR adds nothing.
function(popgrove_add_subfolders dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Every test source under DIR (recursively), so that a test file added to a subsystem's folder or
# subfolder is built without a CMake change.
function(popgrove_test_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/fuzz/")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
