# The Linux layout (GNUInstallDirs under the prefix) and the Debian package. The desktop finds
# the program through its desktop entry, icons and metainfo, all named by the product id.
include(GNUInstallDirs)

install(TARGETS histogram RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# As Debian's own packages are built: every relocation resolved at start and then read-only,
# and, when stripping, no compiler notes left in the program.
target_link_options(histogram PRIVATE -Wl,-z,relro,-z,now)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                    \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/histogram
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/${PRODUCT_ID}.desktop)
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${PRODUCT_ID}.metainfo.xml)
set(manual ${CMAKE_CURRENT_BINARY_DIR}/histogram.1)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
configure_file(linux/desktop.in ${desktop_entry} @ONLY)
configure_file(linux/metainfo.xml.in ${metainfo} @ONLY)
configure_file(linux/histogram.1.in ${manual} @ONLY)
configure_file(linux/changelog.in ${changelog} @ONLY)
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

find_program(GZIP gzip REQUIRED)
foreach(text ${manual} ${changelog})
  add_custom_command(OUTPUT ${text}.gz
    COMMAND ${CMAKE_COMMAND} -DGZIP=${GZIP} -DTEXT=${text}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/linux/compress.cmake
    DEPENDS ${text} ${CMAKE_CURRENT_SOURCE_DIR}/linux/compress.cmake)
endforeach()
install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icon theme's sizes, drawn by the icon generator from the design of the main icon.
set(icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_files ${icons}/scalable.svg)
add_custom_command(OUTPUT ${icons}/scalable.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:make_icon> ${icons}/scalable.svg
  DEPENDS make_icon)
install(FILES ${icons}/scalable.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PRODUCT_ID}.svg)
foreach(size 16 32 48 64 128 256)
  add_custom_command(OUTPUT ${icons}/${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:make_icon> ${icons}/${size}.png ${size}
    DEPENDS make_icon)
  install(FILES ${icons}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PRODUCT_ID}.png)
  list(APPEND icon_files ${icons}/${size}.png)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${manual}.gz ${changelog}.gz)

set(CPACK_GENERATOR DEB)
# The package is for the machine the program is built for, which CPack would take to be this
# one's.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PRODUCT_VENDOR} <${PRODUCT_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PRODUCT_HOMEPAGE})
# The libraries come from dpkg-shlibdeps; what the backend loads at run time, which
# dpkg-shlibdeps cannot see, it names itself (vcl/backends.cmake).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VCL_PACKAGE_DEPENDS}")
