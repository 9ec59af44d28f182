# The page's sounds: each WAV file of the media packed as FLAC, lossless,
# so the mixer decodes it to the very same samples (tests/media's
# page_sounds_test holds them to it) in under half the download.
#   hookfin_page_sound(<wav file> <flac file>)
find_program(HOOKFIN_FLAC flac)
if(NOT HOOKFIN_FLAC)
  message(FATAL_ERROR "flac is missing: the page's sounds are packed with it (scripts/packages.sh installs it)")
endif()

function(hookfin_page_sound wav flac)
  get_filename_component(folder "${flac}" DIRECTORY)
  # The strongest packing, no padding or seek table (the game reads a sound
  # whole): the same bytes from the same samples every build.
  add_custom_command(OUTPUT "${flac}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${HOOKFIN_FLAC} --silent --force -8 --exhaustive-model-search --qlp-coeff-precision-search
            --no-padding --no-seektable -o "${flac}" "${wav}"
    DEPENDS "${wav}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    VERBATIM)
endfunction()
