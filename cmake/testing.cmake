# add_project_test(<name> LABEL <unit|e2e|window> SOURCES <files...> [LIBS <targets...>] [PROGRAMS <targets...>])
#
# One GoogleTest executable, each of its cases a CTest entry carrying the label. PROGRAMS names
# built programs that the test runs; each is passed to the test as the macro <TARGET>_PROGRAM
# (upper case, '-' as '_') holding the program's path, and built before the test.
# Every test also knows DATA_DIR (the source data/) and the tests' fixture folder TESTS_DIR.
function(add_project_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    DATA_DIR="${CMAKE_SOURCE_DIR}/data" TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  foreach(program ${T_PROGRAMS})
    string(TOUPPER "${program}" macro)
    string(REPLACE "-" "_" macro "${macro}")
    target_compile_definitions(${name} PRIVATE ${macro}_PROGRAM="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
