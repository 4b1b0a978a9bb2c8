# The Debian package: `cpack -G DEB` in the build folder writes veldran_<version>_<arch>.deb
# with everything `cmake --install` puts in place, under /usr. Its run-time dependencies
# are worked out by dpkg-shlibdeps (Debian package dpkg-dev) from the program's libraries.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldran)
set(CPACK_PACKAGE_VENDOR "The Veldran team")
set(CPACK_PACKAGE_CONTACT "The Veldran team <veldran@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chi-square tests of association on 2 x n tables")
set(CPACK_PACKAGE_DESCRIPTION
    "Veldran runs chi-square tests of association on contingency tables of two
columns and two to five rows. It shows chi-square (with Yates' correction for
a 2 x 2 table), the degrees of freedom, phi and an estimate of the probability,
refuses tables with an expected frequency below 5, and prints or saves the
results of every table as a plain-text report.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/veldran")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
