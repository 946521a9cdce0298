# A part of the build that needs a tool or library which a bare machine may lack.
# Its option takes AUTO (the default: built when found, else skipped with one line),
# ON (required: configure stops and names the Debian package) or OFF.
#   korvane_optional_part(<option> <description>)       declares the option
#   korvane_require_part(<option> <found> <what> <package> [<hint>])
#     sets <option>_ENABLED from <found>, after <option> said whether it is wanted
function(korvane_optional_part option description)
  set(${option} AUTO CACHE STRING "${description}: AUTO, ON or OFF")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
endfunction()

function(korvane_require_part option found what package)
  string(TOUPPER "${${option}}" wanted)
  if(wanted STREQUAL "AUTO")
    if(found)
      set(${option}_ENABLED ON PARENT_SCOPE)
    else()
      message(STATUS "${what}: skipped, ${package} not found (-D${option}=ON makes it required)")
      set(${option}_ENABLED OFF PARENT_SCOPE)
    endif()
  elseif(wanted)
    if(NOT found)
      message(FATAL_ERROR "${what} need ${package}. ${ARGN}"
        "Install it, or configure with -D${option}=OFF (or AUTO) to build without it.")
    endif()
    set(${option}_ENABLED ON PARENT_SCOPE)
  else()
    set(${option}_ENABLED OFF PARENT_SCOPE)
  endif()
endfunction()
