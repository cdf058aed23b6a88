# Checked builds. QV_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and any finding ends the program that made it (scripts/sanitizers.sh
# runs the whole test suite so). QV_FUZZ adds clang's libFuzzer coverage to the same checks and
# builds the fuzz targets of fuzz/ (scripts/fuzz.sh).
option(QV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QV_FUZZ "Build the fuzz targets with libFuzzer and the sanitizers (needs clang)" OFF)

if(QV_SANITIZE OR QV_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
