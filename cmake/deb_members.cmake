# Run by CPack after it writes the Debian package (CPACK_POST_BUILD_SCRIPTS):
# CPack gives the package's three ar members (debian-binary, control.tar.gz,
# data.tar.gz) the modes of the files it wrote them from, which follow the
# packager's umask. They become 100644, as dpkg-deb writes them, so the
# package is the same bytes under any umask. Each 60-byte ar header holds the
# mode in octal at byte 40, eight bytes wide.
find_program(HOOKFIN_PERL perl REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND ${HOOKFIN_PERL} -e [[
    open(my $f, "+<:raw", $ARGV[0]) or die "$ARGV[0]: $!\n";
    my $magic;
    read($f, $magic, 8) == 8 && $magic eq "!<arch>\n" or die "$ARGV[0] is not an ar archive\n";
    while (read($f, my $header, 60) == 60) {
      my $at = tell($f) - 60;
      my $size = substr($header, 48, 10) + 0;
      seek($f, $at + 40, 0); print $f "100644  ";
      seek($f, $at + 60 + $size + ($size % 2), 0);
    }
    close($f) or die "$ARGV[0]: $!\n";
  ]] "${package}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
