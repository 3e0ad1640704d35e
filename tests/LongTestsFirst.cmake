# Read by ctest once the GoogleTest cases are discovered. The cases that play whole sessions (bot
# runs, balance runs, the showcase render: 3-20 s each in the debug build, up to four times that
# under the sanitizers, against well under a second for most) get a high cost, so a parallel run
# starts them first instead of ending with one core working through them alone. Every other case
# is ordered by the times ctest records in the build tree after each run.
foreach(test IN LISTS shaftfire_tests_TESTS)
  if(test MATCHES "^(LevelBalanceTest|LevelBotTest|LevelFirstRideTest|LevelZonesTest|ArmorySceneTest|ArmoryFeedbackTest|SceneRendererShowcase|GameSpritesTest)\\.")
    set_tests_properties("${test}" PROPERTIES COST 100)
  endif()
endforeach()
