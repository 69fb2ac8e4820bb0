# The long autoplay soak (make soak): the same test over 20 million frames.
add_test(NAME game.SoakLong COMMAND test_game --gtest_filter=Soak.*)
set_tests_properties(game.SoakLong PROPERTIES LABELS soak-long ENVIRONMENT TABI_SOAK_FRAMES=20000000 TIMEOUT 3000)
