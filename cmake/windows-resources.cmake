# The Windows programs' resources: the game's icon (drawn by the Linux
# build's asset generator, 16 to 256 pixels), version information from the
# project's version, and the manifest (per-monitor DPI awareness, the
# supported Windows versions, long paths).
set(TABI_WINDOWS_ICON ${TABI_HOST_GAME_DIR}/../icons/tabiwaru.ico)
set(TABI_VERSION_TEXT ${PROJECT_VERSION}k)
set(TABI_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
set(TABI_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
set(TABI_MANIFEST ${CMAKE_BINARY_DIR}/tabiwaru.exe.manifest)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/tabiwaru.exe.manifest ${TABI_MANIFEST} @ONLY)

function(tabi_windows_resources target description)
  if(NOT EXISTS ${TABI_WINDOWS_ICON})
    message(FATAL_ERROR "${TABI_WINDOWS_ICON} is missing: build the Linux game first (make build)")
  endif()
  set(TABI_DESCRIPTION ${description})
  set(TABI_INTERNAL_NAME ${target})
  set(rc ${CMAKE_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/tabiwaru.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TABI_WINDOWS_ICON};${TABI_MANIFEST}")
endfunction()
