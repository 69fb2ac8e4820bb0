# The Windows game directory: the two programs built here, and the data,
# themes, backwalls and music of a Linux build's game directory (made there by
# programs that run on the build machine).
if(NOT TABI_HOST_GAME_DIR OR NOT EXISTS ${TABI_HOST_GAME_DIR}/data)
  message(FATAL_ERROR "TABI_HOST_GAME_DIR must name the game directory of a Linux build (make build first)")
endif()
set(TABI_GAME_PARTS data stage midi wall)
set(copies)
foreach(part ${TABI_GAME_PARTS})
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory ${TABI_HOST_GAME_DIR}/${part} ${TABI_GAME_DIR}/${part})
endforeach()
add_custom_target(game_data ALL ${copies} COMMENT "Copying the game data from ${TABI_HOST_GAME_DIR}" VERBATIM)
# With the settings a first start plays with, as the Linux game directory has them.
add_dependencies(game_data first_settings)

# The zip a player unpacks: one folder holding the whole game directory, with
# the settings a first start plays with, a README for Windows players and the licence.
set(TABI_ZIP ${CMAKE_BINARY_DIR}/tabiwaru-windows.zip)
add_custom_target(zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/zip/tabiwaru
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tabiwaru> $<TARGET_FILE:tabiwaru-tool> ${CMAKE_BINARY_DIR}/zip/tabiwaru
  # Without the debugging symbols the programs are a tenth of their size.
  COMMAND ${CMAKE_STRIP} ${CMAKE_BINARY_DIR}/zip/tabiwaru/tabiwaru.exe ${CMAKE_BINARY_DIR}/zip/tabiwaru/tabiwaru-tool.exe
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TABI_GAME_DIR}/data ${CMAKE_BINARY_DIR}/zip/tabiwaru/data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TABI_GAME_DIR}/stage ${CMAKE_BINARY_DIR}/zip/tabiwaru/stage
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TABI_GAME_DIR}/midi ${CMAKE_BINARY_DIR}/zip/tabiwaru/midi
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TABI_GAME_DIR}/wall ${CMAKE_BINARY_DIR}/zip/tabiwaru/wall
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/block.ini ${CMAKE_BINARY_DIR}/zip/tabiwaru/block.ini
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_BINARY_DIR}/zip/tabiwaru/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/LICENSE.txt ${CMAKE_BINARY_DIR}/zip/tabiwaru/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TABI_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip ${CMAKE_COMMAND} -E tar cf ${TABI_ZIP} --format=zip tabiwaru
  DEPENDS tabiwaru tabiwaru-tool game_data
  COMMENT "Packing ${TABI_ZIP}" VERBATIM)

# The installer beside the zip (Debian's nsis): the same folder into Program
# Files or the user's programs folder, a Start menu entry, an uninstaller.
find_program(TABI_MAKENSIS makensis)
set(TABI_INSTALLER ${CMAKE_BINARY_DIR}/tabiwaru-windows-setup.exe)
if(TABI_MAKENSIS)
  add_custom_target(installer
    COMMAND ${TABI_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}k -DSOURCE=${CMAKE_BINARY_DIR}/zip/tabiwaru
            -DICON=${TABI_HOST_GAME_DIR}/../icons/tabiwaru.ico -DOUTFILE=${TABI_INSTALLER}
            ${CMAKE_SOURCE_DIR}/packaging/windows/tabiwaru.nsi
    COMMENT "Building ${TABI_INSTALLER}" VERBATIM)
  add_dependencies(installer zip)
else()
  add_custom_target(installer COMMAND ${CMAKE_COMMAND} -E echo "no makensis: the installer is not built (Debian's nsis)")
endif()
