# The Windows layout: the program and its licence in one folder, shipped as a .zip and as an
# installer. The installer is made from NSIS.template.in beside this file, which CPack's NSIS
# generator takes in place of its own because it is first on the module path.
# Stripping rewrites the PE header; binutils then writes this time in place of the present, so
# the stripped program keeps the link's zero time and stays reproducible. The packages' own
# dates come back after it.
install(CODE "set(packages_epoch \"\$ENV{SOURCE_DATE_EPOCH}\")\nset(ENV{SOURCE_DATE_EPOCH} 0)")
install(TARGETS histogram RUNTIME DESTINATION .)
install(CODE "set(ENV{SOURCE_DATE_EPOCH} \"\${packages_epoch}\")")
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PRODUCT_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PRODUCT_ID})
set(CPACK_NSIS_DISPLAY_NAME ${PRODUCT_NAME})
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/resources/mainicon.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/resources/mainicon.ico)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${CMAKE_SOURCE_DIR}/resources/installer.bmp)
set(CPACK_NSIS_INSTALLED_ICON_NAME histogram.exe)
# CPack hands the installer template only its own CPACK_ variables.
set(CPACK_NSIS_PRODUCT_COPYRIGHT "${PRODUCT_COPYRIGHT}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
