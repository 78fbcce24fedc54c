# Build helpers shared by every area of the module.

set(FAT_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(FAT_WERROR)
  list(APPEND FAT_WARNINGS -Werror)
endif()
set(FAT_SAN_FLAGS "")
if(FAT_SANITIZE)
  set(FAT_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${FAT_SAN_FLAGS})
  add_link_options(${FAT_SAN_FLAGS})
endif()

# Unity builds: each target compiles its sources in batches, which saves
# the headers' parse (gtest, the STL, the platform) once per file. A file
# that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION on itself.
option(FAT_UNITY "Compile each target's sources in batches" ON)
# Sixteen sources a batch compile in about a fifth less time than eight
# (the headers parsed half as often).
set(FAT_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
if(FAT_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${FAT_UNITY_BATCH})
  # A source compiled inside a batch counts as a header to gcc, which then
  # warns about every private type that a class of that source holds
  # (clang has no such warning).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND FAT_WARNINGS -Wno-subobject-linkage)
  endif()
endif()

# lld links the large test programs in a fraction of GNU ld's time.
option(FAT_LLD "Link with lld when it is installed" ON)
if(FAT_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld FAT_HAVE_LLD)
  if(FAT_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The optimised builds call into the shared libraries (SQLite, libxml2,
# libc, libstdc++) through each function's GOT entry instead of a PLT stub:
# a stub is one jump more and, for each function called, a code line more
# in the first-level instruction cache, which the engine's statement run
# again (a few hundred instructions of its own around SQLite's) is short
# of. Calling through the GOT needs every symbol bound at load.
set(FAT_OPTIMISED "$<CONFIG:RelWithDebInfo,Release,MinSizeRel>")
add_compile_options("$<${FAT_OPTIMISED}:-fno-plt>")
add_link_options("$<${FAT_OPTIMISED}:LINKER:-z,now>")

# Programs link as fixed-address executables: the libraries stay
# position-independent for libfaturamento.so, but a position-independent
# test program carries a dynamic relocation for every sanitizer global
# (a third of its size), which the disk and the link pay for each program.
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")

# Common interface: include roots and warnings.
add_library(fat_common INTERFACE)
target_include_directories(fat_common INTERFACE
  ${CMAKE_SOURCE_DIR}/src
  ${CMAKE_SOURCE_DIR}/src/platform)
target_compile_options(fat_common INTERFACE ${FAT_WARNINGS})

# Adds every direct child folder of DIR that has a CMakeLists.txt, in name
# order; a folder named in SKIP is left to its own caller.
function(fat_add_subdirectories dir)
  cmake_parse_arguments(A "" "" "SKIP" ${ARGN})
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}/${child}
       AND EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt
       AND NOT child IN_LIST A_SKIP)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# Test folders mirror src/: tests/platform/rtl, tests/foundation, ... Every
# folder with a CMakeLists.txt is added unless a folder above it (below
# tests/) has one, which then adds its own children.
function(fat_add_test_subdirectories dir)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    if(d MATCHES "^support(/|$)")
      continue()
    endif()
    set(covered FALSE)
    set(up ${d})
    while(up MATCHES "/")
      get_filename_component(up ${up} DIRECTORY)
      if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${up}/CMakeLists.txt)
        set(covered TRUE)
      endif()
    endwhile()
    if(NOT covered)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${d})
    endif()
  endforeach()
endfunction()

