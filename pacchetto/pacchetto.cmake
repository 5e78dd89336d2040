# The Debian package: `cmake --build BUILD --target package` writes
# autorimessa_VERSION_ARCH.deb in BUILD. The layer libraries stay private to the
# program, in /usr/lib/<triplet>/autorimessa, found through RUNPATH. (Directly
# under /usr/lib, CPack would add ldconfig calls that a private folder has no
# use for.)

set(pacchetto_sorgenti ${CMAKE_CURRENT_LIST_DIR})
set(pacchetto_build ${CMAKE_BINARY_DIR}/pacchetto)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The changelog names the version the package carries: a version bumped in
# project() without its changelog entry stops here rather than in lintian.
file(STRINGS ${pacchetto_sorgenti}/changelog pacchetto_prima_riga LIMIT_COUNT 1)
if(NOT pacchetto_prima_riga MATCHES "^autorimessa \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "pacchetto/changelog non comincia con la versione ${PROJECT_VERSION}: "
    "«${pacchetto_prima_riga}»")
endif()

set(pacchetto_strati autorimessa_core autorimessa_store autorimessa_operazioni autorimessa_ui)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(pacchetto_librerie lib/${CMAKE_LIBRARY_ARCHITECTURE}/autorimessa)
else()
  set(pacchetto_librerie lib/autorimessa)
endif()
set_target_properties(autorimessa PROPERTIES INSTALL_RPATH "$ORIGIN/../${pacchetto_librerie}")
set_target_properties(${pacchetto_strati} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS autorimessa RUNTIME DESTINATION bin)
install(TARGETS ${pacchetto_strati} LIBRARY DESTINATION ${pacchetto_librerie}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Stripped as Debian's dh_strip does: CPack's plain strip keeps the compiler's
# .comment and the .note sections lintian calls unneeded. Only when packaging
# (CPack installs with CMAKE_INSTALL_DO_STRIP, from CPACK_STRIP_FILES below).
set(pacchetto_da_ripulire "bin/autorimessa")
foreach(strato ${pacchetto_strati})
  list(APPEND pacchetto_da_ripulire "${pacchetto_librerie}/lib${strato}.so")
endforeach()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(binario ${pacchetto_da_ripulire})
      set(percorso \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binario}\")
      if(binario MATCHES \"[.]so\$\")
        set(opzioni --strip-unneeded)
      else()
        set(opzioni --strip-all)
      endif()
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \${opzioni} \"\${percorso}\" RESULT_VARIABLE esito)
      if(NOT esito EQUAL 0)
        message(FATAL_ERROR \"strip non riuscito su \${percorso}\")
      endif()
    endforeach()
  endif()
")

# the manual page's header names the version the package carries
set(VERSIONE ${PROJECT_VERSION})
configure_file(${pacchetto_sorgenti}/autorimessa.1 ${pacchetto_build}/autorimessa.1 @ONLY)
# gzip -n: no name or time stamp inside, so the same sources give the same package
foreach(origine ${pacchetto_build}/autorimessa.1 ${pacchetto_sorgenti}/changelog)
  get_filename_component(nome ${origine} NAME)
  add_custom_command(OUTPUT ${pacchetto_build}/${nome}.gz
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${origine} ${pacchetto_build}/${nome}.gz
    DEPENDS ${origine} VERBATIM)
  list(APPEND pacchetto_compressi ${pacchetto_build}/${nome}.gz)
endforeach()
add_custom_target(pacchetto_documenti ALL DEPENDS ${pacchetto_compressi})

install(FILES ${pacchetto_build}/autorimessa.1.gz DESTINATION share/man/man1)
install(FILES ${pacchetto_sorgenti}/autorimessa.desktop DESTINATION share/applications)
install(FILES ${pacchetto_sorgenti}/autorimessa.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${pacchetto_sorgenti}/copyright ${pacchetto_build}/changelog.gz
  DESTINATION share/doc/autorimessa)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME autorimessa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sviluppatori di Autorimessa <autorimessa@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "gestione di un'autorimessa o di un parcheggio
Il programma del banco d'ingresso: registra i veicoli di passaggio e calcola
la sosta (oraria, giornaliera, notturna, in convenzione), tiene gli abbonati,
la cassa, le tessere prepagate e le fatture, e stampa le ricevute su CUPS.
L'archivio è SQLite oppure, per più postazioni, PostgreSQL.")
# dpkg-shlibdeps finds the libraries the program links; these are loaded at run
# time instead: the database drivers, Qt's Italian texts, the receipt font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-sqlite, libqt6sql6-psql, qt6-translations-l10n, fonts-dejavu-core")
# without qt6-wayland the windows go through XWayland, which is enough for a desk
# program and spares the QML libraries it pulls in
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, qt6-wayland")
# the webcam: Qt Multimedia reads the camera through GStreamer, whose camera source
# (v4l2src) and colour conversion are plugins loaded at run time; a desk without a
# camera runs without them
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
