# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# zorvane_headers(<target> <folder> [AS <name>])
# Lets <target>, and whoever links it, include the headers of <folder> by their path from the top:
# "stage/stage.h". The include path is a folder in the build tree that holds one link, named
# <folder>, to the source folder, so a library reaches only the folders of the libraries it links:
# a header of a layer it does not link is not found and the build fails. A folder deeper down
# ("tools/glyph_reader") is reached by its whole path the same way, unless AS names it otherwise:
# zorvane_headers(zorvane_fakes tests/fakes AS fakes) lets the tests include "fakes/manual_clock.h".
function(zorvane_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "AS" "")
  set(name "${folder}")
  if(arg_AS)
    set(name "${arg_AS}")
  endif()
  set(root "${PROJECT_BINARY_DIR}/include/${folder}")
  get_filename_component(parent "${root}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${name}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
