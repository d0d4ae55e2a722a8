# Reads the import table of EXE with OBJDUMP and fails on any library outside
# the allow-list: libraries that every supported system loads from its own
# folder whatever the program's folder holds (its KnownDLLs, and comctl32
# through the manifest). Any other library would be looked for beside the
# program first, and a mingw runtime DLL would be missing on a clean Windows;
# the programs load the others by full path at first use.
cmake_minimum_required(VERSION 3.21)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
set(allowed
  kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll
  shlwapi.dll comdlg32.dll msvcrt.dll comctl32.dll)
set(failed "")
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" lower)
  message(STATUS "imports ${dll}")
  if(NOT lower IN_LIST allowed)
    list(APPEND failed "${dll}")
  endif()
endforeach()
if(NOT lines)
  message(FATAL_ERROR "no import table read from ${EXE}")
endif()
if(failed)
  message(FATAL_ERROR "${EXE} must not import: ${failed}")
endif()
