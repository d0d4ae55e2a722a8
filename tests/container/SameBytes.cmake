# Packs one product folder with the native mksetup and with mksetup.exe under
# Wine, and fails unless both containers are byte for byte the same.
#
#   cmake -DHOST_MKSETUP=... -DMKSETUP_EXE=... -DEMULATOR=... -DLAUNCHER=... -DSETUP=... -DUNINSTALLER=... -DICON=... -DWORK=...
#         -P SameBytes.cmake
#
# The folder holds what the two systems could see differently: a read-only
# file, a file whose name starts with a dot (hidden under Wine), a file with
# the archive bit, nested folders and names outside ASCII.
if(NOT EXISTS "${HOST_MKSETUP}")
  message("SKIPPED: no native mksetup at ${HOST_MKSETUP}; build the host preset first")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/product/bin/data" "${WORK}/product/café")
# The uninstaller is packed with its file times: a fresh copy has its
# creation, access and write times alike, as the product's files do, where
# the two systems cannot read them differently.
file(COPY "${LAUNCHER}" "${SETUP}" "${UNINSTALLER}" DESTINATION "${WORK}")
get_filename_component(launcher "${LAUNCHER}" NAME)
get_filename_component(setup "${SETUP}" NAME)
get_filename_component(uninstaller "${UNINSTALLER}" NAME)
file(TOUCH "${WORK}/${uninstaller}")
file(WRITE "${WORK}/product/readme.txt" "Read me.\n")
file(WRITE "${WORK}/product/.profile" "hidden under Wine\n")
file(WRITE "${WORK}/product/café/menú.txt" "names outside ASCII\n")
string(REPEAT "tool bytes " 10000 tool)
file(WRITE "${WORK}/product/bin/tool.dll" "${tool}")
file(WRITE "${WORK}/product/bin/data/locked.ini" "[read only]\n")
file(CHMOD "${WORK}/product/bin/data/locked.ini" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)

# Plain and branded: the rebuilt resource section is the same on both too.
# The containers have the same file name, which the branded version resource
# holds.
file(MAKE_DIRECTORY "${WORK}/native" "${WORK}/windows")
foreach(kind plain branded)
  set(arguments product --launcher "${launcher}" --setup "${setup}" --uninstaller "${uninstaller}")
  if(kind STREQUAL "branded")
    list(APPEND arguments --product-name "Lumen Desk" --product-version "2.1 beta" --publisher "Ardent Works"
                          --icon "${ICON}")
  endif()
  list(APPEND arguments -o)
  # The native tool first: it reads without touching the access times, which
  # Wine's reads may then update.
  execute_process(COMMAND "${HOST_MKSETUP}" ${arguments} native/${kind}.exe WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE native_result OUTPUT_VARIABLE native_output ERROR_VARIABLE native_output)
  execute_process(COMMAND "${EMULATOR}" "${MKSETUP_EXE}" ${arguments} windows/${kind}.exe WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE windows_result OUTPUT_VARIABLE windows_output ERROR_VARIABLE windows_output)
  if(NOT native_result EQUAL 0 OR NOT windows_result EQUAL 0)
    message(FATAL_ERROR "mksetup failed (${kind}): native ${native_result}: ${native_output}\n"
                        "mksetup.exe ${windows_result}: ${windows_output}")
  endif()

  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/native/${kind}.exe" "${WORK}/windows/${kind}.exe"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    execute_process(COMMAND "${HOST_MKSETUP}" --list native/${kind}.exe WORKING_DIRECTORY "${WORK}"
                    OUTPUT_VARIABLE native_list)
    execute_process(COMMAND "${HOST_MKSETUP}" --list windows/${kind}.exe WORKING_DIRECTORY "${WORK}"
                    OUTPUT_VARIABLE windows_list)
    message(FATAL_ERROR "the ${kind} containers differ\nnative:\n${native_list}\nmksetup.exe:\n${windows_list}")
  endif()
endforeach()

message(STATUS "both tools wrote the same ${WORK}/native/plain.exe and branded.exe")