# fat_library(NAME [SOURCES_DIR dir] [DEPS ...] [PUBLIC_DEPS ...])
# A static library from every .cpp of the calling folder (recursively, minus
# sub-folders that have a CMakeLists.txt of their own).
function(fat_library name)
  cmake_parse_arguments(A "" "" "DEPS;PUBLIC_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE sublists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(sl ${sublists})
    get_filename_component(sd ${sl} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${sd}/")
  endforeach()
  foreach(ex ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC fat_common ${A_PUBLIC_DEPS} PRIVATE ${A_DEPS})
  # A library that owns screens other rooms open registers their openers in
  # its RegistroAberturas.cpp (FAT_REGISTRO_ABERTURAS, foundation/Aberturas.h),
  # which nothing refers to: every program that links the library, however
  # indirectly, is made to keep that unit, so the registrations run at load.
  # The unit stays out of the batches, so that keeping it keeps nothing else.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/RegistroAberturas.cpp)
    target_link_options(${name} INTERFACE "LINKER:--undefined=fat_aberturas_${name}")
    set_source_files_properties(RegistroAberturas.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  set_property(GLOBAL APPEND PROPERTY FAT_MODULE_LIBS ${name})
endfunction()

# fat_test(NAME [DEPS ...] [SHARDS n]): one GoogleTest executable from every
# .cpp of the calling folder, registered with ctest as one test per program
# (or per shard: each runs its part of the cases, GTEST_SHARD_INDEX), since
# starting a sanitized program per case costs more than most cases. ctest
# --output-on-failure shows the program's output, which names every failed
# case; run one case with the program and --gtest_filter.
function(fat_test name)
  cmake_parse_arguments(A "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE fat_common ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The data folder reaches the program both as a variable and compiled in,
  # for running a test binary by hand.
  target_compile_definitions(${name} PRIVATE
    FAT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FAT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  set(env "FAT_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Every program, and every shard of one, has a temporary folder of its own
  # under the build tree (TMPDIR, which the module's temporary folder and
  # the tests' follow): the shards of a program run cases that write the
  # same file names side by side, and so may another build tree's run. The
  # folders are made by a test of their own that the others require, so
  # that a run of any of them (ctest -R) makes its folder first.
  set(tmp ${CMAKE_BINARY_DIR}/tmp/${name})
  if(A_SHARDS EQUAL 1)
    set(tmps ${tmp})
  else()
    math(EXPR last "${A_SHARDS} - 1")
    set(tmps "")
    foreach(k RANGE ${last})
      list(APPEND tmps ${tmp}/${k})
    endforeach()
  endif()
  add_test(NAME ${name}/tmp COMMAND ${CMAKE_COMMAND} -E make_directory ${tmps})
  set_tests_properties(${name}/tmp PROPERTIES FIXTURES_SETUP ${name}/tmp)
  if(A_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}/tmp ENVIRONMENT "${env};TMPDIR=${tmp}")
  else()
    # A program split in shards is a long one: its shards start first, so
    # that a clean run (no timings of an earlier one) does not end on it
    # with the other cores idle.
    foreach(k RANGE ${last})
      add_test(NAME ${name}/${k} COMMAND ${name})
      set_tests_properties(${name}/${k} PROPERTIES COST 100 FIXTURES_REQUIRED ${name}/tmp ENVIRONMENT
        "${env};TMPDIR=${tmp}/${k};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${k}")
    endforeach()
  endif()
endfunction()

# A failed program's whole output, however long, so that the summary of its
# failed cases at the end is never cut off.
file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
  "set(CTEST_CUSTOM_MAXIMUM_FAILED_TEST_OUTPUT_SIZE 16777216)\n")

# FAT_SCHEMAS_DIR: the folder of the official XSD schemas (nfe_4.00,
# cte_4.00, mdfe_3.00), test data beside the project (../shared/schemas),
# never copied into it; a worktree one level deeper finds them one up more.
function(fat_schemas_dir)
  set(FAT_SCHEMAS_DIR "" CACHE PATH "Folder of the official XSD schemas (nfe_4.00, cte_4.00, mdfe_3.00)")
  if(NOT FAT_SCHEMAS_DIR)
    foreach(candidate ${CMAKE_SOURCE_DIR}/../shared/schemas ${CMAKE_SOURCE_DIR}/../../shared/schemas)
      get_filename_component(candidate ${candidate} ABSOLUTE)
      if(NOT FAT_SCHEMAS_DIR AND EXISTS ${candidate}/nfe_4.00)
        set(FAT_SCHEMAS_DIR ${candidate} CACHE PATH "" FORCE)
      endif()
    endforeach()
  endif()
endfunction()
