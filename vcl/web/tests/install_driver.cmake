# Installs the npm packages exactly as package-lock.json pins them, into the build tree: the
# browser driver of the page's tests, and Lighthouse for its benchmarks:
#   cmake -DSOURCE=<folder of package.json> -DDRIVER=<folder> -DNPM=<npm> -P install_driver.cmake
# Nothing is done when the installed lock file is the source's.
file(MAKE_DIRECTORY ${DRIVER})
if(EXISTS ${DRIVER}/node_modules/.package-lock.json AND EXISTS ${DRIVER}/package-lock.json)
  file(SHA256 ${SOURCE}/package-lock.json wanted)
  file(SHA256 ${DRIVER}/package-lock.json installed)
  if(wanted STREQUAL installed)
    return()
  endif()
endif()
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${DRIVER})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --ignore-scripts
                WORKING_DIRECTORY ${DRIVER} COMMAND_ERROR_IS_FATAL ANY)
