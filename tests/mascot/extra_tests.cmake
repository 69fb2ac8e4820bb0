# The loopback tests talk to the mascots' TCP link of the POSIX platform.
target_link_libraries(test_mascot PRIVATE tabi_posix)
