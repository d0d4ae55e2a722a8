# Reads the import table of EXE with OBJDUMP and fails on a DLL that a clean
# Windows does not have, or on a static import of a library the program loads
# on demand from the system folder.
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
set(forbidden
  "libstdc\\+\\+" "libgcc_s" "libwinpthread" "zlib1" "libz"
  "rapi" "mapi32" "riched20" "instaide" "hsapi")
set(failed "")
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" lower)
  message(STATUS "imports ${dll}")
  foreach(pattern IN LISTS forbidden)
    if(lower MATCHES "^${pattern}")
      list(APPEND failed "${dll}")
    endif()
  endforeach()
endforeach()
if(NOT lines)
  message(FATAL_ERROR "no import table read from ${EXE}")
endif()
if(failed)
  message(FATAL_ERROR "setup.exe must not import: ${failed}")
endif()
