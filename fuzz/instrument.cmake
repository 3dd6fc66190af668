# The fuzz build: libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer. Every target is
# instrumented, so that the libraries under test give the fuzzer coverage and report faults too;
# the fuzz executables alone link libFuzzer's main (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SCRATCHIFY_FUZZ needs clang, which brings libFuzzer; this build uses "
                      "${CMAKE_CXX_COMPILER_ID}. Configure with -DCMAKE_CXX_COMPILER=clang++.")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
