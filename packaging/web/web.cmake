# The page for a browser: one file, shipped in a .zip with its licence. It needs no install;
# a user unpacks it anywhere and opens histogram.html.
install(FILES $<TARGET_FILE:histogram> DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME web)
set(CPACK_STRIP_FILES OFF)
