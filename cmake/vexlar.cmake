# vx_library(NAME [DEPS ...]) builds every .cpp of the current folder (recursively)
# into a static library; a folder's own main.cpp files are left to its CMakeLists.
function(vx_library name)
  cmake_parse_arguments(VX "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${VX_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(VX_DEPS)
      target_link_libraries(${name} INTERFACE ${VX_DEPS})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(VX_DEPS)
    target_link_libraries(${name} PUBLIC ${VX_DEPS})
  endif()
endfunction()

# vx_test(NAME SOURCES... LIBS ...) adds one GoogleTest executable registered with CTest.
# Every test runs offscreen, so window and painting tests need no display.
# ENV "NAME=VALUE"... sets further variables for the test (as environment modifications:
# a list in the ENVIRONMENT property would be split apart by the discovery).
function(vx_test name)
  cmake_parse_arguments(VX "" "" "SOURCES;LIBS;ENV" ${ARGN})
  set(extra)
  foreach(entry ${VX_ENV})
    string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1=set:\\2" change "${entry}")
    list(APPEND extra ENVIRONMENT_MODIFICATION "${change}")
  endforeach()
  add_executable(${name} ${VX_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/isolated_home.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${VX_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VEXLAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VEXLAR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${extra})
endfunction()
