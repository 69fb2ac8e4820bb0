# The long soak over the bundled themes (make soak).
add_test(NAME app.ThemeSoakLong COMMAND test_app --gtest_filter=ThemeSoak.*)
set_tests_properties(app.ThemeSoakLong PROPERTIES LABELS soak-long ENVIRONMENT TABI_THEME_SOAK_FRAMES=5000000 TIMEOUT 3000)
# The long flow soak (make soak): whole games through every screen of the flow.
add_test(NAME app.FlowSoakLong COMMAND test_app --gtest_filter=FlowSoak.*)
set_tests_properties(app.FlowSoakLong PROPERTIES LABELS soak-long ENVIRONMENT TABI_FLOW_SOAK_FRAMES=5000000 TIMEOUT 3000)
# A committed demo added or changed rebuilds the demo test, so that its list of
# demos (read when the tests are listed) is never stale.
file(GLOB TABI_COMMITTED_DEMOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data/demos/*)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/committed_demos_test.cpp APPEND PROPERTY OBJECT_DEPENDS ${TABI_COMMITTED_DEMOS})
