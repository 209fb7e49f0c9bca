# Run by `cmake --install`: writes the desktop entry with the program's installed
# path in its Exec line. It runs at install time so that a prefix given then
# (`--prefix`) is the one the entry names. Set before it: NOOKLY_DESKTOP_TEMPLATE,
# NOOKLY_BINDIR and NOOKLY_DATADIR (as GNUInstallDirs gives them) and
# NOOKLY_ENTRY_DIR, the build folder where the entry is written first (an install
# script's own current folder is wherever the install was started).
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${NOOKLY_${dir}}")
    set(${dir} "${NOOKLY_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${NOOKLY_${dir}}")
  endif()
endforeach()
set(program "${BINDIR}/nookly")

# The Exec line's own quoting: a path with a space or a character that the line
# reserves is quoted, and inside the quotes ", `, $ and \ are escaped. A line
# break can't be written at all.
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "The install path holds a line break: ${program}")
endif()
set(exec "${program}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
# The entry's values are strings, whose backslashes are escaped once more.
string(REPLACE "\\" "\\\\" exec "${exec}")

set(NOOKLY_EXEC "${exec}")
set(entry "${NOOKLY_ENTRY_DIR}/nookly.desktop")
configure_file("${NOOKLY_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL "${entry}" DESTINATION "${DATADIR}/applications")
