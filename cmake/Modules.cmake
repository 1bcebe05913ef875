# tycoon_module(name SOURCES ... DEPS ...): one library per engine module or
# game subsystem, static unless BUILD_SHARED_LIBS asks for shared ones. Headers are included from the project root
# ("engine/core/GameObject.h", "core/save/SaveManager.h").
function(tycoon_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${M_SOURCES})
  # No export macros are used; without the per-target define every module
  # can share one precompiled header when built shared.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# tycoon_test(name SOURCES ... DEPS ...): a GoogleTest suite registered with CTest.
function(tycoon_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} tycoon_testing GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM tycoon_testing)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TYCOON_CONTENT=${CMAKE_SOURCE_DIR}/content" DISCOVERY_TIMEOUT 60)
endfunction()

# tycoon_game_module(name SOURCES ... DEPS ...): a game subsystem library,
# linked into the game binary, the tests' type registry and the benchmarks.
function(tycoon_game_module name)
  tycoon_module(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TYCOON_GAME_LIBRARIES ${name})
endfunction()

# tycoon_register_types(library header function): the library's types are
# registered by calling `function()` declared in `header`. RegisterGameTypes()
# (game/GameTypes.h) calls every such function, engine modules first.
function(tycoon_register_types library header function)
  set_property(GLOBAL APPEND PROPERTY TYCOON_TYPE_LIBRARIES ${library})
  set_property(GLOBAL APPEND PROPERTY TYCOON_TYPE_HEADERS ${header})
  set_property(GLOBAL APPEND PROPERTY TYCOON_TYPE_FUNCTIONS ${function})
endfunction()
