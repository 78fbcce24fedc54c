# Coverage instrumentation for the fuzz build: every library the harnesses
# link is compiled for libFuzzer; the harnesses add the fuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "FAT_FUZZ needs clang (scripts/fuzz configures it)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link -gline-tables-only)
