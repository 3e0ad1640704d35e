# Layer checks: each probe includes a header of a higher layer from a lower one and must fail to
# build because the header is not found (GCC: "No such file", clang: "file not found"); the
# control probe shows the same mechanism builds a legal include.
# Probes build on demand (EXCLUDE_FROM_ALL) from the test, so `cmake --build` stays green.
set(LAYER_PROBES
  # probe name                 layer it is built as   the header it must not reach
  "engine_sees_helpers         shaftfire_engine       helpers/Pool.h"
  "engine_sees_scenes          shaftfire_engine       scenes/kit/Palette.h"
  "helpers_sees_game_base      shaftfire_helpers      currencies/CurrencyTypes.h"
  "helpers_sees_level          shaftfire_helpers      level/SaveLoadManager.h"
  "game_base_sees_stats        shaftfire_game_base    stats/Stat.h"
  "stats_sees_cards            shaftfire_stats        cards/Card.h"
  "shooter_sees_stats          shaftfire_shooter      stats/StatsHandler.h"
  "shooter_sees_cards          shaftfire_shooter      cards/CardsHandler.h"
  "cards_sees_scenes           shaftfire_cards        scenes/kit/Palette.h"
  # Third-party libraries the engine wraps: game code goes through the engine's interfaces.
  "shooter_sees_bullet         shaftfire_shooter      btBulletDynamicsCommon.h"
  "scenes_sees_sdl             shaftfire_scenes       SDL.h")

set(probe_dir ${CMAKE_BINARY_DIR}/layer-probes)
foreach(entry ${LAYER_PROBES})
  string(REGEX REPLACE " +" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 layer)
  list(GET fields 2 header)
  file(WRITE ${probe_dir}/${name}.cpp "#include \"${header}\"\n")
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${name}.cpp)
  target_link_libraries(layer_probe_${name} PRIVATE ${layer})
  add_test(NAME layers.${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
  string(REPLACE "." "\\." header_regex "${header}")
  set_tests_properties(layers.${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${header_regex}(: No such file|' file not found)"
    RESOURCE_LOCK layer_probe_build)
endforeach()

file(WRITE ${probe_dir}/control.cpp "#include \"platform/core/Log.h\"\n#include \"helpers/Pool.h\"\n")
add_library(layer_probe_control OBJECT EXCLUDE_FROM_ALL ${probe_dir}/control.cpp)
target_link_libraries(layer_probe_control PRIVATE shaftfire_helpers)
add_test(NAME layers.control_builds_a_legal_include
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_control)
set_tests_properties(layers.control_builds_a_legal_include PROPERTIES RESOURCE_LOCK layer_probe_build)

# The engine names no game content: not in code, not in comments.
add_test(NAME layers.engine_names_no_game_content
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/engine-content-check ${CMAKE_SOURCE_DIR}/src/platform)
