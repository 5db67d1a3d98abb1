# Run by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE). CPack and makensis date
# every file and archive member by SOURCE_DATE_EPOCH when it is set, so it is set to the time of
# the tree's last commit: two runs, on any machine, make the same bytes. A SOURCE_DATE_EPOCH in
# the environment stands; a tree outside git takes the release date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_HISTOGRAM_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch ${CPACK_HISTOGRAM_RELEASE_EPOCH})
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
