# Read by cpack as it starts each package (CPACK_PROJECT_CONFIG_FILE): the
# time stamped on every file of the package, unless the caller set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT CPACK_HOOKFIN_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_HOOKFIN_SOURCE_DATE_EPOCH}")
endif()
