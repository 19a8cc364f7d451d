# Installing the program as a Debian user expects, and the .deb that carries it
# (scripts/package.sh builds build/qorvan_<version>_amd64.deb).

# The version lives once, in the program (AppInfo::AppVersion, also shown by --version and the
# about box); the package and its metadata read it from there.
file(STRINGS "${CMAKE_SOURCE_DIR}/src/core/app/session.h" QORVAN_VERSION_LINE REGEX "AppVersion = ")
string(REGEX MATCH "\"([0-9.]+)\"" _ "${QORVAN_VERSION_LINE}")
set(QORVAN_VERSION "${CMAKE_MATCH_1}")
if(NOT QORVAN_VERSION)
  message(FATAL_ERROR "AppVersion not found in src/core/app/session.h")
endif()
# Honours SOURCE_DATE_EPOCH, so a rebuild of the same sources gives the same metadata.
string(TIMESTAMP QORVAN_RELEASE_DATE "%Y-%m-%d" UTC)

set(QORVAN_PACKAGING "${CMAKE_SOURCE_DIR}/packaging")
set(QORVAN_STAGE "${CMAKE_BINARY_DIR}/packaging")
configure_file(${QORVAN_PACKAGING}/cn.qorvan.Qorvan.metainfo.xml ${QORVAN_STAGE}/cn.qorvan.Qorvan.metainfo.xml @ONLY)
configure_file(${QORVAN_PACKAGING}/qorvan.1 ${QORVAN_STAGE}/qorvan.1 @ONLY)
configure_file(${QORVAN_PACKAGING}/changelog ${QORVAN_STAGE}/changelog @ONLY)

# The icon is drawn once as SVG; the fixed sizes are rendered from it. The manual page and the
# changelog are compressed as Debian keeps them. Only the package needs these, so they are not
# part of "all".
find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP gzip)
set(QORVAN_ICON_SIZES 16 22 24 32 48 64 128 256)
set(QORVAN_PACKAGE_FILES)
foreach(size IN LISTS QORVAN_ICON_SIZES)
  set(png ${QORVAN_STAGE}/icons/${size}x${size}/qorvan.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QORVAN_STAGE}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${QORVAN_PACKAGING}/qorvan.svg
    DEPENDS ${QORVAN_PACKAGING}/qorvan.svg VERBATIM)
  list(APPEND QORVAN_PACKAGE_FILES ${png})
endforeach()
foreach(name qorvan.1 changelog)
  add_custom_command(OUTPUT ${QORVAN_STAGE}/${name}.gz
    COMMAND ${GZIP} -9nkf ${QORVAN_STAGE}/${name}
    DEPENDS ${QORVAN_STAGE}/${name} VERBATIM)
  list(APPEND QORVAN_PACKAGE_FILES ${QORVAN_STAGE}/${name}.gz)
endforeach()
add_custom_target(qorvan_package_files DEPENDS ${QORVAN_PACKAGE_FILES})

# A package installs what it is told to, not everything the project builds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(GNUInstallDirs)
install(TARGETS qorvan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QORVAN_PACKAGING}/cn.qorvan.Qorvan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QORVAN_STAGE}/cn.qorvan.Qorvan.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QORVAN_PACKAGING}/qorvan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS QORVAN_ICON_SIZES)
  install(FILES ${QORVAN_STAGE}/icons/${size}x${size}/qorvan.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${QORVAN_STAGE}/qorvan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QORVAN_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qorvan)
install(FILES ${QORVAN_STAGE}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qorvan
        RENAME changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorvan)
set(CPACK_PACKAGE_VERSION ${QORVAN_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "小型商贸企业的进销存 (采购、销售、库存) 与往来账管理")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Qorvan进销存 <support@qorvan.cn>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.qorvan.cn/")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Qorvan进销存 记录采购入库、采购退货、销售出库、销售退货、调拨、报损、报溢和拆装，
按仓库计算库存和成本价，记录每个往来单位的应收应付、商品流动记录和资金流动日志，
全部数据保存在一个 SQLite 文件中。单据按 A4 打印或打印小票，每个列表都能导出为
电子表格。命令 qorvan check 和 qorvan backup 可在程序打开时检查和备份账本。")
# The libraries it links are found by dpkg-shlibdeps; what it loads or shows at run time is named
# (the .xls reader runs the system Python with xlrd).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-translations-l10n, fonts-noto-cjk, fonts-arphic-uming, fonts-wqy-microhei, python3, python3-xlrd")
# Opening an exported spreadsheet or the maker's pages goes through the desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
