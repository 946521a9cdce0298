# Run by cpack before it packs (CPACK_PRE_BUILD_SCRIPTS): signs the programs and DLLs of
# the staged folder when KORVANE_SIGN_PKCS12 names a certificate (scripts/sign-windows).
if(NOT DEFINED ENV{KORVANE_SIGN_PKCS12} OR "$ENV{KORVANE_SIGN_PKCS12}" STREQUAL "")
  return()
endif()
file(GLOB_RECURSE files
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.com"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll")
foreach(file IN LISTS files)
  execute_process(COMMAND bash "${CPACK_KORVANE_SIGN_SCRIPT}" "${file}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Signing ${file} failed")
  endif()
endforeach()
