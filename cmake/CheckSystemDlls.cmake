# Fails when the program needs a DLL that a plain Windows installation lacks (the C++
# runtime, libgcc, winpthread): korvane.exe must run when copied alone.
#   cmake -DOBJDUMP=... -DPROGRAM=... -P CheckSystemDlls.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
set(system kernel32.dll advapi32.dll msvcrt.dll version.dll user32.dll shell32.dll ole32.dll)
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" lower)
  if(NOT lower IN_LIST system)
    message(FATAL_ERROR "${PROGRAM} needs ${dll}, which is not part of Windows")
  endif()
  message("${dll}")
endforeach()
