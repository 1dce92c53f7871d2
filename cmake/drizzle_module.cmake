# Helpers shared by every module's CMakeLists.

# drizzle_test(<folder-label> SOURCES ... LIBS ...): one test executable per source folder,
# registered with CTest and labelled with the folder so `ctest -L <label>` picks it.
function(drizzle_test label)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME ${label})
  endif()
  set(target test_${ARG_NAME})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main drizzle_warnings)
  target_compile_definitions(${target} PRIVATE
    DRIZZLE_ASSETS_DIR="${DRIZZLE_ASSETS_DIR}"
    DRIZZLE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  include(GoogleTest)
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every listed subdirectory that exists, so modules can land independently.
function(drizzle_add_existing)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# drizzle_module(<target> SOURCES ... DEPS ...): a static library for one engine or game folder.
# Its public headers are reached as "engine/<module>/<file>.h" or "game/<folder>/<file>.h".
function(drizzle_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} drizzle_warnings)
  set_property(GLOBAL APPEND PROPERTY DRIZZLE_MODULES ${target})
endfunction()

# drizzle_register_types(<namespace>::<function>): a `void function()` that registers a module's
# component, asset and record types; the executable calls every one at start-up.
function(drizzle_register_types fn)
  set_property(GLOBAL APPEND PROPERTY DRIZZLE_REGISTER_FUNCTIONS ${fn})
endfunction()

# drizzle_skipped_test(<name> <reason> <labels...>): where a test folder cannot be built on this
# machine, a test that CTest reports as skipped, with the reason, rather than nothing at all.
function(drizzle_skipped_test name reason)
  add_test(NAME ${name}_skipped COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
  set_tests_properties(${name}_skipped PROPERTIES LABELS "${ARGN}" SKIP_REGULAR_EXPRESSION "^skipped: ")
endfunction()
