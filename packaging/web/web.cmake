# The page for a browser: one file, shipped in a .zip with its licence. It needs no install;
# a user unpacks it anywhere and opens histogram.html. Beside it are the files a web server
# gives with it to make it an app a browser installs and keeps offline: its manifest, its
# worker and its icons (the page names them only when served).
set(page_folder $<TARGET_FILE_DIR:histogram>)
install(FILES $<TARGET_FILE:histogram> ${page_folder}/histogram.webmanifest
              ${page_folder}/histogram-worker.js ${page_folder}/histogram-192.png
              ${page_folder}/histogram-512.png
        DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME web)
set(CPACK_STRIP_FILES OFF)
