# The Windows program's resources (packaging/windows/hookfin.rc.in): the
# icon from media/icons/hookfin.ico, version information from project(), and
# the manifest, compiled by windres and linked into hookfin.exe.
enable_language(RC)
set(HOOKFIN_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(HOOKFIN_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(HOOKFIN_ICO "${PROJECT_SOURCE_DIR}/media/icons/hookfin.ico")
set(HOOKFIN_MANIFEST "${PROJECT_BINARY_DIR}/windows/hookfin.manifest")
configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/hookfin.manifest" "${HOOKFIN_MANIFEST}" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/hookfin.rc.in"
  "${PROJECT_BINARY_DIR}/windows/hookfin.rc" @ONLY)
target_sources(hookfin PRIVATE "${PROJECT_BINARY_DIR}/windows/hookfin.rc")
# windres does not see the files the script names: rebuild when they change.
set_source_files_properties("${PROJECT_BINARY_DIR}/windows/hookfin.rc" PROPERTIES
  OBJECT_DEPENDS "${HOOKFIN_ICO};${HOOKFIN_MANIFEST}")
