# Runs each generator into WORK, through EMULATOR when one is given, and fails unless its output
# equals the committed file in RESOURCES. GENERATORS and OUTPUTS are comma-separated lists of
# the same length.
string(REPLACE "," ";" generators "${GENERATORS}")
string(REPLACE "," ";" outputs "${OUTPUTS}")
file(MAKE_DIRECTORY "${WORK}")
foreach(generator output IN ZIP_LISTS generators outputs)
  execute_process(COMMAND ${EMULATOR} "${generator}" "${WORK}/${output}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${generator} failed")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${output}" "${RESOURCES}/${output}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${output} differs from what ${generator} makes now")
  endif()
endforeach()
