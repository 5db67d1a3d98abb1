# Fuzz targets. Each lives in a fuzz/ folder beside what it reads:
#   <dir>/fuzz/<name>_fuzz.cpp    defines LLVMFuzzerTestOneInput
#   <dir>/fuzz/<name>.dict        the libFuzzer dictionary
#   <dir>/fuzz/corpus/<name>/     the seeds, and every input that ever found a fault
# and is declared in <dir>/CMakeLists.txt with one line:
#   add_fuzz_target(<name> fuzz/<name>_fuzz.cpp LINK <libraries...>)
#
# In the normal builds the target is built with a driver that feeds it each file of its
# corpus, and that replay is an ordinary test (fuzz_corpus_<name>). In the fuzzing builds
# (VCL_FUZZING: clang with libFuzzer, 64 or 32 bits) the target is a fuzzer, and its test
# (fuzz_<name>) fuzzes for VCL_FUZZ_SECONDS, starting from the corpus; new inputs go to the
# build tree, and an input that finds a fault is saved there as artifacts/crash-... (or
# timeout-, leak-, oom-), to be added to the corpus once the fault is fixed.
option(VCL_FUZZING "Build the fuzz targets as libFuzzer fuzzers, and only what they need" OFF)
set(VCL_FUZZ_SECONDS 30 CACHE STRING "How long each fuzzer runs in the fuzzing builds' tests")

if(VCL_FUZZING)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(add_fuzz_target name source)
  if(NOT VCL_FUZZING AND NOT (BUILD_TESTING AND VCL_UNIT_TESTS))
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINK")
  get_filename_component(source_path ${source} ABSOLUTE)
  get_filename_component(folder ${source_path} DIRECTORY)
  set(dictionary ${folder}/${name}.dict)
  set(corpus ${folder}/corpus/${name})
  if(NOT EXISTS ${dictionary} OR NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${name} needs ${dictionary} and the folder ${corpus}")
  endif()

  set(target ${name}_fuzz)
  if(VCL_FUZZING)
    add_executable(${target} ${source})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${name})
    file(MAKE_DIRECTORY ${work}/corpus ${work}/artifacts)
    # A run that takes 10 s on one input is a fault too: the readers are linear.
    add_test(NAME fuzz_${name}
      COMMAND ${target} -max_total_time=${VCL_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
        -print_final_stats=1 -dict=${dictionary} -artifact_prefix=${work}/artifacts/
        ${work}/corpus ${corpus})
    math(EXPR limit "${VCL_FUZZ_SECONDS} + 120")
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT ${limit})
  else()
    add_executable(${target} ${source} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay.cpp)
    add_test(NAME fuzz_corpus_${name} COMMAND ${target} ${HOST_PATH_PREFIX}${corpus})
  endif()
  target_link_libraries(${target} PRIVATE ${arg_LINK} project_options)
endfunction()
