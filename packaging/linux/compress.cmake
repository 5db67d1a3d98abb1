# Compresses TEXT into TEXT.gz with GZIP, without a name or time in the header, so the package
# is the same each build. The output is written beside it first and takes its place once gzip
# has succeeded, so a failed run leaves neither a part of a file nor the temporary behind.
#   cmake -DGZIP=gzip -DTEXT=file -P compress.cmake
execute_process(COMMAND ${GZIP} -9nc ${TEXT} OUTPUT_FILE ${TEXT}.gz.tmp RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${TEXT}.gz.tmp)
  message(FATAL_ERROR "cannot write ${TEXT}.gz: gzip ended with ${failed}")
endif()
file(RENAME ${TEXT}.gz.tmp ${TEXT}.gz)
