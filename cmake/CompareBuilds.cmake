# Writes the example data blocks with the Linux program and with the Windows program
# (under Wine) and compares them byte for byte.
#   cmake -DLINUX_PROGRAM=... -DWINDOWS_PROGRAM=... -DEMULATOR=a|b|c -DSOURCE_DIR=...
#         -DOUTPUT_DIR=... -P CompareBuilds.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${LINUX_PROGRAM}")
  message("SKIPPED: the Linux program ${LINUX_PROGRAM} is not built")
  return()
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

# The example as scripts/run-example writes it, and every table the configuration has.
set(runs example all-tables example-tia)
set(example_arguments /DB-NR=10 /NAME=EXAMPLE /VERSION=1.2 @EXAMPLES@/cams.csv)
# The TIA Portal form, as examples/cams.db is written.
set(example-tia_arguments /FORMAT=TIA @EXAMPLES@/cams.csv)
set(example-tia_ending db)
set(all-tables_arguments /DB-NR=42 /NAME=ALL /CAMS=3 /DEADTIMES=2 /ATCAMS=2 /LOGIC=2
    /DIROUTPUTS=7 @EXAMPLES@/cams.csv)

foreach(run IN LISTS runs)
  set(ending awl)
  if(DEFINED ${run}_ending)
    set(ending ${${run}_ending})
  endif()
  foreach(system linux windows)
    if(system STREQUAL linux)
      set(root "")
      set(command "${LINUX_PROGRAM}")
    else()
      set(root "Z:")
      set(command ${emulator} "${WINDOWS_PROGRAM}")
    endif()
    set(arguments "/CONFIG=${root}${SOURCE_DIR}/examples/config.ini")
    foreach(argument IN LISTS ${run}_arguments)
      string(REPLACE "@EXAMPLES@" "${root}${SOURCE_DIR}/examples" argument "${argument}")
      list(APPEND arguments "${argument}")
    endforeach()
    execute_process(COMMAND ${command} ${arguments} "/O=${root}${OUTPUT_DIR}/${run}-${system}.${ending}"
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${system} program, ${run}: exit code ${result}\n${errors}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                  "${OUTPUT_DIR}/${run}-linux.${ending}" "${OUTPUT_DIR}/${run}-windows.${ending}"
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${run}: the Linux and the Windows program wrote different bytes "
                        "(${OUTPUT_DIR}/${run}-linux.${ending}, ${run}-windows.${ending})")
  endif()
  file(SIZE "${OUTPUT_DIR}/${run}-linux.${ending}" size)
  message("${run}: ${size} bytes, identical")
endforeach()
